#include "undo/frame_shape_undo.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "drawing/draw_obj.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/frame_undo_steps.h"

TLUndoFrameShape::Item::Item() = default;

TLUndoFrameShape::Item::~Item() {
    if (fields) {
        fields->Init();  // the copy shares no content and owns no shape object
        delete fields;
    }
    delete object;
}

namespace {

// Whether moving the frame can change its drawing object: moving only places a drawing frame's
// rectangle and corners, but a connector is routed again between the shapes it joins.
bool MoveChangesObject(const TLFrame* frame) {
    return !IsDrawingFrame(frame) || frame->m_nKind == FRAME_LINKER;
}

using EndTie = TLUndoFrameShape::Item::EndTie;

// The frames a connector's ends name (a frame at both ends once), with the side each lists the
// connector by and where.
std::vector<EndTie> EndTiesOf(CTalDoc* doc, const TLFrame* connector) {
    std::vector<EndTie> ends;
    const auto* linker = dynamic_cast<const TLLinker*>(connector->m_pContent);
    if (!doc || !linker) return ends;
    for (const DWORD id : {linker->m_nStartFrameId, linker->m_nEndFrameId}) {
        if (id == 0 || id == DWORD(-1)) continue;
        if (std::any_of(ends.begin(), ends.end(), [id](const EndTie& e) { return e.frameId == id; }))
            continue;
        const TLFrame* frame = TE::FindFrameById(doc, id);
        if (!frame || !frame->m_pShape) continue;
        const TLPairArray& list = frame->m_pShape->m_attachments;
        const INT_PTR place = list.Find(connector->m_nId);
        ends.push_back({id, place < 0 ? 0 : list[place].value, place});
    }
    return ends;
}

TLTable* TableOfFrame(TLFrame* frame) {
    return frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->EnsureContent()) : nullptr;
}

// The places and sizes of a table frame's cells into the item.
void KeepCellSizes(TLFrame* frame, TLUndoFrameShape::Item* item) {
    TLTable* table = TableOfFrame(frame);
    if (!table) return;
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell))
        item->cells.push_back({cell->m_nX, cell->m_nY, cell->m_nWidth, cell->m_nHeight, cell->m_nMinHeight});
    item->tableBounds = table->m_rcBounds;
}

// Whether the item keeps the cells of the table: as many as it has now.
bool KeepsCellsOf(TLTable* table, const TLUndoFrameShape::Item* item) {
    if (!table || item->cells.empty()) return false;
    size_t count = 0;
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) ++count;
    return count == item->cells.size();
}

// The item's cell places and sizes and the table's extent into the table and the table's into the
// item; nothing when the table no longer has as many cells.
void ExchangeCellSizes(TLFrame* frame, TLUndoFrameShape::Item* item) {
    TLTable* table = item->cells.empty() ? nullptr : TableOfFrame(frame);
    if (!KeepsCellsOf(table, item)) return;
    auto kept = item->cells.begin();
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell), ++kept) {
        std::swap(cell->m_nX, kept->x);
        std::swap(cell->m_nY, kept->y);
        std::swap(cell->m_nWidth, kept->width);
        std::swap(cell->m_nHeight, kept->height);
        std::swap(cell->m_nMinHeight, kept->minHeight);
    }
    std::swap(table->m_rcBounds, item->tableBounds);
}

// One item for frame as it is now; nullptr when a copy could not be made.
TLUndoFrameShape::Item* MakeShapeItem(TLFrame* frame, BOOL selected, TLShapeCopy copy) {
    auto item = std::make_unique<TLUndoFrameShape::Item>();
    item->id = frame->m_nId;
    item->selected = selected;
    item->fields = frame->CopyTo(nullptr);
    item->fields->m_pContent = nullptr;
    item->fields->m_pShape = nullptr;
    KeepCellSizes(frame, item.get());
    // Copying an object through its stored form costs far more than the fields: an object that
    // stays as it is is left out, and the exchange then leaves the frame's own in place.
    if (copy == TLShapeCopy::ForMove && !MoveChangesObject(frame)) return item.release();
    if (IsDrawingFrame(frame)) {
        const auto* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent());
        item->object = obj ? CopyDrawObjWhole(obj) : nullptr;
        item->hasObject = !obj || item->object;
        if (frame->m_nKind == FRAME_LINKER) item->ends = EndTiesOf(frame->GetDocument(), frame);
    } else if (frame->m_nKind != FRAME_GROUP) {
        item->object = frame->m_pShape ? CopyShapeObjectWhole(frame->m_pShape) : nullptr;
        item->hasObject = !frame->m_pShape || item->object;
    }
    return item.release();
}

// The frame and, for a group, its members depth first after it.
bool AddShapeItems(TLUndoFrameShape* record, TLFrame* frame, BOOL selected, int depth,
                   TLShapeCopy copy = TLShapeCopy::Whole) {
    TLUndoFrameShape::Item* item = MakeShapeItem(frame, selected, copy);
    if (!item) return false;
    record->m_items.emplace_back(item);
    if (frame->m_nKind != FRAME_GROUP || depth >= kMaxFrameNesting) return true;
    frame->EnsureContent();
    if (const TLFrameList* children = frame->GetChildList())
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
            if (!AddShapeItems(record, child, FALSE, depth + 1, copy)) return false;
    return true;
}

// The list of connectors of the frame of the id; nullptr when it has none.
TLPairArray* TiesOfFrame(CTalDoc* doc, DWORD frameId) {
    TLFrame* frame = TE::FindFrameById(doc, frameId);
    return frame && frame->m_pShape ? &frame->m_pShape->m_attachments : nullptr;
}

// A connector item and the ties its connector has before the record is applied.
struct TiesNow {
    TLUndoFrameShape::Item* item;
    std::vector<EndTie> now;
};

// The frames at the connectors' ends list them as the items recorded, each pair in its recorded
// place; the items keep the ties from before for the next application. Every pair of the
// connectors goes out of the frames they name, now or as recorded (a frame that names one now but
// was no end of it then did not list it: the edit tied it); the recorded pairs then go back in,
// the lowest place first, so that each lands where it stood among the pairs of other connectors.
// Frames in whole are left alone: their lists come back whole with their shape objects.
void ExchangeEndTies(CTalDoc* doc, std::vector<TiesNow>* ties, const std::unordered_set<DWORD>& whole) {
    struct Put {
        DWORD connectorId;
        EndTie tie;
    };
    std::vector<Put> puts;
    for (TiesNow& t : *ties) {
        const DWORD connectorId = t.item->id;
        std::vector<DWORD> named;
        for (const auto* ends : {&t.now, &t.item->ends})
            for (const EndTie& end : *ends)
                if (!whole.count(end.frameId) &&
                    std::find(named.begin(), named.end(), end.frameId) == named.end())
                    named.push_back(end.frameId);
        for (const DWORD id : named)
            if (TLPairArray* list = TiesOfFrame(doc, id)) list->RemoveKey(connectorId);
        for (const EndTie& end : t.item->ends)
            if (end.place >= 0 && !whole.count(end.frameId)) puts.push_back({connectorId, end});
        t.item->ends = std::move(t.now);
    }
    std::stable_sort(puts.begin(), puts.end(),
                     [](const Put& a, const Put& b) { return a.tie.place < b.tie.place; });
    for (const Put& put : puts) {
        TLPairArray* list = TiesOfFrame(doc, put.tie.frameId);
        if (!list) continue;
        list->InsertAt(std::min(put.tie.place, list->GetSize()), TLPair{put.connectorId, put.tie.side});
    }
}

// Puts the item's state into frame and keeps the frame's state in the item.
void ExchangeFrameShape(TLFrame* frame, TLUndoFrameShape::Item* item) {
    SwapFrameOwnFields(frame, item->fields);
    ExchangeCellSizes(frame, item);
    if (!item->hasObject) return;
    if (IsDrawingFrame(frame)) {
        frame->EnsureContent();
        std::swap(frame->m_pContent, item->object);
        return;
    }
    CObject* shape = frame->m_pShape;
    frame->m_pShape = static_cast<TLTemplate*>(item->object);
    item->object = shape;
}

// What depends on a frame's geometry, once every recorded frame has its state: text is set again
// in text frames, a table's cell texts go to the cells given back (the frame keeping the rectangle
// given back), text flows around inline frames.
void RefitAfterShapeExchange(CTalDoc* doc, TLFrame* frame, const TLUndoFrameShape::Item* item) {
    if (IsTextFrameKind(frame)) TE::ReformatFrame(doc, frame);
    if (TLTable* table = TableOfFrame(frame)) {
        const RECT rect = frame->m_rect;
        TLCell* first = table->GetCell(0, 0);
        if (!item->cells.empty() && first && doc && doc->m_pTableOP) {
            // A floating table's cells stand where they were given back (a rectangle resized alone
            // leaves them); a table in the text is placed below its part's title rows from its corner.
            const bool floating = !frame->GetAnchoringMode();
            const RECT bounds = table->m_rcBounds;
            doc->m_pTableOP->LayoutCells(doc, frame->m_pPage, frame, floating ? first->m_nX : rect.left,
                                         floating ? first->m_nY : rect.top, 0);
            table->UpdateBounds();
            if (!EqualRect(&rect, &frame->m_rect)) frame->SetRect(&rect, TRUE);
            // The extent given back is the one kept, as the frame's rectangle is.
            if (KeepsCellsOf(table, item)) table->m_rcBounds = bounds;
        } else {
            table->ScaleToFrame(doc, frame->m_pPage, frame, rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    if (frame->GetAnchoringMode()) TE::ReflowAroundInlineFrame(doc, frame);
}

}  // namespace

TLUndoRecord* TLUndoManager::MakeFrameShapeRecord(TLFrame* frame) {
    if (!frame) return nullptr;
    auto* record = new (std::nothrow) TLUndoFrameShape;
    if (!record) return nullptr;
    if (!AddShapeItems(record, frame, TRUE, 0)) {
        delete record;
        return nullptr;
    }
    return record;
}

bool AddFrameShapeItem(TLUndoFrameShape* record, TLFrame* frame) {
    TLUndoFrameShape::Item* item = MakeShapeItem(frame, FALSE, TLShapeCopy::Whole);
    if (!item) return false;
    record->m_items.emplace_back(item);
    return true;
}

bool AddTiedConnectorItems(TLUndoFrameShape* record, CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !frame->m_pShape) return true;
    const TLPairArray& tied = frame->m_pShape->m_attachments;
    for (INT_PTR k = 0; k < tied.GetSize(); ++k) {
        const DWORD id = tied[k].key;
        if (std::any_of(record->m_items.begin(), record->m_items.end(),
                        [id](const auto& item) { return item->id == id; }))
            continue;
        TLFrame* connector = TE::FindFrameById(doc, id);
        if (!connector || connector->m_nKind != FRAME_LINKER) continue;
        if (!AddShapeItems(record, connector, FALSE, 0)) return false;
    }
    return true;
}

namespace {

// The connectors tied to frame and, for a group, to its members.
bool AddTiedConnectorsOfTree(TLUndoFrameShape* record, CTalDoc* doc, TLFrame* frame, int depth) {
    if (!AddTiedConnectorItems(record, doc, frame)) return false;
    if (frame->m_nKind != FRAME_GROUP || depth >= kMaxFrameNesting) return true;
    if (const TLFrameList* children = frame->GetChildList())
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
            if (!AddTiedConnectorsOfTree(record, doc, child, depth + 1)) return false;
    return true;
}

}  // namespace

bool AddSelectionShapeItems(TLUndoFrameShape* record, TLSelectionSet* selection, TLShapeCopy copy) {
    bool connectors = false;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        if (!node->m_pFrame) continue;
        if (!AddShapeItems(record, node->m_pFrame, TRUE, 0, copy)) return false;
        connectors = connectors || node->m_pFrame->m_nKind == FRAME_LINKER;
    }
    TLFrame* first = selection->GetFirstFrame();
    CTalDoc* doc = first ? first->GetDocument() : nullptr;
    // A moving connector carries the shapes its ends are tied to: the record keeps those not
    // recorded yet, and the connectors tied to them after. A move of many frames and no connector
    // needs no set of the ids recorded.
    const bool carries = copy == TLShapeCopy::ForMove && connectors;
    std::vector<TLFrame*> carried;
    std::unordered_set<DWORD> recorded;
    if (carries)
        for (const auto& item : record->m_items) recorded.insert(item->id);
    for (TLSelectionNode* node = carries ? selection->GetFirst() : nullptr; node;
         node = selection->GetNext(node)) {
        const TLFrame* connector = node->m_pFrame;
        if (!connector || connector->m_nKind != FRAME_LINKER) continue;
        for (const EndTie& end : EndTiesOf(doc, connector)) {
            if (!recorded.insert(end.frameId).second) continue;
            TLFrame* shape = TE::FindFrameById(doc, end.frameId);
            if (!shape || !AddShapeItems(record, shape, FALSE, 0, copy)) return false;
            carried.push_back(shape);
        }
    }
    // The connectors tied to the recorded frames follow them when they move or change shape: the
    // record keeps them too, after the frames, so that they come back to the twip.
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame && !AddTiedConnectorsOfTree(record, doc, node->m_pFrame, 0)) return false;
    for (TLFrame* shape : carried)
        if (!AddTiedConnectorsOfTree(record, doc, shape, 0)) return false;
    return true;
}

TLUndoRecord* TLUndoManager::MakeSelectionShapeRecord(TLSelectionSet* selection) {
    if (!selection || !selection->GetFirstFrame()) return nullptr;
    return NewSelectionShapeRecord<TLUndoFrameShape>(selection);
}

// Each item is paired with the frame of its own id; a frame no longer found keeps its item as it
// is. The frames are refitted after all have their state, so that a group and its members agree.
void ExchangeShapeItems(CTalDoc* doc, TLUndoFrameShape* record) {
    // The frames are looked for all at once: a walk of the document per item would make a record of
    // many frames take the square of their number.
    std::unordered_map<DWORD, TLFrame*> frames;
    for (const auto& item : record->m_items) frames.emplace(item->id, nullptr);
    TE::FindFramesById(doc, &frames);
    // The connectors' ties as they stand, before any frame of the record changes; and the frames
    // whose shape objects, lists of connectors and all, the record exchanges whole.
    std::vector<TiesNow> ties;
    std::unordered_set<DWORD> whole;
    for (const auto& item : record->m_items) {
        TLFrame* frame = frames[item->id];
        if (!frame || !item->hasObject) continue;
        if (frame->m_nKind == FRAME_LINKER) {
            frame->EnsureContent();
            ties.push_back({item.get(), EndTiesOf(doc, frame)});
        } else if (!IsDrawingFrame(frame) && frame->m_nKind != FRAME_GROUP) {
            whole.insert(item->id);
        }
    }
    // Connectors last: refitting the frames they are tied to reroutes them, and their own recorded
    // routes are the ones to keep.
    for (const bool connectors : {false, true}) {
        std::vector<std::pair<TLFrame*, const TLUndoFrameShape::Item*>> changed;
        for (const auto& item : record->m_items) {
            TLFrame* frame = frames[item->id];
            if (!frame || (frame->m_nKind == FRAME_LINKER) != connectors) continue;
            TLLayout::InvalidateFrame(doc, frame);
            ExchangeFrameShape(frame, item.get());
            changed.emplace_back(frame, item.get());
        }
        for (const auto& [frame, item] : changed) {
            RefitAfterShapeExchange(doc, frame, item);
            TLLayout::InvalidateFrame(doc, frame);
        }
    }
    ExchangeEndTies(doc, &ties, whole);
}

int TLUndoManager::SwapFrameShapes(TLUndoManager*, TLTalOp* op, TLUndoFrameShape* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    ExchangeShapeItems(op->m_pDoc, record);
    for (const auto& item : record->m_items) {
        TLFrame* frame = TE::FindFrameById(op->m_pDoc, item->id);
        if (item->selected) SelectFrameForUndo(op, frame);
        // The mark of being selected, which is stored with the frame, comes back as it was when the
        // record was made.
        if (frame && item->fields)
            frame->m_dwFlags =
                (frame->m_dwFlags & ~DWORD(FF_SELECTED)) | (item->fields->m_dwFlags & FF_SELECTED);
    }
    FinishFrameUndo(op, true);
    return 1;
}
