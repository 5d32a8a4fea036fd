/*
 * Turns arguments, handed over one at a time, into a shell command, a file name and printer names.
 * Flags choose the command or a run mode, while plain arguments fill the first free field, so
 * order matters: "pt" has to come before the printer's names. A relative file name is joined to
 * the process's current folder, so parsing has to happen before anything changes that folder.
 */
#include "platform/afx/command_line.h"

#include <filesystem>
#include <system_error>

#include "platform/win/utf.h"

// The error_code overload turns a failure into an empty string instead of an exception.
CString GetStartFolder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? CString() : CString(Utf8ToUtf16(folder.string()).c_str());
}

namespace {

// A file named on the command line relative to the folder the program was started in; paths of
// the device's tree ('\') and absolute paths stay as they are.
CString FromStartFolder(LPCWSTR pszPath) {
    // An empty argument also returns here: joined to the folder, it would name the folder itself.
    if (!pszPath[0] || pszPath[0] == u'/' || pszPath[0] == u'\\') return CString(pszPath);
    const CString folder = GetStartFolder();
    if (folder.IsEmpty()) return CString(pszPath);
    const std::filesystem::path start = Utf16ToUtf8(LPCWSTR(folder));
    // From /home/u, "a/../b.zod" becomes /home/u/b.zod. The normalizing is purely textual, so the
    // file need not exist and symbolic links are not resolved.
    const std::string path = (start / Utf16ToUtf8(pszPath)).lexically_normal().string();
    return CString(Utf8ToUtf16(path).c_str());
}

}  // namespace

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL) {
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
}

void CCommandLineInfo::ParseParamFlag(LPCWSTR pszParam) {
    CString strParam = pszParam;
    if (strParam.CompareNoCase(u"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (strParam.CompareNoCase(u"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (strParam.CompareNoCase(u"Unregister") == 0 || strParam.CompareNoCase(u"Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (strParam.CompareNoCase(u"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (strParam.CompareNoCase(u"Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (strParam.CompareNoCase(u"Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCWSTR pszParam) {
    // The first plain argument is the file; after a print-to command the printer's names follow.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = FromStartFolder(pszParam);
        // Only the default command becomes FileOpen; a print or DDE flag seen earlier keeps its
        // command.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = pszParam;
    }
}
