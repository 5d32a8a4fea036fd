/*
 * Stores a connector as its drawing object followed by one record, and reads or zeroes frame ids
 * inside that record's raw bytes.
 */
#include "drawing/linker.h"

#include <cstring>

#include "model/records/record_tags.h"
#include "platform/afx/archive.h"

void TLLinker::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    if (ar.IsStoring())
        m_linkRecord.Write(ar, TAG_LINKER, 40);
    else
        m_linkRecord.Read(ar, TAG_LINKER, 40, 0);
}

// The connected frame ids lead the connector record: the start's at 0, the end's at 4.
DWORD TLLinker::GetConnectedId(BOOL bEnd) const {
    const size_t at = bEnd ? 4 : 0;
    DWORD id = 0;
    // A body too short for the field leaves id at 0, the same answer as a free end.
    if (m_linkRecord.m_body.size() >= at + sizeof id) memcpy(&id, m_linkRecord.m_body.data() + at, sizeof id);
    return id;
}

void TLLinker::ClearConnectedId(BOOL bEnd) {
    const size_t at = bEnd ? 4 : 0;
    if (m_linkRecord.m_body.size() >= at + sizeof(DWORD))
        memset(m_linkRecord.m_body.data() + at, 0, sizeof(DWORD));
}
