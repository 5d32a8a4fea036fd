// A table of the record model: record 0x11011900, then row by row each cell's records and its frame.
#pragma once

#include <memory>
#include <vector>

#include "files/rec_bytes.h"

class TLRecFrame;

class TLRecTable final : public TLRecObject {
  public:
    struct Cell {
        TLRecBytes cell;                 // 136 bytes of 0x11011901
        TLRecBytes formula;              // 4 bytes of 0x11011902, when byte 128 is set
        std::vector<TLRecBytes> attach;  // 12 bytes each of 0x11011903, as many as the u32 at 132
    };

    TLRecTable();
    ~TLRecTable() override;
    void Serialize(CArchive& ar) override;

    // Rows at 36, columns at 40 of the table body.
    DWORD Rows() const { return m_table.Dword(36); }
    DWORD Columns() const { return m_table.Dword(40); }

    TLRecBytes m_table;  // 68 bytes
    // Both rows x columns, row-major.
    std::vector<Cell> m_cells;
    std::vector<std::unique_ptr<TLRecFrame>> m_frames;
};
