// A free frame anchored in the text as an inline frame.
#include "layout/invalidate.h"
#include "model/base/error_reporter.h"
#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// Anchoring mode 1: placed in the text.
constexpr DWORD kAnchoredInline = 0x100;
// The unexpected-error code of a line that has no node array to take the anchor.
constexpr int kErrAnchorLineWithoutNodes = 1200;

// The frame and the members of a group let go of every connector tied to them, and a connector
// among the members of the shapes its ends are tied to.
void DetachConnectorsOfTree(CTalDoc* doc, TLFrame* frame, int depth) {
    if (frame->m_pShape) frame->m_pShape->DetachAllConnectors(doc, frame);
    if (auto* linker =
            frame->m_nKind == FRAME_LINKER ? dynamic_cast<TLLinker*>(frame->EnsureContent()) : nullptr)
        for (const BOOL last : {FALSE, TRUE}) {
            const DWORD id = linker->GetConnectedId(last);
            if (!id) continue;
            TLFrame* shape = TE::FindFrameById(doc, id);
            if (shape && shape->m_pShape) shape->m_pShape->DetachConnector(frame);
            linker->ClearConnectedId(last);
        }
    if (frame->m_nKind != FRAME_GROUP || depth >= kMaxFrameNesting) return;
    frame->EnsureContent();
    if (const TLFrameList* children = frame->GetChildList())
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
            DetachConnectorsOfTree(doc, child, depth + 1);
}

}  // namespace

void TLTalOp::AttachFrameInline(TLLine* line, WORD index, TLFrame* frame, BOOL invalidate) {
    CTalDoc* doc = m_pDoc;
    if (!doc || !line || !frame || !doc->m_pAnchoredFrames) return;
    TLCharNodeArray* nodes = line->m_pNodes;
    if (!nodes) {
        g_ErrorReporter.ShowUnexpectedError(kErrAnchorLineWithoutNodes);
        return;
    }
    const int count = int(nodes->GetSize());
    const int at = index < count ? index : count;
    const WORD attr = at < count ? nodes->GetAt(at).attr : 0;

    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_ANCHORING_MASK)) | kAnchoredInline;
    // The text of its page no longer flows around it where it stood.
    if ((frame->m_dwFlags & FRAME_FLOW_MASK) && frame->m_pPage) frame->m_pPage->RebuildRunAround();
    // A frame placed in text joins no connector, whatever its kind, nor do the members of a group:
    // connectors reach only the frames of their page's list.
    DetachConnectorsOfTree(doc, frame, 0);

    doc->m_pAnchoredFrames->AddTail(frame);
    nodes->InsertAt(at, TLCharNode{NODE_ANCHOR, 0, attr, frame->m_nId});
    TE::NoteAnchorPosition(doc, frame->m_nId, line, WORD(at));
    line->SetFlag(LF_ANCHOR, 1);
    line->SetFlag(LF_DIRTY, 1);
    line->SetFlag(LF_XPOSVALID, 0);
    if (invalidate) TLLayout::InvalidateFrame(doc, frame);
    doc->SetModifiedFlag(TRUE);
}
