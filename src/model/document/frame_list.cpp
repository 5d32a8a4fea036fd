/*
 * Holds frames in a ring closed by a sentinel frame, which the getters turn into nullptr at either
 * end. Insertions end in Link, and single removals and moves go through Remove; both keep the
 * neighbours joined and tell the paragraph index when the flow changes. The list owns its frames
 * and deletes them with itself, while a move between lists only relinks them. Loading reads a
 * count and then one record per frame, and runs again, one level deeper, when a frame's content is
 * itself a frame list.
 */
#include "model/document/frame_list.h"

#include <algorithm>

#include "model/base/object_services.h"
#include "model/base/rect_union.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/para_index.h"
#include "model/records/legacy_records.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/dc.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLFrameList, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kImageRecordSize = 308;
const DWORD kImageListFlagOffset = 264;
// The smallest record a frame can be stored in: a header, one fixed byte and the sum.
const ULONGLONG kMinFrameRecord = 14;
int g_nLoadDepth = 0;

// Counts the nested lists being loaded. The destructor takes the level back on a throw as well as
// on a return, so a failed load does not leave the count raised for the next one.
struct LoadDepth {
    LoadDepth() { ++g_nLoadDepth; }
    ~LoadDepth() { --g_nLoadDepth; }
};

}  // namespace

TLFrameList::TLFrameList() : m_pSentinel(new TLFrame) {
    // The sentinel starts out linked to itself, which is what an empty list looks like.
    m_pSentinel->m_pOwnerList = this;
}

TLFrameList::~TLFrameList() {
    // Has to come before the sentinel is deleted, because the walk ends on it.
    RemoveAll();
    delete m_pSentinel;
}

TLFrame* TLFrameList::GetFirst() const {
    return m_pSentinel->m_pNext == m_pSentinel ? nullptr : m_pSentinel->m_pNext;
}

TLFrame* TLFrameList::GetLast() const {
    return m_pSentinel->m_pPrev == m_pSentinel ? nullptr : m_pSentinel->m_pPrev;
}

TLFrame* TLFrameList::GetNext(const TLFrame* frame) const {
    if (!frame || frame->m_pNext == m_pSentinel) return nullptr;
    return frame->m_pNext;
}

TLFrame* TLFrameList::GetPrev(const TLFrame* frame) const {
    if (!frame || frame->m_pPrev == m_pSentinel) return nullptr;
    return frame->m_pPrev;
}

int TLFrameList::GetCount() const {
    // Counted by a full walk on each call; no total is kept.
    int n = 0;
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) ++n;
    return n;
}

TLFrame* TLFrameList::FindById(DWORD id) const {
    // Looks at this list only, not into groups; the first match wins if an id occurs twice.
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
        if (f->m_nId == id) return f;
    }
    return nullptr;
}

void TLFrameList::Link(TLFrame* prev, TLFrame* frame) {
    // Read before prev is changed. In an empty list prev and next are both the sentinel, so both
    // of its links end up on the new frame. The frame must already be out of its former list,
    // since Link does not unlink it there.
    TLFrame* next = prev->m_pNext;
    frame->m_pPrev = prev;
    frame->m_pNext = next;
    prev->m_pNext = frame;
    next->m_pPrev = frame;
    frame->m_pOwnerList = this;
    if (m_pOwnerDoc) m_pOwnerDoc->KeepAnchoredFrameOnLivePage(frame);
    if (TLParaIndex::FrameMovesFlow(frame)) TLParaIndex::NoteFlowRelinked();
}

void TLFrameList::AddHead(TLFrame* frame) {
    if (frame) Link(m_pSentinel, frame);
}

void TLFrameList::AddTail(TLFrame* frame) {
    if (frame) Link(m_pSentinel->m_pPrev, frame);
}

void TLFrameList::InsertAfter(TLFrame* after, TLFrame* frame) {
    if (!frame) return;
    // Without a reference frame this appends, while InsertBefore puts the frame at the head.
    if (!after)
        AddTail(frame);
    else
        Link(after, frame);
}

void TLFrameList::InsertBefore(TLFrame* before, TLFrame* frame) {
    if (!frame) return;
    if (!before)
        AddHead(frame);
    else
        Link(before->m_pPrev, frame);
}

void TLFrameList::Remove(TLFrame* frame) {
    // Only unlinks: the frame is not deleted and belongs to the caller afterwards. The sentinel is
    // refused, as the ring cannot do without it.
    if (!frame || frame == m_pSentinel) return;
    if (TLParaIndex::FrameMovesFlow(frame)) TLParaIndex::NoteFlowRelinked();
    frame->m_pPrev->m_pNext = frame->m_pNext;
    frame->m_pNext->m_pPrev = frame->m_pPrev;
}

void TLFrameList::RemoveAll() {
    TLParaIndex::NoteFlowRelinked();
    TLFrame* f = m_pSentinel->m_pNext;
    while (f != m_pSentinel) {
        // Taken before the delete, which makes the links of f unreadable.
        TLFrame* next = f->m_pNext;
        delete f;
        f = next;
    }
    m_pSentinel->m_pNext = m_pSentinel->m_pPrev = m_pSentinel;
}

void TLFrameList::DeleteFrame(TLFrame* frame) {
    Remove(frame);
    delete frame;
}

void TLFrameList::MoveListAfter(TLFrame* after, TLFrameList* source) {
    if (!source || source == this) return;
    // Each frame goes behind the one moved before it, so the order holds: A, B moved after X gives
    // X, A, B. If after is null, A goes to the tail and B follows it.
    TLFrame* prev = after;
    while (TLFrame* f = source->GetFirst()) {
        source->Remove(f);
        InsertAfter(prev, f);
        prev = f;
    }
}

void TLFrameList::MoveListBefore(TLFrame* before, TLFrameList* source) {
    if (!source || source == this) return;
    TLFrame* next = before;
    // Taken from the end so that the order holds: with A, B before X, first B and then A is put in
    // front. If before is null, B becomes the head and A goes in front of it.
    while (TLFrame* f = source->GetLast()) {
        source->Remove(f);
        InsertBefore(next, f);
        next = f;
    }
}

void TLFrameList::MoveListToHead(TLFrameList* source) {
    // Without the check for this list, the loop would take frames off and put them back without
    // end. AppendList needs it for the same reason.
    if (!source || source == this) return;
    while (TLFrame* f = source->GetLast()) {
        source->Remove(f);
        AddHead(f);
    }
}

void TLFrameList::AppendList(TLFrameList* source) {
    if (!source || source == this) return;
    while (TLFrame* f = source->GetFirst()) {
        source->Remove(f);
        AddTail(f);
    }
}

void TLFrameList::SetPage(TLPage* page, CObject* owner, int flags) {
    // The owner is a page or a frame; the pointer for the other class becomes nullptr, and a null
    // owner clears both.
    m_pOwnerPage = owner && owner->IsKindOf(RUNTIME_CLASS(TLPage)) ? static_cast<TLPage*>(owner) : nullptr;
    m_pOwnerFrame = owner && owner->IsKindOf(RUNTIME_CLASS(TLFrame)) ? static_cast<TLFrame*>(owner) : nullptr;
    m_pSentinel->SetPage(page, 0);
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) f->SetPage(page, flags);
}

void TLFrameList::OffsetAll(const POINT* delta) {
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
        // The delta is subtracted: with delta x = 100, a left edge at 500 moves to 400.
        const RECT r = {f->m_rect.left - delta->x, f->m_rect.top - delta->y, f->m_rect.right - delta->x,
                        f->m_rect.bottom - delta->y};
        f->SetRect(&r, TRUE);
        // The children have rectangles of their own and are moved by the same delta. EnsureContent
        // runs first because the child list is used without a null check.
        if (f->m_nKind == FRAME_GROUP && f->EnsureContent()) f->GetChildList()->OffsetAll(delta);
        if (f->m_nKind == FRAME_TABLE && f->EnsureContent()) g_ObjectServices.OffsetTableCells(f, delta);
    }
}

void TLFrameList::GetBoundRect(RECT* out, int mode) const {
    TLRectUnion bounds;
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
        RECT r;
        f->GetBoundRect(&r, mode);
        bounds.Add(r);
    }
    // For an empty list *out is left as it was, so callers should set it beforehand.
    if (bounds.any) *out = bounds.rect;
}

void TLFrameList::GetUnionRect(RECT* out) const {
    // Joins the plain frame rectangles, without asking each frame for its bounds as GetBoundRect
    // does.
    TLRectUnion rects;
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) rects.Add(f->m_rect);
    *out = rects.rect;
}

BOOL TLFrameList::HasFrameOfKind(int kindClass) const {
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
        switch (kindClass) {
            case FRAMECLASS_TEXT:
                // A table counts as text whatever its cells hold.
                if (IsTextFrameKind(f) || f->m_nKind == FRAME_TABLE) return TRUE;
                break;
            case FRAMECLASS_OLE:
                if (f->m_nKind == FRAME_OLEOBJECT) return TRUE;
                break;
            case FRAMECLASS_DRAWING:
                if (IsDrawingFrame(f)) return TRUE;
                break;
            default:
                break;
        }
        // Groups are searched at any depth, so a text box inside a group within a group is found
        // too. Table cells are not searched.
        if (f->m_nKind == FRAME_GROUP && f->EnsureContent() && f->GetChildList()->HasFrameOfKind(kindClass))
            return TRUE;
    }
    return FALSE;
}

void TLFrameList::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FRAMELIST);
    if (ar.IsLoading()) block.Read(ar, 4, IDS_ERR_READ_FRAMELIST);
    SerializeRecord(ar, block);
}

void TLFrameList::SerializeRecord(CArchive& ar, TLRecordBlock& block) {
    if (ar.IsStoring()) {
        block.AllocBody(4);
        // The body is just the count; the frames follow as records of their own, in list order.
        block.SetDword(0, DWORD(GetCount()));
        block.Write(ar);
        for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
            TLRecordBlock frameBlock(TAG_FRAME);
            f->SerializeRecord(ar, frameBlock);
        }
        return;
    }
    const LONG n = block.GetLong(0);
    // Zero or a negative count loads as an empty list.
    if (n <= 0) return;
    // Counts this list in before the test below, so 64 nested lists load and the 65th fails.
    LoadDepth depth;
    // The count comes from the file: more frames than the archive can hold is a damaged list.
    if (ULONGLONG(n) * kMinFrameRecord > ar.GetBytesLeft() || g_nLoadDepth > kMaxFrameNesting) {
        AfxMessageBox(IDS_ERR_READ_FRAMELIST, MB_OK);
        AfxThrowUserException();
    }
    for (LONG i = 0; i < n; ++i) {
        // The list reads the frame's block itself because the image flag at offset 112 is needed
        // after the frame has taken its fields.
        TLRecordBlock frameBlock(0);
        frameBlock.Read(ar, FRAME_RECORD_SIZE, IDS_ERR_READ_FRAMELIST);
        TLFrame* frame = new TLFrame;
        const BOOL imageFollows = (frameBlock.GetDword(112) & FF_IMAGE_FOLLOWS) != 0;
        try {
            frame->SerializeRecord(ar, frameBlock);
            if (imageFollows) {
                // In memory the same bit, 0x8000, also stands for FF_NO_SHADOW and
                // FF_KEEP_PROPORTION, so it is cleared once it has announced the image.
                frame->m_dwFlags &= ~DWORD(FF_IMAGE_FOLLOWS);
                TLRecordBlock image(TAG_OLD_IMAGE);
                if (!image.TryRead(ar, kImageRecordSize)) AfxThrowUserException();
                // This bit announces one more record after the image. Both are read to bring the
                // archive to the next frame, and their values are dropped.
                if (image.GetWord(kImageListFlagOffset) & 0x40) {
                    TLRec11040000 list;
                    list.Serialize(ar);
                }
            }
        } catch (...) {
            // The frame is not linked yet, so nothing else would delete it. Frames loaded before
            // it stay in the list and are deleted with it.
            delete frame;
            throw;
        }
        frame->m_pOwnerList = this;
        // Before the sentinel means at the tail, which keeps the order of the file. Linking comes
        // after the fields are loaded, since Link passes the frame to the document and to the
        // paragraph index.
        InsertBefore(m_pSentinel, frame);
    }
}

void TLFrameList::DrawFrames(CDC* pDC, TLDrawScale* scale, int layer) {
    if (!pDC || !pDC->m_hDC) return;
    for (TLFrame* f = GetFirst(); f; f = GetNext(f)) {
        const bool behind = (f->m_dwFlags & FF_BEHIND_TEXT) != 0;
        // Layer 1 draws the frames behind the text, layer 0 the others, and other values draw
        // both. Within a layer, later frames in the list are painted over earlier ones.
        if (layer == 1 && !behind) continue;
        if (layer == 0 && behind) continue;
        f->Draw(pDC, scale);
    }
}
