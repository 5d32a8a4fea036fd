/*
 * Holds the state of one operation context: resolution, zoom, visible pages, scroll position, mode
 * and view options, together with pointers into the attached document. Attach fills the document
 * pointers, and CopyState shares them with another context. The page origins are the exception,
 * being created and deleted by each object. Only part of the state is stored, and loading brings
 * it into range before it is used.
 */
#include "model/tal_op.h"

#include "editing/caret.h"
#include "files/tal_doc.h"
#include "layout/draw_scale.h"
#include "model/app_env.h"
#include "model/mem_helpers.h"
#include "model/record_block.h"
#include "model/selection_set.h"
#include "model/vector_array.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"
#include "shell/screen_info.h"
#include "shell/tal_view.h"

IMPLEMENT_SERIAL(TLTalOp, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// An A4 page with 1 mm on every side.
const SIZE kDefaultWork = {12020, 16952};

BOOL IsKnownMode(int mode) {
    return (mode >= MODE_SELECT && mode <= 43) || mode == MODE_TABLE;
}

}  // namespace

TLTalOp::TLTalOp() {
    InitViewState();
    m_pPageOrigins = new TLVectorArray;
}

TLTalOp::~TLTalOp() {
    delete m_pPageOrigins;
}

// A zoom outside 10 to 400 becomes 100 instead of the nearest limit: 5 and 500 both give 100.
short TLTalOp::ClampZoom(int zoom) {
    return short(zoom >= 10 && zoom <= 400 ? zoom : 100);
}

// Resets the view values only; the document pointers, the view and the page origins are not
// touched, so it does not detach the context.
void TLTalOp::InitViewState() {
    m_nDpiX = UINT(g_ScreenInfo.m_nLogPixelsX);
    m_nDpiY = UINT(g_ScreenInfo.m_nLogPixelsY);
    m_ViewOption.SetDefaults();
    m_nZoom = ClampZoom(g_AppEnv.GetShort(ENV_ZOOM));
    m_nFirstPage = m_nLastPage = 1;
    m_ptScroll = {0, 0};
    m_szWork = kDefaultWork;
    m_nAltZoom = m_nZoom;
    m_nAltFirstPage = m_nAltLastPage = 1;
    m_ptAltScroll = {0, 0};
    m_szAltWork = kDefaultWork;
    m_nMode = m_nTemplate = m_nTool = m_nPrevTool = m_nCurPage = 0;
}

// These pointers are borrowed from the document's smart pointers and must not be deleted here.
// They dangle once the document is gone, so the context has to be detached with nullptr or
// attached elsewhere before then.
void TLTalOp::Attach(CTalDoc* doc) {
    m_pDoc = doc;
    m_pCaret = doc ? doc->m_pCaret.get() : nullptr;
    m_pSelection = doc ? doc->m_pSelection.get() : nullptr;
    m_pTextAtts = doc ? doc->m_pTextAtts.get() : nullptr;
    m_pParaAtts = doc ? doc->m_pParaAtts.get() : nullptr;
    m_pStyles = doc ? doc->m_pStyles.get() : nullptr;
    m_pBullets = doc ? doc->m_pBullets.get() : nullptr;
    // The caret belongs to the document, so it is told which context it now works for.
    if (m_pCaret) m_pCaret->SetOwner(this, FALSE);
}

void TLTalOp::CopyState(const TLTalOp& src) {
    if (&src == this) return;
    m_pDoc = src.m_pDoc;
    m_pView = src.m_pView;
    m_pTextAtts = src.m_pTextAtts;
    m_pParaAtts = src.m_pParaAtts;
    m_pStyles = src.m_pStyles;
    m_pBullets = src.m_pBullets;
    m_pCaret = src.m_pCaret;
    m_pSelection = src.m_pSelection;
    // The contents are copied, not the pointer, because each context deletes its own array in the
    // destructor. The pointers above may be shared since they are not owned.
    if (m_pPageOrigins && src.m_pPageOrigins) m_pPageOrigins->CopyFrom(*src.m_pPageOrigins);
    m_nDpiX = src.m_nDpiX;
    m_nDpiY = src.m_nDpiY;
    m_ViewOption = src.m_ViewOption;
    m_nZoom = src.m_nZoom;
    m_nFirstPage = src.m_nFirstPage;
    m_nLastPage = src.m_nLastPage;
    m_ptScroll = src.m_ptScroll;
    m_szWork = src.m_szWork;
    m_nAltZoom = src.m_nAltZoom;
    m_ptAltScroll = src.m_ptAltScroll;
    m_szAltWork = src.m_szAltWork;
    m_nMode = src.m_nMode;
    m_nTemplate = src.m_nTemplate;
    m_nTool = src.m_nTool;
    m_nPrevTool = src.m_nPrevTool;
    m_nCurPage = src.m_nCurPage;
}

// The fixed record comes first and the page origins follow it in the archive, in both directions.
// The alternate view, the template, the tools and the current page are not part of the record and
// keep their present values on loading.
void TLTalOp::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_TALOP);
    if (ar.IsStoring()) {
        block.AllocBody(TALOP_RECORD_SIZE);
        block.SetDword(0, m_nDpiX);
        block.SetDword(4, m_nDpiY);
        for (DWORD i = 0; i < 4; ++i) block.SetByte(8 + i, m_ViewOption.m_byte[i]);
        block.SetShort(14, m_nZoom);
        block.SetShort(16, m_nFirstPage);
        block.SetShort(18, m_nLastPage);
        block.SetLong(20, m_ptScroll.x);
        block.SetLong(24, m_ptScroll.y);
        block.SetLong(28, m_szWork.cx);
        block.SetLong(32, m_szWork.cy);
        block.SetShort(44, m_nMode);
        block.Write(ar);
    } else {
        block.Read(ar, TALOP_RECORD_SIZE, IDS_ERR_READ_TALOP);
        m_nDpiX = block.GetDword(0);
        m_nDpiY = block.GetDword(4);
        for (DWORD i = 0; i < 4; ++i) m_ViewOption.m_byte[i] = block.GetByte(8 + i);
        // Stored values are not trusted: the zoom divides every conversion, the pages index arrays.
        m_nZoom = ClampZoom(block.GetShort(14));
        m_nFirstPage = block.GetShort(16);
        m_nLastPage = block.GetShort(18);
        // The first page is corrected before the last, which is measured against it: a stored pair
        // of 0 and -3 becomes 1 and 1.
        if (m_nFirstPage < 1) m_nFirstPage = 1;
        if (m_nLastPage < m_nFirstPage) m_nLastPage = m_nFirstPage;
        m_ptScroll = {block.GetLong(20), block.GetLong(24)};
        m_szWork = {block.GetLong(28), block.GetLong(32)};
        m_nMode = block.GetShort(44);
        if (!IsKnownMode(m_nMode)) m_nMode = MODE_TEXT;
        // A resolution of 0 or above 4800 is replaced by that of the present screen, each axis on
        // its own.
        if (m_nDpiX == 0 || m_nDpiX > 4800) m_nDpiX = UINT(g_ScreenInfo.m_nLogPixelsX);
        if (m_nDpiY == 0 || m_nDpiY > 4800) m_nDpiY = UINT(g_ScreenInfo.m_nLogPixelsY);
    }
    if (m_pPageOrigins) m_pPageOrigins->Serialize(ar);
}

TLUndoManager* TLTalOp::GetUndoManager() const {
    return m_pDoc ? m_pDoc->m_pUndoManager.get() : nullptr;
}

// The origin is set to zero, so a caller that draws a page elsewhere has to set it afterwards.
void TLTalOp::GetDrawContext(TLDrawScale* out) const {
    out->m_nDpiX = int(m_nDpiX);
    out->m_nDpiY = int(m_nDpiY);
    out->m_nZoom = m_nZoom;
    out->m_nOriginX = out->m_nOriginY = 0;
    out->m_pDoc = m_pDoc;
    out->m_ViewOption = m_ViewOption;
}

void TLTalOp::DeselectAll() {
    if (m_pSelection) m_pSelection->RemoveAll();
}

TLTableOP* TLTalOp::SetActive() {
    // The document has no table engine yet: table operations find none.
    return nullptr;
}

// Without a view there is no device context and the result is nullptr. A context obtained here
// goes back through ReleaseDC while the same view is still set, since that call uses the current
// m_pView.
HDC TLTalOp::GetDC() {
    return m_pView ? m_pView->GetViewDC() : nullptr;
}

void TLTalOp::ReleaseDC(HDC hdc) {
    if (m_pView) m_pView->ReleaseViewDC(hdc);
}
