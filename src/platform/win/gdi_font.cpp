/*
 * Turns a LOGFONTW into a font instance with metrics and glyph bitmaps, using Fontconfig to find
 * files and FreeType to read them. GdiRealizeFont builds a list of families, keeps the faces that
 * match, and takes the metrics from the first that opens; the others serve characters it lacks.
 * Glyph then loads and rasterises characters on demand and keeps the results in the instance.
 * FreeType faces are shared by instances through a process-wide cache, so size and transform must
 * be set on the face before each glyph is loaded. The caches are plain statics without a lock.
 */
#include "platform/win/gdi_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/win/font_map.h"
#include "platform/win/gdi_device.h"
#include "platform/win/utf.h"

// What one instance needs to use a shared face: its own size object and transform, to be applied
// before loading a glyph, since another instance may have used the face in between.
struct GdiFontFace {
    FT_Face m_face = nullptr;  // shared, lives for the process
    FT_Size m_size = nullptr;  // this instance's size on the face
    // 16.16 fixed point, where 0x10000 is 1.0; the initial value is the identity.
    FT_Matrix m_matrix{0x10000, 0, 0, 0x10000};
    bool m_bEmbolden = false;
    bool m_bTransformed = false;
};

namespace {

// Refuse to rasterise glyphs beyond this many pixels a side: such sizes are for measuring only.
const int kMaxGlyphPixels = 2048;
// Upper limit of the em in pixels, applied before the metrics and the FreeType size are derived
// from it.
const double kMaxEm = 4000.0;

size_t g_nRasterCount = 0;

// Set up once, on first use. After a failure it stays null, and OpenFace then gives null for every
// file.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Returns the one shared face for a file and index. Failures are cached as null as well, so a bad
// file is tried only once.
FT_Face OpenFace(const std::string& file, int index) {
    static std::map<std::pair<std::string, int>, FT_Face>* faces =
        new std::map<std::pair<std::string, int>, FT_Face>;
    auto key = std::make_pair(file, index);
    auto it = faces->find(key);
    if (it != faces->end()) return it->second;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face) != 0) face = nullptr;
    // Fonts with bitmap strikes alone cannot be set to an arbitrary size, so they are closed and
    // treated as not found.
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    (*faces)[key] = face;
    return face;
}

struct Match {
    bool m_bFound = false;  // a face was found at all
    bool m_bExact = false;  // and it is of the family asked for
    std::string m_strFile;
    int m_nIndex = 0;
};

bool SameFamily(const char* a, const std::string& b) {
    if (std::strlen(a) != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Asks Fontconfig for the best match and remembers the answer, found or not, so fonts installed
// while the process runs are not seen for a family already asked for.
Match FindFace(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, Match>* cache =
        new std::map<std::tuple<std::string, bool, bool>, Match>;
    auto key = std::make_tuple(family, bold, italic);
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    static bool init = [] {
        if (FcInit() != FcTrue) return false;
        // Fontconfig keeps caches that only FcFini releases.
        std::atexit(FcFini);
        return true;
    }();
    Match m;
    if (init) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(p, FC_SCALABLE, FcTrue);
        // Both substitutions have to come before FcFontMatch, which expects a pattern completed by
        // the configuration and the defaults.
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result;
        FcPattern* found = FcFontMatch(nullptr, p, &result);
        if (found) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
                m.m_bFound = true;
                // The string belongs to the pattern and dies with it, so it is copied before
                // FcPatternDestroy.
                m.m_strFile = reinterpret_cast<const char*>(file);
                FcPatternGetInteger(found, FC_INDEX, 0, &m.m_nIndex);
                FcChar8* name = nullptr;
                // Fontconfig offers some font even for an unknown family, so the name is compared
                // to tell a real hit from a substitute. A font may carry several family names, for
                // example in different languages, and one match is enough.
                for (int n = 0; FcPatternGetString(found, FC_FAMILY, n, &name) == FcResultMatch; ++n)
                    if (SameFamily(reinterpret_cast<const char*>(name), family)) m.m_bExact = true;
            }
            FcPatternDestroy(found);
        }
        FcPatternDestroy(p);
    }
    (*cache)[key] = m;
    return m;
}

std::u16string FaceName(const LOGFONTW& lf) {
    std::u16string face;
    // The length bound covers a name that fills the array without a terminating null.
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) face += lf.lfFaceName[i];
    return face;
}

// The families to try for a face, best first; the last entries carry characters the first lacks.
std::vector<std::string> Families(const LOGFONTW& lf, const std::u16string& face, bool& serif) {
    std::vector<std::string> out;
    const FontMapEntry* entry = FontMapFind(face);
    // The high four bits of lfPitchAndFamily hold the family class, the low ones the pitch. For a
    // face in the font map, the kind of its fallback decides instead.
    serif = (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN;
    if (entry) {
        serif = std::strcmp(entry->m_pszFallback, FontMapCjkFamily(true)) == 0;
        out.push_back(entry->m_pszFamily);
        out.push_back(entry->m_pszFallback);
    } else if (!face.empty()) {
        out.push_back(Utf16ToUtf8(face));
    }
    // May repeat a family already in the list; GdiRealizeFont drops faces that occur twice.
    out.push_back(FontMapCjkFamily(serif));
    out.push_back("DejaVu Sans");
    return out;
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

size_t GdiGlyphRasterCount() {
    return g_nRasterCount;
}

bool GdiFamilyInstalled(const std::string& family) {
    // Tests the exact match, because m_bFound is also true for a substitute.
    return FindFace(family, false, false).m_bExact;
}

GdiFontInstance::~GdiFontInstance() {
    // Only the sizes are released; the faces stay in OpenFace's cache for other instances.
    for (auto& f : m_faces)
        if (f->m_size) FT_Done_Size(f->m_size);
}

char32_t GdiFontInstance::Map(char32_t ch) const {
    return m_bSymbol ? FontMapSymbolChar(m_strFace, ch) : ch;
}

bool GdiFontInstance::HasChar(char32_t ch) {
    // Symbol fonts are looked up by the mapped character, just as Glyph does, so both agree on
    // which characters exist.
    ch = Map(ch);
    for (auto& f : m_faces)
        if (FT_Get_Char_Index(f->m_face, ch) != 0) return true;
    return false;
}

// Gives the cached glyph, with its advance only or, if bitmap is set, with its coverage too. Text
// that is merely measured is thus never rasterised.
const GdiGlyph& GdiFontInstance::Glyph(char32_t code, bool bitmap) {
    GdiGlyph** slot = nullptr;
    if (code < 0x10000) {
        if (!m_pPlane) m_pPlane = std::make_unique<std::unique_ptr<GdiGlyph*[]>[]>(256);
        // Codes below 0x10000 are found through 256 pages of 256 pointers, made as needed: 0xAC00
        // uses page 172, entry 0. The pointers lead into m_glyphs, so that container must not move
        // its elements.
        std::unique_ptr<GdiGlyph*[]>& page = m_pPlane[code >> 8];
        if (!page) page = std::make_unique<GdiGlyph*[]>(256);
        slot = &page[code & 0xFF];
    }
    GdiGlyph& g = slot && *slot ? **slot : m_glyphs[code];
    if (slot) *slot = &g;
    // A glyph loaded for measuring only passes this test when the bitmap is wanted, and is then
    // loaded again below.
    if (g.m_bRendered || (!bitmap && g.m_bLoaded)) return g;
    if (m_faces.empty()) return g;
    char32_t ch = Map(code);
    // If no face has the character, index 0 of the first face is used, its missing-glyph shape.
    GdiFontFace* use = m_faces[0].get();
    FT_UInt index = 0;
    for (auto& f : m_faces) {
        FT_UInt i = FT_Get_Char_Index(f->m_face, ch);
        if (i) {
            use = f.get();
            index = i;
            break;
        }
    }
    FT_Face face = use->m_face;
    FT_Activate_Size(use->m_size);
    FT_Set_Transform(face, &use->m_matrix, nullptr);
    // Hinting fits outlines to the pixel grid of the unscaled, upright shape, so it is turned off
    // for stretched or slanted glyphs.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (use->m_bTransformed ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, index, flags) != 0) return g;
    // Has to precede reading the advance and rendering, as it changes both the outline and the
    // advance.
    if (use->m_bEmbolden) FT_GlyphSlot_Embolden(face->glyph);
    // Rounds from 1/64 pixel units to whole pixels: 467 is about 7.3 pixels, and (467 + 32) >> 6 =
    // 7.
    g.m_nAdvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    g.m_bLoaded = true;
    if (!bitmap) return g;
    // Set before rendering, so a glyph that fails to render is not tried again on every use; it
    // keeps its advance and has no coverage.
    g.m_bRendered = true;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    ++g_nRasterCount;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.width > static_cast<unsigned>(kMaxGlyphPixels) || bm.rows > static_cast<unsigned>(kMaxGlyphPixels))
        return g;
    g.m_cx = static_cast<int>(bm.width);
    g.m_cy = static_cast<int>(bm.rows);
    g.m_nLeft = face->glyph->bitmap_left;
    g.m_nTop = face->glyph->bitmap_top;
    g.m_coverage.resize(static_cast<size_t>(g.m_cx) * static_cast<size_t>(g.m_cy));
    for (int y = 0; y < g.m_cy; ++y) {
        // Coverage is stored top row first without padding. With a negative pitch the bottom row
        // comes first in the buffer: for 3 rows and a pitch of -8, the top row is at offset 16.
        const unsigned char* row = bm.pitch >= 0
                                       ? bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch
                                       : bm.buffer + static_cast<ptrdiff_t>(g.m_cy - 1 - y) * -bm.pitch;
        std::memcpy(&g.m_coverage[static_cast<size_t>(y) * static_cast<size_t>(g.m_cx)], row,
                    static_cast<size_t>(g.m_cx));
    }
    return g;
}

// How many of the fonts realised last stay alive with no one using them.
const size_t kKeptFonts = 64;

// Returns a shared instance for equal descriptions. The cache holds weak pointers, so a font stays
// alive only through its users and the ring of kept fonts, and is built anew once it has expired.
std::shared_ptr<GdiFontInstance> GdiRealizeFont(const LOGFONTW& lf) {
    static std::map<std::string, std::weak_ptr<GdiFontInstance>>* cache =
        new std::map<std::string, std::weak_ptr<GdiFontInstance>>;
    // Compare the fields one by one: the structure's padding is not part of the key.
    std::u16string face = FaceName(lf);
    std::string key = std::to_string(lf.lfHeight) + "," + std::to_string(lf.lfWidth) + "," +
                      std::to_string(lf.lfEscapement) + "," + std::to_string(lf.lfWeight) + "," +
                      std::to_string(lf.lfItalic) + std::to_string(lf.lfUnderline) +
                      std::to_string(lf.lfStrikeOut) + "," + std::to_string(lf.lfPitchAndFamily) + "," +
                      Utf16ToUtf8(face);
    auto it = cache->find(key);
    if (it != cache->end())
        if (auto live = it->second.lock()) return live;

    auto inst = std::make_shared<GdiFontInstance>();
    inst->m_lf = lf;
    inst->m_strFace = face;
    const FontMapEntry* entry = FontMapFind(face);
    inst->m_pMapEntry = entry;
    inst->m_bSymbol = entry && entry->m_bSymbol;
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;
    bool serif = false;
    std::vector<std::string> families = Families(lf, face, serif);
    std::vector<Match> matches;
    for (const std::string& family : families) {
        Match m = FindFace(family, bold, italic);
        // Substitutes are left out, as they would come ahead of the proper fallbacks. Only if no
        // family is installed is the closest font for the first one accepted.
        if (m.m_bExact) matches.push_back(m);
    }
    if (matches.empty()) {
        Match m = FindFace(families.front(), bold, italic);
        if (m.m_bFound) matches.push_back(m);
    }

    int esc = ((lf.lfEscapement % 3600) + 3600) % 3600;
    // Rounds tenths of a degree to the nearest quarter turn: -900 becomes 2700 and gives 3, while
    // 3500 gives 4 % 4 = 0.
    inst->m_nQuarterTurns = ((esc + 450) / 900) % 4;
    // A negative height is the em size itself, a positive one the height of the cell, converted
    // below from the font's metrics; zero means an em of 12.
    double em = lf.lfHeight < 0 ? -static_cast<double>(lf.lfHeight) : 12.0;
    FT_Face primary = nullptr;
    for (const Match& m : matches) {
        FT_Face f = OpenFace(m.m_strFile, m.m_nIndex);
        if (!f) continue;
        bool dup = false;
        // Two families can lead to the same shared face, and searching it twice would gain
        // nothing.
        for (auto& have : inst->m_faces) dup = dup || have->m_face == f;
        if (dup) continue;
        if (!primary) {
            primary = f;
            TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            double winA = os2 && os2->usWinAscent ? os2->usWinAscent : f->ascender;
            double winD = os2 && os2->usWinDescent ? os2->usWinDescent : -f->descender;
            double upem = f->units_per_EM ? f->units_per_EM : 1000;
            // For a height of 16, 1000 units per em, and an ascent and descent of 900 and 300, the
            // em is 16 * 1000 / 1200 = 13.33; the ascent is then 12 and the descent the remaining
            // 4.
            if (lf.lfHeight > 0 && winA + winD > 0) em = lf.lfHeight * upem / (winA + winD);
            em = std::clamp(em, 1.0, kMaxEm);
            double scale = em / upem;
            inst->m_nAscent = Round(winA * scale);
            // Taking the remainder makes ascent and descent add up to the requested height
            // exactly, which rounding each on its own would not ensure.
            inst->m_nDescent = lf.lfHeight > 0
                                   ? static_cast<int>(std::min<LONG>(lf.lfHeight, 100000)) - inst->m_nAscent
                                   : Round(winD * scale);
            inst->m_nInternalLeading = std::max(0, inst->Height() - Round(em));
            TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
            if (hhea) {
                double gap = hhea->Line_Gap - ((winA + winD) - (hhea->Ascender - hhea->Descender));
                inst->m_nExternalLeading = std::max(0, Round(gap * scale));
            }
            // Horizontal stretch: an lfWidth of 10 with an em of 16 gives 10 / 8 = 1.25. Zero
            // keeps the natural width.
            double xScale = lf.lfWidth > 0 ? lf.lfWidth / (em / 2.0) : 1.0;
            // The reference width of lfWidth is half the em, the width of a Latin cell beside a Hangul one.
            inst->m_nAveCharWidth = std::max(1, Round(em / 2.0 * xScale));
            inst->m_nMaxCharWidth = std::max(1, Round(f->max_advance_width * scale * xScale));
            inst->m_nUnderlinePos = std::max(1, Round(-f->underline_position * scale));
            inst->m_nUnderlineSize = std::max(1, Round(f->underline_thickness * scale));
            inst->m_nStrikePos = os2 && os2->yStrikeoutPosition ? Round(os2->yStrikeoutPosition * scale)
                                                                : Round(inst->m_nAscent / 3.0);
            inst->m_nStrikeSize = std::max(1, os2 ? Round(os2->yStrikeoutSize * scale) : 1);
        }
        auto ff = std::make_unique<GdiFontFace>();
        ff->m_face = f;
        if (FT_New_Size(f, &ff->m_size) != 0) continue;
        // FT_Set_Char_Size works on the active size of the face, and FT_New_Size does not activate
        // the new one; without this call another instance's size would change.
        FT_Activate_Size(ff->m_size);
        // The size is in 1/64 points; at 72 dpi a point is a pixel, so the em in pixels can be
        // passed directly.
        FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
        double xScale = lf.lfWidth > 0 ? lf.lfWidth / (em / 2.0) : 1.0;
        // Fontconfig reports the style it was asked for when it would synthesise it, so the face
        // itself says whether it is italic or bold.
        TT_OS2* faceOs2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        bool faceBold = faceOs2 ? faceOs2->usWeightClass >= 600 : (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        bool synthItalic = italic && !(f->style_flags & FT_STYLE_FLAG_ITALIC);
        ff->m_matrix.xx = static_cast<FT_Fixed>(std::lround(xScale * 0x10000));
        ff->m_matrix.xy = synthItalic ? 0x3000 : 0;  // a slant of about 10 degrees
        ff->m_bTransformed = ff->m_matrix.xx != 0x10000 || ff->m_matrix.xy != 0;
        // Emboldens only when bold was asked for and the face is not bold already, which would
        // otherwise thicken it twice.
        ff->m_bEmbolden = bold && !faceBold;
        inst->m_faces.push_back(std::move(ff));
    }
    (*cache)[key] = inst;
    // The fonts realised last stay alive when no one uses them for a while: a document opened after
    // another one closed, or a view drawn again, finds their metrics and glyphs already made.
    static std::array<std::shared_ptr<GdiFontInstance>, kKeptFonts>* kept =
        new std::array<std::shared_ptr<GdiFontInstance>, kKeptFonts>;
    // Counts newly realised fonts, the 65th replacing the first in the ring. A font found in the
    // cache returns earlier and does not renew its place.
    static size_t next = 0;
    (*kept)[next++ % kKeptFonts] = inst;
    return inst;
}
