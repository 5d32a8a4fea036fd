// The frames a page's text flows around: 24-byte entries stored in record 0x11011700, and the
// building of that list from the page's frames.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLFrame;

// Flow modes (frame flags bits 4-5).
#define RUNAROUND_OVERLAP 0      // the text ignores the frame
#define RUNAROUND_FLOW 1         // the text runs on both sides
#define RUNAROUND_ABOVE_BELOW 2  // no text beside the frame
#define FRAME_FLOW_MASK 0x30
#define FRAME_FLOW_SHIFT 4
// In-text layout of a frame placed in the text (bits 6-7): 0 one line, 1 several lines.
#define FRAME_INTEXT_LAYOUT_MASK 0xC0
#define FRAME_INTEXT_LAYOUT_SHIFT 6
#define FRAME_ANCHORING_MASK 0x300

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
