/*
 * Fills the bodies of drawing objects with defaults and moves them through an archive. Derived
 * classes run their base's Serialize first, so a stream holds the attributes, the object with its
 * points and the two arrows, then any template, connector or text-art record. The lengths of extra
 * parts are worked out from counts inside the bodies, so those counts must be right before
 * storing. A separate helper turns line widths into twips.
 */
#include "files/rec_draw.h"

#include <cmath>
#include <cstdlib>

#include "model/base/mem_helpers.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"

namespace {

const DWORD kRecAttrSize = 4;
const DWORD kRecPenSize = 20;
const DWORD kRecFillSize = 32;
const DWORD kRecShadeSize = 12;
const DWORD kRecObjSize = 76;
const DWORD kRecArrowSize = 28;
const DWORD kRecTemplateSize = 72;
const DWORD kRecLinkerSize = 40;
const DWORD kRecTextureSize = 124;

void SetArrowDefaults(TLRecBytes& arrow) {
    arrow.Alloc(kRecArrowSize);
    arrow.SetDword(16, 50);
    arrow.SetDword(20, 40);
}

}  // namespace

void TLRecDrawAttr::FreeData() {
    // Serialize does not set the flag, so bodies read into a fresh holder are left alone here.
    if (!m_bDefaults) return;
    m_attr.Free();
    m_pen.Free();
    m_fill.Free();
    m_shade.Free();
    m_bDefaults = false;
}

void TLRecDrawAttr::SetDefaults() {
    FreeData();
    m_attr.Alloc(kRecAttrSize);
    m_attr.SetDword(0, 200);
    m_pen.Alloc(kRecPenSize);
    m_pen.SetDword(0, 5);
    m_pen.SetDword(8, 0x00FFFFFF);
    m_pen.SetWord(12, 1);
    m_pen.SetByte(16, 2);
    m_fill.Alloc(kRecFillSize);
    m_fill.SetDword(4, 50);
    m_fill.SetDword(8, 50);
    m_fill.SetDword(20, 0x00FFFFFF);
    m_fill.SetByte(30, 2);
    m_shade.Alloc(kRecShadeSize);
    m_shade.SetDword(0, 0x808080);
    m_shade.SetByte(8, 2);
    m_bDefaults = true;
}

void TLRecDrawAttr::Serialize(CArchive& ar) {
    m_attr.Serialize(ar, TAG_GRAPATT, kRecAttrSize, TLRecExtra::None());
    m_pen.Serialize(ar, TAG_DPEN, kRecPenSize, TLRecExtra::None());
    m_fill.Serialize(ar, TAG_DBRUSH, kRecFillSize, TLRecExtra::None());
    m_shade.Serialize(ar, TAG_DSHADE, kRecShadeSize, TLRecExtra::None());
}

void TLRecDrawObj::SetDefaults() {
    TLRecDrawAttr::SetDefaults();
    m_obj.Alloc(kRecObjSize);
    m_obj.extra.clear();
    SetArrowDefaults(m_arrow1);
    SetArrowDefaults(m_arrow2);
}

void TLRecDrawObj::Serialize(CArchive& ar) {
    TLRecDrawAttr::Serialize(ar);
    // A point takes 8 bytes: a count of 3 at 68 gives 24. The 64-bit product cannot wrap for a
    // large count.
    m_obj.Serialize(ar, TAG_DRAWOBJ, kRecObjSize, TLRecExtra::Length(8ULL * m_obj.Dword(68)));
    m_arrow1.Serialize(ar, TAG_DARROW, kRecArrowSize, TLRecExtra::None());
    m_arrow2.Serialize(ar, TAG_DARROW, kRecArrowSize, TLRecExtra::None());
}

void TLRecTemplate::Serialize(CArchive& ar) {
    TLRecDrawObj::Serialize(ar);
    // Three counts of 9-byte entries, then three of 8-byte ones: 2, 1, 0 and 3, 0, 0 give 9 * 3 +
    // 8 * 3 = 51 bytes.
    const ULONGLONG outline = ULONGLONG(m_tmpl.Dword(4)) + m_tmpl.Dword(8) + m_tmpl.Dword(12);
    const ULONGLONG points = ULONGLONG(m_tmpl.Dword(16)) + m_tmpl.Dword(20) + m_tmpl.Dword(24);
    m_tmpl.Serialize(ar, TAG_TEMPLATE, kRecTemplateSize, TLRecExtra::Length(9 * outline + 8 * points));
    SerializeKind(ar);
}

void TLRecPlacard::SerializeKind(CArchive& ar) {
    m_kind.Serialize(ar, TAG_PLACARD, 4, TLRecExtra::None());
}

void TLRecTag::SerializeKind(CArchive& ar) {
    m_kind.Serialize(ar, TAG_TAG, 4, TLRecExtra::None());
}

void TLRecBlockArrow::SerializeKind(CArchive& ar) {
    m_kind.Serialize(ar, TAG_BLOCKARROW, 24, TLRecExtra::None());
}

void TLRecLinker::Serialize(CArchive& ar) {
    TLRecDrawObj::Serialize(ar);
    m_link.Serialize(ar, TAG_LINKER, kRecLinkerSize, TLRecExtra::None());
}

void TLRecTexture::Serialize(CArchive& ar) {
    TLRecDrawObj::Serialize(ar);
    // One byte per point counted in the object record, plus the word at 116: 4 and 10 give 14.
    const ULONGLONG n = ULONGLONG(m_obj.Dword(68)) + m_texture.Word(116);
    m_texture.Serialize(ar, TAG_TEXTURE, kRecTextureSize, TLRecExtra::Length(n));
}

int LineWidthToTwips(float width) {
    struct Entry {
        int key;
        int twips;
    };
    // Keys are widths times 10,000. The table must come before the formula, which can differ:
    // 2.2677 gives 11 here but would give 13 below.
    static const Entry kWidths[] = {{11338, 6},   {22677, 11},   {45354, 23},   {68031, 34},   {90708, 45},
                                    {113386, 57}, {226772, 113}, {340157, 170}, {453543, 227}, {566929, 284}};
    // A width beyond any pen (or none at all, NaN) is no width rather than an undefined conversion.
    if (!(std::fabs(width) < 100000.0f)) return 0;
    // The bound above keeps this product under 1,000,000,000, so it fits an int. Truncation may
    // lose one, hence the tolerance in the lookup.
    const int key = int(width * 10000);
    for (const Entry& e : kWidths)
        if (std::abs(e.key - key) < 2) return e.twips;
    // t is ten times the result, and its last digit decides the rounding: width 10 gives 567, then
    // 57; width 3 gives 170, then 17.
    const int t = MulDiv(int(width * 1000), 14400, 254000);
    return t % 10 > 4 ? t / 10 + 1 : t / 10;
}
