// Taking a frame out of the list that holds it, so that it can be put into another.
#pragma once

#include "model/document/frame.h"
#include "model/document/frame_list.h"

// The frame leaves its list and belongs to none.
inline void UnlinkFrameFromList(TLFrame* frame) {
    if (TLFrameList* list = frame->m_pOwnerList) list->Remove(frame);
    frame->m_pNext = frame->m_pPrev = frame;
    frame->m_pOwnerList = nullptr;
}
