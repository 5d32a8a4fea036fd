// CCommandLineInfo: what the command line asks the application to do at start.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/object.h"

// The folder the program was started in; empty when it cannot be told.
CString GetStartFolder();

class CCommandLineInfo : public CObject {
  public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;

    // One argument; bFlag when it began with '/' or '-' (which is taken off), bLast for the last.
    virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

  protected:
    void ParseParamFlag(LPCWSTR pszParam);
    void ParseParamNotFlag(LPCWSTR pszParam);
};
