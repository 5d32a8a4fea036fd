// The text-flow commands of the operation context: how text runs around the selected frames, or
// around new frames when nothing is selected.
#include "layout/line_segments.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"

namespace {

// The two fields of the flag word that the setters replace; clearing just these bits keeps a
// frame's or document's other flags.
const DWORD kFlowBits = FRAME_FLOW_MASK | FRAME_INTEXT_LAYOUT_MASK;
const int kTextFlowMaxGroupDepth = 32;

// Each value is cut to two bits before it is shifted, so one out of range cannot spill into
// neighbouring flags: a mode of 5 is stored as 1.
DWORD FlowBits(BYTE mode, BYTE layout) {
    return (DWORD(mode & 3) << FRAME_FLOW_SHIFT) | (DWORD(layout & 3) << FRAME_INTEXT_LAYOUT_SHIFT);
}

// Searches the group's children depth first and stops at the first whose mode is not overlap. A
// group whose content cannot be had, or one nested deeper than the limit, counts as not wrapping.
int GroupWrapsText(TLFrame* group, int depth) {
    if (depth > kTextFlowMaxGroupDepth || !group->EnsureContent()) return 0;
    TLFrameList* children = group->GetChildList();
    for (TLFrame* f = children ? children->GetFirst() : nullptr; f; f = children->GetNext(f)) {
        if (GetFrameFlowMode(f->m_dwFlags) != RUNAROUND_OVERLAP) return 1;
        if (f->m_nKind == FRAME_GROUP && GroupWrapsText(f, depth + 1)) return 1;
    }
    return 0;
}

}  // namespace

void TLTalOp::GetTextFlowSetting(TLTextFlowSetting* out) {
    if (!out || !m_pDoc) return;
    const DWORD flags = m_pDoc->m_dwFlags;
    const RECT& m = m_pDoc->m_rcFlowMargin;
    *out = {GetFrameFlowMode(flags),
            BYTE((flags & FRAME_INTEXT_LAYOUT_MASK) >> FRAME_INTEXT_LAYOUT_SHIFT),
            m.left,
            m.top,
            m.right,
            m.bottom};
    // The first selected frame speaks for the selection.
    TLFrame* first = m_pSelection ? m_pSelection->GetFirstFrame() : nullptr;
    // With no frame selected, the document's own values filled in above stay as the answer.
    if (!first) return;
    const RECT& fm = first->m_rcMargin;
    *out = {GetFrameFlowMode(first->m_dwFlags),
            BYTE((first->m_dwFlags & FRAME_INTEXT_LAYOUT_MASK) >> FRAME_INTEXT_LAYOUT_SHIFT),
            fm.left,
            fm.top,
            fm.right,
            fm.bottom};
}

void TLTalOp::SetTextFlowSetting(const TLTextFlowSetting* setting) {
    if (!setting || !m_pDoc) return;
    const DWORD bits = FlowBits(setting->flowMode, setting->layout);
    const RECT margins = {setting->marginLeft, setting->marginTop, setting->marginRight,
                          setting->marginBottom};
    // Stays null when no selection node holds a frame, which sends the setting to the document's
    // defaults; otherwise it picks the frame whose layout is redone below.
    TLFrame* last = nullptr;
    if (m_pSelection) {
        for (TLSelectionNode* n = m_pSelection->GetFirst(); n; n = m_pSelection->GetNext(n)) {
            if (!n->m_pFrame) continue;
            last = n->m_pFrame;
            last->m_dwFlags = (last->m_dwFlags & ~kFlowBits) | bits;
            last->m_rcMargin = margins;
        }
    }
    // The defaults belong to no placed frame, so no page is laid out again here.
    if (!last) {
        m_pDoc->m_dwFlags = (m_pDoc->m_dwFlags & ~kFlowBits) | bits;
        m_pDoc->m_rcFlowMargin = margins;
    } else if (!last->GetAnchoringMode()) {
        if (last->m_pPage) {
            // The run-around is rebuilt before the reflow, so that the text is laid out against
            // the new mode and margins.
            last->m_pPage->RebuildRunAround();
            TE::ReflowPage(m_pDoc, last->m_pPage);
        }
    } else {
        // A frame in the text moves only the text around its anchor.
        TE::ReflowAroundInlineFrame(m_pDoc, last);
    }
    m_pDoc->SetModifiedFlag(TRUE);
}

// Changes the flow mode alone: the in-text layout bits and the margins keep their values, unlike
// in SetTextFlowSetting.
void TLTalOp::SetTextFlowMode(BYTE mode) {
    if (!m_pDoc) return;
    const DWORD bits = DWORD(mode & 3) << FRAME_FLOW_SHIFT;
    TLFrame* first = m_pSelection ? m_pSelection->GetFirstFrame() : nullptr;
    if (first) {
        for (TLSelectionNode* n = m_pSelection->GetFirst(); n; n = m_pSelection->GetNext(n))
            if (n->m_pFrame) n->m_pFrame->m_dwFlags = (n->m_pFrame->m_dwFlags & ~FRAME_FLOW_MASK) | bits;
        if (first->m_pPage) {
            first->m_pPage->RebuildRunAround();
            TE::ReflowPage(m_pDoc, first->m_pPage);
        }
    } else {
        m_pDoc->m_dwFlags = (m_pDoc->m_dwFlags & ~FRAME_FLOW_MASK) | bits;
    }
    m_pDoc->SetModifiedFlag(TRUE);
}

// Answers 1 at the first selected frame that is not in overlap mode. A group in overlap mode is
// still searched, since a frame inside it may wrap text; without a selection the answer is 0.
int TLTalOp::SelectionWrapsText() {
    if (!m_pSelection) return 0;
    for (TLSelectionNode* n = m_pSelection->GetFirst(); n; n = m_pSelection->GetNext(n)) {
        TLFrame* f = n->m_pFrame;
        if (!f) continue;
        if (GetFrameFlowMode(f->m_dwFlags) != RUNAROUND_OVERLAP) return 1;
        if (f->m_nKind == FRAME_GROUP && GroupWrapsText(f, 0)) return 1;
    }
    return 0;
}
