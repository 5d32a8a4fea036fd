/*
 * Puts the LZW coder between callers and a compound-file stream. The coder's mode decides where
 * each call goes: coding modes pass through the coder, which reaches the stream by way of the
 * port, and plain mode goes directly to the base class. Positions and lengths follow the same
 * switch, so an archive above sees uncompressed sizes.
 */
#include "files/tal_file.h"

IMPLEMENT_DYNAMIC(CTalFile, COleStreamFile)

CTalFile g_StreamFile;

UINT CTalFile::StreamPort::ReadCoded(void* lpBuf, UINT nCount) {
    return m_file.COleStreamFile::Read(lpBuf, nCount);
}

void CTalFile::StreamPort::WriteCoded(const void* lpBuf, UINT nCount) {
    m_file.COleStreamFile::Write(lpBuf, nCount);
}

CTalFile::CTalFile() : m_port(*this), m_coder(m_port) {}

CTalFile::~CTalFile() {
    // Runs before the members are destroyed, so unfinished output is dropped and not written.
    CTalFile::Abort();
}

BOOL CTalFile::BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    return m_coder.BeginCompress(bOn, pKey, nKeyLen);
}

BOOL CTalFile::BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    return m_coder.BeginDecompress(bOn, pKey, nKeyLen);
}

UINT CTalFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) return 0;
    if (m_coder.GetMode() == TLLzwCoder::modeExpand) return m_coder.DecompressBlock((BYTE*)lpBuf, nCount);
    return COleStreamFile::Read(lpBuf, nCount);
}

void CTalFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    if (m_coder.GetMode() == TLLzwCoder::modeCompress)
        m_coder.CompressBlock((const BYTE*)lpBuf, nCount);
    else
        COleStreamFile::Write(lpBuf, nCount);
}

ULONGLONG CTalFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_coder.GetMode() != TLLzwCoder::modePlain) return 0;
    return COleStreamFile::Seek(lOff, nFrom);
}

ULONGLONG CTalFile::GetPosition() const {
    if (m_coder.GetMode() != TLLzwCoder::modePlain) return m_coder.GetPlainPosition();
    return COleStreamFile::GetPosition();
}

ULONGLONG CTalFile::GetLength() const {
    if (m_coder.GetMode() != TLLzwCoder::modePlain) return m_coder.GetPlainLength();
    return COleStreamFile::GetLength();
}

void CTalFile::Close() {
    // The coder keeps its mode after a close. Without this test, a second Close after compressing
    // would end the code stream again with no stream attached.
    if (m_lpStream) {
        Flush();
        if (m_coder.GetMode() == TLLzwCoder::modeCompress)
            m_coder.EndCompress();
        else
            m_coder.DropInput();
    }
    COleStreamFile::Close();
}

void CTalFile::Abort() {
    // The coder is emptied first, so nothing is left for it to send to a stream that has been
    // released.
    m_coder.DropOutput();
    m_coder.DropInput();
    COleStreamFile::Abort();
}
