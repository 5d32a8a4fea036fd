/*
 * Edits a page form held in m_form and keeps the controls, the form and the preview in step. A
 * command from a control is routed by OnCommand to a handler that changes m_form, and the handlers
 * that affect the layout end in Relayout, which lays the form out, writes the values back into the
 * controls and redraws. Since those writes send notifications of their own, m_bFilling is held
 * TRUE around them, and OnCommand takes no value from a control meanwhile. Typed numbers reach the
 * form when the field loses the focus, when its spin steps or on OK. Lengths are twips in the form
 * and whole millimetres in the fields.
 */
#include "ui/dlg_form_info.h"

#include <algorithm>
#include <utility>

#include "drawing/draw_obj.h"
#include "layout/gdi_helpers.h"
#include "model/base/mem_helpers.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"
#include "res/form_info_ids.h"
#include "ui/dlg_int_field.h"
#include "ui/dlg_line_attr.h"
#include "ui/dlg_page_number.h"
#include "ui/preview_paint.h"
#include "ui/spin_field.h"

namespace {

// A stored line width of 255 stands for anything wider; the pen is given the widest list entry.
constexpr int kWideLine = 284;

// Each row gives the spin, its field and the lowest and highest value. The same table sets the
// spin ranges, limits the fields to digits, tells OnCommand which ids are number fields and
// supplies the bounds for settling a value.
constexpr TLSpinField kFormInfoSpins[] = {
    {IDC_FI_COLUMNS_SPIN, IDC_FI_COLUMNS, 0, 200},
    {IDC_FI_ROWS_SPIN, IDC_FI_ROWS, 0, 200},
    {IDC_FI_GAP_SPIN, IDC_FI_GAP, 0, 50},
    {IDC_FI_NOTE_HEIGHT_SPIN, IDC_FI_NOTE_HEIGHT, 0, 50},
    {IDC_FI_WIDTH_SPIN, IDC_FI_WIDTH, 100, 999},
    {IDC_FI_HEIGHT_SPIN, IDC_FI_HEIGHT, 100, 999},
    {IDC_FI_MARGIN_TOP_SPIN, IDC_FI_MARGIN_TOP, 0, 100},
    {IDC_FI_MARGIN_BOTTOM_SPIN, IDC_FI_MARGIN_BOTTOM, 0, 100},
    {IDC_FI_MARGIN_LEFT_SPIN, IDC_FI_MARGIN_LEFT, 0, 100},
    {IDC_FI_MARGIN_RIGHT_SPIN, IDC_FI_MARGIN_RIGHT, 0, 100},
};

// What a field takes when it is left or confirmed: a count of at least one, the spins' other ranges.
void FormFieldBounds(int nID, int* pLow, int* pHigh) {
    // The counts may step down to 0 with the spin but settle at 1 or more, so columns take 1 to
    // 200 while the gap keeps its 0 to 50. An id outside the table gets the bounds 0 and 0.
    for (const TLSpinField& s : kFormInfoSpins) {
        if (s.field != nID) continue;
        *pLow = nID == IDC_FI_COLUMNS || nID == IDC_FI_ROWS ? 1 : s.low;
        *pHigh = s.high;
        return;
    }
    *pLow = *pHigh = 0;
}

// The check boxes and the flags they stand for.
constexpr struct {
    int id;
    WORD flag;
} kChecks[] = {{IDC_FI_NOTE_AREA, FORM_NOTE_AREA}, {IDC_FI_ROW_GAPS, FORM_ROW_GAPS},
               {IDC_FI_INDENT, FORM_INDENT},       {IDC_FI_SHOW, FORM_SHOW},
               {IDC_FI_PRINT, FORM_PRINT},         {IDC_FI_COVER, FORM_COVER_PAGE}};

}  // namespace

TLDlgFormInfo::TLDlgFormInfo(CWnd* pParent) : CDialog(IDD, pParent), m_preview(this, IDC_FI_PREVIEW) {}

TLDlgFormInfo::~TLDlgFormInfo() = default;

// m_bFilling is TRUE from construction, so notifications sent while the controls are created and
// filled leave m_form alone. ShowValues restores the flag as it found it, which is why it has to
// be cleared here, after the call.
BOOL TLDlgFormInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_bInitialising = TRUE;
    m_preview.Create();
    // Orientation is derived from the size the caller gave, whatever m_bPortrait held before. A
    // square sheet counts as portrait.
    m_bPortrait = m_form.m_nPaperWidth <= m_form.m_nPaperHeight;
    SetSpinRanges(this, kFormInfoSpins);
    for (const TLSpinField& s : kFormInfoSpins) AcceptDigitsOnly(this, {s.field});
    // The names are added in index order because OnPaper uses the combo's selection directly as a
    // standard paper index.
    for (int i = 0; i < GetStandardPaperCount(); ++i)
        SendDlgItemMessage(IDC_FI_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetStandardPaperName(i)));
    ShowValues();
    m_bFilling = FALSE;
    m_bInitialising = FALSE;
    return TRUE;
}

void TLDlgFormInfo::OnOK() {
    // OK with the focus in a field: a value out of range is refused with its message, one within
    // range is applied as leaving the field would.
    const int focus = ::GetDlgCtrlID(::GetFocus());
    // The parent test makes sure the focused window is a direct child of this dialog, as a control
    // elsewhere could have the same id.
    if (IsSpinField(focus, kFormInfoSpins) && ::GetParent(::GetFocus()) == m_hWnd) {
        int low = 0, high = 0;
        FormFieldBounds(focus, &low, &high);
        // Returning before the base call keeps the dialog open on a refused value.
        if (!ConfirmIntField(this, focus, low, high)) return;
        // Called directly so that the value is in m_form before the dialog ends and the caller
        // reads it.
        OnCommand(MAKEWPARAM(focus, EN_KILLFOCUS), 0);
    }
    CDialog::OnOK();
}

int TLDlgFormInfo::SettleField(int nID) {
    int low = 0, high = 0;
    FormFieldBounds(nID, &low, &high);
    return SettleIntField(this, nID, low, high, m_bFilling);
}

// Fills the controls from m_form without the changes being taken as typing. The earlier state of
// m_bFilling is put back rather than cleared, so a call made during initialisation does not end
// the protection early.
void TLDlgFormInfo::ShowValues() {
    const BOOL filling = m_bFilling;
    m_bFilling = TRUE;
    const TLFormInfo& f = m_form;
    // The kind buttons must have consecutive ids in the order of the kind values. A stored kind
    // above FORM_KIND_USER selects the user button.
    CheckRadioButton(IDC_FI_KIND_FIRST, IDC_FI_KIND_USER,
                     IDC_FI_KIND_FIRST + std::min<int>(f.m_byKind, FORM_KIND_USER));
    WriteIntField(this, IDC_FI_COLUMNS, f.m_wColumns, m_bFilling);
    WriteIntField(this, IDC_FI_ROWS, f.m_wRows, m_bFilling);
    WriteIntField(this, IDC_FI_MARGIN_TOP, TwipToMm(f.m_rcMargins.top), m_bFilling);
    WriteIntField(this, IDC_FI_MARGIN_BOTTOM, TwipToMm(f.m_rcMargins.bottom), m_bFilling);
    WriteIntField(this, IDC_FI_MARGIN_LEFT, TwipToMm(f.m_rcMargins.left), m_bFilling);
    WriteIntField(this, IDC_FI_MARGIN_RIGHT, TwipToMm(f.m_rcMargins.right), m_bFilling);
    SendDlgItemMessage(IDC_FI_PAPER, CB_SETCURSEL,
                       WPARAM(FindStandardPaper(f.m_nPaperWidth, f.m_nPaperHeight)));
    WriteIntField(this, IDC_FI_WIDTH, TwipToMm(f.m_nPaperWidth), m_bFilling);
    WriteIntField(this, IDC_FI_HEIGHT, TwipToMm(f.m_nPaperHeight), m_bFilling);
    CheckRadioButton(IDC_FI_LANDSCAPE, IDC_FI_PORTRAIT, m_bPortrait ? IDC_FI_PORTRAIT : IDC_FI_LANDSCAPE);
    for (const auto& c : kChecks) CheckDlgButton(c.id, (f.m_wFlags & c.flag) ? BST_CHECKED : BST_UNCHECKED);
    WriteIntField(this, IDC_FI_GAP, f.m_byRowGapPercent, m_bFilling);
    WriteIntField(this, IDC_FI_NOTE_HEIGHT, TwipToMm(f.m_nNoteHeight), m_bFilling);
    m_bFilling = filling;
}

// Handles the dialog's own controls and passes other ids, such as the OK button's, to the base
// class. Clicks and selections act at once; a number field acts in two stages, with EN_CHANGE
// adjusting what the typing implies and EN_KILLFOCUS taking the number itself.
BOOL TLDlgFormInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (nID >= IDC_FI_KIND_FIRST && nID <= IDC_FI_KIND_USER) {
        if (nCode == BN_CLICKED && !m_bFilling) OnKind(nID - IDC_FI_KIND_FIRST);
        return TRUE;
    }
    for (const auto& c : kChecks) {
        if (c.id != nID) continue;
        if (nCode == BN_CLICKED && !m_bFilling) OnFlag(nID, c.flag);
        return TRUE;
    }
    switch (nID) {
        case IDC_FI_PAPER:
            if (nCode == CBN_SELCHANGE && !m_bFilling) OnPaper();
            return TRUE;
        case IDC_FI_LANDSCAPE:
        case IDC_FI_PORTRAIT:
            if (nCode == BN_CLICKED && !m_bFilling) OnOrientation(nID == IDC_FI_LANDSCAPE);
            return TRUE;
        case IDC_FI_OUTLINE:
        case IDC_FI_INNER:
            if (nCode == BN_CLICKED) OnLineAttr(nID == IDC_FI_OUTLINE);
            return TRUE;
        case IDC_FI_PAGE_NUMBER:
            if (nCode == BN_CLICKED) OnPageNumber();
            return TRUE;
        default:
            break;
    }
    if (!IsSpinField(nID, kFormInfoSpins)) return CDialog::OnCommand(wParam, lParam);
    // Marks that nothing has been typed since the focus arrived. The first change clears it, so
    // the paper combo is switched to the user-defined entry once per visit to a size field.
    if (nCode == EN_SETFOCUS) m_bEditing = TRUE;
    if (nCode == EN_CHANGE && !m_bFilling) {
        // The first change after the focus arrives says what the typing means.
        if (m_bEditing && (nID == IDC_FI_WIDTH || nID == IDC_FI_HEIGHT)) {
            const BOOL filling = m_bFilling;
            m_bFilling = TRUE;
            SendDlgItemMessage(IDC_FI_PAPER, CB_SETCURSEL, PAPER_USER_DEFINED);
            m_bFilling = filling;
        }
        // Unlike the paper switch above, these run on each change and alter m_form before the
        // number is settled: a typed count makes the kind user-defined, and a typed gap or note
        // height turns on the matching flag and box.
        if (nID == IDC_FI_COLUMNS || nID == IDC_FI_ROWS) {
            m_form.m_byKind = FORM_KIND_USER;
            CheckRadioButton(IDC_FI_KIND_FIRST, IDC_FI_KIND_USER, IDC_FI_KIND_USER);
        } else if (nID == IDC_FI_GAP) {
            m_form.m_wFlags |= FORM_ROW_GAPS;
            CheckDlgButton(IDC_FI_ROW_GAPS, BST_CHECKED);
        } else if (nID == IDC_FI_NOTE_HEIGHT) {
            m_form.m_wFlags |= FORM_NOTE_AREA;
            CheckDlgButton(IDC_FI_NOTE_AREA, BST_CHECKED);
        }
        m_bEditing = FALSE;
    }
    // A focus loss while the field helpers' message is showing is not the user leaving the field,
    // so the value is not settled then.
    if (nCode == EN_KILLFOCUS && !IntFieldMessageShown()) {
        m_bEditing = FALSE;
        // The margin ids must run without a break from top to right. The final else is the note
        // height, the one spin field left over.
        if (nID == IDC_FI_WIDTH || nID == IDC_FI_HEIGHT)
            OnSizeDone(nID);
        else if (nID >= IDC_FI_MARGIN_TOP && nID <= IDC_FI_MARGIN_RIGHT)
            OnMarginDone(nID);
        else if (nID == IDC_FI_COLUMNS || nID == IDC_FI_ROWS)
            OnCountDone(nID);
        else if (nID == IDC_FI_GAP)
            OnGapDone();
        else
            OnNoteDone();
    }
    return TRUE;
}

// The preview button's drawing is tried first, then spin steps, then the base class.
// SteppedSpinField gives the id of the field whose spin moved, or 0 when the message is something
// else.
LRESULT TLDlgFormInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_preview.OnDrawItem(message, wParam, lParam,
                             [this](HDC dc, const RECT& item) { DrawPreview(dc, item); }))
        return TRUE;
    // A spin step applies as leaving its field does.
    if (const int field = SteppedSpinField(message, lParam, kFormInfoSpins)) {
        OnCommand(MAKEWPARAM(field, EN_KILLFOCUS), 0);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void TLDlgFormInfo::RedrawPreview() {
    if (!m_bInitialising) m_preview.Redraw();
}

// The form is laid out before the values are shown, so the controls display what the layout leaves
// in the form and not what was typed.
void TLDlgFormInfo::Relayout() {
    m_form.Layout();
    ShowValues();
    RedrawPreview();
}

void TLDlgFormInfo::RestyleAndFit() {
    m_form.SetStyleByKind();
    m_form.FitMarginsToGrid();
    Relayout();
}

// FORM_KIND_200 needs a landscape sheet: 210 by 297 mm becomes 297 by 210, while a square or
// already wide sheet is left as it is. The swap and the new kind come before the grid, style and
// margin calls, which work from the values in the form.
void TLDlgFormInfo::OnKind(int nKind) {
    if (nKind == FORM_KIND_200 && m_form.m_nPaperWidth < m_form.m_nPaperHeight) {
        std::swap(m_form.m_nPaperWidth, m_form.m_nPaperHeight);
        m_bPortrait = FALSE;
    }
    m_form.m_byKind = BYTE(nKind);
    m_form.SetGridByKind();
    RestyleAndFit();
}

void TLDlgFormInfo::OnPaper() {
    const int index = int(SendDlgItemMessage(IDC_FI_PAPER, CB_GETCURSEL));
    // The user-defined entry and an empty selection carry no size, so m_form stays as it is and
    // ShowValues sets the combo again from the current paper size.
    if (index < 0 || index == PAPER_USER_DEFINED || index >= GetStandardPaperCount()) {
        ShowValues();
        return;
    }
    SIZE size{};
    GetStandardPaperSize(index, &size);
    // Sorting the sides makes the result independent of how the paper table orders them. A 210 by
    // 297 paper chosen in landscape is stored as 297 wide and 210 high.
    const int shortSide = std::min(size.cx, size.cy), longSide = std::max(size.cx, size.cy);
    m_form.m_nPaperWidth = m_bPortrait ? shortSide : longSide;
    m_form.m_nPaperHeight = m_bPortrait ? longSide : shortSide;
    RestyleAndFit();
}

void TLDlgFormInfo::OnOrientation(bool bLandscape) {
    TLFormInfo& f = m_form;
    // The sides are swapped when they contradict the chosen orientation, so clicking the one
    // already in force keeps the size, though the grid is still reset to the kind's. A square
    // sheet is never swapped; for it m_bPortrait alone records the choice.
    if (bLandscape ? f.m_nPaperWidth < f.m_nPaperHeight : f.m_nPaperWidth > f.m_nPaperHeight)
        std::swap(f.m_nPaperWidth, f.m_nPaperHeight);
    m_bPortrait = !bLandscape;
    f.SetGridByKind();
    f.FitMarginsToGrid();
    Relayout();
}

void TLDlgFormInfo::OnSizeDone(int nID) {
    const int twips = MmToTwip(SettleField(nID));
    LONG& stored = nID == IDC_FI_WIDTH ? m_form.m_nPaperWidth : m_form.m_nPaperHeight;
    // Compared in whole millimetres, so passing through an unchanged field neither replaces a
    // stored size finer than a millimetre nor restyles the form.
    if (TwipToMm(stored) == TwipToMm(twips)) return;
    stored = twips;
    // A typed size can turn the sheet: changing the width of a 210 by 297 sheet to 300 makes it
    // landscape.
    m_bPortrait = m_form.m_nPaperWidth <= m_form.m_nPaperHeight;
    RestyleAndFit();
}

void TLDlgFormInfo::OnMarginDone(int nID) {
    const int mm = SettleField(nID);
    LONG* margins[] = {&m_form.m_rcMargins.top, &m_form.m_rcMargins.bottom, &m_form.m_rcMargins.left,
                       &m_form.m_rcMargins.right};
    // The array order must match the consecutive margin ids: top, bottom, left, right. The left
    // margin's id, for example, gives index 2.
    LONG& stored = *margins[nID - IDC_FI_MARGIN_TOP];
    if (TwipToMm(stored) == mm) return;
    stored = MmToTwip(mm);
    // The margins are not fitted to the grid here, as RestyleAndFit would do, since that would
    // work on the margin just typed.
    Relayout();
}

void TLDlgFormInfo::OnCountDone(int nID) {
    const WORD count = WORD(SettleField(nID));
    WORD& stored = nID == IDC_FI_COLUMNS ? m_form.m_wColumns : m_form.m_wRows;
    // The kind needs no change here, because typing into either count has already made it
    // user-defined in OnCommand.
    if (stored == count) return;
    stored = count;
    Relayout();
}

void TLDlgFormInfo::OnGapDone() {
    // The field's upper bound of 50 keeps the value within a BYTE.
    const BYTE gap = BYTE(SettleField(IDC_FI_GAP));
    if (m_form.m_byRowGapPercent == gap) return;
    m_form.m_byRowGapPercent = gap;
    Relayout();
}

void TLDlgFormInfo::OnNoteDone() {
    const int mm = SettleField(IDC_FI_NOTE_HEIGHT);
    if (TwipToMm(m_form.m_nNoteHeight) == mm) return;
    m_form.m_nNoteHeight = MmToTwip(mm);
    Relayout();
}

void TLDlgFormInfo::OnFlag(int nID, WORD wFlag) {
    // The button has already changed state when its click arrives, so the flag is copied from the
    // box and not toggled.
    if (IsDlgButtonChecked(nID) == BST_CHECKED)
        m_form.m_wFlags |= wFlag;
    else
        m_form.m_wFlags &= WORD(~wFlag);
    // This flag decides whether the preview draws the grid or a plain grey outline; no layout is
    // needed for that.
    if (wFlag == FORM_SHOW) {
        RedrawPreview();
        return;
    }
    if (wFlag == FORM_NOTE_AREA) m_form.FitMarginsToGrid();
    Relayout();
}

// The references pick the outline's or the inner lines' four attributes, so one body serves both
// buttons. They point into m_form, and nothing is written through them until the line dialog
// returns IDOK.
void TLDlgFormInfo::OnLineAttr(bool bOutline) {
    BYTE& style = bOutline ? m_form.m_byOutlineStyle : m_form.m_byInnerStyle;
    BYTE& width = bOutline ? m_form.m_byOutlineWidth : m_form.m_byInnerWidth;
    COLORREF& color = bOutline ? m_form.m_crOutline : m_form.m_crInner;
    BYTE& kind = bOutline ? m_form.m_byOutlineCap : m_form.m_byInnerCap;
    TLDrawLine line;
    line.m_pen.m_nStyle = style;
    // Together with the clamp below this keeps wide lines stable: 255 opens as 284, and a returned
    // width of 284 is stored as 255 again.
    line.m_pen.m_nWidth = width == 255 ? kWideLine : width;
    line.m_pen.m_crLine = color;
    line.m_pen.m_nAuxValue = kind;  // the line kind rides in the pen's cap
    line.m_pen.UpdateWidthParts();
    TLDlgLineAttr dlg(this);
    dlg.SetSource(&line);
    if (dlg.DoModal() != IDOK) return;
    dlg.ApplyTo(&line);
    style = BYTE(line.m_pen.m_nStyle);
    // The width the style paints with: the multi-line styles have their own.
    width = BYTE(std::clamp(line.m_pen.GetWidthForStyle(), 0, 255));
    color = line.m_pen.m_crLine;
    kind = BYTE(line.m_pen.m_nAuxValue);
    RedrawPreview();
}

// Hands the page number dialog the form's current paper and margins, including changes not yet
// confirmed here. The numbering goes into m_pagination and does not affect the grid, so a redraw
// is enough.
void TLDlgFormInfo::OnPageNumber() {
    TLDlgPageNumber dlg(this);
    dlg.m_nPaperWidth = m_form.m_nPaperWidth;
    dlg.m_nPaperHeight = m_form.m_nPaperHeight;
    dlg.m_rcMargins = m_form.m_rcMargins;
    dlg.m_nPageCount = m_nPageCount;
    dlg.m_nCurrentPage = m_nCurrentPage;
    dlg.m_byScope = PAGENUM_SCOPE_ALL;
    dlg.m_bApplyAnew = 1;
    dlg.m_bDoubleSided = 0;
    if (EditPageNumbering(dlg, m_pagination)) RedrawPreview();
}

void TLDlgFormInfo::DrawPreview(HDC dc, const RECT& item) {
    const TLFormInfo& f = m_form;
    const int w = f.m_nPaperWidth, h = f.m_nPaperHeight;
    // Guards the divisions by the paper size below.
    if (w <= 0 || h <= 0) return;
    // Pixels per twip, the smaller of the two ratios so that the whole sheet fits, less two
    // pixels. An item of 402 by 502 with paper of 12800 by 16000 gives 0.03125, a 400 by 500 sheet
    // placed at 1, 1. The item is taken to start at 0, 0, since right and bottom serve as its
    // width and height.
    const float scale = std::min(float(item.right - 2) / float(w), float(item.bottom - 2) / float(h));
    const int x0 = int((float(item.right) - float(w) * scale) * 0.5f);
    const int y0 = int((float(item.bottom) - float(h) * scale) * 0.5f);
    FillPreviewBackground(dc, item);
    RECT paper = {x0, y0, x0 + int(float(w) * scale + 0.5f), y0 + int(float(h) * scale + 0.5f)};
    DrawPreviewPaper(dc, paper);

    RECT area;
    // Continuing that example with left and right margins of 1600 twips, or 50 pixels: left is 1 +
    // 50 = 51, and right is 51 + 300 + 1 = 352.
    area.left = int(float(x0) + float(f.m_rcMargins.left) * scale + 0.5f);
    area.top = int(float(y0) + float(f.m_rcMargins.top) * scale + 0.5f);
    area.right = int(float(area.left) + float(w - f.m_rcMargins.left - f.m_rcMargins.right) * scale + 1.0f);
    area.bottom = int(float(area.top) + float(h - f.m_rcMargins.top - f.m_rcMargins.bottom) * scale + 1.0f);
    if (f.m_wFlags & FORM_SHOW) {
        CDC cdc;
        cdc.Attach(dc);
        f.DrawGrid(&cdc, &area);
        // The device context belongs to the caller; without the detach, the CDC would delete it on
        // destruction.
        cdc.Detach();
    } else {
        DrawRectOutline(dc, &area, RGB(0xC0, 0xC0, 0xC0), 1, PS_SOLID);
    }
    const TLPaginationSection* section = m_pagination.GetSectionOfPage(short(m_nCurrentPage));
    if (!section || !(section->m_wFlags & PNF_SHOW)) return;
    // Counts on from the section's first number. With first number 5, a section starting at page 3
    // and current page 4, the result is 5 - 3 + 4 = 6. Zero and negative results are not drawn.
    const int number = section->m_nFirstNumber - section->m_nStart + m_nCurrentPage;
    if (number > 0) TLPagination::DrawPageNumber(section, dc, &area, number, scale, TRUE);
}
