#include "common/caret_fixture.h"
#include "common/scoped_host.h"
#include "model/document/shell_services.h"
#include "platform/win/scoped_override.h"

namespace {

HWND g_view = nullptr;

HWND TestViewWindow(const TLTalOp*) {
    return g_view;
}

}  // namespace

TEST(CaretDisplay, HeightIsTheModesSizeCappedAtTheLine) {
    CaretDoc d({"abc\n"});  // line height 250
    d.Put(0, 1);
    const TLTalOp* op = d.doc.m_pTalOp.get();
    struct Case {
        BOOL hangul;
        WORD hanSize, latSize;
        int twips;
    } cases[] = {
        {TRUE, 200, 160, 200},
        {FALSE, 200, 160, 160},
        {TRUE, 400, 160, 250},  // taller than the line
        {FALSE, 100, 300, 250},
    };
    for (const Case& c : cases) {
        d.caret->m_bImeHangul = c.hangul;
        d.caret->m_CurrentAtt.m_wHanSize = c.hanSize;
        d.caret->m_CurrentAtt.m_wLatSize = c.latSize;
        d.caret->ComputeRect();
        EXPECT_EQ(d.caret->m_nCaretHeight, op->DocToScreenY(c.twips) + 1) << c.hanSize << " " << c.latSize;
        EXPECT_EQ(d.caret->m_nCaretWidth, 2);
    }

    // Vertical text: the caret lies across the line.
    d.body->m_bVertical = 1;
    d.caret->m_bImeHangul = FALSE;
    d.caret->ComputeRect();
    EXPECT_EQ(d.caret->m_nCaretWidth, op->DocToScreenX(250) + 1);
    EXPECT_EQ(d.caret->m_nCaretHeight, 2);
}

TEST(CaretDisplay, ShowPutsTheSystemCaretInTheView) {
    ScopedHost host(800, 600);
    ScopedOverride view(g_view, ScopedHost::PlainWindow(800, 600));
    ScopedOverride hook(g_ShellServices.GetViewWindow, &TestViewWindow);
    CaretDoc d({"abc\n"});
    d.Put(0, 2);
    d.caret->Show();
    ASSERT_TRUE(d.caret->m_bShown);
    POINT pt{};
    GetCaretPos(&pt);
    EXPECT_EQ(pt.x, d.caret->m_nCaretX);
    EXPECT_EQ(pt.y, d.caret->m_nCaretY);

    d.caret->Hide();
    EXPECT_FALSE(d.caret->m_bShown);
    {
        ScopedOverride printing(g_bPrinting, TRUE);
        d.caret->Show();
        EXPECT_FALSE(d.caret->m_bShown);
    }
    // No caret where drawing is suspended, none off state 1.
    d.doc.m_dwFlags |= DOC_NO_DRAW;
    d.caret->Show();
    EXPECT_FALSE(d.caret->m_bShown);
    d.doc.m_dwFlags &= ~DOC_NO_DRAW;
    d.caret->ExtendSelection(37);
    d.caret->Show();
    EXPECT_FALSE(d.caret->m_bShown);
}

TEST(CaretDisplay, TheAttributeComesFromTheCharacterBefore) {
    CaretDoc d({"ab", " d\n"});
    TLTextAtt big;
    TLTextAtt::SetDefault(&big);
    big.m_wLatSize = 480;
    big.m_byFlags = 0x04;
    d.Line(0)->GetNodeAt(1)->attr = d.doc.m_pTextAttArray->FindOrAdd(&big);
    d.Put(0, 2);
    EXPECT_EQ(d.caret->m_CurrentAtt.m_wLatSize, 480);
    EXPECT_EQ(d.caret->m_CurrentAtt.m_byFlags, 0);  // the joined bit stays with its character
    d.Put(1, 0);                                    // a continuation line: the previous line's last character
    EXPECT_EQ(d.caret->m_CurrentAtt.m_wLatSize, 480);
    d.Put(1, 1);  // after the space: the word's character that follows
    EXPECT_NE(d.caret->m_CurrentAtt.m_wLatSize, 480);
}

// In an empty numbered paragraph the caret stands after the number's text: typing takes the
// paragraph's attribute, not the number's.
TEST(CaretDisplay, AfterANumberTheAttributeIsTheParagraphsOwn) {
    CaretDoc d({"1.\t\n"});
    TLTextAtt big;
    TLTextAtt::SetDefault(&big);
    big.m_wLatSize = 480;
    const WORD bigIndex = d.doc.m_pTextAttArray->FindOrAdd(&big);
    for (int i = 0; i < 3; ++i) {
        d.Line(0)->GetNodeAt(i)->flags = NODE_BULLET_CHAR;
        d.Line(0)->GetNodeAt(i)->attr = bigIndex;
    }
    d.Put(0, 3);
    EXPECT_NE(d.caret->m_CurrentAtt.m_wLatSize, 480);
}
