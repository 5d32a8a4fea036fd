// Separator lines of the note, header and footer areas and above the endnotes of a body column.
#include "drawing/draw_obj.h"
#include "layout/frame_draw.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/header_footer.h"
#include "model/document/page.h"
#include "model/settings/column_block.h"
#include "model/settings/draw_scale.h"
#include "model/settings/note_settings.h"
#include "model/settings/paper_size.h"

namespace {

// Common form of the note settings and the header or footer settings. The line is borrowed from
// its owner and must not outlive it.
struct SeparatorSettings {
    const TLDrawLine* line = nullptr;
    int gap = 0;
    int length = 0;
    bool shown = false;
    bool fullWidth = false;
};

bool GetSettings(CTalDoc* doc, TLFrame* frame, TLPage* page, SeparatorSettings* out) {
    switch (frame->m_nKind) {
        case FRAME_FOOTNOTE:
        case FRAME_BODY: {
            if (!doc->m_pTypesetInfo) return false;
            // A body frame takes the endnote settings, because its separator stands above the
            // endnotes in the column.
            const TLNote* note = frame->m_nKind == FRAME_FOOTNOTE ? doc->m_pTypesetInfo->m_pFootnote.get()
                                                                  : doc->m_pTypesetInfo->m_pEndnote.get();
            if (!note) return false;
            *out = {note->m_pSepLine.get(), int(note->m_dwSepGap), int(note->m_dwSepLength),
                    note->m_dwSepShown != 0, note->m_dwSepFull != 0};
            return true;
        }
        case FRAME_HEADER:
        case FRAME_FOOTER: {
            if (!page) return false;
            const bool header = frame->m_nKind == FRAME_HEADER;
            const TLHeaderFooter* hf = header ? page->m_pHeader.get() : page->m_pFooter.get();
            // A frame that is not the page's own header or footer frame still gets settings, but
            // with shown false, so nothing is drawn for it.
            TLFrame* own = header ? page->GetHeaderFrame() : page->GetFooterFrame();
            if (!hf) return false;
            *out = {hf->m_pSeparator.get(), int(hf->m_nSeparatorGap), int(hf->m_nSeparatorLength),
                    hf->m_bSeparatorShown != 0 && own == frame, hf->m_bFullWidth != 0};
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

namespace TE {

// x and y matter only for note separators: x when the direction is vertical, y otherwise. Zero
// means the place is worked out from the frame's rectangle.
void DrawAreaSeparator(CDC* pDC, TLDrawScale* scale, TLFrame* frame, int x, int y) {
    if (!pDC || !scale || !frame) return;
    CTalDoc* doc = scale->m_pDoc ? scale->m_pDoc : frame->GetDocument();
    if (!doc) return;
    TLPage* page = frame->m_pPage;
    SeparatorSettings s;
    if (!GetSettings(doc, frame, page, &s) || !s.shown || !s.line) return;

    const int direction = page && page->m_pColumn ? page->m_pColumn->m_bVertical : 0;
    const RECT& r = frame->m_rect;
    const int w = s.line->m_pen.GetWidthForStyle();
    // Half the pen's width is added to the gap because the line's position is its middle: a gap of
    // 100 and a width of 5 give 102.
    const int half = s.gap + w / 2;
    int length = s.length;
    POINT a{0, 0};
    if (frame->m_nKind == FRAME_HEADER || frame->m_nKind == FRAME_FOOTER) {
        // Full width here is the paper less its margins, not the frame's own size: 21000 wide with
        // margins of 3000 on both sides gives 15000. Without page, paper or column the set length
        // stays.
        if (s.fullWidth && page && page->m_pPaper && page->m_pColumn) {
            const TLColumn* c = page->m_pColumn.get();
            length = direction == 1 ? page->m_pPaper->m_nHeight - c->m_wTop - c->m_wBottom
                                    : page->m_pPaper->m_nWidth - c->m_wLeft - c->m_wRight;
        }
        const bool header = frame->m_nKind == FRAME_HEADER;
        // The line goes below a header and above a footer; in vertical direction, left of the
        // header and right of the footer.
        if (direction == 1)
            a = {header ? r.left - half : r.right + half, r.top};
        else
            a = {r.left, header ? r.bottom + half : r.top - half};
    } else {
        // For notes, full width is the extent of the frame itself.
        if (s.fullWidth) length = direction == 1 ? r.bottom - r.top : r.right - r.left;
        if (direction == 1)
            a = {x ? x : r.right + half, r.top};
        else
            a = {r.left, y ? y : r.top - half};
    }
    POINT b = a;
    if (direction == 0) b.x += length;
    if (direction == 1) b.y += length;

    TLDrawLine line;
    // Works on a copy, since building and scaling change the line and the settings must stay as
    // they are for the next draw.
    line.CopyFrom(*s.line);
    // The shape is built from the origin with only its extent; DrawAt supplies the place.
    POINT from{0, 0}, to{b.x - a.x, b.y - a.y};
    line.BuildLine(&from, &to);
    line.SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
    line.DrawAt(pDC, a.x, a.y, b.x, b.y, scale, 0);
}

}  // namespace TE
