// A shape letting go of the connectors attached to it.
#include "drawing/linker.h"
#include "model/context/anchor_search.h"
#include "model/document/frame.h"
#include "shapes/template.h"

void TLTemplate::DetachAllConnectors(CTalDoc* doc, TLFrame* frame) {
    if (doc && frame) {
        for (INT_PTR i = 0; i < m_attachments.GetSize(); ++i) {
            TLFrame* connector = TE::FindFrameById(doc, m_attachments[i].key);
            TLLinker* linker = connector && connector->m_nKind == FRAME_LINKER
                                   ? dynamic_cast<TLLinker*>(connector->EnsureContent())
                                   : nullptr;
            if (!linker) continue;
            for (BOOL bEnd : {FALSE, TRUE})
                if (linker->GetConnectedId(bEnd) == frame->m_nId) linker->ClearConnectedId(bEnd);
        }
    }
    m_attachments.RemoveAll();
}
