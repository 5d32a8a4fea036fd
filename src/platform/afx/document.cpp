/*
 * Runs a document's life: its views, its title and path, and loading, saving and closing. Opening
 * and saving both go through Serialize on an archive, turn exceptions into a message and FALSE,
 * and clear the modified flag on success; SaveModified reads that flag to decide whether to ask
 * the user. The view list governs lifetime, since losing the last view closes a document whose
 * m_bAutoDelete is set. Closing may delete the object, so a caller must not touch the document
 * afterwards.
 */
#include "platform/afx/document.h"

#include <algorithm>
#include <vector>

#include "platform/afx/archive.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/mem_file.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/view.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/win_app.h"
#include "platform/win/atomic_file.h"
#include "platform/win/path_map.h"
#include "platform/win/resource.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// A framework string with %1 replaced by the argument; the fallback when the table lacks it.
CString FormatPrompt(UINT nID, LPCWSTR lpszFallback, LPCWSTR lpszArg) {
    LPCWSTR lpszFormat = FindResourceString(nID);
    CString str = lpszFormat ? lpszFormat : lpszFallback;
    // Plain replacement and not formatting, so a percent sign in a file name does no harm; a null
    // argument becomes empty text.
    str.Replace(u"%1", lpszArg ? lpszArg : u"");
    return str;
}

}  // namespace

CDocument::~CDocument() {
    // Views outlive a document only by mistake; they must not point at it any more.
    for (POSITION pos = GetFirstViewPosition(); pos;) GetNextView(pos)->m_pDocument = nullptr;
    // Makes the template drop its pointer; a single-document template then creates a new document
    // at the next open.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR lpszTitle) {
    m_strTitle = lpszTitle ? lpszTitle : u"";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName ? lpszPathName : u"";
    // ReverseFind gives -1 when nothing is found, so the larger result is the last separator of
    // either kind. In "C:\a/b.txt" these are 2 and 4, and the title starts at 5: "b.txt". A bare
    // name gives -1 and is taken whole from 0.
    int nSlash = std::max(m_strPathName.ReverseFind(u'\\'), m_strPathName.ReverseFind(u'/'));
    SetTitle(m_strPathName.Mid(nSlash + 1));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    // The view must be on the list before OnChangedViewList runs, or an auto-deleting document
    // would find the list empty and close.
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    // A view that is not listed is ignored, so removing it twice does not close the document
    // twice.
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // Has to come last: it may delete this document.
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    // A document nobody shows any more goes away.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        // The object may no longer exist here, so no member may be used.
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* pView = GetNextView(pos);
        if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        // The position moves on before OnUpdate is called, so a view may take itself off the list
        // there. A null sender leaves no view out.
        CView* pView = GetNextView(pos);
        if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
    }
}

// The title is left alone; the template sets it before calling. With the path empty, the next save
// asks for a name.
BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName) {
    CFile file;
    CFileException fe;
    // A file that cannot be opened is reported before anything is discarded, so contents and
    // modified flag stay as they were. CSingleDocTemplate::OpenDocumentFile depends on this.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // Until the load completes the contents are neither the old document nor the file.
    SetModifiedFlag(TRUE);
    try {
        CWaitCursor wait;
        // bNoFlushOnDelete keeps the archive's destructor from flushing while an exception
        // unwinds, which is why Close is called explicitly.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException& e) {
        file.Abort();
        // Drops whatever was half read. The modified flag is not reset to FALSE here, which tells
        // the caller that the old contents are lost.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    file.Close();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR lpszPathName) {
    // The document is written in memory first and then replaces the file in one step, so a save
    // that fails halfway leaves the previous file intact.
    try {
        CWaitCursor wait;
        CMemFile mem;
        {
            CArchive ar(&mem, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            // Flushes the archive's buffer into the memory file; without it the end of the data
            // could be missing from the copy below.
            ar.Close();
        }
        std::vector<BYTE> bytes(size_t(mem.GetLength()));
        // Writing left the position at the end, so reading has to start over.
        mem.SeekToBegin();
        // A document that writes nothing gives an empty vector; the read is skipped and the file
        // is replaced with zero bytes.
        if (!bytes.empty()) mem.Read(bytes.data(), UINT(bytes.size()));
        std::string strNative;
        // A null or unusable path is thrown as a file exception, so it is reported by the same
        // handler as a failed write.
        if (!lpszPathName || !MapDevicePathForUse(lpszPathName, strNative))
            AfxThrowFileException(CFileException::badPath, -1, lpszPathName);
        if (int nErr = ReplaceWholeFile(strNative, bytes.data(), bytes.size()))
            AfxThrowFileException(CFileException::OsErrorToException(nErr), nErr, lpszPathName);
    } catch (CException& e) {
        ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Reached only after the file has been replaced; a failed save leaves the document marked as
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Closing the frames removes the views; the document must survive that until the end.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, removing the last view does not start a second OnCloseDocument from
    // OnChangedViewList inside this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        // A view that closing its frame did not remove is taken off here, so the loop ends.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Must stay the last statement, as no member exists after it.
    if (m_bAutoDelete) delete this;
}

void CDocument::ReportSaveLoadException(LPCWSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    // The thrower of a user exception has already told the user.
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;
    WCHAR szMessage[512];
    CString strPrompt;
    // Only file and archive exceptions supply their own text. Others, or one without a message,
    // get the general prompt with the path; an nIDPDefault of 0 chooses that prompt by bSaving.
    if (e && (e->IsKindOf(RUNTIME_CLASS(CFileException)) || e->IsKindOf(RUNTIME_CLASS(CArchiveException))) &&
        e->GetErrorMessage(szMessage, 512)) {
        strPrompt = szMessage;
    } else {
        strPrompt = FormatPrompt(
            nIDPDefault ? nIDPDefault : (bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC),
            bSaving ? u"%1 문서를 저장할 수 없습니다." : u"%1 문서를 열 수 없습니다.", lpszPathName);
    }
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION);
}

// TRUE means the caller may go on: nothing was modified, the save succeeded, or the user chose not
// to save. FALSE means a cancel or a failed save, and the caller must stop.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt = FormatPrompt(AFX_IDP_ASK_TO_SAVE, u"%1의 변경 내용을 저장하시겠습니까?", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
        case IDCANCEL:
            return FALSE;
        case IDYES:
            return DoFileSave();
        default:
            return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

BOOL CDocument::DoSave(LPCWSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : u"";
    if (newName.IsEmpty()) {
        CWinApp* pApp = AfxGetApp();
        // newName goes into the prompt as the suggestion and comes back as the chosen path. A
        // document never saved suggests its title.
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!pApp || !pApp->DoPromptFileName(newName, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
    }
    if (!OnSaveDocument(newName)) return FALSE;
    // The path changes only after a successful write, so a failed Save As stays tied to the old
    // file. With bReplace FALSE the document keeps its path and title.
    if (bReplace) SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    // A document without a path passes null, which makes Save ask for a name just as Save As does.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strPathName));
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own message map comes first; the template sees only commands left unhandled.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
