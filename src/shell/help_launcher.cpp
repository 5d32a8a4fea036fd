/*
 * Looks for the help page on disk, turns its path into a file URL with a topic fragment, and
 * passes that to a separate viewer process. A failed search travels on as an empty string, which
 * ends the launch quietly.
 */
#include "shell/help_launcher.h"

#include <string>

#include "platform/win/file_api.h"
#include "platform/win/shell.h"

namespace {

const char16_t kHelpFileName[] = u"help/TalCE.HTM";
const char16_t kHelpTopic[] = u"#overview";

bool HelpLauncherFileExists(const std::u16string& path) {
    const DWORD attrs = ::GetFileAttributesW(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

// The help file beside the program, else the one in the source tree the program was built from.
std::u16string FindHelpFile() {
    WCHAR module[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Zero means the call failed and MAX_PATH a truncated path; either one skips to the fallback.
    if (n > 0 && n < MAX_PATH) {
        std::u16string path(module, n);
        const size_t slash = path.rfind(u'/');
        if (slash != std::u16string::npos) {
            // The slash is kept, so /opt/tal/app gives /opt/tal/help/TalCE.HTM.
            path = path.substr(0, slash + 1) + kHelpFileName;
            if (HelpLauncherFileExists(path)) return path;
        }
    }
#ifdef TAL_RES_DIR
    std::u16string built;
    for (const char* p = TAL_RES_DIR "/"; *p; ++p) built += char16_t(static_cast<unsigned char>(*p));
    built += kHelpFileName;
    if (HelpLauncherFileExists(built)) return built;
#endif
    return {};
}

}  // namespace

CString GetHelpFileUrl() {
    const std::u16string path = FindHelpFile();
    if (path.empty()) return CString();
    return CString((u"file://" + path + kHelpTopic).c_str());
}

void LaunchHelpFile() {
    CString url = GetHelpFileUrl();
    if (url.IsEmpty()) return;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ::CreateProcessW(u"peghelp.exe", url.GetBuffer(url.GetLength()), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &si, &pi);
    // Ends the direct buffer access that CreateProcessW needed, as its command line must be
    // writable.
    url.ReleaseBuffer();
}
