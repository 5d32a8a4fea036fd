/*
 * Edits a page's column count, gaps, widths, direction and dividing line directly in the blocks of
 * the shared TLPageSetupInfo. Five row fields show up to three columns at a time, starting at
 * m_nFirst. Typing in them only marks an entry pending; leaving the field, stepping its spin,
 * scrolling or leaving the page sends it through ApplyField, which refits the row and refills the
 * fields. The count and the common gap go through FinishCountOrGap to ApplyCount. While the code
 * itself writes fields, m_bFilling keeps the resulting change notifications from passing as
 * typing.
 */
#include "ui/dlg_page_column.h"

#include <algorithm>

#include "drawing/line_width.h"
#include "layout/gdi_helpers.h"
#include "model/base/error_reporter.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/user.h"
#include "platform/win/wsprintf.h"
#include "res/page_setup_ids.h"
#include "ui/column_widths.h"
#include "ui/dlg_control.h"
#include "ui/dlg_int_field.h"
#include "ui/dlg_page_setup.h"
#include "ui/page_setup_preview.h"
#include "ui/picker_button.h"
#include "ui/preview_paint.h"

namespace {

// The row fields in order: width, gap, width, gap, width.
constexpr int kRowFields[] = {IDC_PC_WIDTH1, IDC_PC_GAP1, IDC_PC_WIDTH2, IDC_PC_GAP2, IDC_PC_WIDTH3};
// Each spin has the index of the field it steps in kRowFields; FillRows and WindowProc rely on the
// match.
constexpr int kRowSpins[] = {IDC_PC_WIDTH1_SPIN, IDC_PC_GAP1_SPIN, IDC_PC_WIDTH2_SPIN, IDC_PC_GAP2_SPIN,
                             IDC_PC_WIDTH3_SPIN};
// The highest first column that still leaves three columns in view.
constexpr int kMaxFirst = MAX_GROUP_COLUMNS - 3;

// An even result is a width and an odd one a gap; -1 means the control is not a row field.
int RowIndex(int nID) {
    for (int i = 0; i < 5; ++i)
        if (kRowFields[i] == nID) return i;
    return -1;
}

// The fields a user types into, in the order OK checks them.
constexpr int kTypedFields[] = {IDC_PC_COUNT,  IDC_PC_GAP,  IDC_PC_WIDTH1, IDC_PC_GAP1,
                                IDC_PC_WIDTH2, IDC_PC_GAP2, IDC_PC_WIDTH3};

}  // namespace

TLDlgPCColumn::TLDlgPCColumn() : CPropertyPage(IDD), m_typed(kTypedFields), m_preview(this, IDC_PS_PREVIEW) {}

TLDlgPCColumn::~TLDlgPCColumn() = default;

BOOL TLDlgPCColumn::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // m_pInfo has to be set before the page window is created.
    TLPageSetupInfo& info = *m_pInfo;
    m_bFilling = TRUE;
    m_preview.Create();
    SendDlgItemMessage(IDC_PC_COUNT_SPIN, UDM_SETRANGE32, 0, MAX_GROUP_COLUMNS);
    SendDlgItemMessage(IDC_PC_GAP_SPIN, UDM_SETRANGE32, 0, 124);
    for (int spin : kRowSpins) SendDlgItemMessage(spin, UDM_SETRANGE32, 0, 999);
    AcceptDigitsOnly(this, {IDC_PC_COUNT, IDC_PC_GAP});
    for (int field : kRowFields) AcceptDigitsOnly(this, {field});

    const TLColumn& block = *info.ShownBlock();
    const int count = block.GetColumnCount(0);
    WriteIntField(this, IDC_PC_COUNT, count, m_bFilling);
    // With fewer than two columns there is no gap to show, so the field starts at 6.
    WriteIntField(this, IDC_PC_GAP, count >= 2 ? block.m_wGap[0][0] : 6, m_bFilling);
    // Marks the loaded count as applied, so ApplyCount does nothing until the field holds a
    // different one.
    m_nAppliedCount = count;

    if (CTalPickerButton* style = GetDlgControl<CTalPickerButton>(this, IDC_PC_LINE_STYLE))
        style->SetValue(LineStyleToListIndex(block.m_nColumnLineStyle));
    if (CTalPickerButton* width = GetDlgControl<CTalPickerButton>(this, IDC_PC_LINE_WIDTH))
        width->SetValue(LineWidthTwipsToIndex(block.m_nColumnLineWidth));
    if (CTalPickerButton* color = GetDlgControl<CTalPickerButton>(this, IDC_PC_LINE_COLOR)) {
        color->SetExtraCell(1, FALSE);
        color->SetValue(block.m_nColumnLineColor);
    }
    m_bFilling = FALSE;
    return TRUE;
}

BOOL TLDlgPCColumn::OnSetActive() {
    if (!CPropertyPage::OnSetActive()) return FALSE;
    // The shared info is read again at each activation, so changes made to it while another tab
    // was up appear here.
    TLPageSetupInfo& info = *m_pInfo;
    m_bFilling = TRUE;
    CheckDlgButton(IDC_PS_ALL_PAGES, info.applyToAll ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_PC_HORIZONTAL, IDC_PC_VERTICAL,
                     info.ShownBlock()->m_bVertical ? IDC_PC_VERTICAL : IDC_PC_HORIZONTAL);
    const BOOL twoSided = info.pagination.m_byDoubleSided == 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PC_LEFT), twoSided);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PC_RIGHT), twoSided);
    m_nRowsCount = -1;
    FillRows();
    UpdateSideChecks();
    m_bFilling = FALSE;
    return TRUE;
}

BOOL TLDlgPCColumn::OnKillActive() {
    // OK, or another tab: a typed value the page does not take is named in a message and the page
    // stays; one it takes is applied as leaving its field would.
    for (int nID : m_typed.Ids()) {
        // Fields without typed text hold values the page wrote itself and need no check.
        if (!m_typed.Has(nID)) continue;
        int low = 0, high = 0;
        FieldRange(nID, &low, &high);
        if (!ConfirmIntField(this, nID, low, high, FieldName(nID), nID == IDC_PC_COUNT ? u"" : u"mm"))
            return FALSE;
    }
    // With the focus still in the count or gap field, no focus loss has applied its value yet. It
    // is applied directly and not posted, so the layout is finished before the page is left.
    const int focus = ::GetDlgCtrlID(::GetFocus());
    if (::GetParent(::GetFocus()) == m_hWnd && (focus == IDC_PC_COUNT || focus == IDC_PC_GAP))
        FinishCountOrGap(focus, false);
    // Writes a row entry that is still pending and does nothing if there is none.
    ApplyField();
    return CPropertyPage::OnKillActive();
}

void TLDlgPCColumn::FieldRange(int nID, int* pLow, int* pHigh) const {
    const int high = std::max(FieldMaximum(nID), 0);
    int column = 0;
    // FieldEntry leaves this untouched for the count and common gap fields, so starting at true
    // gives them a lower limit of 0.
    bool gap = true;
    FieldEntry(nID, &column, &gap);
    // A column is at least a few millimetres wide, unless the page has less room.
    *pLow = gap ? 0 : std::min(int(kMinColumnEntry), high);
    *pHigh = high;
}

CString TLDlgPCColumn::FieldName(int nID) const {
    int column = 0;
    bool gap = false;
    if (!FieldEntry(nID, &column, &gap)) return FieldLabelName(::GetDlgItem(m_hWnd, nID));
    CString name;
    // The number is the column's place in the layout, not in the row: with m_nFirst at 2, the
    // third width field is named as column 5.
    name.Format(gap ? u"%d단 간격" : u"%d단 폭", column + 1);
    return name;
}

void TLDlgPCColumn::FinishCountOrGap(int nID, bool bPosted) {
    m_typed.Clear(nID);
    SettleIntField(this, nID, 0, FieldMaximum(nID), m_bFilling);
    // The count renumbers the columns; the gap only matters to a count not yet applied.
    const bool renumber = nID == IDC_PC_COUNT;
    // Posting lets the focus change or spin message finish before the fields are refilled and
    // enabled or disabled. OnCommand picks the request up and passes lParam on as the renumber
    // flag.
    if (bPosted)
        PostMessage(WM_COMMAND, IDC_PC_CMD_COUNT, renumber ? 1 : 0);
    else
        ApplyCount(renumber);
}

BOOL TLDlgPCColumn::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // The posted request carries 0 or 1 in lParam, where a control's notification carries a window
    // handle.
    if (nID == IDC_PC_CMD_COUNT && lParam <= 1) {
        ApplyCount(lParam == 1);
        return TRUE;
    }
    switch (nID) {
        case IDC_PC_LEFT:
        case IDC_PC_RIGHT:
            if (nCode == BN_CLICKED) OnSideCheck(nID == IDC_PC_LEFT);
            return TRUE;
        case IDC_PC_HORIZONTAL:
        case IDC_PC_VERTICAL:
            if (nCode == BN_CLICKED && !m_bFilling) OnDirection(nID == IDC_PC_VERTICAL);
            return TRUE;
        case IDC_PC_COUNT:
        case IDC_PC_GAP:
            m_typed.Note(nID, nCode, m_bFilling);
            // Leaving the field applies a value the page takes; any other stays as typed for OK.
            if (nCode == EN_KILLFOCUS && !m_bFilling && !IntFieldMessageShown() &&
                IntFieldHolds(this, nID, 0, FieldMaximum(nID)))
                FinishCountOrGap(nID, true);
            return TRUE;
        case IDC_PC_EVEN:
            if (nCode == BN_CLICKED) OnEven();
            return TRUE;
        case IDC_PS_ALL_PAGES:
            if (nCode == BN_CLICKED)
                m_pInfo->applyToAll = IsDlgButtonChecked(IDC_PS_ALL_PAGES) == BST_CHECKED;
            return TRUE;
        default:
            break;
    }
    if (RowIndex(nID) >= 0) {
        m_typed.Note(nID, nCode, m_bFilling);
        if (nCode == EN_SETFOCUS) OnFieldFocus(nID);
        if (nCode == EN_CHANGE && !m_bFilling) OnFieldChange(nID);
        // Focus lost to the field's own message box must not apply the entry.
        if (nCode == EN_KILLFOCUS && !IntFieldMessageShown()) ApplyField();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL TLDlgPCColumn::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const int nID = int(wParam);
    if (hdr && hdr->code == NM_CLICK &&
        (nID == IDC_PC_LINE_STYLE || nID == IDC_PC_LINE_WIDTH || nID == IDC_PC_LINE_COLOR)) {
        const int value = int(reinterpret_cast<const NMVALUE*>(lParam)->lValue);
        if (nID == IDC_PC_LINE_STYLE)
            ApplyToReached([](TLColumn& b, int v) { b.m_nColumnLineStyle = BYTE(ListIndexToLineStyle(v)); },
                           value);
        else if (nID == IDC_PC_LINE_WIDTH)
            ApplyToReached([](TLColumn& b, int v) { b.m_nColumnLineWidth = LineWidthIndexToTwips(v); },
                           value);
        else
            ApplyToReached([](TLColumn& b, int v) { b.m_nColumnLineColor = v; }, value);
        // Line style, width and colour do not affect the column entries, so the row fields need no
        // refill.
        RedrawPreview();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

LRESULT TLDlgPCColumn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_preview.OnDrawItem(message, wParam, lParam,
                             [this](HDC dc, const RECT& item) { DrawPreview(dc, item); }))
        return TRUE;
    // A nonzero lParam means the message comes from a control and not from the window's own scroll
    // bar.
    if (message == WM_VSCROLL && lParam) {
        const int nID = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (nID == IDC_PC_SCROLL) {
            OnScroll(LOWORD(wParam), short(HIWORD(wParam)));
            return 0;
        }
        if (nID == IDC_PC_COUNT_SPIN || nID == IDC_PC_GAP_SPIN) {
            // A step of the count or the gap applies as leaving the field does.
            FinishCountOrGap(nID == IDC_PC_COUNT_SPIN ? IDC_PC_COUNT : IDC_PC_GAP, true);
            return 0;
        }
        for (int i = 0; i < 5; ++i) {
            if (kRowSpins[i] != nID) continue;
            // A spin step edits its field and applies at once, held to the field's range.
            OnFieldFocus(kRowFields[i]);
            OnFieldChange(kRowFields[i]);
            ApplyField(true);
            return 0;
        }
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void TLDlgPCColumn::DrawPreview(HDC dc, const RECT& item) const {
    DrawPageSetupPreview(dc, item, *m_pInfo);
}

void TLDlgPCColumn::RedrawPreview() {
    m_preview.Redraw();
}

// Runs fn on the blocks the side selection reaches. As fn is a plain function pointer, a lambda
// passed here cannot capture, which is why the value travels as an argument.
void TLDlgPCColumn::ApplyToReached(void (*fn)(TLColumn& block, int value), int value) {
    TLPageSetupInfo& info = *m_pInfo;
    if (info.ReachesLeft()) fn(info.leftBlock, value);
    if (info.ReachesRight()) fn(info.rightBlock, value);
}

void TLDlgPCColumn::UpdateSideChecks() {
    const BYTE side = m_pInfo->sideSelection;
    // PSSIDE_SINGLE and PSSIDE_BOTH tick both boxes; a one-sided selection ticks only its own.
    CheckDlgButton(IDC_PC_LEFT, side != PSSIDE_RIGHT ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PC_RIGHT, side != PSSIDE_LEFT ? BST_CHECKED : BST_UNCHECKED);
}

void TLDlgPCColumn::OnSideCheck(bool bLeft) {
    BYTE& side = m_pInfo->sideSelection;
    // From both sides, a click unticks the clicked side and leaves the other. From one side, a
    // click on either box selects both, so the selection never becomes empty: with only left
    // selected, clicking left ends with both boxes ticked.
    if (side == PSSIDE_SINGLE)
        side = bLeft ? PSSIDE_LEFT : PSSIDE_RIGHT;
    else if (side == PSSIDE_BOTH)
        side = bLeft ? PSSIDE_RIGHT : PSSIDE_LEFT;
    else
        side = PSSIDE_BOTH;
    // The boxes are rewritten from the new selection, which may differ from the state the click
    // left them in.
    UpdateSideChecks();
    m_bFilling = TRUE;
    const TLColumn& block = *m_pInfo->ShownBlock();
    CheckRadioButton(IDC_PC_HORIZONTAL, IDC_PC_VERTICAL,
                     block.m_bVertical ? IDC_PC_VERTICAL : IDC_PC_HORIZONTAL);
    WriteIntField(this, IDC_PC_COUNT, block.GetColumnCount(0), m_bFilling);
    // The shown block may be another one now; taking its count as applied keeps the switch itself
    // from splitting the columns again.
    m_nAppliedCount = block.GetColumnCount(0);
    m_nRowsCount = -1;
    FillRows();
    m_bFilling = FALSE;
    RedrawPreview();
}

void TLDlgPCColumn::OnDirection(bool bVertical) {
    ApplyToReached([](TLColumn& b, int v) { b.m_bVertical = BYTE(v); }, bVertical ? 1 : 0);
    // The existing entries were made for the other direction's length, so they are worked out
    // anew, which also refreshes the fields and the preview.
    OnEven();
}

void TLDlgPCColumn::ApplyCount(bool bRenumber) {
    const int count = std::clamp(ReadIntField(this, IDC_PC_COUNT), 0, MAX_GROUP_COLUMNS);
    // A new gap with an unchanged count stops here; the gap is read when the count changes or when
    // OnEven runs.
    if (count == m_nAppliedCount) return;
    m_nAppliedCount = count;
    const int gap = std::max(ReadIntField(this, IDC_PC_GAP), 0);
    TLPageSetupInfo& info = *m_pInfo;
    const RECT paper = info.PaperRect();
    for (TLColumn* block : {&info.leftBlock, &info.rightBlock}) {
        // A block outside the side selection keeps its columns.
        if (block == &info.leftBlock ? !info.ReachesLeft() : !info.ReachesRight()) continue;
        block->SplitGroupWidths(&paper, 1, gap);
        block->SplitAllGroups(&paper, 0, count, gap);
        if (bRenumber) block->NumberColumns();
    }
    // The old scroll position may lie beyond the new count.
    m_nFirst = 0;
    FillRows();
    RedrawPreview();
}

void TLDlgPCColumn::OnEven() {
    TLPageSetupInfo& info = *m_pInfo;
    const RECT paper = info.PaperRect();
    const int gap = std::max(ReadIntField(this, IDC_PC_GAP), 0);
    if (info.ReachesLeft()) info.leftBlock.SetGroupCount(0, &paper, -1, gap);
    if (info.ReachesRight()) info.rightBlock.SetGroupCount(0, &paper, -1, gap);
    m_nRowsCount = -1;
    FillRows();
    RedrawPreview();
}

// The length the columns share, along their direction and less the margins: a paper width of 210
// with side margins of 30 each leaves 150.
int TLDlgPCColumn::Room(const TLColumn& block) const {
    const TLPaperSize& paper = m_pInfo->paper;
    return block.m_bVertical ? paper.m_nHeight - block.m_wTop - block.m_wBottom
                             : paper.m_nWidth - block.m_wLeft - block.m_wRight;
}

void TLDlgPCColumn::FillRows() {
    const TLColumn& block = *m_pInfo->ShownBlock();
    const int count = block.GetColumnCount(0);
    // Five columns allow at most 2, which shows columns 3 to 5; three or fewer always give 0.
    m_nFirst = std::clamp(m_nFirst, 0, std::max(count - 3, 0));
    // Saved and restored instead of cleared at the end, because some callers have the guard on
    // already and go on writing fields afterwards.
    const BOOL filling = m_bFilling;
    m_bFilling = TRUE;
    for (int i = 0; i < 3; ++i) {
        WCHAR label[16];
        wsprintfW(label, u"%d%s", m_nFirst + i + 1, u"단");
        SetDlgItemText(IDC_PC_LABEL1 + i, label);
    }
    for (int i = 0; i < 5; ++i) {
        // Two fields per column: with m_nFirst at 1, field 3 is the gap at index 2, between the
        // third and fourth columns.
        const int column = m_nFirst + i / 2;
        const bool gap = (i & 1) != 0;
        // A gap exists only when another column follows it. Absent entries show 0 and are
        // disabled.
        const bool present = gap ? column + 1 < count : column < count;
        WriteIntField(this, kRowFields[i],
                      present ? (gap ? block.m_wGap[0][column] : block.m_wLength[0][column]) : 0, m_bFilling);
        ::EnableWindow(::GetDlgItem(m_hWnd, kRowFields[i]), present);
        ::EnableWindow(::GetDlgItem(m_hWnd, kRowSpins[i]), present);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PC_GAP), count >= 2);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PC_GAP_SPIN), count >= 2);
    HWND scroll = ::GetDlgItem(m_hWnd, IDC_PC_SCROLL);
    if (scroll) {
        ::SetScrollRange(scroll, SB_CTL, 0, std::max(count - 3, 0), FALSE);
        ::SetScrollPos(scroll, SB_CTL, m_nFirst, TRUE);
    }
    m_nRowsCount = count;
    m_bFilling = filling;
}

// Maps a row field to its column and kind, the reverse of the layout in FillRows. The result
// depends on m_nFirst, so the same field means another column after scrolling. For a control
// outside the row both outputs stay as the caller set them.
bool TLDlgPCColumn::FieldEntry(int nID, int* pColumn, bool* pGap) const {
    const int row = RowIndex(nID);
    if (row < 0) return false;
    *pColumn = m_nFirst + row / 2;
    *pGap = (row & 1) != 0;
    return *pColumn < MAX_GROUP_COLUMNS;
}

int TLDlgPCColumn::FieldMaximum(int nID) const {
    if (nID == IDC_PC_COUNT) return MAX_GROUP_COLUMNS;
    // An eighth of the paper width in whole units: 210 allows 26.
    if (nID == IDC_PC_GAP) return std::max(m_pInfo->paper.m_nWidth / 8, 0);
    int column = 0;
    bool gap = false;
    if (!FieldEntry(nID, &column, &gap)) {
        g_ErrorReporter.ShowUnexpectedError(2006);
        return 0;
    }
    const TLColumn& block = *m_pInfo->ShownBlock();
    const int count = block.GetColumnCount(0);
    const WORD* lengths = block.m_wLength[0];
    const WORD* gaps = block.m_wGap[0];
    // A gap can grow until it has used up the next column: a gap of 6 before a width of 50 allows
    // 56.
    if (gap) return column + 1 < count ? gaps[column] + lengths[column + 1] : gaps[column];
    // A width can take in the gap and the column after it: 50, 6 and 50 allow 106.
    if (column + 1 < count) return lengths[column] + gaps[column] + lengths[column + 1];
    // The last column has no neighbour to take from and grows only into unused room: with a room
    // of 150, entries adding up to 140 and a width of 45, it allows 55.
    const int left = Room(block) - ColumnEntriesSum(lengths, gaps, count);
    return left > 0 ? left + lengths[column] : lengths[column];
}

void TLDlgPCColumn::OnFieldFocus(int nID) {
    // A pending edit belongs to the field in m_nField, so it has to be applied before that is
    // replaced.
    if (m_bPending && m_nField != nID) ApplyField();
    m_nField = nID;
    // Worked out from the entries as last applied; ApplyField later checks the typed value against
    // this limit.
    m_nMaximum = FieldMaximum(nID);
}

void TLDlgPCColumn::OnFieldChange(int nID) {
    // A change can arrive for a field that has not been entered, so its limit is set up first.
    if (nID != m_nField) OnFieldFocus(nID);
    m_bPending = TRUE;
}

void TLDlgPCColumn::ApplyField(bool bStepped) {
    if (!m_bPending) return;
    // Cleared before the checks, so an entry that is turned down is not tried again until the
    // field changes.
    m_bPending = FALSE;
    int column = 0;
    bool gap = false;
    if (!FieldEntry(m_nField, &column, &gap)) {
        g_ErrorReporter.ShowUnexpectedError(2006);
        return;
    }
    TLPageSetupInfo& info = *m_pInfo;
    TLColumn& block = *info.ShownBlock();
    const int count = block.GetColumnCount(0);
    // The entry's column may be gone after a lower count; the edit is then dropped.
    if (gap ? column + 1 >= count : column >= count) return;
    // Typed text the field does not take stays as typed, for OK to name; a spin step is held to the
    // range.
    const int high = std::max(m_nMaximum, 0);
    const int low = gap ? 0 : std::min(int(kMinColumnEntry), high);
    if (!bStepped && !IntFieldHolds(this, m_nField, low, high)) return;
    m_typed.Clear(m_nField);
    int value = SettleIntField(this, m_nField, 0, high, m_bFilling);
    // The minimum is enforced on the stored value here, and FillRows writes the outcome back into
    // the field.
    if (!gap && value < kMinColumnEntry) value = kMinColumnEntry;
    (gap ? block.m_wGap[0][column] : block.m_wLength[0][column]) = WORD(value);
    // One changed entry shifts the row's total, so the whole row is fitted to its room before it
    // is copied on.
    FitColumnEntries(block.m_wLength[0], block.m_wGap[0], count, Room(block));
    // This page reads and edits group 0 only; the other groups of the block repeat its entries.
    for (int g = 1; g < block.GetGroupCount(); ++g) {
        for (int c = 0; c < MAX_GROUP_COLUMNS; ++c) {
            block.m_wLength[g][c] = block.m_wLength[0][c];
            block.m_wGap[g][c] = block.m_wGap[0][c];
        }
    }
    // The edit went into one block, and with both sides selected the two have to share a layout.
    if (info.sideSelection == PSSIDE_BOTH) CopyColumnLayout(info.rightBlock, &info.leftBlock);
    FillRows();
    RedrawPreview();
}

void TLDlgPCColumn::OnScroll(int nCode, int nPos) {
    // Has to precede the change of m_nFirst, through which a field finds its column: after one
    // step down the first width field stands for the second column, and the typed value would land
    // there.
    if (m_bPending) ApplyField();
    const int count = m_pInfo->ShownBlock()->GetColumnCount(0);
    int first = m_nFirst;
    switch (nCode) {
        case SB_LINEUP:
        case SB_PAGEUP:
            // A page step moves by one column, the same as a line step.
            --first;
            break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
            ++first;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            first = nPos;
            break;
        case SB_TOP:
            first = 0;
            break;
        case SB_BOTTOM:
            first = count - 3;
            break;
        default:
            return;
    }
    // Catches a step past either end as well as short rows: with two columns, SB_BOTTOM asks for
    // -1 and gets 0.
    first = std::clamp(first, 0, std::max(count - 3, 0));
    if (first < 0 || first > kMaxFirst) {
        g_ErrorReporter.ShowUnexpectedError(2020);
        return;
    }
    m_nFirst = first;
    // Scrolling changes only which entries are visible, so the preview stays as it is.
    FillRows();
}
