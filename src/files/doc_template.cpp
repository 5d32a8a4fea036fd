#include "files/doc_template.h"

#include <utility>

#include "files/file_services.h"
#include "files/file_util.h"
#include "files/password95.h"
#include "files/tal_version.h"
#include "files/version_storage.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/format/style_att_array.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/win_app.h"
#include "platform/ole/compound_file_check.h"
#include "platform/win/file_api.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/scoped_override.h"
#include "platform/win/shell.h"
#include "res/string_ids.h"

IMPLEMENT_DYNAMIC(TLDocTemplate, CSingleDocTemplate)

namespace {

// The open flags of an import, set for its duration and taken back however it ends; the tables'
// flag, which whatever imports tables raises, is cleared as the import ends.
struct ImportFlags {
    ~ImportFlags() { g_bImportingTables = FALSE; }

    ScopedOverride<BOOL> importing{g_bImporting, TRUE};
    ScopedOverride<BOOL> noUndo{g_bNoUndo, TRUE};
    ScopedOverride<BOOL> opening{g_bOpening, TRUE};
};

// Removes the converted file named by the watched path (empty while there is none) however the
// open ends; the document never keeps it.
class ConvertedFile {
  public:
    explicit ConvertedFile(const CString& path) : m_strPath(path) {}
    ~ConvertedFile() {
        if (!m_strPath.IsEmpty()) DeleteFileW(m_strPath);
    }
    ConvertedFile(const ConvertedFile&) = delete;
    ConvertedFile& operator=(const ConvertedFile&) = delete;

  private:
    const CString& m_strPath;
};

// A file that opens and holds nothing is an empty document of the current generation.
BOOL DocTemplateIsEmptyFile(LPCWSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
    ULONGLONG nLength = 1;
    try {
        nLength = file.GetLength();
    } catch (CException&) {
    }
    file.Abort();
    return nLength == 0;
}

// Whether the file begins as a compound file does. Such a file that does not open as one, or that
// lacks what every document holds, is a damaged document rather than a file of another kind.
BOOL HasCompoundFileHeader(LPCWSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
    BYTE head[8] = {};
    UINT nRead = 0;
    try {
        nRead = file.Read(head, sizeof head);
    } catch (CException&) {
        nRead = 0;
    }
    file.Abort();
    return CompoundFileHasSignature(head, nRead);
}

// A compound file without "Contents" that still holds the page, table and frame streams of a
// document.
BOOL HoldsDocumentStreams(LPCWSTR path) {
    IStorage* storage = OpenProbeStorage(path);
    const BOOL holds = storage && HasDocumentStreams(storage);
    if (storage) ReleaseStorage(storage);
    return holds;
}

// Counts the message boxes shown while it lives, so that an open that failed can tell whether the
// user has heard why.
class ShownBoxes {
  public:
    ShownBoxes()
        : m_prev(SetMessageBoxHandler([this](HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
              ++m_nCount;
              return m_prev(hWnd, text, caption, type);
          })) {}
    ~ShownBoxes() { SetMessageBoxHandler(std::move(m_prev)); }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    int Count() const { return m_nCount; }

  private:
    int m_nCount = 0;
    MessageBoxHandler m_prev;
};

// The version's name directly followed by the conversion failure's text.
void ShowConvertFailure(int version) {
    WCHAR szName[260];
    GetTalVersion(version, szName, 260);
    CString strText = szName;
    CString strFailure;
    strFailure.LoadString(IDS_ERR_CONVERT_FILE);
    AfxMessageBox(strText + strFailure);
}

}  // namespace

TLDocTemplate::TLDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                             CRuntimeClass* pViewClass)
    : CSingleDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CTalDoc* TLDocTemplate::GetTalDoc() const {
    return m_pOnlyDoc && m_pOnlyDoc->IsKindOf(RUNTIME_CLASS(CTalDoc)) ? static_cast<CTalDoc*>(m_pOnlyDoc)
                                                                      : nullptr;
}

CTalDoc* TLDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
    m_bFailureTold = FALSE;
    if (!lpszPathName) return OpenDocumentFileImpl(nullptr, bMakeVisible);
    // The extension is what follows the last dot: "myhwp" or "x.myhwp" is no HWP document.
    CString strPath = lpszPathName;
    int nDot = strPath.ReverseFind(u'.');
    CString strExt = nDot < 0 ? CString() : strPath.Mid(nDot + 1);
    if (strExt.CompareNoCase(u"hwp") == 0) return ImportFile(lpszPathName, TRUE);
    if (strExt.CompareNoCase(u"txt") == 0) return ImportFile(lpszPathName, FALSE);
    return OpenDocumentFileImpl(lpszPathName, bMakeVisible);
}

CTalDoc* TLDocTemplate::ImportFile(LPCWSTR lpszPathName, BOOL bHwp) {
    ImportFlags flags;
    m_bKeptOldDocument = FALSE;
    BOOL bImported;
    if (bHwp) {
        // The HWP importer fills the new empty document made here; its failure is told once, here,
        // unless the importer has already said that the file is none of its.
        bImported = FALSE;
        if (OpenDocumentFileImpl(nullptr, TRUE) && !m_bKeptOldDocument) {
            const int result = g_FileServices.ImportHwp(lpszPathName);
            bImported = result == HWP_IMPORT_DONE;
            if (result == HWP_IMPORT_FAILED) AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
            m_bFailureTold = !bImported;
        }
    } else {
        bImported = g_FileServices.ImportTextFile(this, lpszPathName);
    }
    // The user kept unsaved changes: nothing was imported into them.
    if (m_bKeptOldDocument) return GetTalDoc();
    CTalDoc* pDoc = bImported ? GetTalDoc() : nullptr;
    if (!pDoc) return nullptr;
    SHAddToRecentDocs(SHARD_PATHW, lpszPathName);
    // The HWP importer showed its document scrolled to the caret when it was done.
    TLCaret* pCaret = bHwp ? nullptr : pDoc->m_pCaret.get();
    if (pCaret && pCaret->m_pOp && pCaret->m_pLine)
        pCaret->m_pOp->ScrollToCaret(pCaret->m_pLine, pCaret->m_nIndex, 0);
    return pDoc;
}

CTalDoc* TLDocTemplate::OpenDocumentFileImpl(LPCWSTR lpszPathName, BOOL bMakeVisible) {
    m_bKeptOldDocument = FALSE;
    m_bFailureTold = FALSE;
    CTalDoc* pDoc = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    BOOL bFrameCreated = FALSE;
    if (m_pOnlyDoc) {
        pDoc = GetTalDoc();
        if (!pDoc) return nullptr;
        if (!pDoc->SaveModified()) {
            m_bKeptOldDocument = TRUE;
            return pDoc;
        }
        CWnd* pMain = AfxGetMainWnd();
        if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) pFrame = static_cast<CFrameWnd*>(pMain);
    } else {
        CDocument* pNew = CreateNewDocument();
        if (pNew && !pNew->IsKindOf(RUNTIME_CLASS(CTalDoc))) {
            delete pNew;
            pNew = nullptr;
        }
        if (!pNew) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        pDoc = static_cast<CTalDoc*>(pNew);
        bCreated = TRUE;
    }

    if (!pFrame) {
        // The document must not delete itself while its first frame comes and goes.
        BOOL bAutoDelete = pDoc->m_bAutoDelete;
        pDoc->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDoc, nullptr);
        pDoc->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated) delete pDoc;
            return nullptr;
        }
        bFrameCreated = TRUE;
    }

    // Set once a file has been converted for this open; it goes however the open ends.
    CString strConverted;
    ConvertedFile converted(strConverted);
    if (!lpszPathName) {
        SetDefaultTitle(pDoc);
        if (!bMakeVisible) pDoc->m_bEmbedded = TRUE;
        // A new document is of the current generation, whatever the one before it was.
        pDoc->m_nSaveFormat = 0;
        if (!pDoc->OnNewDocument()) {
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        // The document's own file opens again from the disk: the document lets go of it for the
        // check and the load.
        const BOOL bOwnFile = !bCreated && pDoc->LetGoOfFile(lpszPathName);
        CString strPath = lpszPathName;
        ShownBoxes shown;
        int nVersion = CheckAndConvert(strPath);
        if (strPath != CString(lpszPathName)) strConverted = strPath;
        BOOL bWasModified = pDoc->IsModified();
        pDoc->SetModifiedFlag(FALSE);
        if (nVersion <= 0 || !pDoc->OnOpenDocument(strPath)) {
            // A failed open is told once, here: the check's refusal or the load's report. A load
            // that stopped without a word read a document that passed the check, so it is damaged.
            if (nVersion > 0 && shown.Count() == 0) AfxMessageBox(IDS_ERR_DOCUMENT_DAMAGED);
            m_bFailureTold = TRUE;
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDoc->IsModified()) {
                // Nothing was read: the old contents are still there, and so is their file.
                pDoc->SetModifiedFlag(bWasModified);
                if (bOwnFile) pDoc->TakeBackFile(lpszPathName);
            } else {
                // The failed load replaced the old contents: the document becomes a new empty one,
                // which the view shows from its start as after File New.
                SetDefaultTitle(pDoc);
                pDoc->m_nSaveFormat = 0;
                if (pDoc->OnNewDocument() && pFrame) InitialUpdateFrame(pFrame, pDoc, TRUE);
            }
            return nullptr;
        }
        // Only a file converted here counts as converted: FinishOpen deletes its file.
        if (!strConverted.IsEmpty()) {
            pDoc->SetPathName(strPath, FALSE);
            pDoc->m_nSaveFormat = 1;
        } else {
            pDoc->SetPathName(strPath);
            pDoc->m_nSaveFormat = 0;
        }
        pDoc->m_strSourcePath = lpszPathName;
    }
    FinishOpen(pFrame, pDoc, lpszPathName);

    CWinApp* pApp = AfxGetApp();
    if (bFrameCreated && pApp && !pApp->m_pMainWnd) pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

int TLDocTemplate::CheckAndConvert(CString& path) {
    if (DocTemplateIsEmptyFile(path)) return kTalVersionCurrent;
    int nVersion = GetTalFileVersion(path);
    switch (nVersion) {
        case kTalVersionForeign:
            AfxMessageBox(HasCompoundFileHeader(path) ? IDS_ERR_DOCUMENT_DAMAGED : IDS_ERR_NOT_TALWORD_DOC);
            break;
        case kTalVersionUnreadable:
            AfxMessageBox(IDS_ERR_OPEN_FILE);
            break;
        case kTalVersionNoContents:
            // The file is there: what it lacks makes it a damaged document or another program's.
            AfxMessageBox(HoldsDocumentStreams(path) ? IDS_ERR_DOCUMENT_DAMAGED : IDS_ERR_NOT_TALWORD_DOC);
            break;
        case kTalVersionBadContents:
            AfxMessageBox(IDS_ERR_READ_FILE);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case kTalVersion95: {
            // Only the 95/4.5 generation converts; the older ones end in the failure message.
            CString strTarget;
            int nResult = -1;
            const int nRefusals = Password95Refusals();
            if (TLFileUtil::GetTempConvertPath(strTarget)) nResult = ConvertZodToTal97(path, strTarget);
            if (nResult == 1) {
                path = strTarget;
                break;
            }
            if (!strTarget.IsEmpty()) DeleteFileW(strTarget);
            // A password prompt that ended without the password has said why; nothing follows it.
            if (Password95Refusals() == nRefusals) ShowConvertFailure(nVersion);
            nVersion = kTalVersionBadContents;
            break;
        }
        default:
            break;
    }
    return nVersion;
}

void TLDocTemplate::FinishOpen(CFrameWnd*, CTalDoc* pDoc, LPCWSTR lpszSourcePath) {
    if (!pDoc) return;
    if (pDoc->m_nSaveFormat == 1) {
        // The converted file only carried the document here: it moves into a storage of its own,
        // named after the file it came from but without a path, so that Save asks for a name.
        CString strConverted = pDoc->GetPathName();
        pDoc->NewTempStorage(lpszSourcePath);
        if (!strConverted.IsEmpty()) DeleteFileW(strConverted);
        pDoc->PrepareLoadedPages();
        pDoc->m_pStyleAttArray->CreateDefaultStyles();
    }
    pDoc->SetModifiedFlag(FALSE);
}
