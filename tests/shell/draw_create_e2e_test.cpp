// Drawing with the pen in the running program: the rectangle and line tools, each followed by a drag
// on the page, leave a rectangle and a line frame that paint, are saved and come back when the file
// is opened again; the text box tool's drag leaves a box as wide as the drag and as high as its text.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "platform/afx/win_app.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

const UINT kToolLine = 5015;
const UINT kToolRectangle = 5016;

struct DrawnFrame {
    BYTE kind;
    RECT rect;
};

}  // namespace

class DrawCreateE2E : public ShellFixture {
  protected:
    void Drag(POINT from, POINT to) {
        CTalView* view = View();
        view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    // 입력 > 글틀, then a drag over the page from one client point to another.
    void DrawTextBox(POINT from, POINT to) {
        Then([this] {
            Op()->m_ptScroll = {0, 0};
            Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
            Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
            View()->Invalidate();
            PostCommand(ID_INSERT_TEXT_FRAME);
        });
        Then([from, to] {
            POINT a = from, b = to;
            View()->ClientToScreen(&a);
            View()->ClientToScreen(&b);
            HostDrag(a, b);
        });
    }
    static const TLFrame* LastFrame() { return Doc()->m_pBodyPages->GetPage(1)->m_pObjectFrames->GetLast(); }
    static RECT OnView(RECT r) {
        Op()->DocRectToScreen(Doc()->m_pBodyPages->GetPage(1), &r);
        return r;
    }
    static std::vector<DrawnFrame> Frames() {
        std::vector<DrawnFrame> out;
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f))
            out.push_back({f->m_nKind, f->m_rect});
        return out;
    }
};

TEST_F(DrawCreateE2E, ARectangleAndALineDrawnWithTheirToolsPaintAndReopen) {
    const std::u16string path = Utf8ToUtf16(m_scratch.Path("drawn.zod"));
    std::vector<DrawnFrame> drawn;
    Then([&] {
        Op()->m_ptScroll = {0, 0};
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        View()->Invalidate();
        PostCommand(kToolRectangle);
    });
    Then([&] { Drag({150, 150}, {300, 250}); });
    Then([&] { PostCommand(kToolLine); });
    Then([&] { Drag({150, 320}, {350, 400}); });
    Then([&] {
        drawn = Frames();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].kind, FRAME_ROUNDRECT);
        EXPECT_EQ(drawn[1].kind, FRAME_LINE);
        // Whole pixels: 15 twips each at 100 %.
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        RECT r = drawn[0].rect;
        Op()->DocRectToScreen(page, &r);
        EXPECT_EQ(r.right - r.left, 150);
        EXPECT_EQ(r.bottom - r.top, 100);
        View()->Invalidate();
        View()->UpdateWindow();
        // The rectangle's outline is painted in the default pen where it was drawn.
        bool edge = false;
        for (int x = 148; x <= 152; ++x) edge = edge || ViewPixel(x, 200) != RGB(255, 255, 255);
        EXPECT_TRUE(edge);
        EXPECT_EQ(ViewPixel(220, 200), RGB(255, 255, 255));
        SavePng("draw_create_e2e.png");
        ASSERT_TRUE(Doc()->DoSave(path.c_str()));
        // A new document in its place, then the saved file opened.
        Doc()->SetModifiedFlag(FALSE);
        AfxGetApp()->OnFileNew();
    });
    Then([&] {
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        const std::vector<DrawnFrame> again = Frames();
        ASSERT_EQ(again.size(), drawn.size());
        for (size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].kind, drawn[i].kind) << i;
            EXPECT_TRUE(EqualRect(&again[i].rect, &drawn[i].rect)) << i;
        }
    });
    EXPECT_EQ(Run(), 0);
}

// Text boxes drawn with 입력 > 글틀 are as wide as the drag, the first one of the program's run too,
// and as high as their text: one line when drawn, growing with each line typed, the outline drawn
// where the box ends and none left where the drag ended.
TEST_F(DrawCreateE2E, DrawnTextBoxesAreAsWideAsTheirDragAndAsHighAsTheirText) {
    // The settings of a program just started.
    g_AppEnv.SetDefaults();
    const struct {
        POINT from, to;  // client pixels
    } drags[] = {{{150, 150}, {330, 260}}, {{150, 300}, {350, 420}}};
    LONG lineHeights[std::size(drags)] = {};
    for (size_t i = 0; i < std::size(drags); ++i) {
        const auto& d = drags[i];
        LONG& oneLine = lineHeights[i];
        DrawTextBox(d.from, d.to);
        Then([&] {
            const TLFrame* box = LastFrame();
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->m_nKind, FRAME_TEXTBOX);
            EXPECT_EQ(box->m_dwFlags & (FF_AUTO_WIDTH | FF_AUTO_HEIGHT), DWORD(FF_AUTO_HEIGHT));
            const RECT r = OnView(box->m_rect);
            EXPECT_EQ(r.left, d.from.x);
            EXPECT_EQ(r.right, d.to.x);
            EXPECT_EQ(r.top, d.from.y);
            oneLine = r.bottom - r.top;
            EXPECT_LT(oneLine, (d.to.y - d.from.y) / 3);
            for (UINT vk : {UINT('A'), UINT(VK_RETURN), UINT('B'), UINT(VK_RETURN), UINT('C')}) PressKey(vk);
        });
        Then([&] {
            const RECT r = OnView(LastFrame()->m_rect);
            EXPECT_EQ(r.left, d.from.x);
            EXPECT_EQ(r.right, d.to.x);
            EXPECT_GE(r.bottom - r.top, 3 * oneLine - 3);
            ASSERT_LT(r.bottom + 2, d.to.y);
            View()->Invalidate();
            View()->UpdateWindow();
            // The dashed outline runs along the box's bottom edge, and nothing is drawn along the row
            // where the drag ended.
            int bottom = 0, dragEnd = 0;
            for (int x = d.from.x; x <= d.to.x; ++x) {
                for (int y = r.bottom - 1; y <= r.bottom + 1; ++y)
                    bottom += ViewPixel(x, y) != RGB(255, 255, 255);
                dragEnd += ViewPixel(x, d.to.y) != RGB(255, 255, 255);
            }
            EXPECT_GT(bottom, (d.to.x - d.from.x) / 4);
            EXPECT_EQ(dragEnd, 0);
        });
    }
    EXPECT_EQ(Run(), 0);
}

// A setting asking the next box to fit its width to its text holds for one box: that one is as wide
// as what is typed into it, the box after it as wide as its drag.
TEST_F(DrawCreateE2E, TheSettingToFitTheNextBoxWidthHoldsForOneBox) {
    g_AppEnv.SetDefaults();
    g_AppEnv.SetByte(ENV_NEWBOX_FIT_WIDTH, 1);
    const struct {
        POINT from, to;
        DWORD flags;
    } drags[] = {{{150, 150}, {400, 230}, FF_AUTO_WIDTH | FF_AUTO_HEIGHT},
                 {{150, 300}, {400, 380}, FF_AUTO_HEIGHT}};
    for (const auto& d : drags) {
        DrawTextBox(d.from, d.to);
        Then([] { PressKey('A'); });
        Then([&] {
            const TLFrame* box = LastFrame();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->m_dwFlags & (FF_AUTO_WIDTH | FF_AUTO_HEIGHT), d.flags);
            const RECT r = OnView(box->m_rect);
            EXPECT_EQ(r.left, d.from.x);
            if (d.flags & FF_AUTO_WIDTH)
                EXPECT_LT(r.right, d.from.x + 60);
            else
                EXPECT_EQ(r.right, d.to.x);
        });
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(g_AppEnv.GetByte(ENV_NEWBOX_FIT_WIDTH), 0);
}
