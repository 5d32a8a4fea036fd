/*
 * Creates documents, frames and views from runtime classes and ties each document to its template.
 * The base class does the creating and walks the documents through two position functions that a
 * derived class supplies; the single-document class answers them from the one pointer it holds.
 * Opening runs in a fixed order: obtain the document, obtain a frame, empty or load the contents,
 * then update the views. The document comes before the frame because the creation context hands it
 * on. A document also reports its own destruction back here, which is how the held pointer gets
 * cleared.
 */
#include "platform/afx/doc_template.h"

#include "platform/afx/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/win_app.h"
#include "platform/win/resource.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    // Without such a string m_strDocStrings stays empty; GetDocString then succeeds with empty
    // text for the first part and fails for the others.
    if (LPCWSTR lpsz = FindResourceString(nIDResource)) m_strDocStrings = lpsz;
}

CDocTemplate::~CDocTemplate() = default;

// Skips index newlines and returns the text up to the next one. With "Main\nDraw\n\n" and index 1,
// the part starts at 5, the next newline is at 9, and the result is "Draw". Index 2 gives an empty
// string and TRUE; FALSE means that there are too few parts.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < int(index); i++) {
        int nNext = m_strDocStrings.Find(u'\n', nStart);
        if (nNext < 0) return FALSE;
        nStart = nNext + 1;
    }
    int nEnd = m_strDocStrings.Find(u'\n', nStart);
    // The last part need not end in a newline; it then runs to the end of the string.
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    // The document's destructor uses this pointer to take itself off the template.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    if (!pObject) return nullptr;
    // The class comes from whoever built the template, so its kind is checked before the
    // static_cast depends on it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    auto* pDoc = static_cast<CDocument*>(pObject);
    // Virtual, so a derived template also records the document here.
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on this stack and is valid only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    if (!pObject) return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame whose creation fails has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document that refuses; those saved before it stay saved.
BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (!GetNextDoc(pos)->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing a document removes it from the template, so the first one is taken each time.
    for (POSITION pos = GetFirstDocPosition(); pos; pos = GetFirstDocPosition()) {
        CDocument* pDoc = GetNextDoc(pos);
        // Read beforehand, because an auto-deleting document is gone after OnCloseDocument and may
        // not be touched.
        BOOL bAutoDelete = pDoc->m_bAutoDelete;
        pDoc->OnCloseDocument();
        // A document that survives closing is still listed; without this the loop would find it
        // again for ever.
        if (!bAutoDelete) RemoveDocument(pDoc);
    }
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // An auto-deleting document calls RemoveDocument from its destructor, which clears m_pOnlyDoc;
    // hence the second test below. The virtual call still lands in this class, since its
    // destructor is only beginning.
    if (m_pOnlyDoc) m_pOnlyDoc->OnCloseDocument();
    // A document that does not delete itself stays with its owner, without a template.
    if (m_pOnlyDoc) RemoveDocument(m_pOnlyDoc);
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document must not lose the one held.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

// The position is the document pointer itself, so it stays valid only as long as the document
// does.
POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* pDoc = reinterpret_cast<CDocument*>(rPos);
    // There is no second document, so a null position ends the caller's loop after one step.
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString strTitle;
    if (!GetDocString(strTitle, docName) || strTitle.IsEmpty()) {
        LPCWSTR lpsz = FindResourceString(AFX_IDS_UNTITLED);
        strTitle = lpsz ? lpsz : u"제목 없음";
    }
    pDocument->SetTitle(strTitle);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (m_pOnlyDoc) {
        // The one document is reused: its unsaved changes come first.
        pDocument = m_pOnlyDoc;
        // Refused when the user cancels or the save fails; nothing has been changed by then.
        if (!pDocument->SaveModified()) return nullptr;
        CWnd* pMain = AfxGetMainWnd();
        if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) pFrame = static_cast<CFrameWnd*>(pMain);
    } else {
        pDocument = CreateNewDocument();
        if (!pDocument) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        bCreated = TRUE;
    }

    if (!pFrame) {
        // The document must not delete itself while its first frame comes and goes.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // With the flag on, losing its last view would make OnChangedViewList close and delete the
        // document, which the lines below still use.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            // Only a document made in this call is deleted; its destructor also takes it off the
            // template.
            if (bCreated) delete pDocument;
            return nullptr;
        }
    }

    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Closing the frame removes its views, and an auto-deleting document goes with the
            // last of them, so pDocument must not be used after this.
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        BOOL bWasModified = pDocument->IsModified();
        // Cleared so that the flag can serve as a signal: OnOpenDocument sets it once the old
        // contents are discarded. After a failure, FALSE therefore means that the file was never
        // opened.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // Nothing was read: the old contents are still there.
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are gone: the document becomes a new empty one.
                SetDefaultTitle(pDocument);
                // Also clears the path, so a later save cannot overwrite the earlier file without
                // asking for a name.
                pDocument->OnNewDocument();
            }
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }

    CWinApp* pApp = AfxGetApp();
    // Set before the first update, so that views can already find the main window, and so that the
    // next open finds this frame to reuse.
    if (bCreated && pApp && !pApp->m_pMainWnd) pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
