/*
 * Reads, writes and manages files through one POSIX descriptor, m_hFile, which is hFileNull
 * whenever no file is open. Open maps the given name to a native path and reports failure by its
 * return value; the other operations throw a CFileException built from errno and the name kept in
 * m_strFileName. Close reports errors, while Abort and the destructor drop them. Remove and Rename
 * are static and work on names alone.
 */
#include "platform/afx/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "platform/win/path_map.h"
#include "platform/win/utf.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(hFileNull) {}

// During construction the virtual call reaches CFile::Open, not an override in a derived class.
// m_hFile must be set first, because Open closes whatever it finds there.
CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) throw e;
}

// Uses Abort since a destructor must not throw. Code that needs to know of a close error has to
// call Close before the object goes.
CFile::~CFile() {
    CFile::Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // An earlier file is given up here even if the new open then fails, and its close errors are
    // not reported.
    if (m_hFile != hFileNull) Abort();
    m_strFileName = lpszFileName ? lpszFileName : u"";

    int nFlags = O_CLOEXEC;
    // The low two bits hold the access mode. Flags 0x1001 (modeCreate and modeWrite) give 1 here,
    // then O_CREAT and O_TRUNC below; adding modeNoTruncate keeps the old contents. The value 3
    // falls to read-only.
    switch (nOpenFlags & 3) {
        case modeWrite:
            nFlags |= O_WRONLY;
            break;
        case modeReadWrite:
            nFlags |= O_RDWR;
            break;
        default:
            nFlags |= O_RDONLY;
            break;
    }
    if (nOpenFlags & modeCreate) {
        nFlags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) nFlags |= O_TRUNC;
    }

    int nErrno = 0;
    int fd = -1;
    std::string strNative;
    // Device paths ("\Tal99l.Env") lie in the user's data folder; one that climbs out of it is
    // no file.
    if (m_strFileName.empty() || !MapDevicePathForUse(m_strFileName.c_str(), strNative)) {
        nErrno = ENOENT;
    } else {
        do {
            fd = ::open(strNative.c_str(), nFlags, 0666);
        } while (fd < 0 && errno == EINTR);
        // Saved at once, because later system calls may overwrite errno.
        if (fd < 0) nErrno = errno;
    }
    // A folder opens for reading on Linux, but it is not a file.
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fd = -1;
        nErrno = EISDIR;
    }
    if (fd < 0) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::OsErrorToException(nErrno);
            pError->m_lOsError = nErrno;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

void CFile::ThrowOsError(int nErrno) const {
    AfxThrowFileException(CFileException::OsErrorToException(nErrno), nErrno, m_strFileName.c_str());
}

// A single read may return less than asked, so the loop goes on until nCount is reached or read
// returns 0. For 10 bytes arriving as 4 and 6 it runs twice; a count below nCount thus means the
// end of the file.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    BYTE* lpDest = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nCount) {
        ssize_t n = ::read(m_hFile, lpDest + nRead, nCount - nRead);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (n == 0) break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

// Either writes all nCount bytes or throws. After an exception part of the data may already be in
// the file and the position moved on.
void CFile::Write(const void* lpBuf, UINT nCount) {
    const BYTE* lpSrc = static_cast<const BYTE*>(lpBuf);
    UINT nWritten = 0;
    while (nWritten < nCount) {
        ssize_t n = ::write(m_hFile, lpSrc + nWritten, nCount - nWritten);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        // A write that makes no progress means the medium is full.
        if (n == 0) AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName.c_str());
        nWritten += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    // Any value other than current or end counts from the beginning.
    int nWhence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    off_t nPos = ::lseek(m_hFile, lOff, nWhence);
    if (nPos < 0) {
        int nErrno = errno;
        // A bad descriptor stays invalidFile; other failures, such as EINVAL for a position before
        // the start, become badSeek instead of the generic cause the table would give.
        if (nErrno == EBADF) ThrowOsError(nErrno);
        AfxThrowFileException(CFileException::badSeek, nErrno, m_strFileName.c_str());
    }
    return static_cast<ULONGLONG>(nPos);
}

ULONGLONG CFile::GetPosition() const {
    off_t nPos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (nPos < 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(nPos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (::fstat(m_hFile, &st) != 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // A larger value would turn negative in the cast to off_t.
    if (dwNewLen > static_cast<ULONGLONG>(INT64_MAX)) ThrowOsError(EFBIG);
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) ThrowOsError(errno);
}

void CFile::Flush() {
    if (m_hFile == hFileNull) return;
    // Files on pipes or special devices cannot be synced; that loses nothing.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowOsError(errno);
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    int fd = m_hFile;
    // Cleared before the close, so that after a throw the object already counts as closed and the
    // destructor does nothing more.
    m_hFile = hFileNull;
    // The descriptor is gone even when close reports an error, so it is never closed twice.
    if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

void CFile::Abort() {
    if (m_hFile == hFileNull) return;
    ::close(m_hFile);
    m_hFile = hFileNull;
}

std::u16string CFile::GetFileName() const {
    // Both kinds of slash separate: "\dir\a.env" gives "a.env", a name without any is returned
    // whole, and one ending in a slash gives an empty string.
    size_t nSlash = m_strFileName.find_last_of(u"/\\");
    return nSlash == std::u16string::npos ? m_strFileName : m_strFileName.substr(nSlash + 1);
}

std::u16string CFile::GetFilePath() const {
    return m_strFileName;
}

void CFile::Remove(LPCWSTR lpszFileName) {
    std::string strNative;
    if (!MapDevicePath(lpszFileName, strNative)) {
        AfxThrowFileException(CFileException::OsErrorToException(ENOENT), ENOENT, lpszFileName);
    }
    if (::unlink(strNative.c_str()) != 0) {
        int nErrno = errno;
        AfxThrowFileException(CFileException::OsErrorToException(nErrno), nErrno, lpszFileName);
    }
}

// Only the new name goes through MapDevicePathForUse, as in Open. An existing file of the new name
// is replaced, as POSIX rename does, and errors carry the old name even when the new one caused
// them.
void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
    std::string strOld, strNew;
    if (!MapDevicePath(lpszOldName, strOld) || !MapDevicePathForUse(lpszNewName, strNew)) {
        AfxThrowFileException(CFileException::OsErrorToException(ENOENT), ENOENT, lpszOldName);
    }
    if (::rename(strOld.c_str(), strNew.c_str()) != 0) {
        int nErrno = errno;
        AfxThrowFileException(CFileException::OsErrorToException(nErrno), nErrno, lpszOldName);
    }
}
