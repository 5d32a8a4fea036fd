/*
 * Exchanges two frames in a document for undo and redo, by one of two routes that m_dwMode picks.
 * With a nonzero mode the exchange goes through the text: the character node holding one frame's
 * id is given the other's. With mode 0 it goes through the page's list of object frames. SwapIn
 * and SwapOut mirror each other, finish their checks before changing anything, and end by setting
 * m_dwOwned, which decides whether the destructor deletes A.
 */
#include "undo/anchor_undo.h"

#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/win/rect.h"

namespace {

const DWORD kSecondMask = 0xC00;  // second anchoring field, bits 10-11

// Compares addresses only. A null list holds nothing, so callers can pass the list of a missing
// page as nullptr and simply get false.
bool InList(const TLFrameList* list, const TLFrame* frame) {
    if (!list) return false;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
        if (f == frame) return true;
    return false;
}

// Takes the frame out of the list and leaves it in none.
void Unlink(TLFrameList* list, TLFrame* frame) {
    list->Remove(frame);
    // A frame in no list points at itself both ways. The links are reset only after Remove, which
    // is handed the frame still linked.
    frame->m_pNext = frame->m_pPrev = frame;
    frame->m_pOwnerList = nullptr;
}

// The anchor node of frame id in the page's text, or nullptr.
TLCharNode* FindAnchorNode(CTalDoc* doc, TLPage* page, DWORD id, TLLine** line) {
    TLPosition pos;
    if (!page || !TE::GetAnchorPositionInPageOne(doc, page, id, &pos, ANCHOR_SEARCH_ALL)) return nullptr;
    TLLine* l = pos.m_pLine;
    // The index is checked against the line's nodes before use: with 5 nodes, index 5 is past the
    // end and gives nullptr. *line is written only on success.
    if (!l || !l->m_pNodes || pos.m_nIndex >= l->m_pNodes->GetSize()) return nullptr;
    *line = l;
    return &l->m_pNodes->ElementAt(pos.m_nIndex);
}

// The common start: the redraw rectangle, and the selection and tool given up.
RECT BeginSwap(TLTalOp* op, const TLFrame* a) {
    // A's rectangle serves both directions, copied and grown by 10 on each side: 100 to 300 across
    // becomes 90 to 310. Call this after the last check that can fail, since it drops the
    // selection and changes the tool.
    RECT redraw = a->m_rect;
    InflateRect(&redraw, 10, 10);
    op->DeselectAll();
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = 0;
    return redraw;
}

}  // namespace

TLUndoAnchorRecord* NewAnchorUndoRecord(TLUndoManager*, CTalDoc* doc, TLFrame* a, TLFrame* b, DWORD mode) {
    if (!doc || !a || !b) return nullptr;
    return new TLUndoAnchorRecord(a, b, mode);
}

TLUndoAnchorRecord::~TLUndoAnchorRecord() {
    // The record owns A from its creation or a SwapIn until a SwapOut puts A back; B is not
    // deleted here in either state.
    if (m_dwOwned == 1 && m_pFrameA) delete m_pFrameA;
}

int TLUndoAnchorRecord::Undo(TLTalOp* op, TLUndoAnchorRecord* record) {
    return record ? record->SwapOut(op) : 0;
}

int TLUndoAnchorRecord::Redo(TLTalOp* op, TLUndoAnchorRecord* record) {
    return record ? record->SwapIn(op) : 0;
}

int TLUndoAnchorRecord::SwapIn(TLTalOp* op) {
    if (!op || !op->m_pDoc || !m_pFrameA || !m_pFrameB) return 0;
    CTalDoc* doc = op->m_pDoc;
    TLPage* page = m_pFrameA->m_pPage;
    TLFrameList* anchored = doc->m_pAnchoredFrames.get();
    if (!anchored) return 0;

    if (m_dwMode) {
        TLLine* line = nullptr;
        TLCharNode* node = FindAnchorNode(doc, page, m_pFrameA->m_nId, &line);
        if (!node || !InList(anchored, m_pFrameA)) return 0;
        RECT redraw = BeginSwap(op, m_pFrameA);
        Unlink(anchored, m_pFrameA);
        // The text names its anchored frame by id, so a new value in the node redirects the
        // anchor. The relayout has to follow this write to work from the new id.
        node->value = m_pFrameB->m_nId;
        doc->UpdateAllViews(nullptr, reinterpret_cast<LPARAM>(&redraw), page);
        g_LayoutServices.RelayoutFrame(doc, line, line, 0, 0, nullptr);
    } else {
        TLFrameList* objects = page ? page->m_pObjectFrames : nullptr;
        if (!InList(objects, m_pFrameA)) return 0;
        RECT redraw = BeginSwap(op, m_pFrameA);
        if (InList(anchored, m_pFrameB)) Unlink(anchored, m_pFrameB);
        m_pFrameB->m_dwFlags &= ~FRAME_ANCHORING_MASK;
        // A marks the place for B, so B goes in before A is taken out. B has left the anchored
        // list by now, as its single pair of links can serve only one list.
        objects->InsertAfter(m_pFrameA, m_pFrameB);
        Unlink(objects, m_pFrameA);
        doc->UpdateAllViews(nullptr, reinterpret_cast<LPARAM>(&redraw), page);
    }
    m_pFrameB->m_dwFlags &= ~kSecondMask;
    m_pFrameB->m_dwSpare2 = 0;
    m_dwOwned = 1;
    return 1;
}

int TLUndoAnchorRecord::SwapOut(TLTalOp* op) {
    if (!op || !op->m_pDoc || !m_pFrameA || !m_pFrameB) return 0;
    CTalDoc* doc = op->m_pDoc;
    TLPage* page = m_pFrameB->m_pPage;
    TLFrameList* anchored = doc->m_pAnchoredFrames.get();
    if (!anchored) return 0;

    if (m_dwMode) {
        TLLine* line = nullptr;
        TLCharNode* node = FindAnchorNode(doc, page, m_pFrameB->m_nId, &line);
        // An A that is already in the anchored list is refused, so that AddTail cannot link it in
        // twice.
        if (!node || InList(anchored, m_pFrameA)) return 0;
        RECT redraw = BeginSwap(op, m_pFrameA);
        anchored->AddTail(m_pFrameA);
        node->value = m_pFrameA->m_nId;
        doc->UpdateAllViews(nullptr, reinterpret_cast<LPARAM>(&redraw), page);
        g_LayoutServices.RelayoutFrame(doc, line, line, 0, 0, nullptr);
    } else {
        TLFrameList* objects = page ? page->m_pObjectFrames : nullptr;
        if (!InList(objects, m_pFrameB)) return 0;
        RECT redraw = BeginSwap(op, m_pFrameA);
        objects->InsertAfter(m_pFrameB, m_pFrameA);
        Unlink(objects, m_pFrameB);
        m_pFrameB->m_dwFlags = (m_pFrameB->m_dwFlags & ~FRAME_ANCHORING_MASK) | 0x100;
        anchored->AddTail(m_pFrameB);
        doc->UpdateAllViews(nullptr, reinterpret_cast<LPARAM>(&redraw), page);
    }
    // Bits 10-11 are replaced as a whole: flags 0xD00 become 0x900, with bit 8 untouched. SwapIn
    // clears both this field and the id in m_dwSpare2.
    m_pFrameB->m_dwFlags = (m_pFrameB->m_dwFlags & ~kSecondMask) | 0x800;
    m_pFrameB->m_dwSpare2 = m_pFrameA->m_nId;
    m_dwOwned = 0;
    return 1;
}
