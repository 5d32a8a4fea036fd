/*
 * Steps through text node by node across line ends, converts between lines and their 1-based
 * numbers, and tests whether a line lies in a page, a list or a frame. Numbering of body text runs
 * over pages, then body frames, then their line lists, adding up counts, so GetLineIndex and
 * GetLineAtIndex must keep the same visiting order. The containment tests come down to InTree and
 * InTextFrame, which call each other to follow child frames, table cells and frames anchored in
 * text.
 */
#include "model/context/text_walk.h"

#include "model/base/object_services.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

TLCharNode* TLPosition::GetPrevNode(BOOL move) {
    if (!IsValid()) return nullptr;
    if (m_nIndex > 0) {
        if (move) --m_nIndex;
        // When moving, the index has already dropped and names the node itself; otherwise index -
        // 1 names the same node. An index one past the end thus gives the last node.
        return m_pLine->GetNodeAt(move ? m_nIndex : m_nIndex - 1);
    }
    TLLine* prev = m_pLine->PrevInFlow();
    // An empty line stops the step instead of being skipped, and the position stays where it was.
    if (!prev || prev->GetCharCount() == 0) return nullptr;
    int last = prev->GetCharCount() - 1;
    if (move) Set(prev, WORD(last));
    return prev->GetNodeAt(last);
}

TLCharNode* TLPosition::GetNextNode(BOOL move) {
    if (!IsValid() || m_pLine->GetCharCount() == 0) return nullptr;
    // The result is the node after the current one: on a 3-node line, index 1 gives node 2, while
    // index 2 goes on to the first node of the next line.
    if (m_nIndex + 1 < m_pLine->GetCharCount()) {
        if (move) ++m_nIndex;
        return m_pLine->GetNodeAt(move ? m_nIndex : m_nIndex + 1);
    }
    TLLine* next = m_pLine->NextInFlow();
    if (!next || next->GetCharCount() == 0) return nullptr;
    if (move) Set(next, 0);
    return next->GetNodeAt(0);
}

TLLine* GetFirstLineOfPage(TLPage* page) {
    return page ? page->GetFirstLine() : nullptr;
}

TLLine* GetLastLineOfPage(TLPage* page) {
    return page ? page->GetLastLine() : nullptr;
}

namespace {

TLPageArray* BodyPageArray(TLFrame* frame) {
    if (!frame || !frame->m_pPage || !frame->m_pPage->m_pPageArray) return nullptr;
    TLPageArray* pages = frame->m_pPage->m_pPageArray;
    return pages->m_pDocument ? pages : nullptr;
}

}  // namespace

int GetLineIndex(TLLine* line) {
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!frame) return -1;
    if (frame->m_nKind != FRAME_BODY) {
        int pos = 0;
        return frame->GetLineList()->GetIndex(line, &pos) ? pos : -1;
    }
    TLPageArray* pages = BodyPageArray(frame);
    if (!pages) return 0;
    int counted = 0;
    for (int n = 1; n <= pages->GetCount(); ++n) {
        for (TLFrame* f = pages->GetPage(n)->m_pBodyFrames->GetFirst(); f;
             f = pages->GetPage(n)->m_pBodyFrames->GetNext(f)) {
            TLLineList* lines = f->GetLineList();
            if (!lines) continue;
            int pos = 0;
            // Comparing the owner first avoids searching lists that cannot hold the line. If the
            // frames hold 12 and 9 lines, the fourth line of the second frame gets 12 + 4 = 16.
            if (line->m_pOwner == lines && lines->GetIndex(line, &pos)) return counted + pos;
            counted += lines->GetCount();
        }
    }
    return -1;
}

TLLine* GetLineAtIndex(TLFrame* frame, int n) {
    if (!frame || !IsTextFrameKind(frame)) return nullptr;
    int pos = 0;
    if (frame->m_nKind != FRAME_BODY) return frame->GetLineList()->GetAt(n, &pos);
    TLPageArray* pages = BodyPageArray(frame);
    if (!pages) return nullptr;
    int counted = 0;
    for (int p = 1; p <= pages->GetCount(); ++p) {
        for (TLFrame* f = pages->GetPage(p)->m_pBodyFrames->GetFirst(); f;
             f = pages->GetPage(p)->m_pBodyFrames->GetNext(f)) {
            TLLineList* lines = f->GetLineList();
            if (!lines) continue;
            const int count = lines->GetCount();
            if (count > 0 && n - counted <= count) return lines->GetAt(n - counted, &pos);
            counted += count;
        }
    }
    return nullptr;
}

int GetLineIndexInPage(TLPage* page, TLFrame* frame, TLLine* line) {
    // The frame serves only to establish that this is body text; the search covers the page's body
    // frames, whichever one was passed.
    if (!page || !frame || frame->m_nKind != FRAME_BODY) return -1;
    int counted = 0;
    for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f; f = page->m_pBodyFrames->GetNext(f)) {
        TLLineList* lines = f->GetLineList();
        if (!lines) continue;
        int pos = 0;
        if (lines->GetIndex(line, &pos)) return counted + pos;
        // Adds what the failed GetIndex left in pos rather than GetCount, so the numbering depends
        // on GetIndex storing the number of lines it passed.
        counted += pos;
    }
    return -1;
}

TLFrame* GetFirstBodyFrame(CTalDoc* doc) {
    if (!doc) return nullptr;
    // While DOC_EDIT_MASTER is set this is the array of master pages, so the frame found is not
    // from the document's body.
    TLPageArray* pages = doc->GetCurPageArray();
    for (int n = 1; n <= pages->GetCount(); ++n) {
        if (TLFrame* f = pages->GetPage(n)->m_pBodyFrames->GetFirst()) return f;
    }
    return nullptr;
}

BOOL IsLineOnPage(CTalDoc* doc, TLPage* page, TLLine* line) {
    if (!doc || !page || !line) return FALSE;
    return IsLineInFrameList(doc, page->m_pBodyFrames, line) ||
           IsLineInFrameList(doc, page->m_pObjectFrames, line) ||
           IsLineInFrameList(doc, page->m_pAreaFrames, line);
}

BOOL IsLineInFrameList(CTalDoc* doc, TLFrameList* list, TLLine* line) {
    if (!list) return FALSE;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (IsLineInFrameTree(doc, f, line)) return TRUE;
    }
    return FALSE;
}

namespace {

// Anchored frames nest; the depth bound keeps damaged anchors from recursing without end.
BOOL InTree(CTalDoc* doc, TLFrame* frame, TLLine* line, int depth);

BOOL InTextFrame(CTalDoc* doc, TLFrame* frame, TLLine* line, int depth) {
    if (!frame || !IsTextFrameKind(frame)) return FALSE;
    TLLineList* lines = frame->GetLineList();
    if (!lines) return FALSE;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
        if (l == line) return TRUE;
        // At depth 16 lines are still compared, but the anchors in them are no longer followed.
        if (!l->MayContainAnchors() || depth >= 16) continue;
        for (int i = 0; i < l->GetCharCount(); ++i) {
            const TLCharNode* node = l->GetNodeAt(i);
            // An id that finds no frame is harmless here, since InTree answers FALSE for null.
            if (node->IsFrameAnchor() && InTree(doc, doc->FindAnchoredFrame(node->value), line, depth + 1))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL InTree(CTalDoc* doc, TLFrame* frame, TLLine* line, int depth) {
    if (!doc || !frame) return FALSE;
    if (TLFrameList* children = frame->GetChildList()) {
        for (TLFrame* f = children->GetFirst(); f; f = children->GetNext(f)) {
            // Depth is passed on unchanged through child lists and table cells, so the limit of 16
            // counts anchor steps only.
            if (InTree(doc, f, line, depth)) return TRUE;
        }
        // A frame with a child list is judged by its children alone; its own lines are not
        // searched, even when the list is empty.
        return FALSE;
    }
    if (frame->m_nKind == FRAME_TABLE) {
        for (TLFrame* cell : g_ObjectServices.GetCellTextFrames(frame)) {
            if (InTextFrame(doc, cell, line, depth)) return TRUE;
        }
        return FALSE;
    }
    return InTextFrame(doc, frame, line, depth);
}

}  // namespace

BOOL IsLineInFrameTree(CTalDoc* doc, TLFrame* frame, TLLine* line) {
    return InTree(doc, frame, line, 0);
}

// Unlike IsLineInFrameTree, this does not open the frame's own child list or table cells, though
// frames anchored in its text are still searched in full.
BOOL IsLineInTextFrame(CTalDoc* doc, TLFrame* frame, TLLine* line) {
    return doc ? InTextFrame(doc, frame, line, 0) : FALSE;
}
