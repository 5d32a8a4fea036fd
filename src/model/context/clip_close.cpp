// What the internal clipboard's clip tells a document that closes.
#include "model/context/clip_data.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "platform/win/clipboard.h"

TLClipData* g_pInternalClip = nullptr;

namespace {

// Looks at the frames of this list only and does not descend into what they contain.
BOOL HoldsEmbeddedObject(const TLFrameList* frames) {
    if (!frames) return FALSE;
    for (TLFrame* frame = frames->GetFirst(); frame; frame = frames->GetNext(frame))
        if (frame->m_nKind == FRAME_OLEOBJECT) return TRUE;
    return FALSE;
}

}  // namespace

int TLClipData::NeedsRenderOnClose(CTalDoc*) const {
    const BOOL holdsFrames =
        (m_pFrames && m_pFrames->GetCount() > 0) || HoldsEmbeddedObject(m_pAnchoredFrames);
    // Opening the clipboard and closing it at once only tests that it can be had; its contents
    // stay as they are. The frame test comes first, so a clip without frames never opens it.
    if (!holdsFrames || !OpenClipboard(nullptr)) return 0;
    CloseClipboard();
    return 1;
}
