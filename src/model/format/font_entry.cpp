/*
 * Converts font table entries to and from their fixed-size records, compares them by face name and
 * builds new ones. One field template serves both directions, so the layout is defined once.
 */
#include "model/format/font_entry.h"

#include <cstring>
#include <type_traits>

#include "model/records/record_fields.h"

namespace {

// The two reserved bytes at 94 are written as 0 and not read.
template <class Io, class Entry>
void FontEntryFields(Io& io, Entry& entry) {
    static_assert(std::is_same_v<std::remove_const_t<Entry>, TLFontEntry>);
    LogFontFields(io, entry.m_logFont, 0);
    io.U8(92, entry.m_byCategory);
    io.U8(93, entry.m_byFontKind);
}

}  // namespace

void TLFontEntry::ToRecord(const TLFontEntry* entry, BYTE* b) {
    WriteFields(b, [entry](auto& io) { FontEntryFields(io, *entry); });
    b[94] = b[95] = 0;
}

void TLFontEntry::FromRecord(TLFontEntry* entry, const BYTE* b) {
    ReadFields(b, [entry](auto& io) { FontEntryFields(io, *entry); });
    // A stored name without its terminator must not run past the field.
    entry->m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    entry->m_byReserved[0] = entry->m_byReserved[1] = 0;
}

// Compares up to the terminator, so leftovers behind it do not count, nor do category, kind or the
// other font values. Case matters.
bool TLFontEntry::IsSameFace(const TLFontEntry& other) const {
    for (int i = 0; i < LF_FACESIZE; ++i) {
        if (m_logFont.lfFaceName[i] != other.m_logFont.lfFaceName[i]) return false;
        if (m_logFont.lfFaceName[i] == 0) return true;
    }
    return true;
}

// A null faceName gives an empty name, and a longer one is cut to LF_FACESIZE - 1 characters.
TLFontEntry TLFontEntry::Make(LPCWSTR faceName, BYTE category, BYTE kind) {
    TLFontEntry entry;
    // The zeroing also supplies the name's terminator, which the loop below never writes.
    std::memset(&entry, 0, sizeof(entry));
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        entry.m_logFont.lfFaceName[i] = faceName[i];
    entry.m_byCategory = category;
    entry.m_byFontKind = kind;
    return entry;
}
