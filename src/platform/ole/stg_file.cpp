/*
 * Resolves names, reads files whole and replaces them, turning errno values into storage results.
 * A replacement is written to a temporary file in the target's folder, flushed and then renamed
 * over the target, so the target's name leads to either the old or the complete new content. The
 * fault hook is a plain global shared by all callers and can make the separate steps fail.
 */
#include "platform/ole/stg_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/win/path_map.h"

namespace {

std::function<int(StgReplaceStep)> g_replaceFaultHook;

int InjectedFault(StgReplaceStep step) {
    return g_replaceFaultHook ? g_replaceFaultHook(step) : 0;
}

// "/a/b" gives "/a" and "b", "/b" gives "/" and "b", and a bare "b" gives "." and "b".
void SplitPath(const std::string& strPath, std::string& strFolder, std::string& strBase) {
    size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos) {
        strFolder = ".";
        strBase = strPath;
    } else {
        strFolder = nSlash == 0 ? "/" : strPath.substr(0, nSlash);
        strBase = strPath.substr(nSlash + 1);
    }
}

// Leaves errno from realpath for the caller when it fails, and strReal untouched.
bool RealPath(const std::string& strPath, std::string& strReal) {
    char* pszReal = realpath(strPath.c_str(), nullptr);
    if (!pszReal) return false;
    strReal = pszReal;
    free(pszReal);
    return true;
}

void StampFromStat(const struct stat& st, StgFileStamp& stamp) {
    stamp.nDevice = st.st_dev;
    stamp.nInode = st.st_ino;
    stamp.nSize = st.st_size;
    // Seconds are widened to 64 bits before scaling to nanoseconds.
    stamp.nModified = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
}

bool WriteAll(int fd, const BYTE* p, size_t cb) {
    while (cb > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = write(fd, p, cb);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and callers report the failure from errno.
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        cb -= (size_t)n;
    }
    return true;
}

}  // namespace

void StgSetReplaceFaultHook(std::function<int(StgReplaceStep)> hook) {
    g_replaceFaultHook = std::move(hook);
}

HRESULT StgResultFromErrno(int nError, HRESULT hrOther) {
    switch (nError) {
        case ENOENT:
            return STG_E_FILENOTFOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return STG_E_PATHNOTFOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return STG_E_ACCESSDENIED;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return STG_E_MEDIUMFULL;
        case EMFILE:
        case ENFILE:
            return STG_E_TOOMANYOPENFILES;
        case ENOMEM:
            return STG_E_INSUFFICIENTMEMORY;
        default:
            return hrOther;
    }
}

HRESULT StgResolvePath(LPCOLESTR pwcsName, bool bMustExist, std::string& strPath) {
    if (!pwcsName || !*pwcsName) return STG_E_INVALIDNAME;
    // Device paths ("\TalCETemp") lie in the user's data folder.
    std::string strName;
    if (!MapDevicePathForUse(pwcsName, strName)) return STG_E_PATHNOTFOUND;
    if (RealPath(strName, strPath)) return S_OK;
    // Saved because resolving the folder below overwrites errno.
    int nError = errno;
    std::string strFolder, strBase, strRealFolder;
    SplitPath(strName, strFolder, strBase);
    if (strBase.empty() || strBase == "." || strBase == "..") return STG_E_INVALIDNAME;
    // A missing folder is turned into ENOTDIR so that it maps to STG_E_PATHNOTFOUND; ENOENT would
    // report a missing file instead.
    if (!RealPath(strFolder, strRealFolder))
        return StgResultFromErrno(errno == ENOENT ? ENOTDIR : errno, STG_E_PATHNOTFOUND);
    // Only a missing last component may be created; another error, such as denied access, is
    // reported as it is.
    if (nError != ENOENT) return StgResultFromErrno(nError, STG_E_PATHNOTFOUND);
    if (bMustExist) return STG_E_FILENOTFOUND;
    // The root folder is dropped to an empty string, giving "/x" rather than "//x".
    strPath = (strRealFolder == "/" ? "" : strRealFolder) + "/" + strBase;
    return S_OK;
}

HRESULT StgStatFile(const std::string& strPath, StgFileStamp& stamp) {
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0) return StgResultFromErrno(errno, STG_E_READFAULT);
    StampFromStat(st, stamp);
    return S_OK;
}

HRESULT StgReadFile(const std::string& strPath, std::vector<BYTE>& bytes, StgFileStamp& stamp) {
    // Not blocking: a FIFO in the file's place must not hang the open.
    int fd = open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return StgResultFromErrno(errno, STG_E_READFAULT);
    HRESULT hr = S_OK;
    struct stat st;
    // Examines the open descriptor, not the path, so the checks and the stamp concern the very
    // file being read, even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        hr = StgResultFromErrno(errno, STG_E_READFAULT);
    } else if (!S_ISREG(st.st_mode)) {
        hr = STG_E_ACCESSDENIED;
    } else if (st.st_size > STG_MAX_FILE_SIZE) {
        hr = STG_E_INSUFFICIENTMEMORY;
    } else {
        StampFromStat(st, stamp);
        try {
            bytes.resize((size_t)st.st_size);
        } catch (const std::bad_alloc&) {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
        size_t cbRead = 0;
        while (SUCCEEDED(hr) && cbRead < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + cbRead, bytes.size() - cbRead);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) hr = StgResultFromErrno(errno, STG_E_READFAULT);
            // Ends the loop both at end of file and after an error, which hr already holds.
            if (n <= 0) break;
            cbRead += (size_t)n;
        }
        // A file that shrank while we read it is taken as it is now.
        bytes.resize(cbRead);
    }
    close(fd);
    return hr;
}

HRESULT StgReplaceFile(const std::string& strPath, const std::vector<BYTE>& bytes) {
    static std::atomic<unsigned> s_nTemp{0};
    std::string strFolder, strBase;
    SplitPath(strPath, strFolder, strBase);
    // A hidden name in the same folder, so that the rename stays on one file system.
    std::string strTemp;
    int fd = -1;
    // Tries another name only when the last one was taken; other errors end the loop at once.
    for (int nTry = 0; nTry < 100 && fd < 0; nTry++) {
        // The base name is cut to 200 bytes to leave room for the additions: with a process id and
        // counter of ten digits each, the name has 1 + 200 + 2 + 10 + 1 + 10 = 224 bytes, below
        // the usual limit of 255. The counter keeps threads of this process apart.
        strTemp = strFolder + "/." + strBase.substr(0, 200) + ".~" + std::to_string(getpid()) + "-" +
                  std::to_string(s_nTemp++);
        // O_EXCL refuses an existing name, so a file left there by someone else is not
        // overwritten.
        fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return StgResultFromErrno(errno, STG_E_WRITEFAULT);

    // The new file keeps the permissions of the one it replaces.
    struct stat st;
    // Set explicitly because the umask reduces the mode given to open. When there is no old file,
    // the umask's result stands.
    if (stat(strPath.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);

    int nError = 0;
    if ((nError = InjectedFault(StgReplaceStep::Write)) != 0) {
        WriteAll(fd, bytes.data(), bytes.size() / 2);
    } else if (!WriteAll(fd, bytes.data(), bytes.size())) {
        nError = errno;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file. Each step runs only while nError is zero, so the first error is the one
    // reported.
    if (nError == 0 && (nError = InjectedFault(StgReplaceStep::Flush)) == 0 && fsync(fd) != 0) nError = errno;
    // Closes in every case, but a failure here does not hide an earlier error.
    if (close(fd) != 0 && nError == 0) nError = errno;
    if (nError == 0 && (nError = InjectedFault(StgReplaceStep::Rename)) == 0 &&
        rename(strTemp.c_str(), strPath.c_str()) != 0)
        nError = errno;
    // Up to this point the target has not been touched, so removing the temporary file undoes
    // everything.
    if (nError != 0) {
        unlink(strTemp.c_str());
        return StgResultFromErrno(nError, STG_E_WRITEFAULT);
    }
    // Make the rename itself durable; not every file system can flush a folder.
    int fdFolder = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure to open or flush the folder does not change
    // the result.
    if (fdFolder >= 0) {
        fsync(fdFolder);
        close(fdFolder);
    }
    return S_OK;
}
