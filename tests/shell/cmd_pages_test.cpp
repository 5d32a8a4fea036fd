// The page commands through the main window: their menu and toolbar states, inserting a page and
// undoing it, the delete, copy, paste and page number dialogs, previous and next page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/pagination.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "res/page_dialog_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

class PageCommands : public ShellFixture {
  protected:
    // The document holds n pages, each new one an empty paragraph after a page break; the view is in
    // frame selection (no caret to fix the current page) on page current.
    static void MakePages(int n, int current) {
        CTalDoc* doc = Doc();
        while (doc->m_pBodyPages->GetSize() < n)
            ASSERT_NE(Op()->InsertNewPage(int(doc->m_pBodyPages->GetSize()), FALSE), 0);
        View()->SetFrameSelectMode();
        Op()->GoToPage(current);
        ASSERT_EQ(Op()->GetCurPageNo(FALSE), current);
    }
    static int PageCount() { return int(Doc()->m_pBodyPages->GetSize()); }

    // A dialog script: fields set, then the button pressed.
    void Answer(std::vector<std::pair<int, LPCWSTR>> fields, int button, int radio = 0) {
        m_driver.Queue([fields, button, radio](HWND hDlg) {
            for (const auto& field : fields) SetDlgItemTextW(hDlg, field.first, field.second);
            if (radio) DialogDriver::Click(GetDlgItem(hDlg, radio));
            DialogDriver::Click(GetDlgItem(hDlg, button));
        });
    }

    DialogDriver m_driver;
};

}  // namespace

TEST_F(PageCommands, MenuAndToolbarStatesFollowTheDocument) {
    const UINT ids[] = {ID_PAGE_INSERT_BEFORE, ID_PAGE_INSERT_AFTER, ID_PAGE_DELETE, ID_PAGE_COPY,
                        ID_PAGE_PASTE,         ID_PAGE_NUMBER,       ID_PAGE_PREV,   ID_PAGE_NEXT};
    struct Case {
        const char* name;
        int current;  // of 3 pages
        DWORD flags;
        bool clip;  // the page clip holds a page
        bool importing;
        bool enabled[8];
    };
    const std::vector<Case> cases = {
        {"page 1, no page clip", 1, 0, false, false, {1, 1, 1, 1, 0, 1, 0, 1}},
        {"page 2 with a page clip", 2, 0, true, false, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"last page", 3, 0, true, false, {1, 1, 1, 1, 1, 1, 1, 0}},
        // Copying leaves the document alone.
        {"read-only", 2, DOC_READ_ONLY, true, false, {0, 0, 0, 1, 0, 0, 1, 1}},
        {"read-only while importing", 2, DOC_READ_ONLY, true, true, {0, 0, 0, 1, 1, 0, 1, 1}},
        // The one master page is the current page array.
        {"master pages", 1, DOC_EDIT_MASTER, true, false, {1, 1, 1, 1, 1, 0, 0, 0}},
    };
    Then([&] {
        MakePages(3, 1);
        for (const Case& c : cases) {
            Op()->GoToPage(c.current);
            if (c.clip && !g_ScreenInfo.m_pPageClip) TLClipData::CopyPages(Doc(), 1, 1);
            ScopedOverride importing(g_bImporting, c.importing ? TRUE : FALSE);
            Doc()->m_dwFlags |= c.flags;
            for (int i = 0; i < 8; ++i) {
                // Previous and next page are toolbar buttons only.
                const CommandState state = i >= 6 ? ToolbarState(ids[i]) : MenuState(ids[i]);
                ASSERT_TRUE(state.found) << c.name << " " << ids[i];
                EXPECT_EQ(state.enabled, c.enabled[i]) << c.name << " " << ids[i];
            }
            Doc()->m_dwFlags &= ~c.flags;
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, InsertShowsTheNewPageAndUndoRemovesIt) {
    struct Case {
        const char* name;
        int pages, current;
        UINT command;
        int shown;  // the new page
    };
    const std::vector<Case> cases = {
        {"before page 1", 1, 1, ID_PAGE_INSERT_BEFORE, 1},
        {"before page 2", 2, 2, ID_PAGE_INSERT_BEFORE, 2},
        {"after page 1", 2, 1, ID_PAGE_INSERT_AFTER, 2},
        {"after the last page", 3, 3, ID_PAGE_INSERT_AFTER, 4},
    };
    TLLine* text = nullptr;
    BYTE breakFlags = 0;
    Then([&] { PostChar('a'); });
    Then([&] { text = Doc()->GetFirstTextLine(); });
    for (const Case& c : cases) {
        Then([&, c] {
            MakePages(c.pages, c.current);
            Doc()->SetModifiedFlag(FALSE);
            PostCommand(c.command);
        });
        Then([&, c] {
            CTalDoc* doc = Doc();
            ASSERT_EQ(PageCount(), c.pages + 1) << c.name;
            EXPECT_EQ(Op()->GetCurPageNo(FALSE), c.shown) << c.name;
            EXPECT_LE(Op()->m_nFirstPage, c.shown) << c.name;
            EXPECT_GE(Op()->m_nLastPage, c.shown) << c.name;
            // The new page starts with an empty paragraph.
            const TLPage* page = doc->m_pBodyPages->GetPage(c.shown);
            ASSERT_NE(page->GetFirstLine(), nullptr) << c.name;
            EXPECT_EQ(LineText(page->GetFirstLine()), "\n") << c.name;
            EXPECT_TRUE(doc->IsModified()) << c.name;
            // The typed text stays first in the document.
            EXPECT_EQ(text->GetPage(), doc->m_pBodyPages->GetPage(c.shown == 1 ? 2 : 1)) << c.name;
            ASSERT_TRUE(doc->m_pUndoManager->CanUndo()) << c.name;
            EXPECT_EQ(doc->m_pUndoManager->GetUndoTop()->code, UNDO_INSERT_PAGES) << c.name;
            ASSERT_TRUE(doc->m_pUndoManager->Undo(Op())) << c.name;
            EXPECT_EQ(PageCount(), c.pages) << c.name;
            EXPECT_EQ(text->GetPage(), doc->m_pBodyPages->GetPage(1)) << c.name;
        });
    }
    Then([&] {
        EXPECT_EQ(LineText(text), "a\n");
        // While master pages are edited they are the pages: the new master gets no text, and the
        // body text no page break.
        breakFlags = text->GetLastNode()->flags;
        Doc()->m_dwFlags |= DOC_EDIT_MASTER;
        PostCommand(ID_PAGE_INSERT_AFTER);
    });
    Then([&] {
        CTalDoc* doc = Doc();
        doc->m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
        ASSERT_EQ(doc->m_pMasterPages->GetSize(), 2);
        EXPECT_EQ(doc->m_pMasterPages->GetPage(2)->GetFirstLine(), nullptr);
        EXPECT_EQ(PageCount(), 3);
        EXPECT_EQ(text->GetLastNode()->flags, breakFlags);
        // Read-only: the disabled command does not run.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        PostCommand(ID_PAGE_INSERT_AFTER);
    });
    Then([&] {
        EXPECT_EQ(PageCount(), 3);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, DeleteTakesTheRangeInEitherOrderButNeverEveryPage) {
    Then([&] {
        MakePages(5, 2);
        // Swapped: pages 2 to 3 go.
        Answer({{IDC_PAGE_FROM, u"3"}, {IDC_PAGE_TO, u"2"}}, IDOK);
        PostCommand(ID_PAGE_DELETE);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 1);
        EXPECT_EQ(PageCount(), 3);
        ASSERT_TRUE(Doc()->m_pUndoManager->CanUndo());
        EXPECT_EQ(Doc()->m_pUndoManager->GetUndoTop()->code, UNDO_DELETE_PAGES);
        // Every page: the dialog refuses and stays for the Cancel.
        m_driver.Queue([](HWND hDlg) {
            SetDlgItemTextW(hDlg, IDC_PAGE_FROM, u"1");
            SetDlgItemTextW(hDlg, IDC_PAGE_TO, u"3");
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
            DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
        });
        PostCommand(ID_PAGE_DELETE);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 2);
        EXPECT_EQ(PageCount(), 3);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, u"문서내의 모든 쪽을 지울 수는 없습니다.");
        // Past the dialog the deletion refuses it too, with a beep.
        EXPECT_EQ(Op()->DeletePage(Doc(), 1, 3, TRUE), 0);
        EXPECT_EQ(m_boxes.BeepCount(), 1);
        EXPECT_EQ(PageCount(), 3);
        // Read-only: not run.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        PostCommand(ID_PAGE_DELETE);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 2);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, CopyClampsTheRangeToThePagesAndLeavesTheDocument) {
    Then([&] {
        MakePages(4, 3);
        Doc()->SetModifiedFlag(FALSE);
        // Read-only documents may be copied from.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        Answer({{IDC_PAGE_TO, u"5"}}, IDOK);
        PostCommand(ID_PAGE_COPY);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 1);
        const TLClipData* clip = g_ScreenInfo.m_pPageClip;
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(clip->m_pPages, nullptr);
        EXPECT_EQ(clip->m_pPages->GetSize(), 2);
        EXPECT_EQ(clip->m_nSourcePage, 3);
        EXPECT_EQ(PageCount(), 4);
        EXPECT_FALSE(Doc()->IsModified());
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, PasteShowsTheLastPastedPage) {
    struct Case {
        const char* name;
        int radio;
        LPCWSTR given;
        int current;  // the page shown after the paste
    };
    // Two pages pasted next to page 4, or next to the current page 2.
    const std::vector<Case> cases = {
        {"after page 4", IDC_PASTE_AFTER_GIVEN, u"4", 6},
        {"before page 4", IDC_PASTE_BEFORE_GIVEN, u"4", 5},
        {"after the current page", IDC_PASTE_AFTER_CURRENT, u"4", 4},
        {"before the current page", IDC_PASTE_BEFORE_CURRENT, u"4", 3},
    };
    int count = 0;
    for (const Case& c : cases) {
        Then([&, c] {
            MakePages(4, 2);
            if (!g_ScreenInfo.m_pPageClip) TLClipData::CopyPages(Doc(), 1, 2);
            count = PageCount();
            Answer({{IDC_PAGE_GIVEN, c.given}}, IDOK, c.radio);
            PostCommand(ID_PAGE_PASTE);
        });
        Then([&, c] {
            EXPECT_EQ(PageCount(), count + 2) << c.name;
            EXPECT_EQ(Op()->m_nCurPage, c.current) << c.name;
            EXPECT_EQ(Op()->GetCurPageNo(FALSE), c.current) << c.name;
            // Back to four pages for the next case.
            while (PageCount() > 4) ASSERT_TRUE(Op()->DeletePage(Doc(), 5, PageCount(), FALSE));
        });
    }
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, PageNumberStoresASectionFromTheCurrentPage) {
    Then([&] {
        MakePages(3, 2);
        Doc()->SetModifiedFlag(FALSE);
        Answer({}, IDOK);
        PostCommand(ID_PAGE_NUMBER);
    });
    Then([&] {
        CTalDoc* doc = Doc();
        EXPECT_EQ(m_driver.Started(), 1);
        const TLPagination* numbering = doc->m_pPagination.get();
        ASSERT_EQ(numbering->GetCount(), 2);
        EXPECT_EQ(numbering->GetSection(0)->m_nStart, 1);
        EXPECT_EQ(numbering->GetSection(0)->m_nCount, 1);
        EXPECT_EQ(numbering->GetSection(1)->m_nStart, 2);
        EXPECT_EQ(numbering->GetSection(1)->m_nCount, 0);
        EXPECT_TRUE(doc->IsModified());

        // Cancel changes nothing; while master pages are edited only a beep.
        Answer({}, IDCANCEL);
        PostCommand(ID_PAGE_NUMBER);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 2);
        EXPECT_EQ(Doc()->m_pPagination->GetCount(), 2);
        Doc()->m_dwFlags |= DOC_EDIT_MASTER;
        View()->OnPageNumber();
        EXPECT_EQ(m_driver.Started(), 2);
        EXPECT_EQ(m_boxes.Beeps(), (std::vector<UINT>{UINT(-1)}));
        Doc()->m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageCommands, PreviousAndNextPageStopAtTheEnds) {
    const UINT prev = ID_PAGE_PREV, next = ID_PAGE_NEXT;
    Then([&] {
        MakePages(3, 1);
        PostCommand(next);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nCurPage, 2);
        PostCommand(next);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nCurPage, 3);
        EXPECT_FALSE(ToolbarState(next).enabled);
        PostCommand(prev);
    });
    Then([&] { EXPECT_EQ(Op()->m_nCurPage, 2); });
    EXPECT_EQ(Run(), 0);
}

// With the caret in the text of page 1, the keys and buttons go on from the page shown, the
// buttons' states follow that page, and the caret goes along to its text.
TEST_F(PageCommands, PageKeysAndButtonsGoOnFromThePageShownWithACaretInText) {
    const auto ctrlKey = [](UINT vk) {
        InputKey(VK_CONTROL, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        InputKey(VK_CONTROL, FALSE);
    };
    const auto expectShown = [](int page, bool prev, bool next) {
        EXPECT_EQ(Op()->m_nFirstPage, page);
        EXPECT_EQ(ToolbarState(ID_PAGE_PREV).enabled, prev) << page;
        EXPECT_EQ(ToolbarState(ID_PAGE_NEXT).enabled, next) << page;
        // The caret goes along to the start of the text of the page shown.
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        EXPECT_EQ(Op()->m_pCaret->GetLineFrame()->m_pPage->GetPageNumber(), page);
    };
    Then([&] {
        MakePages(4, 1);
        View()->SetTextEditMode(TRUE);
        TLCaret* caret = Op()->m_pCaret;
        caret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
        caret->Show();
        ctrlKey(VK_NEXT);
    });
    Then([&] {
        expectShown(2, true, true);
        ctrlKey(VK_NEXT);
    });
    Then([&] {
        expectShown(3, true, true);
        PostCommand(ID_PAGE_NEXT);
    });
    Then([&] {
        expectShown(4, true, false);
        PostCommand(ID_PAGE_PREV);
    });
    Then([&] {
        expectShown(3, true, true);
        ctrlKey(VK_PRIOR);
    });
    Then([&] { expectShown(2, true, true); });
    EXPECT_EQ(Run(), 0);
}
