/*
 * Keeps a document's page-number sections in a list, finds the section and number for a page, and
 * moves the list to and from one archive record. Lookups walk the list from the front and stop at
 * the first open-ended section, so the order of the starts and the counts rebuilt by InsertSection
 * decide which section a page gets. Storing, loading and comparing share one description of the
 * section bytes, so a field changed there changes in all three. Reset leaves a single open-ended
 * section, which is also the fallback when a record of another layout is loaded.
 */
#include "model/settings/pagination.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/base/mem_helpers.h"
#include "model/base/number_format.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLPagination, CObject, VERSIONABLE_SCHEMA)

namespace {

// Two side bytes, then the section count, the section size and the reserved word; the sections
// themselves follow as the record's extra data.
const DWORD kPaginationBodySize = 8;
// The stored count is 16 bits, and an insertion adds up to two sections.
const size_t kMaxSections = 0xFFFF - 2;

// Copies a CP949 text into a fixed field, whole characters only, and terminates it.
void SetField(char* field, size_t size, const char* text) {
    // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
    // text, which IsEqual would otherwise count as a difference.
    memset(field, 0, size);
    if (!text) return;
    size_t len = strlen(text);
    size_t keep = 0;
    while (keep < len) {
        // A lead byte and its follower are kept or dropped together. A 40-byte field has 39 usable
        // bytes, so a two-byte character starting at offset 38 would take the terminator's place
        // and is left out whole.
        size_t n = IsDBCSLeadByte(BYTE(text[keep])) && keep + 1 < len ? 2 : 1;
        if (keep + n > size - 1) break;
        keep += n;
    }
    memcpy(field, text, keep);
}

// Section is TLPaginationSection, const when storing.
template <class Io, class Section>
void PaginationFields(Io& io, Section& s) {
    // Deducing Section lets one list of offsets serve a const section when storing and a writable
    // one when loading. The fields leave no gaps: prefix 32 + 40 = 72, suffix 72 + 40 = 112, face
    // 112 + 32 = 144, reserved 144 + 32 = 176.
    static_assert(std::is_same_v<std::remove_const_t<Section>, TLPaginationSection>);
    io.I16(0, s.m_nStart);
    io.I16(2, s.m_nCount);
    io.I16(4, s.m_nFirstNumber);
    io.U8(6, s.m_byVertPos);
    io.U8(7, s.m_byHorzAlign);
    io.U16(8, s.m_wDistance);
    io.U16(10, s.m_wFlags);
    io.U16(12, s.m_wFontSize);
    io.U16(14, s.m_wStyle);
    io.U8(16, s.m_byNumberStyle);
    io.U8(17, s.m_byRuleStyle);
    io.U8(18, s.m_byRuleWidth);
    io.U8(19, s.m_byRuleKind);
    io.Bytes(20, s.m_byReserved1, 4);
    io.U32(24, s.m_crRule);
    io.U32(28, s.m_crText);
    io.Bytes(32, s.m_szPrefix, PAGINATION_PREFIX_SIZE);
    io.Bytes(72, s.m_szSuffix, PAGINATION_PREFIX_SIZE);
    io.Bytes(112, s.m_szFace, PAGINATION_FACE_SIZE);
    io.Bytes(144, s.m_byReserved2, 32);
}

}  // namespace

void TLPaginationSection::ToRecord(const TLPaginationSection* s, BYTE* out) {
    memset(out, 0, PAGINATION_SECTION_SIZE);
    WriteFields(out, [s](auto& io) { PaginationFields(io, *s); });
}

void TLPaginationSection::FromRecord(TLPaginationSection* s, const BYTE* in) {
    ReadFields(in, [s](auto& io) { PaginationFields(io, *s); });
    // The texts from the file need not be terminated.
    s->m_szPrefix[PAGINATION_PREFIX_SIZE - 1] = 0;
    s->m_szSuffix[PAGINATION_PREFIX_SIZE - 1] = 0;
    s->m_szFace[PAGINATION_FACE_SIZE - 1] = 0;
}

TLPagination::TLPagination() {
    Reset();
}

TLPagination::~TLPagination() = default;

void TLPagination::Reset() {
    m_byDoubleSided = 0;
    m_byStartSide = 0;
    m_wSectionSize = PAGINATION_SECTION_SIZE;
    m_wReserved = 0;
    m_sections.assign(1, TLPaginationSection{});
    InitSection(&m_sections[0]);
}

void TLPagination::InitSection(TLPaginationSection* s) {
    // Flags, colours, font face and reserved bytes stay zero from here, so a fresh section has
    // PNF_SHOW off until a caller sets it.
    memset(s, 0, sizeof *s);
    s->m_nStart = 1;
    s->m_nCount = 0;
    s->m_nFirstNumber = 1;
    s->m_byVertPos = PNPOS_BELOW;
    s->m_byHorzAlign = PNALIGN_CENTER;
    // 2 mm at 1440 twips to 25.4 mm is 113.4, stored as 113.
    s->m_wDistance = WORD(MulDiv(2, 14400, 254));
    s->m_wFontSize = 200;
    s->m_byRuleStyle = 1;
    s->m_byRuleWidth = BYTE(MulDiv(10, 144, 254));
    s->m_byRuleKind = 2;
    strcpy(s->m_szPrefix, "- ");
    strcpy(s->m_szSuffix, " -");
}

void TLPagination::ResetSection(int index) {
    if (TLPaginationSection* s = GetSection(index)) InitSection(s);
}

TLPaginationSection* TLPagination::GetSection(int index) {
    return index >= 0 && index < GetCount() ? &m_sections[size_t(index)] : nullptr;
}

const TLPaginationSection* TLPagination::GetSection(int index) const {
    return index >= 0 && index < GetCount() ? &m_sections[size_t(index)] : nullptr;
}

// An open-ended section is returned without a look at its start, so a caller must itself test for
// a page before it, as GetDisplayedNumber does. An unset start ends the search, and a page that no
// section claims gets the first one.
TLPaginationSection* TLPagination::GetSectionOfPage(short page) {
    for (TLPaginationSection& s : m_sections) {
        if (s.m_nStart < 1) break;
        if (s.m_nCount == 0) return &s;
        if (page >= s.m_nStart && page < s.m_nStart + s.m_nCount) return &s;
    }
    return m_sections.empty() ? nullptr : &m_sections[0];
}

// A section starting at page 5 with a count of 3 ends at page 7; an open-ended one ends with the
// document, and an unset one gives 0.
int TLPagination::GetSectionLastPage(const TLPaginationSection* s, int pageCount) {
    if (s->m_nStart < 1) return 0;
    if (s->m_nCount < 1) return pageCount;
    return s->m_nStart + s->m_nCount - 1;
}

int TLPagination::GetDisplayedNumber(int page, int pageCount) {
    if (page < 1 || pageCount < 1) return 0;
    // Clamped before narrowing, since a page above 32767 would turn negative as a short. The
    // number below is still computed from the full page value.
    const TLPaginationSection* s = GetSectionOfPage(short(std::min(page, 0x7FFF)));
    if (!s || s->m_nFirstNumber < 1 || s->m_nStart < 1 || s->m_nStart > page) return 0;
    // With start 5 and first number 1, page 6 shows 1 + 6 - 5 = 2.
    return s->m_nFirstNumber + page - s->m_nStart;
}

int TLPagination::GetPageSide(int page) const {
    if (m_byDoubleSided != 1) return 0;
    const bool odd = (page & 1) != 0;
    // Start side 1 puts the odd pages on side 1; any other value puts the even pages there.
    return (m_byStartSide == 1) == odd ? 1 : 0;
}

void TLPagination::SetPrefix(TLPaginationSection* s, const char* text) {
    SetField(s->m_szPrefix, PAGINATION_PREFIX_SIZE, text);
}

void TLPagination::SetSuffix(TLPaginationSection* s, const char* text) {
    SetField(s->m_szSuffix, PAGINATION_PREFIX_SIZE, text);
}

void TLPagination::SetFontFace(TLPaginationSection* s, const char* name) {
    SetField(s->m_szFace, PAGINATION_FACE_SIZE, name);
}

int TLPagination::FormatPageNumber(const TLPaginationSection* s, char* out, int number, BOOL withPrefix,
                                   BOOL withSuffix) {
    if (!out) return 0;
    out[0] = 0;
    if (number < 1) return 0;
    // Every part is bounded: 39 + 128 + 39 bytes and the NUL fit the caller's 256.
    size_t len = 0;
    if (withPrefix) {
        // The bounded length keeps the copy inside the field even if a caller filled it without a
        // terminator.
        size_t n = strnlen(s->m_szPrefix, PAGINATION_PREFIX_SIZE - 1);
        memcpy(out, s->m_szPrefix, n);
        len += n;
    }
    len += size_t(FormatNumber(number, out + len, s->m_byNumberStyle));
    if (withSuffix) {
        size_t n = strnlen(s->m_szSuffix, PAGINATION_PREFIX_SIZE - 1);
        memcpy(out + len, s->m_szSuffix, n);
        len += n;
    }
    out[len] = 0;
    return int(len);
}

// The result is the index of the first section starting at or after the new one, or the count if
// there is none. On an equal start the new section therefore goes in front of the old. Unset
// starts met on the way are changed to 1 in the list itself.
int TLPagination::FindInsertIndex(const TLPaginationSection* newSection) {
    Validate();
    int index = 0;
    for (; index < GetCount(); ++index) {
        TLPaginationSection& s = m_sections[size_t(index)];
        if (s.m_nStart < 1) s.m_nStart = 1;
        if (s.m_nStart >= newSection->m_nStart) break;
    }
    return index;
}

// Builds a new list in one pass and swaps it in. Take one open-ended section from page 1 numbered
// from 1, and insert pages 5 to 7 (start 5, count 3): newEnd is 8, the old section is copied, the
// new one follows, and the old one is added again from page 8 with first number 1 + 8 - 1 = 8. The
// counts then become 4, 3 and 0.
void TLPagination::InsertSection(const TLPaginationSection* newSection, BOOL replaceAll) {
    Validate();
    if (replaceAll) {
        m_sections.assign(1, *newSection);
        Validate();
        return;
    }
    if (m_sections.size() >= kMaxSections) return;
    const int insertAt = FindInsertIndex(newSection);
    // Page numbers are 16 bits; a section running past the last one ends there.
    const int newEnd = std::min(newSection->m_nStart + newSection->m_nCount, 0x7FFF);
    std::vector<TLPaginationSection> out;
    out.reserve(m_sections.size() + 2);

    // BEFORE copies sections ahead of the insertion point, AFTER looks for the first old section
    // that survives behind the new one, and REST copies what remains unchanged.
    enum { BEFORE, AFTER, REST } state = BEFORE;
    // The after-insertion rule for one old section; false drops it.
    auto placeBehind = [&](TLPaginationSection old) {
        if (newSection->m_nCount == 0) return false;
        // A counted section ending by the new end lies inside the new section.
        if (old.m_nCount != 0 && old.m_nStart + old.m_nCount <= newEnd) return false;
        old.m_nFirstNumber = short(old.m_nFirstNumber + newEnd - old.m_nStart);
        old.m_nStart = short(newEnd);
        out.push_back(old);
        return true;
    };
    for (int i = 0; i < GetCount(); ++i) {
        const TLPaginationSection& old = m_sections[size_t(i)];
        if (state == REST) {
            out.push_back(old);
            continue;
        }
        if (state == BEFORE) {
            if (i < insertAt) {
                out.push_back(old);
                // When the new section goes behind the last old one, that old section falls
                // through here, so that its remainder can also continue after the new section.
                if (i != GetCount() - 1) continue;
            }
            out.push_back(*newSection);
            state = AFTER;
        }
        if (placeBehind(old)) state = REST;
        // With a new section running to the end, nothing after it survives.
        else if (newSection->m_nCount == 0)
            break;
    }
    if (m_sections.empty()) out.push_back(*newSection);
    m_sections.swap(out);
    // Each count is derived from the next start, so neighbours meet without gap or overlap. The
    // last section keeps its own count, and 0 still means to the end of the document.
    for (size_t i = 0; i + 1 < m_sections.size(); ++i)
        m_sections[i].m_nCount = short(m_sections[i + 1].m_nStart - m_sections[i].m_nStart);
    Validate();
}

BOOL TLPagination::IsEqual(const TLPagination* other) const {
    if (!other) return FALSE;
    if (m_byDoubleSided != other->m_byDoubleSided || m_byStartSide != other->m_byStartSide ||
        m_wSectionSize != other->m_wSectionSize || m_wReserved != other->m_wReserved ||
        m_sections.size() != other->m_sections.size())
        return FALSE;
    // Sections are compared as they would be stored, so reserved bytes and bytes behind a text's
    // terminator count too.
    BYTE a[PAGINATION_SECTION_SIZE], b[PAGINATION_SECTION_SIZE];
    for (size_t i = 0; i < m_sections.size(); ++i) {
        TLPaginationSection::ToRecord(&m_sections[i], a);
        TLPaginationSection::ToRecord(&other->m_sections[i], b);
        if (memcmp(a, b, sizeof a) != 0) return FALSE;
    }
    return TRUE;
}

void TLPagination::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_PAGINATION);
    if (ar.IsStoring()) {
        std::vector<BYTE> extra(m_sections.size() * PAGINATION_SECTION_SIZE);
        for (size_t i = 0; i < m_sections.size(); ++i)
            TLPaginationSection::ToRecord(&m_sections[i], extra.data() + i * PAGINATION_SECTION_SIZE);
        block.AllocBody(kPaginationBodySize);
        block.SetByte(0, m_byDoubleSided);
        block.SetByte(1, m_byStartSide);
        // The count is stored as a word, which is why InsertSection stops growing the list at
        // kMaxSections.
        block.SetWord(2, WORD(m_sections.size()));
        block.SetWord(4, PAGINATION_SECTION_SIZE);
        block.SetWord(6, m_wReserved);
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }

    block.Read(ar, kPaginationBodySize, IDS_ERR_READ_PAGINATION);
    WORD count = block.GetWord(2);
    WORD size = block.GetWord(4);
    // Sections are read at a fixed size, so another size cannot be interpreted. The user is told
    // and the object falls back to its default section.
    if (count == 0 || size != PAGINATION_SECTION_SIZE) {
        AfxMessageBox(IDS_ERR_PAGINATION_VERSION, MB_OK, UINT(-1));
        Reset();
        return;
    }
    // Every announced section must be in the record.
    if (DWORD(count) * PAGINATION_SECTION_SIZE > block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_PAGINATION);
    }
    m_byDoubleSided = block.GetByte(0);
    m_byStartSide = block.GetByte(1);
    m_wSectionSize = size;
    m_wReserved = block.GetWord(6);
    // The sections are decoded into a separate list and swapped in once complete, replacing
    // whatever the object held before.
    std::vector<TLPaginationSection> sections(count);
    for (size_t i = 0; i < sections.size(); ++i)
        TLPaginationSection::FromRecord(&sections[i], block.Extra() + i * PAGINATION_SECTION_SIZE);
    m_sections.swap(sections);
}
