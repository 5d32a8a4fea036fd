/*
 * Edits, compares, stores and converts the paragraph attribute. The tab methods share one rule:
 * positions ascend, the first 0 ends the list, and slot i of the position, leader and kind arrays
 * describes one stop, so the three are always shifted together. The change methods work on an
 * attribute plus a mask: ReduceMask and ReduceSpacing narrow the mask to the fields that agree,
 * and ApplyMasked copies just the masked fields. One field walker serves both storing and loading.
 */
#include "model/format/para_att.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/base/mem_helpers.h"
#include "model/records/record_fields.h"
#include "platform/afx/arrays.h"

// IsSame compares raw bytes; padding would hold arbitrary values and make equal attributes look
// different.
static_assert(std::has_unique_object_representations_v<TLParaAtt>, "no padding inside the attribute");

void TLParaAtt::SetDefault(TLParaAtt* att) {
    // Zeroing also gives left alignment and an empty tab list.
    std::memset(att, 0, sizeof(*att));
    att->m_byParaFlags = PA_ENGPROTECT;
    att->m_wTabStep = PA_DEFTABSTEP;
    att->m_nLineSpace = 120;
    att->m_lineBlock.m_byBorderStyle = 1;
    att->m_lineBlock.m_byShadowWidth = 60;
    // 2880 / 254 is 11.3, which MulDiv rounds to 11 twips.
    att->m_lineBlock.m_nBorderWidth = DWORD(MulDiv(20, 144, 254));
    att->m_lineBlock.m_crShadeFore = 0x00FFFFFF;
    att->m_lineBlock.m_crShadeBack = 0x00FFFFFF;
}

bool TLParaAtt::IsSame(const TLParaAtt& other) const {
    // Every byte counts, including m_wReserved and the leaders and kinds of slots past the end of
    // the tab list, so unused slots should be kept zeroed.
    return std::memcmp(this, &other, sizeof(TLParaAtt)) == 0;
}

namespace {

// Att is TLParaAtt, const when storing.
template <class Io, class Att>
void ParaAttFields(Io& io, Att& att) {
    static_assert(std::is_same_v<std::remove_const_t<Att>, TLParaAtt>);
    // These offsets are the stored layout and must not move. The tab arrays take 16 to 35, 36 to
    // 55 and 56 to 65, the step 66, and the line block 68 to 91, which makes 92 bytes.
    io.U8(0, att.m_byParaFlags);
    io.U8(1, att.m_byBaseline);
    io.I16(2, att.m_nIndent);
    io.I16(4, att.m_nLeft);
    io.I16(6, att.m_nRight);
    io.I16(8, att.m_nLineSpace);
    io.U16(10, att.m_wSpaceBefore);
    io.U16(12, att.m_wSpaceAfter);
    io.U16(14, att.m_wReserved);
    for (DWORD i = 0; i < PA_TABCOUNT; ++i) {
        io.U16(16 + 2 * i, att.m_wTabPos[i]);
        io.U16(36 + 2 * i, att.m_wTabLeader[i]);
        io.U8(56 + i, att.m_byTabKind[i]);
    }
    io.U16(66, att.m_wTabStep);
    // auto& keeps the constness of att, so the same line compiles for storing and loading.
    auto& lb = att.m_lineBlock;
    io.U8(68, lb.m_byBorderSides);
    io.U8(69, lb.m_byBorderStyle);
    io.U8(70, lb.m_byShadePattern);
    io.U8(71, lb.m_byShadowWidth);
    io.U32(72, lb.m_nBorderWidth);
    io.U32(76, lb.m_crBorder);
    io.U32(80, lb.m_crShadeFore);
    io.U32(84, lb.m_crShadeBack);
    io.U32(88, lb.m_crShadow);
}

}  // namespace

void TLParaAtt::ToRecord(const TLParaAtt* att, BYTE* b) {
    WriteFields(b, [att](auto& io) { ParaAttFields(io, *att); });
}

void TLParaAtt::FromRecord(TLParaAtt* att, const BYTE* b) {
    ReadFields(b, [att](auto& io) { ParaAttFields(io, *att); });
}

int TLParaAtt::UsedTabCount() const {
    int n = 0;
    while (n < PA_TABCOUNT && m_wTabPos[n] != 0) ++n;
    return n;
}

// Keeps the list ascending. With stops at 600 and 1800, adding 1200 finds 1800 in slot 1, moves it
// to slot 2 and returns 1. A stop at the same position is replaced, not doubled.
int TLParaAtt::AddTabStop(WORD wPos, WORD wLeader, BYTE byKind) {
    if (wPos == 0) return -1;
    // An unknown kind is taken as a left tab.
    if (byKind > TAB_BAR) byKind = TAB_LEFT;
    for (int i = 0; i < PA_TABCOUNT; ++i) {
        if (m_wTabPos[i] == 0 || m_wTabPos[i] == wPos) {
            m_wTabPos[i] = wPos;
            m_wTabLeader[i] = wLeader;
            m_byTabKind[i] = byKind;
            return i;
        }
        if (m_wTabPos[i] > wPos) {
            // The stop in slot 9 falls off the end.
            for (int j = PA_TABCOUNT - 1; j > i; --j) {
                m_wTabPos[j] = m_wTabPos[j - 1];
                m_wTabLeader[j] = m_wTabLeader[j - 1];
                m_byTabKind[j] = m_byTabKind[j - 1];
            }
            m_wTabPos[i] = wPos;
            m_wTabLeader[i] = wLeader;
            m_byTabKind[i] = byKind;
            return i;
        }
    }
    return -1;
}

int TLParaAtt::RemoveTab(int nSlot) {
    if (nSlot < 0 || nSlot >= PA_TABCOUNT) return 0;
    for (int j = nSlot; j < PA_TABCOUNT - 1; ++j) {
        m_wTabPos[j] = m_wTabPos[j + 1];
        m_wTabLeader[j] = m_wTabLeader[j + 1];
        m_byTabKind[j] = m_byTabKind[j + 1];
    }
    // After the shift slots 8 and 9 hold the same stop; clearing slot 9 removes the copy and ends
    // the list.
    m_wTabPos[PA_TABCOUNT - 1] = 0;
    m_wTabLeader[PA_TABCOUNT - 1] = 0;
    m_byTabKind[PA_TABCOUNT - 1] = 0;
    return 1;
}

void TLParaAtt::SetFirstTab(WORD wPos) {
    if (wPos == 0) return;
    // The old first stop is overwritten even when it lies beyond wPos. With 600, 1200, 1800 and
    // wPos 1300, slot 0 becomes 1300, 1200 is dropped and 1300, 1800 remain.
    m_wTabPos[0] = wPos;
    m_wTabLeader[0] = 0;
    m_byTabKind[0] = TAB_LEFT;
    // Goes backwards because RemoveTab pulls later stops down; going forwards would skip the one
    // that moved into slot i.
    for (int i = PA_TABCOUNT - 1; i >= 1; --i)
        if (m_wTabPos[i] >= 1 && m_wTabPos[i] <= wPos) RemoveTab(i);
}

int TLParaAtt::GetNextTabPos(int x, int nLimit) const {
    if (x >= nLimit) return nLimit;
    for (int i = 0; i < PA_TABCOUNT; ++i) {
        int pos = m_wTabPos[i];
        if (pos == 0) continue;
        // Tested before the kind, so a bar at or past the limit also ends the tab at nLimit.
        if (pos >= nLimit) return nLimit;
        if (pos > x && m_byTabKind[i] != TAB_BAR) return pos;
    }
    // A stored step of 0 would divide by zero; it means the default step.
    int step = m_wTabStep ? m_wTabStep : PA_DEFTABSTEP;
    // Next multiple of step strictly beyond x: with step 600, 1250 gives 1800 and 1200 gives 1800
    // too. The second remainder serves a negative x, where % is negative: -100 gives 0.
    int next = x - ((x % step) + step) % step + step;
    return std::min(next, nLimit);
}

// Picks the stop as GetNextTabPos does but knows no limit. Default steps after the last stop have
// no leader, hence 0.
WORD TLParaAtt::GetTabValueAt(int x) const {
    for (int i = 0; i < PA_TABCOUNT && m_wTabPos[i] != 0; ++i)
        if (m_wTabPos[i] > x && m_byTabKind[i] != TAB_BAR) return m_wTabLeader[i];
    return 0;
}

int TLParaAtt::FindKind4Tab() const {
    for (int i = 0; i < PA_TABCOUNT && m_wTabPos[i] != 0; ++i)
        if (m_byTabKind[i] == TAB_BAR) return 1;
    return 0;
}

int TLParaAtt::GetKind4TabPositions(CDWordArray& positions) const {
    // Earlier contents of the array are discarded, so the returned size counts this paragraph's
    // bars alone.
    positions.RemoveAll();
    for (int i = 0; i < PA_TABCOUNT && m_wTabPos[i] != 0; ++i)
        if (m_byTabKind[i] == TAB_BAR) positions.Add(m_wTabPos[i]);
    return int(positions.GetSize());
}

// Results are cut to 16 bits: the signed fields hold up to 1638 points (32760 twips), the unsigned
// ones up to 3276. Leaders, kinds and the line block are not converted.
void TLParaAtt::PointsToTwips() {
    m_nIndent = short(m_nIndent * 20);
    m_nLeft = short(m_nLeft * 20);
    m_nRight = short(m_nRight * 20);
    m_nLineSpace = short(m_nLineSpace * 20);
    m_wSpaceBefore = WORD(m_wSpaceBefore * 20);
    m_wSpaceAfter = WORD(m_wSpaceAfter * 20);
    m_wTabStep = WORD(m_wTabStep * 20);
    for (WORD& pos : m_wTabPos) pos = WORD(pos * 20);
}

// MulDiv rounds to the nearest point, so a round trip can change a length: 30 twips become 2
// points and come back as 40.
void TLParaAtt::TwipsToPoints() {
    m_nIndent = short(MulDiv(m_nIndent, 1, 20));
    m_nLeft = short(MulDiv(m_nLeft, 1, 20));
    m_nRight = short(MulDiv(m_nRight, 1, 20));
    m_nLineSpace = short(MulDiv(m_nLineSpace, 1, 20));
    m_wSpaceBefore = WORD(MulDiv(m_wSpaceBefore, 1, 20));
    m_wSpaceAfter = WORD(MulDiv(m_wSpaceAfter, 1, 20));
    m_wTabStep = WORD(MulDiv(m_wTabStep, 1, 20));
    for (WORD& pos : m_wTabPos) pos = WORD(MulDiv(pos, 1, 20));
}

// info needs room for RULERINFO_COUNT values. A left margin of 800 with indent -200 gives info[0]
// = 600 and info[2] = 200.
void TLParaAtt::ToRulerInfo(int* info) const {
    info[0] = m_nLeft + m_nIndent;
    info[1] = m_nRight;
    info[2] = -m_nIndent;
    for (int i = 0; i < PA_TABCOUNT; ++i) {
        info[3 + i] = m_wTabPos[i];
        info[14 + i] = m_byTabKind[i];
    }
    info[13] = UsedTabCount();
    info[24] = m_wTabStep;
}

void TLParaAtt::FromRulerInfo(const int* info) {
    m_nIndent = short(-info[2]);
    // Inverse of ToRulerInfo: 200 + 600 gives back the left margin 800.
    m_nLeft = short(info[2] + info[0]);
    m_nRight = short(info[1]);
    // The count comes from outside; the clamp keeps it within the ten slots.
    int used = std::clamp(info[13], 0, PA_TABCOUNT);
    for (int i = 0; i < PA_TABCOUNT; ++i) {
        if (i < used) {
            m_wTabPos[i] = WORD(info[3 + i]);
            m_byTabKind[i] = BYTE(info[14 + i]);
        } else {
            // Unused slots are cleared completely, as IsSame compares them too. Leaders are not
            // part of the block, so a slot in use keeps the one it had.
            m_wTabPos[i] = 0;
            m_wTabLeader[i] = 0;
            m_byTabKind[i] = 0;
        }
    }
    // A step of 0 or less leaves the present step in place.
    if (info[24] > 0) m_wTabStep = WORD(info[24]);
}

// The mask argument decides, not src->m_dwMask, and dst->m_dwMask is left alone. The line block
// has no mask bit and is never copied.
void TLParaAtt::ApplyMasked(TLParaAttChange* dst, const TLParaAttChange* src, DWORD mask) {
    TLParaAtt& d = dst->m_att;
    const TLParaAtt& s = src->m_att;
    if (mask & PAM_ALIGN)
        d.m_byParaFlags = BYTE((d.m_byParaFlags & ~PA_ALIGNMASK) | (s.m_byParaFlags & PA_ALIGNMASK));
    if (mask & PAM_CHARSPACE) dst->m_nCharSpace = src->m_nCharSpace;
    if (mask & PAM_WORDSPACE) dst->m_nWordSpace = src->m_nWordSpace;
    if (mask & PAM_LINESPACE) d.m_nLineSpace = s.m_nLineSpace;
    if (mask & PAM_SPACEBEFORE) d.m_wSpaceBefore = s.m_wSpaceBefore;
    if (mask & PAM_INDENT) d.m_nIndent = s.m_nIndent;
    if (mask & PAM_LEFT) d.m_nLeft = s.m_nLeft;
    if (mask & PAM_RIGHT) d.m_nRight = s.m_nRight;
    if (mask & PAM_TABS) {
        // The three arrays travel together, unused slots included, so no stop gets another's
        // leader or kind.
        std::copy(std::begin(s.m_wTabPos), std::end(s.m_wTabPos), d.m_wTabPos);
        std::copy(std::begin(s.m_wTabLeader), std::end(s.m_wTabLeader), d.m_wTabLeader);
        std::copy(std::begin(s.m_byTabKind), std::end(s.m_byTabKind), d.m_byTabKind);
    }
    if (mask & PAM_BASELINE) d.m_byBaseline = s.m_byBaseline;
    if (mask & PAM_HANPROTECT)
        d.m_byParaFlags = BYTE((d.m_byParaFlags & ~PA_HANPROTECT) | (s.m_byParaFlags & PA_HANPROTECT));
    if (mask & PAM_ENGPROTECT)
        d.m_byParaFlags = BYTE((d.m_byParaFlags & ~PA_ENGPROTECT) | (s.m_byParaFlags & PA_ENGPROTECT));
    if (mask & PAM_SPACEAFTER) d.m_wSpaceAfter = s.m_wSpaceAfter;
    if (mask & PAM_TABSTEP) d.m_wTabStep = s.m_wTabStep;
}

// Bits are only ever cleared, so calling this for several paragraphs in turn leaves the bits of
// the fields in which all of them match change. The result can be 1 through the spacing bits
// alone.
int TLParaAttChange::ReduceMask(TLParaAttChange* change, const TLParaAtt* att) {
    const TLParaAtt& a = change->m_att;
    DWORD mask = change->m_dwMask;
    auto clearIf = [&mask](bool differs, DWORD bit) {
        if (differs) mask &= ~bit;
    };
    // The XOR leaves the bits that differ: 0x42 against 0x82 gives 0xC0, so the alignment bit
    // stays and both protection bits go.
    clearIf(((a.m_byParaFlags ^ att->m_byParaFlags) & PA_ALIGNMASK) != 0, PAM_ALIGN);
    clearIf(((a.m_byParaFlags ^ att->m_byParaFlags) & PA_HANPROTECT) != 0, PAM_HANPROTECT);
    clearIf(((a.m_byParaFlags ^ att->m_byParaFlags) & PA_ENGPROTECT) != 0, PAM_ENGPROTECT);
    clearIf(a.m_byBaseline != att->m_byBaseline, PAM_BASELINE);
    clearIf(a.m_nLineSpace != att->m_nLineSpace, PAM_LINESPACE);
    clearIf(a.m_wSpaceBefore != att->m_wSpaceBefore, PAM_SPACEBEFORE);
    clearIf(a.m_wSpaceAfter != att->m_wSpaceAfter, PAM_SPACEAFTER);
    clearIf(a.m_nIndent != att->m_nIndent, PAM_INDENT);
    clearIf(a.m_nLeft != att->m_nLeft, PAM_LEFT);
    clearIf(a.m_nRight != att->m_nRight, PAM_RIGHT);
    clearIf(a.m_wTabStep != att->m_wTabStep, PAM_TABSTEP);
    clearIf(!std::equal(std::begin(a.m_wTabPos), std::end(a.m_wTabPos), att->m_wTabPos) ||
                !std::equal(std::begin(a.m_wTabLeader), std::end(a.m_wTabLeader), att->m_wTabLeader) ||
                !std::equal(std::begin(a.m_byTabKind), std::end(a.m_byTabKind), att->m_byTabKind),
            PAM_TABS);
    change->m_dwMask = mask;
    return (mask & PAM_ALL) ? 1 : -1;
}

int TLParaAttChange::ReduceSpacing(TLParaAttChange* change, short charSpace, short wordSpace) {
    if (change->m_nCharSpace != charSpace) change->m_dwMask &= ~DWORD(PAM_CHARSPACE);
    if (change->m_nWordSpace != wordSpace) change->m_dwMask &= ~DWORD(PAM_WORDSPACE);
    // Looks at the whole mask, so paragraph bits still set give 1 even when both spacings differ.
    return (change->m_dwMask & PAM_ALL) ? 1 : -1;
}
