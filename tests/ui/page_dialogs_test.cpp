// The page dialogs run modally and answered by scripts: copy, delete, paste, master page and
// multi-page view, each with its table of cases; the print progress dialog's Cancel.
#include <functional>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/pagination.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "res/page_dialog_ids.h"
#include "ui/dlg_copy_page.h"
#include "ui/dlg_delete_page.h"
#include "ui/dlg_master_page.h"
#include "ui/dlg_multi_page.h"
#include "ui/dlg_paste_page.h"
#include "ui/dlg_print.h"
#include "ui_test.h"

namespace {

using Act = DialogAct;

// One arrow of an up-down control.
Act Arrow(int id, bool up) {
    // Captures by value, because the act is stored in a case table and runs long after Arrow has
    // returned.
    return [id, up](HWND hDlg) {
        RECT r;
        GetWindowRect(GetDlgItem(hDlg, id), &r);
        // Screen coordinates just inside the upper or lower edge, so the click lands on the wanted
        // half. For a control from top 40 to bottom 60 that is y 42 for up and 57 for down.
        const int x = (r.left + r.right) / 2, y = up ? r.top + 2 : r.bottom - 3;
        InputMouseButton(VK_LBUTTON, TRUE, x, y);
        InputMouseButton(VK_LBUTTON, FALSE, x, y);
        SettleDialog(hDlg);
    };
}

// What a script saw just before it pressed its last button.
struct Seen {
    int radio = 0;  // the checked radio of 531..534, 0 for none
    std::u16string from, to;
    bool leftMasterEnabled = false, rightMasterEnabled = false;
    std::u16string leftMaster, rightMaster;
};

// Shared by the modal dialog tests: a test sets up a dialog, hands its acts to Answer, calls
// DoModal, then compares the result, the dialog's values and m_seen. One fixture object serves all
// rows of a table, so m_seen holds the latest script and m_boxes keeps growing until it is
// cleared.
class PageDialogs : public UiTest {
  protected:
    // Queues a script: the acts, then what the dialog shows is noted, then the button is pressed.
    void Answer(std::vector<Act> acts, int button) {
        // Must be called before DoModal, which blocks until the script closes the dialog. The acts
        // and the button are copied into the script because Answer's parameters are gone by the
        // time it runs.
        m_driver.Queue([this, acts, button](HWND hDlg) {
            for (const Act& act : acts) act(hDlg);
            // Starts from empty values, so a dialog lacking some of these controls does not show
            // what an earlier case left.
            m_seen = Seen{};
            // The dialogs do not all have these radios, so the control is looked up before its
            // state is asked. With none checked, radio stays 0.
            for (int id = 531; id <= 534; ++id)
                if (GetDlgItem(hDlg, id) && IsDlgButtonChecked(hDlg, id) == BST_CHECKED) m_seen.radio = id;
            m_seen.from = ItemText(hDlg, IDC_PAGE_FROM);
            m_seen.to = ItemText(hDlg, IDC_PAGE_TO);
            // The master fields are read just for a dialog that has them; elsewhere the two flags
            // stay false and the texts empty.
            if (HWND h = GetDlgItem(hDlg, IDC_MASTER_LEFT)) {
                m_seen.leftMasterEnabled = IsWindowEnabled(h);
                m_seen.rightMasterEnabled = IsWindowEnabled(GetDlgItem(hDlg, IDC_MASTER_RIGHT));
                m_seen.leftMaster = ItemText(hDlg, IDC_MASTER_LEFT);
                m_seen.rightMaster = ItemText(hDlg, IDC_MASTER_RIGHT);
            }
            // Pressed last, since the button may close the dialog and take the controls read above
            // with it.
            DialogDriver::Click(GetDlgItem(hDlg, button));
        });
    }
    // Reduces the recorded boxes to their texts, in order of appearance, so a test can compare
    // them with a table row in one step.
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> out;
        for (const auto& box : m_boxes.Boxes()) out.push_back(box.text);
        return out;
    }

    DialogDriver m_driver;
    MessageBoxRecorder m_boxes;
    Seen m_seen;
};

constexpr char16_t kAllPages[] = u"문서내의 모든 쪽을 지울 수는 없습니다.";
constexpr char16_t kNoSuchPage[] = u"지정한 쪽이 문서내에 존재하지 않습니다.";

}  // namespace

TEST_F(PageDialogs, CopyFillsTheRangeFromItsRadiosAndTyping) {
    // Ranges are expected as GetOrderedRange gives them: typing 5 into "from" on page 3 leaves 5
    // to 3 in the fields and yields 3 to 5. Typing after radio 532 starts from 1 to 7, so a "to"
    // of 4 gives 1 to 4 and moves the check to radio 533.
    struct Case {
        const char* name;
        int current, count;
        std::vector<Act> acts;
        int button;
        int radio;  // checked before the button
        INT_PTR result;
        int from, to;  // the ordered, clamped range after OK
    };
    const std::vector<Case> cases = {
        {"opens on the current page", 3, 7, {}, IDOK, 531, IDOK, 3, 3},
        // The caller's guard holds until a radio is chosen: typing checks nothing.
        {"typing before a radio", 3, 7, {TypeIntoItem(IDC_PAGE_FROM, u"5")}, IDOK, 531, IDOK, 3, 5},
        {"typing after a radio",
         3,
         7,
         {ClickItem(532), TypeIntoItem(IDC_PAGE_TO, u"4")},
         IDOK,
         533,
         IDOK,
         1,
         4},
        {"all pages", 3, 7, {ClickItem(532)}, IDOK, 532, IDOK, 1, 7},
        {"current page again", 3, 7, {ClickItem(532), ClickItem(531)}, IDOK, 531, IDOK, 3, 3},
        {"out of range is clamped", 3, 7, {TypeIntoItem(IDC_PAGE_TO, u"40")}, IDOK, 531, IDOK, 3, 7},
        // "to" follows "from" up; "from" follows "to" down.
        {"from arrow raises to", 3, 7, {Arrow(IDC_PAGE_FROM_SPIN, true)}, IDOK, 531, IDOK, 4, 4},
        {"to arrow lowers from", 3, 7, {Arrow(IDC_PAGE_TO_SPIN, false)}, IDOK, 531, IDOK, 2, 2},
        {"from arrow at the last page", 7, 7, {Arrow(IDC_PAGE_FROM_SPIN, true)}, IDOK, 531, IDOK, 7, 7},
        {"cancel", 3, 7, {ClickItem(532), TypeIntoItem(IDC_PAGE_TO, u"4")}, IDCANCEL, 533, IDCANCEL, 3, 3},
    };
    for (const Case& c : cases) {
        TLDlgCopyPage dlg;
        dlg.Init(c.current, c.count);
        Answer(c.acts, c.button);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(m_seen.radio, c.radio) << c.name;
        int from = 0, to = 0;
        // Also asked after a cancel, where it must still give the page passed to Init: 3 to 3,
        // although the fields showed 1 to 4.
        dlg.GetOrderedRange(&from, &to);
        EXPECT_EQ(from, c.from) << c.name;
        EXPECT_EQ(to, c.to) << c.name;
    }
    // The boxes are not cleared between rows, so this one check covers the whole table: even page
    // 40 of 7 is clamped to 7 without a message.
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Unlike the copy dialog, this one refuses a page past the end instead of clamping it. The order
// of typing does not matter: 3 to 1 of 3 is refused as the whole document just like 1 to 3, and 3
// to 2 is accepted as 2 to 3.
TEST_F(PageDialogs, DeleteRefusesTheWholeDocumentAndPagesOutsideIt) {
    struct Case {
        const char* name;
        int current, count;
        std::vector<Act> acts;
        INT_PTR result;
        std::vector<std::u16string> boxes;
        // Compared for accepted rows alone; in the refused rows these are fillers.
        int from, to;
    };
    const auto range = [](LPCWSTR from, LPCWSTR to) {
        return std::vector<Act>{TypeIntoItem(IDC_PAGE_FROM, from), TypeIntoItem(IDC_PAGE_TO, to)};
    };
    // A refused range keeps the dialog open: the script's second OK comes after a Cancel.
    const std::vector<Case> cases = {
        {"a middle page", 2, 3, {}, IDOK, {}, 2, 2},
        {"pages 1-3 of 3", 1, 3, range(u"1", u"3"), IDCANCEL, {kAllPages}, 1, 1},
        {"pages 3-1 of 3", 1, 3, range(u"3", u"1"), IDCANCEL, {kAllPages}, 1, 1},
        {"pages 2-4 of 3", 1, 3, range(u"2", u"4"), IDCANCEL, {kNoSuchPage}, 1, 1},
        {"pages 2-3 of 3", 1, 3, range(u"3", u"2"), IDOK, {}, 2, 3},
        {"to arrow lowers from", 3, 5, {Arrow(IDC_PAGE_TO_SPIN, false)}, IDOK, {}, 2, 2},
        {"from arrow raises to", 3, 5, {Arrow(IDC_PAGE_FROM_SPIN, true)}, IDOK, {}, 4, 4},
    };
    for (const Case& c : cases) {
        // The recorder lives as long as the test, so without this a row would also see the
        // messages of the rows before it.
        m_boxes.Clear();
        TLDlgDeletePage dlg;
        dlg.Init(c.current, c.count);
        std::vector<Act> acts = c.acts;
        // A refused row runs as: type the range, press OK, get the message, check that the dialog
        // is still there, then press Cancel through Answer. IDCANCEL as the result therefore shows
        // that the first OK did not close the dialog.
        if (c.result == IDCANCEL) {
            // OK is refused and the dialog stays for the Cancel.
            acts.push_back(ClickItem(IDOK));
            acts.push_back([](HWND hDlg) { EXPECT_TRUE(IsWindowVisible(hDlg)); });
        }
        Answer(acts, c.result == IDCANCEL ? IDCANCEL : IDOK);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(BoxTexts(), c.boxes) << c.name;
        if (c.result != IDOK) continue;
        int from = 0, to = 0;
        dlg.GetOrderedRange(&from, &to);
        EXPECT_EQ(from, c.from) << c.name;
        EXPECT_EQ(to, c.to) << c.name;
    }
}

// A target is a page number plus a side. Radios 533 and 534 take the number typed into the field,
// clamped to the page count, so 9 of 5 becomes 5. Without one of them the typed number is ignored
// and the target stays page 2.
TEST_F(PageDialogs, PasteGoesBeforeOrAfterTheCurrentOrTheGivenPage) {
    struct Case {
        const char* name;
        std::vector<Act> acts;
        int button;
        INT_PTR result;
        int target;
        BOOL before;
    };
    // Page 2 of 5 is the current one.
    const std::vector<Case> cases = {
        {"opens after the current page", {}, IDOK, IDOK, 2, FALSE},
        {"before the current page", {ClickItem(531)}, IDOK, IDOK, 2, TRUE},
        {"before the given page 9 of 5",
         {ClickItem(533), TypeIntoItem(IDC_PAGE_GIVEN, u"9")},
         IDOK,
         IDOK,
         5,
         TRUE},
        {"after the given page 4",
         {ClickItem(534), TypeIntoItem(IDC_PAGE_GIVEN, u"4")},
         IDOK,
         IDOK,
         4,
         FALSE},
        {"a given page is not read for the current",
         {TypeIntoItem(IDC_PAGE_GIVEN, u"4")},
         IDOK,
         IDOK,
         2,
         FALSE},
        {"cancel", {ClickItem(533), TypeIntoItem(IDC_PAGE_GIVEN, u"4")}, IDCANCEL, IDCANCEL, 2, FALSE},
    };
    for (const Case& c : cases) {
        TLDlgPastePage dlg;
        dlg.Init(2, 5);
        Answer(c.acts, c.button);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.GetTargetPage(), c.target) << c.name;
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.IsBefore(), c.before) << c.name;
        } else {
            // After a cancel the position must be -1, not a side, so the row's "before" value is
            // not compared.
            EXPECT_EQ(dlg.m_nPosition, -1) << c.name;
        }
    }
    // m_seen is from the last row, the cancel: the typed 4 was in the field when the button was
    // pressed, although the target stayed 2.
    EXPECT_EQ(m_seen.from, u"4");
}

namespace {

// A document's pages for the master page dialog: n body pages whose masters are all 1, one master
// page (every new page array holds one page).
struct MasterPages {
    // Pages are numbered from 1 to n. The first loop adds n - 1 pages to the one the array already
    // has, so n must be at least 1.
    explicit MasterPages(int n, bool doubleSided) {
        pagination.m_byDoubleSided = doubleSided ? 1 : 0;
        pagination.m_byStartSide = 0;
        for (int i = 1; i < n; ++i) body.Add(new TLPage(&body));
        for (int i = 1; i <= n; ++i) {
            // A master takes effect through both the index and the flag, and both are set here so
            // that clearing either one shows up in Masters.
            body.GetPage(i)->m_nMasterIndex = 1;
            body.GetPage(i)->m_dwFlags |= PF_MASTER_APPLIES;
        }
    }
    // Per page: the master index, or 0 when no master applies.
    std::vector<int> Masters() const {
        std::vector<int> out;
        for (int i = 1; i <= body.GetSize(); ++i) {
            const TLPage* p = body.GetPage(i);
            // An index of 0 with the flag still set also reads as 0, so an expected 0 does not
            // tell which of the two the dialog changed.
            out.push_back((p->m_dwFlags & PF_MASTER_APPLIES) ? p->m_nMasterIndex : 0);
        }
        return out;
    }
    TLPagination pagination;
    TLPageArray body;
    TLPageArray masters;
};

}  // namespace

// Single-sided cases use the left field for all pages and keep the right one disabled.
// Double-sided, the scope decides: page 2 alone enables just the left field, while all pages
// enable both. With left 2 and right 0 over four pages, pages 2 and 4 get master 2 and pages 1 and
// 3 get none, hence 0, 2, 0, 2.
TEST_F(PageDialogs, MasterPageSetsOrClearsTheMastersOfTheScope) {
    struct Case {
        const char* name;
        bool doubleSided;
        std::vector<Act> acts;
        int button;
        std::vector<int> masters;  // after the caller applied an OK
        int radio;
        // Whether the two master fields could be used just before the button; choosing no master
        // disables both.
        bool leftEnabled, rightEnabled;
    };
    // Four pages, the current one 2; double-sided with the first page right-hand: page 2 is a left one.
    const std::vector<Case> cases = {
        {"no master for the current page",
         false,
         {ClickItem(IDC_MASTER_NONE)},
         IDOK,
         {1, 0, 1, 1},
         531,
         false,
         false},
        {"no master for a range",
         false,
         {TypeIntoItem(IDC_PAGE_TO, u"4"), ClickItem(IDC_MASTER_NONE)},
         IDOK,
         {1, 0, 0, 0},
         533,
         false,
         false},
        {"no master for all pages",
         true,
         {ClickItem(532), ClickItem(IDC_MASTER_NONE)},
         IDOK,
         {0, 0, 0, 0},
         532,
         false,
         false},
        {"master 2 for all pages",
         false,
         {ClickItem(532), TypeIntoItem(IDC_MASTER_LEFT, u"2")},
         IDOK,
         {2, 2, 2, 2},
         532,
         true,
         false},
        {"a master beyond the count leaves the page",
         false,
         {TypeIntoItem(IDC_MASTER_LEFT, u"3")},
         IDOK,
         {1, 1, 1, 1},
         531,
         true,
         false},
        {"double-sided: the left-hand current page",
         true,
         {TypeIntoItem(IDC_MASTER_LEFT, u"2")},
         IDOK,
         {1, 2, 1, 1},
         531,
         true,
         false},
        {"double-sided: each side its master",
         true,
         {ClickItem(532), TypeIntoItem(IDC_MASTER_LEFT, u"2"), TypeIntoItem(IDC_MASTER_RIGHT, u"0")},
         IDOK,
         {0, 2, 0, 2},
         532,
         true,
         true},
        {"no master cleared again",
         false,
         {ClickItem(IDC_MASTER_NONE), ClickItem(IDC_MASTER_NONE)},
         IDOK,
         {1, 1, 1, 1},
         531,
         true,
         false},
        {"cancel",
         false,
         {ClickItem(532), ClickItem(IDC_MASTER_NONE)},
         IDCANCEL,
         {1, 1, 1, 1},
         532,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Declared before the dialog, which is given pointers to its pagination and page arrays
        // and needs them until ApplyToPages has run.
        MasterPages doc(4, c.doubleSided);
        // With the page the array starts with, this makes 2 the highest valid master, so a typed 3
        // is the one beyond the count.
        doc.masters.Add(new TLPage(&doc.masters));  // two master pages
        TLDlgMasterPage dlg;
        dlg.Init(2, 4, &doc.pagination, &doc.body, &doc.masters);
        Answer(c.acts, c.button);
        const INT_PTR result = dlg.DoModal();
        // The button ids double as the modal results, and no row here expects OK to be refused.
        EXPECT_EQ(result, c.button) << c.name;
        // The dialog leaves writing to the pages to its caller. The cancel row chooses no master
        // for all pages and still expects 1, 1, 1, 1.
        if (result == IDOK) dlg.ApplyToPages();
        EXPECT_EQ(doc.Masters(), c.masters) << c.name;
        EXPECT_EQ(m_seen.radio, c.radio) << c.name;
        EXPECT_EQ(m_seen.leftMasterEnabled, c.leftEnabled) << c.name;
        EXPECT_EQ(m_seen.rightMasterEnabled, c.rightEnabled) << c.name;
    }
}

TEST_F(PageDialogs, MasterPageNoMasterShowsZeroAndBackTheCurrentMaster) {
    MasterPages doc(3, false);
    doc.masters.Add(new TLPage(&doc.masters));
    // Differs from the 1 the other pages have, so the 2 shown at the end must be the current
    // page's own master.
    doc.body.GetPage(2)->m_nMasterIndex = 2;
    TLDlgMasterPage dlg;
    dlg.Init(2, 3, &doc.pagination, &doc.body, &doc.masters);
    std::vector<std::u16string> shown;
    // IDC_MASTER_NONE works as a toggle: the first click shows 0 in both fields, the second brings
    // the left one back to 2. The texts are collected between the clicks because m_seen records
    // just the final state.
    Answer({[&](HWND hDlg) {
               shown.push_back(ItemText(hDlg, IDC_MASTER_LEFT));
               ClickItem(IDC_MASTER_NONE)(hDlg);
               shown.push_back(ItemText(hDlg, IDC_MASTER_LEFT));
               shown.push_back(ItemText(hDlg, IDC_MASTER_RIGHT));
               ClickItem(IDC_MASTER_NONE)(hDlg);
               shown.push_back(ItemText(hDlg, IDC_MASTER_LEFT));
           }},
           IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"2", u"0", u"0", u"2"}));
    // Noted after the second click, so the left field must be enabled again and not just show its
    // old number.
    EXPECT_TRUE(m_seen.leftMasterEnabled);
}

// The limits are met in two ways: the arrow stops at 15 without a message, while a typed 0 or 16
// is refused with one when OK is pressed. Cancel does not read the field, so a typed 9 leaves the
// count at 3 and brings no box.
TEST_F(PageDialogs, MultiPageTakesOneToFifteen) {
    struct Case {
        const char* name;
        BYTE start;
        std::vector<Act> acts;
        int button;
        INT_PTR result;
        BYTE pages;  // 0: not looked at (a refused value stays in the member, as the exchange left it)
        size_t boxes;
    };
    const std::vector<Case> cases = {
        {"unchanged", 3, {}, IDOK, IDOK, 3, 0},
        {"typed", 3, {TypeIntoItem(IDC_MULTI_PAGE_COUNT, u"15")}, IDOK, IDOK, 15, 0},
        {"arrow up", 3, {Arrow(IDC_MULTI_PAGE_SPIN, true)}, IDOK, IDOK, 4, 0},
        {"arrow stops at 15", 15, {Arrow(IDC_MULTI_PAGE_SPIN, true)}, IDOK, IDOK, 15, 0},
        // 16 is refused with the library's message and the dialog stays.
        {"16 refused",
         3,
         {TypeIntoItem(IDC_MULTI_PAGE_COUNT, u"16"), ClickItem(IDOK)},
         IDCANCEL,
         IDCANCEL,
         0,
         1},
        {"0 refused",
         3,
         {TypeIntoItem(IDC_MULTI_PAGE_COUNT, u"0"), ClickItem(IDOK)},
         IDCANCEL,
         IDCANCEL,
         0,
         1},
        {"cancel", 3, {TypeIntoItem(IDC_MULTI_PAGE_COUNT, u"9")}, IDCANCEL, IDCANCEL, 3, 0},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        TLDlgMultiPage dlg;
        // The member is both the starting value and the place the result is read from, so it is
        // set before DoModal.
        dlg.m_byPages = c.start;
        Answer(c.acts, c.button);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        if (c.pages) {
            EXPECT_EQ(dlg.m_byPages, c.pages) << c.name;
        }
        EXPECT_EQ(m_boxes.Boxes().size(), c.boxes) << c.name;
    }
}

// This dialog is created modeless, so the test itself drives it between Create and the click,
// without a queued script. While it is up the parent is disabled, and Cancel has to undo that as
// well as raise the abort flag.
TEST_F(PageDialogs, PrintCancelStopsPrintingAndGivesTheParentBack) {
    HWND hParent = ScopedHost::PlainWindow(300, 200);
    CWnd* pParent = CWnd::FromHandle(hParent);
    // The flag is a global that outlives the dialog, so it is reset here and again at the end to
    // keep tests independent.
    g_bPrintAbort = FALSE;
    TLDlgPrint dlg;
    ASSERT_TRUE(dlg.Create(pParent));
    EXPECT_EQ(g_hPrintDialog, dlg.m_hWnd);
    EXPECT_FALSE(IsWindowEnabled(hParent));
    dlg.SetText(u"3 쪽 인쇄 중");
    dlg.SetPos(40);
    EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_PRINT_TEXT), u"3 쪽 인쇄 중");
    EXPECT_EQ(dlg.m_progress.GetPos(), 40);
    // Still clear after text and progress updates, which ties the later change to the click on
    // Cancel.
    EXPECT_FALSE(g_bPrintAbort);
    DialogDriver::Click(GetDlgItem(dlg.m_hWnd, IDCANCEL));
    // Lets messages left by the click run before the closed state is checked.
    Pump();
    EXPECT_TRUE(g_bPrintAbort);
    EXPECT_TRUE(IsWindowEnabled(hParent));
    EXPECT_EQ(g_hPrintDialog, nullptr);
    // The window must be gone while the dialog object still exists, with both the global handle
    // and the object's own handle cleared.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    g_bPrintAbort = FALSE;
    DestroyWindow(hParent);
}
