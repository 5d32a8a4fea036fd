// Flipping frames: a frame mirrors its corner points (and a drawing frame its object) inside its
// own rectangle, which stays where it is; a group mirrors its children's places about its middle
// and flips each of them. The selection commands flip every selected frame that is not locked.
#include "drawing/draw_obj.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "objedit/frame_edit_steps.h"
#include "platform/win/rect.h"

namespace {

enum class FlipAxis { kHorizontal, kVertical };

// The mirror sum of a span lo..hi: a corner at x goes to sum - x. An even width mirrors about
// the sum of the ends rounded to odd, an odd width about the sum rounded to even.
int FlipMirrorSum(int lo, int hi) {
    const int sum = int((int64_t(lo) + hi) & ~int64_t(1));
    return (int64_t(hi) - lo) % 2 == 0 ? sum + 1 : sum;
}

// The mirrored axis of a drawing object inside a frame of that width: the width, plus one when
// it is even.
int FlipObjectAxis(int width) {
    return width % 2 == 0 ? width + 1 : width;
}

int FlipFrame(TLFrame* frame, FlipAxis axis) {
    const bool horizontal = axis == FlipAxis::kHorizontal;
    const RECT& r = frame->m_rect;
    const int lo = horizontal ? r.left : r.top;
    const int hi = horizontal ? r.right : r.bottom;
    switch (frame->m_nKind) {
        case FRAME_GROUP: {
            const int sum = int(int64_t(lo) + hi);
            if (!(horizontal ? frame->FlipGroupHorizontal(sum) : frame->FlipGroupVertical(sum))) return 0;
            break;
        }
        case FRAME_BODY:
        case FRAME_TEXTBOX:
        case FRAME_TABLE:
            if (!(frame->m_dwFlags & FF_KEEP_PROPORTION)) return 0;
            break;
        case FRAME_LINE:
        case FRAME_RECTANGLE:
        case FRAME_ROUNDRECT:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case FRAME_TEXTART: {
            auto* obj = static_cast<TLDrawObj*>(frame->EnsureContent());
            if (obj) {
                const int width = int(int64_t(hi) - lo);
                if (horizontal)
                    obj->FlipHorizontalAt(FlipObjectAxis(width));
                else
                    obj->FlipVerticalAt(FlipObjectAxis(width));
            }
            break;
        }
        default:
            return 0;
    }
    const int s = FlipMirrorSum(lo, hi);
    for (POINT& p : frame->m_ptCorner) {
        LONG& v = horizontal ? p.x : p.y;
        v = LONG(int64_t(s) - v);
    }
    return 1;
}

// Each child of the group goes to its mirrored place about sum and flips there.
int FlipGroupChildren(TLFrame* group, int sum, FlipAxis axis) {
    TLFrameList* children = EnsureGroupChildList(group);
    if (!children) return 0;
    const bool horizontal = axis == FlipAxis::kHorizontal;
    int flipped = 0;
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
        RECT r = child->m_rect;
        const LONG lo = horizontal ? r.left : r.top;
        const LONG hi = horizontal ? r.right : r.bottom;
        int64_t c = (int64_t(lo) + hi) >> 1;
        if ((int64_t(hi) - lo) % 2 == 0) ++c;
        const LONG d = LONG(int64_t(sum) - 2 * c);
        if (horizontal) {
            r.left += d;
            r.right += d;
        } else {
            r.top += d;
            r.bottom += d;
        }
        child->MoveTo(r);
        flipped |= horizontal ? child->FlipHorizontal() : child->FlipVertical();
    }
    return flipped;
}

void FlipSelection(TLTalOp* op, FlipAxis axis) {
    TLSelectionSet* sel = op->m_pSelection;
    CTalDoc* doc = op->m_pDoc;
    if (!doc || !sel || !sel->GetFirst()) return;
    RefreshSelectionMarks(op);
    int changed = 0;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame || (frame->m_dwFlags & FF_LOCKED)) continue;
        changed |= axis == FlipAxis::kHorizontal ? frame->FlipHorizontal() : frame->FlipVertical();
    }
    if (!changed) {
        RefreshSelectionMarks(op);
        return;
    }
    TLLayout::InvalidateSelectedFrames(doc, sel);
    TLFrame* first = sel->GetFirstFrame();
    if (first && !(first->m_dwFlags & FF_ANCHORED) && first->m_pPage && op->SelectionWrapsText()) {
        first->m_pPage->RebuildRunAround();
        TE::ReflowPage(doc, first->m_pPage);
    }
    doc->SetModifiedFlag(TRUE);
}

}  // namespace

int TLFrame::FlipHorizontal() {
    return FlipFrame(this, FlipAxis::kHorizontal);
}

int TLFrame::FlipVertical() {
    return FlipFrame(this, FlipAxis::kVertical);
}

int TLFrame::FlipGroupHorizontal(int sum) {
    return m_nKind == FRAME_GROUP ? FlipGroupChildren(this, sum, FlipAxis::kHorizontal) : 0;
}

int TLFrame::FlipGroupVertical(int sum) {
    return m_nKind == FRAME_GROUP ? FlipGroupChildren(this, sum, FlipAxis::kVertical) : 0;
}

int TLFrame::MoveTo(RECT rect) {
    const LONG oldLeft = m_rect.left;
    const LONG oldTop = m_rect.top;
    SetRect(&rect, TRUE);
    if (TLFrameList* children = EnsureGroupChildList(this)) {
        const LONG dx = rect.left - oldLeft;
        const LONG dy = rect.top - oldTop;
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
            RECT r = child->m_rect;
            ::OffsetRect(&r, dx, dy);
            child->MoveTo(r);
        }
    }
    return 1;
}

void TLTalOp::FlipSelectionHorizontal() {
    FlipSelection(this, FlipAxis::kHorizontal);
}

void TLTalOp::FlipSelectionVertical() {
    FlipSelection(this, FlipAxis::kVertical);
}
