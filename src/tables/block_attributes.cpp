/*
 * Reads and changes the fill, text insets, diagonal, border lines and sizes of a rectangular block
 * of table cells. Ranges include both ends, and cells are fetched through the table operation, so
 * no state is kept here between calls. Changes skip covered cells: a fill is copied out of the
 * cell's shape, altered and set back, while insets are written straight into the cell's frame and
 * the text is then laid out again. GetBlockAttributes joins the single readers into one record and
 * gives that record defaults first, because some readers leave their output untouched when a cell
 * has nothing to offer.
 */
#include "tables/block_attributes.h"

#include <algorithm>
#include <climits>

#include "drawing/draw_obj.h"
#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/format/dbrush.h"
#include "model/format/grap_att.h"
#include "model/settings/paper_size.h"
#include "shapes/template.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// A4 in twips, for a table without a page.
constexpr int kA4Width = 11906;
constexpr int kA4Height = 16838;
// Serves twice in GetBlockSizeLimits: it is taken off each greatest size and is also the least
// value returned.
constexpr int kSizeMargin = 60;

// Visits row by row and passes over positions without a cell. Covered cells are visited too, so a
// visitor that must not touch them has to test for that itself.
template <typename Visit>
void ForEachCell(TLTableOP* op, const int range[4], Visit visit) {
    if (!op || !range) return;
    for (int r = range[0]; r <= range[2]; ++r)
        for (int c = range[1]; c <= range[3]; ++c)
            if (TLCell* cell = op->GetCell(r, c)) visit(cell);
}

TLDrawObj* ShapeOf(const TLCell* cell) {
    return cell && cell->m_pFrame ? cell->m_pFrame->m_pShape : nullptr;
}

// Changes only the parts of the fill that are not kCellFillKept, so each cell keeps its other
// attributes. A cell without a fill that gets just a face colour ends with fill kind 1 and pattern
// 1; given a pattern colour, it ends with pattern 2.
void ChangeFill(TLGrapAtt& att, const TLDBrush& fill) {
    TLDBrush& brush = att.m_brush;
    const bool pattern = fill.m_crPattern != COLORREF(kCellFillKept);
    const bool face = fill.m_crFace != COLORREF(kCellFillKept);
    // A cell without a fill has no pattern to keep, whatever byte its unused brush holds (a new
    // cell's brush holds 2, which would paint the pattern colour instead of the face).
    const bool hadNoPattern = brush.m_nPattern == 0 || brush.m_nFillKind == 0;
    const bool patternByte = fill.m_nPattern != kCellFillKept;
    if (brush.m_nFillKind == 0 && (pattern || face || (patternByte && fill.m_nPattern != 0)))
        brush.SetFillKind(1);
    if (pattern) att.SetPatternColor(fill.m_crPattern);
    if (face) att.SetFillColor(fill.m_crFace);
    if (patternByte) {
        brush.m_nPattern = fill.m_nPattern;
        // Pattern 0 switches a fill of kind 1 off; other fill kinds stay as they are.
        if (fill.m_nPattern == 0 && brush.m_nFillKind == 1) brush.SetFillKind(0);
    } else if (hadNoPattern && (pattern || face)) {
        brush.m_nPattern = pattern ? 2 : 1;
    }
}

// The codes are those of GetCommonInset; an unknown code counts as 0. The frame must not be null.
int InsetOf(const TLFrame* frame, int which) {
    switch (which) {
        case 8:
            return frame->m_rcInset.left;
        case 0:
            return frame->m_rcInset.top;
        case 7:
            return frame->m_rcInset.right;
        case 1:
            return frame->m_rcInset.bottom;
        default:
            return 0;
    }
}

// A table placed in the text may reach the end of its anchor's line and the bottom of the text frame
// holding it, when that frame is at least the table's size.
void LimitToAnchorLine(TLTableOP* op, TLFrame* tableFrame, long long* availW, long long* availH) {
    // Each early return leaves both limits as the caller set them, that is, at the paper's size.
    // The results are edge positions like those in m_rect, not widths, so that the table's own
    // right and bottom can be subtracted from them.
    CTalDoc* doc = op->m_pOwner ? op->m_pOwner->m_pDoc : nullptr;
    if (!doc || !tableFrame || !tableFrame->GetAnchoringMode() || !tableFrame->m_pPage) return;
    TLPosition at;
    if (!TE::GetAnchorPositionInPageOne(doc, tableFrame->m_pPage, tableFrame->m_nId, &at, ANCHOR_SEARCH_ALL))
        return;
    TLFrame* text = at.m_pLine ? at.m_pLine->GetFrame() : nullptr;
    if (!text) return;
    const RECT& t = text->m_rect;
    const RECT& f = tableFrame->m_rect;
    // A text frame smaller than the table in either direction sets no limit.
    if (t.right - t.left < f.right - f.left || t.bottom - t.top < f.bottom - f.top) return;
    int start = 0;
    int width = 0;
    if (!g_LayoutServices.GetLineAvailWidth(doc, text, at.m_pLine, &start, &width, 0)) return;
    *availW = (long long)t.left + start + width;
    *availH = (long long)t.bottom - text->m_rcInset.bottom;
    // For a body frame, the amount by which the body overflows is taken off the bottom limit as
    // well.
    if (text->m_nKind == FRAME_BODY) *availH -= g_LayoutServices.GetBodyOverflow(text->m_pPage, text);
}

void PutLine(TLSideLine* out, const TLCellLine& line) {
    *out = SideLineFromCellLine(line);
}

}  // namespace

// Without a mask each cell's own attributes are read, changed and written back. With a mask all
// uncovered cells receive one shared set, so attributes the mask does not name are also replaced
// by those of the first cell.
int ApplyCellFill(TLTableOP* op, const int range[4], const TLDBrush* fill, const int* mask) {
    if (!fill) return 1;
    if (!mask) {
        ForEachCell(op, range, [&](TLCell* cell) {
            TLDrawObj* shape = cell->IsCovered() ? nullptr : ShapeOf(cell);
            if (!shape) return;
            TLGrapAtt att;
            shape->GetGrapAtt(&att);
            ChangeFill(att, *fill);
            shape->SetGrapAtt(att);
        });
        return 1;
    }
    // The first cell is the model for the others; if it has no shape, nothing changes and the
    // result is still 1.
    TLDrawObj* firstShape = op && range ? ShapeOf(op->GetCell(range[0], range[1])) : nullptr;
    if (!firstShape) return 1;
    TLGrapAtt base;
    firstShape->GetGrapAtt(&base);
    if (mask[0]) base.SetPatternColor(fill->m_crPattern);
    if (mask[1]) base.SetFillColor(fill->m_crFace);
    if (mask[2]) {
        base.m_brush.m_nPattern = fill->m_nPattern;
        if (fill->m_nPattern == 0 && base.m_brush.m_nFillKind == 1) base.m_brush.SetFillKind(0);
    }
    // Comes after the pattern step, so a fill kind given here wins over the 0 that an empty
    // pattern may just have set.
    if (mask[3]) {
        base.m_brush.SetFillKind(fill->m_nFillKind);
        base.m_brush.m_nAngle = fill->m_nAngle;
        base.m_brush.m_nCenterX = fill->m_nCenterX;
        base.m_brush.m_nCenterY = fill->m_nCenterY;
        base.m_brush.m_wSteps = fill->m_wSteps;
    }
    ForEachCell(op, range, [&](TLCell* cell) {
        if (TLDrawObj* shape = cell->IsCovered() ? nullptr : ShapeOf(cell)) shape->SetGrapAtt(base);
    });
    return 1;
}

// Starts at -1 for no cell seen yet and drops to 0 at the first difference: 50, 50, 80 gives 0,
// and a later 50 leaves it there. A result of 0 can therefore mean a shared inset of 0 or mixed
// ones. Covered cells with a frame count as well.
int GetCommonInset(TLTableOP* op, const int range[4], int which) {
    int common = -1;
    ForEachCell(op, range, [&](TLCell* cell) {
        if (!cell->m_pFrame) return;
        const int inset = InsetOf(cell->m_pFrame, which);
        if (common == -1)
            common = inset;
        else if (common != inset)
            common = 0;
    });
    return common;
}

int ReformatCells(TLTableOP* op, CTalDoc* doc, const int range[4], const int insets[4], bool left, bool top,
                  bool right, bool bottom) {
    if (!insets) return 1;
    ForEachCell(op, range, [&](TLCell* cell) {
        TLFrame* frame = cell->IsCovered() ? nullptr : cell->m_pFrame;
        if (!frame) return;
        if (left) frame->m_rcInset.left = insets[0];
        if (top) frame->m_rcInset.top = insets[1];
        if (right) frame->m_rcInset.right = insets[2];
        if (bottom) frame->m_rcInset.bottom = insets[3];
        // During an import only the insets are stored; the layout is left alone.
        if (g_bImportingTables) return;
        // The minimum height is cleared before Reformat, so the value from the old insets is gone
        // when the text is laid out with the new ones.
        cell->m_nMinHeight = 0;
        if (TLLine* first = frame->GetFirstLine(); first && doc)
            g_LayoutServices.Reformat(doc, first, nullptr);
    });
    return 1;
}

// Without a top-left cell nothing is written and the result is 0. Kinds 1 to 3 count as a
// diagonal; for others kind becomes 255 and line is not touched, so the caller has to initialise
// it.
int GetBlockDiagonal(TLTableOP* op, const int range[4], int* has, TLCellLine* line, int* kind) {
    TLCell* cell = op && range ? op->GetCell(range[0], range[1]) : nullptr;
    if (!cell) return 0;
    const DWORD diagonal = cell->m_nDiagonalKind;
    const bool present = diagonal >= 1 && diagonal <= 3;
    if (has) *has = present ? 1 : 0;
    if (kind) *kind = present ? int(diagonal) : 255;
    if (present && line) {
        line->m_crColor = cell->m_Diagonal.m_crColor;
        line->m_nStyle = cell->m_Diagonal.m_nStyle;
        line->m_nWidth = cell->m_Diagonal.m_nWidth;
    }
    if (range[0] == range[2] && range[1] == range[3]) return 1;
    // The merge counts are offsets from the owner: an owner at row 2, column 1 with m_nMergeBottom
    // 1 and m_nMergeRight 2 matches the range 2, 1, 3, 3.
    return cell->m_nMergeState == MERGE_OWNER && range[2] == range[0] + cell->m_nMergeBottom &&
                   range[3] == range[1] + cell->m_nMergeRight
               ? 1
               : 0;
}

void GetCellSpanSize(TLTableOP* op, const int pos[2], int* width, int* height) {
    TLCell* cell = op && pos ? op->GetCell(pos[0], pos[1]) : nullptr;
    int w = 0;
    int h = 0;
    if (cell) {
        w = cell->m_nWidth;
        h = cell->m_nHeight;
        // The width is summed along the owner's row and the height down its column, starting at 1
        // because the owner itself is already counted. A missing cell leaves both at 0.
        if (cell->m_nMergeState == MERGE_OWNER) {
            for (int c = 1; c <= cell->m_nMergeRight; ++c)
                if (TLCell* next = op->GetCell(pos[0], pos[1] + c)) w += next->m_nWidth;
            for (int r = 1; r <= cell->m_nMergeBottom; ++r)
                if (TLCell* below = op->GetCell(pos[0] + r, pos[1])) h += below->m_nHeight;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

void GetMinCellSize(TLTableOP* op, const int range[4], int* width, int* height) {
    int w = INT_MAX;
    int h = INT_MAX;
    if (op && range)
        for (int r = range[0]; r <= range[2]; ++r)
            for (int c = range[1]; c <= range[3]; ++c) {
                TLCell* cell = op->GetCell(r, c);
                // Covered cells are left out because their owner's span already includes them;
                // counted alone, they would make the minimum too small.
                if (!cell || cell->IsCovered()) continue;
                const int pos[2] = {r, c};
                int cw = 0;
                int ch = 0;
                GetCellSpanSize(op, pos, &cw, &ch);
                // The two minima are independent and may come from different cells.
                w = std::min(w, cw);
                h = std::min(h, ch);
            }
    if (width) *width = w == INT_MAX ? 0 : w;
    if (height) *height = h == INT_MAX ? 0 : h;
}

int GetBlockSizeLimits(TLTableOP* op, const int range[4], int* maxWidth, int* maxHeight, int* width,
                       int* height) {
    if (!op || !range || !op->m_pPart) return 0;
    const int cols = range[3] - range[1] + 1;
    const int rows = range[2] - range[0] + 1;
    if (rows < 1 || cols < 1) return 0;
    TLFrame* tableFrame = op->m_pPart->m_pFrame;
    const TLPage* page = tableFrame ? tableFrame->m_pPage : nullptr;
    long long availW = page && page->m_pPaper ? page->m_pPaper->m_nWidth : kA4Width;
    long long availH = page && page->m_pPaper ? page->m_pPaper->m_nHeight : kA4Height;
    LimitToAnchorLine(op, tableFrame, &availW, &availH);
    long long w = 0;
    long long h = 0;
    // Widths are taken from the top row and heights from the left column, so they stand for the
    // whole block only as far as its other rows and columns match.
    for (int c = range[1]; c <= range[3]; ++c)
        if (TLCell* cell = op->GetCell(range[0], c)) w += cell->m_nWidth;
    for (int r = range[0]; r <= range[2]; ++r)
        if (TLCell* cell = op->GetCell(r, range[1])) h += cell->m_nHeight;
    const long long right = tableFrame ? tableFrame->m_rect.right : 0;
    const long long bottom = tableFrame ? tableFrame->m_rect.bottom : 0;
    const auto limit = [](long long v) { return int(std::max<long long>(kSizeMargin, v - kSizeMargin)); };
    if (width) *width = int(w / cols);
    if (height) *height = int(h / rows);
    // The free room right of the table plus the block's own width is shared among its columns.
    // With paper 11906 wide, the table ending at 9000 and two columns totalling 4000, each may
    // take (11906 - 9000 + 4000) / 2 - 60 = 3393.
    if (maxWidth) *maxWidth = limit((availW - right + w) / cols);
    if (maxHeight) *maxHeight = limit((availH - bottom + h) / rows);
    return 1;
}

int GetCellBrush(TLTableOP* op, const int pos[2], TLDBrush* out) {
    if (!op || !op->m_bBlock || !op->m_pPart || !pos) return 0;
    TLCell* cell = op->GetCell(pos[0], pos[1]);
    // A cell without a shape leaves out unchanged although the result is 1, so out needs a default
    // beforehand.
    if (TLDrawObj* shape = ShapeOf(cell); shape && out) {
        TLGrapAtt att;
        shape->GetGrapAtt(&att);
        out->CopyFrom(att.m_brush);
    }
    return 1;
}

int GetBorderLines(TLTableOP* op, const int range[4], TLCellAttr* out) {
    if (!op || !range || !out) return 0;
    TLCell* topLeft = op->GetCell(range[0], range[1]);
    TLCell* bottomRight = op->GetCell(range[2], range[3]);
    // Halving rounds down, so in a block of two rows and two columns the middle is the top-left
    // cell, whose right and bottom borders are the inner lines.
    TLCell* middle = op->GetCell((range[0] + range[2]) / 2, (range[1] + range[3]) / 2);
    if (!topLeft || !bottomRight || !middle) {
        TLTableOP::SetDefaultBorderLines(out);
        return 1;
    }
    PutLine(&out->m_Sides[SIDELINE_LEFT], topLeft->m_Border[CELL_LEFT]);
    PutLine(&out->m_Sides[SIDELINE_TOP], topLeft->m_Border[CELL_TOP]);
    PutLine(&out->m_Sides[SIDELINE_RIGHT], bottomRight->m_Border[CELL_RIGHT]);
    PutLine(&out->m_Sides[SIDELINE_BOTTOM], bottomRight->m_Border[CELL_BOTTOM]);
    PutLine(&out->m_Sides[SIDELINE_INNER_V], middle->m_Border[CELL_RIGHT]);
    PutLine(&out->m_Sides[SIDELINE_INNER_H], middle->m_Border[CELL_BOTTOM]);
    return 1;
}

int GetBlockAttributes(TLTableOP* op, const int range[4], TLCellAttr* out) {
    if (!op || !range || !out) return 0;
    out->Clear();
    // The default fill stays in place when the block mode is off or the first cell has no shape.
    out->m_Fill.CopyFrom(TLDBrush());
    const int topLeft[2] = {range[0], range[1]};
    if (op->m_bBlock) GetCellBrush(op, topLeft, &out->m_Fill);
    int has = 0;
    int kind = 0;
    TLCellLine diagonal = {};
    out->m_bSingleArea = GetBlockDiagonal(op, range, &has, &diagonal, &kind);
    // A single cell or one whole merged area has no inner lines to offer, so the inner flags are
    // set only for other ranges.
    if (!out->m_bSingleArea) {
        out->m_bInnerV = range[3] > range[1] ? 1 : 0;
        out->m_bInnerH = range[2] > range[0] ? 1 : 0;
    }
    out->m_bHasDiagonal = has;
    if (TLCell* cell = op->GetCell(range[0], range[1])) {
        out->m_Diagonal = cell->m_Diagonal;
        out->m_nDiagonalKind = int(cell->m_nDiagonalKind);
    }
    static const int kWhich[4] = {8, 0, 7, 1};  // left, top, right, bottom
    for (int i = 0; i < 4; ++i) {
        out->m_nInset[i] = GetCommonInset(op, range, kWhich[i]);
        out->m_bInsetChanged[i] = 1;
    }
    GetBorderLines(op, range, out);
    return 1;
}

// Only the block's corners are compared, so a merged area spanning several positions does not
// count as one cell.
BOOL IsSingleCellBlock(const TLTableOP* op) {
    return op && op->m_pPart && op->m_Block[0] == op->m_Block[2] && op->m_Block[1] == op->m_Block[3];
}
