// A document grown to about 24 pages by pasting it after itself nine times: the layout stops past
// the pages shown, and whatever the user does next that needs the rest (Ctrl+End and typing, the
// page number dialog, the scroll thumb at the bottom, Page Down, the multi-page view, a save) finds
// every page laid out; the screen shows what the pastes made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "common/view_pixels.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "platform/win/window.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/page_number_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// The pages the text takes once all of it is laid out.
const int kFullPages = 24;

class LongPaste : public ShellFixture {
  protected:
    static void TypeLatin(const char* text) {
        for (const char* p = text; *p; ++p) PressKey(*p == ' ' ? UINT(VK_SPACE) : UINT(toupper(*p)));
    }
    // A paragraph of two lines, then nine times Ctrl+A, Ctrl+C, Ctrl+End, Ctrl+V: 512 paragraphs.
    void ThenPasteNineTimes() {
        Then([] {
            View()->SetTextEditMode(TRUE);
            Op()->m_pCaret->SetImeMode(FALSE);
            TypeLatin(
                "the quick brown fox jumps over the lazy dog while the cat sleeps on the warm mat and "
                "dreams of fish");
            PressKey(VK_RETURN);
        });
        for (int i = 0; i < 9; ++i)
            Then([] {
                PressChord({VK_CONTROL}, 'A');
                PressChord({VK_CONTROL}, 'C');
                PressChord({VK_CONTROL}, VK_END);
                PressChord({VK_CONTROL}, 'V');
            });
    }
    // Whether the caret stands inside the view's client area.
    static bool CaretShown() {
        RECT client;
        ::GetClientRect(View()->m_hWnd, &client);
        TLCaret* caret = Op()->m_pCaret;
        caret->ComputeRect();
        return caret->m_nCaretY >= client.top && caret->m_nCaretY + caret->m_nCaretHeight <= client.bottom;
    }
    static int Paragraphs() {
        int n = 0;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) n += l->IsParaEnd() ? 1 : 0;
        return n;
    }
    // Every line of the body laid out on its page: none past the page the layout stopped at.
    static void ExpectEveryPageLaidOut() {
        EXPECT_EQ(Doc()->m_nPendingPage, 0);
        EXPECT_EQ(Doc()->GetBodyPageCount(), kFullPages);
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) {
            const TLFrame* frame = l->GetFrame();
            ASSERT_NE(l->m_nY, -1);
            ASSERT_LE(l->m_nY, frame->m_rect.bottom - frame->m_rect.top);
        }
    }
};

}  // namespace

// What is on the screen after the pastes is what a full redraw draws.
TEST_F(LongPaste, TheScreenShowsThePastedText) {
    ThenPasteNineTimes();
    std::vector<uint32_t> shown;
    Then([&] {
        EXPECT_EQ(Paragraphs(), 513);  // and the empty one at the end
        shown = ShownClientPixels(View()->m_hWnd);
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([&] {
        const std::vector<uint32_t> whole = ShownClientPixels(View()->m_hWnd);
        ASSERT_EQ(shown.size(), whole.size());
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += shown[i] != whole[i];
        EXPECT_EQ(differ, 0);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(LongPaste, CtrlEndReachesTheEndAndTypingThereShows) {
    ThenPasteNineTimes();
    Then([] { PressChord({VK_CONTROL}, VK_END); });
    Then([] { TypeLatin("xyzend"); });
    Then([this] {
        ExpectEveryPageLaidOut();
        TLLine* line = Op()->m_pCaret->m_pLine;
        EXPECT_EQ(line->GetPage()->GetPageNumber(), kFullPages);
        EXPECT_TRUE(CaretShown());
        // The letters stand to the left of the caret, drawn.
        TLCaret* caret = Op()->m_pCaret;
        int ink = 0;
        for (int x = std::max(0, int(caret->m_nCaretX) - 60); x < caret->m_nCaretX; ++x)
            for (int y = caret->m_nCaretY; y < caret->m_nCaretY + caret->m_nCaretHeight; ++y)
                ink += ViewPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        EXPECT_GT(ink, 20);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
}

// The page number dialog counts every page: its range from the current page runs to the last one.
TEST_F(LongPaste, ThePageNumberDialogCountsEveryPage) {
    DialogDriver driver;
    std::u16string to;
    driver.Queue([&to](HWND hDlg) {
        WCHAR text[16] = {};
        GetDlgItemTextW(hDlg, IDC_PAGENUM_TO, text, 16);
        to = text;
        DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
    });
    ThenPasteNineTimes();
    Then([this] { PostCommand(ID_PAGE_NUMBER); });
    Then([] {
        ExpectEveryPageLaidOut();
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ(to, u"24");
}

// The scroll thumb dragged to the bottom of its bar shows the last page; so do Page Down pressed
// until the view moves no more, and the multi-page view.
TEST_F(LongPaste, TheEndOfTheViewIsTheLastPage) {
    struct Case {
        const char* what;
        std::function<void(ShellFixture*)> go;
    };
    const Case cases[] = {
        {"thumb at the bottom",
         [](ShellFixture*) {
             SCROLLINFO si{};
             si.cbSize = sizeof si;
             si.fMask = SIF_ALL;
             ASSERT_TRUE(View()->GetScrollInfo(SB_VERT, &si));
             RECT client;
             ::GetClientRect(View()->m_hWnd, &client);
             const int length = client.bottom - 2 * kScrollBarSize;
             const int range = si.nMax - si.nMin + 1;
             const int thumb = std::max(8, int((long long)length * si.nPage / range));
             const int span = si.nMax - (int(si.nPage) - 1);
             POINT grab = {client.right + kScrollBarSize / 2,
                           kScrollBarSize + int((long long)si.nPos * (length - thumb) / span) + 2};
             ::ClientToScreen(View()->m_hWnd, &grab);
             POINT drop = {grab.x, client.bottom - 2};
             ::ClientToScreen(View()->m_hWnd, &drop);
             InputMouseButton(VK_LBUTTON, TRUE, grab.x, grab.y);
             InputMouseMove(grab.x, drop.y);
             InputMouseButton(VK_LBUTTON, FALSE, grab.x, drop.y);
         }},
        {"Page Down",
         [](ShellFixture*) {
             for (int i = 0; i < 200; ++i) PressKey(VK_NEXT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThenPasteNineTimes();
        Then([this, &c] { c.go(this); });
        Then([] {
            ExpectEveryPageLaidOut();
            EXPECT_EQ(Op()->m_nLastPage, kFullPages);
            Doc()->SetModifiedFlag(FALSE);
        });
        EXPECT_EQ(Run(), 0);
    }
}

// Pages side by side: the view's work area holds the last page whole.
TEST_F(LongPaste, TheMultiPageViewHoldsEveryPage) {
    DialogDriver driver;
    driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDOK)); });
    ThenPasteNineTimes();
    Then([this] { PostCommand(ID_MULTI_PAGE); });
    Then([] {
        ExpectEveryPageLaidOut();
        const TLVector* last = Op()->m_pPageOrigins->GetAt(kFullPages);
        ASSERT_NE(last, nullptr);
        const TLPage* page = Doc()->m_pBodyPages->GetPage(kFullPages);
        EXPECT_GE(Op()->m_szWork.cy, last->y + page->m_pPaper->m_nHeight);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(driver.Started(), 1);
}

// A file saved while the layout had stopped early, as an earlier version saved it, keeps the pushed
// lines where they stood: opened again, Ctrl+End lays them out and reaches the end.
TEST_F(LongPaste, AFileSavedWithItsLayoutStoppedEarlyOpensWhole) {
    const std::u16string path = m_scratch.Name("stopped.zod");
    ThenPasteNineTimes();
    Then([] { PressChord({VK_CONTROL}, VK_END); });
    Then([] {
        ExpectEveryPageLaidOut();
        // Paragraphs typed at the top push every line below them by more than a page; the layout
        // stops past the pages shown.
        PressChord({VK_CONTROL}, VK_HOME);
        for (int i = 0; i < 60; ++i) PressKey(VK_RETURN);
    });
    Then([&path] {
        ASSERT_GT(Doc()->m_nPendingPage, 0);
        // Saved as a version that did not lay the rest out first.
        Doc()->m_nPendingPage = 0;
        ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    });
    EXPECT_EQ(Run(), 0);
    Then([] { PressChord({VK_CONTROL}, VK_END); });
    Then([] {
        EXPECT_EQ(Doc()->m_nPendingPage, 0);
        const int pages = Doc()->GetBodyPageCount();
        EXPECT_GT(pages, kFullPages);
        EXPECT_EQ(Op()->m_pCaret->m_pLine->GetPage()->GetPageNumber(), pages);
        EXPECT_EQ(Op()->m_pCaret->m_pLine->NextInFlow(), nullptr);
        EXPECT_TRUE(CaretShown());
    });
    EXPECT_EQ(Run({path}), 0);
}
