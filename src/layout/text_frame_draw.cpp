// The frame-level part of text drawing: making sure the shown lines are laid out, the loop over the
// lines with their segments and passes, the endnote separator, and frames placed in text.
#include "layout/text_frame_draw.h"

#include "layout/char_render.h"
#include "layout/frame_draw.h"
#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/para_borders.h"
#include "layout/typeset_util.h"
#include "layout/typesetter.h"
#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/rect.h"
#include "tables/table_cell.h"

// Tells DrawTextFrame whether the line just drawn needs the decoration pass: it is reset before
// each line's background and text and tested after them.
BYTE g_byLineDecoration = 0;

namespace {

// Frames placed in text may hold text that places further frames; a damaged document can make that
// chain circular, so both walks below stop at this depth.
const int kTextFrameDrawMaxNesting = 8;
// Counts the DrawInlineFrame calls now running inside one another, so each increment needs its
// decrement after the draw.
int g_nInlineDepth = 0;

// The weaker of the two tests, enough for drawing a line; EnsureFrameLaidOut asks for more before
// it leaves a line as it is.
bool IsPositioned(const TLLine* line) {
    return !line->GetFlag(LF_DIRTY) && line->GetFlag(LF_XPOSVALID);
}

// The array needs one x position more than the line has characters: 5 characters need 6 entries,
// and an empty line needs 1.
bool TextFrameDrawIsLaidOut(const TLLine* line) {
    return IsPositioned(line) && line->m_nY != 0 && line->m_XPos.GetSize() >= line->GetCharCount() + 1;
}

// Climbs from a cell to its table, or from an anchored frame to the frame holding its anchor,
// until one has a page. Each frame on the way then gets that page as the calls return. A frame
// that is neither a cell nor anchored yields nullptr.
TLPage* FindPage(CTalDoc* doc, TLFrame* frame, int depth) {
    if (!frame || depth > kTextFrameDrawMaxNesting) return nullptr;
    TLPage* page = nullptr;
    if (frame->m_nKind == FRAME_CELL) {
        // The cell must own this frame and belong to a table frame: the links are checked both ways.
        TLCell* cell = frame->m_pOwnerCell;
        if (!cell || cell->m_pFrame != frame) return nullptr;
        TLFrame* table = TLCell::GetTableFrame(cell);
        if (!table || table == frame || table->m_nKind != FRAME_TABLE) return nullptr;
        page = table->m_pPage;
        // A table that is itself placed in text has its page looked up through its own anchor.
        if (!page && (table->m_dwFlags & FF_ANCHORED)) page = FindPage(doc, table, depth + 1);
    } else if (frame->m_dwFlags & FF_ANCHORED) {
        TLPosition pos;
        if (!TE::GetAnchorPositionInPage(doc, frame->m_nId, &pos, 0x31F0300) || !pos.IsValid())
            return nullptr;
        TLFrame* host = pos.m_pLine ? pos.m_pLine->GetFrame() : nullptr;
        if (!host || host == frame) return nullptr;
        page = host->m_pPage;
        // Only a cell or an anchored frame has a further link to follow; for other hosts the
        // search ends without a page.
        if (!page && (host->m_nKind == FRAME_CELL || (host->m_dwFlags & FF_ANCHORED)))
            page = FindPage(doc, host, depth + 1);
    }
    if (page) frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    return page;
}

// Places the separator above the line and its space before. With a frame top of 1000, m_nY 500,
// ascent 200 and space 100, it is drawn at 1000 + 500 - 200 - 100 = 1200.
void DrawEndnoteSeparator(CDC* pDC, TLDrawScale* scale, CTalDoc* doc, TLFrame* frame, TLLine* line) {
    const TLParaAtt& para = doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    const bool firstOfFrame = frame->GetFirstLine() == line;
    int before = para.m_wSpaceBefore;
    // A frame whose text is not top-aligned does not keep the space before its first line.
    if ((frame->m_dwFlags & FF_VALIGN_MASK) && firstOfFrame) before = 0;
    // Vertical lines advance leftwards from the right edge, so the signs turn round: a right edge
    // of 5000 with the same line values gives 4800.
    if (frame->m_bVertical == 1)
        TE::DrawAreaSeparator(pDC, scale, frame, frame->m_rect.right - line->m_nY + line->m_nAscent + before,
                              0);
    else
        TE::DrawAreaSeparator(pDC, scale, frame, 0,
                              frame->m_rect.top + line->m_nY - line->m_nAscent - before);
}

}  // namespace

namespace TE {

TLPage* FindPageOfFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame) return nullptr;
    return FindPage(doc, frame, 0);
}

// Walks the lines in order and lays out those that are not ready. 0 tells the caller not to draw:
// there is no first line, it has no place (m_nY is -1), or a line needs layout and no page is
// known.
int EnsureFrameLaidOut(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame) return 0;
    TLPage* page = frame->m_pPage ? frame->m_pPage : FindPageOfFrame(doc, frame);
    const bool single = frame->m_nKind == FRAME_TEXTBOX || frame->m_nKind == FRAME_CELL;
    frame->EnsureContent();
    TLLineList* lines = frame->GetLineList();
    if (!lines) return 1;
    TLLine* line = lines->GetFirst();
    if (!line || line->m_nY == -1) return 0;
    while (line) {
        // A later line without a place only ends the walk; the lines before it can still be drawn.
        if (line->m_nY == -1) return 1;
        if (TextFrameDrawIsLaidOut(line)) {
            line = lines->GetNext(line);
            continue;
        }
        // The page matters only once a line needs layout, so a frame that is fully laid out passes
        // without one.
        if (!page) return 0;
        // For a text box or cell, one Reformat call from this line replaces the walk over the
        // rest.
        if (single) {
            Reformat(doc, line, nullptr);
            return 1;
        }
        if (line->GetCharCount() == 0) {
            Reformat(doc, line, frame->GetLastLine());
            return 1;
        }
        // A body line that flows on may add or drop pages: the views learn of it as after a
        // reflow.
        TLPageArray* pages = frame->m_nKind == FRAME_BODY ? GetPageArrayOf(doc, page) : nullptr;
        // Taken before FormatLine, as the notification afterwards needs the old count to compare
        // with.
        const int pageCount = GetPageCountOf(pages);
        FormatLine(doc, line, 1);
        NotifyPageCountChange(doc, pages, pageCount);
        if (line->m_nY == -1) return 1;
        // A line that moved on to the next frame of a chained flow ends this frame's lines.
        if (line->m_pOwner != lines) return 1;
        line = lines->GetNext(line);
    }
    return 1;
}

// Draws the frame at the device point x, y by shifting the scale's origin for the duration of the
// call: if its corner maps to 120 and x is 300, the origin moves by 180.
void DrawInlineFrame(CDC* pDC, TLDrawScale* scale, TLFrame* frame, int x, int y, bool vertical) {
    if (!pDC || !scale || !frame || g_nInlineDepth >= kTextFrameDrawMaxNesting) return;
    // Called for its side effect: the page it finds is stored in the frame before Draw runs.
    if (!frame->m_pPage && scale->m_pDoc) FindPageOfFrame(scale->m_pDoc, frame);
    // The margin is taken off only along the text direction, so x, or y in vertical text, is where
    // the margin begins.
    int px = vertical ? frame->m_rect.left : frame->m_rect.left - frame->m_rcMargin.left;
    int py = vertical ? frame->m_rect.top - frame->m_rcMargin.top : frame->m_rect.top;
    scale->TwipsToDeviceXY(&px, &py, true);
    // The caller goes on drawing with the same scale, so its origin must be put back exactly.
    const int originX = scale->m_nOriginX, originY = scale->m_nOriginY;
    scale->m_nOriginX += x - px;
    scale->m_nOriginY += y - py;
    ++g_nInlineDepth;
    frame->Draw(pDC, scale);
    --g_nInlineDepth;
    scale->m_nOriginX = originX;
    scale->m_nOriginY = originY;
}

void DrawTextFrame(CDC* pDC, TLDrawScale* scale, TLFrame* frame) {
    if (!pDC || !pDC->m_hDC || !scale || !frame || !scale->m_pDoc) return;
    CTalDoc* doc = scale->m_pDoc;
    if (!doc->m_pParaAttArray || !doc->m_pTextAttArray) return;
    if (frame->m_rect.right - frame->m_rect.left < 1 || frame->m_rect.bottom - frame->m_rect.top < 1) return;
    if (!EnsureFrameLaidOut(doc, frame)) return;
    frame->EnsureContent();
    // The list and its first line are fetched only after the layout, which may have changed the
    // lines.
    TLLineList* lines = frame->GetLineList();
    TLLine* first = lines ? lines->GetFirst() : nullptr;
    if (!first || first->m_nY == -1 || !IsPositioned(first)) return;

    SetShowMarks(!g_bPrinting && scale->m_ViewOption.Get(VO_PARA_MARKS));
    const int saved = pDC->SaveDC();
    // Cleared here and tested after the loop, so the border pass runs only if the flag is set
    // again during this drawing.
    frame->m_dwFlags &= ~DWORD(FF_BORDERED_PARAS);
    DrawParagraphShading(pDC, scale, frame);

    const bool vertical = frame->m_bVertical == 1;
    TELineSegments work;
    for (TLLine* line = first; line; line = lines->GetNext(line)) {
        RECT redraw;
        if (!GetLineRedrawRect(doc, frame, line, &redraw)) break;
        scale->TwipsToDeviceRect(&redraw, true);
        InflateRect(&redraw, 1, 1);
        // A line outside the clip area is skipped, not the end of the loop, and keeps its
        // LF_CHANGED flag. Printing skips this test.
        if (!g_bPrinting && !pDC->RectVisible(&redraw)) continue;
        RECT lineRect;
        if (!IsPositioned(line) || !GetLineRect(doc, frame, line, &lineRect)) continue;

        int segments = GetLineSegments(work, doc, frame->m_pPage, frame, line, &lineRect, true,
                                       line->GetFlag(LF_TABLERUN) != 0);
        // Without any segment from the run-around, the line's full extent serves as one, so the
        // passes below have an area to work on.
        if (segments < 1)
            segments = vertical ? MakeSingleSegment(work, lineRect.top, lineRect.bottom)
                                : MakeSingleSegment(work, lineRect.left, lineRect.right);
        int x = vertical ? frame->m_rect.right - line->m_nY : frame->m_rect.left;
        int y = vertical ? frame->m_rect.top : frame->m_rect.top + line->m_nY;
        scale->TwipsToDeviceXY(&x, &y, true);

        g_byLineDecoration = 0;
        // In both directions the background comes first and the decorations last, since each pass
        // paints over the one before.
        if (vertical) {
            FillLineBackgroundVertical(pDC, scale, frame, line, x, y, work, segments);
            DrawLineTextVertical(pDC, scale, frame, line, x, y);
            if (g_byLineDecoration)
                DrawLineDecorationsVertical(pDC, scale, frame, line, x, y, work, segments);
        } else {
            FillLineBackground(pDC, scale, frame, line, x, y, work, segments);
            DrawLineText(pDC, scale, frame, line, x, y);
            if (g_byLineDecoration) DrawLineDecorations(pDC, scale, frame, line, x, y, work, segments);
        }

        if (line->m_nNoteNumber == 1) {
            // The separator belongs where the note number goes from 0 to 1 between neighbouring
            // lines; further lines of the first note get none.
            TLLine* prev = lines->GetPrevLine(line);
            if (prev && prev->m_nNoteNumber == 0) DrawEndnoteSeparator(pDC, scale, doc, frame, line);
        }
        line->SetFlag(LF_CHANGED, 0);
    }

    if (frame->m_dwFlags & FF_BORDERED_PARAS) DrawParagraphBorders(pDC, scale, frame);
    // Undoes the SaveDC above; the loop is left only by break or at its end, so this is always
    // reached.
    pDC->RestoreDC(saved);
}

}  // namespace TE
