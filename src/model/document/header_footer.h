// The settings of a page's header or footer area: distance from the paper edge and the separator
// line, stored with the page. The area operations are the editing engine's (editing/header_footer_frames.h).
#pragma once

#include "model/base/separator_line.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLHeaderFooter : public CObject {
    DECLARE_SERIAL(TLHeaderFooter)
  public:
    TLHeaderFooter();
    ~TLHeaderFooter() override;
    TLHeaderFooter(const TLHeaderFooter&) = delete;
    TLHeaderFooter& operator=(const TLHeaderFooter&) = delete;

    void Init();
    // The values and a copy of the separator line of src.
    void CopyFrom(const TLHeaderFooter& src);
    // Record 0x11011300, then the separator line's records.
    void Serialize(CArchive& ar) override;
    // The bytes the settings take in a page stream: the record and the separator line's data.
    DWORD GetStoredSize() const;

    DWORD m_nDistance;
    DWORD m_nSeparatorGap;
    DWORD m_nSpareDistance;
    DWORD m_nSeparatorLength;
    DWORD m_bSeparatorShown;
    DWORD m_bFullWidth;
    TLSeparatorLine m_pSeparator;  // never null
};

// A header or footer is fitted to its text only while the text needs less than this (6 cm).
constexpr int kHeaderFooterMaxExtent = 3402;
