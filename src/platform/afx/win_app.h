// CWinThread and CWinApp: the one application object, its start (InitInstance), message loop
// (Run) and end (ExitInstance), its document templates, the file commands, the recent-file list
// and the profile settings kept in the registry.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/cmd_target.h"
#include "platform/afx/command_line.h"
#include "platform/afx/cstring.h"
#include "platform/afx/lists.h"
#include "platform/afx/wait_cursor.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
  public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};

    virtual BOOL InitInstance() { return FALSE; }
    // Pumps messages until WM_QUIT (idle processing whenever the queue runs dry), then ExitInstance.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // Idle work; TRUE while there is more to do.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
  public:
    // Without a name the application is called by string 1 of the string table.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_lpCmdLine = u"";
    int m_nCmdShow = SW_SHOWNORMAL;
    CRecentFileList* m_pRecentFileList = nullptr;

    // The program's arguments (without the program name), for ParseCommandLine.
    void SetCommandLineArgs(const std::vector<std::u16string>& args) { m_args = args; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // File New, or the open of the named file; FALSE when that fails or leaves no main window.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The template list owns its templates.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    virtual void AddToRecentFileList(LPCWSTR lpszPathName);
    // Asks for a file name with the file dialog, offering the template's type (or every template's)
    // and all files; fileName is the initial name and receives the path. TRUE for OK.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // Profile settings: HKEY_CURRENT_USER\Software\<registry key>\<section>\<entry>.
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
    // A null entry removes the whole section, a null value the entry.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();

  protected:
    CPtrList m_templateList;
    std::vector<std::u16string> m_args;
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Runs the application object: InitInstance, then the loop and ExitInstance; without a
// successful start only ExitInstance. Returns the exit code.
int AfxWinMain(const std::vector<std::u16string>& args, int nCmdShow = SW_SHOWNORMAL);
