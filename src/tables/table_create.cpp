// Making tables: parts, rows and cell frames, tables anchored in text and floating tables, and the
// default format of new cells.
#include "tables/table_create.h"

#include <algorithm>
#include <new>

#include "model/base/object_services.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "shapes/template_families.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "tables/table_undo_services.h"

namespace {

// Anchoring mode 1: placed in the text.
constexpr DWORD kTableAnchoredInline = 0x100;
// Whether the page's text is written vertically.
BOOL IsPageVertical(const TLPage* page) {
    // A missing page or column counts as horizontal.
    return page && page->m_pColumn && page->m_pColumn->m_bVertical;
}

// The offset counts bytes, so neighbouring values lie 4 apart.
DWORD ReadTableDword(int offset) {
    return g_AppEnv.GetTableDword(offset);
}

void ReformatCellText(CTalDoc* doc, TLFrame* frame) {
    // A null frame or one without lines is passed over.
    if (TLLine* first = frame ? frame->GetFirstLine() : nullptr)
        g_LayoutServices.Reformat(doc, first, nullptr);
}

// Places the cells of a new row ring and gives them the new-cell borders.
void InitRowCells(TLCell* sentinel, int left, int top, int colWidth, int rowHeight) {
    // The walk starts after the sentinel and ends on it, so an empty ring does nothing. Cells
    // stand edge to edge: left 100 and colWidth 50 give 100, 150, 200.
    int x = left;
    for (TLCell* cell = sentinel->m_pNext; cell != sentinel; cell = cell->m_pNext) {
        cell->m_nX = x;
        cell->m_nY = top;
        cell->m_nWidth = colWidth;
        cell->m_nHeight = rowHeight;
        cell->m_nMinHeight = rowHeight;
        for (TLCellLine& line : cell->m_Border) line = {0, 0, 1, 0};
        x += colWidth;
    }
}

// The defaults a new cell's frame takes: its insets, vertical alignment and fill, without the lines.
TLCellDefaults GetCellFrameDefaults() {
    // The border lines stay zero here; GetCellDefaults adds them for callers that need them.
    TLCellDefaults d = {};
    for (int i = 0; i < 4; ++i) d.m_nInset[i] = int(ReadTableDword(ENV_CELL_INSETS + 4 * i));
    d.m_nVAlign = ReadTableDword(ENV_CELL_VALIGN);
    // Points into the settings themselves: the receiver must not free it, and later changes to the
    // settings show through it.
    d.m_pFill = &g_AppEnv.m_cellFill;
    d.m_bFill = ReadTableDword(ENV_CELL_OWN_OBJECT) != 0;
    return d;
}

}  // namespace

TLCellDefaults GetCellDefaults() {
    TLCellDefaults d = GetCellFrameDefaults();
    for (int i = 0; i < 6; ++i) {
        const int at = 28 + 16 * i;
        d.m_Lines[i] = {COLORREF(ReadTableDword(at)), int(ReadTableDword(at + 4)),
                        int(ReadTableDword(at + 8)), int(ReadTableDword(at + 12))};
    }
    return d;
}

// Makes a cell's frame with an empty text and the settings' insets, alignment and fill. It is not
// tied to a cell yet; CreateRowCellFrames does that. If the border object cannot be allocated, the
// frame is returned without a shape.
TLFrame* TLTableOP::CreateCellFrame(CTalDoc* doc, TLPage* page, int left, int top, int right, int bottom) {
    if (!doc) return nullptr;
    const TLCellDefaults defaults = GetCellFrameDefaults();
    TLFrame* frame = doc->NewFrame(FRAME_CELL);
    if (!frame) return nullptr;
    frame->m_pPage = page;
    doc->CreateEmptyLineList(frame);
    // The anchoring bits are cleared along with the alignment. The new alignment is masked after
    // its shift, so a setting that is too large cannot spill into other flags.
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FF_VALIGN_MASK | FRAME_ANCHORING_MASK)) |
                       ((defaults.m_nVAlign << FF_VALIGN_SHIFT) & FF_VALIGN_MASK);
    frame->m_rcMargin = doc->m_rcFlowMargin;
    frame->m_rcInset = {defaults.m_nInset[0], defaults.m_nInset[1], defaults.m_nInset[2],
                        defaults.m_nInset[3]};
    frame->m_rect = {left, top, right, bottom};
    frame->ResetCorners();
    TLBorder* border = new (std::nothrow) TLBorder;
    if (border) {
        border->m_nType = 0;
        border->FitToRect(frame->m_rect);
        // The fill is copied into the border, so the cell does not depend on the settings object
        // afterwards.
        if (defaults.m_bFill) border->m_brush.CopyFrom(*defaults.m_pFill);
        frame->SetShapeObject(border);
        // Its outline built at the cell's size, as the layout of the cells builds it.
        const RECT rect = frame->m_rect;
        // SetRect is given a local copy, not the address of the frame's own rectangle, which it is
        // there to set.
        frame->SetRect(&rect, TRUE);
    }
    return frame;
}

// Each frame takes its rectangle from its cell, which is why CreatePart runs InitRowCells first.
// When a frame fails the result is 0 and the frames already made stay on their cells, for the
// caller to release.
int TLTableOP::CreateRowCellFrames(CTalDoc* doc, TLPage* page, TLCell* rowSentinel, int cols,
                                   BOOL bReformat) {
    if (!rowSentinel) return 0;
    int made = 0;
    for (TLCell* cell = rowSentinel->m_pNext; cell != rowSentinel && made < cols;
         cell = cell->m_pNext, ++made) {
        TLFrame* frame = CreateCellFrame(doc, page, cell->m_nX, cell->m_nY, cell->m_nX + cell->m_nWidth,
                                         cell->m_nY + cell->m_nHeight);
        if (!frame) return 0;
        // Cell and frame point at each other; both links have to be set together.
        frame->m_pOwnerCell = cell;
        cell->m_pFrame = frame;
        if (bReformat) ReformatCellText(doc, frame);
    }
    return 1;
}

// The row belongs to no list yet: the caller links it or deletes it. A negative column count is
// treated as 0 and leaves only the sentinel.
TLTableRow* TLTableOP::NewRowWithCells(TLTable* part, int cols) {
    TLTableRow* row = TLTableRow::New(part);
    if (!row) return nullptr;
    row->m_pCells = TLCell::CreateRow(row, std::max(cols, 0));
    if (!row->m_pCells) {
        delete row;
        return nullptr;
    }
    return row;
}

// Builds the rows one at a time and stops at the first that fails, keeping those already complete.
// If the third of 5 rows fails, the part has 2 rows, each still a fifth of the height. nullptr
// comes back only when the part itself or its first row cannot be made. The caller must set
// m_pFrame and then call UpdateBounds.
TLTable* TLTable::CreatePart(CTalDoc* doc, TLPage* page, int left, int top, int right, int bottom, int rows,
                             int cols, BOOL bNoReformat) {
    TLTable* part = new (std::nothrow) TLTable;
    if (!part) return nullptr;
    part->m_pRows = TLTableRow::Create(part);
    if (!part->m_pRows) {
        delete part;
        return nullptr;
    }
    // Set before the early return, so a part without rows still knows its column count.
    part->m_nCols = std::max(cols, 0);
    if (rows <= 0) return part;
    // Sizes in 64 bits: an importer's counts may be anything.
    const int rowHeight = int(std::max(0LL, ((long long)bottom - top) / rows));
    // Two units of the width are held back before dividing: 0 to 302 with 3 columns gives (302 -
    // 2) / 3 = 100. The division drops any remainder, and an inverted rectangle gives 0 instead of
    // a negative size.
    const int colWidth = cols > 0 ? int(std::max(0LL, ((long long)right - left - 2) / cols)) : 0;
    int made = 0;
    for (int r = 0; r < rows; ++r) {
        TLTableRow* row = TLTableOP::NewRowWithCells(part, cols);
        if (!row) break;
        InitRowCells(row->m_pCells, left, top + r * rowHeight, colWidth, rowHeight);
        if (!TLTableOP::CreateRowCellFrames(doc, page, row->m_pCells, cols, !bNoReformat)) {
            // This row was never linked into the part, so it is taken apart here. The frames go
            // first because they are reached through the cells, then the cells, then the row.
            DeleteCellFrames(row->m_pCells);
            TLCell::DeleteRing(row->m_pCells);
            delete row;
            break;
        }
        TLTableRow::InsertBefore(part->m_pRows, row);
        ++made;
    }
    if (made == 0) {
        delete part;
        return nullptr;
    }
    // The number of rows really made, which can be lower than rows; callers should read it from
    // the part.
    part->m_nRows = made;
    return part;
}

// Gives an existing frame a new part over its rectangle. The old content is deleted only after the
// new part was made, so a return of 0 leaves the frame unchanged.
int TLTableOP::CreatePartForFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int rows, int cols,
                                  BOOL bNoReformat) {
    if (!doc || !page || !frame) return 0;
    const RECT& r = frame->m_rect;
    TLTable* part = TLTable::CreatePart(doc, page, r.left, r.top, r.right, r.bottom, rows, cols, bNoReformat);
    if (!part) return 0;
    delete frame->m_pContent;
    frame->m_pContent = part;
    part->m_pFrame = frame;
    // Comes after part and frame are linked, the order kept wherever this file hangs a new part
    // into a frame.
    part->UpdateBounds();
    return 1;
}

// Returns a separate ring of rows: the part's own list and m_nRows are not touched, and the caller
// takes the ring over. Unlike CreatePart it is all or nothing, so one failed row discards the ones
// before it.
TLTableRow* TLTableOP::BuildRowList(CTalDoc* doc, TLPage* page, TLTable* part, int rows, int cols,
                                    BOOL bFrames, BOOL bReformat) {
    TLTableRow* ring = TLTableRow::Create(part);
    if (!ring) return nullptr;
    for (int r = 0; r < rows; ++r) {
        TLTableRow* row = NewRowWithCells(part, cols);
        // Linked before its frames are made, so that clearing the ring after a failure also
        // reaches this row.
        if (row) TLTableRow::InsertBefore(ring, row);
        if (!row || (bFrames && !CreateRowCellFrames(doc, page, row->m_pCells, cols, bReformat))) {
            // Cells before row nodes, since the cells are reached through the nodes.
            DeleteRowCells(ring);
            DeleteRowNodes(ring);
            return nullptr;
        }
    }
    return ring;
}

TLTableRow* TLTableOP::BuildBareRowList(TLTable* part, int rows, int cols) {
    // Without frames the document and page are not used, so both can be null.
    return BuildRowList(nullptr, nullptr, part, rows, cols, FALSE, FALSE);
}

TLFrame* CreateTableFrame(CTalDoc* doc, TLPage* page, TLFrame* templateFrame, const WCHAR* name, int linkId,
                          int left, int top, int right, int bottom, int rows, int cols) {
    if (!doc) return nullptr;
    // Negative left and top move to 0, and the two lines below keep the rectangle from being
    // inverted: left 300 with right 250 becomes right 300, a width of 0.
    RECT r = {std::max(left, 0), std::max(top, 0), right, bottom};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    TLFrame* frame = doc->NewFrame(FRAME_TABLE);
    if (!frame) return nullptr;
    frame->m_rect = r;
    frame->ResetCorners();
    frame->m_pPage = page;
    // The content may be cast to a table only when the template is a table frame. Another kind of
    // template still supplies direction, anchoring, margins and shape, while the column count then
    // comes from cols.
    const TLTable* model = templateFrame && templateFrame->m_nKind == FRAME_TABLE
                               ? static_cast<const TLTable*>(templateFrame->m_pContent)
                               : nullptr;
    if (templateFrame) {
        frame->m_bVertical = templateFrame->m_bVertical;
        frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_ANCHORING_MASK)) |
                           (templateFrame->m_dwFlags & FRAME_ANCHORING_MASK);
        frame->m_rcMargin = templateFrame->m_rcMargin;
        // The shape is copied, so that the new frame and the template do not share one object.
        if (templateFrame->m_pShape)
            frame->SetShapeObject(g_ObjectServices.CopyShapeObject(templateFrame->m_pShape));
    } else {
        frame->m_bVertical = BYTE(IsPageVertical(page));
        frame->m_dwFlags &= ~DWORD(FRAME_ANCHORING_MASK);
        frame->m_rcMargin = {0, 0, 0, 0};
    }
    // An import lays its tables out once they are filled: their empty cells are not laid out first.
    TLTable* part = TLTable::CreatePart(doc, page, r.left, r.top, r.right, r.bottom, rows,
                                        model ? model->m_nCols : cols, g_bImportingTables);
    // The frame is in no list at this point, so deleting it is all the cleanup needed.
    if (!part) {
        delete frame;
        return nullptr;
    }
    if (model) {
        part->m_bLocked = model->m_bLocked;
        part->m_nTitleRows = model->m_nTitleRows;
    }
    part->SetName(name);
    part->m_nLinkId = linkId;
    part->m_pFrame = frame;
    frame->m_pContent = part;
    part->UpdateBounds();
    return frame;
}

TLFrame* CreateTableFrameInRect(CTalDoc* doc, TLPage* page, const WCHAR* name, int linkId, int left, int top,
                                int right, int bottom, int rows, int cols) {
    if (!doc || !page || !name || !page->m_pObjectFrames) return nullptr;
    // The corners may come in any order: a drag from (300, 200) to (100, 50) gives left 100, top
    // 50, right 300, bottom 200.
    RECT r = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    page->ClampRect(&r);
    const BOOL vertical = IsPageVertical(page);
    // At least one text line of the default character size.
    const TLTextAtt* att = doc->GetDefaultTextAtt();
    // The larger of the two character sizes plus 1; without a default attribute that is 201.
    const int line = (att ? std::max<int>(att->m_wHanSize, att->m_wLatSize) : 200) + 1;
    // Vertical lines stand side by side, so there the minimum applies to the width instead of the
    // height.
    if (vertical)
        r.right = std::max<LONG>(r.right, r.left + line);
    else
        r.bottom = std::max<LONG>(r.bottom, r.top + line);
    TLFrame* frame = doc->NewFrame(FRAME_TABLE);
    if (!frame) return nullptr;
    frame->m_bVertical = BYTE(vertical);
    frame->m_rect = r;
    frame->ResetCorners();
    frame->m_dwFlags &= ~DWORD(FRAME_ANCHORING_MASK);
    frame->m_rcMargin = doc->m_rcFlowMargin;
    frame->m_pPage = page;
    // The last argument is FALSE, so the empty cell texts are laid out at once.
    if (!TLTableOP::CreatePartForFrame(doc, page, frame, rows, cols, FALSE)) {
        delete frame;
        return nullptr;
    }
    TLTable* part = static_cast<TLTable*>(frame->m_pContent);
    part->SetName(name);
    part->m_nLinkId = linkId;
    // Added to the page last, when no step can fail any more; the failure path above can simply
    // delete the frame.
    page->AddObjectFrame(frame);
    return frame;
}

// Fills the record so that InsertTable can apply it to a whole new table: insets, the six lines
// and the diagonal are marked as changed.
void InitTableCellAttributes(TLCellAttr* record, const TLCellDefaults* defaults) {
    if (!record || !defaults) return;
    record->m_bSingleArea = 0;
    record->m_bHasDiagonal = 0;
    record->m_bInnerV = 1;
    record->m_bInnerH = 1;
    for (int i = 0; i < 4; ++i) {
        record->m_nInset[i] = defaults->m_nInset[i];
        record->m_bInsetChanged[i] = 1;
    }
    for (int i = 0; i < 6; ++i) record->m_Sides[i] = SideLineFromCellLine(defaults->m_Lines[i]);
    // 63 is binary 111111, one bit for each of the six sides.
    record->m_nSideMask = 63;
    record->m_bDiagonalChanged = 1;
    record->m_bWidthChanged = record->m_bStyleChanged = record->m_bCapChanged = record->m_bColorChanged = 1;
    if (defaults->m_pFill) record->m_Fill.CopyFrom(*defaults->m_pFill);
    // The fill is filled in but not marked as changed: CreateCellFrame has already given it to the
    // cells when the settings ask for it.
    record->m_bFillChanged = 0;
}

// Sets only the six sides and the diagonal; the record's masks and changed flags stay as the
// caller left them.
void TLTableOP::SetDefaultBorderLines(TLCellAttr* record) {
    if (!record) return;
    for (TLSideLine& side : record->m_Sides) side = {0, 1, 2, 0};
    record->m_Diagonal = {0, 0, 1, 2};
}

// Makes the table frame, enters it in the document's anchored frames, and puts an anchor node with
// the frame's id into the line at pos. The undo record and the line split follow. Each return of 0
// comes before the line's nodes or the anchored list are touched.
int TLTableOP::InsertTable(CTalDoc* doc, const WCHAR* name, int number, int rows, int cols, TLPosition* pos) {
    if (!doc || !name || rows <= 0 || cols <= 0 || !pos || !pos->m_pLine || !doc->m_pAnchoredFrames) return 0;
    TLLine* line = pos->m_pLine;
    TLFrame* text = line->GetFrame();
    TLPage* page = text ? text->m_pPage : nullptr;
    // An index equal to the character count is allowed and means the end of the line.
    if (!page || !line->m_pNodes || pos->m_nIndex > line->GetCharCount()) return 0;

    const TLParaAtt para =
        doc->m_pParaAttArray ? doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt) : TLParaAtt{};
    const TLCellDefaults defaults = GetCellDefaults();
    const TLTextAtt* att = doc->GetDefaultTextAtt();
    const int charSize = att ? std::max<int>(att->m_wHanSize, att->m_wLatSize) : 200;
    // The table starts where the paragraph's first line does: frame left 1000, inset 50, paragraph
    // left 200 and indent 100 give 1350.
    const int left = text->m_rect.left + text->m_rcInset.left + para.m_nLeft + para.m_nIndent;
    const int top = text->m_rect.top + std::max<LONG>(line->m_nY, 0);
    const int right = std::max(left, int(text->m_rect.right - text->m_rcInset.right - para.m_nRight));
    // Every row one text line high: a table longer than the room left on the page is split over the
    // pages that follow when its line is laid out. Row counts of imported tables can be anything: the
    // height in 64 bits, and only a table longer than the most pages a document holds is squeezed.
    const long long rowHeight = (long long)defaults.m_nInset[1] + charSize + defaults.m_nInset[3];
    // With insets of 20 above and below and a character size of 200 a row is 240 high, so 10 rows
    // reach 2400 below top.
    long long bottom = top + (long long)rows * rowHeight;
    const long long paper = page->m_pPaper ? page->m_pPaper->m_nHeight : bottom;
    // The cap is the larger of paper height and top, times MAX_PAGES. The outer max keeps bottom
    // from rising above top.
    bottom = std::max<long long>(top, std::min(bottom, std::max<long long>(paper, top) * MAX_PAGES));

    TLFrame* frame =
        CreateTableFrame(doc, page, nullptr, name, number, left, top, right, int(bottom), rows, cols);
    if (!frame) return 0;
    TLTable* part = static_cast<TLTable*>(frame->m_pContent);
    // As wide as its columns, as the layout of its cells leaves it: the whole columns the width
    // holds.
    RECT fitted = frame->m_rect;
    // For a width of 1000 and 3 columns, CreatePart makes columns of (1000 - 2) / 3 = 332, or 996
    // together, so the right edge moves in by 4.
    fitted.right = fitted.left + part->GetWidth();
    frame->SetRect(&fitted, TRUE);
    part->UpdateBounds();
    TLCellAttr record;
    InitTableCellAttributes(&record, &defaults);
    // Both ends are inclusive, and the counts come from the part because it may hold fewer rows
    // than requested.
    const int range[4] = {0, 0, part->m_nRows - 1, part->m_nCols - 1};
    part->ApplyCellLines(range, &record);

    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_ANCHORING_MASK)) | kTableAnchoredInline;
    doc->m_pAnchoredFrames->AddTail(frame);
    TLCharNodeArray* nodes = line->m_pNodes;
    const int index = pos->m_nIndex;
    // Taken before the insertion, so the attribute lookup below sees the line as it was.
    const int count = int(nodes->GetSize());
    // The anchor takes the caret's attribute, as a character typed there would.
    TLCaret* caret = m_pOwner && m_pOwner->m_pCaret ? m_pOwner->m_pCaret : doc->m_pCaret.get();
    // Without a caret the attribute comes from the node at the index, at the line's end from the
    // last node, and in an empty line it is 0.
    const WORD attr = caret           ? caret->GetCurrentAttIndex()
                      : index < count ? nodes->GetAt(index).attr
                      : count         ? nodes->GetAt(count - 1).attr
                                      : 0;
    // The node refers to the frame by id only; the frame itself is held in the anchored list.
    nodes->InsertAt(index, TLCharNode{NODE_ANCHOR, 0, attr, frame->m_nId});
    // The table stands in a paragraph of its own at the end of the body text, which the endnotes
    // follow when there are any.
    const TLLine* next = line->NextInFlow();
    // A line end is added only in a body frame, and only when no line follows or the next one
    // belongs to a note.
    const BOOL lineFeed = text->m_nKind == FRAME_BODY && (!next || next->m_nNoteNumber != 0);
    if (lineFeed) nodes->InsertAt(index + 1, TLCharNode{NODE_CHAR, 0, attr, CODE_LINEEND});
    line->SetFlag(LF_ANCHOR, 1);
    line->SetFlag(LF_DIRTY, 1);
    // The inserted nodes shift what follows them, so the stored x positions no longer hold.
    line->SetFlag(LF_XPOSVALID, 0);

    // Recorded before SplitLine, while index still counts within this line. lineFeed tells the
    // record whether one node or two went in.
    if (!g_bNoUndo) {
        TLUndoRecord* record =
            g_TableUndoServices.MakeTableInsertRecord(doc, frame, line, WORD(index), lineFeed);
        if (m_pOwner) {
            g_TableUndoServices.AddTableUndo(m_pOwner, record, nullptr);
        } else {
            // No context to record through: the insertion cannot be undone.
            g_TableUndoServices.DropTableUndo(record);
            // The history is emptied too, as its earlier steps know nothing of this insertion.
            g_ObjectServices.ResetUndoHistory(doc->m_pUndoManager.get());
        }
    }

    // Moves the anchor to the start of a line of its own; at index 0 it already stands there.
    if (index > 0) g_LayoutServices.SplitLine(line, index, nullptr, doc->m_pCaret.get());
    doc->SetModifiedFlag(TRUE);
    return 1;
}
