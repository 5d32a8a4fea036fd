// Which font, size, text and colours a character node is drawn with.
#include <algorithm>
#include <cstring>
#include <utility>

#include "layout/char_render.h"
#include "layout/field_text.h"
#include "layout/typesetter.h"
#include "model/base/face_classes.h"
#include "model/base/mem_helpers.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi.h"

// While this is off, BuildGlyphRequest returns 0 for spaces, tabs and line ends that are ordinary
// characters. It has external linkage, so it can be switched from other files.
bool g_bShowMarks = false;

namespace {

// 〓, drawn for characters whose font is not installed: a visible gap rather than a wrong glyph.
const WORD kReplacementGlyph = 0xA1EB;

// Face presence asked once a process: 0 not asked yet, 1 present, -1 absent.
int g_nBrushScriptFace = 0;
int g_nOldHangulSerifFace = 0;
int g_nOldHangulSansFace = 0;

// The search runs on the first call and its answer is kept in the cache, failure included. A font
// installed later therefore goes unnoticed until the process starts again.
bool IsPresent(int* cache, const TLFontEntry* (*find)()) {
    if (!*cache) *cache = find() ? 1 : -1;
    return *cache > 0;
}
// IsPresent takes a function without parameters, so this wrapper and the next one fix the argument
// of FindOldHangulFace.
const TLFontEntry* FindOldHangulSerif() {
    return FindOldHangulFace(TRUE);
}
const TLFontEntry* FindOldHangulSans() {
    return FindOldHangulFace(FALSE);
}

// Text longer than GLYPH_TEXT_MAX bytes is cut there. The terminating zero comes after the last
// byte copied, so m_szText needs room for GLYPH_TEXT_MAX + 1.
void GlyphRequestSetText(TEGlyphRequest* r, const char* text) {
    size_t n = strnlen(text, GLYPH_TEXT_MAX);
    memcpy(r->m_szText, text, n);
    r->m_szText[n] = 0;
    r->m_nTextLen = int(n);
}

// Two-byte codes are stored high byte first, whatever the machine's byte order: 0xA1EB becomes A1
// EB 0 with length 2, and 0x41 becomes 41 0 with length 1.
void SetCode(TEGlyphRequest* r, WORD code) {
    int n = 0;
    if (code >= 256) r->m_szText[n++] = char(code >> 8);
    r->m_szText[n++] = char(code & 0xFF);
    r->m_szText[n] = 0;
    r->m_nTextLen = n;
}

// Here special goes with a FACECODE value or a serif face code, and its absence with an index into
// the document's font array. The two number ranges mean different things, so m_nFontId has to be
// read together with m_bSpecial.
void SetHanFont(TEGlyphRequest* r, const TLTextAtt* att, int fontId, bool special) {
    r->m_nFontId = fontId;
    r->m_bSpecial = special;
    r->m_nSize = att->m_wHanSize;
    r->m_nWidth = att->m_byHanRatio;
}

void SetReplacement(TEGlyphRequest* r, const TLTextAtt* att) {
    SetHanFont(r, att, att->m_wHanFace, false);
    SetCode(r, kReplacementGlyph);
}

// The pointer leads into the document's font array and should not be kept once that array changes.
// An index outside the array gives nullptr, which callers must test.
const TLFontEntry* FontEntry(CTalDoc* doc, WORD index) {
    if (!doc || !doc->m_pFontArray || index >= doc->m_pFontArray->GetSize()) return nullptr;
    return &doc->m_pFontArray->GetAt(index);
}

// Symbols and Hanja of a face that has none of its own come from the document's serif or sans face.
int SubstituteFace(int face, BYTE category) {
    if (category & FC_SUBST_SERIF) return g_nSerifFaceIndex;
    if (category & FC_SUBST_SANS) return g_nSansFaceIndex;
    return face;
}

void BuildDoubleByte(CTalDoc* doc, TEGlyphRequest* r, const TLTextAtt* att, TLCharNode* node, WORD code) {
    // The text's own Han face is the starting point. It stays in force when the face has no entry,
    // and for codes that are neither symbols nor Hanja, such as Hangul syllables.
    SetHanFont(r, att, att->m_wHanFace, false);
    SetCode(r, code);
    const TLFontEntry* entry = FontEntry(doc, att->m_wHanFace);
    if (!entry) return;
    if (IsSymbolCharNode(node)) {
        r->m_nFontId = SubstituteFace(att->m_wHanFace, entry->m_byCategory);
    } else if (code >= 0xCAA1 && code <= 0xFDFE) {
        if ((entry->m_byCategory & FC_BRUSH_SCRIPT) && IsPresent(&g_nBrushScriptFace, FindBrushScriptFace)) {
            // This is a face code and no longer an array index, so the special flag has to change
            // with it. When the brush script font is missing, the Hanja falls back to the serif or
            // sans substitute.
            r->m_nFontId = FACECODE_BRUSH_SCRIPT;
            r->m_bSpecial = 1;
        } else {
            r->m_nFontId = SubstituteFace(att->m_wHanFace, entry->m_byCategory);
        }
    }
}

// Extended Hanja live in six extension fonts per serif family; the node's code gives the font and
// the place in it.
void BuildExtendedHanja(CTalDoc* doc, TEGlyphRequest* r, const TLTextAtt* att, WORD code) {
    // Each high byte covers 238 low bytes starting at 0x11, and codes from 0x4000 on begin a
    // second block at page 3. A page holds 4888 glyphs, 52 rows of 94. Code 0x1170 gives v = 112 +
    // 4046 - 4063 = 95, so page 0 and index 95. Code 0x4011 gives v = 0 on page 3.
    int lo = code & 0xFF, hi = code >> 8;
    int v = lo + 238 * hi - ((code & 0xFF00) >= 0x4000 ? 15249 : 4063);
    int page = v / 4888 + ((code & 0xFF00) >= 0x4000 ? 3 : 0);
    int index = v % 4888;
    LPCWSTR face = doc && doc->m_pFontArray ? doc->m_pFontArray->GetFaceName(att->m_wHanFace) : nullptr;
    int fontId = GetSerifFaceCode(face) + page;
    // The face-code lookup falls back to the default face, which would show an unrelated Hanja.
    if (v < 0 || page > 5 || FindFaceForCodeClass(fontId) == GetDefaultFace()) {
        // Covers codes before the start of a block, codes beyond the sixth page, and pages whose
        // font is not installed.
        SetReplacement(r, att);
        return;
    }
    SetHanFont(r, att, fontId, true);
    // Turns the index into a row and a cell counted from 0xCAA1. Index 95 is row 1, cell 1, which
    // gives 0xCAA1 + 0x100 + 1 = 0xCBA2.
    SetCode(r, WORD(0xCAA1 + 256 * (index / 94) + index % 94));
}

void BuildOldHangul(CTalDoc* doc, TEGlyphRequest* r, const TLTextAtt* att, TLCharNode* node) {
    IsPresent(&g_nOldHangulSerifFace, FindOldHangulSerif);
    const TLFontEntry* entry = FontEntry(doc, att->m_wHanFace);
    // Sans is used only when its font is installed and the text's face is marked as sans. In all
    // other cases the serif face code is taken.
    bool sans =
        IsPresent(&g_nOldHangulSansFace, FindOldHangulSans) && entry && (entry->m_byCategory & FC_SANS);
    SetHanFont(r, att, sans ? FACECODE_OLD_HANGUL_SANS : FACECODE_OLD_HANGUL_SERIF, true);
    // Building the request changes the document node itself: 2 records the sans face and 1 the
    // serif one, replacing what an earlier call stored.
    node->flags = sans ? 2 : 1;
    // The glyphs are composed at drawing.
    r->m_szText[0] = 0;
    r->m_nTextLen = 0;
}

// Formatting marks, shown only on request.
int BuildMark(TEGlyphRequest* r, const TLTextAtt* att, const TLCharNode* node, WORD code, bool vertical) {
    if (!g_bShowMarks) return 0;
    r->m_nFontId = g_nSerifFaceIndex;
    r->m_nSize = att->m_wLatSize;
    if (code == CODE_LINEEND) {
        SetCode(r, 0xA2D2);
        r->m_nWidth = 0;
        r->m_nStyle = 0;
        // COLORREF keeps blue in the high byte and red in the low one, so a column break is blue,
        // a page break red and any other line end black.
        r->m_crText = node->flags == NODE_COLUMN_BREAK ? 0xFF0000
                      : node->flags == NODE_PAGE_BREAK ? 0x0000FF
                                                       : 0;
    } else if (code == CODE_SPACE) {
        SetCode(r, 0xA1A4);
        r->m_nWidth = 50;
        r->m_crText = 0x808080;
        // Escapement counts tenths of a degree, so 2700 is a turn of 270 degrees.
        if (vertical) r->m_nEscapement = 2700;
    } else {
        // The tab is what remains here, as the caller passes no code but line end, space and tab.
        SetCode(r, vertical ? 0xA1E9 : 0xA1E6);
        r->m_nWidth = 0;
        r->m_crText = 0x808080;
    }
    return 1;
}

}  // namespace

// Marks the request as unknown. BuildGlyphRequest masks its colours to 24 bits, so a finished
// request cannot equal CLR_INVALID in either colour and cannot be mistaken for a cleared one.
void TEGlyphRequest::Clear() {
    m_nFontId = m_nSize = m_nStyle = m_nEscapement = m_nWidth = m_bSpecial = -1;
    m_szText[0] = 0;
    m_nTextLen = 0;
    m_nBkMode = -1;
    m_crText = m_crBack = CLR_INVALID;
    m_pFont = nullptr;
}

// Looks at the code alone, not at the node's kind. Both upper bounds are exclusive, and the codes
// from 0xA400 to 0xA4D4 between the ranges are not symbols, so BuildDoubleByte leaves them in the
// text's own face.
BOOL IsSymbolCharNode(const TLCharNode* node) {
    if (!node) return FALSE;
    WORD c = node->GetCode();
    return (c >= 0xA1A2 && c < 0xA400) || (c >= 0xA4D5 && c < 0xACF2);
}

namespace TE {

// Sets defaults, lets one branch per kind of node choose font and text, then masks the colours,
// turns vertical glyphs and scales the size. Use r only after a result of 1: a result of 0 can
// leave it untouched, cleared or half filled.
int BuildGlyphRequest(TLDrawScale* scale, TLCharNode* node, const TLTextAtt* att, TEGlyphRequest* r,
                      bool vertical) {
    if (!scale || !node || !att || !r) return 0;
    const WORD code = node->GetCode();
    // A blank draws nothing without the formatting marks: a line's spaces and its end leave before
    // the request is cleared.
    if (!g_bShowMarks && node->kind == NODE_CHAR && !(node->flags & 0x30) &&
        (code == CODE_LINEEND || code == CODE_SPACE || code == CODE_TAB))
        return 0;
    CTalDoc* doc = scale->m_pDoc;
    // Fields that a branch does not set rely on this zero, notably m_bSpecial and m_nEscapement.
    memset(r, 0, sizeof(*r));
    r->m_nSize = att->m_wLatSize;
    r->m_nStyle = att->m_wStyle & 0xCFFF;
    r->m_nBkMode = TRANSPARENT;
    r->m_crText = att->m_crText;
    r->m_crBack = att->m_crBack;
    // Reversed text is done by exchanging the colours, while the style bit stays set. A formatting
    // mark later replaces the text colour but keeps the background chosen here.
    if (r->m_nStyle & TS_REVERSE) std::swap(r->m_crText, r->m_crBack);

    bool mark = false;
    // Fields are tested before the code is looked at as a character, because in these nodes it
    // selects the field's format. A node with both flags counts as a date or time.
    if (node->kind == NODE_CHAR && (node->flags & 0x20)) {
        char text[64];
        FormatDateTimeField(code, att->m_byFlags & 0x08, att->m_byDaySec, att->m_byMonthMin,
                            att->m_byYearHour, text, sizeof(text));
        SetHanFont(r, att, att->m_wHanFace, false);
        GlyphRequestSetText(r, text);
    } else if (node->kind == NODE_CHAR && (node->flags & 0x10)) {
        char text[64];
        FormatPageField(doc, g_nLayoutPageNumber, code, text, sizeof(text));
        SetHanFont(r, att, att->m_wHanFace, false);
        GlyphRequestSetText(r, text);
    } else if (node->kind == NODE_NOTE) {
        if (!node->flags) return 0;
        char text[30];
        FormatNoteNumber(doc, node->value, text, sizeof(text), node->flags);
        r->m_nFontId = att->m_wLatFace;
        r->m_nWidth = att->m_byLatRatio;
        if (IsNoteRefRaised(doc, node)) r->m_nStyle |= 0x0001;
        GlyphRequestSetText(r, text);
    } else if (node->kind == NODE_MARKER || node->kind == NODE_ANCHOR ||
               (node->kind == NODE_FIELD && (node->flags & (FIELD_TEXT | FIELD_INLINE)) != FIELD_TEXT)) {
        // Markers, anchors and controls have no glyph; only a field standing for a character does.
        return 0;
    } else if (node->kind == NODE_EXTCHAR && node->flags == 2) {
        // An extended character with flags other than 2 or 4 and not 0 falls through to the tests
        // on its code further down, like an ordinary character.
        BuildExtendedHanja(doc, r, att, code);
    } else if (node->kind == NODE_EXTCHAR && node->flags == 4) {
        SetHanFont(r, att, FACECODE_OLD_HANGUL_OWN, true);
        SetCode(r, code);
    } else if (node->kind == NODE_CHAR7) {
        BuildOldHangul(doc, r, att, node);
    } else if (node->kind == NODE_CHAR8 && node->flags) {
        SetHanFont(r, att, FACECODE_SYMBOL, true);
        SetCode(r, code);
    } else if (code == CODE_LINEEND || code == CODE_SPACE || code == CODE_TAB) {
        // The early exit at the top covers only NODE_CHAR. Other kinds of node with a blank's code
        // get here even with the marks off, and BuildMark turns them away.
        if (!BuildMark(r, att, node, code, vertical)) return 0;
        mark = true;
    } else if (code >= 256) {
        BuildDoubleByte(doc, r, att, node, code);
    } else {
        r->m_nFontId = att->m_wLatFace;
        r->m_nWidth = att->m_byLatRatio;
        SetCode(r, code);
    }
    // A request never holds CLR_INVALID, the remembered state's "unknown".
    r->m_crText &= 0xFFFFFF;
    r->m_crBack &= 0xFFFFFF;

    // Formatting marks turn by the same test as characters.
    if (vertical && !(node->kind == NODE_EXTCHAR && node->flags) && GetCharBreakClass(code, att->m_byDaySec))
        r->m_nEscapement = 2700;

    // A vertical line runs down the page, so the height of its characters lies along the
    // horizontal axis and takes that axis's resolution.
    int dpi = vertical ? scale->m_nDpiX : scale->m_nDpiY;
    // 144000 is 1440 twips per inch times 100 percent. Size 200 at zoom 100 and 96 dpi gives 200 *
    // 9600 / 144000, rounded to 13 pixels. The lower limit of 2 keeps tiny zooms from producing
    // size 0.
    r->m_nSize = std::max(2, MulDiv(r->m_nSize, scale->m_nZoom * dpi, 144000));
    // Line-end and tab marks stop growing at 12 pixels, while the mark for a space scales with the
    // text around it.
    if (mark && code != CODE_SPACE) r->m_nSize = std::min(r->m_nSize, 12);
    return 1;
}

}  // namespace TE
