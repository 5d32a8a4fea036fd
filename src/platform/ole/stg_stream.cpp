/*
 * Implements a stream as a handle with its own position onto the byte vector of a tree node. Read,
 * Write and SetSize work directly on that vector, so changes are in the tree at once and reach the
 * file with the root's commit. Methods that touch the data first refuse a reverted document;
 * writers then check the access mode and report the change through Touch.
 */
#include "platform/ole/stg_stream.h"

#include <cstring>

#include "platform/ole/stg_storage.h"

CStgStream::CStgStream(DocfilePtr pDoc, CStgNode* pNode, DWORD grfMode)
    : m_pDoc(std::move(pDoc)), m_pNode(pNode), m_grfMode(grfMode) {
    m_pNode->m_bOpen = true;
}

ULONG CStgStream::AddRef() {
    return ++m_cRef;
}

ULONG CStgStream::Release() {
    ULONG cRef = --m_cRef;
    if (cRef == 0) {
        // From here on the element can be opened again, replaced or destroyed.
        m_pNode->m_bOpen = false;
        delete this;
    }
    return cRef;
}

HRESULT CStgStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (pcbRead) *pcbRead = 0;
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!pv && cb > 0) return STG_E_INVALIDPOINTER;
    if (!CanRead()) return STG_E_ACCESSDENIED;
    const std::vector<BYTE>& data = m_pNode->m_data;
    // Reading at or past the end succeeds with 0 bytes, and a read across the end is cut short:
    // with 10 bytes and position 8, asking for 5 gives 2.
    ULONG cbRead = m_nPos >= data.size() ? 0 : (ULONG)std::min<ULONGLONG>(cb, data.size() - m_nPos);
    if (cbRead > 0) memcpy(pv, data.data() + m_nPos, cbRead);
    m_nPos += cbRead;
    if (pcbRead) *pcbRead = cbRead;
    return S_OK;
}

HRESULT CStgStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
    if (pcbWritten) *pcbWritten = 0;
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!pv && cb > 0) return STG_E_INVALIDPOINTER;
    if (!CanWrite()) return STG_E_ACCESSDENIED;
    // A write of nothing leaves the size alone, even when the position lies past the end.
    if (cb == 0) return S_OK;
    if (m_nPos + cb > STG_MAX_STREAM_SIZE) return STG_E_MEDIUMFULL;
    std::vector<BYTE>& data = m_pNode->m_data;
    try {
        // Writing past the end fills the gap with zeros: 4 bytes, position 10 and 2 new bytes give
        // 12, with bytes 4 to 9 zero. If growing fails, data and position are unchanged.
        if (data.size() < m_nPos + cb) data.resize(m_nPos + cb);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    memcpy(data.data() + m_nPos, pv, cb);
    m_nPos += cb;
    m_pDoc->Touch();
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
}

HRESULT CStgStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    LONGLONG nBase;
    switch (dwOrigin) {
        case STREAM_SEEK_SET:
            nBase = 0;
            break;
        case STREAM_SEEK_CUR:
            nBase = (LONGLONG)m_nPos;
            break;
        case STREAM_SEEK_END:
            nBase = (LONGLONG)m_pNode->m_data.size();
            break;
        default:
            return STG_E_INVALIDFUNCTION;
    }
    LONGLONG nPos;
    // A position past the end is allowed, but one that is negative or overflows is refused and the
    // old one kept. From the end of 10 bytes, a move of -4 gives 6.
    if (__builtin_add_overflow(nBase, dlibMove.QuadPart, &nPos) || nPos < 0) return STG_E_INVALIDFUNCTION;
    m_nPos = (ULONGLONG)nPos;
    if (plibNewPosition) plibNewPosition->QuadPart = m_nPos;
    return S_OK;
}

HRESULT CStgStream::SetSize(ULARGE_INTEGER libNewSize) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!CanWrite()) return STG_E_ACCESSDENIED;
    if (libNewSize.QuadPart > STG_MAX_STREAM_SIZE) return STG_E_MEDIUMFULL;
    try {
        // Growing adds zeros and shrinking drops the tail. The position stays where it is, even if
        // it now lies past the end.
        m_pNode->m_data.resize((size_t)libNewSize.QuadPart);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    m_pDoc->Touch();
    return S_OK;
}

HRESULT CStgStream::Commit(DWORD grfCommitFlags) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    return (grfCommitFlags & ~0xFu) ? STG_E_INVALIDFLAG : S_OK;
}

HRESULT CStgStream::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    return StgFillStat(pstatstg, m_pNode->m_strName, STGTY_STREAM, m_pNode->m_data.size(), m_grfMode,
                       grfStatFlag);
}
