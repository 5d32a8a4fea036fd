/*
 * Builds independent copies of frames, line lists, pages and page arrays by walking their trees
 * recursively. The clone and the plain family share two workers, DeepCopy for a frame and
 * DeepCopyPage for a page, and bClone decides which list functions these recurse into. A page
 * leads to its frame lists, a frame to its children or its lines, and in the clone family a line
 * leads back to frames through its anchor nodes. One clip context, when given, goes through the
 * whole walk and collects anchored frames, bookmarks and the bullet flag.
 */
#include "model/context/deep_copy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/base/object_services.h"
#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/run_around.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"

namespace {

// Without a clip the clone stays in the document, where the source still holds its id, so it needs
// another one. A clip of any kind but CLIP_NEW_IDS keeps the source's ids.
BOOL GivesNewIds(const TLClipData* context) {
    return !context || context->m_nKind == CLIP_NEW_IDS;
}

// A new frame with the source's fields, owning nothing and in no list or page.
TLFrame* NewDetachedCopy(TLFrame* source) {
    TLFrame* copy = source->CopyTo(nullptr);
    // Cleared, not deleted: content and shape belong to the source, and DeepCopy gives the copy
    // its own later.
    copy->m_pContent = nullptr;
    copy->m_pShape = nullptr;
    // A frame outside a list is linked to itself, a ring of one.
    copy->m_pNext = copy->m_pPrev = copy;
    copy->m_pOwnerList = nullptr;
    copy->m_pPage = nullptr;
    return copy;
}

// The range test relies on the drawing kinds being numbered without a gap from FRAME_LINE to
// FRAME_PIE: a kind added between them counts as a drawing here.
BOOL IsDrawKind(int kind) {
    return (kind >= FRAME_LINE && kind <= FRAME_PIE) || kind == FRAME_LINKER || kind == FRAME_TEXTART;
}

TLFrame* DeepCopy(CTalDoc* doc, TLFrame* source, TLClipData* context, BOOL bClone) {
    const int kind = source->m_nKind;
    TLFrame* copy = NewDetachedCopy(source);
    // In the plain family doc is null, so bClone has to rule out the id step below.
    const BOOL newIds = bClone && GivesNewIds(context);
    // The id is taken before the content is copied, so a group comes before its children: with 7
    // as the last id and no supplied ids, the group gets 8 and two simple children 9 and 10.
    if (newIds) copy->m_nId = doc->TakeFrameId();
    if (source->m_pShape) copy->SetShapeObject(g_ObjectServices.CopyShapeObject(source->m_pShape));
    if (kind == FRAME_GROUP) {
        TLFrameList* children = source->GetChildList();
        if (source->m_pContent && children)
            copy->m_pContent = bClone ? CloneFrameList(doc, children, context) : CopyFrameList(children);
    } else if (IsTextFrameKind(source)) {
        TLLineList* lines = source->GetLineList();
        if (lines) {
            copy->SetLineList(bClone ? CloneLineList(doc, lines, context) : CopyLineList(lines));
            // newIds holds in just the cases where ScanCopiedNodes passes bookmark markers over,
            // so they are dealt with here, once the copy has its lines.
            if (newIds) RemoveBookmarkMarkers(copy);
        }
    } else if (IsDrawKind(kind)) {
        // Drawing content is not created for the copy when the source has none.
        g_ObjectServices.CopyDrawingContent(copy, source, bClone);
    } else if (kind == FRAME_TABLE) {
        copy->m_pContent = g_ObjectServices.CopyTableContent(bClone ? doc : nullptr, copy, source, context);
    }
    // Other kinds have no content class: the copy owns none.
    return copy;
}

// Gives the copied line its own anchored frames and settles its bookmark markers. The open ids are
// handed on from line to line, so a bookmark may start on one line and end on a later one.
void ScanCopiedNodes(CTalDoc* doc, TLLine* copy, TLClipData* context, std::vector<WORD>& open) {
    TLCharNodeArray* nodes = copy->m_pNodes;
    if (!nodes) return;
    const BOOL carry = context && context->m_pBookmarks && context->m_nKind != CLIP_NEW_IDS;
    for (INT_PTR i = 0; i < nodes->GetSize();) {
        TLCharNode& node = nodes->ElementAt(i);
        if (node.IsFrameAnchor()) {
            CloneAnchorNode(doc, nodes, i, context);
        } else if (carry && node.kind == NODE_MARKER && node.flags) {
            // A removed marker pulls the next node into its place: after removing node 3 the
            // former node 4 is at 3, so i must not advance.
            if (!KeepBookmarkMarker(doc, nodes, i, context, open)) continue;
        }
        ++i;
    }
}

// Both pages must already have their paper, column, header and footer objects: values are written
// into them, and the objects themselves stay with their page.
void CopyPageParts(TLPage* copy, const TLPage* source) {
    copy->m_pPaper->m_nWidth = source->m_pPaper->m_nWidth;
    copy->m_pPaper->m_nHeight = source->m_pPaper->m_nHeight;
    copy->m_pPaper->m_nKind = source->m_pPaper->m_nKind;
    copy->m_pPaper->m_bLandscape = source->m_pPaper->m_bLandscape;
    copy->m_pPaper->m_wMarkFlags = source->m_pPaper->m_wMarkFlags;
    copy->m_pPaper->m_rcLengths = source->m_pPaper->m_rcLengths;
    BYTE block[COLUMN_BLOCK_SIZE];
    // The column block travels in its byte form, so only what ToBytes writes reaches the copy.
    source->m_pColumn->ToBytes(block);
    copy->m_pColumn->FromBytes(block);
    copy->m_pHeader->CopyFrom(*source->m_pHeader);
    copy->m_pFooter->CopyFrom(*source->m_pFooter);
    if (source->m_pRunAround) {
        copy->m_pRunAround = std::make_unique<TLRunAroundArray>();
        copy->m_pRunAround->m_entries = source->m_pRunAround->m_entries;
    }
}

TLPage* DeepCopyPage(CTalDoc* doc, TLPage* source, TLClipData* context, BOOL bClone) {
    TLPage* copy = new TLPage;
    CopyPageParts(copy, source);
    // Pointers to members let one loop serve the three lists. The order matters, because the index
    // also picks the SetPage argument and the setter below.
    TLFrameList* TLPage::*lists[3] = {&TLPage::m_pBodyFrames, &TLPage::m_pObjectFrames,
                                      &TLPage::m_pAreaFrames};
    for (int i = 0; i < 3; ++i) {
        TLFrameList* from = source->*lists[i];
        if (!from) continue;
        TLFrameList* list = bClone ? CloneFrameList(doc, from, context) : CopyFrameList(from);
        // A list that the new page brought along is freed and its pointer cleared before the
        // setter puts the copied one in its place.
        delete (copy->*lists[i]);
        (copy->*lists[i]) = nullptr;
        list->SetPage(copy, copy, i == 1 ? 5 : 0);
        if (i == 0) copy->SetBodyFrameList(list);
        if (i == 1) copy->SetObjectFrameList(list);
        if (i == 2) copy->SetAreaFrameList(list);
    }
    return copy;
}

// Copies the bookmark of a completed start/end pair into the clip's list.
void CarryBookmark(CTalDoc* doc, TLClipData* context, WORD id) {
    TLBookmark* mark = doc->m_pTypesetInfo && doc->m_pTypesetInfo->m_pBookmarks
                           ? doc->m_pTypesetInfo->m_pBookmarks->FindById(id)
                           : nullptr;
    // A marker pair whose bookmark the document does not know adds nothing to the clip.
    if (!mark) return;
    TLBookmark* copy = new TLBookmark;
    copy->CopyFrom(mark);
    context->m_pBookmarks->Add(copy);
}

}  // namespace

BOOL StartsWithBulletText(const TLLine* line) {
    // With 2 leading marks, nodes 0 and 1 are passed over and node 2 is tested; a line that has no
    // node there gives FALSE.
    const TLCharNode* first = line->GetNodeAt(line->GetBulletNodeCount());
    return first && first->kind == NODE_CHAR && (first->flags & NODE_BULLET_CHAR);
}

BOOL NeedsNodeScan(const TLLine* line) {
    return line->m_nY == -1 || line->GetFlag(LF_DIRTY) || line->GetCopyFlags();
}

void CloneAnchorNode(CTalDoc* doc, TLCharNodeArray* nodes, INT_PTR index, TLClipData* context) {
    TLFrame* anchored = doc->FindAnchoredFrame(nodes->ElementAt(index).value);
    // An id that no anchored frame has leaves the node as it was copied.
    if (!anchored) return;
    TLFrameList* clipList = context ? context->m_pAnchoredFrames : nullptr;
    // Remembered before cloning, which may append more frames. With A and B in the list, cloning C
    // whose text anchors D gives A, B, D; C then goes in after B, for A, B, C, D.
    TLFrame* before = clipList ? clipList->GetLast() : nullptr;
    TLFrame* clone = TLFrame::Clone(doc, anchored, context);
    TLCharNode& at = nodes->ElementAt(index);  // the clone may not touch this line, but be safe
    if (!clone) {
        at.kind = NODE_CHAR;
        at.value = ' ';
    } else if (!clipList) {
        TLCharNodeArray::AttachFrame(&at, doc, clone);
    } else {
        // Frames anchored in the clone's own text were appended meanwhile: this one goes before them.
        if (before)
            clipList->InsertAfter(before, clone);
        else
            clipList->AddHead(clone);
        at.value = clone->m_nId;
    }
}

// With ids 4 and 9 open, an end of 4 leaves 9 open and carries bookmark 4; an end of 6 is removed,
// and FALSE tells the caller that index now holds the following node.
BOOL KeepBookmarkMarker(CTalDoc* doc, TLCharNodeArray* nodes, INT_PTR index, TLClipData* context,
                        std::vector<WORD>& open) {
    const TLCharNode& node = nodes->ElementAt(index);
    const WORD id = WORD(node.value);
    if (node.flags & 1) {
        open.push_back(id);
    } else if (node.flags & 2) {
        auto it = std::find(open.begin(), open.end(), id);
        if (it == open.end()) {
            // An end without its start is not copied.
            nodes->RemoveAt(index);
            return FALSE;
        }
        open.erase(it);
        if (context && context->m_pBookmarks) CarryBookmark(doc, context, id);
    }
    return TRUE;
}

// For a page that already exists: its frame lists and page number are left alone.
void CopyPageSettings(TLPage* copy, const TLPage* source) {
    if (copy && source) CopyPageParts(copy, source);
}

TLFrame* TLFrame::Clone(CTalDoc* doc, TLFrame* source, TLClipData* context) {
    if (!doc || !source) return nullptr;
    return DeepCopy(doc, source, context, TRUE);
}

// A null source gives null, an empty one an empty list. A frame that could not be cloned is left
// out.
TLFrameList* CloneFrameList(CTalDoc* doc, TLFrameList* source, TLClipData* context) {
    if (!source) return nullptr;
    TLFrameList* list = new TLFrameList;
    for (TLFrame* f = source->GetFirst(); f; f = source->GetNext(f)) {
        if (TLFrame* copy = TLFrame::Clone(doc, f, context)) list->AddTail(copy);
    }
    return list;
}

TLLineList* CloneLineList(CTalDoc* doc, TLLineList* source, TLClipData* context) {
    if (!source) return nullptr;
    TLLineList* list = new TLLineList;
    // Lives for this one list, so a bookmark's start and end are matched only within the same line
    // list.
    std::vector<WORD> pending;
    for (TLLine* line = source->GetFirst(); line; line = source->GetNext(line)) {
        TLLine* copy = new TLLine(*line);
        // Must come before the scan, which reads the copy's node array directly.
        copy->EnsureNodes();
        if (context && !context->m_bUsesBullets && context->m_nKind != CLIP_NEW_IDS &&
            StartsWithBulletText(line))
            context->m_bUsesBullets = 1;
        // The test reads the source line, while the scan changes the copy's nodes.
        if (doc && NeedsNodeScan(line)) ScanCopiedNodes(doc, copy, context, pending);
        list->AddTail(copy);
    }
    return list;
}

TLPage* ClonePage(CTalDoc* doc, TLPage* source, TLClipData* context) {
    if (!doc || !source) return nullptr;
    return DeepCopyPage(doc, source, context, TRUE);
}

TLFrame* CopyFrame(TLFrame* source) {
    if (!source) return nullptr;
    return DeepCopy(nullptr, source, nullptr, FALSE);
}

TLFrameList* CopyFrameList(TLFrameList* source) {
    if (!source) return nullptr;
    TLFrameList* list = new TLFrameList;
    // CopyFrame returns null only for a null source, so what is added here is a real frame.
    for (TLFrame* f = source->GetFirst(); f; f = source->GetNext(f)) list->AddTail(CopyFrame(f));
    return list;
}

// Nodes are not scanned: anchors keep their ids and still name the source's anchored frames.
TLLineList* CopyLineList(TLLineList* source) {
    if (!source) return nullptr;
    TLLineList* list = new TLLineList;
    for (TLLine* line = source->GetFirst(); line; line = source->GetNext(line)) {
        TLLine* copy = new TLLine(*line);
        copy->EnsureNodes();
        list->AddTail(copy);
    }
    return list;
}

TLPage* CopyPage(TLPage* source) {
    if (!source) return nullptr;
    return DeepCopyPage(nullptr, source, nullptr, FALSE);
}

TLPageArray* CopyPageArray(TLPageArray* source) {
    if (!source) return nullptr;
    TLPageArray* pages = new TLPageArray;
    // The array must start out empty, so that the first page added stands at number 1.
    pages->DeleteAll();
    for (int i = 1; i <= source->GetCount(); ++i) {
        // Page numbers run from 1, and each one up to the count must have a page, as the copy is
        // used without a null test.
        TLPage* copy = CopyPage(source->GetPage(i));
        copy->m_pPageArray = pages;
        copy->m_nPageNumber = short(i);
        pages->Add(copy);
    }
    return pages;
}
