// The application object: start-up in its fixed order, the end, and the three file commands (File
// New without questions, File New with the paper and column setup, File Open by format).
#pragma once

#include "platform/afx/win_app.h"

class CTalDoc;
class TLDocTemplate;

class CTalApp : public CWinApp {
  public:
    CTalApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(LPCWSTR lpszFileName) override;

    afx_msg void OnFileNew();
    afx_msg void OnFileNewDialog();
    afx_msg void OnFileOpen();

    DECLARE_MESSAGE_MAP()
};

// The one document template, set by InitInstance; the application's template list owns it.
extern TLDocTemplate* g_pDocTemplate;

// The process-wide environment: handles, installed fonts, control classes, the overwrite flag,
// clipboard formats and the user's bullets. Always 1.
int InitEnvironment(HINSTANCE hInstance);
// A new document, after the paper and column setup when bAskSetup; FALSE when none was made.
BOOL NewDocument(TLDocTemplate* pTemplate, BOOL bAskSetup);
// The open dialog and the open of the chosen file by its format. FALSE only when a chosen file does
// not open; a cancelled dialog counts as done.
BOOL OpenDocumentWithDialog(TLDocTemplate* pTemplate);
// Opens or imports the file by its format number (0 and 4 own documents, 2 HWP, 3 text); the
// document, or null after message 2027.
CTalDoc* OpenDocumentByFormat(TLDocTemplate* pTemplate, LPCWSTR path, short format, int unused);
