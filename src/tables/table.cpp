#include "tables/table.h"

#include "platform/afx/archive.h"

void TLTable::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        m_partRecord.Write(ar, 0x11011900, 68);
    else
        m_partRecord.Read(ar, 0x11011900, 68, 0);
}
