// The table records: part, cell, formula, anchored frame and engine, and the order in which a part's
// cells and their text frames follow its record.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/base/mem_helpers.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/rect.h"
#include "res/string_ids.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

#define CELL_RECORD_SIZE 136

namespace {

// The smallest block a reader accepts: header, one body byte, sum.
const ULONGLONG kTableStorageMinBlock = 14;

int NotNegative(int v) {
    return v < 0 ? 0 : v;
}

template <class Io>
void TableStorageFields(Io& io, TLTable& table) {
    for (DWORD i = 0; i < TABLE_NAME_UNITS; ++i) io.U16(2 * i, table.m_szName[i]);
    io.I32(32, table.m_nLinkId);
    io.I32(36, table.m_nRows);
    io.I32(40, table.m_nCols);
    io.I32(44, table.m_rcBounds.left);
    io.I32(48, table.m_rcBounds.top);
    io.I32(52, table.m_rcBounds.right);
    io.I32(56, table.m_rcBounds.bottom);
    io.I32(60, table.m_bLocked);
    io.I32(64, table.m_nTitleRows);
}

template <class Io>
void TableStorageFields(Io& io, TLCellLine& line, DWORD offset) {
    io.U32(offset, line.m_crColor);
    io.I32(offset + 4, line.m_nStyle);
    io.I32(offset + 8, line.m_nWidth);
    io.I32(offset + 12, line.m_nCap);
}

// The cell's own fields; the formula flag at 128 and the attachment count at 132 announce what
// follows the record and are handled by each direction.
template <class Io>
void TableStorageFields(Io& io, TLCell& cell) {
    io.I32(0, cell.m_nY);
    io.I32(4, cell.m_nX);
    io.I32(8, cell.m_nWidth);
    io.I32(12, cell.m_nHeight);
    io.I32(16, cell.m_nMinHeight);
    TableStorageFields(io, cell.m_Diagonal, 20);
    io.U32(36, cell.m_nDiagonalKind);
    for (DWORD i = 0; i < 4; ++i) TableStorageFields(io, cell.m_Border[i], 40 + 16 * i);
    io.I32(104, cell.m_bLocked);
    io.I32(108, cell.m_nMergeState);
    io.I32(112, cell.m_nMergeTop);
    io.I32(116, cell.m_nMergeLeft);
    io.I32(120, cell.m_nMergeBottom);
    io.I32(124, cell.m_nMergeRight);
}

template <class Io>
void TableStorageFields(Io& io, TLTableAttach& attach) {
    io.I32(0, attach.m_nFrameId);
    io.I32(4, attach.m_nOffsetX);
    io.I32(8, attach.m_nOffsetY);
}

}  // namespace

// Part.

void TLTable::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_TABLE);
    SerializeFields(ar, block, TABLE_RECORD_SIZE, IDS_ERR_READ_TABLE,
                    [this](auto& io) { TableStorageFields(io, *this); });
    if (ar.IsStoring()) {
        StoreRows(ar);
        return;
    }
    m_szName[TABLE_NAME_UNITS - 1] = 0;
    m_nTitleRows = NotNegative(m_nTitleRows);
    // Every cell brings at least its record and its frame record: a grid larger than the rest of
    // the archive is damage, and so are rows without columns.
    if (m_nRows < 0 || m_nCols < 0 || (m_nRows > 0 && m_nCols == 0) ||
        ULONGLONG(m_nRows) * ULONGLONG(m_nCols) * 2 * kTableStorageMinBlock > ar.GetBytesLeft())
        FailRecordRead(IDS_ERR_READ_TABLE);
    DeleteRowCells(m_pRows);
    DeleteRowNodes(m_pRows);
    m_pRows = TLTableRow::Create(this);
    if (!m_pRows) FailRecordRead(IDS_ERR_READ_TABLE);
    LoadRows(ar);
}

void TLTable::LoadRows(CArchive& ar) {
    for (int r = 0; r < m_nRows; ++r) {
        TLTableRow* row = TLTableRow::New(this);
        if (!row) FailRecordRead(IDS_ERR_READ_TABLE);
        row->m_pCells = TLCell::CreateRing(row);
        if (!row->m_pCells) {
            delete row;
            FailRecordRead(IDS_ERR_READ_TABLE);
        }
        // Linked at once, so that a failure further on frees what was read.
        TLTableRow::InsertBefore(m_pRows, row);
        for (int c = 0; c < m_nCols; ++c) {
            TLCell* cell = new TLCell(row);
            try {
                cell->Serialize(ar);
            } catch (...) {
                delete cell;
                throw;
            }
            cell->m_pRow = row;
            TLCell::Append(row->m_pCells, cell);
            ReadCellFrame(ar, cell);
        }
    }
    CheckMerges();
}

void TLTable::ReadCellFrame(CArchive& ar, TLCell* cell) {
    TLFrame* frame = new TLFrame;
    try {
        // The kind is checked before any content is read: a cell holds text, never another table.
        TLRecordBlock block(TAG_FRAME);
        block.Read(ar, FRAME_RECORD_SIZE, IDS_ERR_READ_FRAME);
        if (block.GetByte(12) != FRAME_CELL) FailRecordRead(IDS_ERR_READ_CELL);
        frame->SerializeRecord(ar, block);
    } catch (...) {
        delete frame;
        throw;
    }
    frame->m_pOwnerCell = cell;
    cell->m_pFrame = frame;
}

void TLTable::CheckMerges() {
    const size_t rows = size_t(m_nRows), cols = size_t(m_nCols);
    std::vector<TLCell*> grid;
    grid.reserve(rows * cols);
    for (size_t r = 0; r < rows; ++r)
        for (TLCell* cell = GetCell(int(r), 0); cell && grid.size() < (r + 1) * cols;
             cell = TLCell::GetNextCell(cell))
            grid.push_back(cell);
    if (grid.size() != rows * cols) return;
    auto at = [&](long long r, long long c) { return grid[size_t(r) * cols + size_t(c)]; };
    auto clear = [](TLCell* cell) {
        cell->m_nMergeState = MERGE_NONE;
        cell->m_nMergeTop = cell->m_nMergeLeft = cell->m_nMergeBottom = cell->m_nMergeRight = 0;
    };
    // Rows of an area may continue in the neighbouring parts; columns are the same in every part.
    for (long long r = 0; r < (long long)rows; ++r) {
        for (long long c = 0; c < (long long)cols; ++c) {
            TLCell* cell = at(r, c);
            const long long top = cell->m_nMergeTop, left = cell->m_nMergeLeft;
            const long long bottom = cell->m_nMergeBottom, right = cell->m_nMergeRight;
            BOOL ok = top <= 0 && left <= 0 && bottom >= 0 && right >= 0 && c + left >= 0 &&
                      c + right < (long long)cols;
            switch (cell->m_nMergeState) {
                case MERGE_NONE:
                    ok = top == 0 && left == 0 && bottom == 0 && right == 0;
                    break;
                case MERGE_OWNER:
                    ok = ok && top == 0 && left == 0;
                    break;
                case MERGE_COVERED:
                    ok = ok && left < 0;
                    break;
                case MERGE_COVERED_BELOW:
                    ok = ok && left == 0 && top < 0;
                    break;
            }
            if (!ok) clear(cell);
        }
    }
    // A covered cell whose owner lies in this part must lie in the owner's area.
    auto clearOrphans = [&]() {
        for (long long r = 0; r < (long long)rows; ++r) {
            for (long long c = 0; c < (long long)cols; ++c) {
                TLCell* cell = at(r, c);
                if (!cell->IsCovered() || r + cell->m_nMergeTop < 0) continue;
                const TLCell* owner = at(r + cell->m_nMergeTop, c + cell->m_nMergeLeft);
                if (owner->m_nMergeState != MERGE_OWNER ||
                    owner->m_nMergeBottom != cell->m_nMergeBottom - cell->m_nMergeTop ||
                    owner->m_nMergeRight != cell->m_nMergeRight - cell->m_nMergeLeft)
                    clear(cell);
            }
        }
    };
    clearOrphans();
    // Every cell of an owner's area in this part must be covered by it; else the merge goes. Areas
    // that pass are disjoint and a failing check stops at the first stranger, so this stays linear.
    BOOL clearedOwner = FALSE;
    for (long long r = 0; r < (long long)rows; ++r) {
        for (long long c = 0; c < (long long)cols; ++c) {
            TLCell* owner = at(r, c);
            if (owner->m_nMergeState != MERGE_OWNER) continue;
            const long long lastRow = std::min<long long>(r + owner->m_nMergeBottom, (long long)rows - 1);
            const long long lastCol = c + owner->m_nMergeRight;
            BOOL ok = TRUE;
            for (long long i = r; i <= lastRow && ok; ++i)
                for (long long j = c; j <= lastCol && ok; ++j)
                    ok = (i == r && j == c) || (at(i, j)->IsCovered() && i + at(i, j)->m_nMergeTop == r &&
                                                j + at(i, j)->m_nMergeLeft == c);
            if (!ok) {
                clear(owner);
                clearedOwner = TRUE;
            }
        }
    }
    // The cells of a dropped owner are left pointing at a plain cell: they go too.
    if (clearedOwner) clearOrphans();
}

void TLTable::StoreRows(CArchive& ar) {
    if (m_nRows > 0 && m_nCols <= 0) AfxThrowUserException();
    TLTableRow* row = TLTableRowList::GetFirst(m_pRows);
    for (int r = 0; r < m_nRows; ++r, row = TLTableRowList::GetNext(m_pRows, row)) {
        TLCell* cell = GetCell(r, 0);
        for (int c = 0; c < m_nCols; ++c, cell = TLCell::GetNextCell(cell)) {
            // A grid that does not match its counts would be unreadable: refuse to write it.
            if (!row || !cell || !cell->m_pFrame || cell->m_pRow != row) AfxThrowUserException();
            cell->Serialize(ar);
            cell->m_pFrame->Serialize(ar);
        }
    }
}

DWORD TLTable::GetStoredSize() const {
    DWORD size = 92 + DWORD(NotNegative(m_nRows)) * DWORD(NotNegative(m_nCols)) * 160;
    for (int r = 0; r < m_nRows; ++r) {
        TLCell* cell = GetCell(r, 0);
        for (int c = 0; c < m_nCols && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_pFrame) size += cell->m_pFrame->GetStoredSize();
    }
    return size;
}

// Cell.

void TLCell::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_CELL);
    if (ar.IsStoring()) {
        // Entries whose frame is gone or has left the cell are dropped before writing.
        if (m_pAttach) {
            TLPage* page = m_pFrame ? m_pFrame->m_pPage : nullptr;
            TLFrameList* objects = page ? page->m_pObjectFrames : nullptr;
            TLTableAttach* node = m_pAttach->GetFirst();
            while (node) {
                TLTableAttach* next = m_pAttach->GetNext(node);
                TLFrame* frame = objects ? objects->FindById(DWORD(node->m_nFrameId)) : nullptr;
                const POINT corner = frame ? POINT{frame->m_rect.left, frame->m_rect.top} : POINT{0, 0};
                if (!frame || !m_pFrame || !PtInRect(&m_pFrame->m_rect, corner)) {
                    m_pAttach->Unlink(node);
                    delete node;
                }
                node = next;
            }
            m_nAttachCount = m_pAttach->GetCount();
        } else {
            m_nAttachCount = 0;
        }
    }
    const BOOL hasFormula = m_bHasFormula && m_pFormula;
    SerializeFields(
        ar, block, CELL_RECORD_SIZE, IDS_ERR_READ_CELL, [this](auto& io) { TableStorageFields(io, *this); },
        [&] {
            block.SetLong(128, hasFormula ? 1 : 0);
            block.SetLong(132, m_nAttachCount);
        });
    if (ar.IsStoring()) {
        if (hasFormula) {
            TLRecordBlock formula(TAG_FORMULA);
            formula.AllocBody(FORMULA_BYTES);
            for (DWORD i = 0; i < FORMULA_UNITS; ++i) formula.SetWord(2 * i, m_pFormula[i]);
            formula.Write(ar);
        }
        if (m_pAttach && m_nAttachCount > 0) m_pAttach->Store(ar);
        return;
    }
    m_nWidth = NotNegative(m_nWidth);
    m_nHeight = NotNegative(m_nHeight);
    m_nMinHeight = NotNegative(m_nMinHeight);
    const BOOL formulaFollows = block.GetLong(128) != 0;
    int count = block.GetLong(132);
    if (m_nMergeState < MERGE_NONE || m_nMergeState > MERGE_COVERED_BELOW) FailRecordRead(IDS_ERR_READ_CELL);
    if (count < 0) count = 0;
    if (ULONGLONG(count) * kTableStorageMinBlock > ar.GetBytesLeft()) FailRecordRead(IDS_ERR_READ_CELL);

    FreeFormula(this);
    if (formulaFollows) {
        TLRecordBlock formula(TAG_FORMULA);
        formula.Read(ar, FORMULA_BYTES, IDS_ERR_READ_FORMULA);
        m_pFormula = static_cast<WCHAR*>(CheckedCalloc(FORMULA_UNITS, sizeof(WCHAR)));
        if (!m_pFormula) AfxThrowUserException();
        for (DWORD i = 0; i < FORMULA_UNITS; ++i) m_pFormula[i] = formula.GetWord(2 * i);
        // Both strings end within their halves whatever was stored.
        m_pFormula[FORMULA_UNITS / 2 - 1] = 0;
        m_pFormula[FORMULA_UNITS - 1] = 0;
        m_bHasFormula = 1;
    }

    if (m_pAttach) {
        m_pAttach->DeleteAll();
        delete m_pAttach;
        m_pAttach = nullptr;
    }
    m_nAttachCount = 0;
    if (count >= 1) {
        m_pAttach = TLTableAttachList::Create();
        if (!m_pAttach) FailRecordRead(IDS_ERR_READ_TABLE);
        m_pAttach->Load(ar, count);
        m_nAttachCount = count;
    }
}

// Anchored frames.

void TLTableAttach::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_TABLE_ATTACH);
    SerializeFields(ar, block, TABLE_ATTACH_RECORD_SIZE, IDS_ERR_READ_FRAMEATTACH,
                    [this](auto& io) { TableStorageFields(io, *this); });
}

void TLTableAttachList::Load(CArchive& ar, int n) {
    for (int i = 0; i < n; ++i) {
        TLTableAttach* node = new TLTableAttach;
        AddTail(node);
        node->Serialize(ar);
    }
}

void TLTableAttachList::Store(CArchive& ar) {
    for (TLTableAttach* node = GetFirst(); node; node = GetNext(node)) node->Serialize(ar);
}

// Engine.

void TLTableOP::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_TABLE_OP);
    if (ar.IsStoring()) {
        block.AllocBody(TABLE_OP_RECORD_SIZE);
        block.SetLong(0, m_nNameCounter);
        block.Write(ar);
        return;
    }
    block.Read(ar, TABLE_OP_RECORD_SIZE, IDS_ERR_READ_TABLE);
    m_nNameCounter = block.GetLong(0);
}
