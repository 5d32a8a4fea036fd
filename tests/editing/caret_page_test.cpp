/*
 * Pages down twice with the keyboard and checks that the caret lands on another line each time,
 * while its column and its height on the screen stay put. The body's lines are placed by hand, and
 * the caret finds the test's window through an overridden shell service. A last key press shows
 * that the remembered point is dropped.
 */
#include "common/caret_fixture.h"
#include "common/view_fixture.h"
#include "model/document/shell_services.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user_defs.h"

namespace {

HWND g_pageView = nullptr;

// The service takes a plain function, which can capture nothing, so the window reaches it through
// g_pageView.
HWND PageViewWindow(const TLTalOp*) {
    return g_pageView;
}

using CaretPage = ViewTest;

TEST_F(CaretPage, PageDownTwiceKeepsTheScreenPoint) {
    // 320 pixels high: half a screen is 160 pixels, 2400 twips, eight lines.
    TLTalOp* op = Show(1, 400, 320);
    ScopedOverride window(g_pageView, view->GetSafeHwnd());
    ScopedOverride hook(g_ShellServices.GetViewWindow, &PageViewWindow);
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    TLFrame* body = d.AddBody(page, {"abcdef", "abcdef", "abcdef", "abcdef", "abcdef", "abcdef",  "abcdef",
                                     "abcdef", "abcdef", "abcdef", "abcdef", "abcdef", "abcdef",  "abcdef",
                                     "abcdef", "abcdef", "abcdef", "abcdef", "abcdef", "abcdef\n"});
    body->m_rect = {1000, 1000, 10000, 14000};
    int y = 300;
    // The twenty lines stand 300 twips apart, from 300 to 6000, leaving room for two steps of
    // eight lines.
    for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), y += 300) PlaceLine(line, y);
    view->UpdateScrollInfo(3);
    TLCaret* caret = d.doc.m_pCaret.get();
    ASSERT_EQ(caret->m_pOp, op);
    TLLine* start = body->GetFirstLine()->NextInFlow();
    caret->SetPosition(start, 2, CARET_SHOWN, TRUE, FALSE);
    caret->Show();
    const int screenY = caret->m_nCaretY;

    caret->OnKeyDown(VK_NEXT, 1);
    TLLine* first = caret->m_pLine;
    EXPECT_NE(first, start);
    EXPECT_EQ(caret->m_nIndex, 2);
    EXPECT_EQ(caret->m_nCaretY, screenY);
    caret->OnKeyDown(VK_NEXT, 1);
    EXPECT_NE(caret->m_pLine, first);
    EXPECT_EQ(caret->m_nIndex, 2);
    EXPECT_EQ(caret->m_nCaretY, screenY);

    caret->OnKeyDown(VK_LEFT, 1);  // any other key forgets the point
    EXPECT_EQ(caret->m_ptRemembered.x, -1);
    EXPECT_EQ(caret->m_ptRemembered.y, -1);
}

}  // namespace
