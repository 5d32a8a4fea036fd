// Deleting the selected frames (the Delete key while frames are selected). The frames anchored in
// their text and the bookmarks lying wholly in it go with them; an inline frame takes its anchor
// character out of the text, and text that flowed around a floating frame flows again.
#include <vector>

#include "editing/relayout_frame.h"
#include "layout/line_segments.h"
#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "undo/held_objects.h"
#include "undo/undo_manager.h"

namespace {

// An inline frame and the place of its anchor character.
struct InlineAnchorPlace {
    TLFrame* frame;
    TLPosition pos;
};

// The anchors of the frames in the text of the selected frames, without those of frames that are
// selected themselves (they go with the selection).
void KeepUnselectedAnchors(CTalDoc* doc, TLSelectionSet* sel, TLCharNodeArray* anchors) {
    for (INT_PTR i = anchors->GetSize() - 1; i >= 0; --i) {
        const TLCharNode& node = anchors->GetAt(i);
        TLFrame* frame = node.IsFrameAnchor() ? doc->FindAnchoredFrame(node.value) : nullptr;
        if (frame && sel->FindNode(frame)) anchors->RemoveAt(i);
    }
}

// Whether the line lies in a frame that goes: a selected one, one anchored in the deleted text, or
// a frame inside either (a group member, a table's cell).
bool IsLineInDeletedFrame(const TLLine* line, const std::vector<TLFrame*>& gone, bool tableGoes) {
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (frame && frame->m_nKind == FRAME_CELL && tableGoes) return true;
    for (; frame; frame = frame->m_pOwnerList ? frame->m_pOwnerList->m_pOwnerFrame : nullptr)
        for (TLFrame* f : gone)
            if (f == frame) return true;
    return false;
}

}  // namespace

void TLTalOp::DeleteSelectedFrames(bool undo) {
    CTalDoc* doc = m_pDoc;
    TLSelectionSet* sel = m_pSelection;
    TLFrame* first = sel ? sel->GetFirstFrame() : nullptr;
    if (!doc || !first) return;
    if ((doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    TLPage* page = first->m_pPage;
    if (!page) return;

    // Everything that could stop the deletion is checked before anything leaves the document: the
    // anchor of every inline frame and the frames anchored in the deleted text.
    std::vector<InlineAnchorPlace> anchored;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame || !frame->GetAnchoringMode()) continue;
        InlineAnchorPlace place{frame, {}};
        if (!frame->m_pPage ||
            !TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &place.pos,
                                            ANCHOR_SEARCH_ALL) ||
            !place.pos.m_pLine)
            return;
        anchored.push_back(place);
    }
    TLCharNodeArray markers, notes, anchors;
    CollectSpecialNodesInSelection(doc, sel, &markers, &notes, &anchors);
    KeepUnselectedAnchors(doc, sel, &anchors);
    if (!TLHeldFrames::CanTake(doc, &anchors)) return;

    // Deleting frames is not recorded for undo yet: the history before it is dropped, since undoing
    // across the deletion would name frames that are gone.
    (void)undo;
    if (TLUndoManager* manager = GetUndoManager()) manager->Reset();

    if (HDC hdc = GetDC()) {
        DrawSelection(hdc);  // erases the handles
        ReleaseDC(hdc);
    }
    InvalidateView(nullptr);

    // What the deleted text held leaves the document with it.
    TLHeldFrames heldFrames;
    heldFrames.Take(doc, &anchors);
    TLHeldBookmarks heldBookmarks;
    heldBookmarks.Take(doc, &markers);

    // The frames that go: the selected ones and those anchored in their text.
    std::vector<TLFrame*> frames;
    bool tableGoes = false;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        if (!node->m_pFrame) continue;
        frames.push_back(node->m_pFrame);
        tableGoes = tableGoes || node->m_pFrame->m_nKind == FRAME_TABLE;
    }
    std::vector<TLFrame*> gone = frames;
    if (TLFrameList* held = heldFrames.GetFrames())
        for (TLFrame* f = held->GetFirst(); f; f = held->GetNext(f)) gone.push_back(f);
    // A caret kept in their text for a later restore goes to the top of the page's body.
    if (m_pCaret && (IsLineInDeletedFrame(m_pCaret->m_pLine, gone, tableGoes) ||
                     IsLineInDeletedFrame(m_pCaret->m_pAnchorLine, gone, tableGoes))) {
        m_pCaret->m_pLine = m_pCaret->m_pAnchorLine = page->GetFirstLine();
        m_pCaret->m_nIndex = m_pCaret->m_nAnchorIndex = 0;
    }

    const bool wraps = SelectionWrapsText() != 0;
    // Every selected frame leaves its list before any is deleted.
    sel->UnlinkFrames();
    // Each inline frame's anchor character goes; the lines around it are laid out again. Anchors
    // sharing a line are removed from the back so that the positions found stay right.
    for (auto it = anchored.rbegin(); it != anchored.rend(); ++it) {
        TLLine* line = it->pos.m_pLine;
        TLCharNodeArray* nodes = line->m_pNodes;
        if (!nodes || it->pos.m_nIndex >= nodes->GetSize()) continue;
        nodes->RemoveAt(it->pos.m_nIndex);
        line->SetFlag(LF_DIRTY, 1);
        line->SetFlag(LF_XPOSVALID, 0);
    }
    sel->RemoveAll();
    if (m_pCaret) m_pCaret->m_nState = CARET_OFF;
    for (TLFrame* frame : frames) delete frame;
    for (const InlineAnchorPlace& place : anchored) {
        TLLine* line = place.pos.m_pLine;
        TLLine* before = line->PrevInFlow();
        RelayoutFrame(doc, before ? before : line, line, 2, 5, m_pView);
    }

    if (wraps) {
        page->RebuildRunAround();
        TE::ReflowPage(doc, page);
    }
    doc->SetModifiedFlag(TRUE);
    InvalidateView(nullptr);
}
