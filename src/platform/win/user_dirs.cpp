/*
 * Works out the folders for settings, data and documents afresh on each call, so a changed
 * environment variable or override shows at once. An override held in a global string wins, then
 * the environment, then a default below the home folder. One mutex guards the three override
 * strings, and the setters strip trailing slashes before storing. Resolving a folder never creates
 * it: a caller that wants to write there passes the result to EnsureDirectoryExists.
 */
#include "platform/win/user_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mutex;
std::string g_strConfigOverride;
std::string g_strDataOverride;
std::string g_strDocumentsOverride;

std::string GetEnv(const char* pszName) {
    const char* psz = std::getenv(pszName);
    return psz ? std::string(psz) : std::string();
}

// The size test keeps the root: "/a//" becomes "/a", but "/" stays "/". An empty path passes
// through, which lets the setters clear an override.
std::string StripTrailingSlashes(std::string strPath) {
    while (strPath.size() > 1 && strPath.back() == '/') strPath.pop_back();
    return strPath;
}

std::string HomeDir() {
    std::string strHome = GetEnv("HOME");
    if (!strHome.empty()) return strHome;
    std::vector<char> buf(16384);
    struct passwd pw;
    struct passwd* pResult = nullptr;
    // A return of 0 with a null pResult means that the user has no entry, so both are tested.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &pResult) == 0 && pResult && pResult->pw_dir) {
        // pw_dir points into buf; the returned string copies it before buf is freed.
        return pResult->pw_dir;
    }
    // No home at all: a folder that exists everywhere rather than the current directory.
    return "/tmp";
}

// The XDG rules: a relative base path in the variable is ignored.
std::string XdgDir(const char* pszVar, const char* pszDefault) {
    std::string strBase = GetEnv(pszVar);
    // pszDefault starts with a slash, so it can be appended directly: "/home/u" and "/.config"
    // give "/home/u/.config".
    if (strBase.empty() || strBase[0] != '/') strBase = HomeDir() + pszDefault;
    return StripTrailingSlashes(strBase) + "/talword";
}

std::string ResolveDir(const std::string& strOverride, const char* pszEnv, const char* pszXdgVar,
                       const char* pszDefault) {
    if (!strOverride.empty()) return strOverride;
    std::string strEnv = GetEnv(pszEnv);
    // This variable names the final folder: "/talword" is not appended, and a relative path is
    // accepted, unlike in XdgDir.
    if (!strEnv.empty()) return StripTrailingSlashes(strEnv);
    return XdgDir(pszXdgVar, pszDefault);
}

bool UserDirsIsFolder(const std::string& strPath) {
    struct stat st;
    return !strPath.empty() && ::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The documents line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path in
// quotes. Other forms are not valid there and are ignored.
std::string DocumentsDirFromUserDirs() {
    std::string strBase = GetEnv("XDG_CONFIG_HOME");
    if (strBase.empty() || strBase[0] != '/') strBase = HomeDir() + "/.config";
    // If the file can't be opened, the loop below never runs and the result is empty.
    std::ifstream in(StripTrailingSlashes(strBase) + "/user-dirs.dirs");
    const std::string strKey = "XDG_DOCUMENTS_DIR=\"";
    std::string strLine;
    while (std::getline(in, strLine)) {
        size_t nStart = strLine.find_first_not_of(" \t");
        // The key must be the first thing after the indentation, so commented lines are skipped.
        // The first line that matches decides, since every path after this test returns.
        if (nStart == std::string::npos || strLine.compare(nStart, strKey.size(), strKey) != 0) continue;
        std::string strValue = strLine.substr(nStart + strKey.size());
        size_t nQuote = strValue.find('"');
        if (nQuote == std::string::npos) return std::string();
        strValue.resize(nQuote);
        // "$HOME/Docs" becomes HomeDir() + "/Docs". The sixth character is checked so that
        // "$HOMEX/Docs" isn't expanded; it then fails the test for a leading slash.
        if (strValue.compare(0, 5, "$HOME") == 0 && (strValue.size() == 5 || strValue[5] == '/'))
            return HomeDir() + strValue.substr(5);
        return !strValue.empty() && strValue[0] == '/' ? strValue : std::string();
    }
    return std::string();
}

}  // namespace

std::string GetUserConfigDir() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return ResolveDir(g_strConfigOverride, "TAL_CONFIG_DIR", "XDG_CONFIG_HOME", "/.config");
}

std::string GetUserDataDir() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return ResolveDir(g_strDataOverride, "TAL_DATA_DIR", "XDG_DATA_HOME", "/.local/share");
}

std::string GetUserDocumentsDir() {
    {
        // The lock covers only the override, so the file reading and stat calls below don't hold
        // up other callers. An override is returned without checking that the folder exists.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_strDocumentsOverride.empty()) return g_strDocumentsOverride;
    }
    std::string strDir = GetEnv("XDG_DOCUMENTS_DIR");
    if (strDir.empty() || strDir[0] != '/') strDir = DocumentsDirFromUserDirs();
    strDir = StripTrailingSlashes(strDir);
    return UserDirsIsFolder(strDir) ? strDir : StripTrailingSlashes(HomeDir());
}

void SetUserConfigDir(const std::string& strPath) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strConfigOverride = StripTrailingSlashes(strPath);
}

void SetUserDataDir(const std::string& strPath) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strDataOverride = StripTrailingSlashes(strPath);
}

void SetUserDocumentsDir(const std::string& strPath) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strDocumentsOverride = StripTrailingSlashes(strPath);
}

bool EnsureDirectoryExists(const std::string& strPath) {
    if (strPath.empty()) return false;
    struct stat st;
    // An existing path ends the recursion; a plain file there gives false.
    if (::stat(strPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t nSlash = strPath.find_last_of('/');
    // For "/a/b/c" with only "/a" present, the calls go down to "/a", then make "/a/b" and
    // "/a/b/c" on the way back. A slash at position 0 means the parent is the root, which needs no
    // making.
    if (nSlash != std::string::npos && nSlash > 0) {
        if (!EnsureDirectoryExists(strPath.substr(0, nSlash))) return false;
    }
    if (::mkdir(strPath.c_str(), 0700) == 0) return true;
    // Another process may have made it in the meantime.
    return errno == EEXIST && ::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
