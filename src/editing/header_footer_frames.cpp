// Header and footer frames: made for a page from its settings, turned to the page's writing
// direction, removed from pages and copied between them.
#include <algorithm>

#include "drawing/draw_obj.h"
#include "editing/header_footer_frames.h"
#include "model/base/rect_union.h"
#include "model/context/caret.h"
#include "model/context/named_styles.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/default_styles.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "undo/header_footer_undo.h"

namespace {

// Frame flag bits of a header or footer: set and cleared.
constexpr DWORD kAreaFlagsSet = 0x01 | 0x20;
constexpr DWORD kAreaFlagsClear = 0x10;

bool IsVerticalPage(const TLPage* page) {
    // A page without column settings counts as horizontal.
    return page->m_pColumn && page->m_pColumn->m_bVertical == 1;
}

CTalDoc* PageDocument(const TLPage* page) {
    return page && page->m_pPageArray ? page->m_pPageArray->m_pDocument : nullptr;
}

// The style's tab stops: a centre stop at half the text width and a right stop at its end.
void SetAreaTabs(TLParaAtt* att, int width) {
    // Tab positions are stored as WORD, so a negative width becomes 0 and one above 65535 is cut
    // to that instead of wrapping round.
    const WORD w = WORD(std::clamp(width, 0, 0xFFFF));
    // All stops are cleared first, so that none from an earlier width survives behind the two set
    // here. A width of 14000 gives a centre stop at 7000 and a right stop at 14000.
    std::fill(std::begin(att->m_wTabPos), std::end(att->m_wTabPos), WORD(0));
    std::fill(std::begin(att->m_byTabKind), std::end(att->m_byTabKind), BYTE(0));
    att->m_wTabPos[0] = WORD(w / 2);
    att->m_byTabKind[0] = TAB_CENTER;
    att->m_wTabPos[1] = w;
    att->m_byTabKind[1] = TAB_RIGHT;
}

// The footer's far edge as the body and the note areas see it: its top less its top margin
// (vertically its right plus its right margin).
int FooterLimit(const TLFrame* footer, bool vertical) {
    return vertical ? footer->m_rect.right + footer->m_rcMargin.right
                    : footer->m_rect.top - footer->m_rcMargin.top;
}

bool HeaderFooterFramesIsOnSide(CTalDoc* doc, int n, int side) {
    const TLPagination* pagination = doc->m_pPagination.get();
    // A negative side matches each page, and so does any side when the document is not
    // double-sided.
    return side < 0 || !pagination || pagination->m_byDoubleSided != 1 || pagination->GetPageSide(n) == side;
}

void DeleteAreaFrame(CTalDoc* doc, TLFrame* frame) {
    TLCaret* caret = doc->m_pCaret.get();
    // The caret must leave the frame before the frame is deleted, or it would keep pointing at a
    // line of the removed text.
    if (caret && caret->m_pLine && caret->m_pLine->GetFrame() == frame) {
        caret->Hide();
        caret->Reset();
    }
    frame->Delete();
}

}  // namespace

int GetHeaderFooterClearance(const TLHeaderFooter& settings) {
    int clearance = int(settings.m_nSeparatorGap);
    // The line's width counts only when the separator is both shown and present: a gap of 100 with
    // a pen 15 wide gives 115, and with the line hidden 100.
    if (settings.m_bSeparatorShown && settings.m_pSeparator)
        clearance += settings.m_pSeparator->m_pen.GetWidthForStyle();
    return clearance;
}

// The distance goes on the side facing the paper's edge and the clearance on the side facing the
// body. A horizontal header therefore has the distance on top and the clearance below, and a
// footer the reverse; on a vertical page the header faces the right edge and the footer the left.
void SetHeaderFooterMargins(TLFrame* frame, const TLHeaderFooter& settings, BOOL header, BOOL vertical) {
    const LONG distance = LONG(settings.m_nDistance);
    const LONG clearance = GetHeaderFooterClearance(settings);
    if (header)
        frame->m_rcMargin = vertical ? RECT{clearance, 0, distance, 0} : RECT{0, distance, 0, clearance};
    else
        frame->m_rcMargin = vertical ? RECT{distance, 0, clearance, 0} : RECT{0, clearance, 0, distance};
}

// Returns 1 only when the rectangle is the union of actual body frames. Without any, the area
// inside the column margins is given but the result is still 0, and the rectangle stays empty when
// paper or column settings are missing too. The out pointer must not be null.
int GetPageBodyRect(TLPage* page, RECT* out) {
    *out = RECT{0, 0, 0, 0};
    if (!page) return 0;
    TLRectUnion bodies;
    if (TLFrameList* list = page->m_pBodyFrames)
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) bodies.Add(f->m_rect);
    if (bodies.any) {
        *out = bodies.rect;
        return 1;
    }
    if (page->m_pPaper && page->m_pColumn) {
        const TLColumn& c = *page->m_pColumn;
        *out = RECT{LONG(c.m_wLeft), LONG(c.m_wTop), page->m_pPaper->m_nWidth - c.m_wRight,
                    page->m_pPaper->m_nHeight - c.m_wBottom};
    }
    return 0;
}

TLFrame* CreateHeaderFooterFrame(TLPage* page, int which) {
    CTalDoc* doc = PageDocument(page);
    // Exactly one area is made per call: a which of 3 is refused, unlike in the functions that
    // take it as bits.
    if (!doc || !page->m_pPaper || !page->m_pAreaFrames || (which != 1 && which != 2)) return nullptr;
    const bool header = which == 1;
    const bool vertical = IsVerticalPage(page);
    RECT body;
    // The result is not needed here: without body frames the rectangle from the column margins
    // serves as well.
    GetPageBodyRect(page, &body);
    WORD textAtt = 0, paraAtt = 0;
    const WORD styleId =
        GetNamedStyleAtts(doc, header ? kHeaderStyleName : kFooterStyleName, &textAtt, &paraAtt);
    TLStyleAtt* style = styleId ? doc->m_pStyleAttArray->FindById(styleId) : nullptr;
    // The frame takes its paragraph and text attributes from the named style, so without that
    // style no frame is made.
    if (!style) return nullptr;
    const TLTextAtt& chars = doc->m_pTextAttArray->GetAtOrDefault(textAtt);
    const LONG lineHeight = std::max(chars.m_wHanSize, chars.m_wLatSize);

    const TLHeaderFooter& settings = header ? *page->m_pHeader : *page->m_pFooter;
    const LONG distance = LONG(settings.m_nDistance);
    const LONG paperW = page->m_pPaper->m_nWidth, paperH = page->m_pPaper->m_nHeight;
    RECT r = body;
    if (!vertical) {
        // The frame starts one line thick and keeps the body's extent along the line. With a paper
        // height of 1000, distance 50 and line height 12, a footer runs from 938 to 950.
        r.top = header ? distance : paperH - distance - lineHeight;
        r.bottom = r.top + lineHeight;
    } else {
        r.left = header ? paperW - distance - lineHeight : distance;
        r.right = r.left + lineHeight;
    }
    // This is the length of a text line, which runs down the page when the writing is vertical.
    const int width = vertical ? r.bottom - r.top : r.right - r.left;

    // The stops go into the style itself and, as an attribute of their own, into the table: the
    // entry the style had may be shared by other paragraphs.
    SetAreaTabs(&style->m_paraAtt, width);
    paraAtt = doc->m_pParaAttArray->FindOrAdd(&style->m_paraAtt);
    return NewHeaderFooterFrame(page, header ? FRAME_HEADER : FRAME_FOOTER, &r, paraAtt, styleId, textAtt);
}

TLFrame* NewHeaderFooterFrame(TLPage* page, int kind, const RECT* rect, WORD paraAtt, WORD styleId,
                              WORD textAtt) {
    CTalDoc* doc = PageDocument(page);
    if (!doc || !page->m_pAreaFrames || !rect) return nullptr;
    const bool vertical = IsVerticalPage(page);
    TLFrame* frame = doc->NewFrame(BYTE(kind));
    if (!frame) return nullptr;
    frame->m_bVertical = vertical ? 1 : 0;
    frame->m_dwFlags = (frame->m_dwFlags | kAreaFlagsSet) & ~kAreaFlagsClear;
    const bool header = kind == FRAME_HEADER;
    SetHeaderFooterMargins(frame, header ? *page->m_pHeader : *page->m_pFooter, header, vertical);
    frame->m_rect = *rect;
    // The rectangle was written directly, so the corner points have to be brought into line with
    // it separately.
    frame->ResetCorners();
    page->m_pAreaFrames->AddTail(frame);
    frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    doc->CreateEmptyLineList(frame);
    // The empty list's first line gets the style's attributes, and its first node the text
    // attribute, so that typing starts in the header or footer style. The ascent is the same
    // larger size that CreateHeaderFooterFrame uses for the frame's thickness.
    if (TLLine* line = frame->GetFirstLine()) {
        line->m_nParaAtt = paraAtt;
        line->m_nStyleId = styleId;
        if (TLCharNode* node = line->GetNodeAt(0)) node->attr = textAtt;
        const TLTextAtt& chars = doc->m_pTextAttArray->GetAtOrDefault(textAtt);
        line->m_nAscent = std::max(chars.m_wHanSize, chars.m_wLatSize);
    }
    return frame;
}

void TurnHeaderFooterFrame(TLPage* page, TLFrame* frame) {
    if (!page || !frame || !page->m_pPaper || !page->m_pColumn) return;
    const bool vertical = IsVerticalPage(page);
    // A frame that already runs the page's way is left entirely alone, including its position.
    if ((frame->m_bVertical != 0) == vertical) return;
    const bool header = frame->m_nKind == FRAME_HEADER;
    const TLHeaderFooter& settings = header ? *page->m_pHeader : *page->m_pFooter;
    const LONG distance = LONG(settings.m_nDistance);
    const TLColumn& c = *page->m_pColumn;
    const LONG paperW = page->m_pPaper->m_nWidth, paperH = page->m_pPaper->m_nHeight;
    const RECT m = frame->m_rcMargin;
    RECT r;
    if (!vertical) {
        // The frame's thickness is kept and changes axis: what was its width becomes its height.
        // Its length is taken anew from the column margins.
        const LONG height = frame->m_rect.right - frame->m_rect.left;
        // Right becomes top and left becomes bottom. A vertical header with distance 50 on the
        // right and clearance 10 on the left gets 50 above and 10 below; for a footer the same
        // move puts the clearance above and the distance below.
        frame->m_rcMargin = RECT{0, m.right, 0, m.left};
        r.left = c.m_wLeft;
        r.right = paperW - c.m_wRight;
        r.top = header ? distance : paperH - distance - height;
        r.bottom = r.top + height;
    } else {
        const LONG width = frame->m_rect.bottom - frame->m_rect.top;
        // The reverse turn: bottom becomes left and top becomes right, so the distance again faces
        // the paper's edge for both areas.
        frame->m_rcMargin = RECT{m.bottom, 0, m.top, 0};
        r.top = c.m_wTop;
        r.bottom = paperH - c.m_wBottom;
        r.left = header ? paperW - distance - width : distance;
        r.right = r.left + width;
    }
    frame->m_bVertical = vertical ? 1 : 0;
    frame->m_rect = r;
    frame->ResetCorners();
    TLLineList* lines = frame->GetLineList();
    for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line)) {
        // Line positions worked out for the old direction no longer hold, so each line is marked
        // for layout and its stored x positions are marked invalid. The layout itself is left to
        // the caller.
        line->SetFlag(LF_DIRTY, 1);
        line->SetFlag(LF_XPOSVALID, 0);
    }
}

void RemoveHeaderFooterFrames(CTalDoc* doc, int first, int last, int which, int side) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages) return;
    const int count = int(pages->GetSize());
    // Page numbers start at 1. The range is clipped to the existing pages, so a last beyond the
    // end is harmless and a range outside the document does nothing.
    for (int n = std::max(first, 1); n <= std::min(last, count); ++n) {
        TLPage* page = pages->GetPage(n);
        if (!page || !HeaderFooterFramesIsOnSide(doc, n, side)) continue;
        if (which & 1)
            if (TLFrame* header = page->GetHeaderFrame()) DeleteAreaFrame(doc, header);
        if (which & 2) {
            if (TLFrame* footer = page->GetFooterFrame()) {
                DeleteAreaFrame(doc, footer);
                // The body and note areas are adjusted only after the footer is gone, so that they
                // can take up its room.
                PlaceBodyAgainstFooter(page);
                // With no footer the limit is the paper's own edge: 0 at the left of a vertical
                // page, the paper height at the bottom of a horizontal one.
                page->AdjustFootnoteAreas(IsVerticalPage(page) ? 0 : page->m_pPaper->m_nHeight);
            }
        }
        page->RebuildRunAround();
    }
}

// Adds copies without removing frames the page already has, so a caller that replaces an area must
// run RemoveHeaderFooterFrames first, as ApplyHeaderFooterToPage does. Returns 0 only when there
// is no page to copy to or no source, and 1 even if the source had no frame to give.
int CopyHeaderFooterToPage(CTalDoc* doc, int n, TLPage* source, int which) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || !source || n < 1 || n > int(pages->GetSize())) return 0;
    TLPage* page = pages->GetPage(n);
    if (!page || !page->m_pAreaFrames) return 0;
    for (const int part : {1, 2}) {
        if (!(which & part)) continue;
        const bool header = part == 1;
        (header ? page->m_pHeader : page->m_pFooter)
            ->CopyFrom(header ? *source->m_pHeader : *source->m_pFooter);
        TLFrame* from = header ? source->GetHeaderFrame() : source->GetFooterFrame();
        TLFrame* copy = from ? TLFrame::Clone(doc, from, nullptr) : nullptr;
        // The settings were copied above, so a page whose source has no frame still takes over its
        // distance and separator settings.
        if (!copy) continue;
        page->m_pAreaFrames->AddTail(copy);
        copy->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
        // Turning reads the distance from this page's settings, which is why they are copied
        // before the frame. A copy that already runs the right way keeps the source's rectangle
        // until FitHeaderFooterToPage refits it.
        TurnHeaderFooterFrame(page, copy);
        if (!header) {
            PlaceBodyAgainstFooter(page);
            // The limit is taken after the turn, because turning changes both the rectangle and
            // the margins it is computed from.
            page->AdjustFootnoteAreas(FooterLimit(copy, IsVerticalPage(page)));
        }
    }
    // Done once after both areas, so that the run-around takes in the header and the footer
    // together.
    page->RebuildRunAround();
    return 1;
}
