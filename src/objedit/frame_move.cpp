// Moving frames by an offset with everything they carry: a group its children, a table its cells, a
// text frame the frames anchored in its laid-out lines, a shape the connectors attached to it.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "objedit/frame_traits.h"
#include "platform/win/rect.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "tables/cell_frames.h"
#include "tables/table.h"
#include "tables/table_op.h"

namespace {

void SetOffsetRect(TLFrame* frame, int dx, int dy) {
    RECT rc = frame->m_rect;
    OffsetRect(&rc, dx, dy);
    frame->SetRect(&rc, TRUE);
}

TLLinker* LinkerOf(TLFrame* frame) {
    return frame->m_nKind == FRAME_LINKER ? dynamic_cast<TLLinker*>(frame->m_pContent) : nullptr;
}

// A connector whose ends are attached is carried by the templates it is attached to.
bool IsLinkerConnected(TLFrame* frame) {
    TLLinker* linker = LinkerOf(frame);
    return linker && (linker->GetConnectedId(FALSE) || linker->GetConnectedId(TRUE));
}

// While frames move, the templates of the text frames follow a moving connector instead of
// re-attaching it, the moving shapes take no new connectors, and the moving connectors are left to
// their own move by the templates they are tied to; every flag set here is cleared again by Clear.
class MoveFlags {
  public:
    // The follow flag on every unlocked text frame of the list.
    void FollowAll(TLFrameList* list) {
        if (!list) return;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
            if (!IsFrameLocked(f) && IsTextFrameKind(f) && f->m_pShape) Follow(f->m_pShape);
    }
    // Both flags on a moving unlocked shape text frame, the link option on a moving unlocked
    // connector.
    void Moving(TLFrame* f) {
        if (IsFrameLocked(f)) return;
        if (TLLinker* linker = LinkerOf(f)) {
            linker->SetLinkOption(1);
            m_linkers.push_back(linker);
            return;
        }
        if (f->m_nKind != FRAME_TEXTBOX || !f->m_pShape) return;
        Follow(f->m_pShape);
        f->m_pShape->SetParamA(1);
        m_notConnectable.push_back(f->m_pShape);
    }
    void Clear() {
        for (TLTemplate* t : m_follow) t->SetParamB(0);
        for (TLTemplate* t : m_notConnectable) t->SetParamA(0);
        for (TLLinker* l : m_linkers) l->SetLinkOption(0);
        m_follow.clear();
        m_notConnectable.clear();
        m_linkers.clear();
    }
    ~MoveFlags() { Clear(); }

  private:
    void Follow(TLTemplate* t) {
        t->SetParamB(1);
        m_follow.push_back(t);
    }
    std::vector<TLTemplate*> m_follow;
    std::vector<TLTemplate*> m_notConnectable;
    std::vector<TLLinker*> m_linkers;
};

bool WrapsText(const TLFrame* frame) {
    return GetFrameFlowMode(frame->m_dwFlags) != RUNAROUND_OVERLAP;
}

// A moving connector: the shapes it joins that follow it go along, a free end may land on a
// connection point where it goes, and the route goes with its frame. True when a shape it carried
// wraps text.
bool MoveConnector(TLTalOp* op, TLFrame* frame, int dx, int dy) {
    TLLinker* linker = LinkerOf(frame);
    if (!linker) return false;
    // The frames its ends are tied to, where they stand before the move.
    std::vector<std::pair<TLFrame*, RECT>> tied;
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    for (BOOL bEnd : {FALSE, TRUE})
        if (const DWORD id = linker->GetConnectedId(bEnd))
            if (TLFrame* f = doc ? TE::FindFrameById(doc, id) : nullptr) tied.emplace_back(f, f->m_rect);
    linker->TrackConnection(op, frame, frame->m_rect.left + linker->m_rcLogical.left + dx,
                            frame->m_rect.top + linker->m_rcLogical.top + dy);
    SetOffsetRect(frame, dx, dy);
    return std::any_of(tied.begin(), tied.end(), [](const auto& t) {
        return !EqualRect(&t.second, &t.first->m_rect) && WrapsText(t.first);
    });
}

// After a move, each end of a moved connector stands on the point of the frame it is tied to:
// shapes moved before the connector in the selection took its ends along already, a tied frame
// that stayed (a locked one) keeps its end, and an end that landed on a shape goes onto its point.
void SettleMovedConnector(TLTalOp* op, TLFrame* frame) {
    TLLinker* linker = LinkerOf(frame);
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!linker || !doc || linker->GetHandleCount() == 0) return;
    for (BOOL bEnd : {FALSE, TRUE}) {
        const DWORD id = linker->GetConnectedId(bEnd);
        TLFrame* tied = id ? TE::FindFrameById(doc, id) : nullptr;
        POINT at;
        if (!tied || !tied->m_pShape || !tied->m_pShape->FindHandleAt(frame->m_nId, &at)) continue;
        at.x += tied->m_rect.left;
        at.y += tied->m_rect.top;
        const POINT end = linker->m_pPoints[bEnd ? linker->m_nPoints - 1 : 0];
        if (end.x + frame->m_rect.left == at.x && end.y + frame->m_rect.top == at.y) continue;
        linker->AttachToFrame(op, frame, id, at.x, at.y, tied->m_pShape->GetConnectionPointEx(frame->m_nId));
    }
}

void ReattachConnectors(CTalDoc* doc, TLTalOp* op, TLFrame* frame) {
    if (frame->m_nKind == FRAME_TEXTBOX && frame->m_pShape && op)
        frame->m_pShape->ConnectLinkers(op, frame, DWORD(-1));
    (void)doc;
}

// A line moved by (dx, dy) page twips inside its frame: its baseline counts from the frame's top
// edge (from its right edge, leftwards, in vertical text), its x positions from the left (top) edge.
void ShiftLineInFrame(const TLFrame* frame, TLLine* line, int dx, int dy) {
    const bool vertical = frame->m_bVertical == 1;
    const int across = vertical ? -dx : dy;
    const int along = vertical ? dy : dx;
    if (across) line->m_nY += across;
    if (along)
        for (INT_PTR i = 0; i < line->m_XPos.GetSize(); ++i)
            line->m_XPos[i] = DWORD(int(line->m_XPos[i]) + along);
    line->SetFlag(LF_CHANGED, 1);
}

}  // namespace

void TLTalOp::MoveSelectedFrames(HDC, TLPage* page, TLSelectionSet* selection, int dx, int dy, int,
                                 BOOL keepCellAnchors) {
    if (!page || !selection) return;
    ScreenToDocXY(&dx, &dy);
    MoveSelectedFramesByTwips(page, selection, dx, dy, keepCellAnchors);
}

void TLTalOp::MoveSelectedFramesByTwips(TLPage* page, TLSelectionSet* selection, int dx, int dy,
                                        BOOL keepCellAnchors) {
    if (!page || !selection) return;
    MoveFlags flags;
    flags.FollowAll(page->m_pObjectFrames);
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
        if (n->m_pFrame) flags.Moving(n->m_pFrame);
    bool wraps = false;
    // Whether the cells of a frame's page hold attached frames, asked once a page: looking for the
    // cell of each of many frames walks the page's frames for each. A page without any stays so
    // while the frames move, as only a frame let go of its cell is attached again.
    std::unordered_map<const TLPage*, bool> attachedOnPage;
    auto mayBeAttached = [&attachedOnPage](TLFrame* frame) {
        const auto [it, added] = attachedOnPage.try_emplace(frame->m_pPage, false);
        if (added) it->second = PageHasAttachedFrames(frame->m_pPage);
        return it->second;
    };
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n)) {
        TLFrame* frame = n->m_pFrame;
        if (!frame || IsFrameLocked(frame)) continue;
        // A frame attached to a cell lets go of it and is attached again where it lands.
        const BOOL wasAttached = keepCellAnchors && mayBeAttached(frame) && DetachFrameFromCell(frame);
        switch (frame->m_nKind) {
            case FRAME_GROUP:
                SetOffsetRect(frame, dx, dy);
                MoveGroupFrames(page, frame, dx, dy);
                break;
            case FRAME_TEXTBOX:
                SetOffsetRect(frame, dx, dy);
                ReattachConnectors(m_pDoc, this, frame);
                OffsetFrameText(m_pDoc, frame, dx, dy, 0);
                break;
            case FRAME_LINE:
            case FRAME_RECTANGLE:
            case FRAME_ROUNDRECT:
            case FRAME_ELLIPSE:
            case FRAME_POLY:
            case FRAME_ARC:
            case FRAME_PIE:
            case FRAME_TEXTART:
                SetOffsetRect(frame, dx, dy);
                break;
            case FRAME_LINKER:
                // The shapes the connector carries along are moved frames too: text flows around
                // their new places.
                if (MoveConnector(this, frame, dx, dy)) wraps = true;
                break;
            case FRAME_TABLE:
                OffsetTableFrame(page, frame, dx, dy);
                break;
            default:
                break;
        }
        if (wasAttached && AttachFrameToCell(frame)) attachedOnPage[frame->m_pPage] = true;
        if (WrapsText(frame)) wraps = true;
    }
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
        if (n->m_pFrame && !IsFrameLocked(n->m_pFrame)) SettleMovedConnector(this, n->m_pFrame);
    if (wraps && m_pDoc) {
        page->RebuildRunAround();
        TE::ReflowPage(m_pDoc, page);
    }
    flags.Clear();
    if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
}

void TLTalOp::MoveGroupFrames(TLPage* page, TLFrame* group, int dx, int dy) {
    TLFrameList* children = group ? group->GetChildList() : nullptr;
    if (!children) return;
    group->SetPage(page, 0);
    MoveFlags flags;
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) flags.Moving(child);
    // A locked child moves with its group.
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
        switch (child->m_nKind) {
            case FRAME_GROUP:
                SetOffsetRect(child, dx, dy);
                MoveGroupFrames(page, child, dx, dy);
                break;
            case FRAME_TABLE:
                OffsetTableFrame(page, child, dx, dy);
                break;
            case FRAME_TEXTBOX:
                SetOffsetRect(child, dx, dy);
                ReattachConnectors(m_pDoc, this, child);
                OffsetFrameText(m_pDoc, child, dx, dy, 0);
                break;
            default:
                SetOffsetRect(child, dx, dy);
                break;
        }
        child->SetPage(page, 0);
    }
}

BOOL TLTalOp::OffsetTableFrame(TLPage* page, TLFrame* frame, int dx, int dy) {
    if (!frame || frame->m_nKind != FRAME_TABLE || !frame->m_pContent) return FALSE;
    if (IsFrameInline(frame)) {
        // A table placed in a body column is placed by the typesetter.
        TLPosition at;
        if (!m_pDoc || !TE::GetAnchorPositionInPage(m_pDoc, frame->m_nId, &at, ANCHOR_SEARCH_ALL))
            return FALSE;
        const TLFrame* host = at.m_pLine ? at.m_pLine->GetFrame() : nullptr;
        if (!host || host->m_nKind == FRAME_BODY) return FALSE;
    }
    TLPage* on = page ? page : frame->m_pPage;
    RECT rc = frame->m_rect;
    OffsetRect(&rc, dx, dy);
    // The corner goes through the device pixels, so that it falls on one.
    if (on) {
        DocRectToScreen(on, &rc);
        ScreenRectToDoc(on, &rc);
    }
    // The frame goes to the corner first: the table's own move keeps that corner, takes the cells
    // there and gives the frame the right and bottom edges of its grid.
    const RECT placed = {rc.left, rc.top, rc.left + (frame->m_rect.right - frame->m_rect.left),
                         rc.top + (frame->m_rect.bottom - frame->m_rect.top)};
    frame->SetRect(&placed, TRUE);
    static_cast<TLTable*>(frame->m_pContent)->UpdateBounds();
    TLTableOP::OffsetTable(m_pDoc, on, frame, rc.left, rc.top, 0);
    return TRUE;
}

void TLTalOp::OffsetFrameText(CTalDoc* doc, TLFrame* frame, int dx, int dy, int bMoveLines) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!doc || !lines || (!dx && !dy)) return;
    TLPage* page = frame->m_pPage;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (line->m_nY == -1) break;
        if (line->GetFlag(LF_DIRTY) || !line->GetFlag(LF_XPOSVALID) || line->GetCharCount() < 1) continue;
        // The lines stand in their frame's coordinates and go where the frame goes: they move only
        // when the text moves inside its frame (its insets changed).
        if (bMoveLines) ShiftLineInFrame(frame, line, dx, dy);
        if (!line->GetFlag(LF_ANCHOR)) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            TLFrame* inner = node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
            if (inner && inner != frame) OffsetFrame(doc, page, inner, dx, dy, TRUE);
        }
    }
}

void TLTalOp::MoveFrameToPage(CTalDoc* doc, TLPage* page, TLFrame* frame, int x, int y, int bInvalidate) {
    if (!doc || !page || !frame) return;
    const bool newPage = frame->m_pPage != page;
    if (newPage) frame->SetPage(page, SETPAGE_CELLS | SETPAGE_CHILDREN);
    const int dx = x - frame->m_rect.left;
    const int dy = y - frame->m_rect.top;
    if (!dx && !dy && !newPage) return;
    const bool invalidate = bInvalidate && !GetDropPosition(nullptr, nullptr);
    if (invalidate) TLLayout::InvalidateFrame(doc, frame);
    OffsetFrame(doc, page, frame, dx, dy, TRUE);
    if (invalidate) TLLayout::InvalidateFrame(doc, frame);
}

void TLTalOp::OffsetFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int dx, int dy, BOOL connectorFlag) {
    if (!doc || !page || !frame) return;
    if (frame->m_pPage != page) frame->SetPage(page, SETPAGE_CELLS | SETPAGE_CHILDREN);
    TLTalOp* op = doc->m_pTalOp.get();
    // A connector held by its ends stays: the templates it is attached to move it. A free one
    // moves, and an end that lands on a connection point is tied there. A table moves with its
    // cells below.
    const bool held = connectorFlag && IsLinkerConnected(frame);
    if (connectorFlag && !held && op && LinkerOf(frame)) {
        MoveConnector(op, frame, dx, dy);
        SettleMovedConnector(op, frame);
    } else if (frame->m_nKind != FRAME_TABLE && !held) {
        SetOffsetRect(frame, dx, dy);
    }
    if (frame->m_nKind == FRAME_GROUP) {
        OffsetGroupChildren(doc, page, frame->GetChildList(), dx, dy);
    } else if (frame->m_nKind == FRAME_TABLE) {
        if (!frame->m_pContent) {
            SetOffsetRect(frame, dx, dy);
            return;
        }
        TLTable* table = static_cast<TLTable*>(frame->m_pContent);
        // A later part repeats the title rows above its own; the first part holds them as its rows.
        const int title =
            table->m_nTitleRows > 0 ? TLTable::GetTitleRowsHeight(doc, table, table->m_nLinkId, TRUE) : 0;
        RECT placed = frame->m_rect;
        OffsetRect(&placed, dx, dy);
        frame->SetRect(&placed, TRUE);
        // The cells go below the title rows; the part keeps its corner and takes its grid's extent.
        TLTableOP::OffsetTable(doc, page, frame, placed.left, placed.top + title, 0);
    } else if (IsTextFrameKind(frame)) {
        OffsetFrameText(doc, frame, dx, dy, 0);
        ReattachConnectors(doc, op, frame);
    }
}

void TLTalOp::OffsetGroupChildren(CTalDoc* doc, TLPage* page, TLFrameList* children, int dx, int dy) {
    if (!children || (!dx && !dy)) return;
    MoveFlags flags;
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) flags.Moving(child);
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
        const RECT before = child->m_rect;
        OffsetFrame(doc, page, child, dx, dy, TRUE);
        // A connected connector that stayed moves with its group all the same, once.
        if (child->m_nKind == FRAME_LINKER && EqualRect(&before, &child->m_rect))
            SetOffsetRect(child, dx, dy);
    }
}
