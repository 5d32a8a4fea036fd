// The frames a page's text flows around: 24-byte entries stored in record 0x11011700, and the
// building of that list from the page's frames.
#pragma once

#include <vector>

#include "model/document/frame.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

// Flow modes (frame flags bits 4-5).
enum TLRunAroundMode {
    RUNAROUND_OVERLAP = 0,      // the text ignores the frame
    RUNAROUND_FLOW = 1,         // the text runs on both sides
    RUNAROUND_ABOVE_BELOW = 2,  // no text beside the frame
};

struct TLRunAroundEntry {
    DWORD id;
    RECT rect;  // the frame rectangle grown by its outer margins
    BYTE flowMode;
    BYTE layout;
    BYTE anchoring;
    BYTE zero;
};

class TLRunAroundArray : public CObject {
    DECLARE_SERIAL(TLRunAroundArray)
  public:
    // Loading: the count, then as many entries as the extra part holds in full.
    void Serialize(CArchive& ar) override;
    // Brings the frame's entry up to date, or appends one.
    void AddFrame(const TLFrame* frame);

    std::vector<TLRunAroundEntry> m_entries;
};

// The flow mode of a frame; a frame flows text when it is not 0.
inline BYTE GetFrameFlowMode(DWORD frameFlags) {
    return BYTE((frameFlags & FRAME_FLOW_MASK) >> FRAME_FLOW_SHIFT);
}
