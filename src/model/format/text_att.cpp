/*
 * Handles character attributes as plain values: default, comparison, storage and partial change.
 * One field list serves both reading and writing, so the two layouts cannot drift apart. For a
 * partial change, ReduceMask clears the mask bits of fields that differ, and ApplyMasked copies
 * fields whose bits are set. A reduction pass keeps its shadow group in a file-wide variable, so
 * ResetMixedState has to come first and two passes must not be interleaved.
 */
#include "model/format/text_att.h"

#include <cstring>
#include <type_traits>

#include "model/records/record_fields.h"

// IsSame compares raw bytes, so padding with stray values would make equal attributes differ.
static_assert(std::has_unique_object_representations_v<TLTextAtt>, "no padding inside the attribute");

namespace {

// The shadow group (style bits 8-11) met first in a reduction pass; the later attributes are
// compared against it.
WORD s_wShadowGroup = 0;

// Att is TLTextAtt, const when storing.
template <class Io, class Att>
void TextAttFields(Io& io, Att& att) {
    static_assert(std::is_same_v<std::remove_const_t<Att>, TLTextAtt>);
    io.U16(0, att.m_wHanFace);
    io.U16(2, att.m_wLatFace);
    io.U16(4, att.m_wExtFace);
    io.U16(6, att.m_wHanSize);
    io.U16(8, att.m_wLatSize);
    io.U16(10, att.m_wExtSize);
    io.U16(12, att.m_wStyle);
    io.U8(14, att.m_byHanRatio);
    io.U8(15, att.m_byLatRatio);
    io.U8(16, att.m_byFlags);
    io.U8(17, att.m_byDaySec);
    io.I16(18, att.m_nCharSpace);
    io.I16(20, att.m_nWordSpace);
    io.I16(22, att.m_nRaise);
    io.U16(24, att.m_wCharStyle);
    io.U16(26, att.m_wReserved);
    io.U32(28, att.m_crText);
    io.U32(32, att.m_crBack);
    io.U8(36, att.m_byBackOn);
    io.U8(37, att.m_byMonthMin);
    io.U8(38, att.m_byYearHour);
    io.U8(39, att.m_byReserved);
}

// Sizes are in 1/20 pt. Stepping up takes both 200 and 210 to 220; stepping down takes 200 to 180,
// and a size below 40 to 20, the lower limit.
WORD StepSize(WORD size, BYTE sizeMode, WORD srcSize) {
    if (sizeMode == 0) return srcSize;
    if (sizeMode == 1) return WORD((size / 20 + 1) * 20);
    if (size / 20 < 2) return 20;
    return WORD((size / 20) * 20 - 20);
}

// Mask bits 5-13 and the style bits each one stands for.
struct StyleBit {
    DWORD mask;
    WORD bits;
};
// Kept in rising mask order, because ReduceMask stops at the first entry beyond TAM_SHADOW.
const StyleBit kTextAttStyleBits[] = {
    {TAM_BOLD, TS_BOLD},           {TAM_ITALIC, TS_ITALIC},         {TAM_UNDERLINE, TS_UNDERLINE},
    {TAM_STRIKEOUT, TS_STRIKEOUT}, {TAM_OUTLINE, TS_OUTLINE},       {TAM_REVERSE, TS_REVERSE},
    {TAM_SHADOW, TS_SHADOW},       {TAM_SHADOWDARK, TS_SHADOWDARK}, {TAM_SHADOWOFFSET, TS_SHADOWOFFSET},
};

}  // namespace

void TLTextAtt::SetDefault(TLTextAtt* att) {
    std::memset(att, 0, sizeof(*att));
    att->m_wHanSize = att->m_wLatSize = 200;
    att->m_crBack = 0x00FFFFFF;
}

bool TLTextAtt::IsSame(const TLTextAtt& other) const {
    return std::memcmp(this, &other, sizeof(TLTextAtt)) == 0;
}

void TLTextAtt::ToRecord(const TLTextAtt* att, BYTE* b) {
    WriteFields(b, [att](auto& io) { TextAttFields(io, *att); });
}

void TLTextAtt::FromRecord(TLTextAtt* att, const BYTE* b) {
    ReadFields(b, [att](auto& io) { TextAttFields(io, *att); });
}

// Fields without a mask bit, such as m_wExtFace, m_byFlags and m_nCharSpace, keep the values of
// dst.
void TLTextAtt::ApplyMasked(TLTextAtt* dst, const TLTextAtt* src, const DWORD* pMask, BYTE sizeMode) {
    DWORD mask = *pMask;
    if (mask & TAM_HANFACE) dst->m_wHanFace = src->m_wHanFace;
    if (mask & TAM_LATFACE) dst->m_wLatFace = src->m_wLatFace;
    if (mask & TAM_HANSIZE) dst->m_wHanSize = StepSize(dst->m_wHanSize, sizeMode, src->m_wHanSize);
    if (mask & TAM_LATSIZE) dst->m_wLatSize = StepSize(dst->m_wLatSize, sizeMode, src->m_wLatSize);

    WORD style = dst->m_wStyle;
    // 0xFFC0 covers the style bits from TS_REVERSE up to TS_BOLD. If src has none of them, a dst
    // style of 0xC001, bold italic superscript, becomes 0x0001.
    if ((mask & TAM_NORMAL) && !(src->m_wStyle & 0xFFC0)) {
        // Plain style: keep only the script and the two space bits.
        style &= 0x0033;
    } else {
        // A chosen bit is taken over whether on or off: with bold and italic in the mask, dst
        // 0x8000 and src 0x4000 give 0x4000.
        for (const StyleBit& sb : kTextAttStyleBits)
            if (mask & sb.mask) style = WORD((style & ~sb.bits) | (src->m_wStyle & sb.bits));
    }
    if (mask & TAM_SCRIPT) style = WORD((style & ~TS_SCRIPT) | (src->m_wStyle & TS_SCRIPT));
    dst->m_wStyle = style;

    if (mask & TAM_HANRATIO) dst->m_byHanRatio = src->m_byHanRatio;
    if (mask & TAM_LATRATIO) dst->m_byLatRatio = src->m_byLatRatio;
    if (mask & TAM_TEXTCOLOR) dst->m_crText = src->m_crText;
    if (mask & TAM_BACKCOLOR) dst->m_crBack = src->m_crBack;
    if (mask & TAM_BACKON) dst->m_byBackOn = src->m_byBackOn;
    if (mask & TAM_CHARSTYLE) dst->m_wCharStyle = src->m_wCharStyle;
    if (mask & TAM_RAISE) dst->m_nRaise = src->m_nRaise;
}

void TLTextAtt::ResetMixedState() {
    // Zero stands for no group yet; a real one is never zero, because it includes TS_SHADOW.
    s_wShadowGroup = 0;
}

// Mask bits are only cleared here, so calls with the same mask narrow it step by step. The style
// of a may be rewritten, so pass a working copy and not a table entry.
int TLTextAtt::ReduceMask(TLTextAtt* a, const TLTextAtt* b, DWORD* pMask) {
    DWORD mask = *pMask;
    if (a->m_wHanFace != b->m_wHanFace) mask &= ~DWORD(TAM_HANFACE);
    if (a->m_wLatFace != b->m_wLatFace) mask &= ~DWORD(TAM_LATFACE);
    if (a->m_wHanSize != b->m_wHanSize) mask &= ~DWORD(TAM_HANSIZE);
    if (a->m_wLatSize != b->m_wLatSize) mask &= ~DWORD(TAM_LATSIZE);

    WORD diff = WORD(a->m_wStyle ^ b->m_wStyle);
    if (diff & 0xFFC0) {
        mask &= ~DWORD(TAM_NORMAL);
        for (const StyleBit& sb : kTextAttStyleBits) {
            // The two shadow details are left to the block below, which looks at them only when b
            // has a shadow.
            if (sb.mask > TAM_SHADOW) break;
            if (diff & sb.bits) mask &= ~sb.mask;
        }
        if (b->m_wStyle & TS_SHADOW) {
            // With the style of a at 0 and of b at 0x0900, the group becomes 0x0900 and a takes it
            // over. A later b of 0x0A00 differs from it by 0x0300, so TAM_SHADOWOFFSET is cleared.
            if (s_wShadowGroup == 0) {
                s_wShadowGroup = WORD(b->m_wStyle & 0x0F00);
                a->m_wStyle = WORD((a->m_wStyle & ~0x0F00) | s_wShadowGroup);
            }
            if ((s_wShadowGroup ^ b->m_wStyle) & TS_SHADOWDARK) mask &= ~DWORD(TAM_SHADOWDARK);
            if ((s_wShadowGroup ^ b->m_wStyle) & TS_SHADOWOFFSET) mask &= ~DWORD(TAM_SHADOWOFFSET);
        }
    }
    if (diff & TS_SCRIPT) mask &= ~DWORD(TAM_SCRIPT);

    if (a->m_byHanRatio != b->m_byHanRatio) mask &= ~DWORD(TAM_HANRATIO);
    if (a->m_byLatRatio != b->m_byLatRatio) mask &= ~DWORD(TAM_LATRATIO);
    if (a->m_crText != b->m_crText) mask &= ~DWORD(TAM_TEXTCOLOR);
    if (a->m_crBack != b->m_crBack) mask &= ~DWORD(TAM_BACKCOLOR);
    if (a->m_byBackOn != b->m_byBackOn) mask &= ~DWORD(TAM_BACKON);
    if (a->m_wCharStyle != b->m_wCharStyle) mask &= ~DWORD(TAM_CHARSTYLE);
    if (a->m_nRaise != b->m_nRaise) mask &= ~DWORD(TAM_RAISE);

    *pMask = mask;
    return (mask & TAM_ALL) ? 1 : -1;
}

int TLTextAtt::MaskHasAny(const DWORD* pMask) {
    // TAM_NORMAL counts because it can remove bold and italic. Underline, shadow, colours and
    // raise are left out.
    const DWORD kMetrics = TAM_HANFACE | TAM_LATFACE | TAM_HANSIZE | TAM_LATSIZE | TAM_NORMAL | TAM_BOLD |
                           TAM_ITALIC | TAM_SCRIPT | TAM_HANRATIO | TAM_LATRATIO;
    return (*pMask & kMetrics) ? 1 : 0;
}
