// The frames a page's text flows around: 24-byte entries stored in record 0x11011700. Building and
// using the list belongs to the run-around code.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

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

    std::vector<TLRunAroundEntry> m_entries;
};
