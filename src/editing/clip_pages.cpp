// Page copy: the pages go, with the frames anchored in their text and the bookmarks wholly inside
// them, into the page clip of the process.
#include "layout/typesetter.h"
#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/deep_copy.h"
#include "model/context/screen_info.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/wait_cursor.h"

namespace {

bool HoldsTextFrame(const TLFrameList* list) {
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
        if (IsTextFrameKind(f) || f->m_nKind == FRAME_TABLE) return true;
    return false;
}

bool PageHoldsTextFrame(const TLPage* page) {
    return HoldsTextFrame(page->m_pBodyFrames) || HoldsTextFrame(page->m_pAreaFrames) ||
           HoldsTextFrame(page->m_pObjectFrames);
}

}  // namespace

// Clones pages first to last (1-based, both included) into a new clip, which replaces the
// process's page clip only at the end. An empty or out-of-range span returns early and leaves the
// previous clip in place.
void TLClipData::CopyPages(CTalDoc* doc, int first, int last) {
    TLPageArray* source = doc ? doc->GetCurPageArray() : nullptr;
    if (!source || first < 1 || last < first || last > source->GetSize()) return;
    CWaitCursor wait;
    TLPageArray* pages = new TLPageArray;
    pages->DeleteAll();
    TLClipData* clip = new TLClipData(CLIP_PAGES, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, new TLBkMkArray, new TLFrameList, nullptr, pages, nullptr);
    clip->m_bOffered = FALSE;
    clip->m_nSourceDoc = doc->m_nSerialNo;
    clip->m_nCopyMode = CLIP_MODE_PAGES;
    clip->m_nSourcePage = first;
    // Layout has to reach the last page before the loop starts, since the source pages are cloned
    // as they stand.
    if (doc->m_pTalOp) TE::FormatToPage(doc->m_pTalOp.get(), last);

    bool textFrames = false;
    for (int n = first; n <= last; ++n) {
        TLPage* copy = ClonePage(doc, source->GetPage(n), clip);
        if (!copy) continue;
        copy->m_pPageArray = pages;
        // Numbers follow the pages kept, not the source: pages 3 to 5 become 1 to 3, and if page 4
        // gave no clone, page 5 becomes 2.
        copy->m_nPageNumber = short(pages->GetSize() + 1);
        pages->Add(copy);
        textFrames = textFrames || PageHoldsTextFrame(copy);
    }
    clip->m_nPageCount = int(pages->GetSize());
    // Anchored frames, bookmarks and attribute tables stay in the clip only when some copied page
    // has a text or table frame. Even then an empty list is dropped, so code that reads the clip
    // must expect null for either list.
    if (textFrames) {
        if (!clip->m_pAnchoredFrames->GetCount()) {
            delete clip->m_pAnchoredFrames;
            clip->m_pAnchoredFrames = nullptr;
        }
        if (!clip->m_pBookmarks->GetSize()) {
            delete clip->m_pBookmarks;
            clip->m_pBookmarks = nullptr;
        }
        clip->CopyAttributeTables(doc);
    } else {
        delete clip->m_pAnchoredFrames;
        clip->m_pAnchoredFrames = nullptr;
        delete clip->m_pBookmarks;
        clip->m_pBookmarks = nullptr;
    }
    // The global owns its clip, so the old one is deleted before the pointer is overwritten.
    delete g_ScreenInfo.m_pPageClip;
    g_ScreenInfo.m_pPageClip = clip;
}
