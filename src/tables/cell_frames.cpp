#include "tables/cell_frames.h"

#include <new>

#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_walkers.h"

namespace {

// Walks the cells of a page in the order the point search needs, stopping at the first cell the
// test accepts. Nesting deeper than page drawing goes ends the walk.
template <typename Test>
struct TLCellWalk {
    CTalDoc* doc;
    Test test;
    // A frame whose own cells are not searched: a frame is never attached inside itself.
    const TLFrame* skip = nullptr;

    TLCell* InPart(TLFrame* tableFrame, int depth) {
        TLTable* part = tableFrame && tableFrame->m_nKind == FRAME_TABLE
                            ? static_cast<TLTable*>(tableFrame->EnsureContent())
                            : nullptr;
        if (!part || depth > kMaxTableNesting) return nullptr;
        for (TLCell* cell = part->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) {
            if (cell->m_pFrame)
                if (TLCell* inner = InAnchored(cell->m_pFrame, depth + 1)) return inner;
            if (test(cell)) return cell;
        }
        return nullptr;
    }

    TLCell* InAnchored(TLFrame* text, int depth) {
        TLLineList* lines = text ? text->GetLineList() : nullptr;
        if (!lines || !doc || depth > kMaxTableNesting) return nullptr;
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            if (!line->MayContainAnchors()) continue;
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (!node->IsFrameAnchor()) continue;
                TLFrame* anchored = doc->FindAnchoredFrame(node->value);
                if (!anchored) continue;
                TLCell* hit = anchored->m_nKind == FRAME_TABLE     ? InPart(anchored, depth + 1)
                              : anchored->m_nKind == FRAME_TEXTBOX ? InAnchored(anchored, depth + 1)
                                                                   : nullptr;
                if (hit) return hit;
            }
        }
        return nullptr;
    }

    TLCell* InObjects(TLFrameList* list, int depth) {
        if (!list || depth > kMaxTableNesting) return nullptr;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
            TLCell* hit = nullptr;
            if (f == skip)
                continue;
            else if (f->m_nKind == FRAME_GROUP)
                hit = f->EnsureContent() ? InObjects(f->GetChildList(), depth + 1) : nullptr;
            else if (f->m_nKind == FRAME_TABLE)
                hit = InPart(f, depth);
            else if (f->m_nKind == FRAME_TEXTBOX)
                hit = InAnchored(f, depth);
            if (hit) return hit;
        }
        return nullptr;
    }

    TLCell* InTextList(TLFrameList* list) {
        if (!list) return nullptr;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
            if (TLCell* hit = InAnchored(f, 0)) return hit;
        return nullptr;
    }

    TLCell* OnPage(TLPage* page) {
        if (!page) return nullptr;
        if (TLCell* hit = InObjects(page->m_pObjectFrames, 0)) return hit;
        if (TLCell* hit = InTextList(page->m_pBodyFrames)) return hit;
        return InTextList(page->m_pAreaFrames);
    }
};

// The document of the page, known through any of its frames.
CTalDoc* DocumentOfPage(const TLPage* page) {
    if (!page) return nullptr;
    for (TLFrameList* list : {page->m_pObjectFrames, page->m_pBodyFrames, page->m_pAreaFrames})
        if (list && list->GetFirst())
            if (CTalDoc* doc = list->GetFirst()->GetDocument()) return doc;
    return nullptr;
}

template <typename Test>
TLCell* WalkCells(TLPage* page, Test test, const TLFrame* skip = nullptr) {
    TLCellWalk<Test> walk{DocumentOfPage(page), test, skip};
    return walk.OnPage(page);
}

bool CellContains(const TLCell* cell, POINT pt) {
    return cell->m_nY <= pt.y && pt.y < cell->m_nY + cell->m_nHeight && cell->m_nX <= pt.x &&
           pt.x < cell->m_nX + cell->m_nWidth;
}

// Where an attached frame is looked for: the objects of the current pages.
constexpr DWORD kAttachedFrameSearch = ANCHOR_CUR_PAGES | ANCHOR_OBJECT_LIST | 0x300;

// Frames moved by their cells that move cells of their own in turn: a chain deeper than page
// drawing nests tables is a loop in the document and ends here.
int g_nAttachedMoveDepth = 0;

bool IsSelectedFrame(const CTalDoc* doc, const TLFrame* frame) {
    return doc->m_pSelectionSet && doc->m_pSelectionSet->FindNode(frame);
}

// The frame goes to the page's object list (with what it carries).
void MoveToObjectList(TLFrame* frame, TLPage* page) {
    if (frame->m_pPage && frame->m_pPage->m_pObjectFrames &&
        frame->m_pOwnerList == frame->m_pPage->m_pObjectFrames)
        frame->m_pPage->m_pObjectFrames->Remove(frame);
    if (page->m_pObjectFrames) page->m_pObjectFrames->AddTail(frame);
    frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
}

// Connectors reach no further than their page. Before a frame leaves for another page, the ties
// that would span two pages go: the connectors left on the old page let go of a shape, and a
// connector lets go of the ends that stay behind. A tie between a connector and a shape that are
// both attached to cells stays: the cells take both along, in whichever order they are placed.
bool IsCellAttached(const TLFrame* frame) {
    return FindCellHoldingFrame(frame->m_pPage, int(frame->m_nId)) != nullptr;
}

void LetGoAcrossPages(TLFrame* frame, TLPage* page) {
    TLPage* old = frame->m_pPage;
    if (frame->m_nKind != FRAME_LINKER) {
        TLTemplate* shape = frame->m_pShape;
        if (!shape || !old || !old->m_pObjectFrames) return;
        for (TLFrame* f = old->m_pObjectFrames->GetFirst(); f; f = old->m_pObjectFrames->GetNext(f)) {
            if (f->m_nKind != FRAME_LINKER || !shape->GetConnectionPointEx(f->m_nId) || IsCellAttached(f))
                continue;
            if (auto* linker = dynamic_cast<TLLinker*>(f->EnsureContent())) linker->Disconnect(frame->m_nId);
        }
        return;
    }
    auto* linker = dynamic_cast<TLLinker*>(frame->EnsureContent());
    if (!linker) return;
    for (const BOOL end : {FALSE, TRUE}) {
        const DWORD id = linker->GetConnectedId(end);
        const TLFrame* target = id && old ? old->FindFrameById(id) : nullptr;
        if (id && !page->FindFrameById(id) && !(target && IsCellAttached(target))) linker->Disconnect(id);
    }
}

// A connector that arrived on a page is routed again by the shapes it stays tied to there.
void RouteArrivedConnector(TLTalOp* op, TLFrame* frame) {
    auto* linker = frame->m_nKind == FRAME_LINKER ? dynamic_cast<TLLinker*>(frame->m_pContent) : nullptr;
    if (!linker || !op || !frame->m_pPage) return;
    for (const BOOL end : {FALSE, TRUE}) {
        const DWORD id = linker->GetConnectedId(end);
        TLFrame* target = id ? frame->m_pPage->FindFrameById(id) : nullptr;
        if (target && target->m_pShape) target->m_pShape->ConnectLinkers(op, target, DWORD(-1));
    }
}

// One attached frame to its place in the cell: the offset goes through the context's device units
// and its frame move, which carries what the frame holds and reflows wrapped text. While the text
// is being laid out (a part placed by the typesetter) nothing may reflow it: the frame moves by
// twips with what it carries, and the layout under way flows the text.
void PlaceAttachedFrame(CTalDoc* doc, TLPage* page, const TLCell* cell, const TLTableAttach* entry,
                        TLFrame* frame, bool reflow) {
    TLTalOp* op = doc->m_pTalOp.get();
    const bool newPage = frame->m_pPage != page;
    if (newPage) {
        LetGoAcrossPages(frame, page);
        MoveToObjectList(frame, page);
    }
    const long long x = cell->m_nX + (long long)entry->m_nOffsetX * cell->m_nWidth / 100;
    const long long y = cell->m_nY + (long long)entry->m_nOffsetY * cell->m_nHeight / 100;
    if (!reflow) {
        if (x != frame->m_rect.left || y != frame->m_rect.top)
            TLTalOp::OffsetFrame(doc, page, frame, int(x - frame->m_rect.left), int(y - frame->m_rect.top),
                                 TRUE);
    } else if (op) {
        const int dx = op->DocToScreenX(int(x - frame->m_rect.left));
        const int dy = op->DocToScreenY(int(y - frame->m_rect.top));
        if (dx != 0 || dy != 0) {
            TLSelectionSet one;
            one.Add(frame);
            op->MoveSelectedFrames(nullptr, page, &one, dx, dy, 0, FALSE);
            // The temporary set lets go of the frame without touching its selected state.
            while (TLSelectionNode* node = one.GetFirst()) {
                one.Unlink(node);
                delete node;
            }
        }
    }
    if (newPage) RouteArrivedConnector(op, frame);
}

// Percent of extent that offset is, 0 for an extent of nothing.
int PercentOf(int offset, int extent) {
    return extent != 0 ? offset * 100 / extent : 0;
}

}  // namespace

TLCell* FindCellAtPoint(TLPage* page, POINT pt) {
    return WalkCells(page, [pt](const TLCell* cell) { return CellContains(cell, pt); });
}

TLCell* FindCellHoldingFrame(TLPage* page, int frameId) {
    return WalkCells(page, [frameId](const TLCell* cell) {
        return cell->m_pAttach && cell->m_pAttach->Contains(frameId);
    });
}

int AttachFrameToCell(TLFrame* frame, TLCell** where) {
    if (!frame) return 0;
    const POINT corner = {frame->m_rect.left, frame->m_rect.top};
    TLCell* cell = WalkCells(
        frame->m_pPage, [corner](const TLCell* c) { return CellContains(c, corner); }, frame);
    if (!cell) return 0;
    if (cell->m_pAttach && cell->m_pAttach->Contains(int(frame->m_nId))) return 0;
    if (!cell->m_pAttach) {
        cell->m_pAttach = TLTableAttachList::Create();
        if (!cell->m_pAttach) {
            cell->m_nAttachCount = 0;
            return 0;
        }
    }
    TLTableAttach* entry = new (std::nothrow) TLTableAttach;
    if (!entry) return 0;
    entry->m_nFrameId = int(frame->m_nId);
    entry->m_nOffsetX = PercentOf(frame->m_rect.left - cell->m_nX, cell->m_nWidth);
    entry->m_nOffsetY = PercentOf(frame->m_rect.top - cell->m_nY, cell->m_nHeight);
    cell->m_pAttach->AddTail(entry);
    ++cell->m_nAttachCount;
    if (where) *where = cell;
    return 1;
}

int DetachFrameFromCell(TLFrame* frame) {
    if (!frame) return 0;
    TLCell* cell = FindCellHoldingFrame(frame->m_pPage, int(frame->m_nId));
    if (!cell || !cell->m_pAttach->Remove(int(frame->m_nId))) return 0;
    if (cell->m_nAttachCount > 0) --cell->m_nAttachCount;
    return 1;
}

int MoveAttachedFrames(CTalDoc* doc, TLPage* page, TLCell* cell) {
    return PlaceAttachedFrames(doc, page, cell, true);
}

int PlaceAttachedFrames(CTalDoc* doc, TLPage* page, TLCell* cell, bool reflow) {
    if (!doc || !page || !cell || !cell->m_pAttach || !cell->m_pAttach->m_pHead) return 0;
    if (g_nAttachedMoveDepth >= kMaxTableNesting) return 1;
    ++g_nAttachedMoveDepth;
    TLTableAttachList* list = cell->m_pAttach;
    for (TLTableAttach* entry = list->GetFirst(); entry;) {
        TLTableAttach* next = list->GetNext(entry);
        TLPosition at;
        TLFrame* frame = TE::FindFrameByIdEx(doc, DWORD(entry->m_nFrameId), &at, kAttachedFrameSearch);
        if (!frame || frame->GetAnchoringMode()) {
            // The frame has gone or went into the text: the entry goes, and the count with it.
            list->Unlink(entry);
            delete entry;
            if (cell->m_nAttachCount > 0) --cell->m_nAttachCount;
        } else if (!IsSelectedFrame(doc, frame)) {
            PlaceAttachedFrame(doc, page, cell, entry, frame, reflow);
        }
        entry = next;
    }
    --g_nAttachedMoveDepth;
    return 1;
}

bool PageHasAttachedFrames(TLPage* page) {
    return WalkCells(page, [](const TLCell* cell) {
               return cell->m_pAttach && cell->m_pAttach->m_pHead && cell->m_pAttach->GetFirst();
           }) != nullptr;
}
