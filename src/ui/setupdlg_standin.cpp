// Stand-ins for the page-number dialog, the line-attributes dialog and the picker values until their own code
// lands.
#include "drawing/draw_obj.h"
#include "model/mem_helpers.h"
#include "ui/dlg_line_attr.h"
#include "ui/dlg_page_number.h"

// The paper starts as A4, 210 by 297 mm, in twips: MulDiv rounds to the nearest whole number,
// giving 11906 by 16838.
TLDlgPageNumber::TLDlgPageNumber(CWnd* pParent)
    : CDialog(IDD, pParent), m_nPaperWidth(MulDiv(210, 14400, 254)), m_nPaperHeight(MulDiv(297, 14400, 254)) {
    TLPagination::InitSection(&m_section);
}
TLDlgPageNumber::~TLDlgPageNumber() = default;
// The range includes both ends, so pages 3 to 7 give a first page of 3 and a count of 5. The scope
// of all pages gives 1 and a count of 0, not the number of pages. Either pointer may be null.
void TLDlgPageNumber::GetPageRange(int* pFirst, int* pCount) const {
    if (pFirst) *pFirst = m_byScope == PAGENUM_SCOPE_ALL ? 1 : m_nFromPage;
    if (pCount) *pCount = m_byScope == PAGENUM_SCOPE_ALL ? 0 : m_nToPage - m_nFromPage + 1;
}
BOOL TLDlgPageNumber::OnInitDialog() {
    return CDialog::OnInitDialog();
}
void TLDlgPageNumber::OnOK() {
    CDialog::OnOK();
}
BOOL TLDlgPageNumber::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CDialog::OnCommand(wParam, lParam);
}
const AFX_MSGMAP* TLDlgPageNumber::GetMessageMap() const {
    return GetThisMessageMap();
}
const AFX_MSGMAP* TLDlgPageNumber::GetThisMessageMap() {
    return CDialog::GetThisMessageMap();
}

namespace {
// One pen shared by all line-attribute dialogs: SetSource fills it and ApplyTo copies it out, so
// the last source wins, even across dialogs.
TLDPen g_standinPen;
}
TLDlgLineAttr::TLDlgLineAttr(CWnd* pParent) : CDialog(238, pParent) {}
TLDlgLineAttr::~TLDlgLineAttr() = default;
void TLDlgLineAttr::SetSource(const TLDrawLine* line) {
    if (line) g_standinPen.CopyFrom(line->m_pen);
}
void TLDlgLineAttr::ApplyTo(TLDrawLine* line) const {
    if (line) line->m_pen.CopyFrom(g_standinPen);
}
