/*
 * Sets up, binds, copies and stores the context that ties editing and drawing to one document and
 * its view state. Attach borrows the document's caret, selection and attribute tables as raw
 * pointers, so they stay valid only as long as the document holds them; the page origins alone are
 * owned here. Loaded values pass range checks before use, and zoom goes through ClampZoom both at
 * start-up and on load.
 */
#include "model/context/tal_op.h"

#include "model/base/object_services.h"

#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/document/document.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/vector_array.h"
#include "model/settings/app_env.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLTalOp, CObject, VERSIONABLE_SCHEMA | 0)

// Both are held in full: a byte would wrap below about 30 percent zoom.
int g_nHitTolerancePx = 5;

// Set while drawing goes to a printer: screen-only marks are neither drawn nor hit.
BOOL g_bPrinting = FALSE;

namespace {

// An A4 page with 1 mm on every side.
const SIZE kDefaultWork = {12020, 16952};

// Wider than TLEditMode: every value from 0 to 43 passes, named or not, as does 112; 44 and -1
// fail.
BOOL IsKnownMode(int mode) {
    return (mode >= MODE_SELECT && mode <= 43) || mode == MODE_TABLE;
}

// One field list serves both reading and writing, so the two directions cannot drift apart.
// Offsets are the stored layout; bytes 12-13, 36-43 and 46-47 have no field here.
template <class Io>
void TalOpFields(Io& io, TLTalOp& op) {
    io.U32(0, op.m_nDpiX);
    io.U32(4, op.m_nDpiY);
    for (DWORD i = 0; i < 4; ++i) io.U8(8 + i, op.m_ViewOption.m_byte[i]);
    io.I16(14, op.m_nZoom);
    io.I16(16, op.m_nFirstPage);
    io.I16(18, op.m_nLastPage);
    io.I32(20, op.m_ptScroll.x);
    io.I32(24, op.m_ptScroll.y);
    io.I32(28, op.m_szWork.cx);
    io.I32(32, op.m_szWork.cy);
    io.I16(44, op.m_nMode);
}

}  // namespace

TLTalOp::TLTalOp() {
    InitViewState();
    m_pPageOrigins = new TLVectorArray;
}

// The drop caret may still refer to this context, so it is forgotten first. The bound document
// objects are not deleted.
TLTalOp::~TLTalOp() {
    ForgetDropCaretOf(this);
    delete m_pPageOrigins;
}

// Out-of-range values do not go to the nearest limit: 401 gives 100, not 400. The test runs on the
// int, before narrowing to short.
short TLTalOp::ClampZoom(int zoom) {
    return short(zoom >= 10 && zoom <= 400 ? zoom : 100);
}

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

// A null document clears every binding; m_pView is left as it was.
void TLTalOp::Attach(CTalDoc* doc) {
    m_pDoc = doc;
    m_pCaret = doc ? doc->m_pCaret.get() : nullptr;
    m_pSelection = doc ? doc->m_pSelectionSet.get() : nullptr;
    m_pTextAtts = doc ? doc->m_pTextAttArray.get() : nullptr;
    m_pParaAtts = doc ? doc->m_pParaAttArray.get() : nullptr;
    m_pStyles = doc ? doc->m_pStyleAttArray.get() : nullptr;
    m_pBullets = doc ? doc->m_pBulletArray.get() : nullptr;
    if (m_pCaret) m_pCaret->SetOwner(this, FALSE);
}

// Bindings are shared, not duplicated, and the caret's owner is not changed as Attach does.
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
    // Copied by content because each context deletes its own array.
    if (m_pPageOrigins && src.m_pPageOrigins) m_pPageOrigins->CopyFrom(*src.m_pPageOrigins);
    m_nDpiX = src.m_nDpiX;
    m_nDpiY = src.m_nDpiY;
    m_ViewOption = src.m_ViewOption;
    m_nZoom = src.m_nZoom;
    m_nFirstPage = src.m_nFirstPage;
    m_nLastPage = src.m_nLastPage;
    m_ptScroll = src.m_ptScroll;
    m_szWork = src.m_szWork;
    // The cached reach is valid only for the page array it was measured on, so both are copied
    // together.
    m_WorkReach = src.m_WorkReach;
    m_pWorkPages = src.m_pWorkPages;
    m_nAltZoom = src.m_nAltZoom;
    m_ptAltScroll = src.m_ptAltScroll;
    m_szAltWork = src.m_szAltWork;
    m_nMode = src.m_nMode;
    m_nTemplate = src.m_nTemplate;
    m_nTool = src.m_nTool;
    m_nPrevTool = src.m_nPrevTool;
    m_nCurPage = src.m_nCurPage;
}

void TLTalOp::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_TALOP);
    SerializeFields(ar, block, TALOP_RECORD_SIZE, IDS_ERR_READ_TALOP,
                    [this](auto& io) { TalOpFields(io, *this); });
    if (ar.IsLoading()) {
        // Stored values are not trusted: the zoom divides every conversion, the pages index arrays.
        m_nZoom = ClampZoom(m_nZoom);
        // The first page is settled before the last is compared with it: stored 0 and -3 become 1
        // and 1.
        if (m_nFirstPage < 1) m_nFirstPage = 1;
        if (m_nLastPage < m_nFirstPage) m_nLastPage = m_nFirstPage;
        if (!IsKnownMode(m_nMode)) m_nMode = MODE_TEXT;
        if (m_nDpiX == 0 || m_nDpiX > 4800) m_nDpiX = UINT(g_ScreenInfo.m_nLogPixelsX);
        if (m_nDpiY == 0 || m_nDpiY > 4800) m_nDpiY = UINT(g_ScreenInfo.m_nLogPixelsY);
    }
    // The origins follow the fixed record in the archive, in both directions.
    if (m_pPageOrigins) m_pPageOrigins->Serialize(ar);
}

TLUndoManager* TLTalOp::GetUndoManager() const {
    return m_pDoc ? m_pDoc->m_pUndoManager.get() : nullptr;
}

void TLTalOp::SetFrameSelectMode(BOOL keepCaret) {
    m_nMode = MODE_TEXT;
    DeselectAll();
    m_nPrevTool = m_nTool;
    if (m_pCaret && !keepCaret) m_pCaret->Hide();
}

// The table engine belongs to the document, so it is pointed at this context before being
// returned; null without a document or engine.
TLTableOP* TLTalOp::SetActive() {
    TLTableOP* engine = m_pDoc ? m_pDoc->m_pTableOP.get() : nullptr;
    if (engine) g_ObjectServices.SetTableOpOwner(engine, this);
    return engine;
}

// The new point is cut to the maxima before comparing, so a push against the limit counts as no
// move: x 100 to 130 with xMax 100 and y unchanged gives 1. Lower bounds are not checked.
int ClassifyMove(const void*, int x0, int y0, int x1, int y1, int xMax, int yMax) {
    if (x1 > xMax) x1 = xMax;
    if (y1 > yMax) y1 = yMax;
    if (x0 == x1 && y0 == y1) return 1;
    if (x0 == x1) return 4;
    if (y0 == y1) return 2;
    return 3;
}
