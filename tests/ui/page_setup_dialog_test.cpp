// The page setup sheet run through the editing engine's hook: paper kinds and sizes, sides and
// margins, column widths, Cancel, the preview, and the arithmetic that fits column widths to the room.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "drawing/line_width.h"
#include "editing/dialog_services.h"
#include "editing/page_setup.h"
#include "layout/gdi_helpers.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/page_number_ids.h"
#include "res/page_setup_ids.h"
#include "ui/column_widths.h"
#include "ui/dlg_page_column.h"
#include "ui/dlg_page_setup.h"
#include "ui/picker_button.h"
#include "ui_test.h"

namespace {

// A record as the editing engine hands it over: A4, default blocks, lengths in millimetres.
void MmRecord(TLPageSetupRecord* r, UINT command = PAGE_SETUP_PAPER) {
    r->paper.TwipsToMm();
    r->columnA.TwipsToMm();
    r->columnB.TwipsToMm();
    r->command = command;
    r->pageNumber = 1;
    r->pageCount = 1;
}

std::vector<BYTE> Bytes(const TLColumn& c) {
    std::vector<BYTE> b(COLUMN_BLOCK_SIZE);
    c.ToBytes(b.data());
    return b;
}

// The active page of the sheet: the child dialog shown in it.
HWND ActivePage(HWND hSheet) {
    for (HWND h = GetWindow(hSheet, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        WCHAR cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"#32770" && IsWindowVisible(h)) return h;
    }
    return nullptr;
}

class PageSetupSheet : public UiTest {
  protected:
    // Types text into a field of the page and leaves the field.
    static void Enter(HWND page, int id, const char16_t* text) {
        SetFocus(GetDlgItem(page, id));
        SetDlgItemTextW(page, id, text);
        SetFocus(GetDlgItem(page, IDC_PS_ALL_PAGES));
    }
    static void Click(HWND page, int id) { SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0); }
    static void Choose(HWND page, int id, int index) {
        HWND combo = GetDlgItem(page, id);
        SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    // Changes the sheet's page as a click on its tab does.
    static void ShowTab(HWND hSheet, int index) {
        HWND tab = GetDlgItem(hSheet, AFX_IDC_TAB_CONTROL);
        SendMessageW(tab, TCM_SETCURSEL, WPARAM(index), 0);
        NMHDR hdr{tab, AFX_IDC_TAB_CONTROL, UINT(TCN_SELCHANGE)};
        SendMessageW(hSheet, WM_NOTIFY, AFX_IDC_TAB_CONTROL, reinterpret_cast<LPARAM>(&hdr));
    }
    static CTalPickerButton* Picker(HWND page, int id) {
        return static_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(page, id)));
    }
    static int Number(HWND page, int id) { return int(GetDlgItemInt(page, id, nullptr, TRUE)); }
    static std::u16string SheetText(HWND page, int id) {
        WCHAR text[32] = {};
        GetDlgItemTextW(page, id, text, 32);
        return text;
    }

    // Runs the sheet on the record: the script gets the sheet and its first page after the page's
    // start-up commands ran; OK is pressed unless the script ended the sheet.
    int Run(TLPageSetupRecord* record, std::function<void(HWND sheet, HWND page)> script, bool ok = true) {
        m_driver.Queue([this, script, ok](HWND hSheet) {
            Pump();
            script(hSheet, ActivePage(hSheet));
            Pump();
            if (IsWindow(hSheet)) DialogDriver::Click(GetDlgItem(hSheet, ok ? IDOK : IDCANCEL));
        });
        return g_DialogServices.RunPageSetupSheet(nullptr, record);
    }

    DialogDriver m_driver;
};

}  // namespace

TEST_F(PageSetupSheet, ChoosingAPaperSetsItsSizeAndOrientation) {
    struct Case {
        int index;
        BYTE landscape;
        LONG width, height;
    };
    const Case cases[] = {{14, 1, 335, 279}, {0, 0, 210, 297}, {3, 0, 257, 364}};
    for (const Case& c : cases) {
        TLPageSetupRecord record;
        MmRecord(&record);
        record.paper.m_bLandscape = 1;  // any standard paper but the last turns it upright
        bool radio = false;
        ASSERT_EQ(Run(&record,
                      [&](HWND, HWND page) {
                          Choose(page, IDC_PS_PAPER, c.index);
                          radio =
                              IsDlgButtonChecked(page, c.landscape ? IDC_PS_ORIENT_LANDSCAPE
                                                                   : IDC_PS_ORIENT_PORTRAIT) == BST_CHECKED;
                      }),
                  IDOK);
        EXPECT_TRUE(radio) << c.index;
        EXPECT_EQ(record.paper.m_nKind, c.index);
        EXPECT_EQ(record.paper.m_bLandscape, c.landscape) << c.index;
        EXPECT_EQ(record.paper.m_nWidth, c.width) << c.index;
        EXPECT_EQ(record.paper.m_nHeight, c.height) << c.index;
    }
}

TEST_F(PageSetupSheet, APaperAsNarrowAsItsMarginsAllowIsTaken) {
    TLPageSetupRecord record;
    MmRecord(&record);
    ASSERT_EQ(Run(&record,
                  [&](HWND, HWND page) {
                      Enter(page, IDC_PS_MARGIN_INNER, u"60");
                      Enter(page, IDC_PS_MARGIN_OUTER, u"60");
                      Enter(page, IDC_PS_WIDTH, u"130");
                  }),
              IDOK);
    EXPECT_EQ(record.paper.m_nWidth, 130);
    EXPECT_EQ(record.paper.m_nKind, PAPER_USER_DEFINED);
    EXPECT_EQ(record.columnB.m_wLeft, 60);
    EXPECT_EQ(record.columnB.m_wRight, 60);
    // The columns fill what the margins leave.
    EXPECT_EQ(record.columnB.m_wLength[0][0], 10);
}

TEST_F(PageSetupSheet, DoubleSidedMarginsMirrorAndColumnsCopyToTheLeftPages) {
    TLPageSetupRecord record;
    MmRecord(&record);
    std::u16string innerLabel;
    ASSERT_EQ(
        Run(&record,
            [&](HWND hSheet, HWND page) {
                Click(page, IDC_PS_DOUBLE_SIDED);
                innerLabel.resize(16);
                innerLabel.resize(size_t(GetDlgItemTextW(page, IDC_PS_LABEL_INNER, innerLabel.data(), 16)));
                Enter(page, IDC_PS_MARGIN_INNER, u"30");
                // On the column page, still with both sides selected.
                ShowTab(hSheet, 1);
                HWND columns = ActivePage(hSheet);
                ASSERT_NE(columns, page);
                Enter(columns, IDC_PC_WIDTH1, u"50");
            }),
        IDOK);
    EXPECT_EQ(innerLabel, u"안쪽 :");
    EXPECT_EQ(record.pagination.m_byDoubleSided, 1);
    EXPECT_EQ(record.pagination.m_byStartSide, 0);
    EXPECT_EQ(record.allPages, 1);
    EXPECT_EQ(record.columnB.m_wLeft, 30);   // the right-hand pages' inner margin
    EXPECT_EQ(record.columnA.m_wRight, 30);  // the left-hand pages' inner margin is on their right
    EXPECT_EQ(record.columnA.m_wLeft, 20);
    EXPECT_EQ(record.columnB.m_wLength[0][0], 50);
    // The left block is the right one but for its mirrored margins.
    std::vector<BYTE> a = Bytes(record.columnA), b = Bytes(record.columnB);
    EXPECT_EQ(std::vector<BYTE>(a.begin() + 8, a.end()), std::vector<BYTE>(b.begin() + 8, b.end()));
}

TEST_F(PageSetupSheet, AColumnWidthAppliesAndTheSeparatorIsPicked) {
    TLPageSetupRecord record;
    MmRecord(&record, PAGE_SETUP_COLUMNS);
    int shown = 0;
    ASSERT_EQ(Run(&record,
                  [&](HWND, HWND page) {
                      Enter(page, IDC_PC_COUNT, u"2");
                      Pump();
                      Enter(page, IDC_PC_WIDTH1, u"50");
                      shown = Number(page, IDC_PC_WIDTH1);
                      // The pickers store into both blocks: a list index as its style, a width index in
                      // twips.
                      Picker(page, IDC_PC_LINE_STYLE)->Choose(LineStyleToListIndex(2));
                      Picker(page, IDC_PC_LINE_WIDTH)->Choose(3);
                  }),
              IDOK);
    for (const TLColumn* block : {&record.columnA, &record.columnB}) {
        EXPECT_EQ(block->m_nColumnLineStyle, 2);
        EXPECT_EQ(block->m_nColumnLineWidth, LineWidthIndexToTwips(3));
    }
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(record.columnB.m_nColumns[0], 2);
    EXPECT_EQ(record.columnB.m_wLength[0][0], 50);
    EXPECT_EQ(record.columnA.m_nColumns[0], 2);  // single-sided: both blocks
}

TEST_F(PageSetupSheet, UntouchedOkAndCancelGiveTheRecordBack) {
    TLPageSetupRecord before;
    MmRecord(&before);
    // OK without a change: nothing the controls say while they are made reaches the record.
    TLPageSetupRecord record;
    MmRecord(&record);
    ASSERT_EQ(Run(&record, [](HWND, HWND) {}), IDOK);
    EXPECT_EQ(Bytes(record.columnA), Bytes(before.columnA));
    EXPECT_EQ(Bytes(record.columnB), Bytes(before.columnB));
    EXPECT_EQ(record.paper.m_nWidth, 210);
    EXPECT_EQ(record.paper.m_nHeight, 297);
    // Cancel after edits.
    EXPECT_EQ(Run(
                  &record,
                  [&](HWND, HWND page) {
                      Enter(page, IDC_PS_MARGIN_TOP, u"40");
                      Click(page, IDC_PS_DOUBLE_SIDED);
                      Choose(page, IDC_PS_PAPER, 14);
                  },
                  false),
              IDCANCEL);
    EXPECT_EQ(record.paper.m_nWidth, before.paper.m_nWidth);
    EXPECT_EQ(record.paper.m_bLandscape, 0);
    EXPECT_EQ(record.pagination.m_byDoubleSided, 0);
    EXPECT_EQ(Bytes(record.columnA), Bytes(before.columnA));
    EXPECT_EQ(Bytes(record.columnB), Bytes(before.columnB));
}

// A spin step applies its field at once, while the field it focused is still being edited.
TEST_F(PageSetupSheet, SpinStepsApplyTheirFieldsAtOnce) {
    struct Case {
        int spin, field;
        bool up;
        std::function<int(const TLPageSetupInfo&)> stored;
    };
    const Case cases[] = {
        {IDC_PS_WIDTH_SPIN, IDC_PS_WIDTH, true,
         [](const TLPageSetupInfo& i) { return int(i.paper.m_nWidth); }},
        {IDC_PS_HEIGHT_SPIN, IDC_PS_HEIGHT, false,
         [](const TLPageSetupInfo& i) { return int(i.paper.m_nHeight); }},
        {IDC_PS_MARGIN_TOP_SPIN, IDC_PS_MARGIN_TOP, true,
         [](const TLPageSetupInfo& i) { return int(i.rightBlock.m_wTop); }},
        {IDC_PS_MARGIN_OUTER_SPIN, IDC_PS_MARGIN_OUTER, false,
         [](const TLPageSetupInfo& i) { return int(i.rightBlock.m_wRight); }},
    };
    for (const Case& c : cases) {
        TLPageSetupRecord record;
        MmRecord(&record);
        int before = 0, after = 0, stored = 0;
        ASSERT_EQ(Run(&record,
                      [&](HWND, HWND page) {
                          auto* paper = dynamic_cast<TLDlgPCPaper*>(CWnd::FromHandlePermanent(page));
                          ASSERT_TRUE(paper && paper->m_pInfo);
                          before = Number(page, c.field);
                          ClickSpinArrow(GetDlgItem(page, c.spin), c.up);
                          after = Number(page, c.field);
                          stored = c.stored(*paper->m_pInfo);
                      }),
                  IDOK);
        EXPECT_EQ(after, before + (c.up ? 1 : -1)) << c.field;
        EXPECT_EQ(stored, after) << c.field;
    }
}

TEST_F(PageSetupSheet, PreviewShowsOnePageOrTwoFacingPages) {
    TLDlgPCSheet sheet(u"용지/단 설정");
    TLPageSetupInfo& info = sheet.m_info;
    info.paper.TwipsToMm();
    info.leftBlock.TwipsToMm();
    info.rightBlock.TwipsToMm();
    const RECT item = {0, 0, 100, 150};
    auto draw = [&] {
        HDC dc = GdiCreateRecordingDC(100, 150);
        sheet.m_paper.DrawPreview(dc, item);
        std::string rec = GdiTakeRecording(dc);
        DeleteDC(dc);
        return rec;
    };
    // Single-sided A4: 98 / 210 is the scale; the paper is centred.
    std::string one = draw();
    EXPECT_NE(one.find("Rectangle(1, 5, 99, 144)"), std::string::npos) << one;
    EXPECT_EQ(one.find("#808080"), std::string::npos) << one;
    // Double-sided: two pages side by side, a line between them and both halves outlined in grey.
    info.pagination.m_byDoubleSided = 1;
    info.sideSelection = PSSIDE_BOTH;
    std::string two = draw();
    EXPECT_NE(two.find("MoveToEx(50, 40)\nLineTo(50, 109)"), std::string::npos) << two;
    size_t first = two.find("#808080");
    ASSERT_NE(first, std::string::npos) << two;
    EXPECT_NE(two.find("#808080", first + 1), std::string::npos) << two;
    // Only the left pages selected: only their half is outlined.
    info.sideSelection = PSSIDE_LEFT;
    std::string left = draw();
    first = left.find("#808080");
    ASSERT_NE(first, std::string::npos) << left;
    EXPECT_EQ(left.find("#808080", first + 1), std::string::npos) << left;
}

TEST(ColumnWidths, ExcessIsTakenFromTheLastEntryBackwards) {
    struct Case {
        std::vector<WORD> lengths, gaps;
        int room;
        std::vector<WORD> wantLengths, wantGaps;
    };
    const Case cases[] = {
        // Fits: untouched.
        {{50, 50}, {10}, 110, {50, 50}, {10}},
        // The last column gives only the excess.
        {{50, 50}, {10}, 100, {50, 40}, {10}},
        // The last column down to 5, then the gap, then the first column.
        {{50, 50}, {10}, 52, {42, 5}, {5}},
        // More excess than all the entries have above 5: every entry ends at 5.
        {{50, 50, 50}, {10, 10}, 10, {5, 5, 5}, {5, 5}},
        // A gap below the minimum gives nothing and is left as it is.
        {{30, 30}, {2}, 10, {5, 5}, {2}},
    };
    for (const Case& c : cases) {
        std::vector<WORD> lengths = c.lengths, gaps = c.gaps;
        gaps.resize(lengths.size(), 0);
        FitColumnEntries(lengths.data(), gaps.data(), int(lengths.size()), c.room);
        gaps.resize(c.wantGaps.size());
        EXPECT_EQ(lengths, c.wantLengths) << c.room;
        EXPECT_EQ(gaps, c.wantGaps) << c.room;
    }
}

// Without "모든 쪽 적용" the page-number button edits the current page: the dialog opens on that scope
// and an unchanged OK numbers that page alone.
TEST_F(PageSetupSheet, PageNumberButtonWithoutAllPagesEditsTheCurrentPage) {
    TLPageSetupRecord record;
    MmRecord(&record);
    record.pageNumber = 4;
    record.pageCount = 10;
    record.allPages = 0;
    std::vector<UINT> scopeChecks;
    ASSERT_EQ(Run(&record,
                  [&](HWND, HWND page) {
                      m_driver.Queue([&](HWND hNumber) {
                          for (int id = IDC_PAGENUM_SCOPE_ALL; id <= IDC_PAGENUM_SCOPE_FROM_CURRENT; ++id)
                              scopeChecks.push_back(UINT(IsDlgButtonChecked(hNumber, id)));
                          DialogDriver::Click(GetDlgItem(hNumber, IDOK));
                      });
                      ASSERT_EQ(IsDlgButtonChecked(page, IDC_PS_ALL_PAGES), UINT(BST_UNCHECKED));
                      Click(page, IDC_PS_PAGE_NUMBER);
                  }),
              IDOK);
    EXPECT_EQ(scopeChecks, (std::vector<UINT>{0, 1, 0, 0, 0}));
    const TLPaginationSection* section = record.pagination.GetSectionOfPage(4);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->m_nStart, 4);
    EXPECT_EQ(section->m_nCount, 1);
    const TLPaginationSection* next = record.pagination.GetSectionOfPage(5);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->m_nStart, 4);
}

// Keys through the input queue: a field takes digits only and keeps what is typed while it is typed
// in; Tab applies a value the sheet takes.
TEST_F(PageSetupSheet, ATakenValueAppliesWhenTabLeavesItsField) {
    struct Case {
        int tab, field;
        const char* keys;
        const char16_t* typed;
        int beeps;
        std::function<int(const TLPageSetupRecord&)> stored;
        int want;
    };
    const Case cases[] = {
        {0, IDC_PS_MARGIN_TOP, "2a5", u"25", 1,
         [](const TLPageSetupRecord& r) { return int(r.columnB.m_wTop); }, 25},
        {1, IDC_PC_COUNT, "3", u"3", 0,
         [](const TLPageSetupRecord& r) { return r.columnB.GetColumnCount(0); }, 3},
    };
    for (const Case& c : cases) {
        TLPageSetupRecord record;
        MmRecord(&record);
        MessageBoxRecorder recorder;
        std::u16string typed, left;
        int beeps = -1;
        m_driver.Queue([&](HWND hSheet) {
            if (c.tab) ShowTab(hSheet, c.tab);
            HWND page = ActivePage(hSheet);
            DialogDriver::Click(GetDlgItem(page, c.field));
            DialogDriver::Key(VK_END);
            DialogDriver::Key(VK_HOME, true);
            for (const char* k = c.keys; *k; ++k) DialogDriver::Key(UINT(*k >= 'a' ? *k - 'a' + 'A' : *k));
            DialogDriver::Then([&, hSheet, page] {
                typed = SheetText(page, c.field);
                DialogDriver::Key(VK_TAB);
                DialogDriver::Then([&, hSheet, page] {
                    left = SheetText(page, c.field);
                    beeps = recorder.BeepCount();
                    DialogDriver::Click(GetDlgItem(hSheet, IDOK));
                });
            });
        });
        ASSERT_EQ(g_DialogServices.RunPageSetupSheet(nullptr, &record), IDOK) << c.keys;
        EXPECT_EQ(typed, c.typed) << c.keys;
        EXPECT_EQ(left, c.typed) << c.keys;
        EXPECT_EQ(beeps, c.beeps) << c.keys;
        EXPECT_TRUE(recorder.Boxes().empty()) << c.keys;
        EXPECT_EQ(c.stored(record), c.want) << c.keys;
    }
}

// A value the sheet does not take (no number, below or above what the field holds, a paper too
// narrow for its margins, a column narrower than the least width) stays as typed when Tab leaves
// its field and is not applied; a click on 확인 names the field and its range in one message, and
// the sheet stays with the focus back in the field. The value retyped there is taken by Enter.
TEST_F(PageSetupSheet, ARefusedValueIsNamedAndTheSheetStays) {
    struct Case {
        int tab, field;
        const char* keys;  // typed over the field's selected text; "-" deletes it
        WORD sideMargins;  // left and right margins of the record, 0 for its own
        const char16_t* message;
        const char* retyped;
        std::function<int(const TLPageSetupRecord&)> stored;
        int want;
    };
    const auto inner = [](const TLPageSetupRecord& r) { return int(r.columnB.m_wLeft); };
    const auto width = [](const TLPageSetupRecord& r) { return int(r.paper.m_nWidth); };
    const Case cases[] = {
        {0, IDC_PS_MARGIN_INNER, "-AB", 0, u"'왼쪽 여백'에 0에서 105mm 사이의 값을 입력하십시오.", "7", inner,
         7},
        {0, IDC_PS_MARGIN_TOP, "200", 0, u"'위 여백'에 0에서 148mm 사이의 값을 입력하십시오.", "40",
         [](const TLPageSetupRecord& r) { return int(r.columnB.m_wTop); }, 40},
        {0, IDC_PS_WIDTH, "0", 0, u"'폭'에 100에서 999mm 사이의 값을 입력하십시오.", "150", width, 150},
        {0, IDC_PS_WIDTH, "100", 60, u"'폭'에 130에서 999mm 사이의 값을 입력하십시오.", "140", width, 140},
        {1, IDC_PC_COUNT, "12", 0, u"'단 수'에 0에서 8 사이의 값을 입력하십시오.", "3",
         [](const TLPageSetupRecord& r) { return r.columnB.GetColumnCount(0); }, 3},
        {1, IDC_PC_WIDTH1, "2", 0, u"'1단 폭'에 5에서 170mm 사이의 값을 입력하십시오.", "90",
         [](const TLPageSetupRecord& r) { return int(r.columnB.m_wLength[0][0]); }, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TLPageSetupRecord record;
        MmRecord(&record);
        if (c.sideMargins)
            for (TLColumn* block : {&record.columnA, &record.columnB})
                block->m_wLeft = block->m_wRight = c.sideMargins;
        const TLPageSetupRecord before = record;
        MessageBoxRecorder recorder;
        std::u16string left;
        bool quietOnTab = false, stayed = false, focused = false;
        int applied = -1;
        m_driver.Queue([&](HWND hSheet) {
            if (c.tab) ShowTab(hSheet, c.tab);
            HWND page = ActivePage(hSheet);
            DialogDriver::Click(GetDlgItem(page, c.field));
            DialogDriver::Key(VK_END);
            DialogDriver::Key(VK_HOME, true);
            for (const char* k = c.keys; *k; ++k) DialogDriver::Key(*k == '-' ? UINT(VK_DELETE) : UINT(*k));
            DialogDriver::Key(VK_TAB);
            DialogDriver::Then([&, hSheet, page] {
                left = SheetText(page, c.field);
                quietOnTab = recorder.Boxes().empty();
                DialogDriver::Click(GetDlgItem(hSheet, IDOK));
                DialogDriver::Then([&, hSheet, page] {
                    stayed = IsWindowVisible(hSheet) != 0;
                    focused = GetFocus() == GetDlgItem(page, c.field);
                    auto* sheet = dynamic_cast<TLDlgPCSheet*>(CWnd::FromHandlePermanent(hSheet));
                    if (sheet) {
                        TLPageSetupRecord now = before;
                        now.paper.CopyFrom(sheet->m_info.paper);
                        now.columnB = sheet->m_info.rightBlock;
                        applied = c.stored(now);
                    }
                    for (const char* k = c.retyped; *k; ++k) DialogDriver::Key(UINT(*k));
                    DialogDriver::Key(VK_RETURN);
                });
            });
        });
        ASSERT_EQ(g_DialogServices.RunPageSetupSheet(nullptr, &record), IDOK);
        const std::string keys = std::string(c.keys).substr(c.keys[0] == '-' ? 1 : 0);
        EXPECT_EQ(left, c.keys[0] == '-' ? u"" : std::u16string(keys.begin(), keys.end()));
        EXPECT_TRUE(quietOnTab);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focused);
        EXPECT_EQ(applied, c.stored(before)) << "nothing of the refused value is applied";
        ASSERT_EQ(recorder.Boxes().size(), 1u);
        EXPECT_EQ(recorder.Boxes()[0].text, c.message);
        EXPECT_EQ(c.stored(record), c.want);
    }
}

// Taps on the column count's up arrow apply each new count at once: the columns are split and the
// gap field opens at two.
TEST_F(PageSetupSheet, ColumnCountSpinAppliesEachStep) {
    TLPageSetupRecord record;
    MmRecord(&record, PAGE_SETUP_COLUMNS);
    const int before = record.columnB.GetColumnCount(0);
    std::vector<int> counts;
    bool gapOpen = false;
    m_driver.Queue([&](HWND hSheet) {
        HWND page = ActivePage(hSheet);
        auto* columns = dynamic_cast<TLDlgPCColumn*>(CWnd::FromHandlePermanent(page));
        ASSERT_TRUE(columns && columns->m_pInfo);
        for (int i = 0; i < 2; ++i) {
            ClickSpinArrow(GetDlgItem(page, IDC_PC_COUNT_SPIN), true);
            Pump();
            counts.push_back(columns->m_pInfo->rightBlock.GetColumnCount(0));
        }
        gapOpen = IsWindowEnabled(GetDlgItem(page, IDC_PC_GAP)) != 0;
        DialogDriver::Click(GetDlgItem(hSheet, IDOK));
    });
    ASSERT_EQ(g_DialogServices.RunPageSetupSheet(nullptr, &record), IDOK);
    EXPECT_EQ(counts, (std::vector<int>{before + 1, before + 2}));
    EXPECT_TRUE(gapOpen);
    EXPECT_EQ(record.columnB.GetColumnCount(0), before + 2);
}
