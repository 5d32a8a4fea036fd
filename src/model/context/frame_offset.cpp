// Moving a frame by an offset: one frame with the frames anchored in its text, the members of a
// group, a table frame with its cells.
#include "model/base/object_services.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "platform/win/rect.h"

namespace {

void OffsetRectOf(TLFrame* frame, int dx, int dy) {
    RECT rc = frame->m_rect;
    OffsetRect(&rc, dx, dy);
    frame->SetRect(&rc, TRUE);
}

void MoveMembers(CTalDoc* doc, TLFrame* group, int dx, int dy, int depth) {
    TLFrameList* members = group->GetChildList();
    if (!members || depth > kMaxFrameNesting) return;
    for (TLFrame* member = members->GetFirst(); member; member = members->GetNext(member)) {
        if (member->m_nKind == FRAME_TABLE) {
            TLTalOp::OffsetTableFrame(doc, member, dx, dy);
            continue;
        }
        TLTalOp::OffsetFrame(doc, member, dx, dy);
        if (member->m_nKind == FRAME_GROUP) MoveMembers(doc, member, dx, dy, depth + 1);
    }
}

}  // namespace

void TLTalOp::OffsetFrame(CTalDoc* doc, TLFrame* frame, int dx, int dy) {
    if (!frame || (!dx && !dy)) return;
    OffsetRectOf(frame, dx, dy);
    OffsetFrameText(doc, frame, dx, dy, 0);
}

void TLTalOp::MoveGroupFrames(CTalDoc* doc, TLFrame* group, int dx, int dy) {
    if (!group || group->m_nKind != FRAME_GROUP || (!dx && !dy)) return;
    MoveMembers(doc, group, dx, dy, 0);
}

int TLTalOp::OffsetTableFrame(CTalDoc*, TLFrame* frame, int dx, int dy) {
    if (!frame || frame->m_nKind != FRAME_TABLE) return 0;
    OffsetRectOf(frame, dx, dy);
    // The cells are moved by the negated delta.
    const POINT delta = {-dx, -dy};
    g_ObjectServices.OffsetTableCells(frame, &delta);
    return 1;
}
