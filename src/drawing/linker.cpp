#include "drawing/linker.h"

#include "model/record_tags.h"
#include "platform/afx/archive.h"

void TLLinker::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    if (ar.IsStoring())
        m_linkRecord.Write(ar, TAG_LINKER, 40);
    else
        m_linkRecord.Read(ar, TAG_LINKER, 40, 0);
}
