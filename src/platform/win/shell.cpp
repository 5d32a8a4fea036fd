/*
 * Keeps a recent-documents list in memory and starts helper programs in the manner of
 * CreateProcessW. The list and the installed launcher live in one ShellState under one mutex.
 * CreateProcessW splits its input into a program name and a topic, looks the name up in a fixed
 * table and hands the mapped program to the launcher, by default SpawnProcess. The process id that
 * comes back is wrapped in a kernel object whose destructor sees to it that the child's exit is
 * collected.
 */
#include "platform/win/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/win/last_error.h"
#include "platform/win/text_fold.h"
#include "platform/win/utf.h"

extern char** environ;

namespace {

// As many as the desktop usually shows.
const size_t kMaxRecentDocs = 16;

struct ShellState {
    std::mutex mutex;
    std::vector<std::u16string> recent;
    ProcessLauncher launcher;
};

ShellState& TheShellState() {
    static ShellState state;
    return state;
}

long SpawnProcess(const std::string& strProgram, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // argv only borrows the strings' buffers, which outlive the call; posix_spawnp takes non-const
    // pointers and needs the null at the end.
    argv.push_back(const_cast<char*>(strProgram.c_str()));
    for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int nError = ::posix_spawnp(&pid, strProgram.c_str(), nullptr, nullptr, argv.data(), environ);
    if (nError != 0) {
        // posix_spawnp returns its error instead of setting errno, but a launcher has to report
        // through errno.
        errno = nError;
        return -1;
    }
    return pid;
}

// A started program is nobody's child to wait for here: its exit is collected in the background.
class CProcessObject : public CKernelObject {
  public:
    explicit CProcessObject(long nPid) : m_nPid(nPid) {}
    ~CProcessObject() override {
        pid_t pid = static_cast<pid_t>(m_nPid);
        // Zero means the child is still running, so a detached thread waits for it and no zombie
        // is left, while closing the handle doesn't block. The pid test matters because waitpid
        // takes 0 and negative values as groups of children.
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        }
    }
    long m_nPid;
};

// Stands for the primary thread, which has nothing to hold here.
class CThreadObject : public CKernelObject {};

struct KnownProgram {
    const char16_t* pszName;
    const char* pszProgram;
};

const KnownProgram kKnownPrograms[] = {
    {u"peghelp.exe", "xdg-open"},
};

std::u16string BaseName(std::u16string_view path) {
    size_t nSlash = path.find_last_of(u"\\/");
    return std::u16string(nSlash == std::u16string_view::npos ? path : path.substr(nSlash + 1));
}

std::u16string Trim(std::u16string_view text) {
    size_t nStart = text.find_first_not_of(u" \t");
    if (nStart == std::u16string_view::npos) return u"";
    size_t nEnd = text.find_last_not_of(u" \t");
    return std::u16string(text.substr(nStart, nEnd - nStart + 1));
}

}  // namespace

void SHAddToRecentDocs(UINT uFlags, LPCVOID pv) {
    ShellState& state = TheShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (pv == nullptr) {
        state.recent.clear();
        return;
    }
    if (uFlags != SHARD_PATH && uFlags != SHARD_PATHW) return;
    std::u16string strPath(static_cast<LPCWSTR>(pv));
    if (strPath.empty()) return;
    std::u16string strFolded = FoldCaseAscii(strPath);
    // The old entry goes first, so a path added again moves to the front in its newest spelling:
    // "C:\A.txt" followed by "c:\a.TXT" leaves only the second.
    std::erase_if(state.recent, [&](const std::u16string& str) { return FoldCaseAscii(str) == strFolded; });
    state.recent.insert(state.recent.begin(), strPath);
    if (state.recent.size() > kMaxRecentDocs) state.recent.resize(kMaxRecentDocs);
}

std::vector<std::u16string> GetShellRecentDocs() {
    ShellState& state = TheShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.recent;
}

ProcessLauncher SetProcessLauncher(ProcessLauncher launcher) {
    ShellState& state = TheShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::exchange(state.launcher, std::move(launcher));
}

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION lpProcessInformation) {
    std::u16string strName, strTopic;
    if (lpApplicationName != nullptr) {
        strName = BaseName(lpApplicationName);
        strTopic = Trim(lpCommandLine ? lpCommandLine : u"");
    } else {
        std::u16string strLine = Trim(lpCommandLine ? lpCommandLine : u"");
        size_t nEnd;
        if (!strLine.empty() && strLine[0] == u'"') {
            // For "C:\bin\PegHelp.exe" in quotes followed by two words, the name is PegHelp.exe
            // and the topic is both words. Without a closing quote the whole rest is the name and
            // the topic is empty.
            nEnd = strLine.find(u'"', 1);
            strName =
                BaseName(strLine.substr(1, nEnd == std::u16string::npos ? std::u16string::npos : nEnd - 1));
            nEnd = nEnd == std::u16string::npos ? strLine.size() : nEnd + 1;
        } else {
            // With no space find gives npos, which min turns into the line's length, so the substr
            // for the topic stays in range.
            nEnd = std::min(strLine.find(u' '), strLine.size());
            strName = BaseName(strLine.substr(0, nEnd));
        }
        strTopic = Trim(std::u16string_view(strLine).substr(nEnd));
    }

    const KnownProgram* pKnown = nullptr;
    for (const KnownProgram& known : kKnownPrograms) {
        // Only the name is folded, so the entries of kKnownPrograms must be in lower case.
        if (FoldCaseAscii(strName) == known.pszName) pKnown = &known;
    }
    if (pKnown == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }

    // A topic that the viewer would read as one of its options is no topic.
    if (!strTopic.empty() && strTopic[0] == u'-') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }

    ProcessLauncher launcher;
    {
        ShellState& state = TheShellState();
        std::lock_guard<std::mutex> lock(state.mutex);
        // Copied under the lock and called after it is released, so a launcher may itself use the
        // functions here without blocking on the mutex.
        launcher = state.launcher ? state.launcher : ProcessLauncher(SpawnProcess);
    }
    std::vector<std::string> args;
    if (!strTopic.empty()) args.push_back(Utf16ToUtf8(strTopic));
    long nPid = launcher(pKnown->pszProgram, args);
    if (nPid < 0) {
        // errno has to be read right after the launcher; any call in between could overwrite it.
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrnoToWin32Error(errno));
        return FALSE;
    }
    HANDLE hProcess = AllocKernelHandle(std::make_shared<CProcessObject>(nPid));
    HANDLE hThread = AllocKernelHandle(std::make_shared<CThreadObject>());
    if (lpProcessInformation) {
        *lpProcessInformation =
            PROCESS_INFORMATION{hProcess, hThread, static_cast<DWORD>(nPid), static_cast<DWORD>(nPid)};
    } else {
        // Without the out structure the caller has no handles to close, so both are closed here;
        // the program itself keeps running.
        CloseHandle(hProcess);
        CloseHandle(hThread);
    }
    return TRUE;
}
