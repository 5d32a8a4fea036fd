/*
 * Routes reads and writes either through the LZW coder or straight to the plain file, depending on
 * the coder's mode. The coder reaches the file through the port, whose qualified CFile calls keep
 * coded bytes from entering the overrides here again.
 */
#include "files/tal_disk_file.h"

IMPLEMENT_DYNAMIC(CTalDiskFile, CFile)

CTalDiskFile::CTalDiskFile() : m_port(*this), m_coder(m_port) {}

CTalDiskFile::~CTalDiskFile() {
    // Closing on destruction reports nothing; what was not ended is dropped.
    m_coder.DropOutput();
    // Qualified because a virtual call would add nothing during destruction.
    CFile::Abort();
}

BOOL CTalDiskFile::BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    return m_coder.BeginCompress(bOn, pKey, nKeyLen);
}

BOOL CTalDiskFile::BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    return m_coder.BeginDecompress(bOn, pKey, nKeyLen);
}

void CTalDiskFile::SuspendCompression(BOOL bSuspend) {
    if (bSuspend)
        m_coder.Suspend();
    else
        m_coder.Resume();
}

UINT CTalDiskFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) return 0;
    if (m_coder.GetMode() == TLLzwCoder::modeExpand) return m_coder.DecompressBlock((BYTE*)lpBuf, nCount);
    return CFile::Read(lpBuf, nCount);
}

void CTalDiskFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    if (m_coder.GetMode() == TLLzwCoder::modeCompress)
        m_coder.CompressBlock((const BYTE*)lpBuf, nCount);
    else
        CFile::Write(lpBuf, nCount);
}

void CTalDiskFile::Close() {
    // The code stream has to end while the file is still open, since the coder writes through the
    // port.
    if (m_coder.GetMode() == TLLzwCoder::modeCompress)
        m_coder.EndCompress();
    else
        m_coder.DropInput();
    m_strFileName.clear();
    CFile::Close();
}
