// The record of a frame placed in the text or released from it onto its page (8362). It names the
// frame, the place of its anchor character, and where the frame stood while it floated: its
// rectangle and its place in the page's object list. Each application turns the frame the other
// way and the record with it.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point_array.h"
#include "model/context/text_pos.h"
#include "undo/frame_shape_undo.h"
#include "undo/undo_manager.h"

class TLUndoFrameAnchor : public TLUndoRecord {
  public:
    static constexpr DWORD kNoFrame = 0xFFFFFFFF;

    TLTextPos m_pos;         // the anchor character while the frame is in the text
    BOOL m_bInline = FALSE;  // the frame stands in the text now
    DWORD m_nFrameId = 0;
    short m_nPage = 0;            // the page it floats on
    RECT m_rcFloat = {};          // its rectangle while it floats
    DWORD m_nPrevId = kNoFrame;   // the frame before it in the object list while it floats
    DWORD m_nAnchoredPrevId = 0;  // the frame before it in the anchored-frame list while inline
    // The connectors tied to the frame, which follow it in and out of the text; exchanged with
    // their current geometry at each application.
    std::unique_ptr<TLUndoFrameShape> m_pTied;
    // The lists of the connectors tied to the frame and to the members of a group: placing a
    // frame in the text lets go of them all, also of connectors gone from the document, so each
    // application exchanges the lists.
    struct TiedList {
        DWORD frameId = 0;
        TLPairArray pairs;
    };
    std::vector<std::unique_ptr<TiedList>> m_attachments;
    // The outer margins the next application gives the frame, when the anchoring gave a frame
    // without any its default margins: undo takes them away again, redo gives them back.
    BOOL m_bSwapMargins = FALSE;
    RECT m_rcMargin = {};
};
