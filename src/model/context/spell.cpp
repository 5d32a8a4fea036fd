/*
 * Turns a text range into multibyte text and maps byte offsets in it back to node offsets in the
 * range. SetRange comes first, then LoadWordString, which builds the unit and removed lists that
 * MapStartEnd relies on.
 */
#include "model/context/spell.h"

#include "model/settings/text_convert.h"

void TLSpell::Clear() {
    m_Units.clear();
    m_Removed.clear();
    m_Bytes.clear();
    m_nUnitCount = m_nRemovedCount = m_nByteCount = 0;
    m_nStart = m_nEnd = 0;
}

int TLSpell::SetRange(const TLRange& range) {
    if (!range.IsValid()) return 0;
    m_Range = range;
    return 1;
}

int TLSpell::LoadWordString() {
    Clear();
    BYTE enter = BYTE(m_nEnter);
    int n = m_Range.CalcWordString(m_nPlaceholder != 0, enter);
    if (n == 0) return 0;
    std::vector<WORD> units(size_t(n) + 5, 0);
    if (m_Range.GetWordString(units.data(), DWORD(n) + 5, m_nPlaceholder, enter) != n) return 0;
    m_Units.reserve(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        if (m_nPlaceholder && units[size_t(i)] == m_nPlaceholder)
            m_Removed.push_back(DWORD(i));
        else
            m_Units.push_back(units[size_t(i)]);
    }
    m_nUnitCount = DWORD(m_Units.size());
    m_nRemovedCount = DWORD(m_Removed.size());
    m_Units.push_back(0);
    m_Bytes.assign(2 * size_t(m_nUnitCount) + 1, '\0');
    m_nByteCount = DWORD(KSTextToMultiByte(m_Units.data(), m_Bytes.data()));
    return 1;
}

DWORD TLSpell::ByteOffsetToNodeOffset(DWORD byteOffset) const {
    // Double-byte codes and CR LF line ends take two bytes but are one unit.
    DWORD unit = 0;
    for (DWORD bytes = 0; unit < m_nUnitCount; ++unit) {
        WORD code = m_Units[unit];
        DWORD len = (code >> 8) || code == 10 ? 2 : 1;
        if (bytes + len > byteOffset) break;
        bytes += len;
    }
    // Removed indices are ascending node offsets, so each one at or before the running offset
    // shifts it by one. With nodes a, object, b and byte offset 1, unit is 1 and index 1 was
    // removed, giving 2, the node of b.
    for (DWORD removed : m_Removed) {
        if (removed <= unit) ++unit;
    }
    return unit;
}

void TLSpell::MapStartEnd() {
    // Runs once per pair of offsets, since a second pass would take node offsets for byte offsets.
    if (m_nStart == m_nEnd) return;
    m_nStart = ByteOffsetToNodeOffset(m_nStart);
    m_nEnd = ByteOffsetToNodeOffset(m_nEnd);
}
