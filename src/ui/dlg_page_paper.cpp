/*
 * Edits the paper size, orientation, sides and margins of a page setup, writing each accepted
 * change straight into the TLPageSetupInfo behind m_pInfo, which must be set before the page
 * opens. Lengths are whole millimetres. Text typed into a length field is marked in m_typed and
 * applied when the field is left, if it is in range; otherwise it waits for OnKillActive, which
 * names it and keeps the page open. A change of size or margin is stored first, then Redivide fits
 * the column blocks to it, then the preview is redrawn. sideSelection decides which of the left
 * and right blocks a margin reaches, while a new paper size reaches both.
 */
#include "ui/dlg_page_paper.h"

#include <algorithm>
#include <utility>

#include "model/base/mem_helpers.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "res/page_setup_ids.h"
#include "ui/dlg_int_field.h"
#include "ui/dlg_page_number.h"
#include "ui/dlg_page_setup.h"
#include "ui/page_setup_preview.h"
#include "ui/preview_paint.h"
#include "ui/spin_field.h"

namespace {

// Needs the four margin ids to be consecutive, in the order top, bottom, inner, outer.
// OnMarginChange uses the distance from the top id as an index.
bool IsMarginField(int nID) {
    return nID >= IDC_PS_MARGIN_TOP && nID <= IDC_PS_MARGIN_OUTER;
}

// The fields a user types lengths into, in the order OK checks them.
constexpr int kPaperFields[] = {IDC_PS_WIDTH,         IDC_PS_HEIGHT,       IDC_PS_MARGIN_TOP,
                                IDC_PS_MARGIN_BOTTOM, IDC_PS_MARGIN_INNER, IDC_PS_MARGIN_OUTER};

// The margin spins run to 999 whatever the paper; a step beyond half the paper is brought back by
// OnMarginChange.
constexpr TLSpinField kPagePaperSpins[] = {
    {IDC_PS_WIDTH_SPIN, IDC_PS_WIDTH, 100, 999},
    {IDC_PS_HEIGHT_SPIN, IDC_PS_HEIGHT, 100, 999},
    {IDC_PS_MARGIN_TOP_SPIN, IDC_PS_MARGIN_TOP, 0, 999},
    {IDC_PS_MARGIN_BOTTOM_SPIN, IDC_PS_MARGIN_BOTTOM, 0, 999},
    {IDC_PS_MARGIN_INNER_SPIN, IDC_PS_MARGIN_INNER, 0, 999},
    {IDC_PS_MARGIN_OUTER_SPIN, IDC_PS_MARGIN_OUTER, 0, 999},
};

constexpr int kMinPaperSide = 100;
constexpr int kMaxPaperSide = 999;

}  // namespace

TLDlgPCPaper::TLDlgPCPaper() : CPropertyPage(IDD), m_typed(kPaperFields), m_preview(this, IDC_PS_PREVIEW) {}

TLDlgPCPaper::~TLDlgPCPaper() = default;

BOOL TLDlgPCPaper::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    TLPageSetupInfo& info = *m_pInfo;
    // While this is set, the handlers for the paper list, the orientation and the size fields
    // ignore the changes made by filling them.
    m_bFilling = TRUE;
    m_preview.Create();

    // The list index is the paper kind, both when the selection is set below and when it is read
    // in OnPaperCommand.
    const int papers = GetStandardPaperCount();
    for (int i = 0; i < papers; ++i)
        SendDlgItemMessage(IDC_PS_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetStandardPaperName(i)));
    // A standard kind whose size the paper no longer has: the first standard paper of that size.
    if (info.paper.m_nKind != PAPER_USER_DEFINED) {
        SIZE size{};
        GetStandardPaperSize(info.paper.m_nKind, &size);
        // Compared in whole millimetres, the unit the paper is stored in. A landscape sheet of 297
        // by 210 differs from an upright entry of 210 by 297 and starts the search too; if no
        // entry matches, the kind stays as it is.
        if (TwipToMm(size.cx) != info.paper.m_nWidth || TwipToMm(size.cy) != info.paper.m_nHeight) {
            for (int i = 0; i < papers; ++i) {
                GetStandardPaperSize(i, &size);
                if (TwipToMm(size.cx) == info.paper.m_nWidth && TwipToMm(size.cy) == info.paper.m_nHeight) {
                    info.paper.m_nKind = BYTE(i);
                    break;
                }
            }
        }
    }
    SendDlgItemMessage(IDC_PS_PAPER, CB_SETCURSEL, info.paper.m_nKind);

    SetSpinRanges(this, kPagePaperSpins);
    AcceptDigitsOnly(this, {IDC_PS_WIDTH, IDC_PS_HEIGHT, IDC_PS_MARGIN_TOP, IDC_PS_MARGIN_BOTTOM,
                            IDC_PS_MARGIN_INNER, IDC_PS_MARGIN_OUTER});

    CheckRadioButton(IDC_PS_ORIENT_PORTRAIT, IDC_PS_ORIENT_LANDSCAPE,
                     info.paper.m_bLandscape ? IDC_PS_ORIENT_LANDSCAPE : IDC_PS_ORIENT_PORTRAIT);
    const bool twoSided = info.pagination.m_byDoubleSided == 1;
    CheckRadioButton(IDC_PS_SINGLE_SIDED, IDC_PS_DOUBLE_SIDED,
                     twoSided ? IDC_PS_DOUBLE_SIDED : IDC_PS_SINGLE_SIDED);
    CheckRadioButton(IDC_PS_START_LEFT, IDC_PS_START_RIGHT,
                     info.pagination.m_byStartSide == 1 ? IDC_PS_START_LEFT : IDC_PS_START_RIGHT);
    WriteIntField(this, IDC_PS_WIDTH, info.paper.m_nWidth, m_bFilling);
    WriteIntField(this, IDC_PS_HEIGHT, info.paper.m_nHeight, m_bFilling);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PS_PAGE_NUMBER), !info.noPageNumbers);
    UpdateSideControls();
    ShowMargins();
    m_bFilling = FALSE;
    // Posted, so it runs after this method has returned and m_bFilling is off. The 1 makes
    // OnPaperCommand fill the size fields without going on to OnOrientation, which would redivide
    // the blocks.
    PostMessage(WM_COMMAND, IDC_PS_CMD_PAPER, 1);
    return TRUE;
}

BOOL TLDlgPCPaper::OnSetActive() {
    if (!CPropertyPage::OnSetActive()) return FALSE;
    // Refreshed at each showing, not just at creation, because the info behind m_pInfo may have
    // changed while another page was active.
    CheckDlgButton(IDC_PS_ALL_PAGES, m_pInfo->applyToAll ? BST_CHECKED : BST_UNCHECKED);
    UpdateMarginLabels();
    return TRUE;
}

BOOL TLDlgPCPaper::OnKillActive() {
    // OK, or another tab: a typed value the page does not take is named in a message and the page
    // stays; the others are applied as leaving their fields applies them.
    for (int nID : m_typed.Ids()) {
        if (!m_typed.Has(nID)) continue;
        int low = 0, high = 0;
        // Asked anew for each field, since a field applied earlier in the loop can move the limits
        // of a later one. A typed width of 200 is taken first and then caps the inner margin at
        // 100.
        FieldRange(nID, &low, &high);
        if (!ConfirmIntField(this, nID, low, high, FieldName(nID), u"mm")) return FALSE;
        TakeTypedField(nID);
    }
    return CPropertyPage::OnKillActive();
}

void TLDlgPCPaper::FieldRange(int nID, int* pLow, int* pHigh) const {
    if (IsMarginField(nID)) {
        *pLow = 0;
        *pHigh = MarginLimit(nID);
        return;
    }
    // A paper leaves at least 10 mm between its margins.
    const TLColumn& l = m_pInfo->leftBlock;
    const TLColumn& r = m_pInfo->rightBlock;
    // Both blocks lie on the same paper, so the wider pair of margins counts. Margins of 60 and 70
    // need a paper of at least 140; 30 and 30 would need 70, which the clamp raises to 100. The
    // clamp also keeps the low bound from passing 999.
    const int margins = nID == IDC_PS_WIDTH ? std::max(l.m_wLeft + l.m_wRight, r.m_wLeft + r.m_wRight)
                                            : std::max(l.m_wTop + l.m_wBottom, r.m_wTop + r.m_wBottom);
    *pLow = std::clamp(margins + 10, kMinPaperSide, kMaxPaperSide);
    *pHigh = kMaxPaperSide;
}

CString TLDlgPCPaper::FieldName(int nID) const {
    CString name = FieldLabelName(::GetDlgItem(m_hWnd, nID));
    // The label of a margin field names only its side, so the word for margin is added.
    if (IsMarginField(nID)) name += u" 여백";
    return name;
}

bool TLDlgPCPaper::TakeTypedField(int nID) {
    int low = 0, high = 0;
    FieldRange(nID, &low, &high);
    // A value out of range keeps both its text and its mark, which is how OnKillActive later finds
    // it. The mark is cleared only for a value that is about to be applied.
    if (!IntFieldHolds(this, nID, low, high)) return false;
    m_typed.Clear(nID);
    if (IsMarginField(nID))
        OnMarginDone(nID);
    else
        OnSizeChanged(nID, false);
    return true;
}

BOOL TLDlgPCPaper::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // These commands carry 0 or 1 in lParam, where a control's notification carries its window
    // handle. 1 stands for the call posted by OnInitDialog.
    if (nID == IDC_PS_CMD_PAPER && lParam <= 1) {
        OnPaperCommand(lParam == 1);
        return TRUE;
    }
    if (nID == IDC_PS_CMD_ORIENT && lParam == 0) {
        OnOrientation();
        return TRUE;
    }
    switch (nID) {
        case IDC_PS_PAPER:
            if (nCode == CBN_SELCHANGE && !m_bFilling) {
                const int kind = int(SendDlgItemMessage(IDC_PS_PAPER, CB_GETCURSEL));
                // The buttons are set before the size is taken, because OnOrientation reads them
                // and swaps the sides to match. Entry 14 is selected as landscape, the others as
                // portrait.
                CheckRadioButton(IDC_PS_ORIENT_PORTRAIT, IDC_PS_ORIENT_LANDSCAPE,
                                 kind == 14 ? IDC_PS_ORIENT_LANDSCAPE : IDC_PS_ORIENT_PORTRAIT);
                OnPaperCommand(false);
            }
            return TRUE;
        case IDC_PS_ORIENT_PORTRAIT:
        case IDC_PS_ORIENT_LANDSCAPE:
            if (nCode == BN_CLICKED && !m_bFilling) OnOrientation();
            return TRUE;
        case IDC_PS_WIDTH:
        case IDC_PS_HEIGHT:
            // Any change to a size field that the program did not make turns the paper into a
            // user-defined one, even before the value is accepted. Without the m_bFilling test,
            // showing a standard size would do the same.
            if (nCode == EN_CHANGE && !m_bFilling && m_pInfo->paper.m_nKind != PAPER_USER_DEFINED) {
                m_pInfo->paper.m_nKind = PAPER_USER_DEFINED;
                SendDlgItemMessage(IDC_PS_PAPER, CB_SETCURSEL, PAPER_USER_DEFINED);
            }
            OnFieldNotify(nID, nCode);
            return TRUE;
        case IDC_PS_SINGLE_SIDED:
        case IDC_PS_DOUBLE_SIDED:
            if (nCode == BN_CLICKED) OnSides(nID == IDC_PS_DOUBLE_SIDED);
            return TRUE;
        case IDC_PS_START_LEFT:
        case IDC_PS_START_RIGHT:
            if (nCode == BN_CLICKED) {
                m_pInfo->pagination.m_byStartSide = nID == IDC_PS_START_LEFT ? 1 : 0;
                // A new start side switches on applying to all pages, and the box is ticked to
                // match. The user can still clear it afterwards.
                m_pInfo->applyToAll = 1;
                CheckDlgButton(IDC_PS_ALL_PAGES, BST_CHECKED);
                RedrawPreview();
            }
            return TRUE;
        case IDC_PS_SIDE_LEFT:
        case IDC_PS_SIDE_RIGHT:
            if (nCode == BN_CLICKED) OnSideButton(nID == IDC_PS_SIDE_LEFT);
            return TRUE;
        case IDC_PS_ALL_PAGES:
            if (nCode == BN_CLICKED)
                m_pInfo->applyToAll = IsDlgButtonChecked(IDC_PS_ALL_PAGES) == BST_CHECKED;
            return TRUE;
        case IDC_PS_PAGE_NUMBER:
            if (nCode == BN_CLICKED) OnPageNumber();
            return TRUE;
        default:
            break;
    }
    if (IsMarginField(nID)) {
        OnFieldNotify(nID, nCode);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void TLDlgPCPaper::OnFieldNotify(int nID, int nCode) {
    m_typed.Note(nID, nCode, m_bFilling);
    // Leaving a field applies what it holds when the page takes it; anything else stays as typed,
    // unapplied, for OK to name.
    if (nCode == EN_KILLFOCUS && m_typed.Has(nID) && !IntFieldMessageShown()) TakeTypedField(nID);
}

LRESULT TLDlgPCPaper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_preview.OnDrawItem(message, wParam, lParam,
                             [this](HDC dc, const RECT& item) { DrawPreview(dc, item); }))
        return TRUE;
    // A spin step: its buddy shows the new value, which applies as when the field is left.
    if (const int field = SteppedSpinField(message, lParam, kPagePaperSpins)) {
        // The stepped value replaces whatever was typed, so the mark goes. The step is applied at
        // once, and the methods below bring a value beyond the limits back within them.
        m_typed.Clear(field);
        if (IsMarginField(field))
            OnMarginDone(field);
        else
            OnSizeChanged(field, true);
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void TLDlgPCPaper::DrawPreview(HDC dc, const RECT& item) const {
    DrawPageSetupPreview(dc, item, *m_pInfo);
}

void TLDlgPCPaper::RedrawPreview() {
    m_preview.Redraw();
}

void TLDlgPCPaper::OnPaperCommand(bool bStart) {
    TLPaperSize& paper = m_pInfo->paper;
    int kind = int(SendDlgItemMessage(IDC_PS_PAPER, CB_GETCURSEL));
    // Covers both an empty selection, which reads as -1, and an entry past the standard papers.
    if (kind < 0 || kind >= GetStandardPaperCount()) kind = PAPER_USER_DEFINED;
    if (kind != PAPER_USER_DEFINED) {
        SIZE size{};
        GetStandardPaperSize(kind, &size);
        int width = TwipToMm(size.cx), height = TwipToMm(size.cy);
        // At the start the stored orientation is shown without OnOrientation, so the swap is made
        // here: a landscape sheet listed as 210 by 297 shows 297 by 210.
        if (bStart && paper.m_bLandscape && height > width) std::swap(width, height);
        WriteIntField(this, IDC_PS_WIDTH, width, m_bFilling);
        WriteIntField(this, IDC_PS_HEIGHT, height, m_bFilling);
    } else {
        // A user-defined paper has no listed size, so the fields go back to the size it has now.
        WriteIntField(this, IDC_PS_WIDTH, paper.m_nWidth, m_bFilling);
        WriteIntField(this, IDC_PS_HEIGHT, paper.m_nHeight, m_bFilling);
    }
    paper.m_nKind = BYTE(kind);
    // Comes after the writes above, since OnOrientation reads the size fields. It also stores the
    // size and redivides the blocks, which the start call leaves alone.
    if (!bStart) OnOrientation();
}

// nMode tells what changed: callers pass 0 for the paper size, 1 for a side margin and 2 for the
// top or bottom one. Only the blocks that sideSelection reaches are divided again, which is why
// the paper methods set it to both sides around the call.
void TLDlgPCPaper::Redivide(int nMode) {
    TLPageSetupInfo& info = *m_pInfo;
    const RECT paper = info.PaperRect();
    if (info.ReachesLeft()) info.leftBlock.SetGroupCount(nMode, &paper, -1, -1);
    if (info.ReachesRight()) info.rightBlock.SetGroupCount(nMode, &paper, -1, -1);
}

void TLDlgPCPaper::OnOrientation() {
    TLPageSetupInfo& info = *m_pInfo;
    // A size still typed was refused when its field was left: the paper keeps the size it has.
    int width = m_typed.Has(IDC_PS_WIDTH) ? int(info.paper.m_nWidth) : ReadIntField(this, IDC_PS_WIDTH);
    int height = m_typed.Has(IDC_PS_HEIGHT) ? int(info.paper.m_nHeight) : ReadIntField(this, IDC_PS_HEIGHT);
    const bool landscape = IsDlgButtonChecked(IDC_PS_ORIENT_LANDSCAPE) == BST_CHECKED;
    // Swaps only when the sides contradict the button: 210 by 297 with landscape becomes 297 by
    // 210, and a second call changes nothing. A square paper is never swapped.
    if (landscape ? width < height : width > height) std::swap(width, height);
    info.paper.m_bLandscape = landscape ? 1 : 0;
    WriteIntField(this, IDC_PS_WIDTH, width, m_bFilling);
    WriteIntField(this, IDC_PS_HEIGHT, height, m_bFilling);
    info.paper.m_nWidth = width;
    info.paper.m_nHeight = height;
    // The new paper reaches both blocks, whichever side the controls edit.
    const BYTE side = info.sideSelection;
    info.sideSelection = PSSIDE_BOTH;
    Redivide(0);
    // Put back before drawing; left at both, later margin edits would reach the side the user had
    // not chosen.
    info.sideSelection = side;
    RedrawPreview();
}

void TLDlgPCPaper::OnSizeChanged(int nID, bool bSpin) {
    TLPageSetupInfo& info = *m_pInfo;
    const bool isWidth = nID == IDC_PS_WIDTH;
    // Typed text is settled into 100 to 999 here, while a spin step is read as it stands. Both
    // then pass the margin check below.
    int value =
        bSpin ? ReadIntField(this, nID) : SettleIntField(this, nID, kMinPaperSide, kMaxPaperSide, m_bFilling);
    const TLColumn& l = info.leftBlock;
    const TLColumn& r = info.rightBlock;
    // The same 10 mm rule as in FieldRange, needed again because a spin step does not go through
    // that check. With margins of 60 and 70, stepping down to 139 writes 140 back.
    const int minimum = isWidth ? std::max(l.m_wLeft + l.m_wRight, r.m_wLeft + r.m_wRight) + 10
                                : std::max(l.m_wTop + l.m_wBottom, r.m_wTop + r.m_wBottom) + 10;
    if (value < minimum) {
        value = minimum;
        WriteIntField(this, nID, value, m_bFilling);
    }
    (isWidth ? info.paper.m_nWidth : info.paper.m_nHeight) = value;
    const BYTE side = info.sideSelection;
    info.sideSelection = PSSIDE_BOTH;
    Redivide(0);
    info.sideSelection = side;
    if (info.paper.m_nKind == PAPER_USER_DEFINED) {
        // For a user-defined paper the sides decide the orientation, the reverse of OnOrientation.
        // Equal sides count as portrait.
        info.paper.m_bLandscape = info.paper.m_nWidth > info.paper.m_nHeight ? 1 : 0;
        const BOOL filling = m_bFilling;
        // OnCommand ignores orientation clicks while this is set, so marking a button here cannot
        // start OnOrientation. The earlier value is put back rather than simply cleared.
        m_bFilling = TRUE;
        CheckRadioButton(IDC_PS_ORIENT_PORTRAIT, IDC_PS_ORIENT_LANDSCAPE,
                         info.paper.m_bLandscape ? IDC_PS_ORIENT_LANDSCAPE : IDC_PS_ORIENT_PORTRAIT);
        m_bFilling = filling;
    }
    RedrawPreview();
}

void TLDlgPCPaper::OnSides(bool bDouble) {
    TLPageSetupInfo& info = *m_pInfo;
    if (!bDouble) {
        info.pagination.m_byDoubleSided = 0;
        info.pagination.m_byStartSide = 0;
        info.sideSelection = PSSIDE_SINGLE;
    } else {
        info.pagination.m_byDoubleSided = 1;
        // Coming from single-sided, both sides are edited together; a choice of one side made
        // earlier under double-sided is kept.
        if (info.sideSelection == PSSIDE_SINGLE) info.sideSelection = PSSIDE_BOTH;
        if (IsDlgButtonChecked(IDC_PS_START_LEFT) != BST_CHECKED) {
            CheckRadioButton(IDC_PS_START_LEFT, IDC_PS_START_RIGHT, IDC_PS_START_RIGHT);
            info.pagination.m_byStartSide = 0;
        }
    }
    info.applyToAll = 1;
    CheckDlgButton(IDC_PS_ALL_PAGES, BST_CHECKED);
    // Must follow the change of sideSelection, which decides the block whose margins are shown.
    ShowMargins();
    UpdateSideControls();
    RedrawPreview();
}

void TLDlgPCPaper::UpdateSideControls() {
    const BOOL twoSided = m_pInfo->pagination.m_byDoubleSided == 1;
    for (int id : {IDC_PS_START_LEFT, IDC_PS_START_RIGHT, IDC_PS_SIDE_LEFT, IDC_PS_SIDE_RIGHT})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), twoSided);
    UpdateMarginLabels();
}

void TLDlgPCPaper::OnSideButton(bool bLeft) {
    TLPageSetupInfo& info = *m_pInfo;
    if (info.sideSelection == PSSIDE_SINGLE) return;
    // With both sides on, a click switches the clicked side off, so the left button leaves the
    // right side selected. With one side on, either button brings back both, so there is always a
    // side to edit.
    if (info.sideSelection == PSSIDE_BOTH)
        info.sideSelection = bLeft ? PSSIDE_RIGHT : PSSIDE_LEFT;
    else
        info.sideSelection = PSSIDE_BOTH;
    ShowMargins();
    UpdateMarginLabels();
    RedrawPreview();
}

void TLDlgPCPaper::ShowMargins() {
    TLPageSetupInfo& info = *m_pInfo;
    // Only a selection of the left side alone shows the left block; both sides and single-sided
    // show the right one. If the left block has 20 on its left and 30 on its right, the inner
    // field shows 30 and the outer 20.
    const bool left = info.sideSelection == PSSIDE_LEFT;
    const TLColumn& block = left ? info.leftBlock : info.rightBlock;
    WriteIntField(this, IDC_PS_MARGIN_TOP, block.m_wTop, m_bFilling);
    WriteIntField(this, IDC_PS_MARGIN_BOTTOM, block.m_wBottom, m_bFilling);
    // A left-hand page's inner margin is on its right.
    WriteIntField(this, IDC_PS_MARGIN_INNER, left ? block.m_wRight : block.m_wLeft, m_bFilling);
    WriteIntField(this, IDC_PS_MARGIN_OUTER, left ? block.m_wLeft : block.m_wRight, m_bFilling);
}

void TLDlgPCPaper::UpdateMarginLabels() {
    const bool both = m_pInfo->sideSelection == PSSIDE_BOTH;
    SetDlgItemText(IDC_PS_LABEL_INNER, both ? u"안쪽 :" : u"왼쪽 :");
    SetDlgItemText(IDC_PS_LABEL_OUTER, both ? u"바깥쪽 :" : u"오른쪽 :");
}

// Each margin may take at most half its side, rounded down, so opposite margins cannot cross: a
// height of 297 allows 148 each, leaving 1 mm.
int TLDlgPCPaper::MarginLimit(int nID) const {
    const TLPaperSize& paper = m_pInfo->paper;
    const bool vertical = nID == IDC_PS_MARGIN_TOP || nID == IDC_PS_MARGIN_BOTTOM;
    return std::max((vertical ? paper.m_nHeight : paper.m_nWidth) / 2, 0);
}

// Stores the margin without dividing the columns again; OnMarginDone does both. The settled value
// lies between 0 and half the paper.
void TLDlgPCPaper::OnMarginChange(int nID) {
    TLPageSetupInfo& info = *m_pInfo;
    const int value = SettleIntField(this, nID, 0, MarginLimit(nID), m_bFilling);
    const WORD v = WORD(value);
    if (info.ReachesRight()) {
        TLColumn& b = info.rightBlock;
        // Indexed by the distance from the top id, in the order top, bottom, inner, outer. On a
        // right-hand page the inner margin is the left one.
        WORD* fields[] = {&b.m_wTop, &b.m_wBottom, &b.m_wLeft, &b.m_wRight};
        *fields[nID - IDC_PS_MARGIN_TOP] = v;
    }
    if (info.ReachesLeft()) {
        TLColumn& b = info.leftBlock;
        // Left and right change places against the list above, so an inner margin of 30 becomes
        // the left margin of the right block and the right margin of the left block.
        WORD* fields[] = {&b.m_wTop, &b.m_wBottom, &b.m_wRight, &b.m_wLeft};
        *fields[nID - IDC_PS_MARGIN_TOP] = v;
    }
}

void TLDlgPCPaper::OnMarginDone(int nID) {
    // The margin has to be in the blocks before Redivide, which passes on only the paper and the
    // mode.
    OnMarginChange(nID);
    Redivide(nID == IDC_PS_MARGIN_TOP || nID == IDC_PS_MARGIN_BOTTOM ? 2 : 1);
    RedrawPreview();
}

void TLDlgPCPaper::OnPageNumber() {
    TLPageSetupInfo& info = *m_pInfo;
    if (info.noPageNumbers) return;
    // The preview page always takes the right block's margins, whichever side is being edited.
    const TLColumn& block = info.rightBlock;
    TLDlgPageNumber dlg(this);
    // The dialog measures in twips, so a width of 210 mm goes over as about 11906.
    dlg.m_nPaperWidth = MmToTwip(info.paper.m_nWidth);
    dlg.m_nPaperHeight = MmToTwip(info.paper.m_nHeight);
    // Holds four margin widths, not a rectangle: right and bottom are distances from the paper's
    // edges.
    dlg.m_rcMargins = {MmToTwip(block.m_wLeft), MmToTwip(block.m_wTop), MmToTwip(block.m_wRight),
                       MmToTwip(block.m_wBottom)};
    dlg.m_nCurrentPage = info.currentPage;
    dlg.m_nPageCount = info.pageCount;
    // Without "모든 쪽 적용" the numbering is for the page being set up.
    dlg.m_byScope = info.applyToAll ? PAGENUM_SCOPE_ALL : PAGENUM_SCOPE_CURRENT;
    dlg.m_bApplyAnew = info.applyToAll;
    dlg.m_bDoubleSided = info.pagination.m_byDoubleSided == 1;
    // The dialog's choice goes straight into info.pagination on OK. A cancel, or no section for
    // the current page, changes nothing there and needs no redraw.
    if (EditPageNumbering(dlg, info.pagination)) RedrawPreview();
}
