// Where the text of a frame stands between its top and bottom: a frame property set by its own
// commands, laid out again at once.
#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/scoped_override.h"

namespace {

const UINT kCmdAlignTop = 4324;
const int kAlignBottom = 2;

int FrameVerticalAlign(const TLFrame* frame) {
    return int((frame->m_dwFlags & FF_VALIGN_MASK) >> FF_VALIGN_SHIFT);
}

// Stores the value in a text frame with lines whose value differs and lays its text out again.
bool ChangeFrame(CTalDoc* doc, TLFrame* frame, int value) {
    // A missing frame, a frame of another kind and one without lines all end up as a null first
    // line, so one test turns them away.
    TLLine* first = frame && IsTextFrameKind(frame) ? frame->GetFirstLine() : nullptr;
    if (!first || FrameVerticalAlign(frame) == value) return false;
    // Clears the old value before the new one is put in; otherwise going from 1 to 2 would leave
    // 3.
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FF_VALIGN_MASK)) | (DWORD(value) << FF_VALIGN_SHIFT);
    // Stays set through the relayout and is put back when the function returns.
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    first->SetFlag(LF_DIRTY, 1);
    TE::Reformat(doc, first, nullptr);
    return true;
}

}  // namespace

// The command's distance from the first one is the stored value: 4324 gives 0, 4325 gives 1 and
// 4326 gives 2. Selected frames take precedence, and the caret's frame is used only when none are
// selected.
void TLTalOp::SetVerticalAlign(UINT command) {
    if (!m_pDoc || command < kCmdAlignTop || command > kCmdAlignTop + kAlignBottom) return;
    const int value = int(command - kCmdAlignTop);
    const bool frames = m_pSelection && m_pSelection->GetCount() > 0;
    if (!frames && m_pCaret && m_pCaret->m_pLine &&
        (m_pCaret->m_nState == CARET_SHOWN || m_pCaret->m_nState == CARET_SELECTION)) {
        TLFrame* frame = m_pCaret->m_pLine->GetFrame();
        // Tested before the caret is touched, so choosing the value already set causes no hiding
        // or redrawing.
        if (frame && IsTextFrameKind(frame) && FrameVerticalAlign(frame) != value) {
            // Kept from before the change so that both sides use the same pair of calls: UpdateMS
            // twice around a selection, Hide and then Show for a plain caret.
            const BYTE state = m_pCaret->m_nState;
            if (state == CARET_SELECTION) {
                m_pCaret->UpdateMS();
            } else {
                m_pCaret->Hide();
            }
            if (ChangeFrame(m_pDoc, frame, value)) TLLayout::InvalidateFrame(m_pDoc, frame);
            if (state == CARET_SELECTION) {
                m_pCaret->UpdateMS();
            } else {
                m_pCaret->Show();
            }
        }
    } else if (frames) {
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
        // Frames that are not text, or already have the value, are passed over by ChangeFrame.
        for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node))
            ChangeFrame(m_pDoc, node->m_pFrame, value);
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
    }
    m_pDoc->SetModifiedFlag(TRUE);
}

// With several frames selected the first text frame answers for all, even if the others differ;
// without one the caret's frame is asked, and 0 is returned when there is none.
int TLTalOp::GetVerticalAlign() {
    if (m_pSelection) {
        for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node))
            if (node->m_pFrame && IsTextFrameKind(node->m_pFrame)) return FrameVerticalAlign(node->m_pFrame);
    }
    TLFrame* frame = m_pCaret ? m_pCaret->GetLineFrame() : nullptr;
    return frame ? FrameVerticalAlign(frame) : 0;
}
