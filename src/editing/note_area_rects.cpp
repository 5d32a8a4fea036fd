// Where note areas sit and how large they are: one footnote line at the foot of a body column,
// above the footer, growing towards the text; moved when the footer moves.
#include <algorithm>

#include "drawing/draw_obj.h"
#include "editing/header_footer_frames.h"
#include "editing/note_areas.h"
#include "model/context/named_styles.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/page.h"
#include "model/format/dpen.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "platform/afx/cstring.h"
#include "res/string_ids.h"

namespace {

// Whether the body frame lies in the page's last column group: the one reaching furthest down
// (vertically: furthest left). A page of one group has every frame in it.
bool InLastColumnGroup(TLPage* page, const TLFrame* body) {
    if (!page || !page->m_pBodyFrames || !body) return false;
    const bool vertical = body->m_bVertical != 0;
    // Larger means further towards the foot: the left edge is negated for vertical text, so that
    // the frame furthest left compares highest.
    auto farEdge = [vertical](const TLFrame* f) { return vertical ? -f->m_rect.left : f->m_rect.bottom; };
    // Only a frame reaching strictly further rules the body out, so columns with equal feet all
    // count. With bottoms 500, 900 and 900 the last two frames are in the group, the first is not.
    for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f; f = page->m_pBodyFrames->GetNext(f))
        if (farEdge(f) > farEdge(body)) return false;
    return true;
}

}  // namespace

int GetNoteSeparatorHeight(CTalDoc* doc) {
    const TLNote* note = doc && doc->m_pTypesetInfo ? doc->m_pTypesetInfo->m_pFootnote.get() : nullptr;
    if (!note) return 0;
    // A gap of 300 with a pen 12 wide gives 312 while the separator is shown, and 300 when it is
    // hidden or has no line object.
    int height = int(note->m_dwSepGap);
    if (note->m_dwSepShown && note->m_pSepLine) height += note->m_pSepLine->m_pen.GetWidthForStyle();
    return height;
}

// The style is looked up by its resource name on each call. Without it the height is 0, and a
// rectangle made from it starts with no extent.
int GetFootnoteLineHeight(CTalDoc* doc) {
    if (!doc) return 0;
    CString name;
    name.LoadString(IDS_FOOTNOTE);
    WORD textAtt = 0, paraAtt = 0;
    if (!GetNamedStyleAtts(doc, name, &textAtt, &paraAtt)) return 0;
    const TLTextAtt& chars = doc->m_pTextAttArray->GetAtOrDefault(textAtt);
    const TLParaAtt& para = doc->m_pParaAttArray->GetAtOrDefault(paraAtt);
    // Sizes 900 and 1000 with line spacing 600, 0 before and 50 after give 1000 + 600 + 0 + 50 =
    // 1650.
    return int(std::max(chars.m_wHanSize, chars.m_wLatSize)) + para.m_nLineSpace + int(para.m_wSpaceBefore) +
           int(para.m_wSpaceAfter);
}

int GetInitialFootnoteAreaRect(TLFrame* body, RECT* out) {
    // On 0 the caller's rectangle is left untouched; PutFootAtColumn then keeps the foot it had.
    if (!body || !out) return 0;
    RECT r = body->m_rect;
    TLPage* page = body->m_pPage;
    const bool vertical = body->m_bVertical != 0;
    TLFrame* footer = page ? page->GetFooterFrame() : nullptr;
    // The footer can only raise the foot, never lower it past the column. With a column bottom of
    // 1000, a footer top of 980 and a clearance of 30 the foot is 950; with a footer top of 1100
    // it stays 1000. Columns of earlier groups keep their own foot.
    if (footer && page->m_pFooter && InLastColumnGroup(page, body)) {
        const LONG clearance = GetHeaderFooterClearance(*page->m_pFooter);
        if (!vertical)
            r.bottom = std::min<LONG>(r.bottom, footer->m_rect.top - clearance);
        else
            r.left = std::max<LONG>(r.left, footer->m_rect.right + clearance);
    }
    const int line = GetFootnoteLineHeight(body->GetDocument());
    if (!vertical)
        r.top = r.bottom - line;
    else
        r.right = r.left + line;
    *out = r;
    return 1;
}

// Only the side facing the text moves, the foot stays where it is. InsertFootnote makes room this
// way for a note added to an area that already exists.
int GrowFootnoteAreaRect(TLFrame* area, RECT* out) {
    if (!area || !out) return 0;
    RECT r = area->m_rect;
    const int line = GetFootnoteLineHeight(area->GetDocument());
    if (area->m_bVertical)
        r.right += line;
    else
        r.top -= line;
    *out = r;
    return 1;
}

// The mode decides what the frame has to be: the body frame when it is nonzero, the note area
// itself when it is 0.
void TLTalOp::LayoutFootnoteArea(TLFrame* frame, RECT* rect, int mode) {
    if (!rect) return;
    *rect = {};
    // Neither helper writes anything for a null frame, so the caller then gets the zeroed
    // rectangle.
    if (mode)
        GetInitialFootnoteAreaRect(frame, rect);
    else
        GrowFootnoteAreaRect(frame, rect);
}

// The new area is linked to its body and page but not put into the page's area list. The caller
// does that and rebuilds the run-around, as EnsureNoteArea does.
TLFrame* TLTalOp::CreateFootnoteFrame(TLFrame* body, const RECT* rect) {
    CTalDoc* doc = body ? body->GetDocument() : nullptr;
    if (!doc || !rect) return nullptr;
    // The id of the body's last area that went, while no frame has it; else a new one.
    const DWORD id = doc->TakeFrameIdAfter(body->m_nId);
    // A reused id is set by hand on a plain frame; only without one is the document asked for a
    // new frame.
    TLFrame* area = id ? new TLFrame(FRAME_FOOTNOTE) : doc->NewFrame(FRAME_FOOTNOTE);
    if (id) area->m_nId = id;
    area->m_bVertical = body->m_bVertical;
    area->m_dwFlags = (area->m_dwFlags | 0x01 | 0x20) & ~DWORD(0x10);
    // Only the side facing the body text keeps room, for the separator.
    const LONG separator = GetNoteSeparatorHeight(doc);
    // ReflowFootnotesOnPages counts this inset when it tests whether a first line has room.
    area->m_rcMargin = body->m_bVertical ? RECT{0, 0, separator, 0} : RECT{0, separator, 0, 0};
    area->SetRect(rect, TRUE);
    area->SetPage(body->m_pPage, 0);
    // The link is kept on both sides by id: layout goes from body to area, AdjustFootnoteAreas
    // from area to body. An area whose id leads to no body frame is taken as unclaimed by
    // ReflowFootnotesOnPages.
    area->m_nLinkedId = body->m_nId;
    body->m_nLinkedId = area->m_nId;
    return area;
}

// The limit is a y position for horizontal text and an x position for vertical text. Areas are
// shifted whole, so their size stays the same.
void TLPage::AdjustFootnoteAreas(int limit) {
    if (!m_pAreaFrames || !m_pBodyFrames) return;
    for (TLFrame* area = m_pAreaFrames->GetFirst(); area; area = m_pAreaFrames->GetNext(area)) {
        if (area->m_nKind != FRAME_FOOTNOTE) continue;
        TLFrame* body = FindFrameById(area->m_nLinkedId);
        if (!body || body->m_nKind != FRAME_BODY || !InLastColumnGroup(this, body)) continue;
        RECT r = area->m_rect;
        if (!body->m_bVertical) {
            // With a limit of 950 and a body bottom of 1000, an area from 700 to 900 moves to 750
            // to 950. A limit below the body's foot has no effect.
            const LONG bottom = std::min<LONG>(limit, body->m_rect.bottom);
            if (r.bottom == bottom) continue;
            OffsetRect(&r, 0, bottom - r.bottom);
        } else {
            const LONG left = std::max<LONG>(limit, body->m_rect.left);
            if (r.left == left) continue;
            OffsetRect(&r, left - r.left, 0);
        }
        area->SetRect(&r, TRUE);
    }
}
