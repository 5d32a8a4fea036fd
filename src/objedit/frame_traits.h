// The frame flag bits that the pen editing of frames reads: locked, floating or placed in text,
// keeping proportions, an object with a title.
#pragma once

#include "model/document/frame.h"

// Bit 0 of the first flag byte: not moved, copied, resized or flipped.
constexpr DWORD kFrameLockedBit = 0x00000001;
// Bit 7 of the second flag byte: a resize keeps the proportions without Shift.
constexpr DWORD kFrameKeepProportionBit = 0x00008000;

inline bool IsFrameLocked(const TLFrame* frame) {
    return (frame->m_dwFlags & kFrameLockedBit) != 0;
}
inline bool IsFrameInline(const TLFrame* frame) {
    return (frame->m_dwFlags & FF_ANCHORED) != 0;
}
inline bool KeepsProportions(const TLFrame* frame) {
    return (frame->m_dwFlags & kFrameKeepProportionBit) != 0;
}
// Bits 10-11 of the flags: 0x800 an object placed in the text of its title frame; the two frames
// hold each other's id in m_dwSpare2.
constexpr DWORD kFrameTitleFieldMask = 0x00000C00;
constexpr DWORD kFrameTitledObject = 0x00000800;
inline bool IsTitledObject(const TLFrame* frame) {
    return frame->GetAnchoringMode() && (frame->m_dwFlags & kFrameTitleFieldMask) == kFrameTitledObject;
}
// A line or a connector: selected alone, it is edited by its points.
inline bool IsPointEditedKind(const TLFrame* frame) {
    return frame->m_nKind == FRAME_LINE || frame->m_nKind == FRAME_LINKER;
}
