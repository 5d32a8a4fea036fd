// Where a line may run in its frame and where a laid-out line lies on the page.
#include "layout/line_extents.h"

#include "layout/line_segments.h"
#include "layout/typeset_util.h"
#include "model/document/auto_format.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/para_att_array.h"
#include "model/settings/page_form.h"
#include "platform/afx/geometry.h"

namespace {

// Extra room kept above and below a grid row for redrawing.
const int kGridBandPad = 60;
// Glyph overhang and borders may reach this far beside the frame.
const int kRedrawMargin = 200;

// Which parts of a line the band takes in: the span leaves out the extra height, while box and
// redraw include it. In grid mode redraw also reaches above the row.
enum BandKind { kBandSpan, kBandBox, kBandRedraw };

struct LineBand {
    int top;  // from the frame's top (vertical frames: from its right edge)
    int height;
};

const TLParaAtt* GetParaAtt(CTalDoc* doc, const TLLine* line) {
    if (!doc || !doc->m_pParaAttArray || !line) return nullptr;
    return &doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
}

// Works on a normalized copy, so the edges are in order and the extents taken from it are not
// negative, even if m_rect has them swapped.
CRect GetFrameRect(const TLFrame* frame) {
    CRect rect(frame->m_rect);
    rect.NormalizeRect();
    return rect;
}

// The frame's length in the direction the text runs: its height when vertical, its width
// otherwise.
int GetExtent(const TLFrame* frame) {
    CRect rect = GetFrameRect(frame);
    return frame->m_bVertical ? rect.Height() : rect.Width();
}

// The manuscript grid that body columns follow when the document uses a page form of two or more
// characters per line; nullptr otherwise.
const TLFormInfo* GetGridForm(CTalDoc* doc, const TLFrame* frame) {
    if (!doc || !doc->m_pFormInfo || !(doc->m_dwFlags & DOC_PAGE_FORM) || frame->m_nKind != FRAME_BODY)
        return nullptr;
    return doc->m_pFormInfo->m_wColumns >= 2 ? doc->m_pFormInfo.get() : nullptr;
}

BOOL IsGridMode(CTalDoc* doc, const TLFrame* frame) {
    return GetGridForm(doc, frame) != nullptr;
}

// Manuscript paper starts a paragraph one cell in, as handwriting does; numbered paragraphs, a
// sentence going on after a quotation, and the lines of an open quotation follow their own rules.
BOOL TakesGridIndent(TLLine* line) {
    TLLine* prev = line->m_pOwner ? line->PrevInFlow() : nullptr;
    if (!prev) return !TLAutoFormat::StartsWithNumber(line);
    if (prev->IsParaEnd()) {
        if (TLAutoFormat::StartsWithNumber(line)) return FALSE;
        return !TLAutoFormat::EndsWithCloseQuote(prev) || !TLAutoFormat::StartsWithEnding(line);
    }
    return TLAutoFormat::QuoteBalance(prev);
}

BOOL IsParaFirstLine(const TLLine* line) {
    TLLine* prev = line->m_pOwner ? line->m_pOwner->GetPrev(line) : nullptr;
    return !prev || prev->IsParaEnd();
}

// m_nY lies one ascent below the top of the line. With m_nY 1000, ascent 200, line space 100 and
// no extra, the band starts at 800 and is 300 high. A paragraph start with 120 before it moves the
// top to 680 and the height to 420, so the lower edge stays at 1100.
LineBand GetLineBand(CTalDoc* doc, const TLFrame* frame, const TLLine* line, const TLParaAtt* att,
                     BandKind kind) {
    LineBand band = {line->m_nY - line->m_nAscent, 0};
    // Grid rows leave out line space and paragraph spacing, so the grid case returns before these
    // are read.
    if (IsGridMode(doc, frame)) {
        if (kind == kBandSpan) {
            band.height = line->m_nAscent;
        } else {
            band.height = line->m_nAscent + line->m_nExtra + kGridBandPad;
            if (kind == kBandRedraw) band.top -= kGridBandPad;
        }
        return band;
    }
    band.height = att->m_nLineSpace + line->m_nAscent + (kind == kBandSpan ? 0 : line->m_nExtra);
    TLLineList* list = line->m_pOwner;
    // A line without a list counts as both first and last. The first line drops its space before
    // if the frame has a vertical alignment, and the last line drops its space after.
    const BOOL frameFirst = !list || list->GetFirst() == line;
    const BOOL frameLast = !list || list->GetLast() == line;
    if (line->IsParaStart() && !(frameFirst && TE::GetVerticalAlign(frame))) {
        band.top -= att->m_wSpaceBefore;
        band.height += att->m_wSpaceBefore;
    }
    if (line->IsParaEnd() && !frameLast) band.height += att->m_wSpaceAfter;
    return band;
}

// The band across the line's direction: horizontal frames take it as top and bottom, vertical ones
// as right and left, measured from the right edge.
void PlaceBand(const CRect& frame, BOOL vertical, const LineBand& band, int start, int end, RECT* out) {
    // In a vertical frame with its right edge at 5000, a band at 800 with height 300 covers 3900
    // to 4200: a larger top lies further left.
    CRect rect;
    if (vertical) {
        rect.right = frame.right - band.top;
        rect.left = rect.right - band.height;
        rect.top = start;
        rect.bottom = end;
    } else {
        rect.left = start;
        rect.right = end;
        rect.top = frame.top + band.top;
        rect.bottom = rect.top + band.height;
    }
    // A span may have its end in front of its start, so the edges are put in order before the
    // result is handed out.
    rect.NormalizeRect();
    *out = rect;
}

// Stricter than the tests for -1 elsewhere: a line at 0 gets no box and no redraw rectangle
// either.
BOOL LineExtentsIsLaidOut(const TLLine* line) {
    return line->m_nY != -1 && line->m_nY != 0;
}

// Half the drawn width of a paragraph border; the multi-line styles have fixed widths.
int GetHalfBorderWidth(const TLLineBlock& block) {
    switch (block.m_byBorderStyle) {
        case 6:
            return 72 / 2;
        case 7:
        case 8:
            return 87 / 2;
        case 9:
            return 130 / 2;
        default:
            return int(block.m_nBorderWidth / 2);
    }
}

}  // namespace

namespace TE {

// Sets where the line starts, counted from the frame's edge, and the room it has. An extent of
// 9000 with left margin 500, inset 100 and indent 300 starts at 900; a right margin of 400 and
// inset of 100 leave 7600. Success gives a width of at least 1, failure leaves both values at 0
// once the pointers are valid. bFirst matters to grid text alone.
int GetLineAvailWidth(CTalDoc* doc, TLFrame* frame, TLLine* line, int* startX, int* width, int bFirst) {
    if (!startX || !width) return 0;
    *startX = *width = 0;
    if (!frame || !line) return 0;
    const TLParaAtt* att = GetParaAtt(doc, line);
    if (!att) return 0;
    const int extent = GetExtent(frame);
    // On a grid the paragraph's margins and the frame's insets are not used, so that the text
    // keeps to the cells.
    if (const TLFormInfo* form = GetGridForm(doc, frame)) {
        int x = 0;
        if ((form->m_wFlags & FORM_INDENT) && bFirst && TakesGridIndent(line)) x = form->m_nCellWidth;
        if (x > extent) x = extent;
        *startX = x;
        *width = extent - x > 0 ? extent - x : 1;
        return 1;
    }
    int x = att->m_nLeft + frame->m_rcInset.left;
    if (IsParaFirstLine(line)) x += att->m_nIndent;
    if (x > extent) x = extent;
    int room = extent - att->m_nRight - x - frame->m_rcInset.right;
    *startX = x;
    *width = room > 0 ? room : 1;
    return 1;
}

// The line's own room and height, without line space or paragraph spacing. bFirst is passed as 0,
// so the cell indent of grid paper is not taken off.
int GetLineRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out) {
    if (!out) return 0;
    *out = {};
    if (!frame || !line || line->m_nY == -1) return 0;
    int x = 0, width = 0;
    if (!GetLineAvailWidth(doc, frame, line, &x, &width, 0)) return 0;
    const CRect rect = GetFrameRect(frame);
    LineBand band = {line->m_nY - line->m_nAscent, line->m_nAscent + line->m_nExtra};
    PlaceBand(rect, frame->m_bVertical, band, (frame->m_bVertical ? rect.top : rect.left) + x,
              (frame->m_bVertical ? rect.top : rect.left) + x + width, out);
    return 1;
}

int GetLineSpanRect(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD from, WORD to, RECT* out) {
    if (!out) return 0;
    *out = {};
    if (!frame || !line || line->m_nY == -1) return 0;
    const TLParaAtt* att = GetParaAtt(doc, line);
    if (!att) return 0;
    const CRect rect = GetFrameRect(frame);
    const BOOL vertical = frame->m_bVertical;
    const int origin = vertical ? rect.top : rect.left;
    // 0xFFFF stands for the frame's edge on either side. GetCharX may format a stale line again,
    // so both positions are fetched before the band reads the line's heights.
    const int start = from == 0xFFFF ? origin : origin + TLLine::GetCharX(doc, line, from);
    const int end =
        to == 0xFFFF ? (vertical ? rect.bottom : rect.right) : origin + TLLine::GetCharX(doc, line, to);
    PlaceBand(rect, vertical, GetLineBand(doc, frame, line, att, kBandSpan), start, end, out);
    return 1;
}

// Covers the frame from edge to edge, whatever the indents and margins of the paragraph.
int GetLineBoxRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out) {
    if (!out) return 0;
    *out = {};
    if (!frame || !line || !LineExtentsIsLaidOut(line)) return 0;
    const TLParaAtt* att = GetParaAtt(doc, line);
    if (!att) return 0;
    const CRect rect = GetFrameRect(frame);
    const BOOL vertical = frame->m_bVertical;
    PlaceBand(rect, vertical, GetLineBand(doc, frame, line, att, kBandBox), vertical ? rect.top : rect.left,
              vertical ? rect.bottom : rect.right, out);
    return 1;
}

int GetLineRedrawRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out) {
    if (!out) return 0;
    *out = {};
    if (!frame || !line || !LineExtentsIsLaidOut(line)) return 0;
    const TLParaAtt* att = GetParaAtt(doc, line);
    if (!att) return 0;
    LineBand band = GetLineBand(doc, frame, line, att, kBandRedraw);
    int before = kRedrawMargin;
    int after = kRedrawMargin;
    if (line->GetFlag(LF_XPOSVALID) && line->m_XPos.GetSize() > 0) {
        // The last position is the end of the text. In an extent of 9000 an end at 9350 overshoots
        // by 350, and the rectangle reaches 550 past the frame; an overshoot of 150 is covered by
        // the usual margin.
        const int overshoot = int(line->m_XPos[line->m_XPos.GetSize() - 1]) - GetExtent(frame);
        if (overshoot > kRedrawMargin) after = overshoot + kRedrawMargin;
    }
    const TLLineBlock& block = att->m_lineBlock;
    if (block.m_byBorderSides) {
        const int w = GetHalfBorderWidth(block);
        // e is how far a border reaches outwards: half its width and 20 more. Bit 0x01 grows the
        // band upwards, 0x02 downwards, 0x04 before the line and 0x08 behind it.
        const int e = w + 20;
        if (block.m_byBorderSides & 0x01) {
            band.top -= e;
            band.height += e;
        }
        if (block.m_byBorderSides & 0x02) band.height += e;
        // Up to a half width of 180 a side border stays inside the margin of 200. At 200 both
        // sides need 220: before takes e, and after adds the missing 20, which keeps any overshoot
        // already in it.
        if (w - 180 >= 1) {
            if (block.m_byBorderSides & 0x04) before = e;
            if (block.m_byBorderSides & 0x08) after += w - 180;
        }
        if (block.m_byBorderSides & 0x20) {
            band.height += block.m_byShadowWidth;
            if (block.m_byShadowWidth > kRedrawMargin) after += block.m_byShadowWidth;
        }
    }
    const CRect rect = GetFrameRect(frame);
    const BOOL vertical = frame->m_bVertical;
    PlaceBand(rect, vertical, band, (vertical ? rect.top : rect.left) - before,
              (vertical ? rect.bottom : rect.right) + after, out);
    return 1;
}

// Measures from the top of the first line to the bottom of the last one laid out. The content is
// ensured first, because the line list is read straight after; no list, no line or an unplaced
// first line gives 0.
int GetTextHeight(CTalDoc* doc, TLFrame* frame) {
    if (!frame) return 0;
    frame->EnsureContent();
    TLLineList* list = frame->GetLineList();
    TLLine* first = list ? list->GetFirst() : nullptr;
    if (!first || first->m_nY == -1) return 0;
    int top = first->m_nY - first->m_nAscent;
    // The same rule as in GetLineBand: space before the first line counts just in frames without a
    // vertical alignment.
    if (first->IsParaStart() && !TE::GetVerticalAlign(frame)) {
        if (const TLParaAtt* att = GetParaAtt(doc, first)) top -= att->m_wSpaceBefore;
    }
    if (top < 0) top = 0;
    TLLine* last = list->GetLast();
    // Layout may not have reached the end of the list. The walk then takes the last line of the
    // unbroken run of placed lines after the first.
    if (last->m_nY < 1) {
        last = first;
        for (TLLine* l = list->GetNext(first); l && l->m_nY >= 1; l = list->GetNext(l)) last = l;
    }
    if (last != first) return GetMaxLineBottom(frame, last) - top;
    // A single line with m_nY 300, ascent 200 and extra 50 has its top at 100 and gives 250.
    return first->m_nY + first->m_nExtra - top;
}

// A frame without laid-out text gives the upper edge of its inner area, since the text height is
// then 0.
int GetTextBottom(CTalDoc* doc, TLFrame* frame) {
    if (!frame) return 0;
    return GetFrameRect(frame).top + frame->m_rcInset.top + GetTextHeight(doc, frame);
}

}  // namespace TE
