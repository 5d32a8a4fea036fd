// The process-wide cache of created fonts, each with the advance widths of the single-byte codes.
// Creating a font and measuring characters one by one is slow; text is measured and drawn character
// by character, so runs in one font must cost a comparison and an array read.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CDC;
class CFont;
class CTalDoc;

// The UTF-16 unit a single-byte character code is measured and drawn as: the code itself, so 0x80-0xFF
// are the Latin-1 letters in every face. Symbol faces turn it into their own glyph.
inline WCHAR SingleByteCharToWide(BYTE code) {
    return WCHAR(code);
}

// Where the cache's single-byte advances come from. By default the font is measured on the context;
// tests put in fixed widths so that layout does not depend on the fonts a machine has.
class TLFontMeasurer {
  public:
    virtual ~TLFontMeasurer() = default;
    // The advances of the codes 0..255 in pFont (made from lf) on pDC, less the font's overhang, into
    // pWidths; FALSE when the font cannot be selected or read.
    virtual BOOL MeasureWidths(CDC* pDC, CFont* pFont, const LOGFONTW& lf, WORD* pWidths) = 0;
};

class TLFontCacheEntry : public CObject {
  public:
    // Takes over pFont.
    TLFontCacheEntry(const LOGFONTW& lf, CFont* pFont);
    ~TLFontCacheEntry() override;
    TLFontCacheEntry(const TLFontCacheEntry&) = delete;
    TLFontCacheEntry& operator=(const TLFontCacheEntry&) = delete;

    // Measures the codes 0..255 with the font on pDC through measurer. 0 without a font or context, or
    // when the font cannot be selected or read.
    BOOL FillWidths(CDC* pDC, TLFontMeasurer& measurer);

    LOGFONTW m_lf;
    CFont* m_pFont;
    CWordArray m_widths;  // empty, or the 256 widths by code
};

class TLFontCache : public CObArray {
  public:
    // Fonts beyond this many, the oldest, are deleted at the next lookup.
    static constexpr INT_PTR kMaxFonts = 20;

    TLFontCache() = default;
    ~TLFontCache() override;

    // The font created for exactly this LOGFONT, or nullptr.
    CFont* FindFont(const LOGFONTW& lf);
    // A new entry with a font made from lf, not yet in the cache; nullptr when the font cannot be made.
    static TLFontCacheEntry* CreateEntry(const LOGFONTW& lf);
    // The advance of a single-byte code in pFont, a font of this cache; 0 for codes from 256 on.
    int GetCharWidth(CDC* pDC, CFont* pFont, WORD wCode);
    // The advances of the codes 0..255 in pFont, measured on first use; nullptr (reported) when pFont
    // is not in the cache or cannot be measured. Valid until the next font is looked up or made.
    const WORD* GetCharWidths(CDC* pDC, CFont* pFont);
    // Deletes every font: none outlives the document it was made for.
    void RemoveAll();
    // The measurer of width tables filled from now on; nullptr puts back the one that measures on the
    // context. Returns the one before, never nullptr.
    TLFontMeasurer* SetMeasurer(TLFontMeasurer* pMeasurer);

    // The font of document face nFontIndex at nSize (twentieths of a point) with the style's bold,
    // italic, underline, strikeout and script bits, the width percent and the angle.
    CFont* GetFont(CTalDoc* pDoc, WORD nFontIndex, WORD nSize, WORD wStyle, WORD wWidthPercent, WORD wAngle);
    // The same for the face of a face-code class; nullptr when the class has no face.
    CFont* GetSpecialFont(CTalDoc* pDoc, int nFaceCode, WORD nSize, WORD wStyle, WORD wWidthPercent,
                          WORD wAngle);

    TLFontCacheEntry* GetEntry(INT_PTR nIndex) const { return static_cast<TLFontCacheEntry*>(GetAt(nIndex)); }

    INT_PTR m_nLastHit = 0;  // the entry found last

  private:
    CFont* FindOrCreate(const LOGFONTW& lf);

    // The last GetFont request and its font: text asks for one font character after character. The
    // face is kept as the table held it, since the table may change in place.
    struct TLFontRequest {
        LOGFONTW face;
        WORD size, style, widthPercent, angle;
    };
    TLFontRequest m_lastRequest = {};
    CFont* m_pLastRequestFont = nullptr;  // nullptr: no request to reuse

    TLFontMeasurer* m_pMeasurer = nullptr;  // nullptr: on the context
};

extern TLFontCache g_FontCache;
