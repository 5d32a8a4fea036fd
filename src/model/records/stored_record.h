// One record block kept as stored, for content whose own classes do not read it yet: it is read
// whole and written back unchanged.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CArchive;

struct TLStoredRecord {
    // Loading: reads a block with the tag (0 accepts any); a failed read shows idFailure (when not
    // 0) and throws CUserException.
    void Read(CArchive& ar, DWORD tag, DWORD knownSize, UINT idFailure);
    // Storing: writes the held block; a block never read is written as a zeroed fixed part of
    // defaultSize bytes under defaultTag.
    void Write(CArchive& ar, DWORD defaultTag, DWORD defaultSize) const;

    DWORD m_dwTag = 0;
    std::vector<BYTE> m_body;
    std::vector<BYTE> m_extra;
};
