/*
 * Moves a table between the archive and memory in a single routine for both directions. The table
 * body comes first because its row and column counts size the cell and frame arrays; each cell
 * then passes its own records followed by its frame. When storing, the arrays must already agree
 * with the counts in the records, or a user exception stops the write.
 */
#include "files/rec_table.h"

#include "files/rec_frame.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

TLRecTable::TLRecTable() = default;
TLRecTable::~TLRecTable() = default;

void TLRecTable::Serialize(CArchive& ar) {
    m_table.Serialize(ar, TAG_TABLE, 68, TLRecExtra::None());
    // Widened before multiplying: 65536 rows by 65536 columns would wrap to 0 in 32 bits and pass
    // the checks below.
    const ULONGLONG n = ULONGLONG(Rows()) * Columns();
    if (ar.IsLoading()) {
        // Every cell takes its record and its frame record.
        CheckRecCount(ar, n, 2 * kRecMinBlock);
        m_cells.clear();
        m_frames.clear();
        m_cells.resize(size_t(n));
        m_frames.resize(size_t(n));
    } else if (m_cells.size() != n || m_frames.size() != n) {
        AfxThrowUserException();
    }
    for (size_t i = 0; i < size_t(n); ++i) {
        Cell& c = m_cells[i];
        c.cell.Serialize(ar, TAG_CELL, 136, TLRecExtra::None());
        if (c.cell.Byte(128)) c.formula.Serialize(ar, TAG_FORMULA, 4, TLRecExtra::None());
        const DWORD subs = c.cell.Dword(132);
        if (ar.IsLoading()) {
            CheckRecCount(ar, subs, kRecMinBlock);
            c.attach.assign(subs, TLRecBytes());
        } else if (c.attach.size() != subs) {
            AfxThrowUserException();
        }
        for (TLRecBytes& a : c.attach) a.Serialize(ar, TAG_TABLE_ATTACH, 12, TLRecExtra::None());
        if (ar.IsLoading()) {
            m_frames[i] = TLRecFrameArray::ReadFrame(ar);
        } else {
            if (!m_frames[i]) AfxThrowUserException();
            m_frames[i]->Serialize(ar);
        }
    }
}
