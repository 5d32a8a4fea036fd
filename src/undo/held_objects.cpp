/*
 * Lifts anchored frames and enclosed bookmarks out of a document's lists and later puts them back
 * where they stood. Each holder notes an object's place as the list was at the moment of taking,
 * so a place is only right once the objects taken later are back; putting back therefore runs from
 * the last taken to the first. Whatever a holder still has when it is destroyed is deleted with
 * it.
 */
#include "undo/held_objects.h"

#include "model/context/bookmark.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"

TLHeldFrames::~TLHeldFrames() {
    if (m_pFrames) {
        while (TLFrame* frame = m_pFrames->GetFirst()) m_pFrames->DeleteFrame(frame);
        delete m_pFrames;
    }
}

// Changes nothing. Without anchor nodes the answer is TRUE even with no document; a missing list
// fails only once a node really is a frame anchor.
BOOL TLHeldFrames::CanTake(CTalDoc* doc, const TLCharNodeArray* anchors) {
    TLFrameList* list = doc ? doc->m_pAnchoredFrames.get() : nullptr;
    if (!anchors) return TRUE;
    for (INT_PTR i = 0; i < anchors->GetSize(); ++i) {
        const TLCharNode& node = anchors->GetAt(i);
        if (node.IsFrameAnchor() && (!list || !list->FindById(node.value))) return FALSE;
    }
    return TRUE;
}

BOOL TLHeldFrames::Take(CTalDoc* doc, const TLCharNodeArray* anchors) {
    TLFrameList* list = doc ? doc->m_pAnchoredFrames.get() : nullptr;
    if (!anchors) return TRUE;
    for (INT_PTR i = 0; i < anchors->GetSize(); ++i) {
        const TLCharNode& node = anchors->GetAt(i);
        if (!node.IsFrameAnchor()) continue;
        TLFrame* frame = list ? list->FindById(node.value) : nullptr;
        if (!frame) return FALSE;
        // Read before Remove, while the frame is still linked. From a list A B C, taking B and
        // then C notes A for both; putting back C gives A C, then B gives A B C.
        TLFrame* prev = list->GetPrev(frame);
        list->Remove(frame);
        if (!m_pFrames) m_pFrames = new TLFrameList;
        m_pFrames->AddTail(frame);
        m_prevIds.push_back(prev ? prev->m_nId : 0);
    }
    return TRUE;
}

void TLHeldFrames::PutBack(CTalDoc* doc) {
    TLFrameList* list = doc ? doc->m_pAnchoredFrames.get() : nullptr;
    if (!m_pFrames || !list) return;
    while (TLFrame* frame = m_pFrames->GetLast()) {
        const DWORD prevId = m_prevIds.back();
        m_prevIds.pop_back();
        m_pFrames->Remove(frame);
        // A frame whose noted neighbour is no longer in the list goes to the head, like one noted
        // with 0.
        TLFrame* prev = prevId ? list->FindById(prevId) : nullptr;
        if (prev)
            list->InsertAfter(prev, frame);
        else
            list->AddHead(frame);
    }
    delete m_pFrames;
    m_pFrames = nullptr;
    m_prevIds.clear();
}

TLHeldBookmarks::~TLHeldBookmarks() {
    if (m_pBookmarks) {
        m_pBookmarks->DeleteAll();
        delete m_pBookmarks;
    }
}

void TLHeldBookmarks::Take(CTalDoc* doc, TLCharNodeArray* markers) {
    if (!m_pBookmarks) m_pBookmarks = new TLBkMkArray;
    const INT_PTR before = m_pBookmarks->GetSize();
    RemoveEnclosedBookmarks(doc, markers, m_pBookmarks, &m_indices);
    if (before == 0 && m_pBookmarks->GetSize() == 0) {
        delete m_pBookmarks;
        m_pBookmarks = nullptr;
    }
}

void TLHeldBookmarks::PutBack(CTalDoc* doc) {
    TLBkMkArray* list = doc && doc->m_pTypesetInfo ? doc->m_pTypesetInfo->m_pBookmarks.get() : nullptr;
    if (!m_pBookmarks) return;
    for (INT_PTR i = m_pBookmarks->GetSize() - 1; i >= 0 && list; --i) {
        const INT_PTR at = INT_PTR(m_indices.GetAt(i));
        list->InsertAt(at <= list->GetSize() ? at : list->GetSize(), m_pBookmarks->GetAt(i));
    }
    // Without a list the bookmarks have no other owner and are deleted here; otherwise the list
    // has them now, and RemoveAll merely empties the array.
    if (!list) m_pBookmarks->DeleteAll();
    m_pBookmarks->RemoveAll();
    delete m_pBookmarks;
    m_pBookmarks = nullptr;
    m_indices.RemoveAll();
}
