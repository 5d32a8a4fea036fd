// The character spacing, line spacing and paragraph format dialogs run modally: what they hand back
// on OK, and nothing on Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "res/dialog_paragraph_ids.h"
#include "res/dialog_spacing_ids.h"
#include "ui/dlg_char_spacing.h"
#include "ui/dlg_line_spacing.h"
#include "ui/dlg_para_format.h"
#include "ui_test.h"

namespace {

// BM_CLICK is sent, not posted, so the dialog has handled the click before this returns. Cases
// that press the same radio several times in a row depend on that.
void SpacingDialogsPress(HWND hDlg, int nID) {
    SendMessageW(GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

// Reads at most 63 characters and the terminator. An empty control gives an empty string, which
// the paragraph tests read as an undecided field.
std::u16string SpacingDialogsText(HWND hDlg, int nID) {
    WCHAR text[64] = {};
    GetDlgItemTextW(hDlg, nID, text, 64);
    return text;
}

// Modal dialogs block the test, so each script is queued on the driver first and runs while
// DoModal is waiting. Results leave the script through captured locals and are checked once the
// dialog has closed.
class SpacingDialogTest : public UiTest {
  protected:
    // Runs the dialog; the script acts on it, then the button is pressed.
    INT_PTR Run(CDialog& dlg, const std::function<void(HWND)>& script, int nEnd = IDOK) {
        // Must come before DoModal, which does not return until the dialog ends. The captured
        // references stay valid because the script runs inside that call.
        m_driver.Queue([&, nEnd](HWND hDlg) {
            script(hDlg);
            DialogDriver::Click(GetDlgItem(hDlg, nEnd));
        });
        // Gives the ID of the button that ended the dialog, so callers compare it with the nEnd
        // they passed.
        return dlg.DoModal();
    }

    DialogDriver m_driver;
};

// A paragraph of 57-twip indent, 100-twip left margin, justified, line spacing 160, space before 120,
// two tab stops; every field decided.
TLParaAttChange SampleParagraph() {
    TLParaAttChange change{};
    TLParaAtt::SetDefault(&change.m_att);
    change.m_att.m_byParaFlags = PA_JUSTIFY | PA_HANPROTECT;
    change.m_att.m_byBaseline = 1;
    // Deliberately not a whole number of points: 57 / 20 is 2.85 and shows as 3. A trip through
    // the shown text would come back as 60, so a kept 57 proves that the twips survived.
    change.m_att.m_nIndent = 57;
    change.m_att.m_nLeft = 100;
    change.m_att.m_nRight = 0;
    change.m_att.m_nLineSpace = 160;
    change.m_att.m_wSpaceBefore = 120;
    change.m_att.m_wSpaceAfter = 0;
    // Neither stop is a whole number of points (50.5 and 101.5), so any conversion on the way
    // through the dialog would be likely to show.
    change.m_att.m_wTabPos[0] = 1010;
    change.m_att.m_wTabPos[1] = 2030;
    // Tests clear single bits from this full mask to make a field undecided; the value in m_att
    // stays but no longer counts.
    change.m_dwMask = PAM_ALL;
    change.m_nCharSpace = 30;
    change.m_nWordSpace = 0;
    return change;
}

// The character and word spacing lie outside m_att, so they and the mask are compared separately
// from IsSame.
bool SameRecord(const TLParaAttChange& a, const TLParaAttChange& b) {
    return a.m_att.IsSame(b.m_att) && a.m_dwMask == b.m_dwMask && a.m_nCharSpace == b.m_nCharSpace &&
           a.m_nWordSpace == b.m_nWordSpace;
}

}  // namespace

// The edit shows the spacing in force; OK without typing hands the caller's value back, and so
// does Cancel whatever was typed.
TEST_F(SpacingDialogTest, SpacingDialogsReturnTheCallersValueUntilAValueIsTyped) {
    TLDlgCharSpacing chars;
    chars.m_nValue = 40;
    EXPECT_EQ(Run(chars, [](HWND) {}), IDOK);
    EXPECT_EQ(chars.m_nValue, 40);

    TLDlgLineSpacing lines;
    lines.m_nValue = 160;
    std::u16string caption;
    EXPECT_EQ(Run(
                  lines,
                  [&](HWND hDlg) {
                      // The caption has to be copied out here, since the window no longer exists
                      // once DoModal has returned.
                      WCHAR text[32] = {};
                      GetWindowTextW(hDlg, text, 32);
                      caption = text;
                      // Imitates the notification the edit sends with a new value, already in
                      // twips: 480 is 24 pt. The dialog stores it on arrival, so m_nValue has left
                      // 160 before Cancel is pressed and Cancel does not put it back.
                      NMVALUE record{};
                      record.hdr.hwndFrom = GetDlgItem(hDlg, IDC_SPACING_VALUE);
                      record.hdr.idFrom = IDC_SPACING_VALUE;
                      record.hdr.code = UINT(NM_CLICK);
                      record.lValue = 480;
                      SendMessageW(hDlg, WM_NOTIFY, IDC_SPACING_VALUE, LPARAM(&record));
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(caption, u"줄 간격 지정");
    EXPECT_EQ(lines.m_nValue, 480) << "the value is the caller's to ignore on Cancel";
}

// Values typed in points are kept in twips within each dialog's bounds; beyond them the edit beeps.
TEST_F(SpacingDialogTest, SpacingDialogsClampTypedValues) {
    struct Case {
        const char* name;
        bool bLines;
        const char16_t* typed;
        int nValue;
        int nBeeps;
    };
    // A point is 20 twips. 30 pt would be 600 and stops at 500, -11 pt would be -220 and stops at
    // -200, while 48 pt is exactly the upper bound of 960 and passes without a beep.
    const Case cases[] = {
        {"2 pt of character spacing", false, u"2", 40, 0},
        {"30 pt of character spacing is 500 twips", false, u"30", 500, 1},
        {"-11 pt of character spacing is -200 twips", false, u"-11", -200, 1},
        {"48 pt of line spacing", true, u"48", 960, 0},
        {"-30 pt of line spacing is -500 twips", true, u"-30", -500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the beep count does not carry over from the one before.
        MessageBoxRecorder recorder;
        TLDlgCharSpacing chars;
        TLDlgLineSpacing lines;
        // Both operands are cast to the base because the two dialog types are unrelated to each
        // other and the conditional needs one common type. Only the chosen dialog is run.
        CDialog& dlg = c.bLines ? static_cast<CDialog&>(lines) : static_cast<CDialog&>(chars);
        EXPECT_EQ(Run(dlg,
                      [&](HWND hDlg) {
                          HWND hEdit = GetDlgItem(hDlg, IDC_SPACING_VALUE);
                          // The edit opens with a value, so it is emptied before the characters go
                          // in one by one as typing. For "30" the first digit is still within
                          // bounds and only the second goes beyond them, hence a single beep.
                          SetWindowTextW(hEdit, u"");
                          for (const char16_t* p = c.typed; *p; ++p) SendMessageW(hEdit, WM_CHAR, *p, 0);
                      }),
                  IDOK);
        EXPECT_EQ(c.bLines ? lines.m_nValue : chars.m_nValue, c.nValue);
        EXPECT_EQ(recorder.BeepCount(), c.nBeeps);
    }
}

// Enter with a value beyond the bounds typed: the message names the field as its label does and
// the dialog stays with the focus in the field; the value retyped there is taken.
TEST_F(SpacingDialogTest, AValueBeyondTheBoundsIsNamedAndTheDialogStays) {
    TLDlgLineSpacing lines;
    lines.m_nValue = 160;
    MessageBoxRecorder recorder;
    bool stayed = false, focused = false;
    // Queued directly and not through Run, because the script ends the dialog with Enter and no
    // button must be clicked after it.
    m_driver.Queue([&](HWND hDlg) {
        HWND hEdit = GetDlgItem(hDlg, IDC_SPACING_VALUE);
        DialogDriver::Click(hEdit);
        // End, then Home with the flag set, selects the shown text so that the digits replace it
        // instead of joining it.
        DialogDriver::Key(VK_END);
        DialogDriver::Key(VK_HOME, true);
        for (UINT vk : {UINT('1'), UINT('0'), UINT('0'), UINT(VK_RETURN)}) DialogDriver::Key(vk);
        // The checks wait until the keys before them have been handled. hDlg and hEdit are copied
        // because they are parameters and locals of the outer script, which may be gone by then;
        // the two flags belong to the test and outlive the dialog.
        DialogDriver::Then([&, hDlg, hEdit] {
            stayed = IsWindowVisible(hDlg) != 0;
            focused = GetFocus() == hEdit;
            // Nothing is selected here first. The final 80 twips are 4 pt, so the digit must have
            // replaced the refused 100 and not been appended to it.
            DialogDriver::Key('4');
            DialogDriver::Key(VK_RETURN);
        });
    });
    ASSERT_EQ(lines.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    // Stops the test if there is no box, since the next line indexes the first one.
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    // The bounds in the message are those of the clamping cases in points: -500 / 20 is -25 and
    // 960 / 20 is 48.
    EXPECT_EQ(recorder.Boxes()[0].text, u"'줄 간격'에 -25에서 48pt 사이의 값을 입력하십시오.");
    EXPECT_EQ(lines.m_nValue, 80);
}

// What the controls show when the dialog opens.
TEST_F(SpacingDialogTest, ParagraphDialogShowsPointsAndLeavesMixedFieldsUndecided) {
    TLParaAttChange change = SampleParagraph();
    // These three fields now count as mixed. The record still holds a right margin of 0 and the
    // justify flag, so the dialog has to go by the mask and not by the values.
    change.m_dwMask &= ~DWORD(PAM_ALIGN | PAM_ENGPROTECT | PAM_RIGHT);
    TLDlgParaFormat dlg;
    dlg.SetFromTwips(change);
    std::u16string indent, left, right, lineSpace, before, chars;
    // The starting values here and below differ from the expected ones, so a script that did not
    // run cannot pass.
    UINT nHan = 0, nEng = 0;
    LRESULT nBaseline = -1;
    bool bAnyAlign = true;
    Run(dlg, [&](HWND h) {
        indent = SpacingDialogsText(h, IDC_PARA_INDENT);
        left = SpacingDialogsText(h, IDC_PARA_LEFT_MARGIN);
        right = SpacingDialogsText(h, IDC_PARA_RIGHT_MARGIN);
        lineSpace = SpacingDialogsText(h, IDC_PARA_LINE_SPACE);
        before = SpacingDialogsText(h, IDC_PARA_SPACE_BEFORE);
        chars = SpacingDialogsText(h, IDC_PARA_CHAR_SPACE);
        nHan = IsDlgButtonChecked(h, IDC_PARA_HAN_PROTECT);
        nEng = IsDlgButtonChecked(h, IDC_PARA_ENG_PROTECT);
        nBaseline = SendDlgItemMessageW(h, IDC_PARA_BASELINE, CB_GETCURSEL, 0, 0);
        bAnyAlign = false;
        // Relies on the alignment radios having consecutive IDs from the first to the last named
        // here.
        for (int nID = IDC_PARA_LEFT; nID <= IDC_PARA_DISTRIBUTE_ALL; ++nID)
            bAnyAlign = bAnyAlign || IsDlgButtonChecked(h, nID) == BST_CHECKED;
    });
    // Twips over 20, rounded to whole points: 57 gives 2.85 and shows 3, 100 gives 5, 160 gives 8,
    // 120 gives 6, and a character spacing of 30 gives 1.5 and shows 2.
    EXPECT_EQ(indent, u"3");
    EXPECT_EQ(left, u"5");
    EXPECT_EQ(right, u"");
    EXPECT_EQ(lineSpace, u"8");
    EXPECT_EQ(before, u"6");
    EXPECT_EQ(chars, u"2");
    EXPECT_EQ(nHan, UINT(BST_CHECKED));
    EXPECT_EQ(nEng, UINT(BST_INDETERMINATE));
    // The list runs against the stored number, item = 3 - baseline, so the sample's 1 is item 2.
    EXPECT_EQ(nBaseline, 2) << "the Latin baseline is the third item";
    EXPECT_FALSE(bAnyAlign);
    // Untouched, the undecided fields stay undecided.
    TLParaAttChange out{};
    dlg.GetTwips(&out);
    EXPECT_EQ(out.m_dwMask, change.m_dwMask);
}

// Typed values, the alignment radios and what OK hands back in twips.
TEST_F(SpacingDialogTest, ParagraphDialogEdits) {
    struct Case {
        const char* name;
        // Bits taken out of the sample's mask before the dialog opens, so those fields start
        // undecided; 0 leaves them all decided.
        DWORD dwClearMask;
        std::function<void(HWND)> script;
        int nField;              // the edit read back after the script, 0 none
        const char16_t* pShown;  // its text
        // Called after OK with the record that GetTwips filled.
        std::function<void(const TLParaAttChange&)> check;
    };
    const Case cases[] = {
        {"60 before the paragraph writes back 50", 0,
         [](HWND h) { SetDlgItemTextW(h, IDC_PARA_SPACE_BEFORE, u"60"); }, IDC_PARA_SPACE_BEFORE, u"50",
         [](const TLParaAttChange& c) { EXPECT_EQ(c.m_att.m_wSpaceBefore, 1000); }},
        {"the indent hangs at most by the left margin", 0,
         [](HWND h) {
             // The margin goes in first because the indent's lower limit follows it: 20 pt allows
             // a hang down to -20, whereas the sample's 5 pt would not.
             SetDlgItemTextW(h, IDC_PARA_LEFT_MARGIN, u"20");
             SetDlgItemTextW(h, IDC_PARA_INDENT, u"-30");
         },
         IDC_PARA_INDENT, u"-20",
         [](const TLParaAttChange& c) {
             EXPECT_EQ(c.m_att.m_nIndent, -400);
             EXPECT_EQ(c.m_att.m_nLeft, 400);
         }},
        {"spacings clamp to -10..25", 0, [](HWND h) { SetDlgItemTextW(h, IDC_PARA_WORD_SPACE, u"-40"); },
         IDC_PARA_WORD_SPACE, u"-10", [](const TLParaAttChange& c) { EXPECT_EQ(c.m_nWordSpace, -200); }},
        {"untouched lengths keep their twips", 0, [](HWND) {}, 0, nullptr,
         [](const TLParaAttChange& c) { EXPECT_TRUE(SameRecord(c, SampleParagraph())); }},
        {"a length typed as it was shown keeps its twips", 0,
         [](HWND h) { SetDlgItemTextW(h, IDC_PARA_INDENT, u"3"); }, 0, nullptr,
         [](const TLParaAttChange& c) { EXPECT_EQ(c.m_att.m_nIndent, 57); }},
        {"an emptied length becomes undecided", 0,
         [](HWND h) { SetDlgItemTextW(h, IDC_PARA_LINE_SPACE, u""); }, 0, nullptr,
         [](const TLParaAttChange& c) { EXPECT_FALSE(c.m_dwMask & PAM_LINESPACE); }},
        {"a mixed alignment clicked twice stays undecided", PAM_ALIGN,
         [](HWND h) {
             SpacingDialogsPress(h, IDC_PARA_CENTER);
             SpacingDialogsPress(h, IDC_PARA_CENTER);
         },
         0, nullptr, [](const TLParaAttChange& c) { EXPECT_FALSE(c.m_dwMask & PAM_ALIGN); }},
        {"a mixed alignment clicked three times is decided", PAM_ALIGN,
         [](HWND h) {
             for (int i = 0; i < 3; ++i) SpacingDialogsPress(h, IDC_PARA_CENTER);
         },
         0, nullptr,
         [](const TLParaAttChange& c) {
             EXPECT_TRUE(c.m_dwMask & PAM_ALIGN);
             // The same byte carries the protection flags, so the alignment bits are masked out
             // before the comparison.
             EXPECT_EQ(c.m_att.m_byParaFlags & PA_ALIGNMASK, PA_CENTER);
         }},
        {"another radio after a toggle is decided", PAM_ALIGN,
         [](HWND h) {
             SpacingDialogsPress(h, IDC_PARA_CENTER);
             SpacingDialogsPress(h, IDC_PARA_CENTER);
             SpacingDialogsPress(h, IDC_PARA_RIGHT);
         },
         0, nullptr,
         [](const TLParaAttChange& c) {
             EXPECT_TRUE(c.m_dwMask & PAM_ALIGN);
             EXPECT_EQ(c.m_att.m_byParaFlags & PA_ALIGNMASK, PA_RIGHT);
         }},
        {"a decided alignment moves with a click", 0, [](HWND h) { SpacingDialogsPress(h, IDC_PARA_LEFT); },
         0, nullptr,
         [](const TLParaAttChange& c) {
             EXPECT_TRUE(c.m_dwMask & PAM_ALIGN);
             // Compared whole on purpose: the click must replace justify with left and leave the
             // protection flag as it was.
             EXPECT_EQ(c.m_att.m_byParaFlags, PA_LEFT | PA_HANPROTECT);
         }},
        {"an undecided protection box clicked decides it", PAM_ENGPROTECT,
         [](HWND h) { SpacingDialogsPress(h, IDC_PARA_ENG_PROTECT); }, 0, nullptr,
         [](const TLParaAttChange& c) {
             EXPECT_TRUE(c.m_dwMask & PAM_ENGPROTECT);
             // The first click takes the box from indeterminate to unchecked, so the field is
             // decided with its flag off.
             EXPECT_FALSE(c.m_att.m_byParaFlags & PA_ENGPROTECT);
         }},
        {"the baseline combo gives 3 - item", PAM_BASELINE,
         [](HWND h) {
             // CB_SETCURSEL does not notify the parent, so the selection change that a user's
             // choice would cause is sent by hand.
             SendDlgItemMessageW(h, IDC_PARA_BASELINE, CB_SETCURSEL, 0, 0);
             SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_PARA_BASELINE, CBN_SELCHANGE),
                          LPARAM(GetDlgItem(h, IDC_PARA_BASELINE)));
         },
         0, nullptr,
         [](const TLParaAttChange& c) {
             EXPECT_TRUE(c.m_dwMask & PAM_BASELINE);
             EXPECT_EQ(c.m_att.m_byBaseline, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLParaAttChange change = SampleParagraph();
        change.m_dwMask &= ~c.dwClearMask;
        TLDlgParaFormat dlg;
        dlg.SetFromTwips(change);
        std::u16string shown;
        EXPECT_EQ(Run(dlg,
                      [&](HWND h) {
                          c.script(h);
                          // Read before Run presses OK, so this is the text as the dialog
                          // corrected it during editing, not at closing.
                          if (c.nField) shown = SpacingDialogsText(h, c.nField);
                      }),
                  IDOK);
        if (c.pShown) {
            EXPECT_EQ(shown, c.pShown);
        }
        TLParaAttChange out{};
        dlg.GetTwips(&out);
        c.check(out);
        // The tab stops are not the dialog's: they come back as they went in.
        EXPECT_EQ(std::memcmp(out.m_att.m_wTabPos, change.m_att.m_wTabPos, sizeof change.m_att.m_wTabPos), 0);
    }
}

// Changes both a length and the alignment, so a leak of either kind would show. Unlike the line
// spacing dialog, whose value keeps the edit after Cancel, GetTwips here gives the record that was
// set.
TEST_F(SpacingDialogTest, ParagraphDialogCancelHandsBackTheRecordUnchanged) {
    const TLParaAttChange change = SampleParagraph();
    TLDlgParaFormat dlg;
    dlg.SetFromTwips(change);
    EXPECT_EQ(Run(
                  dlg,
                  [](HWND h) {
                      SetDlgItemTextW(h, IDC_PARA_SPACE_BEFORE, u"12");
                      SpacingDialogsPress(h, IDC_PARA_CENTER);
                  },
                  IDCANCEL),
              IDCANCEL);
    TLParaAttChange out{};
    dlg.GetTwips(&out);
    EXPECT_TRUE(SameRecord(out, change));
}

// The preview draws the paragraph's black lines from its left margin (in pixels) on.
TEST_F(SpacingDialogTest, ParagraphPreviewFollowsTheLeftMargin) {
    // Runs the whole dialog once for the given margin and returns the first preview column with
    // dark ink, or -1 if there is none.
    auto leftmostInk = [&](int nLeftPoints) {
        TLParaAttChange change = SampleParagraph();
        // With the sample's indent the first line would start apart from the others and the
        // leftmost ink would not measure the margin alone.
        change.m_att.m_nIndent = 0;
        change.m_att.m_nLeft = short(nLeftPoints * 20);
        TLDlgParaFormat dlg;
        dlg.SetFromTwips(change);
        int nLeftmost = -1;
        Run(dlg, [&](HWND h) {
            HWND hPreview = GetDlgItem(h, IDC_PARA_PREVIEW);
            // GetPixel reads what is already painted, so the repaint is forced before the scan.
            InvalidateRect(hPreview, nullptr, TRUE);
            UpdateWindow(hPreview);
            RECT rc;
            GetClientRect(hPreview, &rc);
            HDC hdc = GetDC(hPreview);
            // Goes column by column from the left, so the first hit is the leftmost. Two pixels on
            // each side are skipped to keep the control's edge from counting as ink.
            for (int x = 2; x < rc.right - 2 && nLeftmost < 0; ++x)
                for (int y = 2; y < rc.bottom - 2; ++y) {
                    COLORREF cr = GetPixel(hdc, x, y);
                    // All three channels must be dark, so lighter greys and coloured pixels are
                    // passed over.
                    if (cr != CLR_INVALID && GetRValue(cr) < 0x40 && GetGValue(cr) < 0x40 &&
                        GetBValue(cr) < 0x40) {
                        nLeftmost = x;
                        break;
                    }
                }
            ReleaseDC(hPreview, hdc);
        });
        return nLeftmost;
    };
    int nFlush = leftmostInk(0);
    int nIndented = leftmostInk(30);
    // Also rules out the -1 of a preview without ink, which would make the difference below
    // meaningless.
    ASSERT_GE(nFlush, 4);
    // The margin grows by 30 pt and the ink should move about one pixel per point; two pixels
    // either way are allowed.
    EXPECT_GE(nIndented - nFlush, 28);
    EXPECT_LE(nIndented - nFlush, 32);
}
