// Zoom presets and fits, the multi-page view, the zoom popup and the view options, run through the
// main frame as the user runs them; the multi-page arithmetic on a view of a known size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/view_fixture.h"
#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"
#include "model/settings/view_option.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/page_dialog_ids.h"
#include "shell/command_state.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// Runs zoom commands in the real main window by queued steps, where one step posts a command and
// the next reads its effect on zoom, scroll position, view options, page origins and screen
// pixels. The multi-page dialog is answered by a driver that must be given its answer before the
// command is posted. A second fixture calls the multi-page layout directly on a view with fixed
// window, paper and dpi, so that its numbers can be worked out by hand. The position of a preset
// in this table is also its offset from ID_ZOOM_FIRST, so index 6 is 200 %.
const int kPresets[] = {50, 75, 90, 100, 120, 150, 200, 400};

class ZoomCommands : public ShellFixture {
  protected:
    static void MakePages(int n) {
        // Each new page starts with a page break, as the page command makes it.
        for (int i = int(Doc()->m_pBodyPages->GetSize()); i < n; ++i) {
            TLFrame* body = TLTalOp::InsertPage(Doc(), i, FALSE);
            // ASSERT returns from this helper only, so the calling step would go on with too few
            // pages.
            ASSERT_NE(body, nullptr);
            Doc()->CreateEmptyLineList(body, TRUE);
            TLTalOp::MarkPageBreakBeforeFrame(Doc(), body);
        }
        // Making the pages is preparation, so it must not count as a change by the user.
        Doc()->SetModifiedFlag(FALSE);
    }
    // Page numbers count from 1 here, as they do in GetPage.
    static const TLVector* Origin(int n) { return Op()->m_pPageOrigins->GetAt(n); }
    static int Option(WORD code) { return Op()->m_ViewOption.Get(code); }
    // The multi-page dialog answers with n pages across.
    void QueueMultiPage(const char16_t* n) {
        // Only the pointer is copied, and it is read when the dialog opens in a later step. The
        // string must live that long, as a literal does.
        m_driver.Queue([n](HWND hDlg) {
            SetDlgItemTextW(hDlg, IDC_MULTI_PAGE_COUNT, n);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
    }

    DialogDriver m_driver;
};

TEST_F(ZoomCommands, PresetsSetTheirZoomAndCarryTheCheckMark) {
    Then([this] {
        // Begins in a fit mode, so that the 0 expected below shows the preset ended it.
        Op()->m_ViewOption.Set(VO_FIT_MODE, 2);
        PostCommand(ID_ZOOM_FIRST);
    });
    // Step i checks preset i and then posts the next one. The last step posts nothing.
    for (UINT i = 0; i < std::size(kPresets); ++i) {
        Then([this, i] {
            SCOPED_TRACE(kPresets[i]);
            EXPECT_EQ(View()->m_nZoomX, kPresets[i]);
            EXPECT_EQ(View()->m_nZoomY, kPresets[i]);
            EXPECT_EQ(Op()->m_nZoom, kPresets[i]);
            EXPECT_EQ(Option(VO_FIT_MODE), 0);
            for (UINT k = 0; k < std::size(kPresets); ++k) {
                const CommandState state = MenuState(ID_ZOOM_FIRST + k);
                EXPECT_TRUE(state.found && state.enabled);
                // Goes through the whole row, so that a mark left on the previous preset is caught
                // too.
                EXPECT_EQ(state.check, k == i ? 1 : 0) << k;
            }
            if (i + 1 < std::size(kPresets)) PostCommand(ID_ZOOM_FIRST + i + 1);
        });
    }
    EXPECT_EQ(Run(), 0);
}

TEST_F(ZoomCommands, ZoomingOutLaysTheDeskWhereThePaperWas) {
    // The pages' paper on the screen at the present zoom.
    auto papers = [] {
        std::vector<RECT> out;
        TLPageArray* pages = Doc()->GetCurPageArray();
        for (int n = 1; n <= int(pages->GetSize()); ++n) {
            TLPage* page = pages->GetPage(n);
            // The whole paper in page coordinates. DocRectToScreen turns it into pixels by the
            // zoom in force, so the same lambda gives different rectangles before and after the
            // command.
            RECT paper = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
            Op()->DocRectToScreen(page, &paper);
            out.push_back(paper);
        }
        return out;
    };
    std::vector<RECT> before;
    Then([this] {
        MakePages(2);
        // 200 % first, then 50 %: the papers shrink and leave areas that were paper and must now
        // be desk.
        PostCommand(ID_ZOOM_FIRST + 6);
    });
    Then([&] {
        before = papers();
        PostCommand(ID_ZOOM_FIRST);
    });
    Then([&] {
        const std::vector<RECT> after = papers();
        const COLORREF desk = g_AppEnv.GetDword(ENV_DESK_COLOR);
        RECT client;
        View()->GetClientRect(&client);
        int probed = 0;
        int wrong = 0;
        // Every seventh pixel in both directions is enough, about one in 49.
        for (int y = client.top; y < client.bottom; y += 7)
            for (int x = client.left; x < client.right; x += 7) {
                const POINT p{x, y};
                bool wasPaper = false;
                bool nearPaper = false;
                for (const RECT& r : before) wasPaper = wasPaper || PtInRect(&r, p);
                for (RECT r : after) {
                    // A margin of 12 pixels round the new papers is left out, so that what is
                    // drawn along their edges is not taken for a mistake.
                    InflateRect(&r, 12, 12);
                    nearPaper = nearPaper || PtInRect(&r, p);
                }
                // Only a point that was paper before and is now well clear of it can tell whether
                // the desk was painted again.
                if (!wasPaper || nearPaper) continue;
                ++probed;
                wrong += ViewPixel(x, y) != desk;
            }
        // Without this the test would also pass if no point had qualified.
        EXPECT_GT(probed, 100);
        EXPECT_EQ(wrong, 0);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ZoomCommands, APresetEqualToTheZoomKeepsTheScrollPosition) {
    POINT scroll{};
    Then([this] {
        // Six pages give enough height to scroll down to 30000.
        MakePages(6);
        PostCommand(ID_ZOOM_100);
    });
    Then([this, &scroll] {
        Op()->m_ptScroll.y = 30000;
        View()->UpdateScrollInfo(SB_BOTH);
        // Taken after the update, so that a position adjusted by it is the one compared later.
        scroll = Op()->m_ptScroll;
        PostCommand(ID_ZOOM_100);
    });
    Then([this, &scroll] {
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_EQ(Op()->m_ptScroll.y, scroll.y);
        EXPECT_EQ(View()->GetScrollPos(SB_VERT), scroll.y);
        PostCommand(ID_ZOOM_FIRST + 6);
    });
    Then([&scroll] {
        // Another zoom recentres on the same place: the window's centre stays where it was.
        EXPECT_EQ(View()->m_nZoomX, 200);
        EXPECT_NE(Op()->m_ptScroll.y, scroll.y);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ZoomCommands, FitsAndTheMultiPageViewAndBackToAPreset) {
    POINT scroll{};
    Then([this] {
        MakePages(4);
        PostCommand(ID_FIT_PAGE_WIDTH);
    });
    Then([this] {
        EXPECT_EQ(Option(VO_FIT_MODE), 2);
        RECT rc;
        View()->GetClientRect(&rc);
        // Client width in twips at 100 %. At 96 dpi a pixel is 15 twips, so 800 pixels give 800 x
        // 144000 / 9600 = 12000.
        const int w = ::MulDiv(rc.right, 144000, int(Op()->m_nDpiX) * 100);
        // The zoom is the part of the work width that fits, with 10 as the lowest. A width of
        // 12000 on a work area of 15000 gives 80.
        EXPECT_EQ(View()->m_nZoomX, std::max(10, ::MulDiv(w, 100, Op()->m_szWork.cx)));
        // Queued before the command is posted, since the dialog waits for its answer while the
        // command runs.
        QueueMultiPage(u"2");
        PostCommand(ID_MULTI_PAGE);
    });
    Then([this, &scroll] {
        EXPECT_EQ(Option(VO_MULTIPAGE), 1);
        EXPECT_EQ(Option(VO_PAGES_ACROSS), 2);
        // The multi-page view and the fits exclude each other: the fit mode 2 set before is gone.
        EXPECT_EQ(Option(VO_FIT_MODE), 0);
        // Two pages a row.
        EXPECT_EQ(Origin(2)->y, Origin(1)->y);
        EXPECT_GT(Origin(2)->x, Origin(1)->x);
        // Page 3 starts the second row, under page 1.
        EXPECT_EQ(Origin(3)->x, Origin(1)->x);
        EXPECT_GT(Origin(3)->y, Origin(1)->y);
        EXPECT_EQ(Op()->m_nZoom, View()->m_nZoomX);
        // The same number again changes nothing.
        Op()->m_ptScroll.y += 500;
        scroll = Op()->m_ptScroll;
        QueueMultiPage(u"2");
        PostCommand(ID_MULTI_PAGE);
    });
    Then([this, &scroll] {
        EXPECT_EQ(Op()->m_ptScroll.y, scroll.y);
        PostCommand(ID_ZOOM_FIRST);
    });
    Then([this] {
        EXPECT_EQ(Option(VO_MULTIPAGE), 0);
        EXPECT_EQ(View()->m_nZoomX, 50);
        // One column again: page 2 lies below page 1 and no longer beside it.
        EXPECT_EQ(Origin(2)->x, Origin(1)->x);
        EXPECT_GT(Origin(2)->y, Origin(1)->y);
    });
    EXPECT_EQ(Run(), 0);
    // Both queued answers were used, so the dialog did open the second time too.
    EXPECT_EQ(m_driver.Pending(), 0);
}

TEST_F(ZoomCommands, ViewOptionsToggleAndOnlyMarksAndOutlinesModify) {
    struct Case {
        UINT id;
        WORD code;
        bool modifies;
        bool enabledReadOnly;
    };
    // Static, because the steps keep references to these cases and run after the loop has ended.
    static const Case cases[] = {
        {ID_VIEW_RULERS, VO_RULERS, false, false},
        {ID_VIEW_PARA_MARKS, VO_PARA_MARKS, true, false},
        {ID_VIEW_TEXT_FRAMES, VO_FRAME_OUTLINES, true, false},
        {ID_GUIDE_SNAP, VO_SNAP_GUIDES, false, false},
        {ID_GUIDE_LOCK, VO_GUIDES_LOCKED, false, true},
    };
    static BYTE before[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Then([this, &c, i] {
            // Cleared before each toggle, so that the flag read afterwards belongs to this option
            // alone.
            Doc()->SetModifiedFlag(FALSE);
            // The option may start on or off. The next step expects the opposite of what is stored
            // here, so 1 must become 0 and 0 must become 1.
            before[i] = BYTE(Option(c.code));
            EXPECT_EQ(MenuState(c.id).check, before[i] ? 1 : 0) << c.id;
            PostCommand(c.id);
        });
        Then([&c, i] {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(Option(c.code), before[i] ? 0 : 1);
            EXPECT_EQ(MenuState(c.id).check, before[i] ? 0 : 1);
            EXPECT_EQ(bool(Doc()->IsModified()), c.modifies);
            // Rulers and marks have buttons on the standard toolbar that follow.
            if (c.id == ID_VIEW_RULERS || c.id == ID_VIEW_PARA_MARKS) {
                const CommandState button = ToolbarState(c.id);
                EXPECT_TRUE(button.found && button.enabled);
                EXPECT_EQ(button.check, before[i] ? 0 : 1);
            }
            Doc()->m_dwFlags |= DOC_READ_ONLY;
            // Locking the guides is the one option here that stays enabled in a read-only
            // document.
            EXPECT_EQ(MenuState(c.id).enabled, c.enabledReadOnly);
            Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        });
    }
    Then([this] {
        TLPage* page = Op()->GetCurPage(FALSE);
        ASSERT_NE(page, nullptr);
        // One guide in each direction, so that the command has to clear both lists.
        page->AddHGuide(2000, 0);
        page->AddVGuide(3000, 0);
        // Placing the guides may mark the document as changed. Cleared here, so that the flag
        // checked in the next step comes from the command.
        Doc()->SetModifiedFlag(FALSE);
        EXPECT_EQ(MenuState(ID_GUIDE_CLEAR).check, 0);
        PostCommand(ID_GUIDE_CLEAR);
    });
    Then([] {
        TLPage* page = Op()->GetCurPage(FALSE);
        EXPECT_EQ(page->m_nHGuides, 0);
        EXPECT_EQ(page->m_nVGuides, 0);
        EXPECT_TRUE(Doc()->IsModified());
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ZoomCommands, ThePopupOffersThePresetsTheFitsAndFullScreen) {
    // The caller owns the menu and has to destroy it.
    HMENU menu = CTalView::CreateZoomMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> ids;
    std::vector<std::u16string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        ids.push_back(GetMenuItemID(menu, i));
        WCHAR buf[64] = {};
        GetMenuStringW(menu, UINT(i), buf, 64, MF_BYPOSITION);
        texts.push_back(buf);
    }
    DestroyMenu(menu);
    // A separator has id 0 and an empty text, so it takes a place in both lists. It stands between
    // the eight presets and the fits.
    EXPECT_EQ(ids, (std::vector<UINT>{4700, 4701, 4702, 4703, 4704, 4705, 4706, 4707, 0, 4710, 4711, 4712,
                                      4713, 4714}));
    // In the order of the ids above. After the separator come text width, page width, page height,
    // full screen and the multi-page view.
    const std::vector<std::u16string> expected = {u"50%",
                                                  u"75%",
                                                  u"90%",
                                                  u"100%",
                                                  u"120%",
                                                  u"150%",
                                                  u"200%",
                                                  u"400%",
                                                  u"",
                                                  u"본문 너비 기준",
                                                  u"쪽 너비 기준",
                                                  u"쪽 높이 기준",
                                                  u"전체 화면",
                                                  u"여러 쪽 보기..."};
    EXPECT_EQ(texts, expected);
}

// The multi-page layout on a window 300 pixels wide at 96 dpi (4500 twips).
class MultiPageLayout : public ViewTest {
  protected:
    TLTalOp* ShowPapers(int nPages, int width, int height, int cx) {
        TLTalOp* op = Show(nPages, cx, 300);
        // All pages get the same paper, replacing the sizes that Show gave them.
        for (int i = 1; i <= nPages; ++i) {
            TLPage* page = d.doc.m_pBodyPages->GetPage(i);
            page->m_pPaper->m_nWidth = width;
            page->m_pPaper->m_nHeight = height;
        }
        // Fixed, so that a pixel is 15 twips whatever the screen of the machine is.
        op->m_nDpiX = op->m_nDpiY = 96;
        return op;
    }
};

TEST_F(MultiPageLayout, TwoAcrossGiveSixtySevenPercentAndRowsOfTwo) {
    TLTalOp* op = ShowPapers(3, 3000, 4000, 300);
    // Called directly, without the dialog and the command.
    view->LayoutMultiPageView(2);
    // 4500 / (2 x 3000 + 4 x 171) x 100 + 0.5 = 67.8
    EXPECT_EQ(view->m_nZoomX, 67);
    EXPECT_EQ(view->m_nZoomY, 67);
    EXPECT_EQ(op->m_nZoom, 67);
    const TLVectorArray& v = *op->m_pPageOrigins;
    EXPECT_EQ(v.GetAt(1)->x, 171);
    EXPECT_EQ(v.GetAt(1)->y, 171);
    // Each paper has a margin of 171 on every side, so two neighbours are 342 apart and page 2
    // starts at 3513.
    EXPECT_EQ(v.GetAt(2)->x, 171 + 3000 + 342);
    EXPECT_EQ(v.GetAt(2)->y, 171);
    EXPECT_EQ(v.GetAt(3)->x, 171);
    // The second row starts one paper height and one gap below the first, at 4513.
    EXPECT_EQ(v.GetAt(3)->y, 171 + 4000 + 342);
    // The work area must reach at least the far edges of the papers in the second column and the
    // second row, 6513 by 8513.
    EXPECT_GE(op->m_szWork.cx, 171 + 3000 + 342 + 3000);
    EXPECT_GE(op->m_szWork.cy, 171 + 4000 + 342 + 4000);
}

TEST_F(MultiPageLayout, TheZoomStaysWithinTenToFourteenHundredForty) {
    // 800 pixels are 12000 twips, and one paper with its margins takes 10 + 342 = 352. That would
    // be about 3409 %, so the upper limit applies.
    TLTalOp* op = ShowPapers(2, 10, 10, 800);
    view->LayoutMultiPageView(1);
    EXPECT_EQ(op->m_nZoom, 1440);
    // Two such papers alone would need less than 1 % to fit into 4500 twips, so the lower limit
    // applies. The number across may be larger than the number of pages.
    ShowPapers(2, 400000, 10, 300);
    view->LayoutMultiPageView(15);
    EXPECT_EQ(view->m_nZoomX, 10);
}

}  // namespace

// At 200 % the view paints inside its own window: the band container's bottom rows stay as they
// were at 100 %, and the view's scroll bars show their arrows.
TEST_F(ZoomCommands, At200PercentTheBandsBorderAndTheScrollArrowsStay) {
    std::vector<COLORREF> bandBottom;
    RECT bands{};
    // Reads bands by reference, so it may be called only once the first step has filled in the
    // rectangle.
    const auto bottomRows = [&] {
        std::vector<COLORREF> rows;
        // The last four pixel rows, since the bottom of a window rectangle lies just outside it.
        for (int y = bands.bottom - 4; y < bands.bottom; ++y)
            for (int x = bands.left; x < bands.right; ++x) rows.push_back(ScreenPixel(x, y));
        return rows;
    };
    Then([&] {
        MakePages(2);
        ::GetWindowRect(g_CommandBand.GetSafeHwnd(), &bands);
        ::UpdateWindow(Frame()->m_hWnd);
        // Read after the window has been updated, so that painting still waiting is not missing
        // from the picture.
        bandBottom = bottomRows();
        PostCommand(ID_ZOOM_FIRST + 6);
    });
    Then([&] {
        ASSERT_EQ(Op()->m_nZoom, 200);
        // Typing and scrolling make the view draw again at 200 %, when painting beyond its window
        // would hit the band above it.
        PostChar('a');
        PostScroll(WM_VSCROLL, SB_PAGEDOWN);
    });
    Then([&] {
        ::UpdateWindow(Frame()->m_hWnd);
        // Compared as one truth value, so a failure does not print all the colours.
        EXPECT_TRUE(bottomRows() == bandBottom);
        // The vertical bar's up arrow: dark ink inside its button.
        RECT view;
        View()->GetWindowRect(&view);
        // The width of the bar is also taken as the height of its arrow button. With 17 pixels and
        // 3 left off on each side, 11 x 11 pixels are looked at, without the button's edges.
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        int ink = 0;
        for (int y = view.top + 3; y < view.top + cx - 3; ++y)
            for (int x = view.right - cx + 3; x < view.right - 3; ++x)
                ink += ScreenPixel(x, y) == GetSysColor(COLOR_BTNTEXT);
        EXPECT_GT(ink, 2);
        // The EXPECT checks above do not end the step, so the picture is saved when they fail as
        // well.
        SavePng("zoom200.png");
    });
    EXPECT_EQ(Run(), 0);
}
