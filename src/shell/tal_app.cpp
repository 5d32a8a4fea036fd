#include "shell/tal_app.h"

#include <cstdlib>

#include "editing/page_setup.h"
#include "files/doc_template.h"
#include "files/file_services.h"
#include "files/file_types.h"
#include "hwp/hwp_import.h"
#include "layout/view_flags.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/format/bullet.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/gdi_object.h"
#include "platform/afx/menu.h"
#include "platform/afx/msgbox.h"
#include "platform/win/heap_policy.h"
#include "platform/win/resource.h"
#include "platform/win/scoped_override.h"
#include "platform/win/shell.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "shell/active_doc.h"
#include "shell/clipboard_owner.h"
#include "shell/import_text_file.h"
#include "shell/main_frame.h"
#include "shell/prompt_file_name.h"
#include "shell/services.h"
#include "shell/tal_view.h"
#include "ui/dlg_page_setup.h"

namespace {

const UINT kContainerResource = 3;
const int kRecentFiles = 4;

// Rows of the file-type table: our own documents, HWP, text, and any file (opened as our own).
const short kFormatDocument = 0;
const short kFormatHwp = 2;
const short kFormatText = 3;
const short kFormatAllFiles = 4;

// An opened document shows from its first page, whatever page its view showed when it was saved,
// and is written in as a new document is: in text editing, whatever mode its view was saved in,
// with the caret at the start of the body text.
void ShowFromFirstPage(CTalDoc* pDoc) {
    TLCaret* caret = pDoc ? pDoc->m_pCaret.get() : nullptr;
    TLTalOp* op = caret ? caret->m_pOp : nullptr;
    if (!op) return;
    if (op->m_pView)
        op->m_pView->SetTextEditMode(FALSE);
    else
        op->m_nMode = MODE_TEXT;
    TLPosition start;
    if (start.SetPositionToStartOfDoc(pDoc)) {
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(start.m_pLine, start.m_nIndex, CARET_SHOWN, TRUE, TRUE);
    }
    op->GoToPage(1);
    caret->Show();
}

// The paper and column sheet on the settings' new-document defaults; on OK the settings take its
// answer, and the new document takes them from there. FALSE when the user cancelled.
BOOL AskNewDocumentSetup() {
    TLPageSetupRecord record;
    GetCurrentPageSetup(nullptr, &record.pagination, &record.paper, &record.columnA, &record.columnB);
    record.command = ID_FILE_NEW_DIALOG;
    record.pageNumber = 1;
    record.pageCount = 1;
    record.paper.TwipsToMm();
    record.columnA.TwipsToMm();
    record.columnB.TwipsToMm();
    if (RunPageSetupSheet(nullptr, &record) != IDOK) return FALSE;
    record.paper.MmToTwips();
    record.columnA.MmToTwips();
    record.columnB.MmToTwips();
    g_AppEnv.SetPagination(&record.pagination);
    g_AppEnv.SetPaperSize(&record.paper);
    g_AppEnv.SetColumn(&record.columnA);
    g_AppEnv.SetColumn2(&record.columnB);
    return TRUE;
}

// A library that calls exit() in the middle of the run (as Xlib's own error handlers do) runs the
// exit handlers before the application object's destructor: every static made after that object,
// the installed fonts, the caret, the windows and the screen among them, goes first, and the
// document would then close through them. The documents end first of all instead.
void EndDocumentsAtExit() {
    if (CWinApp* pApp = AfxGetApp()) pApp->CloseAllDocuments(TRUE);
}

// Registered once the start has made what a document's end reaches: the handler runs before those
// statics are destroyed.
void EndDocumentsBeforeStatics() {
    static const bool registered = std::atexit(EndDocumentsAtExit) == 0;
    (void)registered;
}

}  // namespace

TLDocTemplate* g_pDocTemplate = nullptr;

BEGIN_MESSAGE_MAP(CTalApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CTalApp::OnFileNew)
ON_COMMAND(ID_FILE_NEW_DIALOG, &CTalApp::OnFileNewDialog)
ON_COMMAND(ID_FILE_OPEN, &CTalApp::OnFileOpen)
END_MESSAGE_MAP()

CTalApp::CTalApp() : CWinApp(nullptr) {
    // The application object is global; the process-wide tables that its destructor still uses are
    // made now, so that they are destroyed after it.
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    GetTemplateDocuments();
    // Closing a window takes its messages off the queue and hides the caret it owns.
    GetMessagePos();
    GetCaretBlinkTime();
}

BOOL CTalApp::InitInstance() {
    // The screen record is completed here rather than at static construction: the host would open
    // its window before main.
    InstallServices();
    HeapKeepFreedTop();
    g_ScreenInfo.Init();
    // The string table is loaded after static construction: the name comes from it now.
    if (m_strAppName.IsEmpty()) {
        LPCWSTR name = FindResourceString(AFX_IDS_APP_TITLE);
        m_strAppName = name ? name : u"";
        m_pszAppName = m_strAppName;
        m_strProfileName = m_strAppName;
        m_pszProfileName = m_strProfileName;
    }
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    SetRegistryKey(u"QUORVEL\\TalWord");
    InitEnvironment(m_hInstance);
    // There is no OLE to start here, and the control containers need nothing either.
    LoadStdProfileSettings(kRecentFiles);

    auto* pTemplate = new TLDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTalDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CTalView));
    pTemplate->SetContainerInfo(kContainerResource);
    AddDocTemplate(pTemplate);
    g_pDocTemplate = pTemplate;

    if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) NewDocument(g_pDocTemplate, FALSE);
    // A file named on the command line that does not open has been told, as File Open tells it; the
    // program goes on with the new document, as after a failed File Open.
    if (!ProcessShellCommand(cmdInfo) && cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) return FALSE;
    if (!m_pMainWnd) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    EndDocumentsBeforeStatics();
    return TRUE;
}

int CTalApp::ExitInstance() {
    // A loop that ran out of input, or a start that failed half way, leaves the document open: it
    // goes now, while the objects it reaches still exist.
    CloseAllDocuments(TRUE);
    g_ScreenInfo.Release();
    const int code = CWinApp::ExitInstance();
    g_pDocTemplate = nullptr;
    return code;
}

// The command line and the recent files open here. A file that does not open is told as File Open
// tells it: the readers' own messages, then the open's, unless an importer has said why.
CDocument* CTalApp::OpenDocumentFile(LPCWSTR lpszFileName) {
    CDocument* pDoc = CWinApp::OpenDocumentFile(lpszFileName);
    if (!pDoc) {
        if (!g_pDocTemplate || !g_pDocTemplate->OpenFailureTold())
            AfxMessageBox(IDS_ERR_OPEN_DOCUMENT, MB_OK);
        return nullptr;
    }
    if (pDoc->IsKindOf(RUNTIME_CLASS(CTalDoc))) ShowFromFirstPage(static_cast<CTalDoc*>(pDoc));
    return pDoc;
}

void CTalApp::OnFileNew() {
    NewDocument(g_pDocTemplate, FALSE);
}

void CTalApp::OnFileNewDialog() {
    NewDocument(g_pDocTemplate, TRUE);
}

void CTalApp::OnFileOpen() {
    OpenDocumentWithDialog(g_pDocTemplate);
}

int InitEnvironment(HINSTANCE hInstance) {
    g_ScreenInfo.SetInstance(hInstance);
    g_ScreenInfo.m_hResource = hInstance;
    g_AppEnv.SetByte(ENV_OVERWRITE, 0);
    RegisterClipboardFormats();
    if (g_AppEnv.m_pBullets) g_AppEnv.m_pBullets->SaveUserBullets();
    return 1;
}

BOOL NewDocument(TLDocTemplate* pTemplate, BOOL bAskSetup) {
    if (!pTemplate) return FALSE;
    if (bAskSetup && !AskNewDocumentSetup()) return FALSE;
    return pTemplate->OpenDocumentFile(nullptr, TRUE) != nullptr;
}

BOOL OpenDocumentWithDialog(TLDocTemplate* pTemplate) {
    if (!pTemplate) return FALSE;
    CString path;
    short format = kFormatDocument;
    BYTE result = 0;
    if (!PromptFileName(FILE_TYPE_OPEN, path, format, &result, nullptr)) return TRUE;
    if (path.IsEmpty()) return TRUE;
    if (!OpenDocumentByFormat(pTemplate, path, format, 0)) return FALSE;
    ::SHAddToRecentDocs(SHARD_PATHW, static_cast<LPCWSTR>(path));
    return TRUE;
}

CTalDoc* OpenDocumentByFormat(TLDocTemplate* pTemplate, LPCWSTR path, short format, int) {
    CWaitCursor wait;
    CTalDoc* pDoc = nullptr;
    BOOL told = FALSE;
    {
        const ScopedOverride importing(g_bImporting, TRUE);
        const ScopedOverride noUndo(g_bNoUndo, TRUE);
        switch (format) {
            case kFormatDocument:
            case kFormatAllFiles:
                // The chosen type decides, not the extension. A file that does not open has been
                // told why by the template.
                pDoc = pTemplate->OpenDocumentFileImpl(path, TRUE);
                told = pTemplate->OpenFailureTold();
                if (pTemplate->KeptOldDocument()) pDoc = nullptr;
                break;
            case kFormatHwp: {
                const DWORD before = g_ScreenInfo.m_nDocCounter;
                // Only a document made new here takes the import: a kept document is left alone. A
                // file that is no HWP document has had its message.
                if (pTemplate->OpenDocumentFile(nullptr, TRUE) && g_ScreenInfo.m_nDocCounter != before) {
                    const int result = ImportHwp(path);
                    if (result == HWP_IMPORT_DONE) pDoc = GetActiveDocument();
                    told = result == HWP_IMPORT_REFUSED;
                }
                break;
            }
            case kFormatText:
                if (ImportTextFile(pTemplate, path)) pDoc = GetActiveDocument();
                break;
            default:
                break;
        }
        if (!pDoc && !told) AfxMessageBox(IDS_ERR_OPEN_DOCUMENT, MB_OK);
    }
    // Whatever imported tables raised their flag: it ends with the open.
    g_bImportingTables = FALSE;
    if (pDoc) {
        ::SHAddToRecentDocs(SHARD_PATHW, path);
        ShowFromFirstPage(pDoc);
    }
    return pDoc;
}
