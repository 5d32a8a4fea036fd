// Shell functions: the recent-documents list and starting other programs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/kernel_handles.h"
#include "platform/win/kernel_types.h"
#include "platform/win/types.h"

// pv is a wide path for both; a NULL pv clears the list.
#define SHARD_PIDL 0x00000001L
#define SHARD_PATH 0x00000002L
#define SHARD_PATHW 0x00000003L

// Kept in the process, most recent first, each path once: the desktop's own list is not touched.
void SHAddToRecentDocs(UINT uFlags, LPCVOID pv);
std::vector<std::u16string> GetShellRecentDocs();

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFOW* LPSTARTUPINFOW;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts a program of its own: the argument vector goes to the program as it is, never through a
// shell. Returns the process id, or -1 with errno set.
using ProcessLauncher =
    std::function<long(const std::string& strProgram, const std::vector<std::string>& args)>;
// Installs a launcher and returns the one it replaces; an empty one restores the default, which
// spawns the program found on PATH.
ProcessLauncher SetProcessLauncher(ProcessLauncher launcher);

// Only the programs that the device had and this system knows start: the help viewer
// "peghelp.exe" opens its topic (the command line, as one argument) with the desktop's opener.
// Any other program fails with ERROR_FILE_NOT_FOUND, a topic starting with '-' (an option to the
// opener) with ERROR_INVALID_PARAMETER. Without lpApplicationName, the program is the
// first word of the command line and the rest is the topic.
BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                    LPSECURITY_ATTRIBUTES lpProcessAttributes, LPSECURITY_ATTRIBUTES lpThreadAttributes,
                    BOOL bInheritHandles, DWORD dwCreationFlags, LPVOID lpEnvironment,
                    LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation);
