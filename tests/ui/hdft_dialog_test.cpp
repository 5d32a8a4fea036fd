// The header and footer sheet run modally: which parts, pages and sides the apply page hands back,
// and the settings the option page edits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "res/dialog_hdft_ids.h"
#include "res/dialog_line_attr_ids.h"
#include "ui/dlg_hdft_sheet.h"
#include "ui_test.h"

namespace {

// BM_CLICK makes the button act as if pressed and notify its page. The message is sent, not
// posted, so the page has already reacted when the call returns.
void HdftDialogPress(HWND hPage, int nID) {
    SendMessageW(GetDlgItem(hPage, nID), BM_CLICK, 0, 0);
}

// Compares with BST_CHECKED exactly, so an indeterminate box counts as not checked.
bool Checked(HWND hPage, int nID) {
    return IsDlgButtonChecked(hPage, nID) == BST_CHECKED;
}

bool HdftDialogEnabled(HWND hPage, int nID) {
    return IsWindowEnabled(GetDlgItem(hPage, nID));
}

// Types over what a numeric edit holds, one character at a time.
// Types the text over the field's and leaves the field, as Tab would.
void TypeInto(HWND hPage, int nID, const std::u16string& text) {
    HWND hEdit = GetDlgItem(hPage, nID);
    SetFocus(hEdit);
    SetWindowTextW(hEdit, u"");
    // Each character goes in as WM_CHAR, so it passes through the edit's own key handling, which
    // setting the whole text at once would bypass.
    for (char16_t ch : text) SendMessageW(hEdit, WM_CHAR, ch, 0);
    // Taking the focus off the edit lets it do its work on losing focus before the caller reads
    // the text or presses a button.
    SetFocus(hPage);
}

// What a picker or numeric edit tells its dialog when the user chooses a value.
void Notify(HWND hDlg, int nID, LONG_PTR value) {
    NMVALUE record{};
    record.hdr.hwndFrom = GetDlgItem(hDlg, nID);
    record.hdr.idFrom = UINT_PTR(nID);
    record.hdr.code = UINT(NM_CLICK);
    record.lValue = value;
    // The record lives on this function's stack, so the message has to be sent; a posted one would
    // be handled after the record is gone.
    SendMessageW(hDlg, WM_NOTIFY, WPARAM(nID), LPARAM(&record));
}

// Tests on the member sheet call Fill first and then Run, because the pages take their starting
// values before their windows exist. Table-driven tests build a fresh sheet for each case and
// share just the driver, so no choice carries over from one case to the next.
class HdftSheetTest : public UiTest {
  protected:
    // The caller's filling for page 3 of 8.
    void Fill(BYTE bDoubleSided, BYTE bySide) {
        TLDlgHDFTApplyPage& apply = m_sheet.m_applyPage;
        apply.m_nFirstPage = 1;
        apply.m_bGuard = TRUE;
        apply.m_bInitialised = FALSE;
        apply.m_nCurrentPage = 3;
        apply.m_nPageCount = 8;
        apply.m_bySide = bySide;
        apply.m_bDoubleSided = bDoubleSided;
        // The range starts as the current page alone, 3 to 3, so any other number read later comes
        // from the script or from the page's own rules.
        apply.m_nFrom = apply.m_nTo = 3;
        TLDlgHDFTOptionPage& option = m_sheet.m_optionPage;
        // Lengths are in twentieths of a point, 567 to 10 mm: the header's edge may be 30 mm and
        // the footer's 25 mm.
        option.m_nHeaderEdgeMax = 1701;
        option.m_nFooterEdgeMax = 1417;
    }

    // Runs the sheet; the script gets the page shown first, OK is pressed after it unless it ended
    // the sheet itself.
    INT_PTR Run(const std::function<void(HWND hPage)>& script, int nPressAfter = IDOK) {
        // Queued before DoModal and run inside it, since DoModal does not return until the sheet
        // has ended.
        m_driver.Queue([&, script, nPressAfter](HWND hSheet) {
            // The active page is asked for here because its window exists only while the sheet
            // runs. After SetActivePage(1) it is the option page.
            CPropertyPage* pPage = m_sheet.GetActivePage();
            script(pPage->m_hWnd);
            // A value of 0 presses nothing. IsWindow covers a script that has already closed the
            // sheet, whose button could no longer be looked up.
            if (nPressAfter && IsWindow(hSheet)) DialogDriver::Click(GetDlgItem(hSheet, nPressAfter));
        });
        return m_sheet.DoModal();
    }

    DialogDriver m_driver;
    TLDlgHDFTSheet m_sheet{u"머리말/꼬리말"};
};

}  // namespace

TEST_F(HdftSheetTest, OpensOnTheCurrentPageWithTheHeaderAndOnlyOkAndCancel) {
    Fill(1, 1);
    std::u16string caption;
    std::vector<int> buttons;
    bool bHeader = false, bCurrent = false, bSidesOff = false;
    EXPECT_EQ(Run([&](HWND hPage) {
                  // A property page is a child of its sheet, so the caption and the buttons are
                  // looked up on the parent.
                  HWND hSheet = GetParent(hPage);
                  WCHAR text[64] = {};
                  GetWindowTextW(hSheet, text, 64);
                  caption = text;
                  // GetDlgItem gives null for a button the sheet does not have, so the list holds
                  // the existing ones in this order.
                  for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP})
                      if (GetDlgItem(hSheet, id)) buttons.push_back(id);
                  bHeader = Checked(hPage, IDC_HDFT_HEADER);
                  bCurrent = Checked(hPage, IDC_HDFT_CURRENT);
                  // The sides are disabled although the document is double-sided, because the
                  // scope is still the current page. GetSideFilter then gives -1.
                  bSidesOff =
                      !HdftDialogEnabled(hPage, IDC_HDFT_LEFT) && !HdftDialogEnabled(hPage, IDC_HDFT_RIGHT);
              }),
              IDOK);
    EXPECT_EQ(caption, u"머리말/꼬리말");
    EXPECT_EQ(buttons, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(bHeader && bCurrent && bSidesOff);
    EXPECT_EQ(m_sheet.m_applyPage.GetParts(), 1);
    EXPECT_EQ(m_sheet.m_applyPage.m_nScope, 0);
    EXPECT_EQ(m_sheet.m_applyPage.m_nFrom, 3);
    EXPECT_EQ(m_sheet.m_applyPage.m_nTo, 3);
    EXPECT_EQ(m_sheet.m_applyPage.GetSideFilter(), -1);
}

// The apply page's choices as the caller reads them after the sheet ends.
TEST_F(HdftSheetTest, ApplyPageChoices) {
    // nParts is 1 for the header, 2 for the footer and 3 for both. nScope is 0 for the current
    // page, 1 for all pages and 2 for a range. nSide is 1 for left, 0 for right and -1 for no
    // restriction. nPressAfter is 0 where the script ends the sheet itself.
    struct Case {
        const char* name;
        BYTE bDoubleSided;
        BYTE bySide;
        std::function<void(HWND)> script;
        int nPressAfter;
        INT_PTR nResult;
        int nParts;
        int nScope;
        int nFrom;
        int nTo;
        int nSide;
    };
    const Case cases[] = {
        {"typing before a radio changes none", 0, 0, [](HWND h) { SetDlgItemTextW(h, IDC_HDFT_TO, u"5"); },
         IDOK, IDOK, 1, 0, 3, 5, -1},
        {"typing after a radio selects the range and keeps the target", 0, 0,
         [](HWND h) {
             // The edit change is of the same kind as in the case above, but here a radio was
             // pressed first, so the scope moves from 0 to 2. The target stays the footer, and
             // "to" keeps its 3.
             HdftDialogPress(h, IDC_HDFT_FOOTER);
             HdftDialogPress(h, IDC_HDFT_CURRENT);
             SetDlgItemTextW(h, IDC_HDFT_FROM, u"2");
         },
         IDOK, IDOK, 2, 2, 2, 3, -1},
        {"all pages fill the fields and offer the current side", 1, 1,
         [](HWND h) {
             // All pages turns the fields from 3 and 3 into 1 and 8, and side 1 comes from bySide,
             // not from a press.
             HdftDialogPress(h, IDC_HDFT_BOTH);
             HdftDialogPress(h, IDC_HDFT_ALL);
         },
         IDOK, IDOK, 3, 1, 1, 8, 1},
        {"a right-hand page checks the right side", 1, 0, [](HWND h) { HdftDialogPress(h, IDC_HDFT_ALL); },
         IDOK, IDOK, 1, 1, 1, 8, 0},
        {"both sides mean every page", 1, 0,
         [](HWND h) {
             // Choosing the range checks the right side, since bySide is 0. Pressing left adds the
             // other one, and with both checked the filter falls back to -1.
             HdftDialogPress(h, IDC_HDFT_RANGE);
             HdftDialogPress(h, IDC_HDFT_LEFT);
         },
         IDOK, IDOK, 1, 2, 3, 3, -1},
        {"single-sided documents offer no sides", 0, 1, [](HWND h) { HdftDialogPress(h, IDC_HDFT_ALL); },
         IDOK, IDOK, 1, 1, 1, 8, -1},
        {"delete returns 2419 with the choices so far", 0, 0,
         [](HWND h) {
             HdftDialogPress(h, IDC_HDFT_FOOTER);
             HdftDialogPress(h, IDC_HDFT_ALL);
             // The delete button closes the sheet with its own id as the result, so nothing is
             // pressed afterwards, and the parts, scope and pages chosen before it can still be
             // read.
             HdftDialogPress(h, IDC_HDFT_DELETE);
         },
         0, IDC_HDFT_DELETE, 2, 1, 1, 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgHDFTSheet sheet(u"머리말/꼬리말");
        TLDlgHDFTApplyPage& apply = sheet.m_applyPage;
        apply.m_bGuard = TRUE;
        apply.m_nCurrentPage = 3;
        apply.m_nPageCount = 8;
        apply.m_bySide = c.bySide;
        apply.m_bDoubleSided = c.bDoubleSided;
        apply.m_nFrom = apply.m_nTo = 3;
        m_driver.Queue([&](HWND hSheet) {
            c.script(apply.m_hWnd);
            if (c.nPressAfter) DialogDriver::Click(GetDlgItem(hSheet, c.nPressAfter));
        });
        EXPECT_EQ(sheet.DoModal(), c.nResult);
        // These reads come after DoModal, when the windows are gone, so they show what the page
        // stored in its members.
        EXPECT_EQ(apply.GetParts(), c.nParts);
        EXPECT_EQ(apply.m_nScope, c.nScope);
        EXPECT_EQ(apply.m_nFrom, c.nFrom);
        EXPECT_EQ(apply.m_nTo, c.nTo);
        EXPECT_EQ(apply.GetSideFilter(), c.nSide);
    }
}

// Stepping "from" past "to" takes "to" along, and the other way round.
TEST_F(HdftSheetTest, PageSpinsKeepFromBelowTo) {
    Fill(0, 0);
    int nToAfterUp = 0, nFromAfterDown = 0;
    Run([&](HWND h) {
        HdftDialogPress(h, IDC_HDFT_RANGE);
        // The notice a spin sends before it moves: iPos is the present value and iDelta the step
        // asked for. Here 3 + 1 = 4 would pass "to", which is 3, so "to" must become 4.
        NMUPDOWN step{};
        step.hdr.hwndFrom = GetDlgItem(h, IDC_HDFT_FROM_SPIN);
        step.hdr.idFrom = IDC_HDFT_FROM_SPIN;
        step.hdr.code = UINT(UDN_DELTAPOS);
        step.iPos = 3;
        step.iDelta = 1;
        SendMessageW(h, WM_NOTIFY, IDC_HDFT_FROM_SPIN, LPARAM(&step));
        nToAfterUp = int(GetDlgItemInt(h, IDC_HDFT_TO, nullptr, TRUE));
        // No spin has moved, only its notice was sent, so "from" is written as 4 to start the
        // second step from 4 and 4. Then 4 - 1 = 3 falls below "from", which must follow to 3.
        SetDlgItemTextW(h, IDC_HDFT_FROM, u"4");
        step.hdr.hwndFrom = GetDlgItem(h, IDC_HDFT_TO_SPIN);
        step.hdr.idFrom = IDC_HDFT_TO_SPIN;
        step.iPos = 4;
        step.iDelta = -1;
        SendMessageW(h, WM_NOTIFY, IDC_HDFT_TO_SPIN, LPARAM(&step));
        nFromAfterDown = int(GetDlgItemInt(h, IDC_HDFT_FROM, nullptr, TRUE));
    });
    EXPECT_EQ(nToAfterUp, 4);
    EXPECT_EQ(nFromAfterDown, 3);
}

namespace {

void SetSettings(TLHeaderFooter* settings, DWORD edge, DWORD body, DWORD length, DWORD shown, DWORD full) {
    settings->m_nDistance = edge;
    settings->m_nSeparatorGap = body;
    settings->m_nSeparatorLength = length;
    settings->m_bSeparatorShown = shown;
    settings->m_bFullWidth = full;
}

// Lists the fields in the order of SetSettings' arguments, so the same five numbers can fill a
// target and be compared with it.
std::vector<DWORD> Values(const TLHeaderFooter& settings) {
    return {settings.m_nDistance, settings.m_nSeparatorGap, settings.m_nSeparatorLength,
            settings.m_bSeparatorShown, settings.m_bFullWidth};
}

}  // namespace

TEST_F(HdftSheetTest, OptionPageTargets) {
    // The label is read after the script but before the closing button, while the page's window
    // still exists.
    struct Case {
        const char* name;
        std::function<void(HWND)> script;
        int nPressAfter;
        std::vector<DWORD> header;
        std::vector<DWORD> footer;
        std::u16string label;
    };
    // The two differ in all five values, so a value that lands in the wrong target shows up. In
    // millimetres the lengths are 20, 1 and 50 for the header and 15, 5 and 25 for the footer.
    const std::vector<DWORD> kHeader = {1134, 57, 2835, 1, 0};
    const std::vector<DWORD> kFooter = {850, 284, 1417, 0, 1};
    const Case cases[] = {
        {"OK on the header keeps both", [](HWND) {}, IDOK, kHeader, kFooter, u"쪽 위 가장 자리부터(&T):"},
        {"both gives the footer the header's values", [](HWND h) { HdftDialogPress(h, IDC_HDFT_BOTH); }, IDOK,
         kHeader, kHeader, u"쪽 가장 자리부터(&T):"},
        {"the footer's values shown, the label of the bottom edge",
         [](HWND h) {
             // The press shows the footer's values, where the separator is off, so the next one
             // turns it on for the footer and leaves the header alone.
             HdftDialogPress(h, IDC_HDFT_FOOTER);
             HdftDialogPress(h, IDC_HDFT_SEPARATOR);
         },
         IDOK,
         kHeader,
         {850, 284, 1417, 1, 1},
         u"쪽 아래 가장 자리부터(&T):"},
        {"a check changed on the header stays when the footer is shown",
         [](HWND h) {
             HdftDialogPress(h, IDC_HDFT_COLUMN_WIDTH);
             HdftDialogPress(h, IDC_HDFT_FOOTER);
         },
         IDOK,
         {1134, 57, 2835, 1, 1},
         kFooter,
         u"쪽 아래 가장 자리부터(&T):"},
        {"typed values stay with their target",
         [](HWND h) {
             // The edits take millimetres: 127 becomes 7200 in the header, and 10 becomes 567 in
             // the footer. Changing the target in between must store the first value before the
             // edits are refilled.
             TypeInto(h, IDC_HDFT_LENGTH, u"127");
             HdftDialogPress(h, IDC_HDFT_FOOTER);
             TypeInto(h, IDC_HDFT_EDGE, u"10");
         },
         IDOK,
         {1134, 57, 7200, 1, 0},
         {567, 284, 1417, 0, 1},
         u"쪽 아래 가장 자리부터(&T):"},
        {"the edge is bounded by the footer's margin once the footer is shown",
         [](HWND h) {
             HdftDialogPress(h, IDC_HDFT_FOOTER);
             // 40 mm would be about 2268, above both limits. The result 1417 shows that the
             // footer's limit was used, not the header's 1701.
             TypeInto(h, IDC_HDFT_EDGE, u"40");
         },
         IDOK,
         kHeader,
         {1417, 284, 1417, 0, 1},
         u"쪽 아래 가장 자리부터(&T):"},
        {"cancel", [](HWND h) { HdftDialogPress(h, IDC_HDFT_BOTH); }, IDCANCEL, kHeader, kFooter,
         u"쪽 가장 자리부터(&T):"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument makes the sheet open on the option page, so option.m_hWnd exists when
        // the script runs.
        TLDlgHDFTSheet sheet(u"머리말/꼬리말", nullptr, 1);
        TLDlgHDFTOptionPage& option = sheet.m_optionPage;
        SetSettings(&option.m_header, kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4]);
        SetSettings(&option.m_footer, kFooter[0], kFooter[1], kFooter[2], kFooter[3], kFooter[4]);
        option.m_nHeaderEdgeMax = 1701;
        option.m_nFooterEdgeMax = 1417;
        std::u16string label;
        m_driver.Queue([&](HWND hSheet) {
            c.script(option.m_hWnd);
            WCHAR text[64] = {};
            GetDlgItemTextW(option.m_hWnd, IDC_HDFT_EDGE_LABEL, text, 64);
            label = text;
            DialogDriver::Click(GetDlgItem(hSheet, c.nPressAfter));
        });
        sheet.DoModal();
        EXPECT_EQ(label, c.label);
        if (c.nPressAfter == IDOK) {
            EXPECT_EQ(Values(option.m_header), c.header);
            EXPECT_EQ(Values(option.m_footer), c.footer);
        }
    }
}

// A body distance above 10 mm is cut to 10 mm, and the edit beeps.
TEST_F(HdftSheetTest, BodyDistanceIsAtMostTenMillimetres) {
    Fill(0, 0);
    // Set before the sheet runs, this picks the page it opens on, and so the page that Run hands
    // to the script.
    m_sheet.SetActivePage(1);
    MessageBoxRecorder recorder;
    std::u16string shown;
    EXPECT_EQ(Run([&](HWND h) {
                  TypeInto(h, IDC_HDFT_BODY, u"15");
                  WCHAR text[32] = {};
                  GetDlgItemTextW(h, IDC_HDFT_BODY, text, 32);
                  shown = text;
              }),
              IDOK);
    EXPECT_EQ(shown, u"10");
    EXPECT_EQ(recorder.BeepCount(), 1);
    EXPECT_EQ(m_sheet.m_optionPage.m_header.m_nSeparatorGap, 567u);
}

// The separator boxes enable what depends on them.
TEST_F(HdftSheetTest, SeparatorBoxesEnableTheLineControls) {
    Fill(0, 0);
    SetSettings(&m_sheet.m_optionPage.m_header, 1134, 57, 2835, 0, 1);
    m_sheet.SetActivePage(1);
    std::vector<bool> states;
    Run([&](HWND h) {
        // Each call appends four states, so the three calls give twelve, compared below in groups
        // of four.
        auto snapshot = [&] {
            for (int nID : {IDC_HDFT_COLUMN_WIDTH, IDC_HDFT_LINE, IDC_HDFT_LENGTH_LABEL, IDC_HDFT_LENGTH})
                states.push_back(HdftDialogEnabled(h, nID));
        };
        snapshot();
        // With the separator on, three controls become enabled, but the length edit stays disabled
        // because the line still has the full width. Its label does not wait for that.
        HdftDialogPress(h, IDC_HDFT_SEPARATOR);
        snapshot();
        // This turns the full width off, and the length edit becomes usable.
        HdftDialogPress(h, IDC_HDFT_COLUMN_WIDTH);
        snapshot();
    });
    EXPECT_EQ(states, (std::vector<bool>{false, false, false, false, true, true, true, false, true, true,
                                         true, true}));
}

// The line button edits the shown target's separator; with "모두" both lines take the choice.
TEST_F(HdftSheetTest, LineButtonEditsTheSeparatorLines) {
    struct Case {
        const char* name;
        int nTarget;
        int nEnd;
        int nHeaderStyle;
        int nFooterStyle;
    };
    const Case cases[] = {
        {"header", IDC_HDFT_HEADER, IDOK, 3, 1},
        {"footer", IDC_HDFT_FOOTER, IDOK, 1, 3},
        {"both", IDC_HDFT_BOTH, IDOK, 3, 3},
        {"cancelled", IDC_HDFT_BOTH, IDCANCEL, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgHDFTSheet sheet(u"머리말/꼬리말", nullptr, 1);
        TLDlgHDFTOptionPage& option = sheet.m_optionPage;
        // Both lines start alike, so the style found afterwards tells which of them the line
        // dialog changed.
        for (TLHeaderFooter* settings : {&option.m_header, &option.m_footer}) {
            settings->m_bSeparatorShown = 1;
            settings->m_pSeparator->m_pen.m_nStyle = 1;
            settings->m_pSeparator->m_pen.m_nWidth = 28;
            settings->m_pSeparator->m_pen.m_crLine = RGB(0, 0, 0);
        }
        // Two scripts are queued because two dialogs open, one inside the other. The press on the
        // line button does not return until the line dialog has ended, so the second script runs
        // in the middle of this one, and OK on the sheet comes last.
        m_driver.Queue([&](HWND hSheet) {
            HdftDialogPress(option.m_hWnd, c.nTarget);
            HdftDialogPress(option.m_hWnd, IDC_HDFT_LINE);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        m_driver.Queue([&](HWND hLine) {
            // The picker's value is not the stored style: 1 here ends up as m_nStyle 3.
            Notify(hLine, IDC_LINEATTR_STYLE, 1);  // dashed
            Notify(hLine, IDC_LINEATTR_COLOR, LONG_PTR(RGB(0, 0, 255)));
            DialogDriver::Click(GetDlgItem(hLine, c.nEnd));
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(option.m_header.m_pSeparator->m_pen.m_nStyle, c.nHeaderStyle);
        EXPECT_EQ(option.m_footer.m_pSeparator->m_pen.m_nStyle, c.nFooterStyle);
        // The line dialog was told a style and a colour but no width, so the width must come back
        // as it went in, whatever the target.
        EXPECT_EQ(option.m_footer.m_pSeparator->m_pen.m_nWidth, 28);
    }
}
