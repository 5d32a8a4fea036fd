/*
 * Reads a whole file into memory up to a size cap, and replaces a whole file so that the path
 * leads to either the old contents or the new. The new bytes go to a temporary file in the same
 * folder and are flushed before the rename; renaming first could leave the name on incomplete data
 * after a crash. Failures travel as errno values, copied before a cleanup call can overwrite them.
 */
#include "platform/win/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

int ReadWholeFile(const std::string& strPath, std::vector<BYTE>& bytes, size_t cbMax) {
    bytes.clear();
    int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int nError = errno;
        ::close(fd);
        return nError;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    // A larger file is cut, not refused: with 5000 bytes and a cbMax of 4096, 4096 bytes are read
    // and the result is still 0.
    size_t cbWant = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (cbWant > cbMax) cbWant = cbMax;
    bytes.resize(cbWant);
    size_t cbRead = 0;
    int nError = 0;
    while (cbRead < cbWant) {
        ssize_t n = ::read(fd, bytes.data() + cbRead, cbWant - cbRead);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) nError = errno;
        if (n <= 0) break;
        cbRead += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank while it was read is taken as it is now.
    bytes.resize(cbRead);
    return nError;
}

int ReplaceWholeFile(const std::string& strPath, const BYTE* pData, size_t cbData) {
    std::string strTemp;
    int fd = CreateFileBeside(strPath, strTemp);
    if (fd < 0) return errno;

    int nError = 0;
    if (!WriteAllBytes(fd, pData, cbData)) nError = errno;
    // EINVAL means that this kind of file cannot be synced, which does not count as a failed
    // write.
    if (nError == 0 && ::fsync(fd) != 0 && errno != EINVAL) nError = errno;
    if (::close(fd) != 0 && nError == 0 && errno != EINTR) nError = errno;
    if (nError == 0 && ::rename(strTemp.c_str(), strPath.c_str()) != 0) nError = errno;
    if (nError != 0) {
        ::unlink(strTemp.c_str());
        return nError;
    }
    // Make the rename itself durable; not every file system can flush a folder.
    std::string strFolder = FolderOfPath(strPath);
    int fdFolder = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdFolder >= 0) {
        ::fsync(fdFolder);
        ::close(fdFolder);
    }
    return 0;
}

int CreateFileBeside(const std::string& strPath, std::string& strTemp) {
    static std::atomic<unsigned> s_nTemp{0};
    size_t nSlash = strPath.find_last_of('/');
    std::string strFolder = FolderOfPath(strPath);
    std::string strBase = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    int fd = -1;
    for (int nTry = 0; nTry < 100 && fd < 0; nTry++) {
        // The process id keeps the names of different processes apart, the counter those within
        // one. If the name exists all the same, O_EXCL refuses it and the next try takes a new
        // number. Cutting the base to 200 bytes leaves room for the additions within the usual
        // 255-byte limit.
        strTemp = strFolder + "/." + strBase.substr(0, 200) + ".~" + std::to_string(::getpid()) + "-" +
                  std::to_string(s_nTemp++);
        fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

bool WriteAllBytes(int fd, const BYTE* pData, size_t cbData) {
    size_t cbDone = 0;
    while (cbDone < cbData) {
        ssize_t n = ::write(fd, pData + cbDone, cbData - cbDone);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of zero bytes sets no errno, so one is supplied here; trying again could loop
        // forever.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        cbDone += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOfPath(const std::string& strPath) {
    size_t nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos) return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}
