// HWP boxes (special character 10): tables built with the table engine from the grid their cells'
// edges make, text boxes and buttons as text frames holding their lists, equations as body text.
// The item was measured whole before it gets here, cells and lists included.
#include <vector>

#include "drawing/line_width.h"
#include "hwp/hwp_anchor.h"
#include "hwp/hwp_frame_ops.h"
#include "hwp/hwp_importer.h"
#include "hwp/hwp_shapes.h"
#include "hwp/hwp_table_grid.h"
#include "hwp/hwp_table_ops.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/byte_order.h"
#include "model/document/frame.h"

namespace {

const DWORD kHwpBoxHead = 8;
// Box information fields.
const DWORD kBoxAnchorKind = 8;
const DWORD kBoxFlowKind = 9;
const DWORD kBoxX = 10;
const DWORD kBoxY = 12;
const DWORD kBoxRectLeft = 18;
const DWORD kBoxRectRight = 20;
const DWORD kBoxRectTop = 22;
const DWORD kBoxRectBottom = 24;
const DWORD kBoxWidth = 42;
const DWORD kBoxHeight = 44;
const DWORD kBoxCaption = 46;
const DWORD kBoxKind = 78;
const DWORD kBoxCells = 80;

// Where the caret stood before a box, and whether that was the body's text.
struct HwpBoxPlace {
    HwpCaretPlace place;
    BOOL inBody = FALSE;

    static HwpBoxPlace Here() {
        HwpBoxPlace here;
        if (!HwpGetCaretPlace(&here.place)) here.place.frameId = -1;
        here.inBody = HwpGetCaretFrameKind() == FRAME_BODY;
        return here;
    }
    // Back there; the document's end when the place is gone.
    void Restore() const {
        if (place.frameId < 0 || !HwpSetCaretPlace(place)) ToDocEnd();
    }
    static void ToDocEnd() {
        HwpSetFrameSelectMode();
        HwpCaretToBodyEnd();
    }
};

// A text box's border from the sides of its one cell: drawn, in the line of its left side, when
// every side has a line; FALSE when a side has none (a frame's border goes all round).
BOOL HwpTextBoxBorder(const HwpBoxCell& cell, HwpFrameGraphics* g) {
    int widths[4] = {};
    int styles[4] = {};
    for (int side = 0; side < 4; ++side) HwpBorderLine(cell.border[side], &widths[side], &styles[side]);
    for (int width : widths)
        if (width == 0) return FALSE;
    g->penStyle = styles[0] + 1;
    g->penPaint = 2;
    g->penColor = 0;
    g->penWidth = LineWidthIndexToTwips(widths[0]);
    return TRUE;
}

// One table box: its cells, their grid, and the table made of them.
class HwpTableImporter {
  public:
    HwpTableImporter(HwpImporter* importer, const BYTE* data, DWORD size, int depth)
        : m_pImporter(importer), m_pData(data), m_nSize(size), m_nDepth(depth) {}
    virtual ~HwpTableImporter() = default;

    // The table of the cells at offset; lists at *lists, moved past the cells' lists. The table
    // frame's identifier, -1 when no table was made.
    int Import(DWORD cells, int cellCount, DWORD* lists, int flowKind, BOOL inlineTable, const RECT& rect,
               const HwpBoxPlace& noted);

  private:
    void SetSizes();
    void Merge();
    void SetGraphics();
    // The cells' texts, each into its cell; without a table they are stepped over.
    void ConvertTexts(DWORD* lists);

    HwpImporter* m_pImporter;
    const BYTE* m_pData;
    DWORD m_nSize;
    int m_nDepth;
    std::vector<HwpBoxCell> m_cells;
    HwpTableGrid m_grid{std::vector<HwpBoxCell>()};
    int m_nTable = -1;
};

int HwpTableImporter::Import(DWORD cells, int cellCount, DWORD* lists, int flowKind, BOOL inlineTable,
                             const RECT& rect, const HwpBoxPlace& noted) {
    m_cells.reserve(size_t(cellCount));
    for (int i = 0; i < cellCount; ++i)
        m_cells.push_back(HwpBoxCell::FromBytes(m_pData + cells + kHwpBoxCellSize * DWORD(i)));
    m_grid = HwpTableGrid(m_cells);

    HwpSetImportingTables(TRUE);
    if (m_grid.Fits())
        m_nTable = HwpCreateTableAt(inlineTable, m_grid.Rows(), m_grid.Columns(), rect.left, rect.top,
                                    rect.right, rect.bottom);
    int frameId = -1;
    if (m_nTable > 0) {
        frameId = HwpFindTableFrame(m_nTable);
        HwpSelectFrame(frameId, HWP_SELECT_ONLY);
        if (!inlineTable) HwpSetTextFlowMode(HwpFlowMode(flowKind));
        HwpSetCurrentTable(m_nTable);
        HwpSetCaretToCell(0, 0);
        SetSizes();
        Merge();
        SetGraphics();
    }
    ConvertTexts(lists);
    // A table in the last cell may be the current one: this one is made current again, so that
    // clearing the flag lays it out, once.
    const bool current = m_nTable > 0 && HwpSetCurrentTable(m_nTable);
    const bool laidOut = HwpSetImportingTables(FALSE) == 2;
    m_pImporter->ResetShapes();
    if (current && !laidOut) HwpUpdateTableLayout();
    if (m_pImporter->IsDamaged()) return frameId;
    if (!inlineTable) {
        noted.Restore();
    } else if (noted.inBody) {
        // The table stands in a paragraph of its own; the text goes on at the document's end.
        HwpBoxPlace::ToDocEnd();
    } else if (m_nTable <= 0 || !HwpLeaveTable()) {
        noted.Restore();
    }
    return frameId;
}

void HwpTableImporter::SetSizes() {
    const std::vector<int>& rows = m_grid.RowEdges();
    const std::vector<int>& columns = m_grid.ColumnEdges();
    std::vector<int> widths;
    std::vector<int> heights;
    for (size_t i = 1; i < columns.size(); ++i) widths.push_back(HwpToTwips(columns[i] - columns[i - 1]));
    for (size_t i = 1; i < rows.size(); ++i) heights.push_back(HwpToTwips(rows[i] - rows[i - 1]));
    if (HwpSetCellRects(widths, heights)) return;
    // Column by column, then row by row, through the caret's cell.
    for (int c = 0; c < int(widths.size()); ++c) {
        HwpSetCaretToCell(0, c);
        HwpSetCellSize(TRUE, FALSE, widths[size_t(c)], 0);
    }
    for (int r = 0; r < int(heights.size()); ++r) {
        HwpSetCaretToCell(r, 0);
        HwpSetCellSize(FALSE, TRUE, 0, heights[size_t(r)]);
    }
}

void HwpTableImporter::Merge() {
    for (const HwpBoxCell& cell : m_cells) {
        const int top = m_grid.RowOf(cell.y);
        const int bottom = m_grid.RowOf(cell.Bottom());
        const int left = m_grid.ColumnOf(cell.x);
        const int right = m_grid.ColumnOf(cell.Right());
        if (top < 0 || bottom < 0 || left < 0 || right < 0) continue;
        if (bottom - top > 1 || right - left > 1) HwpMergeCells(left, top, right - 1, bottom - 1);
    }
}

void HwpTableImporter::SetGraphics() {
    std::vector<HwpCellGraphics> records;
    records.reserve(m_cells.size());
    for (const HwpBoxCell& cell : m_cells) {
        HwpCellGraphics g;
        g.row = m_grid.RowHolding(cell.y);
        g.column = m_grid.ColumnHolding(cell.x);
        if (m_grid.RowOf(cell.y) >= 0 && m_grid.ColumnOf(cell.x) >= 0) {
            g.lastRow = m_grid.RowOf(cell.Bottom()) - 1;
            g.lastColumn = m_grid.ColumnOf(cell.Right()) - 1;
        }
        for (int side = 0; side < 4; ++side) HwpBorderLine(cell.border[side], &g.width[side], &g.style[side]);
        g.diagonal = HwpDiagonalKind(cell.diagonal);
        g.filled = cell.fillRatio != 0;
        g.fill = HwpTint(HwpColor(cell.fillColor), cell.fillRatio);
        records.push_back(g);
    }
    if (HwpSetCellGraphics(records)) return;
    // Cell by cell: the diagonal, then the cell selected for its borders.
    static const int kSideMasks[4] = {1, 2, 4, 8};
    for (const HwpCellGraphics& g : records) {
        HwpSetCaretToCell(g.row, g.column);
        HwpSetCellDiagonal(g.column, g.row, g.diagonal);
        HwpSelectCells(g.column, g.row, g.column, g.row);
        const bool same = g.width[0] == g.width[1] && g.width[1] == g.width[2] && g.width[2] == g.width[3] &&
                          g.style[0] == g.style[1] && g.style[1] == g.style[2] && g.style[2] == g.style[3];
        if (same) {
            HwpSetCellBorders(15, g.width[0], g.style[0]);
        } else {
            for (int side = 0; side < 4; ++side)
                HwpSetCellBorders(kSideMasks[side], g.width[side], g.style[side]);
        }
    }
}

void HwpTableImporter::ConvertTexts(DWORD* lists) {
    // The table frame was selected for its text flow; with a frame selected a paragraph shape would
    // go to the frame rather than to the caret's paragraph in the cell.
    HwpSelectFrame(0, HWP_SELECT_NONE);
    for (size_t i = 0; i < m_cells.size() && !m_pImporter->IsDamaged(); ++i) {
        if (m_nTable <= 0) {
            // No table to hold them: the texts go with it.
            *lists += HwpMeasureLists(m_pData, m_nSize, *lists, m_pImporter->Version(), m_nDepth + 1, 1);
            continue;
        }
        HwpSetCurrentTable(m_nTable);
        HwpSetCaretToCell(m_grid.RowHolding(m_cells[i].y), m_grid.ColumnHolding(m_cells[i].x));
        m_pImporter->ResetShapes();
        *lists += m_pImporter->ConvertParagraphList(m_pData, m_nSize, *lists, FALSE, m_nDepth + 1);
        // The cell has its own paragraph end.
        m_pImporter->DropLastLineEnd();
        m_pImporter->FlushText();
        if (i == 0 && i + 1 < m_cells.size() && !m_pImporter->IsDamaged()) {
            // The caret goes into the next cell, which would end a block selected for the insets.
            HwpSetAllCellMargins(20, 0, 20, 0);
        } else if (i == 0) {
            HwpSelectAllCells();
            HwpSetCellMargins(20, 0, 20, 0);
        }
    }
}

}  // namespace

void HwpImporter::ConvertBox(const BYTE* data, DWORD size, DWORD offset, int depth) {
    const BYTE* info = data + offset + kHwpBoxHead;
    const int kind = GetW(info + kBoxKind);
    const int cellCount = GetW(info + kBoxCells);
    const DWORD cells = offset + kHwpBoxHead + kHwpBoxInfoSize;
    DWORD lists = cells + kHwpBoxCellSize * DWORD(cellCount);
    // Other kinds: their cells and lists are stepped over whole.
    if (kind > HWP_BOX_BUTTON) return;

    EnsureCaret();
    const HwpBoxPlace noted = HwpBoxPlace::Here();
    HwpAnchor anchor;
    anchor.SetDocOrigin(m_info);
    anchor.kind = AnchorKind(info[kBoxAnchorKind]);
    anchor.x = short(GetW(info + kBoxX));
    anchor.y = short(GetW(info + kBoxY));
    if (anchor.kind == 1) anchor.TakeParagraphOrigin();
    int left = 0;
    int top = 0;
    const BOOL inlineBox = anchor.Place(&left, &top) == HWP_INLINE;
    // The four fields from offset 18 (left, right, top, and a 32-bit bottom) read as the room the
    // box keeps free around it on the paper.
    HwpOuterMargins margins;
    margins.left = GetW(info + kBoxRectLeft);
    margins.right = GetW(info + kBoxRectRight);
    margins.top = GetW(info + kBoxRectTop);
    margins.bottom = GetDw(info + kBoxRectBottom);
    anchor.AlignOnPaper(&left, &top, GetW(info + kBoxWidth), GetW(info + kBoxHeight), margins);
    const RECT rect = HwpAnchor::Rect(left, top, GetW(info + kBoxWidth), GetW(info + kBoxHeight));
    const BOOL caption =
        GetW(info + kBoxCaption) || GetW(info + kBoxCaption + 2) || GetW(info + kBoxCaption + 4);
    m_bBuilt = TRUE;

    int frameId = -1;
    if (kind == HWP_BOX_TABLE) {
        HwpTableImporter table(this, data, size, depth);
        frameId = table.Import(cells, cellCount, &lists, info[kBoxFlowKind], inlineBox, rect, noted);
        // An inline table in the body stands in a paragraph of its own, which it has ended: a
        // paragraph end right behind it in the file is that one.
        m_bParagraphEnded = inlineBox && noted.inBody && frameId > 0 && !caption;
    } else {
        if (kind != HWP_BOX_EQUATION) {
            frameId = HwpCreateTextBox(inlineBox, rect.left, rect.top, rect.right, rect.bottom, FALSE, FALSE);
            if (frameId > 0) {
                HwpSelectFrame(frameId, HWP_SELECT_ONLY);
                HwpFrameGraphics border;
                if (cellCount > 0 && HwpTextBoxBorder(HwpBoxCell::FromBytes(data + cells), &border))
                    HwpSetFrameGraphics(frameId, border);
                HwpSetVerticalAlign(1);
                if (!inlineBox) HwpSetTextFlowMode(HwpFlowMode(info[kBoxFlowKind]));
                HwpCaretToFrameEdge(frameId, 0);
            } else {
                // No box: its text goes on where the caret stood.
                noted.Restore();
            }
        }
        // The box's text (an equation's in the body), tabs dropped, without its last paragraph end.
        for (int i = 0; i < cellCount && !m_bDamaged; ++i)
            lists += ConvertParagraphList(data, size, lists, TRUE, depth + 1);
        if (m_bDamaged) return;
        DropLastPendingChar();
        FlushText();
        // An equation's text stays where it went; the caret goes on behind it. A box's text goes on
        // where the box stood (behind an inline box's anchor: the place counts from the flow's end).
        if (kind != HWP_BOX_EQUATION && frameId > 0) noted.Restore();
    }
    if (m_bDamaged) return;

    // The caption's text stands behind the object.
    if (caption) {
        ConvertCaption(data, size, lists, depth);
        if (m_bDamaged) return;
    } else if (m_nVersion == HWP_V200) {
        ConvertParagraphList(data, size, lists, FALSE, depth + 1);
        if (m_bDamaged) return;
        DropLastPendingChar();
    }
    FlushText();
    const BOOL emptyRect = GetW(info + kBoxRectRight) <= GetW(info + kBoxRectLeft) ||
                           GetDw(info + kBoxRectBottom) <= GetW(info + kBoxRectTop);
    if (emptyRect && frameId > 0) {
        HwpSelectFrame(frameId, HWP_SELECT_ONLY);
        HwpSetTextFlowMargin(1, 0);
    }
}
