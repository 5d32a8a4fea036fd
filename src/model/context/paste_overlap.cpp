// A pasted frame that would cover another frame of its page exactly is moved on by the paste
// distances, so that repeated pastes at one place step diagonally and turn back at the paper edges.
#include "model/base/mem_helpers.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"

namespace {

int PasteDistance(int offset) {
    // The settings hold the distance in whole millimetres.
    return MulDiv(static_cast<signed char>(g_AppEnv.GetByte(offset)), 14400, 254);
}

}  // namespace

void CTalDoc::AvoidPastedFrameOverlap(TLPage* page, TLFrame* pasted) {
    if (!page || !pasted || !m_pTalOp) return;
    int dx = PasteDistance(ENV_PASTE_DX);
    int dy = PasteDistance(ENV_PASTE_DY);
    const LONG paperWidth = page->m_pPaper->m_nWidth;
    const LONG paperHeight = page->m_pPaper->m_nHeight;
    // Pasted frames join the object list, after the copies pasted before them.
    TLFrameList* frames = page->m_pObjectFrames;
    for (TLFrame* other = frames->GetFirst(); other; other = frames->GetNext(other)) {
        if (other == pasted) continue;
        RECT mine = pasted->m_rect;
        RECT theirs = other->m_rect;
        m_pTalOp->DocRectToScreen(page, &mine);
        m_pTalOp->DocRectToScreen(page, &theirs);
        if (!EqualRect(&mine, &theirs)) continue;
        switch (pasted->m_nKind) {
            case FRAME_GROUP:
            case FRAME_TABLE:
                TLTalOp::OffsetFrame(this, page, pasted, dx, dy, TRUE);
                break;
            default: {
                RECT moved = pasted->m_rect;
                OffsetRect(&moved, dx, dy);
                if (moved.right > paperWidth || moved.left < 0) dx = -dx;
                if (moved.bottom > paperHeight || moved.top < 0) dy = -dy;
                TLTalOp::OffsetFrame(this, page, pasted, dx, dy, TRUE);
                break;
            }
        }
    }
}
