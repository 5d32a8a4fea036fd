// Minimal moves of frames placed in text, until object editing provides the full ones.
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "platform/win/rect.h"

// The distance is taken from the frame's current corner, so a frame at left 100 moved to x 130
// gives dx 30, and a frame anchored in its text at 110 goes to 140.
void TLTalOp::MoveFrameToPage(CTalDoc* doc, TLPage* page, TLFrame* frame, int x, int y, int) {
    if (!doc || !frame) return;
    const int dx = x - frame->m_rect.left;
    const int dy = y - frame->m_rect.top;
    // The page is set before the zero-distance return, so a frame already at (x, y) still changes
    // page.
    if (page) frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    if (!dx && !dy) return;
    RECT rc = frame->m_rect;
    OffsetRect(&rc, dx, dy);
    frame->SetRect(&rc, TRUE);
    OffsetFrameText(doc, frame, dx, dy, 0);
}

void TLTalOp::OffsetFrameText(CTalDoc* doc, TLFrame* frame, int dx, int dy, int) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!doc || !lines || (!dx && !dy)) return;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        // Lines without the flag are passed over without scanning their nodes.
        if (!line->GetFlag(LF_ANCHOR)) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            TLFrame* inner = node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
            // MoveFrameToPage has already moved the frame itself, so an anchor naming it must not
            // shift it again.
            if (!inner || inner == frame) continue;
            RECT rc = inner->m_rect;
            OffsetRect(&rc, dx, dy);
            inner->SetRect(&rc, TRUE);
        }
    }
}
