#include "undo/frame_attr_undo.h"

#include <new>
#include <utility>

#include "drawing/draw_obj.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/format/grap_att.h"
#include "shapes/template.h"
#include "undo/frame_undo_steps.h"

TLUndoFrameAttrs::Item::Item() = default;

TLUndoFrameAttrs::Item::~Item() {
    if (fields) {
        delete fields->m_pShape;
        fields->Init();  // the content and shape object are not the copy's
        delete fields;
    }
    delete object;
    delete attrs;
}

namespace {

bool IsTextOrTableFrame(const TLFrame* frame) {
    return IsTextFrameKind(frame) || frame->m_nKind == FRAME_TABLE;
}

// Whose graphic attributes the item keeps beside the frame's fields: a drawing frame's object, or
// the shape object of a text or table frame when it could not be copied whole.
TLGrapAtt* RecordedAttrsTarget(TLFrame* frame, BOOL ownsShape) {
    if (IsDrawingFrame(frame)) return dynamic_cast<TLDrawObj*>(frame->EnsureContent());
    return ownsShape ? nullptr : frame->m_pShape;
}

// One item for frame as it is now; nullptr when memory ran out.
TLUndoFrameAttrs::Item* MakeFrameAttrItem(TLFrame* frame, BOOL groupMember) {
    auto* item = new (std::nothrow) TLUndoFrameAttrs::Item;
    if (!item) return nullptr;
    item->id = frame->m_nId;
    item->groupMember = groupMember;
    item->fields = frame->CopyTo(nullptr);
    item->fields->m_pContent = nullptr;
    item->fields->m_pShape = nullptr;
    if (frame->m_nKind == FRAME_GROUP) return item;
    if (IsTextOrTableFrame(frame)) {
        TLTemplate* clone = frame->m_pShape ? CopyShapeObjectWhole(frame->m_pShape) : nullptr;
        item->ownsShape = !frame->m_pShape || clone;
        item->fields->m_pShape = clone;
    }
    if (IsDrawingFrame(frame))
        if (const auto* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent()))
            if ((item->object = CopyDrawObjWhole(obj)) != nullptr) return item;
    if (const TLGrapAtt* source = RecordedAttrsTarget(frame, item->ownsShape)) {
        item->attrs = new TLGrapAtt;
        item->attrs->CopyFrom(*source);
    }
    return item;
}

bool AddFrameAttrItem(TLUndoFrameAttrs* record, TLFrame* frame, BOOL groupMember) {
    TLUndoFrameAttrs::Item* item = MakeFrameAttrItem(frame, groupMember);
    if (!item) return false;
    record->m_items.emplace_back(item);
    return true;
}

// The frames the colour and line commands change: drawing frames, text frames but a cell's, tables
// and, member by member, groups (each group after its members).
bool AddGrapAttItems(TLUndoFrameAttrs* record, TLFrame* frame, BOOL groupMember, int depth) {
    if (frame->m_nKind == FRAME_GROUP) {
        if (depth < kMaxFrameNesting) {
            frame->EnsureContent();
            if (const TLFrameList* children = frame->GetChildList())
                for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
                    if (!AddGrapAttItems(record, child, TRUE, depth + 1)) return false;
        }
        return AddFrameAttrItem(record, frame, groupMember);
    }
    if (IsDrawingFrame(frame) || (IsTextOrTableFrame(frame) && frame->m_nKind != FRAME_CELL))
        return AddFrameAttrItem(record, frame, groupMember);
    return true;
}

// Puts the item's state into frame and keeps the frame's state in the item.
void ExchangeFrameAttrs(CTalDoc* doc, TLFrame* frame, TLUndoFrameAttrs::Item* item) {
    // A group has no attributes of its own, but its text flow and margins are its own fields.
    const DWORD flow = frame->m_dwFlags & FRAME_FLOW_MASK;
    SwapFrameOwnFields(frame, item->fields);
    // Text flows around the frame as its restored setting says.
    if ((frame->m_dwFlags & FRAME_FLOW_MASK) != flow && frame->m_pPage && !frame->GetAnchoringMode()) {
        frame->m_pPage->RebuildRunAround();
        TE::ReflowPage(doc, frame->m_pPage);
    }
    if (item->ownsShape) std::swap(frame->m_pShape, item->fields->m_pShape);
    if (item->object && IsDrawingFrame(frame)) std::swap(frame->m_pContent, item->object);
    if (item->attrs) {
        if (TLGrapAtt* target = RecordedAttrsTarget(frame, item->ownsShape)) {
            TLGrapAtt current;
            current.CopyFrom(*target);
            target->TLGrapAtt::CopyFrom(*item->attrs);
            item->attrs->CopyFrom(current);
        }
    }
    if (IsTextFrameKind(frame)) {
        TE::ReformatFrame(doc, frame);
        if (frame->m_dwFlags & FF_ANCHORED) TE::ReflowAroundInlineFrame(doc, frame);
    }
}

template <class Record>
Record* NewFrameAttrRecord(TLSelectionSet* selection) {
    if (!selection || !selection->GetFirst()) return nullptr;
    return new (std::nothrow) Record;
}

}  // namespace

TLUndoRecord* TLUndoManager::MakeGrapAttRecord(TLSelectionSet* selection) {
    auto* record = NewFrameAttrRecord<TLUndoGrapAtt>(selection);
    if (!record) return nullptr;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        if (node->m_pFrame && !AddGrapAttItems(record, node->m_pFrame, FALSE, 0)) {
            delete record;
            return nullptr;
        }
    }
    return record;
}

TLUndoRecord* TLUndoManager::MakeFrameBorderRecord(TLSelectionSet* selection) {
    auto* record = NewFrameAttrRecord<TLUndoFrameBorder>(selection);
    if (!record) return nullptr;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (frame && IsTextOrTableFrame(frame) && !AddFrameAttrItem(record, frame, FALSE)) {
            delete record;
            return nullptr;
        }
    }
    return record;
}

int TLUndoManager::SwapGrapAtts(TLUndoManager*, TLTalOp* op, TLUndoGrapAtt* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    for (const auto& item : record->m_items) {
        TLFrame* frame = TE::FindFrameById(op->m_pDoc, item->id);
        if (!frame) continue;
        ExchangeFrameAttrs(op->m_pDoc, frame, item.get());
        if (!item->groupMember && frame->m_nKind != FRAME_CELL) SelectFrameForUndo(op, frame);
    }
    // Nothing found again: the record no longer matches the document.
    if (!op->m_pSelection->GetFirst()) return 0;
    FinishFrameUndo(op, true);
    return 1;
}

int TLUndoManager::SwapFrameBorders(TLUndoManager*, TLTalOp* op, TLUndoFrameBorder* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    for (const auto& item : record->m_items) {
        TLFrame* frame = TE::FindFrameById(op->m_pDoc, item->id);
        if (!frame) continue;
        if (!IsTextOrTableFrame(frame)) return 0;
        ExchangeFrameAttrs(op->m_pDoc, frame, item.get());
        if (frame->m_nKind != FRAME_CELL) SelectFrameForUndo(op, frame);
    }
    FinishFrameUndo(op, true);
    return 1;
}
