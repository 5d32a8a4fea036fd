// Putting a character request into the device context and drawing it with its effects.
#include "layout/char_render.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "layout/device_length.h"
#include "layout/field_text.h"
#include "layout/old_hangul.h"
#include "layout/text_metrics.h"
#include "model/base/mem_helpers.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"

namespace {

TEGlyphRequest g_DrawState = [] {
    TEGlyphRequest r;
    r.Clear();
    return r;
}();

// Half the internal leading of the font last selected, rounded up: where its cell starts above the
// characters' own top (GlyphTop).
int g_nDrawLeading = 0;

// Bold, italic, underline, strike-out and the script bits reach the font.
const int kRenderedFontStyleMask = TS_BOLD | TS_ITALIC | TS_UNDERLINE | TS_STRIKEOUT | TS_SCRIPT;

struct WideText {
    WCHAR text[GLYPH_TEXT_MAX + 1];
    int len = 0;
};

void Widen(const TEGlyphRequest& r, WideText* out) {
    if (r.m_nTextLen == 1) {
        // A single byte is a Latin-1 letter in every face, never half of a double-byte code.
        out->text[0] = SingleByteCharToWide(BYTE(r.m_szText[0]));
        out->len = 1;
        return;
    }
    if (r.m_nTextLen == 2) {
        // A double-byte code is converted once: what it gives is kept for the next time. Most give
        // one unit; a broken pair gives none or two, kept apart.
        static thread_local WCHAR s_units[0x10000];
        static thread_local std::unordered_map<WORD, std::u16string> s_others;
        const WCHAR kOther = 0xFFFF;  // no code page character gives this unit
        const WORD code = WORD((BYTE(r.m_szText[0]) << 8) | BYTE(r.m_szText[1]));
        WCHAR& unit = s_units[code];
        if (!unit) {
            WCHAR wide[GLYPH_TEXT_MAX];
            const int n = std::max(0, MultiByteToWideChar(949, 0, r.m_szText, 2, wide, GLYPH_TEXT_MAX));
            if (n == 1 && wide[0] != kOther) {
                unit = wide[0];
            } else {
                s_others[code].assign(wide, size_t(n));
                unit = kOther;
            }
        }
        if (unit != kOther) {
            out->text[0] = unit;
            out->len = 1;
            return;
        }
        const std::u16string& other = s_others[code];
        std::copy(other.begin(), other.end(), out->text);
        out->len = int(other.size());
        return;
    }
    out->len = std::max(0, MultiByteToWideChar(949, 0, r.m_szText, r.m_nTextLen, out->text, GLYPH_TEXT_MAX));
}

// Selects what differs from the remembered state; false when there is no font.
bool CharRenderApply(CDC* dc, TLDrawScale* scale, const TEGlyphRequest& r) {
    TEGlyphRequest& s = g_DrawState;
    bool changed = false;
    CFont* font = s.m_pFont;
    if (r.m_nFontId != s.m_nFontId || r.m_nSize != s.m_nSize || r.m_nStyle != s.m_nStyle ||
        r.m_nWidth != s.m_nWidth || r.m_nEscapement != s.m_nEscapement || r.m_bSpecial != s.m_bSpecial) {
        WORD size = WORD(std::clamp(r.m_nSize, 0, 0xFFFF));
        WORD style = WORD(r.m_nStyle & kRenderedFontStyleMask);
        if (r.m_bSpecial)
            font = g_FontCache.GetSpecialFont(scale->m_pDoc, r.m_nFontId, size, style, WORD(r.m_nWidth),
                                              WORD(r.m_nEscapement));
        else
            font = g_FontCache.GetFont(scale->m_pDoc, WORD(r.m_nFontId), size, style, WORD(r.m_nWidth),
                                       WORD(r.m_nEscapement));
        if (!font) return false;
        dc->SelectObject(font);
        TEXTMETRICW tm{};
        g_nDrawLeading = GetTextMetricsW(dc->m_hDC, &tm) ? (tm.tmInternalLeading + 1) / 2 : 0;
        changed = true;
    }
    if (r.m_crText != s.m_crText || r.m_crBack != s.m_crBack) {
        dc->SetTextColor(r.m_crText);
        changed = true;
    }
    if (r.m_nBkMode != s.m_nBkMode) {
        dc->SetBkMode(r.m_nBkMode);
        changed = true;
    }
    if (changed) {
        s = r;
        s.m_pFont = font;
    }
    return true;
}

// Top of the glyph in a line box whose bottom is y. The font selected is sized by its characters, and
// its cell is taller by the font's internal leading: the cell is centred on the box (half the
// leading above it, half below), so that the characters themselves stand in the box.
int GlyphTop(const TEGlyphRequest& r, const TLTextAtt* att, TLDrawScale* scale, int y, int h, BYTE baseline) {
    int s = r.m_nSize;
    y -= g_nDrawLeading;
    // Both bits may be set: a raised note reference in a subscript attribute.
    const bool super = r.m_nStyle & TS_SUPERSCRIPT;
    const bool sub = r.m_nStyle & TS_SUBSCRIPT;
    int top;
    switch (baseline) {
        case 1:
            top = y - s;
            if (super) top -= s / 2;
            break;
        case 2:
            top = y - (s + h) / 2;
            if (sub) top += s / 2 + 1;
            break;
        case 3:
            top = y - h;
            if (sub) top += s / 2 + 1;
            break;
        default:
            top = y - s;
            if (sub) top += s / 2 + 1;
            break;
    }
    if (att->m_nRaise) top -= DeviceLengthY(scale, att->m_nRaise);
    return top;
}

void Output(CDC* dc, int x, int y, const WideText& t, const INT* dx = nullptr) {
    ExtTextOutW(dc->m_hDC, x, y, 0, nullptr, t.text, UINT(t.len), dx);
}

// Shadow and outline around the glyph at (x, y), then the glyph itself. shadowDx is +1 across and -1
// down a column: the shadow falls to the lower right of the reading direction.
void DrawWithEffects(CDC* dc, const TEGlyphRequest& r, const TLTextAtt* att, int x, int y, const WideText& t,
                     int shadowDx) {
    bool outline = r.m_nStyle & TS_OUTLINE;
    if (outline || (r.m_nStyle & TS_SHADOW)) {
        Output(dc, x, y, t);
        if (r.m_nStyle & TS_SHADOW) {
            int k = (r.m_nStyle & TS_SHADOWOFFSET) >> 8;
            int d = MulDiv(r.m_nSize, 2 * (k + 1), 100);
            dc->SetTextColor((r.m_nStyle & TS_SHADOWDARK) ? 0x808080 : 0xC0C0C0);
            Output(dc, x + shadowDx * d, y + d, t);
            dc->SetTextColor(r.m_crText);
        }
        if (outline) {
            Output(dc, x - 1, y - 1, t);
            Output(dc, x - 1, y + 1, t);
            Output(dc, x + 1, y - 1, t);
            Output(dc, x + 1, y + 1, t);
            dc->SetTextColor(att->m_byBackOn ? r.m_crBack : 0xFFFFFF);
        }
    }
    Output(dc, x, y, t);
    if (outline) dc->SetTextColor(r.m_crText);
}

// Builds the request and its wide text; old-Hangul syllables are composed here. false when the node
// draws nothing.
bool Prepare(TLDrawScale* scale, TLCharNode* node, const TLTextAtt* att, bool vertical, TEGlyphRequest* r,
             WideText* t) {
    if (!TE::BuildGlyphRequest(scale, node, att, r, vertical)) return false;
    if (node->kind == NODE_CHAR7) {
        WORD glyphs[3];
        int n = OldHangulToGlyphs(node->value, glyphs);
        // The codes are the old-Hangul font's own glyphs, output as they are. Without that font or a
        // place in the tables the syllable shows the replacement glyph.
        if (n && FindFaceForCodeClass(r->m_nFontId)) {
            for (int i = 0; i < n; ++i) t->text[i] = WCHAR(glyphs[i]);
            t->len = n;
            return true;
        }
        r->m_nFontId = att->m_wHanFace;
        r->m_bSpecial = 0;
        r->m_szText[0] = char(0xA1);
        r->m_szText[1] = char(0xEB);
        r->m_szText[2] = 0;
        r->m_nTextLen = 2;
    }
    Widen(*r, t);
    return t->len > 0;
}

int DeviceAdvance(TLDrawScale* scale, TLCharNode* node, const TLTextAtt* att) {
    CTalDoc* doc = scale->m_pDoc;
    int w;
    if (node->kind == NODE_NOTE)
        w = TE::MeasureNode(doc, nullptr, node, true);
    else if (node->kind == NODE_CHAR && (node->flags & 0x30))
        w = TE::FormatFieldText(doc, nullptr, att, node);
    else
        w = TE::MeasureChar(doc, att, node->GetCode(), node);
    return DeviceLengthX(scale, w);
}

// x of a glyph in a vertical line whose box starts at x and is lineWidth wide.
int VerticalGlyphX(TLDrawScale* scale, TLCharNode* node, const TLTextAtt* att, const TEGlyphRequest& r, int x,
                   int lineWidth, int baseOffset, WORD modeAndPair) {
    int mode = modeAndPair & 0xFF;
    int s = r.m_nSize;
    const bool super = r.m_nStyle & TS_SUPERSCRIPT;
    const bool sub = r.m_nStyle & TS_SUBSCRIPT;
    if (r.m_nEscapement == 2700) {
        int gx = mode == 1   ? x + s + baseOffset
                 : mode == 2 ? x + (lineWidth + s) / 2
                 : mode == 3 ? x + lineWidth
                             : x + s;
        if (sub) gx -= s / 2 + 1;
        return gx;
    }
    int w = DeviceAdvance(scale, node, att);
    int gx;
    if (node->kind == NODE_NOTE && super) {
        if (mode == 2) {
            gx = x + (lineWidth - s) / 2;
            gx += s < w ? -(w - s) / 2 : s - w;
        } else if (mode == 3) {
            gx = x - w + lineWidth;
        } else {
            gx = s > w ? x + s - w : x;
        }
    } else {
        int m = std::min(s, lineWidth);
        if (mode == 2) {
            int c = x + lineWidth / 2;
            gx = sub ? c - w : super ? c + 1 : c - w / 2;
        } else if (mode == 3) {
            int right = x + lineWidth;
            gx = sub ? right - m : super ? right - w : right - (m + w) / 2;
        } else {
            gx = sub ? x + 1 : super ? x + m / 2 : x + (m - w) / 2;
        }
    }
    if (modeAndPair & 0x100) gx -= w / 2 + 1;
    if (modeAndPair & 0x200) gx += w / 2 + 1;
    return gx;
}

bool DrawOne(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, TLCharNode* node,
             const TLTextAtt* att, BYTE baseline, TEGlyphRequest* r) {
    if (!dc || !scale || !node || !att) return false;
    WideText t;
    if (!Prepare(scale, node, att, false, r, &t) || !CharRenderApply(dc, scale, *r)) return false;
    DrawWithEffects(dc, *r, att, x, GlyphTop(*r, att, scale, y, lineHeight, baseline), t, 1);
    return true;
}

bool DrawOneVertical(CDC* dc, TLDrawScale* scale, int x, int y, int lineWidth, int baseOffset,
                     TLCharNode* node, const TLTextAtt* att, WORD modeAndPair, TEGlyphRequest* r) {
    if (!dc || !scale || !node || !att) return false;
    WideText t;
    if (!Prepare(scale, node, att, true, r, &t) || !CharRenderApply(dc, scale, *r)) return false;
    int gx = VerticalGlyphX(scale, node, att, *r, x, lineWidth, baseOffset, modeAndPair);
    if (att->m_nRaise) gx += DeviceLengthX(scale, att->m_nRaise);
    DrawWithEffects(dc, *r, att, gx, y, t, -1);
    return true;
}

int FieldWidth(TLDrawScale* scale, const TEGlyphRequest& r) {
    return TE::MeasureText(scale->m_pDoc, r.m_szText, WORD(r.m_nFontId),
                           WORD(std::clamp(r.m_nSize, 0, 0xFFFF)), WORD(r.m_nStyle), WORD(r.m_nWidth));
}

}  // namespace

namespace TE {

void DrawChar(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int, TLCharNode* node,
              const TLTextAtt* att, BYTE baseline) {
    TEGlyphRequest r;
    DrawOne(dc, scale, x, y, lineHeight, node, att, baseline, &r);
}

void DrawCharVertical(CDC* dc, TLDrawScale* scale, int x, int y, int lineWidth, int baseOffset,
                      TLCharNode* node, const TLTextAtt* att, WORD modeAndPair) {
    TEGlyphRequest r;
    DrawOneVertical(dc, scale, x, y, lineWidth, baseOffset, node, att, modeAndPair, &r);
}

int DrawFieldChar(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int, TLCharNode* node,
                  const TLTextAtt* att, BYTE baseline) {
    TEGlyphRequest r;
    return DrawOne(dc, scale, x, y, lineHeight, node, att, baseline, &r) ? FieldWidth(scale, r) : 0;
}

int DrawFieldCharVertical(CDC* dc, TLDrawScale* scale, int x, int y, int lineWidth, int baseOffset,
                          TLCharNode* node, const TLTextAtt* att, WORD modeAndPair) {
    TEGlyphRequest r;
    return DrawOneVertical(dc, scale, x, y, lineWidth, baseOffset, node, att, modeAndPair, &r)
               ? FieldWidth(scale, r)
               : 0;
}

void DrawCharRun(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int, const TLTextAtt* att,
                 BYTE baseline, TLCharNodeArray* nodes, WORD start, WORD count, const CDWordArray& xpos) {
    if (!dc || !scale || !att || !nodes || start >= nodes->GetSize()) return;
    int n = std::min<int>({count, GLYPH_TEXT_MAX - 1, int(nodes->GetSize() - start)});
    if (n <= 0) return;
    TEGlyphRequest r;
    if (!BuildGlyphRequest(scale, &nodes->ElementAt(start), att, &r, false)) return;
    WideText t;
    for (int i = 0; i < n; ++i) {
        BYTE c = BYTE(nodes->GetAt(start + i).GetCode());
        r.m_szText[i] = char(c);
        t.text[i] = SingleByteCharToWide(c);
    }
    r.m_szText[n] = 0;
    r.m_nTextLen = n;
    t.len = n;
    if (!CharRenderApply(dc, scale, r)) return;
    int advances[GLYPH_TEXT_MAX];
    ComputeRunAdvances(scale, start, WORD(n), xpos, advances);
    Output(dc, x, GlyphTop(r, att, scale, y, lineHeight, baseline), t, advances);
}

void ResetDrawState() {
    g_DrawState.Clear();
}

void SetShowMarks(bool show) {
    g_bShowMarks = show;
}

}  // namespace TE
