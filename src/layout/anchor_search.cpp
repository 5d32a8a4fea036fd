/*
 * Turns frame ids into frames and into the text positions of their anchors. FindFrameById goes
 * through the pages and then the frames anchored in text, descending into child lists.
 * GetAnchorPositionInPageOne starts from a page's three lists, and from there FindAnchorInList and
 * FindAnchorInFrame call each other through children and anchored frames until the id turns up.
 * Both stop at the first match, and the output position is written only on success.
 */
#include "layout/anchor_search.h"

#include "files/tal_doc.h"
#include "model/char_node_array.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/position.h"

namespace TE {

namespace {

// A frame is compared before its children, and the null test also ends the descent at frames
// without a child list.
TLFrame* FindInList(TLFrameList* list, DWORD id) {
    if (!list) return nullptr;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nId == id) return f;
        if (TLFrame* child = FindInList(f->GetChildList(), id)) return child;
    }
    return nullptr;
}

TLFrame* FindInPages(TLPageArray* pages, DWORD id) {
    // Page numbers start at 1, so the count itself is the last valid number.
    for (int n = 1; n <= pages->GetCount(); ++n) {
        TLPage* page = pages->GetPage(n);
        for (TLFrameList* list : {page->m_pBodyFrames, page->m_pObjectFrames, page->m_pAreaFrames}) {
            if (TLFrame* f = FindInList(list, id)) return f;
        }
    }
    return nullptr;
}

// Anchors nest through anchored frames; the depth bound keeps a damaged document from looping.
int FindAnchorInFrame(CTalDoc* doc, TLFrame* frame, DWORD id, TLPosition* out, int depth);

int FindAnchorInList(CTalDoc* doc, TLFrameList* list, DWORD id, TLPosition* out, int depth) {
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (FindAnchorInFrame(doc, f, id, out, depth)) return 1;
    }
    return 0;
}

int FindAnchorInFrame(CTalDoc* doc, TLFrame* frame, DWORD id, TLPosition* out, int depth) {
    if (depth > 16) return 0;
    // A frame with a child list is searched through its children alone. The depth is passed on
    // unchanged, since only a step through an anchor raises it.
    if (TLFrameList* children = frame->GetChildList()) return FindAnchorInList(doc, children, id, out, depth);
    TLLineList* lines = frame->GetLineList();
    if (!lines) return 0;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            if (node->value == id) {
                out->Set(line, WORD(i));
                return 1;
            }
            // Another frame's anchor: its text is searched before the rest of this line, so nested
            // anchors are met in reading order.
            TLFrame* inner = doc->FindAnchoredFrame(node->value);
            if (inner && FindAnchorInFrame(doc, inner, id, out, depth + 1)) return 1;
        }
    }
    return 0;
}

}  // namespace

TLFrame* FindFrameById(CTalDoc* doc, DWORD id) {
    if (!doc || !id) return nullptr;
    if (TLFrame* f = FindInPages(doc->m_pBodyPages, id)) return f;
    if (TLFrame* f = FindInPages(doc->m_pMasterPages, id)) return f;
    return FindInList(doc->m_pAnchoredFrames, id);
}

int GetAnchorPositionInPageOne(CTalDoc* doc, TLPage* page, DWORD id, TLPosition* out, DWORD) {
    if (!doc || !page || !out) return 0;
    for (TLFrameList* list : {page->m_pBodyFrames, page->m_pObjectFrames, page->m_pAreaFrames}) {
        if (FindAnchorInList(doc, list, id, out, 0)) return 1;
    }
    return 0;
}

}  // namespace TE
