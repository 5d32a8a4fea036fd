// The page loop of a paint and the drawing order of one page: master page, guides, paper outline,
// page number, margin marks, objects behind the text, body frames, master overlay, column lines,
// area frames, objects in front.
#include "layout/page_draw.h"

#include <algorithm>
#include <string>

#include "layout/device_length.h"
#include "layout/gdi_helpers.h"
#include "layout/typesetter.h"
#include "layout/view_flags.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "model/settings/draw_scale.h"
#include "model/settings/page_form.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"

BOOL g_bDrawingMasterPage = FALSE;

namespace {

// The paper in document units with its corner at 0, 0; empty when the page has no paper.
RECT PaperRect(const TLPage* page) {
    RECT r{0, 0, 0, 0};
    if (page->m_pPaper) r = RECT{0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
    return r;
}

// The pages a paint reaches: those shown, and a row of them on either side.
void PaintedPages(const TLTalOp* op, const TLPageArray* pages, int* first, int* last) {
    // Pages count from 1. With pages 4 and 5 shown and 3 across, the range is 1 to 8, cut to the
    // pages that exist. Without the multi-page view it reaches one page either way.
    const int across = op->m_ViewOption.Get(VO_MULTIPAGE) ? op->m_ViewOption.Get(VO_PAGES_ACROSS) : 1;
    *first = std::max(1, op->m_nFirstPage - across);
    *last = std::min(int(pages->GetSize()), op->m_nLastPage + across);
}

// Whether a paint on the screen fills the paper of its pages whole.
bool FillsPaper(const CTalDoc* doc) {
    // A colour of -1 means that none is set. This test has to agree with the two filling branches
    // in DrawPages, or PaperGroundRects would report paper that is not painted.
    const bool editingMaster = (doc->m_dwFlags & DOC_EDIT_MASTER) != 0;
    return doc->m_crPage != COLORREF(-1) ||
           g_AppEnv.GetDword(editingMaster ? ENV_MASTER_DESK_COLOR : ENV_DESK_COLOR) != DWORD(-1);
}

}  // namespace

std::vector<RECT> PaperGroundRects(CTalDoc* doc) {
    std::vector<RECT> out;
    TLTalOp* op = doc ? doc->m_pTalOp.get() : nullptr;
    TLPageArray* pages = op ? doc->GetCurPageArray() : nullptr;
    // An empty result covers printing too, as DrawPages fills no paper there.
    if (!pages || g_bPrinting || !FillsPaper(doc)) return out;
    int first = 0;
    int last = 0;
    PaintedPages(op, pages, &first, &last);
    for (int n = first; n <= last; ++n) {
        TLPage* page = pages->GetPage(n);
        // The same page choice as in DrawPages, but without its visibility test, so pages outside
        // the clip region are reported as well.
        if (!page || (g_pSinglePage && page != g_pSinglePage)) continue;
        RECT rect = PaperRect(page);
        op->DocRectToScreen(page, &rect);
        out.push_back(rect);
    }
    return out;
}

void CTalDoc::FillPageBackground(CDC* pDC, const RECT* rect, COLORREF colour) {
    if (!pDC || !rect) return;
    RECT r = *rect;
    // Takes a rectangle 2 pixels larger than the paper on each side, as DrawPages passes it, and
    // shrinks it back to the paper itself.
    InflateRect(&r, -2, -2);
    pDC->FillSolidRect(&r, colour);
}

void CTalDoc::DrawPages(CDC* pDC) {
    if (!pDC || !pDC->m_hDC || !m_pTalOp) return;
    TLTalOp* op = m_pTalOp.get();
    TLPageArray* pages = GetCurPageArray();
    if (!pages) return;
    int first = 0;
    int last = 0;
    PaintedPages(op, pages, &first, &last);
    const bool editingMaster = (m_dwFlags & DOC_EDIT_MASTER) != 0;

    TLDrawScale scale;
    // One scale serves all pages; only its origin is changed for each page in the loop.
    op->GetDrawContext(&scale);
    for (int n = first; n <= last; ++n) {
        TLPage* page = pages->GetPage(n);
        if (!page) continue;
        if (g_pSinglePage && page != g_pSinglePage) continue;
        // Set before anything of the page is drawn, and left at the last page reached when the
        // loop ends.
        g_nLayoutPageNumber = page->m_nPageNumber;

        RECT rect = PaperRect(page);
        // When printing, rect stays in document units; only the screen branch below makes use of
        // it.
        if (!g_bPrinting) op->DocRectToScreen(page, &rect);
        // On a printer the page starts at the device's own origin.
        scale.m_nOriginX = g_bPrinting ? 0 : rect.left;
        scale.m_nOriginY = g_bPrinting ? 0 : rect.top;
        // The outline's grey edge lies just outside the paper. Growing the rectangle by 2 makes a
        // paint that touches only this edge still draw the page: paper from 100 to 700 is tested
        // as 98 to 702.
        InflateRect(&rect, 2, 2);
        if (!g_bPrinting) {
            if (!pDC->RectVisible(&rect)) continue;
            if (m_crPage != COLORREF(-1)) {
                // Gets the grown rectangle, because FillPageBackground does the shrinking; the
                // other branch has to shrink a copy for itself.
                FillPageBackground(pDC, &rect, m_crPage);
            } else if (g_AppEnv.GetDword(editingMaster ? ENV_MASTER_DESK_COLOR : ENV_DESK_COLOR) !=
                       DWORD(-1)) {
                RECT paper = rect;
                InflateRect(&paper, -2, -2);
                pDC->FillSolidRect(&paper, g_AppEnv.GetDword(ENV_PAPER_COLOR));
            }
        }
        page->Draw(pDC, &scale, (page->m_dwFlags & PF_MASTER_APPLIES) != 0, true);
    }
}

// The order of the calls is the stacking order: what is drawn later covers what came before. The
// scale must already carry this page's origin, as the guides are placed by it.
void TLPage::Draw(CDC* pDC, TLDrawScale* scale, bool useMaster, bool decorate) {
    if (!pDC || !pDC->m_hDC || !scale || !scale->m_pDoc) return;
    CTalDoc* doc = scale->m_pDoc;
    const bool editingMaster = (doc->m_dwFlags & DOC_EDIT_MASTER) != 0;
    RECT pageRect = PaperRect(this);
    scale->TwipsToDeviceRect(&pageRect, true);

    TLPage* master = nullptr;
    // While master pages are being edited, none is laid under the page, and the page number is
    // left out as well.
    if (useMaster && !editingMaster) master = GetMasterPage(doc);
    if (master) {
        // The flag goes back to its former value at the end of this block, before the page's own
        // contents are drawn.
        const ScopedOverride drawingMaster(g_bDrawingMasterPage, TRUE);
        master->DrawGuides(pDC, scale, &pageRect, true);
        if (master->m_pObjectFrames) master->m_pObjectFrames->DrawFrames(pDC, scale, -1);
    }
    if (decorate && !g_bPrinting) {
        DrawGuides(pDC, scale, &pageRect, false);
        DrawPaperOutline(pDC, scale, &pageRect);
    }
    if (!editingMaster) DrawPageNumber(pDC, scale, &pageRect);
    DrawMarginMarks(pDC, scale, &pageRect);

    // The object frames are drawn in two passes, 1 here for those behind the text and 0 at the end
    // for those in front. The lists drawn with -1 get a single pass.
    if (m_pObjectFrames) m_pObjectFrames->DrawFrames(pDC, scale, 1);
    if (m_pBodyFrames) m_pBodyFrames->DrawFrames(pDC, scale, -1);
    // Master objects marked as overlay lie over the body text of letter-paper forms.
    if (master && master->m_pObjectFrames && (doc->m_dwFlags & DOC_FORM_OVERLAY) && doc->m_pFormInfo &&
        doc->m_pFormInfo->m_byKind == FORM_KIND_LETTER) {
        // These frames are in the list already handed to DrawFrames under the body; this pass lays
        // the overlay ones on top of it.
        TLFrameList* list = master->m_pObjectFrames;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
            if (TLFrame::IsOverlayFrame(f)) f->Draw(pDC, scale);
    }
    // Drawn after the body and the overlay, yet before the area frames, which can therefore cover
    // the lines.
    DrawColumnLines(pDC, scale);
    if (m_pAreaFrames) m_pAreaFrames->DrawFrames(pDC, scale, -1);
    if (m_pObjectFrames) m_pObjectFrames->DrawFrames(pDC, scale, 0);
}

void TLPage::DrawGuides(CDC* pDC, TLDrawScale* scale, const RECT* pageRect, bool fromMaster) {
    if (!pDC || !scale || !pageRect || g_bPrinting || !scale->m_ViewOption.Get(VO_GUIDES_SHOWN)) return;
    const COLORREF colour = g_AppEnv.GetDword(fromMaster ? ENV_MASTER_GUIDE_COLOR : ENV_GUIDE_COLOR);
    // The counts are held to the size of the guide arrays, so a bad count cannot lead the loops
    // past their end.
    const int nH = std::clamp(m_nHGuides, 0, MAX_GUIDES);
    const int nV = std::clamp(m_nVGuides, 0, MAX_GUIDES);
    for (int i = 0; i < nH; ++i) {
        const int y = DeviceLengthY(scale, m_nHGuide[i]) + scale->m_nOriginY;
        // Guide positions are relative to the page and get the origin added. A guide at or beyond
        // the page's bottom edge is skipped, as are vertical ones at the right edge; the others
        // are strips one pixel thick.
        if (y < pageRect->bottom)
            FillRectPattern(pDC->m_hDC, pageRect->left, y, pageRect->right, y + 1, 4, colour);
    }
    for (int i = 0; i < nV; ++i) {
        const int x = DeviceLengthX(scale, m_nVGuide[i]) + scale->m_nOriginX;
        if (x < pageRect->right)
            FillRectPattern(pDC->m_hDC, x, pageRect->top, x + 1, pageRect->bottom, 4, colour);
    }
}

void TLPage::DrawPaperOutline(CDC* pDC, TLDrawScale* scale, const RECT* pageRect) {
    if (!pDC || !pDC->m_hDC || !scale || !pageRect) return;
    HDC dc = pDC->m_hDC;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Rectangle also fills its inside with the current brush; the null brush keeps the paper
    // colour and the guides already drawn.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, pageRect->left, pageRect->top, pageRect->right, pageRect->bottom);
    HPEN grey = CreatePen(PS_SOLID, 2, RGB(0x80, 0x80, 0x80));
    SelectObject(dc, grey);
    // The grey lines run one pixel outside the bottom and right edges and start 2 pixels in from
    // the corners, which gives the paper a shadow.
    MoveToEx(dc, pageRect->left + 2, pageRect->bottom + 1, nullptr);
    LineTo(dc, pageRect->right + 1, pageRect->bottom + 1);
    MoveToEx(dc, pageRect->right + 1, pageRect->top + 2, nullptr);
    LineTo(dc, pageRect->right + 1, pageRect->bottom + 1);
    // The old pen has to be back in the device context before the grey one is deleted, since GDI
    // objects must not be deleted while selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(grey);

    if (!g_AppEnv.GetByte(ENV_SHOW_PAPER_NAME) || !m_pPaper) return;
    LPCWSTR name = GetStandardPaperName(m_pPaper->m_nKind);
    // The label is the paper's name followed by its orientation; a kind without a standard name
    // shows the orientation alone.
    std::u16string label = name ? name : u"";
    label += m_pPaper->m_bLandscape ? u", 가로" : u", 세로";
    RECT r{pageRect->left + 8, pageRect->top + 8, pageRect->left + 8, pageRect->top + 8};
    DrawTextWithFont(dc, &r, label.c_str(), 12, DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0, RGB(0x80, 0x80, 0x80),
                     u"바탕", TRANSPARENT);
}

void TLPage::DrawMarginMarks(CDC* pDC, TLDrawScale* scale, const RECT* pageRect) {
    if (!pDC || !pDC->m_hDC || !scale || !pageRect || !m_pPaper || !(m_pPaper->m_wMarkFlags & 1)) return;
    const RECT& m = m_pPaper->m_rcLengths;
    // With all four lengths zero the crosses would fall on the paper's own corners, so none are
    // drawn.
    if (!m.left && !m.top && !m.right && !m.bottom) return;
    // Each length is measured inwards from its own edge. On a page from 0 to 600, left and right
    // lengths of 50 pixels put the crosses at 50 and 550.
    const int left = pageRect->left + DeviceLengthX(scale, m.left);
    const int right = pageRect->right - DeviceLengthX(scale, m.right);
    const int top = pageRect->top + DeviceLengthY(scale, m.top);
    const int bottom = pageRect->bottom - DeviceLengthY(scale, m.bottom);
    // About 5 mm on paper, an even number of pixels so that the cross stays centred.
    const int arm = g_bPrinting ? DeviceLengthX(scale, MulDiv(5, 14400, 254)) & ~1 : 8;
    HGDIOBJ oldPen = SelectObject(pDC->m_hDC, GetStockObject(BLACK_PEN));
    DrawCrossMark(pDC, left, top, arm);
    DrawCrossMark(pDC, left, bottom, arm);
    DrawCrossMark(pDC, right, top, arm);
    DrawCrossMark(pDC, right, bottom, arm);
    SelectObject(pDC->m_hDC, oldPen);
}

// True for two frame kinds, and for a frame of any kind that carries FF_NO_SHADOW. TLPage::Draw
// picks the master frames to repeat over the body by it.
BOOL TLFrame::IsOverlayFrame(const TLFrame* frame) {
    if (!frame) return FALSE;
    return frame->m_nKind == 11 || frame->m_nKind == 13 || (frame->m_dwFlags & FF_NO_SHADOW) != 0;
}
