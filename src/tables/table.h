// A table part as far as frames need it: its frame, name, link id and its part record 0x11011900
// kept as stored. Rows and cells belong to the table code, which replaces this under the same names.
#pragma once

#include "model/stored_record.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLCell;
class TLFrame;

class TLTable : public CObject {
  public:
    void Serialize(CArchive& ar) override;
    // No cells are held here.
    TLCell* GetCell(int, int) const { return nullptr; }

    TLFrame* m_pFrame = nullptr;
    DWORD m_nLinkId = 0;
    WCHAR m_szName[17] = {};
    int m_nRows = 0;
    int m_nColumns = 0;
    TLStoredRecord m_partRecord;
};
