// The 92-byte paragraph attribute. Lines refer to it by index into the document's table
// (TLParaAttArray); a changed paragraph gets the index of its new attribute, never an entry changed in
// place.
#pragma once

#include "platform/win/types.h"

class CDWordArray;
struct TLParaAttChange;

// m_byParaFlags.
enum TLParaFlag {
    PA_ALIGNMASK = 0x0F,
    PA_LEFT = 0,
    PA_RIGHT = 1,
    PA_CENTER = 2,
    PA_JUSTIFY = 3,
    PA_DISTRIBUTE = 4,
    PA_DISTRIBUTEALL = 5,
    PA_ENGPROTECT = 0x40,  // a Latin word is not broken at the line end
    PA_HANPROTECT = 0x80,
};

// Tab stop kinds.
enum TLTabKind {
    TAB_LEFT = 0,
    TAB_RIGHT = 1,
    TAB_CENTER = 2,
    TAB_DECIMAL = 3,
    TAB_BAR = 4,  // a vertical line at the position, not a stop
};

#define PA_TABCOUNT 10
#define PA_DEFTABSTEP 600

// Change-mask bits of TLParaAttChange.
enum TLParaAttMask {
    PAM_ALIGN = 0x0001,
    PAM_CHARSPACE = 0x0002,
    PAM_WORDSPACE = 0x0004,
    PAM_LINESPACE = 0x0008,
    PAM_SPACEBEFORE = 0x0010,
    PAM_INDENT = 0x0020,
    PAM_LEFT = 0x0040,
    PAM_RIGHT = 0x0080,
    PAM_TABS = 0x0100,
    PAM_BASELINE = 0x0200,
    PAM_HANPROTECT = 0x0400,
    PAM_ENGPROTECT = 0x0800,
    PAM_SPACEAFTER = 0x1000,
    PAM_TABSTEP = 0x2000,
    PAM_ALL = 0x3FFF,
    // The two spacings carried to the characters' attributes.
    PAM_SPACING = PAM_CHARSPACE | PAM_WORDSPACE,
    // The fields that move the lines after the paragraph.
    PAM_VERTICAL = PAM_LINESPACE | PAM_SPACEBEFORE | PAM_SPACEAFTER,
};

// Paragraph border and shading.
struct TLLineBlock {
    BYTE m_byBorderSides;   // 0x01 before, 0x02 after, 0x04 start, 0x08 end, 0x10 every line, 0x20 shadow
    BYTE m_byBorderStyle;   // pen style of the styled-line drawing
    BYTE m_byShadePattern;  // 0 none, n pattern n - 1
    BYTE m_byShadowWidth;   // twips
    DWORD m_nBorderWidth;   // twips
    COLORREF m_crBorder;
    COLORREF m_crShadeFore;
    COLORREF m_crShadeBack;
    COLORREF m_crShadow;
};

// The block the ruler control exchanges: first-line position, right margin, minus the indent, ten tab
// positions, the number of stops, ten kinds, the tab step.
#define RULERINFO_COUNT 25

struct TLParaAtt {
    BYTE m_byParaFlags;  // alignment in bits 0-3, word protection in bits 6 and 7
    BYTE m_byBaseline;   // 0 bottom, 1 Latin baseline, 2 middle, 3 top
    short m_nIndent;     // first line, relative to m_nLeft; negative hangs
    short m_nLeft;
    short m_nRight;
    short m_nLineSpace;
    WORD m_wSpaceBefore;
    WORD m_wSpaceAfter;
    WORD m_wReserved;
    WORD m_wTabPos[PA_TABCOUNT];     // ascending; the first 0 ends the list
    WORD m_wTabLeader[PA_TABCOUNT];  // character filling the gap, 0 none
    BYTE m_byTabKind[PA_TABCOUNT];
    WORD m_wTabStep;  // past the last stop
    TLLineBlock m_lineBlock;

    static void SetDefault(TLParaAtt* att);
    static void ToRecord(const TLParaAtt* att, BYTE* body);
    static void FromRecord(TLParaAtt* att, const BYTE* body);

    // The slot the stop went to, or -1 when all ten slots hold smaller positions (or the position is
    // 0, which would end the list).
    int AddTabStop(WORD wPos, WORD wLeader, BYTE byKind);
    // 1, or 0 for a slot outside 0..9.
    int RemoveTab(int nSlot);
    // Makes wPos the first stop, dropping the stops up to it.
    void SetFirstTab(WORD wPos);
    // Where a tab at x ends, not beyond nLimit.
    int GetNextTabPos(int x, int nLimit) const;
    // Leader of the stop a tab at x goes to, 0 when none.
    WORD GetTabValueAt(int x) const;
    int FindKind4Tab() const;
    int GetKind4TabPositions(CDWordArray& positions) const;

    // The paragraph dialog shows lengths in points.
    void PointsToTwips();
    void TwipsToPoints();

    void ToRulerInfo(int* info) const;
    void FromRulerInfo(const int* info);

    // Merges the masked fields of src into dst.
    static void ApplyMasked(TLParaAttChange* dst, const TLParaAttChange* src, DWORD mask);

    int UsedTabCount() const;
    bool IsSame(const TLParaAtt& other) const;
};
static_assert(sizeof(TLParaAtt) == 92, "the attribute is compared as its 92 bytes");

#define PARAATT_RECORD_SIZE 92

// What the editing engine, the paragraph dialog, the ruler and the importer pass around; the two
// spacings go to the characters' attributes.
struct TLParaAttChange {
    TLParaAtt m_att;
    DWORD m_dwMask;
    short m_nCharSpace;
    short m_nWordSpace;

    // Clears the mask bits of the paragraph fields that differ from att (the spacing bits are left):
    // 1 while any bit of PAM_ALL is left, else -1.
    static int ReduceMask(TLParaAttChange* change, const TLParaAtt* att);
    // The same for the two spacing bits against a character's spacings.
    static int ReduceSpacing(TLParaAttChange* change, short charSpace, short wordSpace);
};
