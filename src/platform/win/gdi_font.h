// Realised fonts: a LOGFONTW resolved to installed faces through fontconfig, with metrics and a glyph
// cache filled through FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/gdi_defs.h"

struct GdiGlyph {
    int m_nAdvance = 0;  // pixels along the baseline
    bool m_bLoaded = false;
    bool m_bRendered = false;
    int m_nLeft = 0;  // bitmap position relative to the pen, y counted upwards
    int m_nTop = 0;
    int m_cx = 0;
    int m_cy = 0;
    std::vector<uint8_t> m_coverage;  // m_cx * m_cy grey levels
};

struct FontMapEntry;
struct GdiFontFace;

struct GdiFontInstance {
    GdiFontInstance() = default;
    ~GdiFontInstance();
    GdiFontInstance(const GdiFontInstance&) = delete;
    GdiFontInstance& operator=(const GdiFontInstance&) = delete;

    LOGFONTW m_lf{};
    std::u16string m_strFace;
    const FontMapEntry* m_pMapEntry = nullptr;  // the face table's entry for m_strFace, if any
    bool m_bSymbol = false;
    int m_nAscent = 0;
    int m_nDescent = 0;
    int m_nInternalLeading = 0;
    int m_nExternalLeading = 0;
    int m_nAveCharWidth = 0;
    int m_nMaxCharWidth = 0;
    int m_nUnderlinePos = 1;  // below the baseline
    int m_nUnderlineSize = 1;
    int m_nStrikePos = 3;  // above the baseline
    int m_nStrikeSize = 1;
    int m_nQuarterTurns = 0;                            // escapement in quarter turns counter-clockwise
    std::vector<std::unique_ptr<GdiFontFace>> m_faces;  // the matched face, then faces for missing characters

    int Height() const { return m_nAscent + m_nDescent; }
    // The glyph of a character (symbol faces map their codes first); bitmap asks for the rasterised form.
    const GdiGlyph& Glyph(char32_t ch, bool bitmap);
    int Advance(char32_t ch) { return Glyph(ch, false).m_nAdvance; }
    // Whether any of the faces has the character (the missing-glyph box does not count).
    bool HasChar(char32_t ch);

  private:
    char32_t Map(char32_t ch) const;
    std::unordered_map<char32_t, GdiGlyph> m_glyphs;
    // The glyphs of the basic plane by code, in pages of 256 made when first used: a drawn text
    // looks each of its characters up without hashing. The map's entries never move.
    std::unique_ptr<std::unique_ptr<GdiGlyph*[]>[]> m_pPlane;
};

// The realised font of a LOGFONTW; equal LOGFONTs share one instance while it is in use.
std::shared_ptr<GdiFontInstance> GdiRealizeFont(const LOGFONTW& lf);
// Whether fontconfig has a face of exactly this family.
bool GdiFamilyInstalled(const std::string& family);
