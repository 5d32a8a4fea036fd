// Least form until the clip's translation lands: new frame ids (anchored frames from the cursor), nothing
// translated.
#include "model/char_node_array.h"
#include "model/clip_data.h"
#include "model/document.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/table_cells.h"

namespace {

TLFrame* RenewFrame(TLClipData* clip, CTalDoc* doc, TLFrame* frame, TLFrame* cursor);

// Pairs the anchors, in text order, with the frames from the cursor on, and returns the first
// frame not yet used. Once the cursor is null, the remaining anchors keep their value.
TLFrame* RenewLines(TLClipData* clip, CTalDoc* doc, TLLineList* lines, TLFrame* cursor) {
    for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor() || !cursor) continue;
            TLFrame* frame = cursor;
            TLFrameList* list = clip->m_pAnchoredFrames;
            TLFrame* next = list ? list->GetNext(frame) : nullptr;
            // Frames anchored inside this one follow it in the list, so the recursion moves next
            // past them. With A, B, C in the list, B anchored in A's text and 10 as the last id, A
            // gets 11, B gets 12 and next comes back as C.
            next = RenewFrame(clip, doc, frame, next);
            node->value = frame->m_nId;
            frame->SetPage(line->GetPage(), 1 | 4);
            cursor = next;
        }
    }
    return cursor;
}

TLFrame* RenewFrame(TLClipData* clip, CTalDoc* doc, TLFrame* frame, TLFrame* cursor) {
    frame->m_nId = ++doc->m_nLastFrameId;
    if (frame->m_nKind == FRAME_GROUP) return clip->RemapFrameList(doc, frame->GetChildList(), cursor);
    if (frame->m_nKind == FRAME_TABLE) {
        for (TLFrame* cell : GetCellTextFrames(frame)) cursor = RenewFrame(clip, doc, cell, cursor);
        return cursor;
    }
    if (IsTextFrameKind(frame)) return RenewLines(clip, doc, frame->GetLineList(), cursor);
    return cursor;
}

}  // namespace

// A null doc or list returns the cursor unmoved.
TLFrame* TLClipData::RemapFrameList(CTalDoc* doc, TLFrameList* frames, TLFrame* cursor) {
    for (TLFrame* f = doc && frames ? frames->GetFirst() : nullptr; f; f = frames->GetNext(f))
        cursor = RenewFrame(this, doc, f, cursor);
    return cursor;
}
