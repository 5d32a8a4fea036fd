// The shadow presets of the drawing-attribute sheet as the view shows them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/draw_obj.h"
#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/dialog_driver.h"
#include "res/command_ids.h"
#include "res/dialog_draw_attr_ids.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/value_notice.h"

namespace {

// Clear of the text area's dotted outline.
const RECT kRect = {2000, 2000, 3440, 2720};
constexpr COLORREF kShadowGrey = RGB(0x80, 0x80, 0x80);

class ShadowPresetE2E : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    static TLFrame* AddRectangle() { return AddPageRectangle(Doc(), kRect); }
    DialogDriver m_driver;
};

}  // namespace

// The first preset casts the shadow one step of 20 twips up and to the left: on screen the band
// left of the rectangle and the band above it are 20 twips wide at the view's zoom.
TEST_F(ShadowPresetE2E, TheFirstPresetCastsAShadowOfTwentyTwips) {
    static TLFrame* rect;
    m_cxScreen = 1000;
    m_cyScreen = 900;
    Then([this] {
        rect = AddRectangle();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(rect);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        m_driver.Queue([](HWND hSheet) {
            auto* sheet = dynamic_cast<TLDlgDrawSheet*>(CWnd::FromHandlePermanent(hSheet));
            ASSERT_TRUE(sheet);
            SendValueNotice(sheet->m_penBrushPage.m_hWnd, IDC_DRAWATTR_SHADOW, 1);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        PostCommand(ID_DRAW_ATTRIBUTES);
    });
    Then([] {
        const TLDShade& shade = static_cast<TLDrawObj*>(rect->m_pContent)->m_shade;
        EXPECT_EQ(shade.m_nOffsetX, -20);
        EXPECT_EQ(shade.m_nOffsetY, -20);
        EXPECT_EQ(shade.m_bShown, 1);
        Op()->m_pSelection->RemoveAll();
        Op()->m_pCaret->m_nState = CARET_OFF;
    });
    for (const UINT zoom : {UINT(ID_ZOOM_100), UINT(ID_ZOOM_FIRST + 7)}) {
        Then([this, zoom] { PostCommand(zoom); });
        Then([this] {
            Op()->m_ptScroll = {0, 0};
            View()->Invalidate();
            View()->UpdateWindow();
            const int band = -MulDiv(-20, Op()->m_nZoom * Op()->m_nDpiX / 100, 1440);
            SCOPED_TRACE(Op()->m_nZoom);
            POINT mid = {(kRect.left + kRect.right) / 2, (kRect.top + kRect.bottom) / 2};
            Op()->DocPointToScreen(Page(), &mid);
            POINT tl = {kRect.left, kRect.top};
            Op()->DocPointToScreen(Page(), &tl);
            // The grey run that ends where the rectangle's line begins, across and down.
            const auto run = [this](POINT from, int dx, int dy) {
                POINT p = from;
                while (ViewPixel(p.x, p.y) != RGB(0, 0, 0) &&
                       std::abs(p.x - from.x) + std::abs(p.y - from.y) < 40)
                    p = {p.x + dx, p.y + dy};
                int n = 0;
                for (p = {p.x - dx, p.y - dy}; ViewPixel(p.x, p.y) == kShadowGrey; p = {p.x - dx, p.y - dy})
                    ++n;
                return n;
            };
            EXPECT_EQ(run(POINT{tl.x - 20, mid.y}, 1, 0), band) << "left of the rectangle";
            EXPECT_EQ(run(POINT{mid.x, tl.y - 20}, 0, 1), band) << "above it";
        });
    }
    EXPECT_EQ(Run(), 0);
}
