// The 40-byte character attribute. Nodes refer to it by index into the document's table
// (TLTextAttArray); editing code never changes a table entry, it builds a new attribute and finds or
// adds it.
#pragma once

#include "platform/win/types.h"

// Style bits of m_wStyle.
enum TLTextStyle {
    TS_SUPERSCRIPT = 0x0001,
    TS_SUBSCRIPT = 0x0002,
    TS_SCRIPT = 0x0003,       // either bit; both for a raised note reference in a subscript attribute
    TS_NARROWSPACE = 0x0010,  // a space is a quarter of the size wide, not a half
    TS_WORDSPACE = 0x0020,    // the space belongs to a word for word protection
    TS_REVERSE = 0x0040,
    TS_OUTLINE = 0x0080,
    TS_SHADOWOFFSET = 0x0300,
    TS_SHADOWDARK = 0x0400,
    TS_SHADOW = 0x0800,
    TS_STRIKEOUT = 0x1000,
    TS_UNDERLINE = 0x2000,
    TS_ITALIC = 0x4000,
    TS_BOLD = 0x8000,
};

// Change-mask bits: which fields a masked apply copies and a reduction compares.
enum TLTextAttMask {
    TAM_HANFACE = 0x000001,
    TAM_LATFACE = 0x000002,
    TAM_HANSIZE = 0x000004,
    TAM_LATSIZE = 0x000008,
    TAM_NORMAL = 0x000010,
    TAM_BOLD = 0x000020,
    TAM_ITALIC = 0x000040,
    TAM_UNDERLINE = 0x000080,
    TAM_STRIKEOUT = 0x000100,
    TAM_OUTLINE = 0x000200,
    TAM_REVERSE = 0x000400,
    TAM_SHADOW = 0x000800,
    TAM_SHADOWDARK = 0x001000,
    TAM_SHADOWOFFSET = 0x002000,
    TAM_SCRIPT = 0x004000,
    TAM_HANRATIO = 0x008000,
    TAM_LATRATIO = 0x010000,
    TAM_TEXTCOLOR = 0x020000,
    TAM_BACKCOLOR = 0x040000,
    TAM_BACKON = 0x080000,
    TAM_CHARSTYLE = 0x100000,
    TAM_RAISE = 0x200000,
    TAM_ALL = 0x3FFFFF,
};

struct TLTextAtt {
    WORD m_wHanFace;  // double-byte characters: index into the document's font table
    WORD m_wLatFace;  // single-byte characters
    WORD m_wExtFace;  // carried and compared only
    WORD m_wHanSize;  // 1/20 pt
    WORD m_wLatSize;
    WORD m_wExtSize;
    WORD m_wStyle;
    BYTE m_byHanRatio;  // width percent; 0 and 100 are unscaled
    BYTE m_byLatRatio;
    BYTE m_byFlags;
    BYTE m_byDaySec;  // field date/time, or the two vertical-text bits below
    short m_nCharSpace;
    short m_nWordSpace;
    short m_nRaise;
    WORD m_wCharStyle;  // id of the character style, 0 = none
    WORD m_wReserved;
    COLORREF m_crText;
    COLORREF m_crBack;
    BYTE m_byBackOn;
    BYTE m_byMonthMin;
    BYTE m_byYearHour;
    BYTE m_byReserved;

    static void SetDefault(TLTextAtt* att);
    // The stored body, field by field in the little-endian layout of the record.
    static void ToRecord(const TLTextAtt* att, BYTE* body);
    static void FromRecord(TLTextAtt* att, const BYTE* body);

    // Merges the masked fields of src into dst. sizeMode 0 copies the sizes, 1 steps them up to the
    // next whole point, anything else one point down (not below 1 pt).
    static void ApplyMasked(TLTextAtt* dst, const TLTextAtt* src, const DWORD* mask, BYTE sizeMode);
    // Clears the mask bits whose fields differ between a and b: 1 while any bit is left, else -1.
    static int ReduceMask(TLTextAtt* a, const TLTextAtt* b, DWORD* mask);
    // Starts a reduction pass.
    static void ResetMixedState();
    // 1 when the mask changes anything that alters text metrics.
    static int MaskHasAny(const DWORD* mask);

    // All 40 bytes, reserved ones included.
    bool IsSame(const TLTextAtt& other) const;

    // The characters take no advance along the line.
    bool TakesNoAdvance() const { return (m_byFlags & 0x04) != 0; }
    // In vertical frames: single-byte characters are turned on their side; else, upright, two narrow
    // letters or digits may share one cell.
    bool IsRotatedInVertical() const { return (m_byDaySec & 0x80) != 0; }
    bool IsPairedInVertical() const { return (m_byDaySec & 0x40) != 0; }
};
static_assert(sizeof(TLTextAtt) == 40, "the attribute is compared as its 40 bytes");

// What the editing code passes around for a partial change.
struct TLTextAttChange {
    TLTextAtt m_att;
    DWORD m_dwMask;
};

#define TEXTATT_RECORD_SIZE 40
