// A page's paper: its size in twips, the standard paper it matches and four lengths kept with it.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

#define PAPER_USER_DEFINED 6

class TLPaperSize : public CValueObject {
    DECLARE_SERIAL(TLPaperSize)
  public:
    // A4 portrait.
    TLPaperSize();
    TLPaperSize(const TLPaperSize&) = default;
    TLPaperSize& operator=(const TLPaperSize&) = default;

    // Sets both sides; the kind follows the sides, landscape when wider than high.
    void SetSize(int width, int height);
    void CopyFrom(const TLPaperSize& src) { *this = src; }
    void MmToTwips();
    void TwipsToMm();
    // 28 bytes: width, height, kind, landscape, margin-mark flags, four lengths.
    void Serialize(CArchive& ar) override;

    LONG m_nWidth;
    LONG m_nHeight;
    BYTE m_nKind = 0;
    BYTE m_bLandscape = 0;
    WORD m_wMarkFlags = 0;  // bit 0: the margin corners are marked
    RECT m_rcLengths = {0, 0, 0, 0};
};

int GetStandardPaperCount();
void GetStandardPaperSize(int index, SIZE* out);
LPCWSTR GetStandardPaperName(int index);
// The first standard paper with these sides in either orientation, else the user-defined entry.
int FindStandardPaper(int width, int height);
void InitStandardPaperTable();
