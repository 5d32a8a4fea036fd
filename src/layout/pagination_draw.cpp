// Drawing the page number of one page in its box beside the body.
#include <algorithm>
#include <cstring>
#include <string>

#include "layout/gdi_helpers.h"
#include "model/base/mem_helpers.h"
#include "model/settings/pagination.h"
#include "platform/afx/dc.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"

// Draws a number the caller has already worked out, in a box placed against the body rectangle.
// The number is formatted as CP949 text, widened, measured and aligned, then a rule is drawn along
// the lower edge of the box and the text is centred inside it. The caller also chooses the section
// and says whether the page is a right-hand one, so nothing is looked up in a document here.
void TLPagination::DrawPageNumber(const TLPaginationSection* s, HDC dc, const RECT* body, int number,
                                  float scale, BOOL rightPage) {
    if (!s || !dc || !body || number < 1) return;
    char buf[PAGINATION_TEXT_SIZE];
    int n = FormatPageNumber(s, buf, number, TRUE, TRUE);
    if (n == 0) return;
    std::u16string text = Cp949ToWide(buf, size_t(n));
    std::u16string faceName = Cp949ToWide(s->m_szFace, strnlen(s->m_szFace, PAGINATION_FACE_SIZE));
    LPCWSTR face = faceName.empty() ? nullptr : faceName.c_str();
    // Scales and rounds to the nearest unit: at scale 0.1, 204 gives 20 and 206 gives 21.
    auto device = [scale](double value) { return int(value * scale + 0.5); };

    int size = s->m_wFontSize ? s->m_wFontSize : 200;
    int boxHeight = std::max(device(size + 40), 4);
    int distance = std::max(device(s->m_wDistance), 1);
    int fontHeight = std::max(device(size), 4);
    // With a rule the box is at least 20 mm wide, and alignment then moves this wider box, not
    // just the digits.
    int boxWidth = (s->m_wFlags & PNF_RULE) ? device(MulDiv(20, 14400, 254)) : 0;
    boxWidth = std::max(boxWidth, DrawTextExtentWithFont(text.c_str(), fontHeight, s->m_wStyle, 0, face));

    RECT box;
    // The header position has no case of its own and is placed above the body.
    if (s->m_byVertPos == PNPOS_MIDDLE)
        box.top = body->top + (body->bottom - body->top) / 2 - boxHeight / 2;
    else if (s->m_byVertPos == PNPOS_BELOW || s->m_byVertPos == PNPOS_FOOTER)
        box.top = body->bottom + distance;
    else
        box.top = body->top - distance - boxHeight;
    box.bottom = box.top + boxHeight;

    int align = s->m_byHorzAlign;
    // The inside of a right-hand page is its left side.
    if (align == PNALIGN_INSIDE)
        align = rightPage ? PNALIGN_LEFT : PNALIGN_RIGHT;
    else if (align == PNALIGN_OUTSIDE)
        align = rightPage ? PNALIGN_RIGHT : PNALIGN_LEFT;
    if (align == PNALIGN_CENTER)
        box.left = body->left + (body->right - body->left) / 2 - boxWidth / 2;
    else if (align == PNALIGN_RIGHT)
        box.left = body->right - boxWidth;
    else
        box.left = body->left;
    box.right = box.left + boxWidth;

    if (s->m_wFlags & PNF_RULE) {
        // The CDC only borrows the caller's handle. Detach has to come before it goes out of
        // scope, because an MFC CDC deletes the device context it still holds.
        CDC cdc;
        cdc.Attach(dc);
        DrawLineWithPen(&cdc, box.left, box.bottom, box.right, box.bottom,
                        std::max(device(s->m_byRuleWidth), 1), s->m_crRule);
        cdc.Detach();
    }
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    DrawTextWithFont(dc, &box, text.c_str(), fontHeight, DT_CENTER | DT_SINGLELINE | DT_VCENTER, s->m_wStyle,
                     0, s->m_crText, face, TRANSPARENT);
}
