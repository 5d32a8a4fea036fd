/*
 * Lets the user pick line, fill, pattern, text and background colours and shows the result in two
 * preview bitmaps. The caller's fields are the shared state: OnInitDialog loads the pickers from
 * them, and each picker notification updates them, sets bits in m_nChanged and redraws the preview
 * concerned. The fill colour and the pattern depend on each other, so OnFace and OnPattern also
 * update the other's picker. The bitmaps hang on the static controls between drawings and are
 * freed by FreePreviews before those controls go away.
 */
#include "ui/dlg_color.h"

#include "drawing/draw_obj.h"
#include "platform/afx/control_maps.h"
#include "platform/afx/dc.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "ui/dlg_control.h"
#include "ui/picker_button.h"

namespace {

// Notified values that are not a choice: OnLine and OnFace return on the first, OnPattern on the
// second, with no field or changed bit touched.
constexpr int kColorCommandCell = -3;
constexpr int kColorPatternCommandCell = 64;
constexpr int kColorPreviewPenWidth = 8;
constexpr int kColorPreviewRadius = 8;

int ColorNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

// The static's bitmap, made once at the static's client size compatible with the screen, selected
// into a memory context for drawing; the caller releases the context.
HDC ColorPreviewSurface(CWnd* pDlg, int nID, RECT* pRect) {
    HWND hStatic = ::GetDlgItem(pDlg->m_hWnd, nID);
    if (!hStatic) return nullptr;
    ::GetClientRect(hStatic, pRect);
    // Null on the first drawing only; later drawings reuse the bitmap the static already holds.
    HBITMAP hBitmap = HBITMAP(::SendMessageW(hStatic, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HDC hScreen = ::GetDC(nullptr);
    if (!hBitmap) {
        // Made from the screen context, because a new memory context holds a monochrome bitmap and
        // would yield a monochrome one.
        hBitmap = CreateCompatibleBitmap(hScreen, pRect->right, pRect->bottom);
        ::SendMessageW(hStatic, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(hBitmap));
    }
    HDC hMem = CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    SelectObject(hMem, hBitmap);
    return hMem;
}

void ColorPreviewShow(CWnd* pDlg, int nID, HDC hMem) {
    // The context goes first: a bitmap can be selected into only one context at a time, and the
    // static needs it to repaint.
    DeleteDC(hMem);
    if (HWND hStatic = ::GetDlgItem(pDlg->m_hWnd, nID)) ::InvalidateRect(hStatic, nullptr, FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgColor, CDialog)
ON_NOTIFY(NM_CLICK, IDC_COLOR_LINE, &TLDlgColor::OnLine)
ON_NOTIFY(NM_CLICK, IDC_COLOR_FACE, &TLDlgColor::OnFace)
ON_NOTIFY(NM_CLICK, IDC_COLOR_PATTERN, &TLDlgColor::OnPattern)
ON_NOTIFY(NM_CLICK, IDC_COLOR_TEXT, &TLDlgColor::OnText)
ON_NOTIFY(NM_CLICK, IDC_COLOR_BACK, &TLDlgColor::OnBack)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TLDlgColor::TLDlgColor(CWnd* pParent) : CDialog(IDD_COLOR, pParent) {}

TLDlgColor::~TLDlgColor() = default;

BOOL TLDlgColor::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pLinePicker = GetDlgControl<CTalPickerButton>(this, IDC_COLOR_LINE);
    m_pFacePicker = GetDlgControl<CTalPickerButton>(this, IDC_COLOR_FACE);
    m_pPatternPicker = GetDlgControl<CTalPickerButton>(this, IDC_COLOR_PATTERN);
    m_pTextPicker = GetDlgControl<CTalPickerButton>(this, IDC_COLOR_TEXT);
    m_pBackPicker = GetDlgControl<CTalPickerButton>(this, IDC_COLOR_BACK);
    if (!m_pLinePicker || !m_pFacePicker || !m_pPatternPicker || !m_pTextPicker || !m_pBackPicker)
        return TRUE;
    m_pTextPicker->SetExtraCell(1, FALSE);
    for (CTalPickerButton* pPicker : {m_pLinePicker, m_pFacePicker, m_pBackPicker})
        pPicker->EnableExtraCell(FALSE);
    m_pPatternPicker->SetPatternIndex(TRUE);
    // Paint mode 0 is a hidden line: its colour is reset to 0 and the picker shows -1, none.
    if (m_nPaintMode == 0) m_crLine = 0;
    m_pLinePicker->SetValue(m_nPaintMode == 0 ? -1 : m_crLine);
    // The fill picker shows a colour only if there is a pattern colour, a fill kind and a pattern;
    // if one is lacking it shows none.
    m_pFacePicker->SetValue(m_crPattern != -1 && m_nFillKind != 0 && m_nFillPattern != 0 ? m_crPattern : -1);
    m_pPatternPicker->SetValue(m_nFillPattern);
    m_pTextPicker->SetValue(m_crText);
    m_pBackPicker->SetValue(m_crBack);
    // Cleared here, so that after IDOK the bits tell only what was picked during this run.
    m_nChanged = 0;
    m_pLinePicker->EnableColorSecondary(TRUE);
    m_pFacePicker->EnableColorSecondary(TRUE);
    m_pLinePicker->SetColorSecondary(m_nPaintMode, COLORREF(m_crSecond));
    m_pFacePicker->SetColorSecondary(m_nFillPattern, COLORREF(m_crFace));
    DrawShapePreview();
    DrawTextPreview();
    CenterWindow();
    return TRUE;
}

void TLDlgColor::OnLine(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int v = ColorNotifiedValue(pNMHDR);
    if (v == kColorCommandCell) return;
    // None hides the line through paint mode 0, and a colour sets mode 2. Both bits are set either
    // way: picking 255 gives m_crLine 255, mode 2 and the bits 0x50.
    if (v == -1) {
        m_crLine = 0;
        m_nPaintMode = 0;
    } else {
        m_crLine = v;
        m_nPaintMode = 2;
    }
    m_nChanged |= COLORCHG_LINE | COLORCHG_PAINT_MODE;
    DrawShapePreview();
    m_pLinePicker->SetColorSecondary(m_nPaintMode, COLORREF(m_crSecond));
}

// No face colour takes the pattern away and leaves the fill kind; a colour gives a plain fill.
void TLDlgColor::OnFace(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    auto* record = reinterpret_cast<NMVALUE*>(pNMHDR);
    const int v = int(record->lValue);
    if (v == kColorCommandCell) return;
    // m_crPattern keeps its colour here, so a pattern picked later in OnPattern brings that colour
    // back.
    if (v == -1) {
        if (m_nFillPattern != 0) {
            m_nFillPattern = 0;
            m_pPatternPicker->SetValue(0);
            m_nChanged |= COLORCHG_FILL_PATTERN;
        }
        record->lValue = 0;
    } else {
        m_nFillKind = 1;
        // With pattern 5, picking 255 gives pattern 2, m_crPattern 255 and the bits 0x500; with
        // pattern 2 already set, only 0x100 is added.
        if (m_nFillPattern != 2) {
            m_nFillPattern = 2;
            m_pPatternPicker->SetValue(2);
            m_nChanged |= COLORCHG_FILL_PATTERN;
        }
        m_crPattern = v;
        m_nChanged |= COLORCHG_PATTERN_COLOR;
    }
    DrawShapePreview();
    m_pPatternPicker->SetPatternColors(COLORREF(m_crPattern), COLORREF(m_crFace));
    m_pFacePicker->SetColorSecondary(m_nFillPattern, COLORREF(m_crFace));
}

// A pattern needs a pattern colour: none becomes black.
void TLDlgColor::OnPattern(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int v = ColorNotifiedValue(pNMHDR);
    if (v == kColorPatternCommandCell) return;
    // Entry 0 is stored as pattern 2, so this handler never leaves the fill without a pattern;
    // only picking no colour in OnFace does that.
    m_nFillPattern = v == 0 ? 2 : v;
    m_nFillKind = 1;
    if (m_crPattern == -1) {
        m_crPattern = 0;
        m_nChanged |= COLORCHG_PATTERN_COLOR;
    }
    // The fill picker may be showing none, either for want of a colour or because the pattern was
    // 0, so it is given the colour now in force.
    m_pFacePicker->SetValue(m_crPattern);
    m_pFacePicker->SetColorSecondary(m_nFillPattern, COLORREF(m_crFace));
    m_nChanged |= COLORCHG_FILL_PATTERN;
    DrawShapePreview();
}

void TLDlgColor::OnText(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    m_crText = ColorNotifiedValue(pNMHDR);
    m_nChanged |= COLORCHG_TEXT;
    DrawTextPreview();
}

void TLDlgColor::OnBack(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    m_crBack = ColorNotifiedValue(pNMHDR);
    m_nChanged |= COLORCHG_BACK;
    DrawTextPreview();
}

// A hidden line and an empty fill show in the dialog's face colour.
void TLDlgColor::DrawShapePreview() {
    RECT r;
    HDC hMem = ColorPreviewSurface(this, IDC_COLOR_SHAPE_PREVIEW, &r);
    if (!hMem) return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HBRUSH hFace = CreateSolidBrush(face);
    // The bitmap still holds the previous drawing, which this fill wipes out.
    FillRect(hMem, &r, hFace);
    DeleteObject(hFace);
    // With the null brush, Rectangle draws just the frame and leaves the face fill inside it.
    HGDIOBJ oldBrush = SelectObject(hMem, GetStockObject(NULL_BRUSH));
    Rectangle(hMem, r.left, r.top, r.right, r.bottom);
    SelectObject(hMem, oldBrush);
    TLDrawRoundRect shape;
    const POINT from{4, 4}, to{r.right - 4, r.bottom - 4};
    shape.BuildRoundRect(&from, &to, kColorPreviewRadius);
    shape.m_pen.m_nStyle = 1;
    shape.m_pen.m_nWidth = kColorPreviewPenWidth;
    shape.m_pen.UpdateWidthParts();
    // A hidden line is still drawn, in mode 2 with the face colour, so it blends into the
    // background.
    shape.m_pen.m_crLine = m_nPaintMode == 0 ? face : COLORREF(m_crLine);
    shape.m_pen.m_crSecond = COLORREF(m_crSecond);
    shape.m_pen.m_nPaintMode = static_cast<signed char>(m_nPaintMode == 0 ? 2 : m_nPaintMode);
    // Kind 0, or kind 1 with pattern 0, counts as empty and is drawn as kind 1, pattern 2 in the
    // face colour. Other kinds keep their own values even with pattern 0.
    const bool plainFace = m_nFillKind == 0 || (m_nFillKind == 1 && m_nFillPattern == 0);
    shape.SetBrushKindPreset(WORD(plainFace ? 1 : m_nFillKind));
    shape.m_brush.SetFillKind(plainFace ? 1 : m_nFillKind);
    shape.m_brush.m_crPattern = plainFace ? face : COLORREF(m_crPattern);
    shape.m_brush.m_crFace = COLORREF(m_crFace);
    shape.m_brush.m_nPattern = static_cast<signed char>(plainFace ? 2 : m_nFillPattern);
    shape.Draw(CDC::FromHandle(hMem));
    ColorPreviewShow(this, IDC_COLOR_SHAPE_PREVIEW, hMem);
}

// The sample text, centred on one line, on the background colour or straight on the face.
void TLDlgColor::DrawTextPreview() {
    RECT r;
    HDC hMem = ColorPreviewSurface(this, IDC_COLOR_TEXT_PREVIEW, &r);
    if (!hMem) return;
    HBRUSH hFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hMem, &r, hFace);
    DeleteObject(hFace);
    CString text;
    text.LoadString(IDS_TEXT_COLOR_PREVIEW);
    // WM_GETFONT gives null when the dialog uses the system font; the selection then fails,
    // oldFont is null and there is nothing to restore below.
    HGDIOBJ oldFont = SelectObject(hMem, HGDIOBJ(SendMessage(WM_GETFONT)));
    SetTextColor(hMem, COLORREF(m_crText));
    // -1 has to be caught before the cast, as it is a marker and not a colour. Transparent mode
    // lets the face fill show behind the text.
    if (m_crBack == -1) {
        SetBkMode(hMem, TRANSPARENT);
    } else {
        SetBkMode(hMem, OPAQUE);
        SetBkColor(hMem, COLORREF(m_crBack));
    }
    DrawTextW(hMem, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont) SelectObject(hMem, oldFont);
    ColorPreviewShow(this, IDC_COLOR_TEXT_PREVIEW, hMem);
}

void TLDlgColor::FreePreviews() {
    for (int nID : {IDC_COLOR_SHAPE_PREVIEW, IDC_COLOR_TEXT_PREVIEW}) {
        HWND hStatic = ::GetDlgItem(m_hWnd, nID);
        if (!hStatic) continue;
        // Setting a null image hands back the bitmap the static held. A second call gets null and
        // deletes nothing, so OnOK or OnCancel followed by OnDestroy frees each bitmap once.
        HBITMAP hBitmap = HBITMAP(::SendMessageW(hStatic, STM_SETIMAGE, IMAGE_BITMAP, 0));
        if (hBitmap) DeleteObject(hBitmap);
    }
}

void TLDlgColor::OnOK() {
    FreePreviews();
    CDialog::OnOK();
}

void TLDlgColor::OnCancel() {
    FreePreviews();
    CDialog::OnCancel();
}

// A dialog ended by the loop (a quit message, or no input on a headless screen) frees them too.
void TLDlgColor::OnDestroy() {
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the statics can
    // still be asked for their bitmaps.
    FreePreviews();
    CDialog::OnDestroy();
}
