#include "model/clip_data.h"

#include "platform/win/global_memory.h"

// The clip carries no copied lines yet, so the text of a text clip is empty: only the terminating
// zero.
HLOCAL TLClipData::MakePlainText() const {
    if (m_nKind != 2 && m_nKind != 3) return nullptr;
    return ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1);
}
