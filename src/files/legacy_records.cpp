#include "files/legacy_records.h"

#include <cstdlib>

#include "model/mem_helpers.h"
#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

TLRec11012000::TLRec11012000() {
    m_pBody = static_cast<BYTE*>(CheckedCalloc(1, m_nSize));
}

TLRec11012000::~TLRec11012000() {
    std::free(m_pBody);
}

void TLRec11012000::Serialize(CArchive& ar) {
    TLRecordBlock block(0x11012000);
    if (ar.IsLoading()) {
        // Read with the known length, so the held buffer always has the m_nSize bytes written back.
        if (!block.TryRead(ar, m_nSize)) AfxThrowUserException();
        std::free(m_pBody);
        m_pBody = block.TakeBody();
    } else if (m_pBody) {
        block.AllocBody(m_nSize);
        block.SetBytes(0, m_pBody, m_nSize);
        block.Write(ar);
    }
}
