/*
 * Edits the look of a page number: its style, the texts before and after it, and its font. The
 * caller puts a section into m_section and reads it back after IDOK. Each handler stores its
 * change in that copy at once, so OK has nothing left to gather and Cancel restores the section
 * kept at the start. Notifications are ignored until OnInitDialog has filled the controls and set
 * m_bInitialised.
 */
#include <cstring>
#include <string>

#include "model/format/installed_fonts.h"
#include "platform/win/codepage.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_ids.h"
#include "res/page_number_ids.h"
#include "ui/dlg_font.h"
#include "ui/dlg_page_number.h"
#include "ui/number_format_combo.h"

namespace {

// Number style codes by list index of the style combo.
const BYTE kStyleCodes[] = {0, 3, 4, 5, 6, 15, 16};
// What the prefix and suffix fields hold: characters typed, and read.
const int kTextLimit = 38;
// Twice the typing limit, because EM_LIMITTEXT restrains only typing: a longer text set by the
// program still shows and has to be read back.
const int kTextRead = 76;
// The style mask bits of the font dialog; the others are not the number's.
const DWORD kPageNumberExStyleMask = 0x7FF0;

// Code 15 gives index 5. A code not in the table gives -1, with which CB_SETCURSEL leaves the
// combo without a selection.
int StyleIndex(BYTE code) {
    for (int i = 0; i < 7; ++i)
        if (kStyleCodes[i] == code) return i;
    return -1;
}

// strnlen stops at the array's end, so a field filled to its last byte without a terminator is
// still read correctly.
std::u16string FieldText(const char* field, size_t size) {
    return Cp949ToWide(std::string_view(field, strnlen(field, size)));
}

}  // namespace

TLDlgPageNumberEx::TLDlgPageNumberEx(CWnd* pParent) : CDialog(IDD_PAGE_NUMBER_EX, pParent) {
    TLPagination::InitSection(&m_section);
    m_sectionGiven = m_section;
}

BOOL TLDlgPageNumberEx::OnInitDialog() {
    CDialog::OnInitDialog();
    m_sectionGiven = m_section;
    // The list must be filled before the selection is set, and its entries must follow the order
    // of kStyleCodes.
    FillNumberFormatCombo(m_hWnd, IDC_PAGENUM_EX_STYLE, 0);
    SendDlgItemMessage(IDC_PAGENUM_EX_STYLE, CB_SETCURSEL, WPARAM(StyleIndex(m_section.m_byNumberStyle)));
    for (int id : {IDC_PAGENUM_EX_PREFIX, IDC_PAGENUM_EX_SUFFIX}) {
        SendDlgItemMessage(id, EM_LIMITTEXT, kTextLimit);
        const char* field = id == IDC_PAGENUM_EX_PREFIX ? m_section.m_szPrefix : m_section.m_szSuffix;
        SetDlgItemText(id, FieldText(field, PAGINATION_PREFIX_SIZE).c_str());
    }
    // Set last: SetDlgItemText sends EN_CHANGE, and storing on it would rewrite the section's
    // texts merely by opening the dialog.
    m_bInitialised = TRUE;
    return TRUE;
}

void TLDlgPageNumberEx::StoreText(int nId) {
    // One place more than is read, for the terminator. In CP949 a Hangul syllable takes two bytes,
    // so 38 typed characters can become 76 bytes.
    WCHAR text[kTextRead + 1] = {};
    ::GetDlgItemTextW(m_hWnd, nId, text, kTextRead + 1);
    // The setters keep whole characters; the text is handed over as it is.
    const std::string bytes = WideToCp949(text);
    if (nId == IDC_PAGENUM_EX_PREFIX)
        TLPagination::SetPrefix(&m_section, bytes.c_str());
    else
        TLPagination::SetSuffix(&m_section, bytes.c_str());
}

void TLDlgPageNumberEx::ChooseFont() {
    TLDlgFont dlg(this);
    dlg.m_bPageNumberMode = TRUE;
    // A section without a size opens the font dialog at 200. OK then stores the dialog's size, so
    // the section no longer has 0.
    const WORD size = m_section.m_wFontSize ? m_section.m_wFontSize : 200;
    dlg.m_att.m_wHanSize = dlg.m_att.m_wLatSize = size;
    dlg.m_att.m_wStyle = m_section.m_wStyle;
    dlg.m_att.m_crText = m_section.m_crText;
    const std::u16string face = FieldText(m_section.m_szFace, PAGINATION_FACE_SIZE);
    const TLFontEntry* entry = FindFaceOrDefault(face.empty() ? nullptr : face.c_str());
    if (entry) dlg.m_hangulFace = dlg.m_latinFace = *entry;
    // The face counts as decided only when the section names one; otherwise the default face is
    // shown but not marked as chosen.
    dlg.m_dwMask = FONTDLG_MASK_HANGUL_SIZE | (face.empty() ? 0 : FONTDLG_MASK_HANGUL_FACE);
    if (dlg.DoModal() != IDOK) return;

    // Without this test, OK would write the default face into a section that had none.
    if (dlg.m_dwMask & FONTDLG_MASK_HANGUL_FACE)
        TLPagination::SetFontFace(&m_section, WideToCp949(dlg.m_hangulFace.m_logFont.lfFaceName).c_str());
    m_section.m_wFontSize = dlg.m_att.m_wHanSize;
    // Only the decided style bits change; an undecided box keeps the number's own.
    TLTextAtt style{};
    // ApplyMasked starts from the number's present style, so bits outside the mask come through
    // unchanged.
    style.m_wStyle = m_section.m_wStyle;
    // Drops bits below 0x10 and from 0x8000 up: a mask of 0x8013 leaves 0x0010.
    const DWORD mask = dlg.m_dwMask & kPageNumberExStyleMask;
    TLTextAtt::ApplyMasked(&style, &dlg.m_att, &mask, 0);
    m_section.m_wStyle = style.m_wStyle;
    // The colour is taken on every OK, whatever the mask holds.
    m_section.m_crText = dlg.m_att.m_crText;
}

BOOL TLDlgPageNumberEx::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (!m_bInitialised) return CDialog::OnCommand(wParam, lParam);
    switch (id) {
        case IDC_PAGENUM_EX_PREFIX:
        case IDC_PAGENUM_EX_SUFFIX:
            if (code == EN_CHANGE) StoreText(id);
            return TRUE;
        case IDC_PAGENUM_EX_STYLE: {
            if (code != CBN_SELCHANGE) break;
            const LRESULT index = SendDlgItemMessage(id, CB_GETCURSEL);
            // With no selection the index is -1 and the style stays as it was.
            if (index >= 0 && index < 7) m_section.m_byNumberStyle = kStyleCodes[index];
            return TRUE;
        }
        case IDC_PAGENUM_EX_FONT:
            if (code == BN_CLICKED) ChooseFont();
            return TRUE;
        default:
            break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void TLDlgPageNumberEx::OnOK() {
    CDialog::OnOK();
}

void TLDlgPageNumberEx::OnCancel() {
    m_section = m_sectionGiven;
    CDialog::OnCancel();
}
