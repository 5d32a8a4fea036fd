/*
 * Keeps a file's contents in one memory block, read and written at a current position.
 * m_bAutoDelete tells whether the object or the caller owns the block. Write and SetLength call
 * GrowFile before they touch memory, and it replaces a caller's block with an owned one when more
 * room is needed. The bytes between m_nFileSize and m_nBufferSize are spare room, not contents.
 */
#include "platform/afx/mem_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

// Lengths stay within what Read and Write counts and archive lengths can address.
constexpr size_t kMaxMemFileSize = 0xFFFFFFFFu;

}  // namespace

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes),
      m_nPosition(0),
      m_nBufferSize(0),
      m_nFileSize(0),
      m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE) {}

// The delegated constructor has to set the fields first, because Attach starts with Release, which
// frees m_lpBuffer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    Release();
}

void CMemFile::Release() {
    if (m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    Release();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // With a growth step of 0 the block counts as a complete file; otherwise the file starts empty
    // and the block is only room to write in.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
    BYTE* lpBuffer = m_lpBuffer;
    // Cleared so that Release does not free the block the caller now gets. Release also resets the
    // length, so read it beforehand.
    m_lpBuffer = nullptr;
    Release();
    return lpBuffer;
}

BOOL CMemFile::Open(LPCWSTR, UINT, CFileException* pError) {
    // A memory file has no name to open.
    if (pError != nullptr) *pError = CFileException(CFileException::generic);
    return FALSE;
}

void CMemFile::GrowFile(size_t nNewLen) {
    if (nNewLen <= m_nBufferSize) return;
    // A step of 0 means a fixed size, and stopping here also keeps it out of the division below.
    // With a step of 1024, a length of 1025 gives a buffer of 2048.
    if (m_nGrowBytes == 0 || nNewLen > kMaxMemFileSize) AfxThrowMemoryException();
    // Whole steps of m_nGrowBytes, so that many small writes do not reallocate each time.
    size_t nNewBufferSize = (nNewLen + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* lpNew;
    if (m_bAutoDelete) {
        lpNew = static_cast<BYTE*>(std::realloc(m_lpBuffer, nNewBufferSize));
        if (lpNew == nullptr) AfxThrowMemoryException();
    } else {
        // The caller's block is not ours to reallocate.
        lpNew = static_cast<BYTE*>(std::malloc(nNewBufferSize));
        if (lpNew == nullptr) AfxThrowMemoryException();
        if (m_nFileSize != 0) std::memcpy(lpNew, m_lpBuffer, m_nFileSize);
        m_bAutoDelete = TRUE;
    }
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_nPosition >= m_nFileSize || nCount == 0) return 0;
    size_t nRead = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    size_t nNewPos = m_nPosition + nCount;
    // Throws before the position, length or contents change, so a failed write leaves the file as
    // it was.
    GrowFile(nNewPos);
    // A write after a seek beyond the end leaves zeros in the gap, not old heap bytes.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nNewPos;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG nBase = nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                     : nFrom == end   ? static_cast<LONGLONG>(m_nFileSize)
                                      : 0;
    // A position beyond the end is allowed and grows nothing until a write. The upper limit is
    // tested by subtraction, since adding a huge lOff to nBase could overflow. In a file of 100
    // bytes, -10 from the end gives 90 and -101 throws.
    if ((lOff < 0 && nBase + lOff < 0) ||
        (lOff > 0 && lOff > static_cast<LONGLONG>(kMaxMemFileSize) - nBase)) {
        AfxThrowFileException(CFileException::badSeek, EINVAL);
    }
    m_nPosition = static_cast<size_t>(nBase + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > kMaxMemFileSize) AfxThrowMemoryException();
    size_t nNewLen = static_cast<size_t>(dwNewLen);
    GrowFile(nNewLen);
    // Going from 5 to 8 bytes zeroes offsets 5 to 7, which may hold data from before an earlier
    // shrink.
    if (nNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    m_nFileSize = nNewLen;
    if (m_nPosition > nNewLen) m_nPosition = nNewLen;
}

void CMemFile::Close() {
    // Frees an owned block, so a caller who wants to keep the contents must call Detach first.
    Release();
}
