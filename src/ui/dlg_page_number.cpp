/*
 * Edits one numbering section of a document's pagination in a modal dialog and turns the chosen
 * scope into a first page and a page count. EditPageNumbering copies the section of the current
 * page into the dialog, runs it, and inserts the edited copy into the pagination only on OK.
 * Inside, the handlers write straight into m_section and the page members, and the preview draws
 * from that same m_section. Number fields are the exception: they are read when the focus leaves
 * them or on OK, with m_bEditing telling typed text from text the dialog writes itself.
 * OnInitDialog keeps the starting values before it changes anything, and OnCancel puts them back.
 */
#include "ui/dlg_page_number.h"

#include <algorithm>

#include "model/base/mem_helpers.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "res/dialog_ids.h"
#include "res/page_number_ids.h"
#include "ui/dlg_int_field.h"
#include "ui/page_number_preview.h"

namespace {

// The position combos: list index to code.
const BYTE kVertCodes[] = {PNPOS_ABOVE, PNPOS_MIDDLE, PNPOS_BELOW, PNPOS_HEADER, PNPOS_FOOTER};
// Parallel to kVertCodes: the list index picks the code, so an entry added or moved here must be
// added or moved there too.
const WCHAR* const kVertTexts[] = {u"본문 위", u"본문 가운데", u"본문 아래", u"머리말 위치", u"꼬리말 위치"};
// These have no code table. The list index itself is stored as m_byHorzAlign, so the order must
// stay that of the alignment codes.
const WCHAR* const kHorzTexts[] = {u"왼쪽", u"가운데", u"오른쪽", u"양면 안쪽", u"양면 바깥쪽"};

// Must stay within a short, since FinishField stores the first number through one.
const int kMaxNumber = 9999;
const int kMaxDistanceMm = 50;

// A code outside the table gives 0, so the combo shows the first position; the section keeps its
// own code until the user picks another.
int VertIndex(BYTE code) {
    for (int i = 0; i < 5; ++i)
        if (kVertCodes[i] == code) return i;
    return 0;
}

// For a header or footer position the distance field is disabled, and OnOK does not check it.
bool DistanceApplies(BYTE vertCode) {
    return vertCode != PNPOS_HEADER && vertCode != PNPOS_FOOTER;
}

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgPageNumber, CDialog)
ON_MESSAGE(WM_DRAWITEM, &TLDlgPageNumber::OnDrawItemMessage)
END_MESSAGE_MAP()

TLDlgPageNumber::TLDlgPageNumber(CWnd* pParent)
    : CDialog(IDD_PAGE_NUMBER, pParent),
      m_nPaperWidth(MmToTwip(210)),
      m_nPaperHeight(MmToTwip(297)),
      m_preview(this, IDC_PAGENUM_PREVIEW) {
    // Both copies start from the same defaults, so a dialog run without a caller's section still
    // has valid fields.
    TLPagination::InitSection(&m_section);
    m_sectionGiven = m_section;
}

TLDlgPageNumber::~TLDlgPageNumber() = default;

// Scopes that run to the last page leave count at 0, which means no end. With 10 pages, a range
// from 3 to 5 gives first 3 and count 3. With only 5 pages the same range ends on the last one (3
// + 3 - 1 = 5), so count becomes 0. Either pointer may be null.
void TLDlgPageNumber::GetPageRange(int* pFirst, int* pCount) const {
    int first = 1, count = 0;
    switch (m_byScope) {
        case PAGENUM_SCOPE_CURRENT:
            first = m_nCurrentPage;
            count = 1;
            break;
        case PAGENUM_SCOPE_RANGE:
            first = m_nFromPage;
            count = m_nToPage - m_nFromPage + 1;
            break;
        case PAGENUM_SCOPE_TO_CURRENT:
            count = m_nCurrentPage;
            break;
        case PAGENUM_SCOPE_FROM_CURRENT:
            first = m_nCurrentPage;
            break;
        default:
            break;
    }
    // A range that ends on the last page runs to the end.
    if (count > 0 && first + count - 1 == m_nPageCount) count = 0;
    if (pFirst) *pFirst = first;
    if (pCount) *pCount = count;
}

// The starting values must be kept before the rest runs: the show flag is switched on just below,
// and ShowScope overwrites m_bApplyAnew. Kept any later, Cancel would put back changed values.
BOOL TLDlgPageNumber::OnInitDialog() {
    CDialog::OnInitDialog();
    m_sectionGiven = m_section;
    m_nFromGiven = m_nFromPage;
    m_nToGiven = m_nToPage;
    m_byScopeGiven = m_byScope;
    m_bApplyAnewGiven = m_bApplyAnew;
    m_section.m_wFlags |= PNF_SHOW;

    m_preview.Create();

    // The page spins reach beyond the document's pages; OnPageFieldChanged cuts what they give to
    // the real page count when the field is finished.
    const struct {
        int id, lower, upper;
    } spins[] = {{IDC_PAGENUM_FROM_SPIN, 1, kMaxNumber},
                 {IDC_PAGENUM_TO_SPIN, 0, kMaxNumber},
                 {IDC_PAGENUM_FIRST_NUMBER_SPIN, 1, kMaxNumber},
                 {IDC_PAGENUM_DISTANCE_SPIN, 0, kMaxDistanceMm}};
    for (const auto& s : spins) SendDlgItemMessage(s.id, UDM_SETRANGE32, WPARAM(s.lower), s.upper);
    for (const WCHAR* text : kVertTexts)
        SendDlgItemMessage(IDC_PAGENUM_VERT_POS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const WCHAR* text : kHorzTexts)
        SendDlgItemMessage(IDC_PAGENUM_HORZ_POS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));

    ShowScope();
    ShowSection();
    UpdateEnabling();
    return TRUE;
}

// SetDlgItemInt sends EN_CHANGE before it returns. With m_bEditing at 0 meanwhile, OnCommand does
// not take the number for a typed page and switch the scope to a range. The earlier state comes
// back afterwards, so a field still being edited can still be finished.
void TLDlgPageNumber::ShowNumber(int nId, int nValue) {
    const BYTE editing = m_bEditing;
    m_bEditing = 0;
    SetDlgItemInt(nId, UINT(nValue), TRUE);
    m_bEditing = editing;
}

// Relies on the scope radio ids being consecutive in the order of the scope codes. The fields show
// the pages of the scope without storing them: with 10 pages and page 4 current, "to current"
// shows 1 and 4, "from current" 4 and 10. m_nFromPage and m_nToPage stay as they were, so picking
// the range again brings its bounds back.
void TLDlgPageNumber::ShowScope() {
    CheckRadioButton(IDC_PAGENUM_SCOPE_ALL, IDC_PAGENUM_SCOPE_FROM_CURRENT,
                     IDC_PAGENUM_SCOPE_ALL + m_byScope);
    // A new scope drops an earlier tick. For all pages the box is ticked and disabled, as that
    // scope replaces the numbering anyway.
    m_bApplyAnew = 0;
    int from = m_nFromPage, to = m_nToPage;
    switch (m_byScope) {
        case PAGENUM_SCOPE_ALL:
            from = 1;
            to = m_nPageCount;
            m_bApplyAnew = 1;
            break;
        case PAGENUM_SCOPE_CURRENT:
            from = to = m_nCurrentPage;
            break;
        case PAGENUM_SCOPE_TO_CURRENT:
            from = 1;
            to = m_nCurrentPage;
            break;
        case PAGENUM_SCOPE_FROM_CURRENT:
            from = m_nCurrentPage;
            to = m_nPageCount;
            break;
        default:
            break;
    }
    ShowNumber(IDC_PAGENUM_FROM, from);
    ShowNumber(IDC_PAGENUM_TO, to);
    CheckDlgButton(IDC_PAGENUM_APPLY_ANEW, m_bApplyAnew ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_PAGENUM_APPLY_ANEW)->EnableWindow(m_byScope != PAGENUM_SCOPE_ALL);
}

void TLDlgPageNumber::ShowSection() {
    CheckDlgButton(IDC_PAGENUM_SHOW, (m_section.m_wFlags & PNF_SHOW) ? BST_CHECKED : BST_UNCHECKED);
    ShowNumber(IDC_PAGENUM_FIRST_NUMBER, m_section.m_nFirstNumber);
    SendDlgItemMessage(IDC_PAGENUM_VERT_POS, CB_SETCURSEL, WPARAM(VertIndex(m_section.m_byVertPos)));
    // An alignment past the last code shows the first entry and leaves the section's value alone.
    SendDlgItemMessage(IDC_PAGENUM_HORZ_POS, CB_SETCURSEL,
                       m_section.m_byHorzAlign <= PNALIGN_OUTSIDE ? m_section.m_byHorzAlign : 0);
    ShowNumber(IDC_PAGENUM_DISTANCE, TwipToMm(m_section.m_wDistance));
}

// Must run after each change of the show flag or the vertical position, the two values it depends
// on. The scope and page fields are not touched here.
void TLDlgPageNumber::UpdateEnabling() {
    const BOOL shown = (m_section.m_wFlags & PNF_SHOW) != 0;
    for (int id : {IDC_PAGENUM_EXTEND, IDC_PAGENUM_FIRST_NUMBER, IDC_PAGENUM_FIRST_NUMBER_SPIN,
                   IDC_PAGENUM_VERT_POS, IDC_PAGENUM_HORZ_POS})
        GetDlgItem(id)->EnableWindow(shown);
    const BOOL distance = shown && DistanceApplies(m_section.m_byVertPos);
    GetDlgItem(IDC_PAGENUM_DISTANCE)->EnableWindow(distance);
    GetDlgItem(IDC_PAGENUM_DISTANCE_SPIN)->EnableWindow(distance);
}

void TLDlgPageNumber::RedrawPreview() {
    m_preview.Redraw();
}

// Read as signed, so -5 is seen as a number and raised to nMin rather than rejected. A first
// number of 12000 becomes 9999 and is written back. On an empty field *pValue is left untouched,
// and callers must keep their old value.
BOOL TLDlgPageNumber::ReadClamped(int nId, int nMin, int nMax, int* pValue) {
    BOOL bRead = FALSE;
    const int typed = int(GetDlgItemInt(nId, &bRead, TRUE));
    if (!bRead) return FALSE;
    *pValue = std::clamp(typed, nMin, nMax);
    if (*pValue != typed) ShowNumber(nId, *pValue);
    return TRUE;
}

void TLDlgPageNumber::OnPageFieldChanged(int nId) {
    int value = 0;
    // The upper bound is at least 1 because std::clamp needs its low bound not to exceed the high
    // one, even with a page count of 0.
    if (!ReadClamped(nId, 1, std::max(1, m_nPageCount), &value)) return;
    BOOL bRead = FALSE;
    if (nId == IDC_PAGENUM_FROM) {
        m_nFromPage = value;
        // The other bound is taken from its field, not its member: under another scope the field
        // shows pages that were never stored. If it is empty or on the wrong side it follows the
        // typed one, so a start of 8 against an end of 5 gives 8 to 8.
        m_nToPage = int(GetDlgItemInt(IDC_PAGENUM_TO, &bRead, TRUE));
        if (!bRead || m_nToPage < value) {
            m_nToPage = value;
            ShowNumber(IDC_PAGENUM_TO, value);
        }
    } else {
        m_nToPage = value;
        m_nFromPage = int(GetDlgItemInt(IDC_PAGENUM_FROM, &bRead, TRUE));
        if (!bRead || m_nFromPage > value) {
            m_nFromPage = value;
            ShowNumber(IDC_PAGENUM_FROM, value);
        }
    }
    m_byScope = PAGENUM_SCOPE_RANGE;
    CheckRadioButton(IDC_PAGENUM_SCOPE_ALL, IDC_PAGENUM_SCOPE_FROM_CURRENT, IDC_PAGENUM_SCOPE_RANGE);
    GetDlgItem(IDC_PAGENUM_APPLY_ANEW)->EnableWindow(TRUE);
}

// An id that is none of the four number fields only redraws the preview; OnOK counts on this,
// since the focus may be on some other control. A field without a number leaves the stored value
// as it was.
void TLDlgPageNumber::FinishField(int nId) {
    int value = 0;
    if (nId == IDC_PAGENUM_FROM || nId == IDC_PAGENUM_TO) {
        OnPageFieldChanged(nId);
    } else if (nId == IDC_PAGENUM_FIRST_NUMBER) {
        if (ReadClamped(nId, 1, kMaxNumber, &value)) m_section.m_nFirstNumber = short(value);
    } else if (nId == IDC_PAGENUM_DISTANCE && ReadClamped(nId, 0, kMaxDistanceMm, &value)) {
        m_section.m_wDistance = WORD(MmToTwip(value));
    }
    RedrawPreview();
}

BOOL TLDlgPageNumber::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
        case IDC_PAGENUM_FROM:
        case IDC_PAGENUM_TO:
        case IDC_PAGENUM_FIRST_NUMBER:
        case IDC_PAGENUM_DISTANCE: {
            // From here until the focus leaves, changes in the field count as typed.
            if (code == EN_SETFOCUS) m_bEditing = 1;
            if (code == EN_CHANGE && m_bEditing && (id == IDC_PAGENUM_FROM || id == IDC_PAGENUM_TO)) {
                // Typing a page picks the range scope; the bounds are settled when the field is left.
                m_byScope = PAGENUM_SCOPE_RANGE;
                CheckRadioButton(IDC_PAGENUM_SCOPE_ALL, IDC_PAGENUM_SCOPE_FROM_CURRENT,
                                 IDC_PAGENUM_SCOPE_RANGE);
                GetDlgItem(IDC_PAGENUM_APPLY_ANEW)->EnableWindow(TRUE);
            }
            // Focus lost while IntFieldMessageShown() holds does not finish the field. m_bEditing
            // then stays set, so the field can still be finished later.
            if (code == EN_KILLFOCUS && m_bEditing && !IntFieldMessageShown()) {
                FinishField(id);
                m_bEditing = 0;
            }
            return TRUE;
        }
        case IDC_PAGENUM_SCOPE_ALL:
        case IDC_PAGENUM_SCOPE_CURRENT:
        case IDC_PAGENUM_SCOPE_RANGE:
        case IDC_PAGENUM_SCOPE_TO_CURRENT:
        case IDC_PAGENUM_SCOPE_FROM_CURRENT:
            if (code != BN_CLICKED) break;
            // The offset from the first radio button is the scope code.
            m_byScope = BYTE(id - IDC_PAGENUM_SCOPE_ALL);
            ShowScope();
            RedrawPreview();
            return TRUE;
        case IDC_PAGENUM_VERT_POS:
        case IDC_PAGENUM_HORZ_POS: {
            if (code != CBN_SELCHANGE) break;
            const LRESULT index = SendDlgItemMessage(id, CB_GETCURSEL);
            // CB_GETCURSEL gives -1 when nothing is selected. Both lists have five entries, and
            // the test also keeps the index inside kVertCodes.
            if (index < 0 || index > 4) break;
            if (id == IDC_PAGENUM_VERT_POS)
                m_section.m_byVertPos = kVertCodes[index];
            else
                m_section.m_byHorzAlign = BYTE(index);
            // Moving to or from a header or footer position switches the distance field off or on.
            UpdateEnabling();
            RedrawPreview();
            return TRUE;
        }
        case IDC_PAGENUM_SHOW:
            if (code != BN_CLICKED) break;
            if (IsDlgButtonChecked(IDC_PAGENUM_SHOW) == BST_CHECKED)
                m_section.m_wFlags |= PNF_SHOW;
            else
                m_section.m_wFlags &= WORD(~PNF_SHOW);
            UpdateEnabling();
            RedrawPreview();
            return TRUE;
        case IDC_PAGENUM_APPLY_ANEW:
            if (code != BN_CLICKED) break;
            m_bApplyAnew = IsDlgButtonChecked(IDC_PAGENUM_APPLY_ANEW) == BST_CHECKED;
            return TRUE;
        case IDC_PAGENUM_EXTEND: {
            if (code != BN_CLICKED) break;
            // The extension works on its own copy of the section, taken back only on OK. Clicking
            // its button has already moved the focus off any number field, so a number just typed
            // is in m_section before it is copied.
            TLDlgPageNumberEx dlg(this);
            dlg.m_section = m_section;
            if (dlg.DoModal() == IDOK) m_section = dlg.m_section;
            RedrawPreview();
            return TRUE;
        }
        default:
            break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT TLDlgPageNumber::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Handles whole redraws of the preview alone; focus and selection changes, and other
    // owner-drawn controls, are reported as not handled.
    if (wParam != IDC_PAGENUM_PREVIEW || !dis || !(dis->itemAction & ODA_DRAWENTIRE)) return FALSE;
    const TLPageNumberPreview preview = {&m_section, m_nPaperWidth, m_nPaperHeight, m_rcMargins,
                                         m_bDoubleSided};
    m_preview.Paint(dis, [&preview](HDC dc, const RECT& item) { DrawPageNumberPreview(dc, item, preview); });
    return TRUE;
}

void TLDlgPageNumber::OnOK() {
    // A value out of range is refused with the field's message; OK taken by Enter finishes the field
    // being typed in as leaving it would.
    const int lastPage = std::max(1, m_nPageCount);
    const BOOL shown = (m_section.m_wFlags & PNF_SHOW) != 0;
    // Only the range scope uses the page fields; for the others GetPageRange works from the
    // current page and the page count.
    if (m_byScope == PAGENUM_SCOPE_RANGE && (!ConfirmIntField(this, IDC_PAGENUM_FROM, 1, lastPage) ||
                                             !ConfirmIntField(this, IDC_PAGENUM_TO, 1, lastPage)))
        return;
    // Fields that are disabled are not checked, because the user could not go back and correct
    // them.
    if (shown && !ConfirmIntField(this, IDC_PAGENUM_FIRST_NUMBER, 1, kMaxNumber)) return;
    if (shown && DistanceApplies(m_section.m_byVertPos) &&
        !ConfirmIntField(this, IDC_PAGENUM_DISTANCE, 0, kMaxDistanceMm))
        return;
    // Enter leaves the focus in the field, so no EN_KILLFOCUS has stored its number yet. A click
    // on OK moves the focus first, and the field is then already finished.
    if (m_bEditing) {
        const CWnd* focus = GetFocus();
        if (focus) FinishField(focus->GetDlgCtrlID());
        // Cleared before the dialog closes, so that losing the focus then does not finish the
        // field a second time.
        m_bEditing = 0;
    }
    CDialog::OnOK();
}

void TLDlgPageNumber::OnCancel() {
    // The field being typed in is dropped, not finished when the dialog takes its focus away.
    m_bEditing = 0;
    m_section = m_sectionGiven;
    m_nFromPage = m_nFromGiven;
    m_nToPage = m_nToGiven;
    m_byScope = m_byScopeGiven;
    m_bApplyAnew = m_bApplyAnewGiven;
    CDialog::OnCancel();
}

// The dialog works on a copy, so a cancel returns before anything in pagination has changed. The
// from and to pages are filled in whatever the scope, ready for the user to switch to a range.
BOOL EditPageNumbering(TLDlgPageNumber& dlg, TLPagination& pagination) {
    const TLPaginationSection* section = pagination.GetSectionOfPage(short(dlg.m_nCurrentPage));
    if (!section) return FALSE;
    dlg.m_section = *section;
    dlg.m_nFromPage = section->m_nStart < 1 ? 1 : section->m_nStart;
    dlg.m_nToPage = TLPagination::GetSectionLastPage(section, dlg.m_nPageCount);
    if (dlg.DoModal() != IDOK) return FALSE;
    int first = 1, count = 0;
    dlg.GetPageRange(&first, &count);
    // Style and position come from the dialog, the pages from the scope: page 4 alone out of 10
    // gives start 4 and count 1, while all pages give start 1 and count 0.
    TLPaginationSection chosen = dlg.m_section;
    chosen.m_nStart = short(first);
    chosen.m_nCount = short(count);
    pagination.InsertSection(&chosen, dlg.m_bApplyAnew);
    return TRUE;
}
