#include "platform/afx/command_line.h"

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
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = pszParam;
    }
}
