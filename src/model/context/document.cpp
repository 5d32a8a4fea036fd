// The document's life: its contents made, freed and reset, its storage, title and modified state,
// and what a new or closing document does.
#include "model/document/document.h"

#include <algorithm>
#include <cstring>

#include "model/base/object_services.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/font_cache.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/grap_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"
#include "model/settings/pagination.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/ole/storage.h"
#include "platform/win/res_loaders.h"
#include "platform/win/resource.h"
#include "res/command_ids.h"
#include "res/string_ids.h"

IMPLEMENT_DYNCREATE(CTalDoc, CDocument)

BEGIN_MESSAGE_MAP(CTalDoc, CDocument)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW_DIALOG, &CTalDoc::OnUpdateFileNew)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CTalDoc::OnUpdateFileOpen)
END_MESSAGE_MAP()

CTalDoc::CTalDoc() : m_pAnchorCache(std::make_unique<TLAnchorCache>()) {
    // The parts have to exist before the defaults are applied; DeleteContents keeps the same
    // order.
    CreateContents();
    ApplyNewDocumentDefaults();
    m_lpRootStg = nullptr;
    m_bRemember = TRUE;
    m_bSameAsLoad = TRUE;
    GetTemplateDocuments().push_back(this);
}

CTalDoc::~CTalDoc() {
    std::vector<CTalDoc*>& docs = GetTemplateDocuments();
    // Leaves the list before anything is freed, so a NoteObjectFreed during the teardown no longer
    // reaches this document.
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    FreeContents();
    ReleaseStorage();
}

// Expects the parts to be gone or never made: assigning over living ones would free them in this
// order and not in the one FreeContents keeps. Views, storage and the anchor cache are not
// touched.
void CTalDoc::CreateContents() {
    m_pPagination = std::make_unique<TLPagination>();
    m_pTypesetInfo = std::make_unique<TLTypesetInfo>();
    m_pFontArray = std::make_unique<TLFontArray>();
    m_pParaAttArray = std::make_unique<TLParaAttArray>();
    m_pTextAttArray = std::make_unique<TLTextAttArray>();
    m_pStyleAttArray = std::make_unique<TLStyleAttArray>();
    m_pGrapAtt = std::make_unique<TLGrapAtt>();
    m_pMasterPages = std::make_unique<TLPageArray>(this);
    m_pBodyPages = std::make_unique<TLPageArray>(this);
    m_pAnchoredFrames = std::make_unique<TLFrameList>();
    m_pAnchoredFrames->m_pOwnerDoc = this;
    m_pBulletArray = std::make_unique<TLBulletArray>();
    m_pTalOp = std::make_unique<TLTalOp>();
    m_pTableOP.reset(g_ObjectServices.NewTableOp());
    m_pCaret = std::make_unique<TLCaret>();
    m_pSelectionSet = std::make_unique<TLSelectionSet>();
    m_pUndoManager.reset(g_ObjectServices.NewUndoManager());

    m_pFormInfo.reset();
    m_pTalOp->Attach(this);
    m_pTalOp->m_pView = nullptr;
    m_dwFlags = 0;
    m_pMasterPages->ClearMasterRefs();

    m_strComment.Empty();
    m_dwDocProp1 = 0;
    m_dwDocProp2 = DWORD(-1);
    m_rcFlowMargin = {0, 0, 0, 0};
    m_nLayoutMark = 0;
    m_nSaveFormat = 0;
    // With no supplied ids the first frame gets 1, which leaves 0 free to mean no id, as the kept
    // frame ids use it.
    m_nLastFrameId = 0;
    m_strDocNote.Empty();
    static const BYTE kDocOptions[4] = {0, 0, 1, 27};
    std::memcpy(m_abDocOptions, kDocOptions, sizeof m_abDocOptions);
    m_nViewState = 0;
    m_bChangeMark = 0;
    m_nChosenFormat = 0;
    m_strSourcePath.Empty();
    m_nPendingPage = 0;
    // All bits set is not an RGB value, so it cannot be mistaken for a page colour.
    m_crPage = COLORREF(-1);
    // A reset through DeleteContents takes a new number as well, so a clip filled from the earlier
    // contents no longer matches this document.
    m_nSerialNo = ++g_ScreenInfo.m_nDocCounter;
    std::memset(m_abPwDigest, 0, sizeof m_abPwDigest);
    m_bPwCheck = 0;
    // The cache is global, so this empties it for the other open documents too.
    g_FontCache.RemoveAll();
}

// Order matters throughout: views first, then what points into the pages, then the pages, and the
// attribute and font arrays last. Also run by the destructor, so it leaves nothing behind that
// needs CreateContents.
void CTalDoc::FreeContents() {
    DetachViews();
    // The caret and the undo history point into the pages: they go first.
    m_pCaret.reset();
    m_pSelectionSet.reset();
    m_pTalOp.reset();
    m_pUndoManager.reset();
    m_pTableOP.reset();
    m_pBulletArray.reset();
    // Anchored frames hold lines that pages' anchors refer to by id only; pages go first.
    m_pBodyPages.reset();
    m_pMasterPages.reset();
    m_pAnchoredFrames.reset();
    // The vector holds plain pointers and owns these pages, so they must be deleted before it is
    // cleared.
    for (TLPage* page : m_droppedPages) delete page;
    m_droppedPages.clear();
    // Both lists hold ids of the old numbering, which CreateContents starts again from 0.
    m_frameIdSupply.clear();
    m_keptFrameIds.clear();
    m_pGrapAtt.reset();
    m_pStyleAttArray.reset();
    m_pTextAttArray.reset();
    m_pParaAttArray.reset();
    m_pFontArray.reset();
    m_pTypesetInfo.reset();
    m_pPagination.reset();
    m_pFormInfo.reset();
    // Positions remembered in the anchor cache point into what has just gone.
    TE::ResetAnchorCache(this);
    // New lines and frames may land at the old addresses. The edit count lets caches that compare
    // addresses, such as the one keyed by TLFormatStateKey, tell them apart.
    NoteEdit();
}

// Resets the document while the object lives on, as the framework does before a new or opened
// file. Views come back last, when the parts are complete, and stay off while a hold is in force.
void CTalDoc::DeleteContents() {
    FreeContents();
    CreateContents();
    ApplyNewDocumentDefaults();
    AttachViews();
}

// Holds are counted and each TRUE needs its FALSE: after two holds the first release leaves 1 and
// the views stay off, the second reaches 0 and attaches them. A hold by itself detaches nothing.
void CTalDoc::HoldViews(BOOL hold) {
    m_nViewHolds += hold ? 1 : -1;
    AttachViews();
}

void CTalDoc::DetachViews() {
    if (m_bViewsDetached) return;
    m_bViewsDetached = TRUE;
    for (POSITION pos = GetFirstViewPosition(); pos;) g_ShellServices.DetachView(GetNextView(pos));
}

void CTalDoc::AttachViews() {
    if (!m_bViewsDetached || m_nViewHolds > 0) return;
    m_bViewsDetached = FALSE;
    for (POSITION pos = GetFirstViewPosition(); pos;) g_ShellServices.AttachView(GetNextView(pos));
}

void CTalDoc::SetStorage(IStorage* storage) {
    // The new reference is taken before the old one is dropped, so passing the storage already
    // held cannot destroy it in between.
    if (storage) storage->AddRef();
    ReleaseStorage();
    m_lpRootStg = storage;
}

void CTalDoc::ReleaseStorage() {
    if (!m_lpRootStg) return;
    IStorage* storage = m_lpRootStg;
    // Cleared before Release, so that a call coming back in finds no storage to release twice.
    m_lpRootStg = nullptr;
    storage->Release();
}

void CTalDoc::SetTitle(LPCWSTR) {
    // Every document carries the program's name, whatever its file is called.
    CDocument::SetTitle(FindResourceString(IDS_APP_NAME));
}

void CTalDoc::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
    CDocument::SetPathName(lpszPathName, bAddToMRU);
}

BOOL CTalDoc::IsModified() {
    return m_bModified;
}

void CTalDoc::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
    // Clearing the modified flag leaves DOC_CHANGED set in m_dwFlags.
    if (bModified) {
        NoteChange();
        m_dwFlags |= DOC_CHANGED;
        m_bChangeMark = 0;
    }
}

BOOL CTalDoc::OnNewDocument() {
    if (CWnd* main = AfxGetMainWnd())
        main->SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(1)), FALSE);
    // The base class calls DeleteContents, so from here on the parts are new ones.
    if (!CDocument::OnNewDocument()) return FALSE;
    // A new document lives in a compound file without a name, gone when released.
    ReleaseStorage();
    IStorage* storage = nullptr;
    // The created storage arrives with one reference, which the document takes over without
    // AddRef. If creation fails, the document goes on with a null storage.
    if (StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE,
                         0, &storage) == S_OK)
        m_lpRootStg = storage;
    m_pStyleAttArray->ResolveFontIndices(m_pFontArray.get());
    return m_pBodyPages->GetPage(1) && m_pMasterPages->GetPage(1);
}

void CTalDoc::OnCloseDocument() {
    if (m_nSerialNo == g_ScreenInfo.m_nActiveDocNo) {
        g_ScreenInfo.m_nActiveDocNo = 0;
        g_ShellServices.ForgetActiveView();
    }
    // The clip knows its source by serial number, so only a clip taken from this document is
    // asked, and its offer is withdrawn when the answer is 1.
    if (g_pInternalClip && g_pInternalClip->m_bOffered && g_pInternalClip->m_nSourceDoc == m_nSerialNo &&
        g_pInternalClip->NeedsRenderOnClose(this) == 1)
        g_pInternalClip->m_bOffered = FALSE;
    const BOOL bAutoDelete = m_bAutoDelete;
    // The base class would delete the document at the end of its own close. Switching that off
    // keeps the object alive for ReleaseStorage, and the saved flag then decides on the delete.
    m_bAutoDelete = FALSE;
    CDocument::OnCloseDocument();
    ReleaseStorage();
    if (bAutoDelete) delete this;
}

void CTalDoc::OnUpdateFileNew(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CTalDoc::OnUpdateFileOpen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

// The call does not say whose object was freed, so each registered document counts it as an edit.
void CTalDoc::NoteObjectFreed() {
    for (CTalDoc* doc : GetTemplateDocuments()) doc->NoteEdit();
}
