/*
 * Edits a paragraph format change in points and hands it back in twips, 20 to the point.
 * SetFromTwips loads the change before the dialog opens, OnInitDialog fills the controls, OnOK
 * reads them into m_change and GetTwips converts the result. A clear bit in m_dwMask marks a value
 * as undecided: its edit is empty, its radios are unchecked or its box is in the third state, and
 * ReadControls turns that display back into a clear bit. Changes to the controls post a refresh,
 * and the preview is drawn from a new reading of them.
 */
#include "ui/dlg_para_format.h"

#include <algorithm>
#include <iterator>

#include "model/base/mem_helpers.h"
#include "model/format/font_array.h"
#include "model/format/font_entry.h"
#include "model/format/installed_fonts.h"
#include "platform/afx/control_maps.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_ids.h"
#include "res/dialog_paragraph_ids.h"

namespace {

// A length of the record: its edit, spin, range in points and mask bit.
struct LengthField {
    int nEdit;
    int nSpin;
    int nMin;
    int nMax;
    // The bit is set in m_dwMask while the value is decided and clear while the edit is empty.
    DWORD dwMask;
    int (*get)(const TLParaAttChange&);
    void (*set)(TLParaAttChange&, int);
};

// Filling, reading, clamping and converting all run over this table. A new row also needs its edit
// ID inside the EN_CHANGE range of the message map, or typing in it is neither clamped nor
// previewed, and SetFromTwips has to bring its value to points.
const LengthField kLengths[] = {
    {IDC_PARA_INDENT, IDC_PARA_INDENT_SPIN, -100, 600, PAM_INDENT,
     [](const TLParaAttChange& c) { return int(c.m_att.m_nIndent); },
     [](TLParaAttChange& c, int v) { c.m_att.m_nIndent = short(v); }},
    {IDC_PARA_LEFT_MARGIN, IDC_PARA_LEFT_MARGIN_SPIN, 0, 600, PAM_LEFT,
     [](const TLParaAttChange& c) { return int(c.m_att.m_nLeft); },
     [](TLParaAttChange& c, int v) { c.m_att.m_nLeft = short(v); }},
    {IDC_PARA_RIGHT_MARGIN, IDC_PARA_RIGHT_MARGIN_SPIN, 0, 600, PAM_RIGHT,
     [](const TLParaAttChange& c) { return int(c.m_att.m_nRight); },
     [](TLParaAttChange& c, int v) { c.m_att.m_nRight = short(v); }},
    {IDC_PARA_LINE_SPACE, IDC_PARA_LINE_SPACE_SPIN, -25, 48, PAM_LINESPACE,
     [](const TLParaAttChange& c) { return int(c.m_att.m_nLineSpace); },
     [](TLParaAttChange& c, int v) { c.m_att.m_nLineSpace = short(v); }},
    {IDC_PARA_SPACE_BEFORE, IDC_PARA_SPACE_BEFORE_SPIN, 0, 50, PAM_SPACEBEFORE,
     [](const TLParaAttChange& c) { return int(c.m_att.m_wSpaceBefore); },
     [](TLParaAttChange& c, int v) { c.m_att.m_wSpaceBefore = WORD(v); }},
    {IDC_PARA_SPACE_AFTER, IDC_PARA_SPACE_AFTER_SPIN, 0, 50, PAM_SPACEAFTER,
     [](const TLParaAttChange& c) { return int(c.m_att.m_wSpaceAfter); },
     [](TLParaAttChange& c, int v) { c.m_att.m_wSpaceAfter = WORD(v); }},
    {IDC_PARA_CHAR_SPACE, IDC_PARA_CHAR_SPACE_SPIN, -10, 25, PAM_CHARSPACE,
     [](const TLParaAttChange& c) { return int(c.m_nCharSpace); },
     [](TLParaAttChange& c, int v) { c.m_nCharSpace = short(v); }},
    {IDC_PARA_WORD_SPACE, IDC_PARA_WORD_SPACE_SPIN, -10, 25, PAM_WORDSPACE,
     [](const TLParaAttChange& c) { return int(c.m_nWordSpace); },
     [](TLParaAttChange& c, int v) { c.m_nWordSpace = short(v); }},
};

// The EN_CHANGE range of the message map spans more IDs than the edits, so null is an ordinary
// answer, meaning the ID is no length edit.
const LengthField* FindLength(int nEdit) {
    for (const LengthField& field : kLengths)
        if (field.nEdit == nEdit) return &field;
    return nullptr;
}

// The word protection boxes: control, mask bit, flag bit.
struct ProtectBox {
    int nID;
    DWORD dwMask;
    BYTE byFlag;
};
const ProtectBox kProtectBoxes[] = {
    {IDC_PARA_HAN_PROTECT, PAM_HANPROTECT, PA_HANPROTECT},
    {IDC_PARA_ENG_PROTECT, PAM_ENGPROTECT, PA_ENGPROTECT},
};

// Listed from the top baseline (3) down: the item is 3 - the value.
const LPCWSTR kBaselines[] = {u"위 맞춤", u"가운데 맞춤", u"영문 기준선 맞춤", u"아래 맞춤"};

const LPCWSTR kPrevPara = u"이전 단락 PrevPara 이전 단락 PrevPara.";
const LPCWSTR kFirstLine = u"단락 첫 줄 StartLine 단락 첫 줄 StartLine 단락 첫 줄 StartLine";
const LPCWSTR kMiddleLine = u"단락 중간 줄 MiddleLine 단락 중간 줄 MiddleLine 단락 중간 줄 MiddleLine";
const LPCWSTR kLastLine = u"단락 끝 줄 LastLine 단락 끝 줄 LastLine 단락 끝 줄 LastLine";
const LPCWSTR kNextPara = u"다음 단락 NextPara 다음 단락 NextPara 다음 단락 NextPara";

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgParaFormat, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PARA_LEFT, IDC_PARA_DISTRIBUTE_ALL, &TLDlgParaFormat::OnAlign)
ON_CONTROL_RANGE(EN_CHANGE, IDC_PARA_CHAR_SPACE, IDC_PARA_SPACE_AFTER_SPIN, &TLDlgParaFormat::OnLengthChanged)
ON_BN_CLICKED(IDC_PARA_HAN_PROTECT, &TLDlgParaFormat::OnControlChanged)
ON_BN_CLICKED(IDC_PARA_ENG_PROTECT, &TLDlgParaFormat::OnControlChanged)
ON_CBN_SELCHANGE(IDC_PARA_BASELINE, &TLDlgParaFormat::OnControlChanged)
ON_COMMAND(IDC_PARA_REFRESH, &TLDlgParaFormat::OnRefresh)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TLDlgParaFormat::TLDlgParaFormat(CWnd* pParent) : CDialog(IDD_PARAGRAPH, pParent) {}

// Keeps three copies: m_twips holds the exact values, m_change the points being edited, and
// m_shown the points as first displayed. GetTwips compares the last two to find out what the user
// changed.
void TLDlgParaFormat::SetFromTwips(const TLParaAttChange& change) {
    m_twips = change;
    m_change = change;
    m_change.m_att.TwipsToPoints();
    m_change.m_nCharSpace = short(MulDiv(change.m_nCharSpace, 1, 20));
    m_change.m_nWordSpace = short(MulDiv(change.m_nWordSpace, 1, 20));
    m_shown = m_change;
    m_bHaveTwips = TRUE;
}

void TLDlgParaFormat::GetTwips(TLParaAttChange* out) const {
    // Without SetFromTwips there are no exact values to keep, so m_change is taken as points and
    // converted whole.
    if (!m_bHaveTwips) {
        *out = m_change;
        out->m_att.PointsToTwips();
        out->m_nCharSpace = short(m_change.m_nCharSpace * 20);
        out->m_nWordSpace = short(m_change.m_nWordSpace * 20);
        return;
    }
    *out = m_twips;
    // Mask, flags and baseline have no unit and come straight from the edited copy. The lengths
    // start from the exact twips and are replaced below only where they differ.
    out->m_dwMask = m_change.m_dwMask;
    out->m_att.m_byParaFlags = m_change.m_att.m_byParaFlags;
    out->m_att.m_byBaseline = m_change.m_att.m_byBaseline;
    for (const LengthField& field : kLengths) {
        int nNow = field.get(m_change);
        // A length still equal to what was displayed keeps its exact twips, so rounding to points
        // does not creep into the document. A character spacing of 30 twips is shown as 2 points;
        // left at 2 it returns 30, not 40, while a typed 3 returns 60. A length that was undecided
        // at the start has no exact value to keep and is always converted.
        bool bAsShown = (m_shown.m_dwMask & field.dwMask) && field.get(m_shown) == nNow;
        if (!bAsShown) field.set(*out, nNow * 20);
    }
}

BOOL TLDlgParaFormat::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    const DWORD dwMask = m_change.m_dwMask;
    const BYTE byFlags = m_change.m_att.m_byParaFlags;

    // Remembered for OnAlign, which lets a radio be unchecked again only when the alignment was
    // undecided at the start.
    m_bAlignMixed = !(dwMask & PAM_ALIGN);
    if (!m_bAlignMixed && (byFlags & PA_ALIGNMASK) <= PA_DISTRIBUTEALL)
        CheckRadioButton(IDC_PARA_LEFT, IDC_PARA_DISTRIBUTE_ALL, IDC_PARA_LEFT + (byFlags & PA_ALIGNMASK));

    for (const ProtectBox& box : kProtectBoxes) {
        if (dwMask & box.dwMask) {
            CheckDlgButton(box.nID, (byFlags & box.byFlag) ? BST_CHECKED : BST_UNCHECKED);
        } else {
            // Only an undecided box gets the third state, so a box that opened decided cannot be
            // clicked into "leave as it is".
            SendDlgItemMessage(box.nID, BM_SETSTYLE, BS_AUTO3STATE, TRUE);
            CheckDlgButton(box.nID, BST_INDETERMINATE);
        }
    }

    for (LPCWSTR text : kBaselines) SendDlgItemMessage(IDC_PARA_BASELINE, CB_ADDSTRING, 0, LPARAM(text));
    // Without a decided baseline the combo keeps no selection, which ReadControls reads back as
    // undecided.
    if ((dwMask & PAM_BASELINE) && m_change.m_att.m_byBaseline <= 3)
        SendDlgItemMessage(IDC_PARA_BASELINE, CB_SETCURSEL, WPARAM(3 - m_change.m_att.m_byBaseline));

    for (const LengthField& field : kLengths) {
        HWND hEdit = ::GetDlgItem(m_hWnd, field.nEdit);
        SendDlgItemMessage(field.nSpin, UDM_SETBUDDY, WPARAM(hEdit));
        // The range has to be set before the position, because the spin clamps a position to the
        // range it has at that moment.
        SendDlgItemMessage(field.nSpin, UDM_SETRANGE32, WPARAM(field.nMin), LPARAM(field.nMax));
        if (dwMask & field.dwMask) {
            int nValue = field.get(m_change);
            SendDlgItemMessage(field.nSpin, UDM_SETPOS32, 0, LPARAM(nValue));
            // The spin keeps its position in range; the edit shows the value as it is.
            SetDlgItemInt(field.nEdit, UINT(nValue), TRUE);
        } else {
            SetDlgItemText(field.nEdit, u"");
        }
    }
    // Set last, since filling the edits above sends EN_CHANGE. Until now OnLengthChanged ignored
    // those, so opening values outside a range were not clamped.
    m_bInitialised = TRUE;
    PostRefresh();
    return TRUE;
}

// The only place where m_change takes over the controls; closing the dialog any other way leaves
// it as loaded.
void TLDlgParaFormat::OnOK() {
    ReadControls(&m_change);
    EndDialog(IDOK);
}

// Starts from the values already in pChange and overwrites the decided ones. An undecided control
// only clears its mask bit and leaves the old value in place, so a reader must test the mask
// before using a value.
void TLDlgParaFormat::ReadControls(TLParaAttChange* pChange) const {
    TLParaAttChange& change = *pChange;
    BYTE& byFlags = change.m_att.m_byParaFlags;
    change.m_dwMask &= ~DWORD(PAM_ALIGN);
    for (int nID = IDC_PARA_LEFT; nID <= IDC_PARA_DISTRIBUTE_ALL; ++nID) {
        if (IsDlgButtonChecked(nID) != BST_CHECKED) continue;
        // Only the alignment bits are replaced; the protection flags share this byte and must
        // survive.
        byFlags = BYTE((byFlags & ~PA_ALIGNMASK) | (nID - IDC_PARA_LEFT));
        change.m_dwMask |= PAM_ALIGN;
        break;
    }
    for (const ProtectBox& box : kProtectBoxes) {
        UINT nCheck = IsDlgButtonChecked(box.nID);
        if (nCheck == BST_INDETERMINATE) {
            change.m_dwMask &= ~box.dwMask;
            continue;
        }
        byFlags = BYTE(nCheck == BST_CHECKED ? byFlags | box.byFlag : byFlags & ~box.byFlag);
        change.m_dwMask |= box.dwMask;
    }
    LRESULT nBaseline = SendDlgItemMessage(IDC_PARA_BASELINE, CB_GETCURSEL);
    // CB_GETCURSEL gives -1 when nothing is selected, which falls to the undecided branch. Item 0
    // stores 3 and item 3 stores 0.
    if (nBaseline >= 0 && nBaseline <= 3) {
        change.m_att.m_byBaseline = BYTE(3 - nBaseline);
        change.m_dwMask |= PAM_BASELINE;
    } else {
        change.m_dwMask &= ~DWORD(PAM_BASELINE);
    }
    for (const LengthField& field : kLengths) {
        BOOL bNumber = FALSE;
        int nValue = int(GetDlgItemInt(field.nEdit, &bNumber, TRUE));
        if (bNumber) {
            field.set(change, nValue);
            change.m_dwMask |= field.dwMask;
        } else {
            change.m_dwMask &= ~field.dwMask;
        }
    }
}

// While the alignment is mixed a second click on the same radio takes its check away again, so the
// alignment can be left as it is.
void TLDlgParaFormat::OnAlign(UINT nID) {
    // The first click on a radio sets the toggle to 1, a second on the same one flips it to 0 and
    // unchecks it, and a third checks it again. Clicking another radio starts over at 1. With none
    // checked, ReadControls clears PAM_ALIGN.
    if (m_bAlignMixed) {
        if (int(nID) != m_nLastAlign) {
            m_nLastAlign = int(nID);
            m_nAlignToggle = 1;
        } else {
            m_nAlignToggle ^= 1;
        }
        CheckDlgButton(int(nID), m_nAlignToggle ? BST_CHECKED : BST_UNCHECKED);
    }
    PostRefresh();
}

// A typed value outside its range is written back clamped (the indent may hang at most by the left
// margin). The values the dialog opened with are shown as they are.
void TLDlgParaFormat::OnLengthChanged(UINT nID) {
    const LengthField* pField = FindLength(int(nID));
    if (!pField || !m_bInitialised) return;
    BOOL bNumber = FALSE;
    int nValue = int(GetDlgItemInt(int(nID), &bNumber, TRUE));
    // Text that is not a number, such as an edit just emptied, is left alone and counts as
    // undecided.
    if (bNumber) {
        int nMin = pField->nMin;
        if (pField->nEdit == IDC_PARA_INDENT) {
            BOOL bLeft = FALSE;
            int nLeft = int(GetDlgItemInt(IDC_PARA_LEFT_MARGIN, &bLeft, TRUE));
            // With a left margin of 30, a typed indent of -50 becomes -30, so the first line does
            // not start left of the margin's origin. If the left margin is empty, the table's -100
            // applies.
            if (bLeft) nMin = -nLeft;
        }
        int nClamped = std::clamp(nValue, nMin, pField->nMax);
        // Writing the edit sends EN_CHANGE and enters this method again; the value is then in
        // range, so the nested call writes nothing and the recursion ends.
        if (nClamped != nValue) SetDlgItemInt(int(nID), UINT(nClamped), TRUE);
    }
    PostRefresh();
}

void TLDlgParaFormat::OnControlChanged() {
    PostRefresh();
}

// Posted rather than called, so the repaint waits until the current notification has been handled.
void TLDlgParaFormat::PostRefresh() {
    if (m_bInitialised) PostMessage(WM_COMMAND, IDC_PARA_REFRESH);
}

void TLDlgParaFormat::OnRefresh() {
    MSG msg;
    // If another WM_COMMAND is already queued, the repaint is left to a later refresh. Of three
    // refreshes posted in a row, the first two return here and the third paints.
    if (::PeekMessageW(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) return;
    if (CWnd* pPreview = GetDlgItem(IDC_PARA_PREVIEW)) {
        pPreview->Invalidate();
        pPreview->UpdateWindow();
    }
}

void TLDlgParaFormat::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (nIDCtl == IDC_PARA_PREVIEW)
        DrawPreview(lpDrawItemStruct);
    else
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// The values are taken as pixels; an undecided one counts as 0.
void TLDlgParaFormat::DrawPreview(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Reading into a copy lets the preview follow the controls while m_change keeps its values
    // until OK. Only the indent, the margins, the line spacing and the space before and after
    // affect the drawing.
    TLParaAttChange shown = m_change;
    ReadControls(&shown);
    auto value = [&shown](DWORD dwMask, int nValue) { return (shown.m_dwMask & dwMask) ? nValue : 0; };
    const TLParaAtt& att = shown.m_att;
    const int nIndent = value(PAM_INDENT, att.m_nIndent);
    const int nLeft = value(PAM_LEFT, att.m_nLeft);
    const int nRight = value(PAM_RIGHT, att.m_nRight);
    const int nLineSpace = value(PAM_LINESPACE, att.m_nLineSpace);
    const int nBefore = value(PAM_SPACEBEFORE, att.m_wSpaceBefore);
    const int nAfter = value(PAM_SPACEAFTER, att.m_wSpaceAfter);

    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT& item = lpDrawItemStruct->rcItem;
    const int cx = item.right - item.left;
    const int cy = item.bottom - item.top;
    // Everything is drawn into a bitmap of the item's size and copied over in one step, so the
    // control does not flicker while values change.
    CDC memDC;
    CBitmap bitmap;
    if (cx <= 0 || cy <= 0 || !memDC.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx, cy))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    RECT all = {0, 0, cx, cy};
    memDC.FillSolidRect(&all, ::GetSysColor(COLOR_WINDOW));
    CBrush black(RGB(0, 0, 0));
    memDC.FrameRect(&all, &black);

    const TLFontEntry* pFace = FindFaceOrDefault(nullptr);
    LOGFONTW lf = pFace ? pFace->m_logFont : LOGFONTW{};
    FillLogFont(&lf, 10, 0, 0, 0);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = memDC.SelectObject(&font);
    memDC.SetBkMode(TRANSPARENT);

    const UINT nFormat = DT_SINGLELINE | DT_WORDBREAK;
    RECT inset = {4, 4, cx - 4, cy - 4};
    auto drawLine = [&](LPCWSTR text, int nTop, int nFrom) {
        // A right margin wider than the preview would put the right edge left of the start; the
        // rectangle then shrinks to zero width instead of turning inside out.
        RECT rect = {nFrom, nTop, std::max(nFrom, int(inset.right) - nRight), inset.bottom};
        memDC.DrawText(text, -1, &rect, nFormat);
    };
    memDC.SetTextColor(RGB(0x80, 0x80, 0x80));
    RECT prev = inset;
    memDC.DrawText(kPrevPara, -1, &prev, nFormat);

    memDC.SetTextColor(RGB(0, 0, 0));
    // With 6 before, a line spacing of 2 and 5 after, the first line starts at 4 + 6 + 15 = 25,
    // the next two at 37 and 49, and the next paragraph at 66. The std::max calls below keep a
    // line from rising above the previous one when the spacing is under -10.
    int nTop = std::max(int(inset.top), int(inset.top) + nBefore + 15);
    // A hanging indent larger than the left margin stops at the inset: a margin of 20 with an
    // indent of -30 gives 0, not -10.
    drawLine(kFirstLine, nTop, inset.left + std::max(0, nLeft + nIndent));
    nTop = std::max(nTop, nTop + nLineSpace + 10);
    drawLine(kMiddleLine, nTop, inset.left + nLeft);
    nTop = std::max(nTop, nTop + nLineSpace + 10);
    drawLine(kLastLine, nTop, inset.left + nLeft);

    memDC.SetTextColor(RGB(0x80, 0x80, 0x80));
    nTop = std::max(nTop, nTop + nAfter + nLineSpace + 10);
    RECT next = {inset.left, nTop, inset.right, inset.bottom};
    memDC.DrawText(kNextPara, -1, &next, nFormat);

    pDC->BitBlt(item.left, item.top, cx, cy, &memDC, 0, 0, SRCCOPY);
    // The font and bitmap must be out of the DC before their destructors run, because GDI does not
    // delete an object that is still selected. The copy to the screen comes first, as it needs the
    // bitmap selected.
    memDC.SelectObject(pOldFont);
    memDC.SelectObject(pOldBitmap);
}
