/*
 * Runs the dialog that edits border lines, diagonals, inner margins and fill held in a TLCellAttr
 * record. RunCellAttrDialog hands over the record and a copy of its fill, and OnInitDialog loads
 * the controls from them. The handlers change only the dialog's own fields, raise changed flags
 * and redraw the preview; OnOK is the one place that writes to the record, so cancelling leaves it
 * as it was. m_bSide tells which sides take the current line, and clicks and picks are ignored
 * until m_bInit is set.
 */
#include "ui/dlg_cell_attr.h"

#include <algorithm>
#include <string>

#include "model/base/mem_helpers.h"
#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "res/dialog_ids.h"
#include "res/table_dialog_ids.h"
#include "tables/cell_att.h"
#include "tables/table_paint.h"
#include "ui/dlg_control.h"
#include "ui/picker_button.h"

namespace {

// Check boxes and their sides: {box, entry of m_bSide, bit of the side mask}.
struct SideBox {
    int id;
    int side;
    int bit;
};
constexpr SideBox kSideBoxes[] = {
    {IDC_CELLATTR_TOP, TLDlgCellAttr::SIDE_TOP, CELLSIDE_TOP},
    {IDC_CELLATTR_INNER_H, TLDlgCellAttr::SIDE_INNER_H, CELLSIDE_INNER_H},
    {IDC_CELLATTR_BOTTOM, TLDlgCellAttr::SIDE_BOTTOM, CELLSIDE_BOTTOM},
    {IDC_CELLATTR_LEFT, TLDlgCellAttr::SIDE_LEFT, CELLSIDE_LEFT},
    {IDC_CELLATTR_INNER_V, TLDlgCellAttr::SIDE_INNER_V, CELLSIDE_INNER_V},
    {IDC_CELLATTR_RIGHT, TLDlgCellAttr::SIDE_RIGHT, CELLSIDE_RIGHT},
};
// The record's side line of each entry of m_bSide.
constexpr int kRecordSide[TLDlgCellAttr::SIDE_COUNT] = {SIDELINE_LEFT,   SIDELINE_TOP,     SIDELINE_RIGHT,
                                                        SIDELINE_BOTTOM, SIDELINE_INNER_H, SIDELINE_INNER_V};
// Sides of the border types 517 .. 526: left, top, right, bottom, inner horizontal, inner vertical.
constexpr signed char kBorderTypes[10][6] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 1},
    {0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0},
};
// What a colour picker reports for its command cell, the same value as TALCOLOR_COMMAND; it is no
// colour, so OnFillColor ignores it.
constexpr int kCellAttrColorCommand = -3;
// The pattern picker's value for a command instead of a pattern; OnPattern ignores it.
constexpr int kCellAttrPatternCommand = 64;
// The position in this list is the stored kind, and DrawPreview tests its bits: 1 runs from top
// right to bottom left, 2 from top left to bottom right, 3 is both.
const char16_t* const kDiagonalNames[] = {u"없음", u"역방향", u"순방향", u"양방향"};

HWND CellAttrCombo(const CWnd* dlg, int id) {
    return ::GetDlgItem(dlg->m_hWnd, id);
}

void AddComboItem(HWND combo, LPCWSTR text) {
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void SelectComboItem(HWND combo, int index) {
    ::SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
}

}  // namespace

TLDlgCellAttr::TLDlgCellAttr(CWnd* pParent)
    : CDialog(IDD_CELL_ATTR, pParent), m_preview(this, IDC_CELLATTR_PREVIEW) {}

BOOL TLDlgCellAttr::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_preview.Create();
    m_pStyle = GetDlgControl<CTalPickerButton>(this, IDC_CELLATTR_STYLE);
    m_pWidth = GetDlgControl<CTalPickerButton>(this, IDC_CELLATTR_WIDTH);
    m_pColor = GetDlgControl<CTalPickerButton>(this, IDC_CELLATTR_COLOR);
    m_pFillColor = GetDlgControl<CTalPickerButton>(this, IDC_CELLATTR_FILL_COLOR);
    m_pPattern = GetDlgControl<CTalPickerButton>(this, IDC_CELLATTR_PATTERN);
    // Without a record or with a picker missing the dialog still opens, but m_bInit is not set, so
    // its own handlers do not react.
    if (!m_pAttr || !m_pStyle || !m_pWidth || !m_pColor || !m_pFillColor || !m_pPattern) return TRUE;
    m_pColor->EnableExtraCell(FALSE);
    m_pFillColor->EnableExtraCell(FALSE);
    const TLCellAttr& rec = *m_pAttr;
    m_bSingleArea = rec.m_bSingleArea;
    // The pickers can show one line only, so the top side stands for the others even where they
    // differ.
    const TLSideLine& top = rec.m_Sides[SIDELINE_TOP];
    m_nStyle = top.m_nStyle;
    m_nWidth = top.m_nWidth;
    m_crColor = top.m_crColor;
    m_nCap = top.m_nCap;
    m_nDiagonal = rec.m_nDiagonalKind;
    m_nSideMask = 0;
    m_pStyle->SetValue(m_nStyle);
    m_pWidth->SetValue(m_nWidth);
    m_pColor->SetValue(int(m_crColor));
    m_pColor->SetExtraCell(1, FALSE);
    m_pFillColor->EnableColorSecondary(TRUE);
    m_pFillColor->SetValue(int(m_Fill.m_crPattern));
    m_pFillColor->SetColorSecondary(m_Fill.m_nPattern, m_Fill.m_crFace);
    m_pPattern->SetValue(m_Fill.m_nPattern);
    m_pPattern->SetPatternColors(m_Fill.m_crPattern, m_Fill.m_crFace);
    m_pPattern->SetPatternIndex(TRUE);
    // Insets are twentieths of a point. Insets 100, 100, 40, 40 average 70, and MulDiv rounds 3.5
    // up to 4 points; the clamp keeps the result within the list's 0 to 12.
    const int average = (rec.m_nInset[0] + rec.m_nInset[1] + rec.m_nInset[2] + rec.m_nInset[3]) / 4;
    m_nMargin = std::clamp(MulDiv(average, 1, 20), 0, 12);
    HWND margin = CellAttrCombo(this, IDC_CELLATTR_MARGIN);
    // The items go in from 0 upwards, so a list position is the margin in points, as long as the
    // list is not sorted.
    for (int i = 0; i <= 12; ++i) {
        const std::string text = std::to_string(i) + " Point";
        // The text is plain ASCII, so copying it character by character into UTF-16 gives the same
        // text.
        const std::u16string item(text.begin(), text.end());
        AddComboItem(margin, item.c_str());
    }
    SelectComboItem(margin, m_nMargin);
    HWND diagonal = CellAttrCombo(this, IDC_CELLATTR_DIAGONAL);
    for (const char16_t* name : kDiagonalNames) AddComboItem(diagonal, name);
    SelectComboItem(diagonal, std::clamp(m_nDiagonal, 0, 3));
    // An inner box is of use only when the record has an inner line in that direction and covers
    // more than a single area.
    if (m_bSingleArea || !rec.m_bInnerH) GetDlgItem(IDC_CELLATTR_INNER_H)->ShowWindow(SW_HIDE);
    if (m_bSingleArea || !rec.m_bInnerV) GetDlgItem(IDC_CELLATTR_INNER_V)->ShowWindow(SW_HIDE);
    // Only styles below 5 let the user pick a width; OnLinePicked applies the same rule when the
    // style changes.
    m_pWidth->EnableWindow(m_nStyle < 5);
    // Set last, so that notifications sent while the lists and pickers are being filled do not
    // count as changes.
    m_bInit = 1;
    return TRUE;
}

// CheckDlgButton sends no BN_CLICKED, so this does not lead back into OnSideBox.
void TLDlgCellAttr::ShowSideBoxes() {
    for (const SideBox& box : kSideBoxes)
        CheckDlgButton(box.id, m_bSide[box.side] ? BST_CHECKED : BST_UNCHECKED);
}

// Keeps the entry in m_bSide and the bit in m_nSideMask in step for the box that was clicked.
void TLDlgCellAttr::OnSideBox(int id) {
    for (const SideBox& box : kSideBoxes) {
        if (box.id != id) continue;
        if (m_bSingleArea && (box.side == SIDE_INNER_H || box.side == SIDE_INNER_V)) return;
        m_bSide[box.side] = IsDlgButtonChecked(id) == BST_CHECKED;
        if (m_bSide[box.side])
            m_nSideMask |= box.bit;
        else
            m_nSideMask &= ~box.bit;
    }
    m_preview.Redraw();
}

// A preset replaces the whole choice of sides: the third button, offset 2, has the row 1, 1, 1, 1,
// 0, 0 and chooses the outer frame alone. The id is used as an index without a check, so it must
// lie in the range that OnCommand tests.
void TLDlgCellAttr::OnBorderType(int id) {
    const signed char* sides = kBorderTypes[id - IDC_CELLATTR_TYPE_FIRST];
    for (int i = 0; i < SIDE_COUNT; ++i) {
        // A single area has no inner lines to choose.
        if (m_bSingleArea && (i == SIDE_INNER_H || i == SIDE_INNER_V)) continue;
        m_bSide[i] = sides[i];
    }
    ShowSideBoxes();
    // A preset decides on all sides at once, so the mask gets every bit, those of the sides it
    // turns off included.
    m_nSideMask = CELLSIDE_ALL;
    m_preview.Redraw();
}

// A line picked while no side is chosen would have nowhere to go, so the outer sides are chosen,
// and the inner ones too unless this is a single area. A choice of even one side is left alone.
void TLDlgCellAttr::ChooseAllSidesIfNone() {
    for (int side : m_bSide)
        if (side) return;
    for (int i = 0; i < SIDE_COUNT; ++i)
        m_bSide[i] = (i != SIDE_INNER_H && i != SIDE_INNER_V) || !m_bSingleArea;
    ShowSideBoxes();
    m_nSideMask = CELLSIDE_ALL;
}

// An id other than style or width is taken as the colour, so the caller must pass one of the three
// line pickers.
void TLDlgCellAttr::OnLinePicked(int id, int value) {
    if (id == IDC_CELLATTR_STYLE) {
        m_nStyle = value;
        m_pWidth->EnableWindow(m_nStyle < 5);
        m_bStyleChanged = 1;
    } else if (id == IDC_CELLATTR_WIDTH) {
        m_nWidth = value;
        m_bWidthChanged = 1;
    } else {
        m_crColor = COLORREF(value);
        m_bColorChanged = 1;
    }
    ChooseAllSidesIfNone();
    m_preview.Redraw();
}

// Makes sure there is a fill of kind 1 before a handler sets its own part. An empty fill starts
// with pattern 2, which the preview paints in m_crPattern, and the pattern counts as changed so
// that OnOK copies the fill. It has to run before the handler stores its value, or pattern 2 could
// overwrite that value.
void TLDlgCellAttr::PrepareFill() {
    if (m_Fill.m_nFillKind == 0) {
        m_Fill.m_nPattern = 2;
        m_pPattern->SetValue(2);
        m_bPatternChanged = 1;
    }
    m_Fill.SetFillKind(1);
    m_Fill.m_nAngle = m_Fill.m_nCenterX = m_Fill.m_nCenterY = 0;
}

void TLDlgCellAttr::OnFillColor(int value) {
    if (value == kCellAttrColorCommand) return;
    PrepareFill();
    // The low 24 bits hold the colour; what the picker has above them is dropped.
    m_Fill.m_crPattern = COLORREF(value) & 0xFFFFFF;
    // A picked colour goes with pattern 2. With pattern 1 the preview would paint m_crFace and the
    // new colour would not show.
    if (m_Fill.m_nPattern != 2) {
        m_Fill.m_nPattern = 2;
        m_pPattern->SetValue(2);
        m_bPatternChanged = 1;
    }
    m_Fill.SetFillKind(1);
    // The two pickers draw each other's settings on their faces, so a change in one is passed to
    // the other.
    m_pFillColor->SetColorSecondary(m_Fill.m_nPattern, m_Fill.m_crFace);
    m_pPattern->SetPatternColors(m_Fill.m_crPattern, m_Fill.m_crFace);
    m_bFaceChanged = 1;
    m_preview.Redraw();
}

void TLDlgCellAttr::OnPattern(int value) {
    if (value == kCellAttrPatternCommand) return;
    PrepareFill();
    m_Fill.m_nPattern = static_cast<signed char>(value);
    // Pattern 0 means no fill, so the kind 1 that PrepareFill has just set goes back to 0. The
    // next colour picked then starts again from pattern 2.
    if (m_Fill.m_nPattern == 0 && m_Fill.m_nFillKind == 1) m_Fill.SetFillKind(0);
    m_pPattern->SetValue(m_Fill.m_nPattern);
    m_pFillColor->SetColorSecondary(m_Fill.m_nPattern, m_Fill.m_crFace);
    m_pFillColor->SetColorSecondaryIndex(1);
    m_bPatternChanged = 1;
    m_preview.Redraw();
}

BOOL TLDlgCellAttr::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (m_bInit && code == BN_CLICKED) {
        // Both range tests rely on the resource ids of each group being consecutive.
        if (id >= IDC_CELLATTR_TOP && id <= IDC_CELLATTR_RIGHT) {
            OnSideBox(id);
            return TRUE;
        }
        if (id >= IDC_CELLATTR_TYPE_FIRST && id <= IDC_CELLATTR_TYPE_LAST) {
            OnBorderType(id);
            return TRUE;
        }
    }
    if (m_bInit && code == CBN_SELCHANGE) {
        // The id can belong to some other control here; sel is used only once the id is known to
        // be one of the two lists.
        const int sel = int(::SendMessageW(CellAttrCombo(this, id), CB_GETCURSEL, 0, 0));
        if (id == IDC_CELLATTR_DIAGONAL && sel >= 0) {
            m_nDiagonal = sel;
            m_bDiagonalChanged = 1;
            m_preview.Redraw();
            return TRUE;
        }
        // Picking the margin already shown is no change, which keeps unequal insets: 20, 40, 60,
        // 80 average 50 and show as 3 points, and choosing 3 again leaves all four alone. The
        // diagonal list, in contrast, counts any pick as a change.
        if (id == IDC_CELLATTR_MARGIN && sel >= 0 && sel != m_nMargin) {
            m_nMargin = sel;
            m_bMarginChanged = 1;
            m_preview.Redraw();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL TLDlgCellAttr::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // NM_CLICK is negative while the code field is unsigned, hence the cast.
    if (m_bInit && hdr && hdr->code == UINT(NM_CLICK)) {
        // Read before the sender is known, so the value has a meaning only in the picker cases
        // below; other senders go to the base class.
        const int value = int(reinterpret_cast<const NMVALUE*>(hdr)->lValue);
        switch (int(wParam)) {
            case IDC_CELLATTR_STYLE:
            case IDC_CELLATTR_WIDTH:
            case IDC_CELLATTR_COLOR:
                OnLinePicked(int(wParam), value);
                break;
            case IDC_CELLATTR_FILL_COLOR:
                OnFillColor(value);
                break;
            case IDC_CELLATTR_PATTERN:
                OnPattern(value);
                break;
            default:
                return CDialog::OnNotify(wParam, lParam, pResult);
        }
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void TLDlgCellAttr::OnOK() {
    if (m_pAttr) {
        TLCellAttr& rec = *m_pAttr;
        rec.m_nSideMask = m_nSideMask;
        const TLSideLine line = {m_nStyle, m_nWidth, m_nCap, m_crColor};
        // A chosen side takes the whole current line, style, width, cap and colour together,
        // through the table that maps m_bSide entries to the record's sides.
        for (int i = 0; i < SIDE_COUNT; ++i)
            if (m_bSide[i]) rec.m_Sides[kRecordSide[i]] = line;
        if (m_bDiagonalChanged) {
            // TLCellLine begins with the colour, whereas TLSideLine above ends with it, so the two
            // initialisers must not be swapped.
            rec.m_Diagonal = {m_crColor, m_nStyle, m_nWidth, m_nCap};
            rec.m_nDiagonalKind = m_nDiagonal;
            rec.m_bDiagonalChanged = 1;
        }
        if (m_bMarginChanged)
            for (int i = 0; i < 4; ++i) {
                // Back from points to twentieths: 3 points become 60 on all four sides.
                rec.m_nInset[i] = m_nMargin * 20;
                rec.m_bInsetChanged[i] = 1;
            }
        const int outer[4] = {SIDELINE_LEFT, SIDELINE_TOP, SIDELINE_RIGHT, SIDELINE_BOTTOM};
        for (int side : outer) {
            if (m_bStyleChanged) rec.m_Sides[side].m_nStyle = m_nStyle;
            if (m_bColorChanged) rec.m_Sides[side].m_crColor = m_crColor;
            if (m_bWidthChanged) rec.m_Sides[side].m_nWidth = m_nWidth;
        }
        // The cap has no control in this dialog, so it is marked as changed along with any other
        // property of the line.
        if (m_bStyleChanged) rec.m_bStyleChanged = rec.m_bCapChanged = 1;
        if (m_bColorChanged) rec.m_bColorChanged = rec.m_bCapChanged = 1;
        if (m_bWidthChanged) rec.m_bWidthChanged = rec.m_bCapChanged = 1;
        // The fill is copied only after a change, under the same condition that RunCellAttrDialog
        // reports to its caller.
        if (m_bFaceChanged || m_bPatternChanged) {
            rec.m_Fill.CopyFrom(m_Fill);
            rec.m_bFillChanged = 1;
        }
    }
    CDialog::OnOK();
}

LRESULT TLDlgCellAttr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The preview is offered each message first and calls back into DrawPreview when it has to
    // paint; what it does not handle goes on to the base class.
    if (m_preview.OnDrawItem(message, wParam, lParam,
                             [this](HDC dc, const RECT& item) { DrawPreview(dc, item); }))
        return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

// Paints a model of at most two by two cells, using the pending choices where there are some and
// the record's values elsewhere. Fill and text bars come first, then the side lines, the diagonals
// and the markers, so that the lines lie on top of the fill.
void TLDlgCellAttr::DrawPreview(HDC hdc, const RECT& item) const {
    if (!m_pAttr) return;
    const TLCellAttr& rec = *m_pAttr;
    CDC* dc = CDC::FromHandle(hdc);
    FillColorRect(dc, item.left, item.top, item.right, item.bottom, 0xFFFFFF);
    const int w = item.right - item.left, h = item.bottom - item.top;
    // A tenth of the area is left free on each side, which gives the markers room: an item of 200
    // by 100 at the origin has its cells from 20, 10 to 180, 90.
    const RECT inner = {item.left + w / 10, item.top + h / 10, item.left + w * 9 / 10, item.top + h * 9 / 10};
    const bool innerV = !m_bSingleArea && rec.m_bInnerV;
    const bool innerH = !m_bSingleArea && rec.m_bInnerH;
    const int cols = innerV ? 2 : 1, rows = innerH ? 2 : 1;
    const int cw = (inner.right - inner.left) / cols, ch = (inner.bottom - inner.top) / rows;
    const bool filled = m_Fill.m_nFillKind != 0 && m_Fill.m_nPattern != 0;
    // One solid colour stands for the pattern: the face colour for pattern 1, the pattern colour
    // for the others.
    HBRUSH fill = CreateSolidBrush(m_Fill.m_nPattern == 1 ? m_Fill.m_crFace : m_Fill.m_crPattern);
    HBRUSH grey = CreateSolidBrush(0xC0C0C0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const RECT cell = {inner.left + c * cw, inner.top + r * ch, inner.left + (c + 1) * cw,
                               inner.top + (r + 1) * ch};
            if (filled) FillRect(hdc, &cell, fill);
            // Grey bars stand for the lines of text inside the margins.
            const int points = m_bMarginChanged ? m_nMargin : MulDiv(rec.m_nInset[0], 1, 20);
            // The margin is scaled to the cell and is not true to size: with a shorter side of 48
            // pixels, 6 points give 12 pixels. At 12 points the margins take up the whole shorter
            // side.
            const int margin = points * std::min(cw, ch) / 24;
            for (int y = cell.top + margin + 2; y + 2 <= cell.bottom - margin - 2; y += 5) {
                const RECT bar = {cell.left + margin + 2, y, cell.right - margin - 2, y + 2};
                if (bar.right > bar.left) FillRect(hdc, &bar, grey);
            }
        }
    DeleteObject(fill);
    DeleteObject(grey);
    // A chosen side shows the line OnOK would give it, the others the line they have in the
    // record.
    auto lineOf = [&](int side) -> TLSideLine {
        return m_bSide[side] ? TLSideLine{m_nStyle, m_nWidth, m_nCap, m_crColor}
                             : rec.m_Sides[kRecordSide[side]];
    };
    auto draw = [&](int side, int x1, int y1, int x2, int y2) {
        const TLSideLine l = lineOf(side);
        DrawCellLine(dc, x1, y1, x2, y2, l.m_nWidth, l.m_nStyle, l.m_nCap, l.m_crColor, 96, 96, 100);
    };
    draw(SIDE_TOP, inner.left, inner.top, inner.right, inner.top);
    draw(SIDE_BOTTOM, inner.left, inner.bottom, inner.right, inner.bottom);
    draw(SIDE_LEFT, inner.left, inner.top, inner.left, inner.bottom);
    draw(SIDE_RIGHT, inner.right, inner.top, inner.right, inner.bottom);
    if (innerH) draw(SIDE_INNER_H, inner.left, inner.top + ch, inner.right, inner.top + ch);
    if (innerV) draw(SIDE_INNER_V, inner.left + cw, inner.top, inner.left + cw, inner.bottom);
    // Diagonals over the whole block or in each preview cell.
    const TLCellLine diag =
        m_bDiagonalChanged ? TLCellLine{m_crColor, m_nStyle, m_nWidth, m_nCap} : rec.m_Diagonal;
    // Until the user picks a diagonal the record's kind is used; the loop below draws nothing for
    // a kind outside 1 to 3.
    const int kind = m_bDiagonalChanged ? m_nDiagonal : rec.m_nDiagonalKind;
    for (int r = 0; r < rows && kind > 0 && kind <= 3; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x1 = inner.left + c * cw, y1 = inner.top + r * ch, x2 = x1 + cw, y2 = y1 + ch;
            if (kind & 1)
                DrawCellLine(dc, x2, y1, x1, y2, diag.m_nWidth, diag.m_nStyle, diag.m_nCap, diag.m_crColor,
                             96, 96, 100);
            if (kind & 2)
                DrawCellLine(dc, x1, y1, x2, y2, diag.m_nWidth, diag.m_nStyle, diag.m_nCap, diag.m_crColor,
                             96, 96, 100);
        }
    // Markers: right of each horizontal line pointing at it, below each vertical line pointing up.
    auto marker = [&](int side, bool horizontal, int at) {
        // A COLORREF is laid out as 0x00BBGGRR, so 0x0000C0 is a dark red for a chosen side; the
        // other sides get grey.
        HBRUSH brush = CreateSolidBrush(m_bSide[side] ? 0x0000C0 : 0xC0C0C0);
        HGDIOBJ old = SelectObject(hdc, brush);
        POINT pts[3];
        if (horizontal) {
            const int x = inner.right + 3;
            pts[0] = {x, at};
            pts[1] = {x + 6, at - 3};
            pts[2] = {x + 6, at + 3};
        } else {
            const int y = inner.bottom + 3;
            pts[0] = {at, y};
            pts[1] = {at - 3, y + 6};
            pts[2] = {at + 3, y + 6};
        }
        Polygon(hdc, pts, 3);
        // The brush has to be out of the device context before it can be deleted.
        SelectObject(hdc, old);
        DeleteObject(brush);
    };
    marker(SIDE_TOP, true, inner.top);
    // Inner markers appear only where the matching inner line was drawn.
    if (innerH) marker(SIDE_INNER_H, true, inner.top + ch);
    marker(SIDE_BOTTOM, true, inner.bottom);
    marker(SIDE_LEFT, false, inner.left);
    if (innerV) marker(SIDE_INNER_V, false, inner.left + cw);
    marker(SIDE_RIGHT, false, inner.right);
}

// record must not be null and has to outlive the call, since the dialog keeps the pointer and OnOK
// writes through it. The fill is edited in a copy. *fillChanged is written only on IDOK, so the
// caller should give it a value beforehand.
int RunCellAttrDialog(TLCellAttr* record, int* fillChanged) {
    TLDlgCellAttr dlg;
    dlg.m_pAttr = record;
    dlg.m_Fill.CopyFrom(record->m_Fill);
    const int result = int(dlg.DoModal());
    if (result == IDOK && fillChanged) *fillChanged = dlg.m_bFaceChanged || dlg.m_bPatternChanged;
    return result;
}
