/*
 * Implements the platform's file calls with POSIX ones. A name is first mapped to a native path;
 * an open file is a descriptor inside a kernel object, which the read, write, seek, size and flush
 * calls look up again from the handle. Copying, and moving between file systems, share one routine
 * that builds the whole file under a hidden name before the target name appears. Failed POSIX
 * calls are turned from errno into a platform error, so errno has to be read or saved before
 * another call can change it.
 */
#include "platform/win/file_api.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win/atomic_file.h"
#include "platform/win/path_map.h"
#include "platform/win/utf.h"

namespace {

// Owns the descriptor. Calls hold a shared_ptr while they use m_fd, so closing the handle on
// another thread cannot close the descriptor, or let its number be reused, in the middle of a read
// or write.
class CFileObject : public CKernelObject {
  public:
    explicit CFileObject(int fd) : m_fd(fd) {}
    ~CFileObject() override { ::close(m_fd); }
    int m_fd;
};

// A missing folder on the way is a different error from a missing file, as on the platform.
DWORD PathError(int nErrno, const std::string& strPath) {
    if (nErrno == ENOENT) {
        // ENOENT alone does not say which part is missing, so the folder is looked at: no such
        // folder gives ERROR_PATH_NOT_FOUND, an existing one ERROR_FILE_NOT_FOUND. This stat may
        // change errno, which is why the caller's value comes in as a parameter.
        struct stat st;
        std::string strFolder = FolderOfPath(strPath);
        if (::stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    return ErrnoToWin32Error(nErrno);
}

BOOL Fail(DWORD dwError) {
    SetLastError(dwError);
    return FALSE;
}

// A null result means the last error is already set; callers just return their own failure value.
std::shared_ptr<CFileObject> FileFromHandle(HANDLE hFile) {
    std::shared_ptr<CFileObject> pFile = LookupKernelHandleAs<CFileObject>(hFile);
    if (!pFile) SetLastError(ERROR_INVALID_HANDLE);
    return pFile;
}

// Copies the file into a new hidden file beside strTo and puts it in place: renamed over an old
// file, or linked only when there is none (bFailIfExists). Returns 0 or a platform error.
DWORD CopyNative(const std::string& strFrom, const std::string& strTo, bool bFailIfExists) {
    int fdFrom = ::open(strFrom.c_str(), O_RDONLY | O_CLOEXEC);
    if (fdFrom < 0) return PathError(errno, strFrom);
    struct stat st;
    // Opening a directory for reading succeeds on POSIX, so anything but a regular file is turned
    // away here, before a temporary file is made.
    if (::fstat(fdFrom, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fdFrom);
        return ERROR_ACCESS_DENIED;
    }

    std::string strTemp;
    // Being beside the target keeps the new file on the same file system, which rename and link
    // both need.
    int fdTo = CreateFileBeside(strTo, strTemp);
    if (fdTo < 0) {
        // Saved first, because close may overwrite errno.
        int nErrno = errno;
        ::close(fdFrom);
        return PathError(nErrno, strTo);
    }

    int nError = 0;
    static const size_t kChunk = 64 * 1024;
    std::unique_ptr<BYTE[]> buffer(new BYTE[kChunk]);
    for (;;) {
        ssize_t n = ::read(fdFrom, buffer.get(), kChunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) nError = errno;
        if (n <= 0) break;
        if (!WriteAllBytes(fdTo, buffer.get(), static_cast<size_t>(n))) {
            nError = errno;
            break;
        }
    }
    ::close(fdFrom);
    // Carries over the permission bits alone; set-user-ID, set-group-ID and sticky bits are
    // dropped. A failure here is ignored and does not spoil the copy.
    if (nError == 0) ::fchmod(fdTo, st.st_mode & 0777);
    // The data must reach the disk before the name does, or a crash after the rename could leave
    // an empty file in place of the old one. EINVAL means that this kind of file cannot be synced
    // and is no failure.
    if (nError == 0 && ::fsync(fdTo) != 0 && errno != EINVAL) nError = errno;
    // Some file systems report a failed write only at close. After EINTR Linux has released the
    // descriptor already, so that is neither an error nor retried.
    if (::close(fdTo) != 0 && nError == 0 && errno != EINTR) nError = errno;
    // After a link the file has two names, and the unlink below removes the hidden one. After a
    // rename the hidden name is already gone and the unlink finds nothing; after an error it
    // clears the leftover away.
    if (nError == 0) {
        // rename replaces an existing target in one step. link fails with EEXIST when the name is
        // taken, so test and creation cannot be separated by another program.
        if (!bFailIfExists) {
            if (::rename(strTemp.c_str(), strTo.c_str()) != 0) nError = errno;
        } else if (::link(strTemp.c_str(), strTo.c_str()) != 0) {
            nError = errno;
            // File systems without hard links: a check, then the rename.
            struct stat stTo;
            if (nError != EEXIST) {
                if (::lstat(strTo.c_str(), &stTo) == 0) {
                    nError = EEXIST;
                } else {
                    nError = ::rename(strTemp.c_str(), strTo.c_str()) == 0 ? 0 : errno;
                }
            }
        }
    }
    ::unlink(strTemp.c_str());
    if (nError == EEXIST) return ERROR_FILE_EXISTS;
    return nError == 0 ? ERROR_SUCCESS : PathError(nError, strTo);
}

}  // namespace

// Share mode, security attributes, flags and template are ignored. The last error is set on
// success too, so callers can tell a new file from one that was there.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD, HANDLE) {
    std::string strPath;
    if (!MapDevicePathForUse(lpFileName, strPath)) return INVALID_HANDLE_VALUE;

    int nFlags = O_CLOEXEC;
    // GENERIC_ALL counts as both. Access with none of these bits, such as 0, opens the file for
    // reading.
    bool bRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    bool bWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    nFlags |= bWrite ? (bRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (dwCreationDisposition) {
        case CREATE_NEW:
            // O_EXCL makes the existence test part of the open itself, so of two programs creating
            // the same name just one succeeds.
            nFlags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            nFlags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            nFlags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            // Truncation changes the file, so it is refused without write access before anything
            // is opened.
            if (!bWrite) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return INVALID_HANDLE_VALUE;
            }
            nFlags |= O_TRUNC;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
    }

    struct stat st;
    // Asked before the open, since afterwards a file that O_CREAT has just made looks like an old
    // one. Directories are refused here because a read-only open of one would succeed.
    bool bExisted = ::stat(strPath.c_str(), &st) == 0;
    if (bExisted && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd;
    do {
        // The process's umask takes its bits from 0666; with the common 022 a new file gets 0644.
        fd = ::open(strPath.c_str(), nFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : PathError(errno, strPath));
        return INVALID_HANDLE_VALUE;
    }
    HANDLE hFile = AllocKernelHandle(std::make_shared<CFileObject>(fd));
    // Creating over an existing file succeeds and says so.
    bool bCreates = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
    SetLastError(bCreates && bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return hFile;
}

// One POSIX read may return less than asked, so this goes on until the buffer is full or the file
// ends. After an error the count still tells how many bytes arrived before it.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return FALSE;
    // A null buffer is accepted for a read of 0 bytes, which skips the loop and succeeds.
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    BYTE* pDest = static_cast<BYTE*>(lpBuffer);
    DWORD cbRead = 0;
    while (cbRead < nNumberOfBytesToRead) {
        ssize_t n = ::read(pFile->m_fd, pDest + cbRead, nNumberOfBytesToRead - cbRead);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (lpNumberOfBytesRead) *lpNumberOfBytesRead = cbRead;
            return Fail(ErrnoToWin32Error(errno));
        }
        // End of file: success with a short count. With 10 bytes left and 16 asked for, the first
        // turn adds 10 and the second ends here.
        if (n == 0) break;
        cbRead += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = cbRead;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return FALSE;
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToWrite > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuffer);
    DWORD cbWritten = 0;
    // Short writes are continued from where they stopped, and the count reports what was written
    // even when a later turn fails.
    while (cbWritten < nNumberOfBytesToWrite) {
        ssize_t n = ::write(pFile->m_fd, pSrc + cbWritten, nNumberOfBytesToWrite - cbWritten);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a full disk; going on would repeat it without end.
        if (n <= 0) {
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = cbWritten;
            return Fail(n == 0 ? ERROR_DISK_FULL : ErrnoToWin32Error(errno));
        }
        cbWritten += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = cbWritten;
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LPLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return INVALID_SET_FILE_POINTER;
    // With a high half both halves are made unsigned before joining, or a low half with its top
    // bit set would spread ones over the high half. High -1 and low -16 give 0xFFFFFFFF and
    // 0xFFFFFFF0, which join to -16. Without it, the signed 32-bit distance is widened with its
    // sign.
    int64_t nDistance =
        lpDistanceToMoveHigh
            ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                                   static_cast<DWORD>(lDistanceToMove))
            : lDistanceToMove;
    int nWhence = dwMoveMethod == FILE_BEGIN     ? SEEK_SET
                  : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
                  : dwMoveMethod == FILE_END     ? SEEK_END
                                                 : -1;
    if (nWhence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Seeking past the end is allowed and does not lengthen the file; a later write or
    // SetEndOfFile does.
    off_t nPos = ::lseek(pFile->m_fd, nDistance, nWhence);
    if (nPos < 0) {
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrnoToWin32Error(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // Split for the caller: position 0x100000005 returns 5 and stores 1 as the high half.
    uint64_t uPos = static_cast<uint64_t>(nPos);
    if (lpDistanceToMoveHigh) {
        *lpDistanceToMoveHigh = static_cast<LONG>(uPos >> 32);
    } else if (uPos > 0xFFFFFFFEu) {
        // A position that a 32-bit result cannot tell apart from failure.
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // The result may equal INVALID_SET_FILE_POINTER legitimately; the last error tells.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(uPos);
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(pFile->m_fd, &st) != 0) {
        SetLastError(ErrnoToWin32Error(errno));
        return INVALID_FILE_SIZE;
    }
    uint64_t cb = static_cast<uint64_t>(st.st_size);
    if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(cb >> 32);
    // A valid size may have the low half 0xFFFFFFFF, the same as INVALID_FILE_SIZE, so a cleared
    // last error marks success.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(cb);
}

BOOL SetEndOfFile(HANDLE hFile) {
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return FALSE;
    // The current position becomes the length, so callers seek first. Beyond the old end the file
    // grows with zero bytes; before it, the rest is cut off. The position itself stays.
    off_t nPos = ::lseek(pFile->m_fd, 0, SEEK_CUR);
    if (nPos < 0 || ::ftruncate(pFile->m_fd, nPos) != 0) return Fail(ErrnoToWin32Error(errno));
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
    std::shared_ptr<CFileObject> pFile = FileFromHandle(hFile);
    if (!pFile) return FALSE;
    // EINVAL and EROFS mean that the descriptor has no syncing to do, which counts as success.
    if (::fsync(pFile->m_fd) != 0 && errno != EINVAL && errno != EROFS) return Fail(ErrnoToWin32Error(errno));
    return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
    std::string strFrom, strTo;
    if (!MapDevicePathForUse(lpExistingFileName, strFrom) || !MapDevicePathForUse(lpNewFileName, strTo))
        return FALSE;
    DWORD dwError = CopyNative(strFrom, strTo, bFailIfExists != FALSE);
    if (dwError != ERROR_SUCCESS) return Fail(dwError);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
    std::string strPath;
    if (!MapDevicePathForUse(lpFileName, strPath)) return FALSE;
    struct stat st;
    // lstat does not follow links, so a link to a folder passes this test and unlink removes the
    // link, not the folder.
    if (::lstat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(strPath.c_str()) != 0) return Fail(PathError(errno, strPath));
    return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    std::string strFrom, strTo;
    if (!MapDevicePathForUse(lpExistingFileName, strFrom) || !MapDevicePathForUse(lpNewFileName, strTo))
        return FALSE;
    // The kernel refuses an existing target and renames in one step, so no other program can
    // create the target in between.
    int nResult = ::renameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(), RENAME_NOREPLACE);
    if (nResult != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // File systems that cannot refuse to replace: check first.
        struct stat st;
        // lstat finds a dangling link too, which the plain rename would otherwise replace.
        if (::lstat(strTo.c_str(), &st) == 0) return Fail(ERROR_ALREADY_EXISTS);
        nResult = ::rename(strFrom.c_str(), strTo.c_str());
    }
    if (nResult == 0) return TRUE;
    int nErrno = errno;
    if (nErrno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    // A rename cannot cross file systems. Regular files are copied instead, and the source is
    // removed only once the copy is in place. Folders and other kinds are refused.
    if (nErrno == EXDEV) {
        struct stat st;
        if (::stat(strFrom.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
        DWORD dwError = CopyNative(strFrom, strTo, true);
        // CopyNative reports an existing target by another code; the change makes both ways of
        // moving give the same error.
        if (dwError == ERROR_FILE_EXISTS) dwError = ERROR_ALREADY_EXISTS;
        if (dwError != ERROR_SUCCESS) return Fail(dwError);
        ::unlink(strFrom.c_str());
        return TRUE;
    }
    // ENOENT does not tell which name failed. A missing source is judged by its own path; if the
    // source is there, the target's folder must be missing.
    return Fail(
        PathError(nErrno, nErrno == ENOENT && ::access(strFrom.c_str(), F_OK) != 0 ? strFrom : strTo));
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    std::string strPath;
    if (!MapDevicePathForUse(lpFileName, strPath)) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (::stat(strPath.c_str(), &st) != 0) {
        SetLastError(PathError(errno, strPath));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD dwAttributes = 0;
    if (S_ISDIR(st.st_mode)) dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Looks at the owner's write bit, not at whether this process may write. A folder with mode
    // 0555 gives 0x10 | 0x01 = 0x11.
    if (!(st.st_mode & S_IWUSR)) dwAttributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL stands alone: it is returned when no other attribute applies.
    return dwAttributes ? dwAttributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    std::string strPath;
    if (!MapDevicePathForUse(lpPathName, strPath)) return FALSE;
    // Makes one level only; when the parent folder is missing, PathError gives
    // ERROR_PATH_NOT_FOUND.
    if (::mkdir(strPath.c_str(), 0777) != 0) return Fail(PathError(errno, strPath));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
    std::string strPath;
    if (!MapDevicePathForUse(lpPathName, strPath)) return FALSE;
    if (::rmdir(strPath.c_str()) != 0)
        return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : PathError(errno, strPath));
    return TRUE;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    const char* pszTemp = std::getenv("TMPDIR");
    // A relative TMPDIR would change its meaning with the current folder, so it is passed over
    // like an empty one.
    std::string strTemp = pszTemp && pszTemp[0] == '/' ? pszTemp : "/tmp";
    if (strTemp.back() != '/') strTemp += '/';
    std::u16string strWide = Utf8ToUtf16(strTemp);
    // "/tmp/" has 5 characters: a buffer of 5 is too small and the answer is 6, while a buffer of
    // 6 is filled and the answer is 5.
    if (lpBuffer == nullptr || nBufferLength <= strWide.size()) return static_cast<DWORD>(strWide.size() + 1);
    std::memcpy(lpBuffer, strWide.c_str(), (strWide.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(strWide.size());
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string strBase = lpPathName;
    if (!strBase.empty() && strBase.back() != u'/' && strBase.back() != u'\\') strBase += u'/';
    if (lpPrefixString) strBase += std::u16string(lpPrefixString).substr(0, 3);
    // Forms the name in the caller's buffer from the low 16 bits: 0x12345 gives "2345.tmp". False
    // means that name and terminator do not fit in MAX_PATH, and the buffer is untouched.
    auto formName = [&](UINT nNumber) {
        char szHex[16];
        std::snprintf(szHex, sizeof szHex, "%X.tmp", nNumber & 0xFFFF);
        std::u16string strName = strBase + Utf8ToUtf16(szHex);
        if (strName.size() >= MAX_PATH) return false;
        std::memcpy(lpTempFileName, strName.c_str(), (strName.size() + 1) * sizeof(WCHAR));
        return true;
    };
    if (uUnique != 0) {
        if (formName(uUnique)) return uUnique;
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    // Starting from the process id makes programs that share the folder tend to begin at different
    // numbers; being atomic, it gives two threads different ones.
    static std::atomic<unsigned> s_nNext{static_cast<unsigned>(::getpid()) * 2654435761u};
    for (int nTry = 0; nTry < 0xFFFF; nTry++) {
        UINT nNumber = s_nNext++ & 0xFFFF;
        // 0 is the failure result, so it cannot be used as a number.
        if (nNumber == 0) continue;
        if (!formName(nNumber)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        std::string strPath;
        if (!MapDevicePathForUse(lpTempFileName, strPath)) return 0;
        int fd;
        do {
            // O_EXCL claims the name by creating it. A name already taken gives EEXIST and the
            // next number is tried; other errors would recur and end the search.
            fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            ::close(fd);
            SetLastError(ERROR_SUCCESS);
            return nNumber;
        }
        if (errno != EEXIST) {
            SetLastError(PathError(errno, strPath));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR lpFilename, DWORD nSize) {
    char szPath[4096];
    // readlink adds no terminator; the length comes from n.
    ssize_t n = ::readlink("/proc/self/exe", szPath, sizeof szPath - 1);
    if (n < 0) {
        SetLastError(ErrnoToWin32Error(errno));
        return 0;
    }
    std::u16string strWide = Utf8ToUtf16(std::string_view(szPath, static_cast<size_t>(n)));
    if (lpFilename == nullptr || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs room too. A path of 20 characters fits in 21; with nSize 20, 19
    // characters and a terminator are stored and 20 is returned.
    if (strWide.size() >= nSize) {
        std::memcpy(lpFilename, strWide.data(), (nSize - 1) * sizeof(WCHAR));
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, strWide.c_str(), (strWide.size() + 1) * sizeof(WCHAR));
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(strWide.size());
}
