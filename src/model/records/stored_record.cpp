/*
 * Holds a block's tag, fixed part and variable part in memory between a load and a later store,
 * using a temporary TLRecordBlock for each direction.
 */
#include "model/records/stored_record.h"

#include "model/records/record_block.h"
#include "platform/afx/archive.h"

void TLStoredRecord::Read(CArchive& ar, DWORD tag, DWORD knownSize, UINT idFailure) {
    TLRecordBlock block(tag);
    block.Read(ar, knownSize, idFailure);
    m_dwTag = block.Tag();
    // The larger length keeps stored bytes the caller does not know; 16 stored and 24 known give
    // 24, the last 8 zero.
    const DWORD size = block.StoredSize() > knownSize ? block.StoredSize() : knownSize;
    m_body.assign(size, 0);
    block.GetBytes(0, m_body.data(), size);
    m_extra.assign(block.Extra(), block.Extra() + block.ExtraSize());
}

void TLStoredRecord::Write(CArchive& ar, DWORD defaultTag, DWORD defaultSize) const {
    // Tag 0 marks a holder that has read nothing.
    TLRecordBlock block(m_dwTag ? m_dwTag : defaultTag);
    const DWORD size = m_body.empty() ? defaultSize : DWORD(m_body.size());
    block.AllocBody(size);
    if (!m_body.empty()) block.SetBytes(0, m_body.data(), size);
    if (!m_extra.empty()) block.SetExtra(m_extra.data(), DWORD(m_extra.size()));
    block.Write(ar);
}
