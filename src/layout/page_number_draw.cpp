// The page number of a page, placed by its numbering section beside the page's text area.
#include <algorithm>
#include <cstring>
#include <string>

#include "layout/device_length.h"
#include "layout/gdi_helpers.h"
#include "model/document/document.h"
#include "model/document/header_footer.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/draw_scale.h"
#include "model/settings/pagination.h"
#include "platform/afx/dc.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"

// Turns a page's position in the document into its printed number, then draws that number beside
// the text area. GetDisplayedPageNumber gives the value, with 0 for "no number",
// FormatPageNumberText makes CP949 text of it, and TLPage::DrawPageNumber converts, measures and
// places that text. A result below 1 stops the later steps, so a page out of range or a document
// without pagination draws nothing. When the master is being edited, the page argument comes back
// as it is, with no range check.
int CTalDoc::GetDisplayedPageNumber(int page) {
    if (m_dwFlags & DOC_EDIT_MASTER) return page;
    if (!m_pPagination || !m_pBodyPages) return 0;
    const int count = int(m_pBodyPages->GetSize());
    if (page < 1 || page > count) return 0;
    return m_pPagination->GetDisplayedNumber(page, count);
}

// Returns the text length, or 0 with buf holding an empty string, because buf[0] is cleared before
// the other early returns. A caller can thus use buf after a failure. The buffer must have room
// for whatever FormatPageNumber writes; the drawing code passes PAGINATION_TEXT_SIZE bytes.
int CTalDoc::FormatPageNumberText(int page, char* buf, BOOL withPrefix, BOOL withSuffix) {
    if (!buf) return 0;
    buf[0] = 0;
    const int number = GetDisplayedPageNumber(page);
    if (number < 1 || !m_pPagination) return 0;
    // The section lookup takes a short, so larger pages are capped at 32767; a plain cast would
    // turn 32768 into -32768.
    const TLPaginationSection* section = m_pPagination->GetSectionOfPage(short(std::min(page, 0x7FFF)));
    if (!section) return 0;
    return TLPagination::FormatPageNumber(section, buf, number, withPrefix, withSuffix);
}

void TLPage::DrawPageNumber(CDC* pDC, TLDrawScale* scale, const RECT* pageRect) {
    if (!pDC || !pDC->m_hDC || !scale || !scale->m_pDoc || !pageRect || !m_pColumn) return;
    CTalDoc* doc = scale->m_pDoc;
    TLPagination* numbering = doc->m_pPagination.get();
    if (!numbering || doc->GetDisplayedPageNumber(m_nPageNumber) < 1) return;
    const TLPaginationSection* s = numbering->GetSectionOfPage(m_nPageNumber);
    if (!s || !(s->m_wFlags & PNF_SHOW)) return;

    char buf[PAGINATION_TEXT_SIZE];
    const int len = doc->FormatPageNumberText(m_nPageNumber, buf, TRUE, TRUE);
    if (len <= 0) return;
    const std::u16string text = Cp949ToWide(buf, size_t(len));
    // strnlen bounds the read, since a face name that fills its field may have no terminator. An
    // empty name becomes a null face below.
    const std::u16string faceName = Cp949ToWide(s->m_szFace, strnlen(s->m_szFace, PAGINATION_FACE_SIZE));
    LPCWSTR face = faceName.empty() ? nullptr : faceName.c_str();

    // 0 draws no rule, 1 a plain pen line, 2 a styled line. The flag alone is not enough: style
    // and width must both be nonzero. Style 1 with kind 2 is the plain case.
    int ruleMode = 0;
    if ((s->m_wFlags & PNF_RULE) && s->m_byRuleStyle && s->m_byRuleWidth)
        ruleMode = (s->m_byRuleStyle == 1 && s->m_byRuleKind == 2) ? 1 : 2;

    const int left = DeviceLengthX(scale, m_pColumn->m_wLeft);
    const int right = DeviceLengthX(scale, m_pColumn->m_wRight);
    const int top = DeviceLengthY(scale, m_pColumn->m_wTop);
    const int bottom = DeviceLengthY(scale, m_pColumn->m_wBottom);
    const int size = s->m_wFontSize ? s->m_wFontSize : 200;
    // The box is 40 units taller than the font, so the fallback size of 200 gives 240. The lower
    // limits keep the text from shrinking to nothing at a small scale.
    const int boxHeight = std::max(DeviceLengthY(scale, size + 40), 4);
    const int fontHeight = std::max(DeviceLengthY(scale, size), 4);
    const int distance = std::max(DeviceLengthY(scale, s->m_wDistance), 1);
    // Measured with the same height, style and face as the final output; if they differed, centred
    // and right-aligned numbers would be off.
    int width = DrawTextExtentWithFont(text.c_str(), fontHeight, s->m_wStyle, 0, face);
    // A ruled number gets a box at least 1134 units wide, which is 20 mm at 1440 units per inch,
    // so a single digit still has a full rule.
    if (ruleMode) width = std::max(width, DeviceLengthX(scale, MulDiv(20, 14400, 254)));

    const int twenty = MulDiv(20, 14400, 254);
    RECT box;
    switch (s->m_byVertPos) {
        case PNPOS_MIDDLE:
            // Centres the box on the text area, not on the paper. With a page from 0 to 1000, top
            // 100, bottom 200 and box height 20, this is 350 - 10 + 0 + 100 = 440, and the box
            // centre of 450 is halfway between 100 and 800.
            box.top =
                (pageRect->bottom - pageRect->top - bottom - top) / 2 - boxHeight / 2 + pageRect->top + top;
            break;
        case PNPOS_BELOW:
            box.top = pageRect->bottom - bottom + distance;
            break;
        case PNPOS_HEADER:
            // Without a header the distance from the paper edge falls back to 20 mm; the footer
            // case does the same.
            box.top = pageRect->top + DeviceLengthY(scale, m_pHeader ? int(m_pHeader->m_nDistance) : twenty);
            break;
        case PNPOS_FOOTER:
            box.top = pageRect->bottom -
                      DeviceLengthY(scale, m_pFooter ? int(m_pFooter->m_nDistance) : twenty) - boxHeight;
            break;
        default:
            box.top = pageRect->top - distance - boxHeight + top;
            break;
    }

    // Inside and outside of facing pages: an odd page is a right-hand page, whose inside is its left.
    int align = s->m_byHorzAlign;
    if (align == PNALIGN_INSIDE || align == PNALIGN_OUTSIDE) {
        // Parity is that of the page's position, not of the number printed on it, unless the
        // section list is double-sided and GetPageSide decides.
        const bool odd = numbering->m_byDoubleSided == 1 ? numbering->GetPageSide(m_nPageNumber) != 0
                                                         : (m_nPageNumber & 1) != 0;
        // Outside on page 3 compares true with true and goes right; inside on page 3 goes left,
        // and inside on page 4 compares false with false and goes right.
        const bool toRight = (align == PNALIGN_OUTSIDE) == odd;
        align = toRight ? PNALIGN_RIGHT : PNALIGN_LEFT;
    }
    if (align == PNALIGN_CENTER)
        box.left = (pageRect->right - pageRect->left - right - left) / 2 - width / 2 + pageRect->left + left;
    else if (align == PNALIGN_RIGHT)
        box.left = pageRect->right - right - width;
    else
        box.left = pageRect->left + left;
    box.right = box.left + width;
    box.bottom = box.top + boxHeight;

    if (ruleMode) {
        // The rule runs along the lower edge of the box and is at least one device unit thick.
        const int ruleWidth = std::max(DeviceLengthY(scale, s->m_byRuleWidth), 1);
        if (ruleMode == 1)
            DrawLineWithPen(pDC, box.left, box.bottom, box.right, box.bottom, ruleWidth, s->m_crRule);
        else
            DrawStyledLine(pDC, box.left, box.bottom, box.right, box.bottom, s->m_byRuleStyle, ruleWidth,
                           s->m_byRuleKind, s->m_crRule);
    }
    ExtTextOutWithFont(pDC->m_hDC, &box, text.c_str(), fontHeight, s->m_wStyle, 0, s->m_crText, face,
                       TRANSPARENT);
}
