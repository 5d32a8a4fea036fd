/*
 * Works out how much room characters, strings and nodes take in twips, and the spacing after a
 * line. GetNodeWidth passes ordinary nodes to MeasureNode, which hands characters to MeasureChar
 * and note numbers to MeasureText. CharMeasurer is the quick path for runs in one attribute and
 * falls back on MeasureChar where it has no width table. Fonts come from the shared font cache,
 * and extents are taken on one shared screen-compatible context, so code that selects a font there
 * must put the old one back.
 */
#include "layout/text_metrics.h"

#include <algorithm>

#include "layout/field_text.h"
#include "model/base/error_reporter.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"

namespace {

const int kErrMeasureNode = kErrTextMetricsFirst;
const int kMinCharSize = 20;  // 1 pt: no character is measured smaller

// Text is measured on a context compatible with the screen; fonts are made in twips, so extents
// come out in twips.
CDC* GetScreenDC() {
    static CDC* s_pDC = [] {
        CDC* dc = new CDC;
        dc->CreateCompatibleDC(nullptr);
        return dc;
    }();
    return s_pDC;
}

int ExtentOf(HDC dc, const WCHAR* text, int count) {
    // With no fit count requested, the maximum extent of 0 is ignored and the size covers the
    // whole string.
    SIZE size{};
    if (!GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, &size)) return 0;
    return size.cx;
}

// An anchored frame's extent along the line: its width, its height in vertical text.
int AnchoredFrameExtent(CTalDoc* doc, const TLCharNode* node, bool vertical) {
    // An anchor whose frame cannot be found takes no room.
    TLFrame* frame = doc->FindAnchoredFrame(node->value);
    if (!frame) return 0;
    return vertical ? frame->GetHeight(TRUE) : frame->GetWidth(TRUE);
}

// A one-byte code of the kind that stands for a double-byte character.
bool IsWideChar7(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR7 && node->flags;
}

// A face of the document's table that exists as bitmaps only.
bool IsRasterFace(const CTalDoc* doc, WORD face) {
    return doc->m_pFontArray && face < doc->m_pFontArray->GetSize() &&
           (doc->m_pFontArray->GetAt(face).m_byFontKind & FK_RASTER);
}

// Double-byte characters are square.
WORD WideCharWidth(const TLTextAtt* att) {
    // The minimum applies before the halving, so a size of 10 is raised to 20 and a TS_SCRIPT
    // character still comes out at 10. A ratio of 0 means no scaling.
    int w = std::max<int>(att->m_wHanSize, kMinCharSize);
    if (att->m_wStyle & TS_SCRIPT) w /= 2;
    if (att->m_byHanRatio) w = ScaleByPercent(w, att->m_byHanRatio);
    return WORD(std::clamp(w, 0, 0xFFFF));
}

// A space unless the document measures spaces: half the double-byte size, a quarter when narrow.
WORD HalfSpaceWidth(const TLTextAtt* att) {
    // A size of 200 gives 100, or 50 when narrow. Neither the minimum size nor the width ratio
    // enters here.
    return WORD(att->m_wHanSize / ((att->m_wStyle & TS_NARROWSPACE) ? 4 : 2));
}

WORD LatinSize(const TLTextAtt* att) {
    return std::max<WORD>(att->m_wLatSize, kMinCharSize);
}

bool IsLineVertical(const TLLine* line) {
    const TLFrame* frame = line->GetFrame();
    return frame && frame->m_bVertical;
}

}  // namespace

namespace TE {

// The attribute is remembered by its address, so a change made inside the same attribute goes
// unnoticed until Forget is called. Without an attribute or a document nothing is kept, and
// Measure passes each character to MeasureChar.
void CharMeasurer::Take(const TLTextAtt* att) {
    m_pAtt = att;
    m_bTaken = att && m_pDoc;
    if (!m_bTaken) return;
    m_wWide = WideCharWidth(att);
    m_bHalfSpaces = !(m_pDoc->m_dwFlags & DOC_MEASURE_SPACES);
    m_wSpace = HalfSpaceWidth(att);
    m_bLookedUp = false;
    m_pWidths = nullptr;
}

// The flag is set before anything can fail, so a failed lookup is not repeated for each letter.
// Raster faces get no table because their widths have to be scaled up from whole points, which
// MeasureChar does.
void CharMeasurer::LookUpWidths() {
    // The table is looked up at the attribute's first single-byte letter.
    m_bLookedUp = true;
    const TLFontArray* fonts = m_pDoc->m_pFontArray.get();
    if (!fonts || fonts->IsEmpty() || IsRasterFace(m_pDoc, m_pAtt->m_wLatFace)) return;
    CFont* font = g_FontCache.GetFont(m_pDoc, m_pAtt->m_wLatFace, LatinSize(m_pAtt), m_pAtt->m_wStyle,
                                      m_pAtt->m_byLatRatio, 0);
    if (font) m_pWidths = g_FontCache.GetCharWidths(GetScreenDC(), font);
}

// Single-byte codes are settled in order: line ends and tabs, then unmeasured spaces, then the
// font. A space is therefore measured even without a document, while other letters then give 0. A
// code below 256 still gets the square width when its node stands for a double-byte character.
WORD MeasureChar(CTalDoc* doc, const TLTextAtt* att, WORD code, const TLCharNode* node) {
    if (!att) return 0;
    if (code < 256 && !IsWideChar7(node)) {
        if (code == CODE_LINEEND || code == CODE_TAB) return 0;  // the composer gives tabs their room
        if (code == CODE_SPACE && !(doc && (doc->m_dwFlags & DOC_MEASURE_SPACES))) return HalfSpaceWidth(att);
        if (!doc) return 0;
        const WORD size = LatinSize(att);
        const WORD face = att->m_wLatFace;
        if (IsRasterFace(doc, face)) {
            // Raster faces exist in whole points only.
            CFont* font =
                g_FontCache.GetFont(doc, face, WORD(size / 20), att->m_wStyle, att->m_byLatRatio, 0);
            if (!font) return 0;
            CDC* dc = GetScreenDC();
            CFont* old = dc->SelectObject(font);
            // The font was requested in points, so the extent is turned back into twips: size 250
            // asks for 12 points, and an extent of 7 becomes 140.
            const int w = MeasureCharExtent(dc, code) * 20;
            if (old) dc->SelectObject(old);
            return WORD(std::clamp(w, 0, 0xFFFF));
        }
        CFont* font = g_FontCache.GetFont(doc, face, size, att->m_wStyle, att->m_byLatRatio, 0);
        if (!font) return 0;
        return WORD(std::clamp(g_FontCache.GetCharWidth(GetScreenDC(), font, code), 0, 0xFFFF));
    }
    return WideCharWidth(att);
}

// Uses whatever font the caller has selected into the context; double-byte codes give 0.
int MeasureCharExtent(CDC* dc, WORD code) {
    if (code >= 256) return 0;
    if (!dc) dc = GetScreenDC();
    // The same unit the font cache measures a single-byte code as.
    const WCHAR ch = SingleByteCharToWide(BYTE(code));
    return ExtentOf(dc->m_hDC, &ch, 1);
}

// Adds up the characters one by one, each converted from CP949 on its own.
int MeasureText(CTalDoc* doc, const char* text, WORD fontIndex, WORD size, WORD style, WORD widthPercent) {
    if (!text || !*text) return 0;
    CFont* font = g_FontCache.GetFont(doc, fontIndex, size, style, widthPercent, 0);
    if (!font) return 0;
    CDC* dc = GetScreenDC();
    CFont* old = dc->SelectObject(font);
    int total = 0;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            // Spaces here are half the size whatever the narrow style or DOC_MEASURE_SPACES says:
            // 100 for a size of 200.
            total += size / 2;
            ++p;
            continue;
        }
        // Testing the second byte keeps a lead byte at the very end from carrying the pointer past
        // the terminating zero.
        const int len = (IsDBCSLeadByte(BYTE(*p)) && p[1]) ? 2 : 1;
        WCHAR wide[2] = {};
        int n = MultiByteToWideChar(949, 0, p, len, wide, 2);
        // A byte that does not convert is still measured, as a single-byte character.
        if (n <= 0) {
            wide[0] = SingleByteCharToWide(BYTE(*p));
            n = 1;
        }
        total += ExtentOf(dc->m_hDC, wide, n);
        p += len;
    }
    if (old) dc->SelectObject(old);
    return total;
}

// The vertical flag matters only to frame anchors. Nodes that are neither plain, anchors nor
// flagged notes take no room.
int MeasureNode(CTalDoc* doc, TLPage* page, const TLCharNode* node, bool vertical) {
    if (!doc || !node) {
        g_ErrorReporter.ShowUnexpectedError(kErrMeasureNode);
        return 0;
    }
    if (!doc->m_pTextAttArray) return 0;
    const TLTextAtt& att = doc->m_pTextAttArray->GetAtOrDefault(node->attr);
    if (TLCharNodeArray::IsPlainNode(node)) {
        if (node->kind == NODE_CHAR && (node->flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE)))
            return FormatFieldText(doc, page, &att, node);
        return MeasureChar(doc, &att, node->GetCode(), node);
    }
    if (node->IsFrameAnchor()) return AnchoredFrameExtent(doc, node, vertical);
    if (node->kind == NODE_NOTE && node->flags) {
        char text[NOTE_NUMBER_SIZE];
        FormatNoteNumber(doc, node->value, text, sizeof(text), node->flags);
        // The raised style goes into a local copy, as the attribute is shared by other nodes.
        const WORD style = WORD(att.m_wStyle | (IsNoteRefRaised(doc, node) ? 1 : 0));
        return MeasureText(doc, text, att.m_wLatFace, att.m_wLatSize, style, att.m_byLatRatio);
    }
    return 0;
}

int GetNodeWidth(CTalDoc* doc, TLLine* line, WORD index) {
    if (!doc || !line) return 0;
    const TLCharNode* node = line->GetNodeAt(index);
    if (!node) return 0;
    if (node->IsFrameAnchor()) return AnchoredFrameExtent(doc, node, IsLineVertical(line));
    // Passing false is harmless, because anchors, the only nodes that depend on direction, were
    // handled above.
    return MeasureNode(doc, line->GetPage(), node, false);
}

int GetNodeHeight(CTalDoc* doc, TLLine* line, WORD index) {
    if (!doc || !line) return 0;
    const TLCharNode* node = line->GetNodeAt(index);
    if (!node) return 0;
    // The direction is reversed on purpose: this is the extent across the line, so a horizontal
    // line gets the frame's height and a vertical one its width.
    if (node->IsFrameAnchor()) return AnchoredFrameExtent(doc, node, !IsLineVertical(line));
    if (!doc->m_pTextAttArray) return 0;
    const TLTextAtt& att = doc->m_pTextAttArray->GetAtOrDefault(node->attr);
    return GetCharLeadByte(node) ? att.m_wHanSize : att.m_wLatSize;
}

int GetLineSpacing(CTalDoc* doc, TLLine* line, bool withoutParagraphSpace) {
    if (!doc || !line || !doc->m_pParaAttArray) return 0;
    // In a paper form the grid places the body lines.
    const TLFrame* frame = line->GetFrame();
    if ((doc->m_dwFlags & DOC_PAGE_FORM) && frame && frame->m_nKind == FRAME_BODY) return 0;
    const TLParaAtt& para = doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    int spacing = para.m_nLineSpace;
    // With a line space of 60 and 100 after the paragraph, the last line gives 160 and the others
    // 60; withoutParagraphSpace makes the last one 60 too.
    if (line->IsParaEnd() && !withoutParagraphSpace) spacing += para.m_wSpaceAfter;
    return spacing;
}

}  // namespace TE
