/*
 * Edits a character format whose fields may be left undecided: m_dwMask says which are decided,
 * and an undecided one shows, for instance, as an empty edit or a box in its third state.
 * OnInitDialog shows the caller's values and keeps copies for Cancel. Faces, sizes and colours
 * then reach the members through OnNotify as they are picked, while style boxes, radios, script
 * and ratios are read together by ReadControls. That happens on OK and also when the preview is
 * redrawn, so the members change while the dialog is open and OnCancel has to put them back.
 */
#include "ui/dlg_font.h"

#include <algorithm>
#include <cstring>

#include "model/settings/app_env.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "res/dialog_ids.h"
#include "res/font_ids.h"
#include "ui/dlg_control.h"
#include "ui/font_combo.h"
#include "ui/font_preview.h"
#include "ui/picker_button.h"

namespace {

// A style box, the style bit it sets and the mask bit saying it is decided.
struct StyleBox {
    int id;
    WORD bit;
    DWORD mask;
};

// OnInitDialog, UpdatePlainBox, the plain box and ReadControls all walk this table. A new style
// also needs a case in OnCommand and an id between IDC_FONT_PLAIN and IDC_FONT_SHADE, the range
// that find mode turns into three-state boxes.
const StyleBox kStyleBoxes[] = {
    {IDC_FONT_BOLD, TS_BOLD, FONTDLG_MASK_BOLD},
    {IDC_FONT_ITALIC, TS_ITALIC, FONTDLG_MASK_ITALIC},
    {IDC_FONT_UNDERLINE, TS_UNDERLINE, FONTDLG_MASK_UNDERLINE},
    {IDC_FONT_STRIKEOUT, TS_STRIKEOUT, FONTDLG_MASK_STRIKEOUT},
    {IDC_FONT_REVERSE, TS_REVERSE, FONTDLG_MASK_REVERSE},
    {IDC_FONT_OUTLINE, TS_OUTLINE, FONTDLG_MASK_OUTLINE},
    {IDC_FONT_SHADE, TS_SHADOW, FONTDLG_MASK_SHADE},
};

// The style bits the boxes show; with none of them set the text is plain.
const WORD kBoxBits = 0xFFC0;
// Style bits the dialog does not show; they stay as the caller gave them.
const WORD kKeptBits = TS_NARROWSPACE | TS_WORDSPACE | 0x000C;

// The list index is stored as the script value in the style, 0 to 2, so the order must stay.
const WCHAR* const kScripts[] = {u"보통", u"위첨자", u"아래첨자"};

// Sizes the dialog takes, twips.
const int kFontMinSize = 35;
// Both limits fit a WORD: 35 twips are 1.75 points, 35243 are about 1762.
const int kFontMaxSize = 35243;
const int kMinRatio = 25;
// Fits the BYTE that holds a ratio; 0 is no ratio but stands for undecided in ReadControls.
const int kMaxRatio = 250;

// When set, a face or size picked for Hangul is copied to Latin as well.
bool SameFontForLatin() {
    return g_AppEnv.GetByte(ENV_FONT_OPTION) != 0;
}

BOOL ShowAllFaces() {
    return g_AppEnv.GetByte(ENV_FONT_SAMPLE) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgFont, CDialog)
ON_MESSAGE(WM_DRAWITEM, &TLDlgFont::OnDrawItemMessage)
END_MESSAGE_MAP()

TLDlgFont::TLDlgFont(CWnd* pParent) : CDialog(IDD_FONT, pParent) {
    memset(&m_att, 0, sizeof m_att);
    memset(&m_hangulFace, 0, sizeof m_hangulFace);
    memset(&m_latinFace, 0, sizeof m_latinFace);
    m_attGiven = m_att;
    m_hangulGiven = m_hangulFace;
    m_latinGiven = m_latinFace;
    HDC screen = ::GetDC(nullptr);
    if (screen) {
        m_nScreenDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
}

TLDlgFont::~TLDlgFont() {
    DeletePreview();
}

BOOL TLDlgFont::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // Taken here and not in the constructor, as the caller fills the members between the two.
    m_attGiven = m_att;
    m_dwMaskGiven = m_dwMask;
    m_hangulGiven = m_hangulFace;
    m_latinGiven = m_latinFace;
    const DWORD mask = m_dwMask;

    if (auto* pCombo = GetDlgControl<CTalFontCombo>(this, IDC_FONT_HANGUL_FACE)) {
        pCombo->SetFontKind(CTalFontCombo::kHangulOnly, ShowAllFaces());
        pCombo->SelectFont(mask & FONTDLG_MASK_HANGUL_FACE ? &m_hangulFace : nullptr);
    }
    if (auto* pCombo = GetDlgControl<CTalFontCombo>(this, IDC_FONT_LATIN_FACE)) {
        pCombo->SetFontKind(CTalFontCombo::kHangulAndLatin, ShowAllFaces());
        pCombo->SelectFont(mask & FONTDLG_MASK_LATIN_FACE ? &m_latinFace : nullptr);
    }
    if (auto* pCombo = GetDlgControl<CTalFontSizeCombo>(this, IDC_FONT_HANGUL_SIZE))
        pCombo->SetSize(mask & FONTDLG_MASK_HANGUL_SIZE ? m_att.m_wHanSize : -1);
    if (auto* pCombo = GetDlgControl<CTalFontSizeCombo>(this, IDC_FONT_LATIN_SIZE))
        pCombo->SetSize(mask & FONTDLG_MASK_LATIN_SIZE ? m_att.m_wLatSize : -1);

    const struct {
        int spin, edit;
        DWORD mask;
        BYTE ratio;
    } ratios[] = {
        {IDC_FONT_HANGUL_RATIO_SPIN, IDC_FONT_HANGUL_RATIO, FONTDLG_MASK_HANGUL_RATIO, m_att.m_byHanRatio},
        {IDC_FONT_LATIN_RATIO_SPIN, IDC_FONT_LATIN_RATIO, FONTDLG_MASK_LATIN_RATIO, m_att.m_byLatRatio},
    };
    m_bWritingBack = TRUE;
    for (const auto& r : ratios) {
        SendDlgItemMessage(r.spin, UDM_SETRANGE32, kMinRatio, kMaxRatio);
        // A stored ratio of 0 is shown as 100. An undecided one leaves the edit empty, which
        // ReadControls reads as 0 and so as undecided again.
        if (mask & r.mask)
            SendDlgItemMessage(r.spin, UDM_SETPOS32, 0, r.ratio ? r.ratio : 100);
        else
            SetDlgItemText(r.edit, u"");
    }
    m_bWritingBack = FALSE;

    for (const WCHAR* text : kScripts)
        SendDlgItemMessage(IDC_FONT_SCRIPT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessage(IDC_FONT_SCRIPT, CB_SETCURSEL,
                       mask & FONTDLG_MASK_SCRIPT ? WPARAM(m_att.m_wStyle & TS_SCRIPT) : WPARAM(-1));

    const WORD style = m_att.m_wStyle;
    if (mask & FONTDLG_MASK_SHADE_TONE)
        CheckDlgButton(style & TS_SHADOWDARK ? IDC_FONT_SHADE_DARK : IDC_FONT_SHADE_LIGHT, BST_CHECKED);
    // The offset bits pick one of four radios with consecutive ids: 0x0200 shifted by 8 gives 2,
    // the third radio.
    if (mask & FONTDLG_MASK_SHADE_OFFSET)
        CheckDlgButton(IDC_FONT_SHADE_2 + ((style & TS_SHADOWOFFSET) >> 8), BST_CHECKED);
    if (!(style & kBoxBits)) {
        CheckDlgButton(IDC_FONT_PLAIN, BST_CHECKED);
        EnableShadeRadios(FALSE);
    } else {
        for (const StyleBox& box : kStyleBoxes)
            if (style & box.bit) CheckDlgButton(box.id, BST_CHECKED);
        EnableShadeRadios((style & TS_SHADOW) != 0);
    }

    // The find dialog looks for any value where a box is undecided.
    if (m_bFindMode) {
        for (int id = IDC_FONT_PLAIN; id <= IDC_FONT_SHADE; ++id)
            SendDlgItemMessage(id, BM_SETSTYLE, BS_AUTO3STATE, FALSE);
        SendDlgItemMessage(IDC_FONT_BACK_ON, BM_SETSTYLE, BS_AUTO3STATE, FALSE);
        CheckDlgButton(IDC_FONT_STRIKEOUT, BST_INDETERMINATE);
    }
    // Has to follow the checks above, since it replaces what they set for the fields that are
    // undecided.
    if (!(mask & FONTDLG_MASK_PLAIN)) {
        MakeUndecided(IDC_FONT_PLAIN);
        EnableShadeRadios(FALSE);
    }
    for (const StyleBox& box : kStyleBoxes) {
        if (mask & box.mask) continue;
        MakeUndecided(box.id);
        if (box.id == IDC_FONT_SHADE) EnableShadeRadios(FALSE);
    }
    // An undecided plain box has switched the radios off above, but a shade that is decided and
    // set still needs them, so they are enabled once more.
    if ((mask & FONTDLG_MASK_SHADE) && (style & TS_SHADOW)) EnableShadeRadios(TRUE);

    if (auto* pPicker = GetDlgControl<CTalPickerButton>(this, IDC_FONT_TEXT_COLOR)) {
        pPicker->SetValue(int(m_att.m_crText));
        pPicker->SetExtraCell(1, FALSE);
    }
    if (auto* pPicker = GetDlgControl<CTalPickerButton>(this, IDC_FONT_BACK_COLOR)) {
        pPicker->SetValue(int(m_att.m_crBack));
        pPicker->SetExtraCell(1, FALSE);
    }
    if (mask & FONTDLG_MASK_BACK_FLAG) {
        CheckDlgButton(IDC_FONT_BACK_ON, m_att.m_byBackOn ? BST_CHECKED : BST_UNCHECKED);
        GetDlgItem(IDC_FONT_BACK_COLOR)->EnableWindow(m_att.m_byBackOn != 0);
    } else {
        MakeUndecided(IDC_FONT_BACK_ON);
        GetDlgItem(IDC_FONT_BACK_COLOR)->EnableWindow(FALSE);
    }

    RECT rc;
    ::GetClientRect(::GetDlgItem(m_hWnd, IDC_FONT_PREVIEW), &rc);
    HDC screen = ::GetDC(nullptr);
    // At least 1 by 1, so that a preview without area still gets a bitmap. The screen DC gives it
    // the screen's colours; a fresh memory DC would make it monochrome.
    m_hPreview = CreateCompatibleBitmap(screen, std::max(1, int(rc.right)), std::max(1, int(rc.bottom)));
    ::ReleaseDC(nullptr, screen);
    // From here on OnCommand and OnNotify act on messages and the preview may be drawn; what the
    // set-up above caused was passed to the base class.
    m_bInitialised = TRUE;

    if (m_bPageNumberMode) {
        // Comes last so that it overrides the enabling of the background colour above.
        for (int id : {IDC_FONT_LATIN_FACE, IDC_FONT_LATIN_SIZE, IDC_FONT_HANGUL_RATIO, IDC_FONT_LATIN_RATIO,
                       IDC_FONT_HANGUL_RATIO_SPIN, IDC_FONT_LATIN_RATIO_SPIN, IDC_FONT_SCRIPT,
                       IDC_FONT_BACK_ON, IDC_FONT_BACK_COLOR})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    return TRUE;
}

void TLDlgFont::MakeUndecided(int nId) {
    // The style comes first: a button that is not three-state cannot show the third state.
    SendDlgItemMessage(nId, BM_SETSTYLE, BS_AUTO3STATE, FALSE);
    CheckDlgButton(nId, BST_INDETERMINATE);
}

// Turns an undecided box into an ordinary two-state one at the first click. The click has already
// moved it from undecided to unchecked, so it is checked here: clicking a mixed bold box means
// bold. In find mode the box keeps its three states, so that the user can return to undecided.
void TLDlgFont::DecideOnClick(int nId) {
    if (m_bFindMode || (::GetWindowLongW(::GetDlgItem(m_hWnd, nId), GWL_STYLE) & 0xF) != BS_AUTO3STATE)
        return;
    SendDlgItemMessage(nId, BM_SETSTYLE, BS_AUTOCHECKBOX, FALSE);
    CheckDlgButton(nId, BST_CHECKED);
}

void TLDlgFont::EnableShadeRadios(BOOL bEnable) {
    for (int id = IDC_FONT_SHADE_LIGHT; id <= IDC_FONT_SHADE_8; ++id) GetDlgItem(id)->EnableWindow(bEnable);
}

// Derives the plain box from the styles; a checked one outweighs an undecided one. Bold checked
// and italic mixed give unchecked, italic mixed alone gives undecided, and nothing set gives
// checked.
void TLDlgFont::UpdatePlainBox() {
    bool anyChecked = false, anyUndecided = false;
    for (const StyleBox& box : kStyleBoxes) {
        const UINT state = IsDlgButtonChecked(box.id);
        anyChecked |= state == BST_CHECKED;
        anyUndecided |= state == BST_INDETERMINATE;
    }
    if (anyChecked)
        CheckDlgButton(IDC_FONT_PLAIN, BST_UNCHECKED);
    else if (anyUndecided)
        MakeUndecided(IDC_FONT_PLAIN);
    else
        CheckDlgButton(IDC_FONT_PLAIN, BST_CHECKED);
}

void TLDlgFont::RedrawPreview() {
    // The repaint ends in OnDrawItemMessage, which reads the controls again, so callers need not
    // store anything first.
    if (HWND hPreview = ::GetDlgItem(m_hWnd, IDC_FONT_PREVIEW)) ::InvalidateRect(hPreview, nullptr, FALSE);
}

void TLDlgFont::DeletePreview() {
    if (m_hPreview) DeleteObject(m_hPreview);
    // Cleared so that the destructor does not delete the bitmap again after OnOK or OnCancel.
    m_hPreview = nullptr;
}

BOOL TLDlgFont::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (!m_bInitialised || id == IDOK || id == IDCANCEL) return CDialog::OnCommand(wParam, lParam);
    switch (id) {
        case IDC_FONT_PLAIN:
            if (code != BN_CLICKED) break;
            DecideOnClick(IDC_FONT_PLAIN);
            // A three-state box may be left undecided; that leaves the others as they are.
            if (IsDlgButtonChecked(IDC_FONT_PLAIN) != BST_INDETERMINATE) {
                // Checked again even if the click cleared it: plain is left by choosing a style,
                // not by unchecking.
                CheckDlgButton(IDC_FONT_PLAIN, BST_CHECKED);
                for (const StyleBox& box : kStyleBoxes) CheckDlgButton(box.id, BST_UNCHECKED);
                EnableShadeRadios(FALSE);
            }
            RedrawPreview();
            return TRUE;
        case IDC_FONT_BOLD:
        case IDC_FONT_ITALIC:
        case IDC_FONT_UNDERLINE:
        case IDC_FONT_STRIKEOUT:
        case IDC_FONT_REVERSE:
        case IDC_FONT_OUTLINE:
        case IDC_FONT_SHADE:
            if (code != BN_CLICKED) break;
            DecideOnClick(id);
            UpdatePlainBox();
            if (id == IDC_FONT_SHADE) EnableShadeRadios(IsDlgButtonChecked(IDC_FONT_SHADE) == BST_CHECKED);
            RedrawPreview();
            return TRUE;
        case IDC_FONT_HANGUL_RATIO:
        case IDC_FONT_LATIN_RATIO: {
            if (code != EN_CHANGE || m_bWritingBack) break;
            BOOL bRead = FALSE;
            const int value = int(GetDlgItemInt(id, &bRead, TRUE));
            // A value under 25 is left alone, since the 1 of 120 is typed first; ReadControls
            // raises it if it stays. 251 becomes 250 at once.
            if (bRead && (value < 0 || value > kMaxRatio)) {
                // SetDlgItemInt sends EN_CHANGE again; the flag keeps that from coming back in
                // here.
                m_bWritingBack = TRUE;
                SetDlgItemInt(id, UINT(value < 0 ? 0 : kMaxRatio), TRUE);
                m_bWritingBack = FALSE;
            }
            RedrawPreview();
            return TRUE;
        }
        case IDC_FONT_BACK_ON: {
            if (code != BN_CLICKED) break;
            DecideOnClick(IDC_FONT_BACK_ON);
            const UINT state = IsDlgButtonChecked(IDC_FONT_BACK_ON);
            if (state != BST_INDETERMINATE) m_att.m_byBackOn = state == BST_CHECKED;
            GetDlgItem(IDC_FONT_BACK_COLOR)->EnableWindow(state == BST_CHECKED);
            RedrawPreview();
            return TRUE;
        }
        case IDC_FONT_SCRIPT:
            if (code == CBN_SELCHANGE) RedrawPreview();
            break;
        default:
            if (id >= IDC_FONT_SHADE_LIGHT && id <= IDC_FONT_SHADE_8 && code == BN_CLICKED) RedrawPreview();
            break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL TLDlgFont::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* record = reinterpret_cast<const NMVALUE*>(lParam);
    // The code is checked before lValue is read, because other notifications carry a different
    // structure.
    if (!m_bInitialised || !record || record->hdr.code != NM_CLICK)
        return CDialog::OnNotify(wParam, lParam, pResult);
    // For the face lists this is the address of a TLFontEntry, for the size lists a number of
    // twips and for the pickers a colour.
    const LONG_PTR value = record->lValue;
    switch (record->hdr.idFrom) {
        case IDC_FONT_HANGUL_FACE: {
            if (value == -1 || !value) break;
            const auto* entry = reinterpret_cast<const TLFontEntry*>(value);
            m_hangulFace = *entry;
            m_dwMask |= FONTDLG_MASK_HANGUL_FACE;
            if (SameFontForLatin()) {
                m_latinFace = *entry;
                m_dwMask |= FONTDLG_MASK_LATIN_FACE;
                if (auto* pCombo = GetDlgControl<CTalFontCombo>(this, IDC_FONT_LATIN_FACE))
                    pCombo->SelectFont(entry);
            }
            break;
        }
        case IDC_FONT_LATIN_FACE:
            if (value == -1 || !value) break;
            m_latinFace = *reinterpret_cast<const TLFontEntry*>(value);
            m_dwMask |= FONTDLG_MASK_LATIN_FACE;
            break;
        case IDC_FONT_HANGUL_SIZE: {
            // Clamped as int before the cast to WORD: 70000 becomes 35243 and not 4464.
            const WORD size = WORD(std::clamp(int(value), kFontMinSize, kFontMaxSize));
            m_att.m_wHanSize = size;
            m_dwMask |= FONTDLG_MASK_HANGUL_SIZE;
            if (SameFontForLatin()) {
                m_att.m_wLatSize = size;
                m_dwMask |= FONTDLG_MASK_LATIN_SIZE;
                if (auto* pCombo = GetDlgControl<CTalFontSizeCombo>(this, IDC_FONT_LATIN_SIZE))
                    pCombo->SetSize(size);
            }
            break;
        }
        case IDC_FONT_LATIN_SIZE:
            m_att.m_wLatSize = WORD(std::clamp(int(value), kFontMinSize, kFontMaxSize));
            m_dwMask |= FONTDLG_MASK_LATIN_SIZE;
            break;
        case IDC_FONT_TEXT_COLOR:
            // Transparent and the command cell are switched off; they are no colours.
            if (value < 0) break;
            m_att.m_crText = COLORREF(value);
            m_dwMask |= FONTDLG_MASK_TEXT_COLOR;
            break;
        case IDC_FONT_BACK_COLOR:
            if (value < 0) break;
            m_att.m_crBack = COLORREF(value);
            m_dwMask |= FONTDLG_MASK_BACK_COLOR;
            break;
        default:
            return CDialog::OnNotify(wParam, lParam, pResult);
    }
    RedrawPreview();
    if (pResult) *pResult = 0;
    return TRUE;
}

void TLDlgFont::ReadControls() {
    // Starts from the current mask because the bits for faces, sizes and text colour are kept by
    // OnNotify and not read here.
    DWORD mask = m_dwMask;
    WORD style = WORD(m_att.m_wStyle & kKeptBits);
    auto decided = [&](int id, DWORD bit) {
        const UINT state = IsDlgButtonChecked(id);
        if (state == BST_INDETERMINATE)
            mask &= ~bit;
        else
            mask |= bit;
        return state;
    };
    for (const StyleBox& box : kStyleBoxes)
        if (decided(box.id, box.mask) == BST_CHECKED) style |= box.bit;
    decided(IDC_FONT_PLAIN, FONTDLG_MASK_PLAIN);
    // The tone and offset are read from their radios whatever the shade box shows: a mixed shade over
    // a common tone keeps that tone.
    if (IsDlgButtonChecked(IDC_FONT_SHADE_DARK) == BST_CHECKED) {
        style |= TS_SHADOWDARK;
        mask |= FONTDLG_MASK_SHADE_TONE;
    } else if (IsDlgButtonChecked(IDC_FONT_SHADE_LIGHT) == BST_CHECKED) {
        mask |= FONTDLG_MASK_SHADE_TONE;
    } else {
        mask &= ~FONTDLG_MASK_SHADE_TONE;
    }
    // Cleared first and set again by the radio that is checked; with none checked the offset stays
    // undecided.
    mask &= ~FONTDLG_MASK_SHADE_OFFSET;
    for (int i = 0; i < 4; ++i) {
        if (IsDlgButtonChecked(IDC_FONT_SHADE_2 + i) == BST_CHECKED) {
            style |= WORD(i << 8);
            mask |= FONTDLG_MASK_SHADE_OFFSET;
        }
    }
    const LRESULT script = SendDlgItemMessage(IDC_FONT_SCRIPT, CB_GETCURSEL);
    if (script >= 0 && script <= 2) {
        style |= WORD(script);
        mask |= FONTDLG_MASK_SCRIPT;
    } else {
        mask &= ~FONTDLG_MASK_SCRIPT;
    }
    const struct {
        int edit;
        DWORD bit;
        BYTE* ratio;
    } ratios[] = {{IDC_FONT_HANGUL_RATIO, FONTDLG_MASK_HANGUL_RATIO, &m_att.m_byHanRatio},
                  {IDC_FONT_LATIN_RATIO, FONTDLG_MASK_LATIN_RATIO, &m_att.m_byLatRatio}};
    for (const auto& r : ratios) {
        const int value = int(GetDlgItemInt(r.edit, nullptr, TRUE));
        // An empty edit reads as 0, so the stored ratio stays and loses its bit. A 10 is stored as
        // 25.
        if (value == 0) {
            mask &= ~r.bit;
        } else {
            *r.ratio = BYTE(std::clamp(value, kMinRatio, kMaxRatio));
            mask |= r.bit;
        }
    }
    switch (IsDlgButtonChecked(IDC_FONT_BACK_ON)) {
        case BST_UNCHECKED:
            mask |= FONTDLG_MASK_BACK_FLAG;
            m_att.m_byBackOn = 0;
            break;
        case BST_CHECKED:
            // Turning the background on also decides its colour, even if none was picked; turning
            // it off leaves the colour bit as it was.
            mask |= FONTDLG_MASK_BACK_FLAG | FONTDLG_MASK_BACK_COLOR;
            m_att.m_byBackOn = 1;
            break;
        default:
            mask &= ~(FONTDLG_MASK_BACK_FLAG | FONTDLG_MASK_BACK_COLOR);
            break;
    }
    m_att.m_wStyle = style;
    m_dwMask = mask;
}

LRESULT TLDlgFont::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (wParam != IDC_FONT_PREVIEW || !dis || !(dis->itemAction & ODA_DRAWENTIRE)) return FALSE;
    if (!m_hPreview || !m_bInitialised) return TRUE;
    // Brings the members up to date with the controls, so that the preview shows what OK would
    // return.
    ReadControls();
    HDC memory = CreateCompatibleDC(dis->hDC);
    HGDIOBJ old = SelectObject(memory, m_hPreview);
    RECT item = dis->rcItem;
    DrawFontPreview(memory, item, m_att, m_hangulFace, m_latinFace, m_nScreenDpi);
    BitBlt(dis->hDC, item.left, item.top, item.right - item.left, item.bottom - item.top, memory, item.left,
           item.top, SRCCOPY);
    // The old bitmap goes back before the DC is deleted, because m_hPreview must not be selected
    // anywhere when DeletePreview deletes it.
    SelectObject(memory, old);
    DeleteDC(memory);
    return TRUE;
}

void TLDlgFont::OnOK() {
    ReadControls();
    DeletePreview();
    EndDialog(IDOK);
}

void TLDlgFont::OnCancel() {
    // Undoes what OnNotify and ReadControls wrote while the dialog was open; the caller sees its
    // own values again.
    m_att = m_attGiven;
    m_dwMask = m_dwMaskGiven;
    m_hangulFace = m_hangulGiven;
    m_latinFace = m_latinGiven;
    DeletePreview();
    EndDialog(IDCANCEL);
}
