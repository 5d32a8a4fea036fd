// The page-number dialog and its extension run modally: the section switched on, the page range of
// each scope, clamped fields, the page fields' scope, the distance's enabling, the extension's texts
// and font, Cancel, and the preview.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/base/mem_helpers.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "res/font_ids.h"
#include "res/page_number_ids.h"
#include "ui/dlg_page_number.h"
#include "ui/page_number_preview.h"
#include "ui_test.h"

namespace {

void PageNumberDialogPress(HWND hDlg, int id) {
    SendDlgItemMessageW(hDlg, id, BM_CLICK, 0, 0);
}

std::u16string PageNumberDialogText(HWND hDlg, int id) {
    WCHAR text[128] = {};
    GetDlgItemTextW(hDlg, id, text, 128);
    return text;
}

// Typing into a field: it has the focus while its text changes, and keeps it.
void PageNumberDialogType(HWND hDlg, int id, LPCWSTR text) {
    SetFocus(GetDlgItem(hDlg, id));
    SetDlgItemTextW(hDlg, id, text);
}

// Typing into a field and leaving it, as Tab does.
void PageNumberDialogEnter(HWND hDlg, int id, LPCWSTR text) {
    PageNumberDialogType(hDlg, id, text);
    SetFocus(GetDlgItem(hDlg, IDOK));
}

// Replaces the field's text one character at a time through the edit's own typing.
void PageNumberDialogKeys(HWND hDlg, int id, const std::u16string& text) {
    HWND hField = GetDlgItem(hDlg, id);
    SetFocus(hField);
    SendMessageW(hField, EM_SETSEL, 0, -1);
    for (char16_t ch : text) SendMessageW(hField, WM_CHAR, ch, 0);
}

void Choose(HWND hDlg, int id, int index) {
    SendDlgItemMessageW(hDlg, id, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(hDlg, id)));
}

bool PageNumberDialogEnabled(HWND hDlg, int id) {
    return IsWindowEnabled(GetDlgItem(hDlg, id)) != 0;
}

class PageNumberDialogTest : public UiTest {
  protected:
    PageNumberDialogTest() { InitInstalledFonts(); }

    // Queues a script for the next dialog that ends by pressing the button.
    void Script(const std::function<void(HWND)>& script, int button = IDOK) {
        m_driver.Queue([script, button](HWND hDlg) {
            script(hDlg);
            PageNumberDialogPress(hDlg, button);
        });
    }

    TLDlgPageNumber m_dlg;
    DialogDriver m_driver;
};

}  // namespace

TEST(PageNumberRange, ScopesGiveFirstAndCount) {
    struct Case {
        BYTE scope;
        int current, from, to;
        int first, count;
    };
    const Case cases[] = {
        {PAGENUM_SCOPE_CURRENT, 10, 1, 1, 10, 0},  // the current page is the last
        {PAGENUM_SCOPE_CURRENT, 4, 1, 1, 4, 1},     {PAGENUM_SCOPE_RANGE, 4, 3, 5, 3, 3},
        {PAGENUM_SCOPE_RANGE, 4, 3, 10, 3, 0},      {PAGENUM_SCOPE_TO_CURRENT, 4, 1, 1, 1, 4},
        {PAGENUM_SCOPE_TO_CURRENT, 10, 1, 1, 1, 0}, {PAGENUM_SCOPE_FROM_CURRENT, 4, 1, 1, 4, 0},
        {PAGENUM_SCOPE_ALL, 4, 3, 5, 1, 0},         {9, 4, 3, 5, 1, 0},
    };
    for (const Case& c : cases) {
        TLDlgPageNumber dlg;
        dlg.m_nPageCount = 10;
        dlg.m_nCurrentPage = c.current;
        dlg.m_nFromPage = c.from;
        dlg.m_nToPage = c.to;
        dlg.m_byScope = c.scope;
        int first = -1, count = -1;
        dlg.GetPageRange(&first, &count);
        EXPECT_EQ(first, c.first) << int(c.scope) << " " << c.current;
        EXPECT_EQ(count, c.count) << int(c.scope) << " " << c.current;
    }
}

// Hidden numbers open switched on; 0 as the first number is written back as 1, 60 mm as 50, when
// the field is left.
TEST_F(PageNumberDialogTest, OpensShownAndClampsFields) {
    m_dlg.m_section.m_wFlags = 0;
    UINT shown = 99;
    std::u16string first, distance;
    Script([&](HWND hDlg) {
        shown = UINT(SendDlgItemMessageW(hDlg, IDC_PAGENUM_SHOW, BM_GETCHECK, 0, 0));
        PageNumberDialogEnter(hDlg, IDC_PAGENUM_FIRST_NUMBER, u"0");
        first = PageNumberDialogText(hDlg, IDC_PAGENUM_FIRST_NUMBER);
        PageNumberDialogEnter(hDlg, IDC_PAGENUM_DISTANCE, u"60");
        distance = PageNumberDialogText(hDlg, IDC_PAGENUM_DISTANCE);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, UINT(BST_CHECKED));
    EXPECT_EQ(first, u"1");
    EXPECT_EQ(distance, u"50");
    EXPECT_EQ(m_dlg.m_section.m_wFlags & PNF_SHOW, PNF_SHOW);
    EXPECT_EQ(m_dlg.m_section.m_nFirstNumber, 1);
    EXPECT_EQ(m_dlg.m_section.m_wDistance, MulDiv(50, 14400, 254));
}

// A "to" page below "from" lowers "from" and selects "일부 쪽"; a "from" past the pages is cut.
TEST_F(PageNumberDialogTest, PageFieldsSelectTheRange) {
    m_dlg.m_nPageCount = 10;
    m_dlg.m_nCurrentPage = 5;
    std::u16string fromShown, toShown, fromCut;
    UINT rangeChecked = 99;
    Script([&](HWND hDlg) {
        PageNumberDialogEnter(hDlg, IDC_PAGENUM_TO, u"3");
        fromShown = PageNumberDialogText(hDlg, IDC_PAGENUM_FROM);
        rangeChecked = UINT(SendDlgItemMessageW(hDlg, IDC_PAGENUM_SCOPE_RANGE, BM_GETCHECK, 0, 0));
        PageNumberDialogEnter(hDlg, IDC_PAGENUM_FROM, u"12");
        fromCut = PageNumberDialogText(hDlg, IDC_PAGENUM_FROM);
        toShown = PageNumberDialogText(hDlg, IDC_PAGENUM_TO);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(fromShown, u"3");
    EXPECT_EQ(rangeChecked, UINT(BST_CHECKED));
    EXPECT_EQ(fromCut, u"10");
    EXPECT_EQ(toShown, u"10");
    EXPECT_EQ(m_dlg.m_byScope, PAGENUM_SCOPE_RANGE);
    int first = 0, count = -1;
    m_dlg.GetPageRange(&first, &count);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(count, 0);
}

// Typing "12" into "to" while "from" is 5 passes through "1": the pair follows only when the field is
// left, so "from" stays 5.
TEST_F(PageNumberDialogTest, PageFieldsCoupleWhenLeft) {
    m_dlg.m_nPageCount = 20;
    m_dlg.m_nCurrentPage = 5;
    m_dlg.m_nFromPage = 5;
    m_dlg.m_nToPage = 5;
    m_dlg.m_byScope = PAGENUM_SCOPE_RANGE;
    std::u16string fromWhileTyping, from, to;
    Script([&](HWND hDlg) {
        PageNumberDialogKeys(hDlg, IDC_PAGENUM_TO, u"1");
        fromWhileTyping = PageNumberDialogText(hDlg, IDC_PAGENUM_FROM);
        PageNumberDialogKeys(hDlg, IDC_PAGENUM_TO, u"12");
        SetFocus(GetDlgItem(hDlg, IDOK));
        from = PageNumberDialogText(hDlg, IDC_PAGENUM_FROM);
        to = PageNumberDialogText(hDlg, IDC_PAGENUM_TO);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(fromWhileTyping, u"5");
    EXPECT_EQ(from, u"5");
    EXPECT_EQ(to, u"12");
    int first = 0, count = -1;
    m_dlg.GetPageRange(&first, &count);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(count, 8);
}

// OK taken with a value out of range in the field being typed (Enter) names the bounds and gives the
// field the focus; a value in range is then finished and taken, coupling included.
TEST_F(PageNumberDialogTest, OkRefusesAFieldOutOfRange) {
    m_dlg.m_nPageCount = 20;
    m_dlg.m_nCurrentPage = 5;
    m_dlg.m_nFromPage = 5;
    m_dlg.m_nToPage = 8;
    m_dlg.m_byScope = PAGENUM_SCOPE_RANGE;
    MessageBoxRecorder recorder;
    bool stayed = false, focused = false;
    std::u16string kept;
    Script([&](HWND hDlg) {
        PageNumberDialogKeys(hDlg, IDC_PAGENUM_FIRST_NUMBER, u"0");
        PageNumberDialogPress(hDlg, IDOK);
        stayed = IsWindowVisible(hDlg) != 0;
        focused = GetFocus() == GetDlgItem(hDlg, IDC_PAGENUM_FIRST_NUMBER);
        kept = PageNumberDialogText(hDlg, IDC_PAGENUM_FIRST_NUMBER);
        PageNumberDialogKeys(hDlg, IDC_PAGENUM_FIRST_NUMBER, u"3");
        PageNumberDialogKeys(hDlg, IDC_PAGENUM_TO, u"4");
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    // The box took the focus from the field without settling it.
    EXPECT_EQ(kept, u"0");
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, u"1에서 9999 사이의 값을 입력하십시오.");
    EXPECT_EQ(m_dlg.m_section.m_nFirstNumber, 3);
    EXPECT_EQ(m_dlg.m_nFromPage, 4);
    EXPECT_EQ(m_dlg.m_nToPage, 4);
}

// The header and footer positions take no distance; hiding the numbers disables their fields.
TEST_F(PageNumberDialogTest, PositionsAndShownFlagEnableTheFields) {
    std::vector<bool> distance;
    bool extendHidden = true;
    Script([&](HWND hDlg) {
        for (int index : {3, 4, 2, 0}) {
            Choose(hDlg, IDC_PAGENUM_VERT_POS, index);
            distance.push_back(PageNumberDialogEnabled(hDlg, IDC_PAGENUM_DISTANCE));
        }
        PageNumberDialogPress(hDlg, IDC_PAGENUM_SHOW);
        extendHidden = PageNumberDialogEnabled(hDlg, IDC_PAGENUM_EXTEND);
        distance.push_back(PageNumberDialogEnabled(hDlg, IDC_PAGENUM_DISTANCE));
        PageNumberDialogPress(hDlg, IDC_PAGENUM_SHOW);
        Choose(hDlg, IDC_PAGENUM_VERT_POS, 4);
        Choose(hDlg, IDC_PAGENUM_HORZ_POS, 3);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(distance, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_FALSE(extendHidden);
    EXPECT_EQ(m_dlg.m_section.m_byVertPos, PNPOS_FOOTER);
    EXPECT_EQ(m_dlg.m_section.m_byHorzAlign, PNALIGN_INSIDE);
}

// Cancel gives the caller's section and range back.
TEST_F(PageNumberDialogTest, CancelChangesNothing) {
    m_dlg.m_nPageCount = 10;
    m_dlg.m_nCurrentPage = 5;
    m_dlg.m_section.m_wFlags = 0;
    const TLPaginationSection given = m_dlg.m_section;
    Script(
        [&](HWND hDlg) {
            PageNumberDialogType(hDlg, IDC_PAGENUM_FIRST_NUMBER, u"7");
            PageNumberDialogType(hDlg, IDC_PAGENUM_TO, u"3");
            Choose(hDlg, IDC_PAGENUM_VERT_POS, 0);
        },
        IDCANCEL);
    ASSERT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(memcmp(&m_dlg.m_section, &given, sizeof given), 0);
    EXPECT_EQ(m_dlg.m_byScope, PAGENUM_SCOPE_FROM_CURRENT);
    EXPECT_EQ(m_dlg.m_nToPage, 1);
}

// Editing a numbering opens the dialog on the section that holds the current page, for that
// section's pages; OK puts the chosen pages in as a section, Cancel leaves the numbering as it was.
TEST_F(PageNumberDialogTest, EditingANumberingInsertsTheChosenSection) {
    TLPagination pagination;
    TLPaginationSection later;
    TLPagination::InitSection(&later);
    later.m_nStart = 6;
    later.m_nFirstNumber = 20;
    pagination.InsertSection(&later, FALSE);
    m_dlg.m_nPageCount = 10;
    m_dlg.m_nCurrentPage = 7;
    m_dlg.m_byScope = PAGENUM_SCOPE_RANGE;
    std::u16string from, to, first;
    Script([&](HWND hDlg) {
        from = PageNumberDialogText(hDlg, IDC_PAGENUM_FROM);
        to = PageNumberDialogText(hDlg, IDC_PAGENUM_TO);
        first = PageNumberDialogText(hDlg, IDC_PAGENUM_FIRST_NUMBER);
        PageNumberDialogType(hDlg, IDC_PAGENUM_TO, u"8");
    });
    ASSERT_TRUE(EditPageNumbering(m_dlg, pagination));
    EXPECT_EQ(from, u"6");
    EXPECT_EQ(to, u"10");
    EXPECT_EQ(first, u"20");
    const TLPaginationSection* chosen = pagination.GetSectionOfPage(7);
    EXPECT_EQ(chosen->m_nStart, 6);
    EXPECT_EQ(chosen->m_nCount, 3);
    EXPECT_EQ(chosen->m_nFirstNumber, 20);
    EXPECT_EQ(pagination.GetSectionOfPage(9)->m_nStart, 9);

    const TLPagination kept = pagination;
    TLDlgPageNumber again;
    again.m_nPageCount = 10;
    again.m_nCurrentPage = 2;
    Script([](HWND hDlg) { PageNumberDialogType(hDlg, IDC_PAGENUM_FIRST_NUMBER, u"5"); }, IDCANCEL);
    EXPECT_FALSE(EditPageNumbering(again, pagination));
    EXPECT_TRUE(pagination.IsEqual(&kept));
    EXPECT_EQ(m_driver.Started(), 2);
}

// The extension's font dialog opens with every style box undecided; OK there keeps the number's
// style word; "굵은체" clicked twice clears bold alone. Size and colour come back as they were.
TEST_F(PageNumberDialogTest, ExtensionFontKeepsUndecidedStyleBits) {
    struct Case {
        int boldClicks;
        WORD style;
    };
    const Case cases[] = {{0, TS_BOLD | TS_UNDERLINE}, {2, TS_UNDERLINE}, {1, TS_BOLD | TS_UNDERLINE}};
    for (const Case& c : cases) {
        TLDlgPageNumber dlg;
        dlg.m_section.m_wStyle = TS_BOLD | TS_UNDERLINE;
        dlg.m_section.m_wFontSize = 240;
        dlg.m_section.m_crText = 0x0000FF;
        UINT bold = 99;
        bool latinSizeOff = false;
        Script([](HWND hDlg) { PageNumberDialogPress(hDlg, IDC_PAGENUM_EXTEND); });
        Script([](HWND hDlg) { PageNumberDialogPress(hDlg, IDC_PAGENUM_EX_FONT); });
        Script([&](HWND hDlg) {
            bold = UINT(SendDlgItemMessageW(hDlg, IDC_FONT_BOLD, BM_GETCHECK, 0, 0));
            latinSizeOff = !PageNumberDialogEnabled(hDlg, IDC_FONT_LATIN_SIZE);
            for (int i = 0; i < c.boldClicks; ++i) PageNumberDialogPress(hDlg, IDC_FONT_BOLD);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(m_driver.Pending(), 0);
        EXPECT_EQ(bold, UINT(BST_INDETERMINATE));
        EXPECT_TRUE(latinSizeOff);
        EXPECT_EQ(dlg.m_section.m_wStyle, c.style) << c.boldClicks;
        EXPECT_EQ(dlg.m_section.m_wFontSize, 240);
        EXPECT_EQ(dlg.m_section.m_crText, 0x0000FFu);
    }
}

// The texts around the number go to the section whole; the field keeps whole characters of 39 bytes.
TEST_F(PageNumberDialogTest, ExtensionTextsAndStyle) {
    TLDlgPageNumberEx ex;
    std::u16string prefixShown;
    int styleShown = 99;
    const std::u16string hangul(25, u'가');
    Script([&](HWND hDlg) {
        prefixShown = PageNumberDialogText(hDlg, IDC_PAGENUM_EX_PREFIX);
        styleShown = int(SendDlgItemMessageW(hDlg, IDC_PAGENUM_EX_STYLE, CB_GETCURSEL, 0, 0));
        SetDlgItemTextW(hDlg, IDC_PAGENUM_EX_PREFIX, hangul.c_str());
        SetDlgItemTextW(hDlg, IDC_PAGENUM_EX_SUFFIX, (u"a" + hangul).c_str());
        Choose(hDlg, IDC_PAGENUM_EX_STYLE, 5);
    });
    ASSERT_EQ(ex.DoModal(), IDOK);
    EXPECT_EQ(prefixShown, u"- ");
    EXPECT_EQ(styleShown, 0);
    EXPECT_EQ(std::string(ex.m_section.m_szPrefix), WideToCp949(std::u16string(19, u'가')));
    EXPECT_EQ(std::string(ex.m_section.m_szSuffix), WideToCp949(u"a" + std::u16string(19, u'가')));
    EXPECT_EQ(ex.m_section.m_byNumberStyle, 15);
}

// The preview: one page scaled into the item, its text area outlined grey, the number below it.
TEST(PageNumberPreview, PageTextAreaAndNumber) {
    TLPaginationSection s;
    TLPagination::InitSection(&s);
    s.m_wFlags = PNF_SHOW;
    s.m_nFirstNumber = 7;
    const TLPageNumberPreview shown = {&s, 11906, 16838, {1440, 1440, 1440, 1440}, FALSE};
    const RECT item = {0, 0, 200, 200};
    HDC dc = GdiCreateRecordingDC(200, 200);
    DrawPageNumberPreview(dc, item, shown);
    std::string rec = GdiTakeRecording(dc);
    EXPECT_NE(rec.find("\"- 7 -\""), std::string::npos) << rec;
    // Hidden numbers: the page without a number; an empty paper: nothing.
    s.m_wFlags = 0;
    DrawPageNumberPreview(dc, item, shown);
    rec = GdiTakeRecording(dc);
    EXPECT_EQ(rec.find("DrawText"), std::string::npos) << rec;
    EXPECT_NE(rec, "");
    const TLPageNumberPreview empty = {&s, 0, 16838, {}, FALSE};
    DrawPageNumberPreview(dc, item, empty);
    EXPECT_EQ(GdiTakeRecording(dc), "");
    DeleteDC(dc);
}
