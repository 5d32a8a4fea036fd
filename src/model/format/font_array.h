// The document's font table: character attributes name their faces by index into it. It only grows,
// and entries are found by face name.
#pragma once

#include "model/format/font_entry.h"
#include "platform/afx/array.h"

class CArchive;
struct TLTextAtt;

// Document font-table indices of the serif-class and sans-class faces, for the character renderer.
extern int g_nSerifFaceIndex;
extern int g_nSansFaceIndex;

class TLFontArray : public CArray<TLFontEntry, const TLFontEntry&> {
    DECLARE_SERIAL(TLFontArray)
  public:
    // Entry 0 the default serif face, entry 1 the default sans face.
    TLFontArray();

    // Index of the entry with the same face name, appending the entry when there is none.
    WORD FindOrAdd(const TLFontEntry* entry);
    // 0 for nullptr.
    WORD FindOrAddFace(const TLFontEntry* entry);
    // Entry nIndex (entry 0 for an index beyond the table) made into the font of the given height,
    // style bits, width percent and angle. 0 when the table is empty or lf is nullptr.
    int GetLogFont(LOGFONTW* lf, WORD nIndex, WORD nHeight, WORD wStyle, WORD wWidthPercent,
                   WORD wAngle) const;
    // nullptr for an index beyond the table.
    LPCWSTR GetFaceName(WORD nIndex) const;

    void Serialize(CArchive& ar) override;
};

// The rule every font of the text is made by: weight and effects from the style bits, half height for
// super- and subscript, a character height of at least 1, the width from the width percent.
void FillLogFont(LOGFONTW* lf, WORD nHeight, WORD wStyle, WORD wWidthPercent, WORD wAngle);
// value scaled by a width percent; 0 and 100 leave it.
int ScaleByPercent(int value, WORD wPercent);
