// Tables for the table tests: a part of rows x cols cells of 1000 x 500 twips from (1000, 2000), each
// cell holding one line "rc" (row and column digits), in a table frame.
#pragma once

#include <string>

#include "common/text_doc.h"
#include "model/document/frame.h"
#include "model/document/line_list.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_row.h"

inline TLFrame* MakeTableFrame(int rows, int cols, int linkId = 7) {
    TLFrame* frame = new TLFrame(FRAME_TABLE);
    frame->m_nId = 100 + DWORD(linkId);
    frame->m_rect = {1000, 2000, 1000 + 1000 * cols, 2000 + 500 * rows};
    TLTable* table = new TLTable;
    frame->m_pContent = table;
    table->m_pFrame = frame;
    table->SetName((u"table" + std::u16string(1, char16_t(u'0' + linkId % 10))).c_str());
    table->m_nLinkId = linkId;
    table->m_nRows = rows;
    table->m_nCols = cols;
    table->m_pRows = TLTableRow::Create(table);
    for (int r = 0; r < rows; ++r) {
        TLTableRow* row = TLTableRow::New(table);
        row->m_pCells = TLCell::CreateRow(row, cols);
        TLTableRow::InsertBefore(table->m_pRows, row);
        int c = 0;
        for (TLCell* cell = row->m_pCells->m_pNext; cell != row->m_pCells; cell = cell->m_pNext, ++c) {
            cell->m_nX = 1000 + 1000 * c;
            cell->m_nY = 2000 + 500 * r;
            cell->m_nWidth = 1000;
            cell->m_nHeight = 500 + r;  // rows told apart by their heights
            for (int side = 0; side < 4; ++side) cell->m_Border[side] = {0x010203, 0, 2, 1};
            TLFrame* text = new TLFrame(FRAME_CELL);
            text->m_nId = DWORD(1000 + 10 * r + c);
            text->m_rect = {cell->m_nX, cell->m_nY, cell->m_nX + cell->m_nWidth,
                            cell->m_nY + cell->m_nHeight};
            const char label[] = {char('0' + r), char('0' + c), '\n', 0};
            text->SetLineList(MakeLines({label}));
            text->m_pOwnerCell = cell;
            cell->m_pFrame = text;
        }
    }
    return frame;
}

inline TLTable* TableOf(TLFrame* frame) {
    return static_cast<TLTable*>(frame->m_pContent);
}

// Merges the area the way the engine records it: the owner holds the span, covered cells lead back.
inline void MergeArea(TLTable* table, int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            TLCell* cell = table->GetCell(r, c);
            cell->m_nMergeTop = top - r;
            cell->m_nMergeLeft = left - c;
            cell->m_nMergeBottom = bottom - r;
            cell->m_nMergeRight = right - c;
            cell->m_nMergeState = (r == top && c == left) ? MERGE_OWNER
                                  : c == left             ? MERGE_COVERED_BELOW
                                                          : MERGE_COVERED;
        }
    }
}
