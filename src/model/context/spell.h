// A word buffer over a range: the stretch's codes with the placeholders of non-character nodes taken
// out (their offsets kept), and the same text in CP949, so that a text search can run over plain
// text and map its hits back to node offsets. Counts and offsets are 32-bit: a stretch holds up to
// 100,000 characters.
#pragma once

#include <vector>

#include "model/context/range.h"

class TLSpell {
  public:
    TLSpell() { Clear(); }

    void Clear();
    // 1 and a copy of the range when both its ends are valid.
    int SetRange(const TLRange& range);
    int LoadWordString();
    // The node offset in the stretch of a byte offset of the CP949 text.
    DWORD ByteOffsetToNodeOffset(DWORD byteOffset) const;
    // Converts start and end from byte offsets to node offsets, when they differ.
    void MapStartEnd();

    const WORD* GetUnits() const { return m_Units.data(); }
    const char* GetBytes() const { return m_Bytes.data(); }

    WORD m_nPlaceholder = 0;  // code for non-character nodes; 0 leaves them out
    DWORD m_nEnter = 1;       // walks enter anchored frames
    DWORD m_nStart = 0;
    DWORD m_nEnd = 0;
    TLRange m_Range;
    std::vector<WORD> m_Units;     // NUL-terminated once loaded
    std::vector<DWORD> m_Removed;  // ascending unit offsets of removed placeholders
    DWORD m_nUnitCount = 0;
    DWORD m_nRemovedCount = 0;
    std::vector<char> m_Bytes;  // NUL-terminated once loaded
    DWORD m_nByteCount = 0;
};
