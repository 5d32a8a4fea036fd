// The manuscript, letter and grid form dialog run modally: kinds, margins, counts, the note area
// and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "drawing/line_width.h"
#include "model/base/mem_helpers.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/dialog_line_attr_ids.h"
#include "res/form_info_ids.h"
#include "ui/dlg_form_info.h"
#include "ui/dlg_line_attr.h"
#include "ui/picker_button.h"
#include "ui_test.h"

namespace {

// Converts millimetres to twips: 1440 twips to the inch and 25.4 mm to the inch give 14400/254.
// MulDiv rounds to the nearest, so 210 mm is 11906 and 5 mm is 283; expected values have to be
// rounded the same way to match.
int Twips(int mm) {
    return MulDiv(mm, 14400, 254);
}

// One dialog object serves the whole test and may be run more than once. Its form carries over
// from run to run, so tests set the kind again where they need a known start.
class FormDialog : public UiTest {
  protected:
    // A4 portrait with the form of the kind.
    FormDialog() { m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_GRID); }

    // The field needs the focus first, because moving it on to another control is what makes the
    // dialog settle the value. Setting the text alone only reports a change.
    static void Enter(HWND hDlg, int id, const char16_t* text) {
        SetFocus(GetDlgItem(hDlg, id));
        SetDlgItemTextW(hDlg, id, text);
        SetFocus(GetDlgItem(hDlg, IDC_FI_PRINT));
    }
    // Sent, not queued: the button's handler has finished when this returns. If the button opens a
    // modal dialog, that dialog has closed by then too.
    static void Click(HWND hDlg, int id) { SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0); }
    static bool Checked(HWND hDlg, int id) { return IsDlgButtonChecked(hDlg, id) == BST_CHECKED; }
    // Text that is not a number reads as 0, the same as a typed 0.
    static int Number(HWND hDlg, int id) { return int(GetDlgItemInt(hDlg, id, nullptr, TRUE)); }
    static std::u16string FormDialogText(HWND hDlg, int id) {
        WCHAR text[32] = {};
        GetDlgItemTextW(hDlg, id, text, 32);
        return text;
    }

    // The script has to be queued before DoModal, which returns only once the dialog has ended.
    // Results come back through variables the script captures, since the controls no longer exist
    // afterwards.
    INT_PTR Run(std::function<void(HWND)> script, int end = IDOK) {
        m_driver.Queue([this, script, end](HWND hDlg) {
            Pump();
            script(hDlg);
            Pump();
            // A script may have ended the dialog itself, and then there is no button left to
            // press.
            if (IsWindow(hDlg)) DialogDriver::Click(GetDlgItem(hDlg, end));
        });
        return m_dlg.DoModal();
    }

    std::string Preview() {
        HDC dc = GdiCreateRecordingDC(120, 160);
        m_dlg.DrawPreview(dc, RECT{0, 0, 120, 160});
        std::string rec = GdiTakeRecording(dc);
        DeleteDC(dc);
        return rec;
    }

    DialogDriver m_driver;
    TLDlgFormInfo m_dlg;
};

}  // namespace

TEST_F(FormDialog, KindsSetPaperGridAndStyle) {
    // 200 characters turns the portrait paper to landscape first.
    ASSERT_EQ(Run([](HWND hDlg) { Click(hDlg, IDC_FI_KIND_FIRST + FORM_KIND_200); }), IDOK);
    EXPECT_EQ(m_dlg.m_form.m_byKind, FORM_KIND_200);
    // Width and height have changed places: the form was given 210 by 297 mm.
    EXPECT_EQ(m_dlg.m_form.m_nPaperWidth, Twips(297));
    EXPECT_EQ(m_dlg.m_form.m_nPaperHeight, Twips(210));
    EXPECT_FALSE(m_dlg.m_bPortrait);

    // 400 characters on portrait A4: 20 by 20 red cells of 8 mm with a quarter's gap, centred.
    m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_GRID);
    bool gapsChecked = false, indentChecked = false, portrait = false;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  // The button's id is the first kind's id plus the kind, so the ids must run in
                  // the order of the kinds.
                  Click(hDlg, IDC_FI_KIND_FIRST + FORM_KIND_400);
                  gapsChecked = Checked(hDlg, IDC_FI_ROW_GAPS);
                  indentChecked = Checked(hDlg, IDC_FI_INDENT);
                  portrait = Checked(hDlg, IDC_FI_PORTRAIT);
              }),
              IDOK);
    const TLFormInfo& f = m_dlg.m_form;
    EXPECT_EQ(f.m_wColumns, 20);
    EXPECT_EQ(f.m_wRows, 20);
    EXPECT_EQ(f.m_nCellWidth, Twips(8));
    EXPECT_EQ(f.m_crOutline, COLORREF(0x0000FF));
    EXPECT_EQ(f.m_crInner, COLORREF(0x0000FF));
    EXPECT_EQ(f.m_byRowGapPercent, 25);
    EXPECT_EQ(f.m_wFlags & (FORM_ROW_GAPS | FORM_INDENT), FORM_ROW_GAPS | FORM_INDENT);
    EXPECT_TRUE(gapsChecked);
    EXPECT_TRUE(indentChecked);
    EXPECT_TRUE(portrait);
    // 20 cells of 454 twips take 9080 of the paper's 11906. The remaining 2826 is halved, 1413 for
    // each side.
    EXPECT_EQ(f.m_rcMargins.left, 1413);
    EXPECT_EQ(f.m_rcMargins.right, 1413);
}

// The form holds twips while margins are entered in millimetres, so OK must not convert untouched
// fields back. A margin of 1413 twips rounded to 25 mm would return as 1417.
TEST_F(FormDialog, OkWithoutAChangeKeepsTheForm) {
    TLFormInfo before;
    before.CopyFrom(m_dlg.m_form);
    ASSERT_EQ(Run([](HWND) {}), IDOK);
    EXPECT_TRUE(before.IsEqual(&m_dlg.m_form));
}

// Keys through the input queue: a count typed past its bound waits while it is typed; Enter then
// refuses it with the field's message and gives the field the focus back, and the value retyped
// there is what Enter applies.
TEST_F(FormDialog, EnterRefusesAValueOutOfRangeAndTakesItsRetyping) {
    MessageBoxRecorder recorder;
    std::u16string typed, kept;
    bool stayed = false, focused = false;
    // Queued directly because Run would press OK at the end, and here the Enter key has to close
    // the dialog.
    m_driver.Queue([&](HWND hDlg) {
        DialogDriver::Click(GetDlgItem(hDlg, IDC_FI_ROWS));
        // End, then Home with the flag set, selects the whole text, so the digits replace the old
        // count instead of adding to it.
        DialogDriver::Key(VK_END);
        DialogDriver::Key(VK_HOME, true);
        for (UINT vk : {UINT('3'), UINT('0'), UINT('0')}) DialogDriver::Key(vk);
        // Keys are handled only after the script returns to the message loop, so the field is read
        // in a later step. The handle is captured by value because the outer script's parameter is
        // gone by then.
        DialogDriver::Then([&, hDlg] {
            typed = FormDialogText(hDlg, IDC_FI_ROWS);
            DialogDriver::Key(VK_RETURN);
            DialogDriver::Then([&, hDlg] {
                stayed = IsWindowVisible(hDlg) != 0;
                focused = GetFocus() == GetDlgItem(hDlg, IDC_FI_ROWS);
                kept = FormDialogText(hDlg, IDC_FI_ROWS);
                // Nothing is selected here first. The result of 15 therefore also shows that the
                // refused text was selected when the focus came back.
                for (UINT vk : {UINT('1'), UINT('5'), UINT(VK_RETURN)}) DialogDriver::Key(vk);
            });
        });
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(typed, u"300");
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    // The box took the focus from the field without settling it.
    EXPECT_EQ(kept, u"300");
    // Exactly one box: the second Enter accepts 15 without a message.
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, u"1에서 200 사이의 값을 입력하십시오.");
    EXPECT_EQ(m_dlg.m_form.m_wRows, 15);
    EXPECT_EQ(m_dlg.m_form.m_byKind, FORM_KIND_USER);
}

// Leaving a field corrects it silently to the nearest bound, whereas Enter in the field refuses
// the value with a message.
TEST_F(FormDialog, TypedValuesAreClampedWhenTheFieldIsLeft) {
    struct Case {
        int id;
        const char16_t* typed;
        int shown;
        std::function<LONG(const TLFormInfo&)> stored;
        LONG want;
    };
    // Margins are shown in millimetres and stored in twips, so 150 becomes 100 in the field and
    // 5669 in the form. Counts and the gap percentage are stored as shown.
    const Case cases[] = {
        {IDC_FI_MARGIN_TOP, u"5", 5, [](const TLFormInfo& f) { return f.m_rcMargins.top; }, 283},
        {IDC_FI_MARGIN_TOP, u"150", 100, [](const TLFormInfo& f) { return f.m_rcMargins.top; }, Twips(100)},
        {IDC_FI_COLUMNS, u"0", 1, [](const TLFormInfo& f) { return LONG(f.m_wColumns); }, 1},
        {IDC_FI_ROWS, u"300", 200, [](const TLFormInfo& f) { return LONG(f.m_wRows); }, 200},
        {IDC_FI_GAP, u"60", 50, [](const TLFormInfo& f) { return LONG(f.m_byRowGapPercent); }, 50},
    };
    for (const Case& c : cases) {
        // Starts each case afresh; otherwise the single column left by one case would still be
        // there in the next.
        m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_400);
        int shown = -1;
        ASSERT_EQ(Run([&](HWND hDlg) {
                      Enter(hDlg, c.id, c.typed);
                      shown = Number(hDlg, c.id);
                  }),
                  IDOK);
        EXPECT_EQ(shown, c.shown) << c.id << " " << c.shown;
        EXPECT_EQ(c.stored(m_dlg.m_form), c.want) << c.id << " " << c.shown;
    }
}

TEST_F(FormDialog, TypingChoosesWhatTheFieldNeeds) {
    // Characters per line: the kind becomes user-defined as soon as something is typed.
    m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_400);
    bool user = false;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  // The focus stays in the field throughout, so the kind must react to the change
                  // of text and not to leaving the field.
                  SetFocus(GetDlgItem(hDlg, IDC_FI_COLUMNS));
                  SetDlgItemTextW(hDlg, IDC_FI_COLUMNS, u"1");
                  user = Checked(hDlg, IDC_FI_KIND_USER) && !Checked(hDlg, IDC_FI_KIND_FIRST + FORM_KIND_400);
                  SetDlgItemTextW(hDlg, IDC_FI_COLUMNS, u"15");
              }),
              IDOK);
    EXPECT_TRUE(user);
    EXPECT_EQ(m_dlg.m_form.m_byKind, FORM_KIND_USER);

    // The note area: typing its height checks it.
    m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_400);
    // Cleared first, so that a checked box afterwards can only come from the typing.
    m_dlg.m_form.m_wFlags &= WORD(~FORM_NOTE_AREA);
    bool noteChecked = false;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  Enter(hDlg, IDC_FI_NOTE_HEIGHT, u"20");
                  noteChecked = Checked(hDlg, IDC_FI_NOTE_AREA);
              }),
              IDOK);
    EXPECT_TRUE(noteChecked);
    EXPECT_TRUE(m_dlg.m_form.m_wFlags & FORM_NOTE_AREA);
    EXPECT_EQ(m_dlg.m_form.m_nNoteHeight, Twips(20));
}

TEST_F(FormDialog, LineButtonsEditTheOutlineAndInnerPens) {
    m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_400);
    m_dlg.m_form.m_byOutlineWidth = 255;  // wider than a byte holds: shown as the widest entry
    const BYTE innerWidth = m_dlg.m_form.m_byInnerWidth;
    int shownWidth = -1;
    // Scripts are used up in the order the dialogs open: the form, the outline's lines, the inner
    // lines. The first click returns only when the outline's dialog has closed, so the two never
    // overlap.
    m_driver.Queue([this](HWND hDlg) {
        Pump();
        Click(hDlg, IDC_FI_OUTLINE);
        Click(hDlg, IDC_FI_INNER);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    // The outline's pen: the widest entry is shown, 0.4 mm chosen.
    m_driver.Queue([&](HWND hLine) {
        auto* width =
            static_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(hLine, IDC_LINEATTR_WIDTH)));
        shownWidth = width->GetValue();
        width->Choose(3);
        DialogDriver::Click(GetDlgItem(hLine, IDOK));
    });
    // The inner pen's dialog is cancelled.
    m_driver.Queue([](HWND hLine) { DialogDriver::Click(GetDlgItem(hLine, IDCANCEL)); });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    // The widest entry is 284 twips, about 5 mm, which a byte cannot hold. The stored 255 must
    // still select that entry.
    EXPECT_EQ(shownWidth, LineWidthTwipsToIndex(284));
    EXPECT_EQ(m_dlg.m_form.m_byOutlineWidth, LineWidthIndexToTwips(3));
    EXPECT_EQ(m_dlg.m_form.m_byInnerWidth, innerWidth);
    // Without this count, an inner button that opened nothing would pass as well, since its width
    // is expected to stay the same.
    EXPECT_EQ(m_driver.Started(), 3);
}

// A multi-line style stores the width it paints with, not the width field; the line kind stays.
TEST_F(FormDialog, LineButtonStoresTheStylesOwnWidthAndKeepsTheKind) {
    m_dlg.m_form.SetFormKind(Twips(210), Twips(297), FORM_KIND_400);
    // The value is set beforehand so that finding 3 again proves OK in the line dialog did not
    // reset it.
    m_dlg.m_form.m_byOutlineCap = 3;
    m_driver.Queue([this](HWND hDlg) {
        Pump();
        Click(hDlg, IDC_FI_OUTLINE);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    m_driver.Queue([&](HWND hLine) {
        static_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(hLine, IDC_LINEATTR_WIDTH)))
            ->Choose(5);
        // The picker's positions differ from the stored style numbers, so style 9 is converted to
        // its position before it is chosen.
        static_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(hLine, IDC_LINEATTR_STYLE)))
            ->Choose(LineStyleToPickerIndex(9));  // triple
        DialogDriver::Click(GetDlgItem(hLine, IDOK));
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_form.m_byOutlineStyle, 9);
    // 8 is the width belonging to style 9; the entry chosen in the width picker does not reach the
    // form.
    EXPECT_EQ(m_dlg.m_form.m_byOutlineWidth, 8);
    EXPECT_EQ(m_dlg.m_form.m_byOutlineCap, 3);
}

// The dialog opens centred on the screen (it has no owner here), kept on the screen where it is wider.
TEST_F(FormDialog, OpensCentred) {
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    RECT dialog{};
    // The rectangle is taken while the dialog is open, as its window is destroyed before Run
    // returns.
    Run([&](HWND hDlg) { GetWindowRect(hDlg, &dialog); });
    const int cx = dialog.right - dialog.left, cy = dialog.bottom - dialog.top;
    // The expected top has no lower limit of 0, so it holds only for a dialog that fits the
    // screen's height.
    ASSERT_LT(cy, cyScreen);
    EXPECT_NEAR(dialog.top, (cyScreen - cy) / 2, 1);
    // On a screen 640 wide, a dialog of 700 would start at -30 and is expected at 0 instead. The
    // tolerance of 1 allows for halving an odd difference.
    EXPECT_NEAR(dialog.left, std::max(0, (cxScreen - cx) / 2), 1);
}
