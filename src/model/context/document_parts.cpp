// The document's small accessors: pages, notes, default attributes, faces, frames and the parts that
// copies carry along, the frames of the shown pages, drawing suspension and loaded pages.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "model/context/anchor_search.h"
#include "model/context/bookmark.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "platform/afx/arrays.h"

WORD CTalDoc::GetFootnoteCount() const {
    return m_pTypesetInfo->m_pFootnote->m_wCount;
}

WORD CTalDoc::GetEndnoteCount() const {
    return m_pTypesetInfo->m_pEndnote->m_wCount;
}

WORD CTalDoc::GetNoteLayoutMark() const {
    return m_pTypesetInfo->m_wNoteLayoutMark;
}

void CTalDoc::SetNoteLayoutMark(WORD mark) {
    m_pTypesetInfo->m_wNoteLayoutMark = mark;
}

BYTE CTalDoc::GetFootnotePlacement() const {
    // Only the low 8 bits are returned: 0x0102 gives 2.
    return BYTE(m_pTypesetInfo->m_pFootnote->m_dwRunning);
}

// Returns null when no frame has the id; callers such as CloneAnchorNode rely on that.
TLFrame* CTalDoc::FindAnchoredFrame(DWORD id) const {
    if (!m_pAnchoredFrames) return nullptr;
    // From both ends at once: the frames asked for are mostly the oldest (the text's start) or the
    // newest (the text being built).
    TLFrame* front = m_pAnchoredFrames->GetFirst();
    TLFrame* back = m_pAnchoredFrames->GetLast();
    while (front && back) {
        if (front->m_nId == id) return front;
        if (back->m_nId == id) return back;
        // Both ends have been tested, so the search is over when they meet or are neighbours: five
        // frames end on the third round with front equal to back, four on the second with back
        // next to front.
        if (front == back || m_pAnchoredFrames->GetNext(front) == back) return nullptr;
        front = m_pAnchoredFrames->GetNext(front);
        back = m_pAnchoredFrames->GetPrev(back);
    }
    return nullptr;
}

TLPageArray* CTalDoc::GetCurPageArray() const {
    return (m_dwFlags & DOC_EDIT_MASTER) ? m_pMasterPages.get() : m_pBodyPages.get();
}

short CTalDoc::GetCurPageCount() const {
    return GetCurPageArray()->GetCount();
}

short CTalDoc::GetBodyPageCount() const {
    return m_pBodyPages->GetCount();
}

// Pages without a line are passed over, so the result may lie on a later page than the first.
TLLine* CTalDoc::GetFirstTextLine() const {
    for (int n = 1; n <= m_pBodyPages->GetCount(); ++n) {
        if (TLLine* line = m_pBodyPages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLFrame* CTalDoc::NewFrame(BYTE kind) {
    TLFrame* frame = new TLFrame(kind);
    frame->m_nId = TakeFrameId();
    return frame;
}

// Supplied ids are used up first, in their order, and leave the counter alone: a supply of 12 and
// 15 with 20 as the last id yields 12, 15, then 21.
DWORD CTalDoc::TakeFrameId() {
    if (m_frameIdSupply.empty()) return ++m_nLastFrameId;
    const DWORD id = m_frameIdSupply.front();
    m_frameIdSupply.erase(m_frameIdSupply.begin());
    return id;
}

// Takes ownership of the page, which stays alive until newer dropped pages push it out,
// TakeDroppedPage hands it back or the contents are freed.
void CTalDoc::KeepDroppedPage(TLPage* page) {
    if (!page) return;
    page->m_pPageArray = nullptr;
    if (m_pAnchoredFrames) {
        // Anchored frames belong to the document and outlive the page, so those standing on it
        // move to the first body page before it can be deleted.
        TLPage* first = m_pBodyPages ? m_pBodyPages->GetPage(1) : nullptr;
        for (TLFrame* f = m_pAnchoredFrames->GetFirst(); f; f = m_pAnchoredFrames->GetNext(f))
            if (f->m_pPage == page) f->SetPage(first, SETPAGE_CELLS | SETPAGE_CHILDREN);
    }
    // Making room first keeps the vector within kKeptDroppedPages; the oldest page goes.
    if (m_droppedPages.size() >= kKeptDroppedPages) {
        delete m_droppedPages.front();
        m_droppedPages.erase(m_droppedPages.begin());
    }
    m_droppedPages.push_back(page);
}

// A frame on a living page that is not among the dropped ones stays where it is; one on a dropped
// or freed page moves to the first body page.
void CTalDoc::KeepAnchoredFrameOnLivePage(TLFrame* frame) {
    if (!frame || !frame->m_pPage) return;
    const bool live = TLPage::IsLive(frame->m_pPage);
    if (live &&
        std::find(m_droppedPages.begin(), m_droppedPages.end(), frame->m_pPage) == m_droppedPages.end())
        return;
    // A freed page is not read: the frame lets go of it before it takes the first page.
    if (!live) frame->m_pPage = nullptr;
    frame->SetPage(m_pBodyPages ? m_pBodyPages->GetPage(1) : nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
}

// Hands out the page dropped last, and the caller owns it from then on. Anchored frames that
// KeepDroppedPage moved away are not brought back.
TLPage* CTalDoc::TakeDroppedPage() {
    if (m_droppedPages.empty()) return nullptr;
    TLPage* page = m_droppedPages.back();
    m_droppedPages.pop_back();
    return page;
}

// Zero means no id on either side, so such a pair is not kept. A key may occur more than once; the
// lookups go from the back and find the newest pair.
void CTalDoc::KeepFrameIdAfter(DWORD keyId, DWORD id) {
    if (!keyId || !id) return;
    if (m_keptFrameIds.size() >= kKeptFrameIds) m_keptFrameIds.erase(m_keptFrameIds.begin());
    m_keptFrameIds.emplace_back(keyId, id);
}

// Only looks the id up; TakeFrameIdAfter also removes the pair and checks that the id can be used.
DWORD CTalDoc::GetKeptFrameIdAfter(DWORD keyId) const {
    for (auto it = m_keptFrameIds.rbegin(); it != m_keptFrameIds.rend(); ++it)
        if (it->first == keyId) return it->second;
    return 0;
}

DWORD CTalDoc::TakeFrameIdAfter(DWORD keyId) {
    for (auto it = m_keptFrameIds.rbegin(); it != m_keptFrameIds.rend(); ++it) {
        if (it->first != keyId) continue;
        const DWORD id = it->second;
        // The base of a reverse iterator lies one element further on. For the entry at 2,
        // it.base() is at 3, so the step to the next one is needed to erase 2 itself.
        m_keptFrameIds.erase(std::next(it).base());
        // The pair is gone even when the answer is 0, which is given for an id above the last one
        // handed out or one that a frame bears again.
        return id <= m_nLastFrameId && !TE::FindFrameById(this, id) ? id : 0;
    }
    return 0;
}

// Points into the array itself, so a change made through it changes the document's default.
TLParaAtt* CTalDoc::GetDefaultParaAtt() const {
    return &m_pParaAttArray->m_paraDefault;
}

TLTextAtt* CTalDoc::GetDefaultTextAtt() const {
    return &m_pTextAttArray->m_attDefault;
}

void CTalDoc::SetDefaultTextAtt(const TLTextAtt* att) {
    if (att) m_pTextAttArray->m_attDefault = *att;
}

TLGrapAtt* CTalDoc::GetGrapAtt() const {
    return m_pGrapAtt.get();
}

LPCWSTR CTalDoc::GetFontFaceName(WORD index) const {
    return m_pFontArray ? m_pFontArray->GetFaceName(index) : nullptr;
}

BOOL CTalDoc::HasSharedParts() const {
    // Without either list the answer is FALSE, even when there are notes or bookmarks.
    if (!m_pAnchoredFrames || !m_pBulletArray) return FALSE;
    if (GetFootnoteCount() || GetEndnoteCount()) return TRUE;
    const TLBkMkArray* bookmarks = m_pTypesetInfo->m_pBookmarks.get();
    if (bookmarks && bookmarks->GetSize()) return TRUE;
    return m_pAnchoredFrames->GetCount() > 0 || m_pBulletArray->GetSize() > 0;
}

int CTalDoc::CollectMarkedFrames(CObArray& frames) {
    int first = 1, last = 1;
    // Nothing is collected while master pages are edited or when no page range is shown.
    if ((m_dwFlags & DOC_EDIT_MASTER) || !GetShownPageRange(first, last)) return 0;
    const auto marked = [](const TLFrame* frame) { return (frame->m_dwFlags & 0x8000) != 0; };
    for (int n = first; n <= last; ++n) {
        TLPage* page = m_pBodyPages->GetPage(n);
        if (!page) continue;
        for (TLFrameList* list : {page->m_pBodyFrames, page->m_pObjectFrames, page->m_pAreaFrames}) {
            for (TLFrame* frame = list->GetFirst(); frame; frame = list->GetNext(frame))
                if (marked(frame)) frames.Add(frame);
        }
    }
    // A frame anchored in text stands on the page of its anchor line.
    for (TLFrame* frame = m_pAnchoredFrames->GetFirst(); frame; frame = m_pAnchoredFrames->GetNext(frame)) {
        const TLPage* page = frame->m_pPage;
        // The array test leaves out master pages and also dropped pages, whose array pointer
        // KeepDroppedPage has cleared.
        if (!marked(frame) || !page || page->m_pPageArray != m_pBodyPages.get()) continue;
        if (page->m_nPageNumber >= first && page->m_nPageNumber <= last) frames.Add(frame);
    }
    // Counts what the caller's array held before as well, so pass an empty one to get the number
    // found.
    return int(frames.GetSize());
}

// Not counted, unlike HoldViews: a single call with TRUE ends the suspension, however many calls
// came before.
void CTalDoc::SetDrawingEnabled(BOOL enable) {
    if (enable) {
        m_dwFlags &= ~DWORD(DOC_NO_DRAW);
        // The views took no notice of the pages while nothing was drawn: they lay them out again
        // and are drawn whole.
        if (TLPageArray* pages = GetCurPageArray())
            UpdateAllViews(nullptr, 1, pages);
        else
            UpdateAllViews(nullptr);
    } else {
        m_dwFlags |= DOC_NO_DRAW;
    }
}

BOOL CTalDoc::PrepareLoadedPages() {
    if (!m_pTalOp) return FALSE;
    // The view's state, if there is a view context, is taken over first, so that the layout calls
    // below work with it.
    if (const TLTalOp* viewOp = m_pTalOp->GetViewContext()) m_pTalOp->CopyState(*viewOp);
    // Numbers count from 1, and CollectMarkedFrames compares them with the shown range, so they
    // must match the places in the array.
    m_pBodyPages->Renumber(1);
    m_pTalOp->LayoutPageOrigins(m_pBodyPages.get(), 1);
    m_pTalOp->UpdateWorkArea();
    // Master pages get their run-around rebuilt too, although only the body pages are numbered and
    // given origins here.
    for (TLPageArray* pages : {m_pBodyPages.get(), m_pMasterPages.get()}) {
        for (int n = 1; n <= pages->GetSize(); ++n) pages->GetPage(n)->RebuildRunAround();
    }
    return TRUE;
}
