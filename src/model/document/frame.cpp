/*
 * Keeps the links between a frame, its content, its page and its list, and moves the frame to and
 * from its file record. The content is one pointer whose class follows from the kind byte, so the
 * getters give nullptr for a kind that does not match. A page change enters at SetPage and runs
 * down into cells, group children or anchored frames as the flags allow. SerializeRecord serves
 * both directions with one shared field table; the shape and then the content follow the fixed
 * record in the archive.
 */
#include "model/document/frame.h"

#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/para_index.h"
#include "model/records/legacy_records.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_holders.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLFrame, CObject, VERSIONABLE_SCHEMA | 0)

BOOL IsDrawingFrame(const TLFrame* frame) {
    // Kinds 4 to 10, 21 and 22 pass. Groups, tables, OLE objects and text boxes do not, and
    // neither does a null frame.
    if (!frame) return FALSE;
    return (frame->m_nKind >= FRAME_LINE && frame->m_nKind <= FRAME_PIE) || frame->m_nKind == FRAME_LINKER ||
           frame->m_nKind == FRAME_TEXTART;
}

TLFrame::TLFrame() {
    Init();
}

TLFrame::TLFrame(BYTE kind) {
    // Init has to run first, since it zeroes the kind.
    Init();
    m_nKind = kind;
}

void TLFrame::Init() {
    m_nStoredPage = 0;
    m_nId = m_nLinkedId = 0;
    m_nKind = m_bVertical = m_nSpare1 = m_nSpare2 = 0;
    m_dwFlags = 0;
    // Linked to itself, a new frame can serve as the sentinel of an empty TLFrameList.
    m_pNext = m_pPrev = this;
    m_pContent = nullptr;
    m_pOwnerList = nullptr;
    m_pPage = nullptr;
    m_pShape = nullptr;
    m_dwSpare2 = m_dwSpare3 = m_dwSpare4 = m_dwSpare5 = 0;
    m_rect = m_rcMargin = m_rcInset = {0, 0, 0, 0};
    // A unit square in thousandths: the first SetRect with corner mapping stretches it.
    m_ptCorner[0] = {0, 0};
    m_ptCorner[1] = {1000, 0};
    m_ptCorner[2] = {1000, 1000};
    m_ptCorner[3] = {0, 1000};
    m_ptPivot = {0, 0};
    m_pOwnerCell = nullptr;
}

TLLineList* TLFrame::GetLineList() const {
    return IsTextFrameKind(this) ? static_cast<TLLineList*>(m_pContent) : nullptr;
}

TLFrameList* TLFrame::GetChildList() const {
    return m_nKind == FRAME_GROUP ? static_cast<TLFrameList*>(m_pContent) : nullptr;
}

void TLFrame::SetLineList(TLLineList* lines) {
    // Passing the list already held keeps it alive; nullptr deletes the old content and leaves the
    // frame without one.
    if (m_pContent != lines) delete m_pContent;
    m_pContent = lines;
    if (lines) lines->m_pOwnerFrame = this;
    if (TLParaIndex::FrameMovesFlow(this)) TLParaIndex::NoteFlowRelinked();
}

void TLFrame::SetChildList(TLFrameList* children) {
    if (m_pContent != children) delete m_pContent;
    m_pContent = children;
    // This also makes the frame the owner of the list. Only SETPAGE_CHILDREN is passed, so nested
    // groups hand the page on, but table cells and anchored frames are not reached from here.
    if (children) children->SetPage(m_pPage, this, SETPAGE_CHILDREN);
}

TLLine* TLFrame::GetFirstLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetFirst() : nullptr;
}

TLLine* TLFrame::GetLastLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetLast() : nullptr;
}

void TLFrame::TakeLines(TLFrame* source) {
    if (!source || !source->m_pContent) return;
    TLLineList* from = static_cast<TLLineList*>(source->m_pContent);
    // With no content here the whole list object changes hands, and source must let go of it so
    // that only one frame deletes it. Otherwise the lines are appended and source keeps its list
    // object.
    if (!m_pContent) {
        m_pContent = from;
        from->m_pOwnerFrame = this;
        source->m_pContent = nullptr;
        TLParaIndex::NoteFlowRelinked();
    } else {
        static_cast<TLLineList*>(m_pContent)->AppendList(from);
    }
}

void TLFrame::SetPage(TLPage* page, int flags) {
    if (page == m_pPage) return;
    // Set before going down: a frame reached again through anchors then meets the equal-page
    // return above, which ends the recursion.
    m_pPage = page;
    if (!m_pContent || !flags) return;
    if (m_nKind == FRAME_TABLE && (flags & SETPAGE_CELLS)) {
        SetPageOfCells(page, flags);
        return;
    }
    if (m_nKind == FRAME_GROUP && (flags & SETPAGE_CHILDREN)) {
        GetChildList()->SetPage(page, this, flags);
        return;
    }
    if (IsTextFrameKind(this) && (flags & SETPAGE_ANCHORED)) SetPageOfAnchored(page, flags);
}

void TLFrame::SetPageOfAnchored(TLPage* page, int flags) {
    // The document is found through the page, so setting a page of nullptr is not passed on to
    // anchored frames.
    if (!page || !IsTextFrameKind(this) || !m_pContent) return;
    CTalDoc* doc = page->m_pPageArray ? page->m_pPageArray->m_pDocument : nullptr;
    if (!doc) return;
    TLLineList* lines = GetLineList();
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (!line->MayContainAnchors()) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            // The value of an anchor character is the key of its frame in the document; an anchor
            // whose frame is not found is passed over.
            if (TLFrame* anchored = doc->FindAnchoredFrame(node->value)) anchored->SetPage(page, flags);
        }
    }
}

CTalDoc* TLFrame::GetDocument() const {
    return m_pPage && m_pPage->m_pPageArray ? m_pPage->m_pPageArray->m_pDocument : nullptr;
}

BOOL TLFrame::IsOnMasterPage() const {
    if (!m_pPage || !m_pPage->m_pPageArray || !m_pPage->m_pPageArray->m_pDocument) return FALSE;
    // The page array decides, not the page number: body and master pages can carry the same
    // number.
    return m_pPage->m_pPageArray->m_pDocument->m_pMasterPages.get() == m_pPage->m_pPageArray;
}

void TLFrame::CopyFields(const TLFrame* source) {
    m_nStoredPage = source->m_nStoredPage;
    m_nId = source->m_nId;
    m_nLinkedId = source->m_nLinkedId;
    m_nKind = source->m_nKind;
    m_bVertical = source->m_bVertical;
    m_nSpare1 = source->m_nSpare1;
    m_nSpare2 = source->m_nSpare2;
    m_dwFlags = source->m_dwFlags;
    // The copy points at the source's neighbours, but they still point at the source. Give the
    // copy links of its own before calling Delete on it, or Remove would take the source out of
    // the list.
    m_pNext = source->m_pNext;
    m_pPrev = source->m_pPrev;
    m_pContent = source->m_pContent;
    m_pOwnerList = source->m_pOwnerList;
    m_pPage = source->m_pPage;
    m_pShape = source->m_pShape;
    m_dwSpare2 = source->m_dwSpare2;
    m_dwSpare3 = source->m_dwSpare3;
    m_rect = source->m_rect;
    m_rcMargin = source->m_rcMargin;
    m_rcInset = source->m_rcInset;
    m_ptPivot = source->m_ptPivot;
    for (int i = 0; i < 4; ++i) m_ptCorner[i] = source->m_ptCorner[i];
}

TLFrame* TLFrame::CopyTo(TLFrame* dest) {
    if (!dest) dest = new TLFrame;
    dest->CopyFields(this);
    return dest;
}

void EmptyFrameHook(TLFrame*) {}

void TLFrame::Delete() {
    // Must come before the delete, because Remove reads the frame's links to join its neighbours.
    if (m_pOwnerList) m_pOwnerList->Remove(this);
    delete this;
}

void TLFrame::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FRAME);
    // The block is read here and not in SerializeRecord, so that TLFrameList can read it itself
    // and look at the flags first.
    if (ar.IsLoading()) block.Read(ar, FRAME_RECORD_SIZE, IDS_ERR_READ_FRAME);
    SerializeRecord(ar, block);
}

namespace {

// The frame's own fields. The page number at 0, the shape tag at 116 and the bytes from 120 that
// announce the records after this one differ between the directions.
template <class Io>
void FrameFields(Io& io, TLFrame& frame) {
    // Writer and reader run through the same calls, so a changed offset changes in both directions
    // at once. The pivot and the owner cell are not stored.
    io.U32(4, frame.m_nId);
    io.U32(8, frame.m_nLinkedId);
    io.U8(12, frame.m_nKind);
    io.U8(13, frame.m_bVertical);
    io.U8(14, frame.m_nSpare1);
    io.U8(15, frame.m_nSpare2);
    io.U32(16, frame.m_dwSpare2);
    io.U32(20, frame.m_dwSpare3);
    // Rectangle r starts at 24 + 16 * r: the frame at 24, the margins at 40, the insets at 56.
    // They end at 72, where the corners begin, and those end at 104.
    RECT* rects[3] = {&frame.m_rect, &frame.m_rcMargin, &frame.m_rcInset};
    for (DWORD r = 0; r < 3; ++r) {
        io.I32(24 + 16 * r, rects[r]->left);
        io.I32(28 + 16 * r, rects[r]->top);
        io.I32(32 + 16 * r, rects[r]->right);
        io.I32(36 + 16 * r, rects[r]->bottom);
    }
    for (DWORD i = 0; i < 4; ++i) {
        io.I32(72 + 8 * i, frame.m_ptCorner[i].x);
        io.I32(76 + 8 * i, frame.m_ptCorner[i].y);
    }
    io.U32(104, frame.m_dwSpare4);
    io.U32(108, frame.m_dwSpare5);
    io.U32(112, frame.m_dwFlags);
}

}  // namespace

void TLFrame::SerializeRecord(CArchive& ar, TLRecordBlock& block) {
    if (ar.IsStoring()) {
        // A frame without a page is stored as on page 1. The sign tells the page array: master
        // page 3 is written as -3, body page 3 as 3.
        LONG page = 1;
        if (m_pPage) {
            page = short(m_pPage->m_nPageNumber);
            if (IsOnMasterPage()) page = -page;
        }
        const BOOL hasContent = m_pContent != nullptr;
        block.AllocBody(FRAME_RECORD_SIZE);
        block.SetLong(0, page);
        TLFieldWriter out(block);
        FrameFields(out, *this);
        block.SetDword(116, GetShapeClassTag());
        // The reader learns only from this byte whether a content record follows, so it has to
        // agree with the Serialize call below.
        block.SetByte(122, hasContent ? 1 : 0);
        block.Write(ar);
        if (m_pShape) SerializeShape(ar);
        if (hasContent) m_pContent->Serialize(ar);
        return;
    }

    m_nStoredPage = block.GetLong(0);
    // Page numbers are i16 (negated on master pages): anything beyond is a damaged record.
    if (m_nStoredPage < -MAX_PAGES || m_nStoredPage > MAX_PAGES) FailRecordRead(IDS_ERR_READ_FRAME);
    TLFieldReader in(block);
    FrameFields(in, *this);
    const DWORD shapeTag = block.GetDword(116);
    const BOOL extraFollows = block.GetByte(120) != 0;
    const BOOL legacyFollows = block.GetByte(121) != 0;
    const BOOL contentFollows = block.GetByte(122) != 0;

    // The records must be taken in this order, as each read starts where the one before it ended.
    if (shapeTag) ReadShape(ar, shapeTag);
    if (extraFollows) {
        // Read to move the archive past the record; its values go with the local. The legacy
        // record below is treated the same way.
        TLFrameExtraRecord extra;
        extra.Serialize(ar);
    }
    if (legacyFollows) {
        TLRec11012200 legacy;
        legacy.Serialize(ar);
    }
    ReadContent(ar, contentFollows);

    CTalDoc* doc = static_cast<CTalDoc*>(ar.m_pDocument);
    // A page already set is kept. Otherwise the sign picks the array and the absolute value the
    // page: -3 asks the master pages for page 3. The pointer is assigned directly, so SetPage
    // passes nothing down to the content here.
    if (!m_pPage && doc) {
        TLPageArray* pages = m_nStoredPage < 0 ? doc->m_pMasterPages.get() : doc->m_pBodyPages.get();
        if (pages) m_pPage = pages->GetPage(m_nStoredPage < 0 ? -m_nStoredPage : m_nStoredPage);
    }
    // The sign can go only now that the lookup has used it.
    if (m_nStoredPage < 0) m_nStoredPage = -m_nStoredPage;
}
