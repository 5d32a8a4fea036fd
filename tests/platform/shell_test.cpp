/*
 * Checks the list of recent documents and the starting of the help viewer through CreateProcessW.
 * No process is started: a LauncherRecorder takes the place of the process launcher for as long as
 * it lives and notes the program and arguments it was given.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/shell.h"

namespace {

TEST(ShellRecentDocs, MostRecentFirstEachPathOnce) {
    // A null path empties the list, which the whole process shares, so the test starts from a
    // known state.
    SHAddToRecentDocs(SHARD_PATH, nullptr);
    SHAddToRecentDocs(SHARD_PATH, u"/home/u/a.zod");
    SHAddToRecentDocs(SHARD_PATHW, u"/home/u/b.zod");
    // The path matches a.zod without regard to case, so it replaces that entry, takes its new
    // spelling and moves ahead of b.zod.
    SHAddToRecentDocs(SHARD_PATH, u"/home/u/A.zod");
    EXPECT_EQ((std::vector<std::u16string>{u"/home/u/A.zod", u"/home/u/b.zod"}), GetShellRecentDocs());
    SHAddToRecentDocs(SHARD_PATH, nullptr);
    EXPECT_TRUE(GetShellRecentDocs().empty());
}

// Records what would have been started; starts nothing.
class LauncherRecorder {
  public:
    LauncherRecorder() {
        // The lambda holds this, so the recorder must not be copied or moved while installed. The
        // destructor puts the previous launcher back before the object is gone.
        m_prev =
            SetProcessLauncher([this](const std::string& strProgram, const std::vector<std::string>& args) {
                m_calls.push_back({strProgram, args});
                if (m_bFail) {
                    // The launcher reports failure through errno; ENOENT is what reaches the
                    // caller as ERROR_FILE_NOT_FOUND.
                    errno = ENOENT;
                    return -1L;
                }
                return 0L;
            });
    }
    ~LauncherRecorder() { SetProcessLauncher(m_prev); }

    struct Call {
        std::string strProgram;
        std::vector<std::string> args;
    };
    std::vector<Call> m_calls;
    bool m_bFail = false;

  private:
    ProcessLauncher m_prev;
};

TEST(ShellCreateProcess, HelpViewerGetsTheTopicAsOneArgument) {
    struct Case {
        const char16_t* pszApp;
        const char16_t* pszCommandLine;
        const char* pszArg;  // null: nothing starts
        DWORD dwError = ERROR_FILE_NOT_FOUND;
    } cases[] = {
        {u"peghelp.exe", u"file:TalCE.HTM#overview", "file:TalCE.HTM#overview"},
        {u"\\Windows\\PEGHELP.EXE", u"x; rm -rf ~ $(reboot) `id`", "x; rm -rf ~ $(reboot) `id`"},
        {nullptr, u"peghelp.exe file:TalCE.HTM#overview", "file:TalCE.HTM#overview"},
        {nullptr, u"\"\\Windows\\peghelp.exe\" a b", "a b"},
        {u"cmd.exe", u"/c del *", nullptr},
        {u"/bin/sh", u"-c reboot", nullptr},
        {nullptr, u"sh -c reboot", nullptr},
        {nullptr, nullptr, nullptr},
        {u"peghelp.exe", u"--manual", nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        LauncherRecorder recorder;
        // CreateProcessW takes a command line it may write to, so it gets a copy. A null line is
        // still passed as null, not as an empty string.
        std::u16string strLine = c.pszCommandLine ? c.pszCommandLine : u"";
        PROCESS_INFORMATION pi{};
        BOOL bOk = CreateProcessW(c.pszApp, c.pszCommandLine ? strLine.data() : nullptr, nullptr, nullptr,
                                  FALSE, 0, nullptr, nullptr, nullptr, &pi);
        if (c.pszArg == nullptr) {
            EXPECT_FALSE(bOk);
            EXPECT_EQ(c.dwError, GetLastError());
            // A refused program is turned away before the launcher is called at all.
            EXPECT_TRUE(recorder.m_calls.empty());
            continue;
        }
        ASSERT_TRUE(bOk);
        ASSERT_EQ(1u, recorder.m_calls.size());
        EXPECT_EQ("xdg-open", recorder.m_calls[0].strProgram);
        // The whole text arrives as one argument: spaces, quotes and shell characters neither
        // split it nor get interpreted.
        EXPECT_EQ(std::vector<std::string>{c.pszArg}, recorder.m_calls[0].args);
        EXPECT_TRUE(CloseHandle(pi.hProcess));
        EXPECT_TRUE(CloseHandle(pi.hThread));
    }

    // A viewer that cannot start is reported, and the program ignores it.
    LauncherRecorder recorder;
    recorder.m_bFail = true;
    PROCESS_INFORMATION pi{};
    EXPECT_FALSE(
        CreateProcessW(u"peghelp.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

}  // namespace
