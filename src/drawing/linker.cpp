#include "drawing/linker.h"

#include "platform/afx/archive.h"

void TLLinker::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    if (ar.IsStoring())
        m_linkRecord.Write(ar, 0x11010A00, 40);
    else
        m_linkRecord.Read(ar, 0x11010A00, 40, 0);
}
