/*
 * Adapts a storage stream to the CFile interface, turning COM result codes into file exceptions.
 * The file owns one reference to its stream, gained by opening, creating or attaching and given up
 * by Detach or Abort. Opening reports failure through a return value and an optional exception
 * object, while the transfer calls throw. Those calls pass through CheckStream first, then
 * CheckResult.
 */
#include "platform/afx/ole_stream_file.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

// CFile's access, sharing and create flags carry the storage modes' values.
constexpr DWORD kStreamModes = STGM_READWRITE | STGM_WRITE | 0x70 | STGM_CREATE;
// The open flags go to the storage unconverted, so a differing value must stop the build.
static_assert(CFile::modeReadWrite == STGM_READWRITE && CFile::shareExclusive == STGM_SHARE_EXCLUSIVE &&
              CFile::shareDenyWrite == STGM_SHARE_DENY_WRITE && CFile::modeCreate == STGM_CREATE);

// Returns FALSE in all cases, so that callers can fill in the error and fail in one statement.
BOOL Failed(HRESULT sc, LPCWSTR lpszStreamName, CFileException* pError) {
    if (pError) {
        pError->m_cause = COleStreamFile::ResultToException(sc);
        pError->m_lOsError = sc;
        pError->m_strFileName = lpszStreamName ? lpszStreamName : u"";
    }
    return FALSE;
}

}  // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() {
    // Releases the stream without committing; a caller that needs a commit, or its errors, must
    // call Flush first.
    COleStreamFile::Abort();
}

int COleStreamFile::ResultToException(HRESULT sc) {
    switch (sc) {
        case S_OK:
            return CFileException::none;
        case STG_E_FILENOTFOUND:
            return CFileException::fileNotFound;
        case STG_E_PATHNOTFOUND:
        case STG_E_INVALIDNAME:
            return CFileException::badPath;
        case STG_E_TOOMANYOPENFILES:
            return CFileException::tooManyOpenFiles;
        case STG_E_ACCESSDENIED:
        case STG_E_FILEALREADYEXISTS:
        case STG_E_INVALIDFLAG:
        case STG_E_REVERTED:
            return CFileException::accessDenied;
        case STG_E_INVALIDHANDLE:
            return CFileException::invalidFile;
        case STG_E_SHAREVIOLATION:
            return CFileException::sharingViolation;
        case STG_E_LOCKVIOLATION:
            return CFileException::lockViolation;
        case STG_E_MEDIUMFULL:
            return CFileException::diskFull;
        case STG_E_SEEKERROR:
        case STG_E_INVALIDFUNCTION:
            return CFileException::badSeek;
        case STG_E_READFAULT:
        case STG_E_WRITEFAULT:
            return CFileException::hardIO;
        default:
            // Also tells CheckResult that the code has no specific cause, so that it can put in
            // the caller's own.
            return CFileException::generic;
    }
}

// A specific cause wins over the caller's fallback. With hardIO as fallback, STG_E_ACCESSDENIED
// still throws accessDenied, while an unlisted E_FAIL throws hardIO. Success codes other than S_OK
// pass as well.
void COleStreamFile::CheckResult(HRESULT sc, int nCauseIfUnknown) const {
    if (SUCCEEDED(sc)) return;
    int nCause = ResultToException(sc);
    AfxThrowFileException(nCause == CFileException::generic ? nCauseIfUnknown : nCause, sc,
                          m_strFileName.c_str());
}

LPSTREAM COleStreamFile::CheckStream() const {
    if (!m_lpStream) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName.c_str());
    return m_lpStream;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCWSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError) {
    // The previous stream is dropped even if the new one then fails to open, which leaves the file
    // empty.
    Abort();
    if (!lpStorage) return Failed(STG_E_INVALIDPOINTER, lpszStreamName, pError);
    // Opening takes an existing stream, so the create bit is masked out along with flags that
    // storages do not share: 0x1012 (create, exclusive, read and write) becomes 0x12.
    HRESULT sc = lpStorage->OpenStream(lpszStreamName, nullptr, nOpenFlags & kStreamModes & ~STGM_CREATE, 0,
                                       &m_lpStream);
    if (FAILED(sc)) return Failed(sc, lpszStreamName, pError);
    m_strFileName = lpszStreamName;
    return TRUE;
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCWSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError) {
    Abort();
    if (!lpStorage) return Failed(STG_E_INVALIDPOINTER, lpszStreamName, pError);
    HRESULT sc = lpStorage->CreateStream(lpszStreamName, nOpenFlags & kStreamModes, 0, 0, &m_lpStream);
    if (FAILED(sc)) return Failed(sc, lpszStreamName, pError);
    m_strFileName = lpszStreamName;
    return TRUE;
}

void COleStreamFile::Attach(LPSTREAM lpStream) {
    Abort();
    m_lpStream = lpStream;
}

// Leaves the file without a stream, so the destructor will not release the reference the caller
// now holds.
LPSTREAM COleStreamFile::Detach() {
    LPSTREAM lpStream = m_lpStream;
    m_lpStream = nullptr;
    m_strFileName.clear();
    return lpStream;
}

BOOL COleStreamFile::Open(LPCWSTR lpszFileName, UINT, CFileException* pError) {
    return Failed(E_NOTIMPL, lpszFileName, pError);
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
    ULONG cbRead = 0;
    CheckResult(CheckStream()->Read(lpBuf, nCount, &cbRead), CFileException::hardIO);
    // Fewer bytes than asked for is no error here; at the end of the stream the count tells the
    // caller.
    return cbRead;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
    ULONG cbWritten = 0;
    CheckResult(CheckStream()->Write(lpBuf, nCount, &cbWritten), CFileException::hardIO);
    // A short write can come with a success code, so the count is checked separately and reported
    // as a full disk.
    if (cbWritten < nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName.c_str());
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
    // CFile's origins have the values of STREAM_SEEK_SET, _CUR and _END.
    LARGE_INTEGER liMove;
    liMove.QuadPart = lOff;
    ULARGE_INTEGER liNew;
    CheckResult(CheckStream()->Seek(liMove, nFrom, &liNew), CFileException::badSeek);
    return liNew.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const {
    LARGE_INTEGER liMove;
    // A move of zero from the current position changes nothing but returns where the stream
    // stands.
    liMove.QuadPart = 0;
    ULARGE_INTEGER liNew;
    CheckResult(CheckStream()->Seek(liMove, STREAM_SEEK_CUR, &liNew), CFileException::badSeek);
    return liNew.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const {
    STATSTG statstg;
    // STATFLAG_NONAME keeps the storage from allocating a name string, which would have to be
    // freed here.
    CheckResult(CheckStream()->Stat(&statstg, STATFLAG_NONAME));
    return statstg.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
    ULARGE_INTEGER liSize;
    liSize.QuadPart = dwNewLen;
    CheckResult(CheckStream()->SetSize(liSize));
}

void COleStreamFile::Flush() {
    // Without a stream this does nothing, unlike the transfer calls, which throw.
    if (m_lpStream) CheckResult(m_lpStream->Commit(STGC_DEFAULT));
}

void COleStreamFile::Close() {
    Abort();
}

void COleStreamFile::Abort() {
    if (m_lpStream) m_lpStream->Release();
    // Cleared so that a repeated Close or Abort, or the destructor after either, does not release
    // twice.
    m_lpStream = nullptr;
    m_strFileName.clear();
}
