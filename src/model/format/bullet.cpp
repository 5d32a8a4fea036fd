/*
 * Holds a document's bullet and numbering sets, builds the text that stands before a paragraph,
 * and stores the sets as records. TLBulletArray owns its TLBullet sets and each set owns its
 * TLBulletItem levels, all through plain pointers that DeleteAll and DeleteItems free.
 * MakeItemString finds where a chain of levels starts and joins the MakeLevelString text of each
 * level down to the wanted one. Texts are kept as CString and become record text, counted in
 * bytes, when they are built or stored. In the archive the array's count comes first, then each
 * set record followed directly by its level records.
 */
#include "model/format/bullet.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "model/base/number_format.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLBullet, CObject, 0)
IMPLEMENT_SERIAL(TLBulletArray, CObArray, VERSIONABLE_SCHEMA)

namespace {

const DWORD kTableBodySize = 4;
const DWORD kSetBodySize = 56;
const DWORD kItemBodySize = 24;
// Smallest stored set: its header and 56-byte body.
const DWORD kMinSetRecord = 13 + kSetBodySize;
// Index of the set GetCurrentNumbering falls back to, so the order of the sets in the array
// matters.
const int kDefaultNumbering = 6;

// The item's fields; the three text lengths from 12 size the variable part and are handled by each
// direction.
template <class Io>
void BulletFields(Io& io, TLBulletItem& item) {
    // Writer and reader both run through this list, so a field added here is stored and loaded at
    // the same offset.
    io.I16(0, item.m_nNumberPosition);
    io.I16(2, item.m_nTextIndent);
    io.U16(4, item.m_wReserved);
    io.U16(6, item.m_wCode);
    io.U8(8, item.m_byStyle);
    io.U8(9, item.m_byContinuesUpper);
    io.U8(10, item.m_bySeparator);
    io.U8(11, item.m_byReserved);
}

// The set's fields. The level count at 1, the attribute record at 12 and the face name lengths at 52
// and 54 are handled by each direction.
template <class Io>
void BulletFields(Io& io, TLBullet& set) {
    io.U8(0, set.m_byHeader1);
    io.U8(2, set.m_byKind);
    io.U8(3, set.m_byHeader4);
    io.U32(4, set.m_dwReserved);
    io.U32(8, set.m_dwMask);
}

// A null text becomes an empty string, so Init may be given null for a missing prefix or suffix.
CString FromCp949(const char* text) {
    return text ? FromRecordText(reinterpret_cast<const BYTE*>(text), strlen(text)) : CString();
}

// Builds a text into a caller's buffer. Once a part does not fit whole, the text is cut there at a
// character boundary and nothing more is appended.
class BoundedText {
  public:
    // One byte is held back for the terminator. cbOut must be at least 1, because out[0] is
    // written at once; both callers check that first.
    BoundedText(char* out, int cbOut) : m_pOut(out), m_nMax(cbOut - 1) { out[0] = 0; }
    void Append(const char* text, size_t n) {
        size_t i = 0;
        while (!m_bCut && i < n) {
            // A lead byte and its trail byte are taken together. With cbOut 4 there is room for 3
            // bytes, so of two double-byte characters the first goes in and the second, which
            // would need 4, is left out whole. A lead byte at the very end counts as one byte.
            size_t w = IsDBCSLeadByte(BYTE(text[i])) && i + 1 < n ? 2 : 1;
            if (m_nLen + int(w) > m_nMax) {
                // The flag stays set across calls; otherwise a short suffix could still fit and
                // appear after a number that was cut.
                m_bCut = true;
                break;
            }
            memcpy(m_pOut + m_nLen, text + i, w);
            m_nLen += int(w);
            i += w;
        }
        m_pOut[m_nLen] = 0;
    }
    void Append(const std::string& text) { Append(text.data(), text.size()); }
    int Length() const { return m_nLen; }

  private:
    char* m_pOut;
    int m_nMax;
    int m_nLen = 0;
    bool m_bCut = false;
};

}  // namespace

// ---- TLBulletItem

TLBulletItem::TLBulletItem() {
    Reset();
}

TLBulletItem::~TLBulletItem() = default;

void TLBulletItem::Init(short numberPosition, short textIndent, WORD reserved, WORD code, BYTE style,
                        BYTE continuesUpper, BYTE separator, BYTE reservedByte, const char* prefix,
                        const char* suffix, const char* third) {
    m_nNumberPosition = numberPosition;
    m_nTextIndent = textIndent;
    m_wReserved = reserved;
    m_wCode = code;
    m_byStyle = style;
    m_byContinuesUpper = continuesUpper;
    m_bySeparator = separator;
    m_byReserved = reservedByte;
    m_strPrefix = FromCp949(prefix);
    m_strSuffix = FromCp949(suffix);
    m_strThird = FromCp949(third);
}

void TLBulletItem::Reset() {
    m_nNumberPosition = m_nTextIndent = 0;
    m_wReserved = m_wCode = 0;
    m_byStyle = m_byContinuesUpper = m_byReserved = 0;
    // The separator is the one field whose reset value is 1 and not 0.
    m_bySeparator = 1;
    m_strPrefix.Empty();
    m_strSuffix.Empty();
    m_strThird.Empty();
}

// Reserved fields count too, so FindOrAdd does not merge sets that would be stored differently.
BOOL TLBulletItem::IsEqual(const TLBulletItem& o) const {
    return m_nNumberPosition == o.m_nNumberPosition && m_nTextIndent == o.m_nTextIndent &&
           m_wReserved == o.m_wReserved && m_wCode == o.m_wCode && m_byStyle == o.m_byStyle &&
           m_byContinuesUpper == o.m_byContinuesUpper && m_bySeparator == o.m_bySeparator &&
           m_byReserved == o.m_byReserved && m_strPrefix == o.m_strPrefix && m_strSuffix == o.m_strSuffix &&
           m_strThird == o.m_strThird;
}

// Returns the length in bytes without the terminator. Prefix "(", a number formatted as 3 and
// suffix ")" give "(3)" and 3.
int TLBulletItem::MakeLevelString(char* out, int cbOut, int number, BOOL withPrefix, BOOL withSuffix) const {
    if (!out || cbOut < 1) return 0;
    BoundedText text(out, cbOut);
    if (withPrefix && !m_strPrefix.IsEmpty()) text.Append(ToRecordText(m_strPrefix));
    // A picture level adds neither a character nor a number, but its prefix and suffix still go
    // in.
    if (m_byStyle == BULLET_STYLE_CHAR) {
        char code[2];
        size_t n = 0;
        // The high byte goes first and zero bytes are dropped: 0xA1DC gives the bytes A1 DC,
        // 0x002A only 2A. Both bytes are passed in one Append so that a double-byte character is
        // kept or cut as a whole.
        if (m_wCode >> 8) code[n++] = char(m_wCode >> 8);
        if (m_wCode & 0xFF) code[n++] = char(m_wCode & 0xFF);
        text.Append(code, n);
    } else if (m_byStyle != BULLET_STYLE_PICTURE) {
        char num[NUMFMT_OUT_SIZE];
        int n = FormatNumber(number, num, m_byStyle);
        text.Append(num, size_t(n));
    }
    if (withSuffix && !m_strSuffix.IsEmpty()) text.Append(ToRecordText(m_strSuffix));
    return text.Length();
}

void TLBulletItem::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BULLETITEM);
    if (ar.IsStoring()) {
        // Converted before the lengths are written, since the record counts the bytes of the
        // converted text and not the characters of the CString.
        std::string texts[3] = {ToRecordText(m_strPrefix), ToRecordText(m_strSuffix),
                                ToRecordText(m_strThird)};
        block.AllocBody(kItemBodySize);
        TLFieldWriter out(block);
        BulletFields(out, *this);
        for (int i = 0; i < 3; ++i) block.SetDword(DWORD(12 + 4 * i), DWORD(texts[i].size()));
        std::string extra = texts[0] + texts[1] + texts[2];
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }

    block.Read(ar, kItemBodySize, IDS_ERR_READ_BULLETITEM);
    // Summed in 64 bits, because 32-bit lengths could wrap: 0xFFFFFFF0 + 0x20 would come out as
    // 0x10 and pass the check below.
    ULONGLONG lengths[3] = {block.GetDword(12), block.GetDword(16), block.GetDword(20)};
    if (lengths[0] + lengths[1] + lengths[2] > block.ExtraSize()) FailRecordRead(IDS_ERR_READ_BULLETITEM);
    TLFieldReader in(block);
    BulletFields(in, *this);
    CString* texts[3] = {&m_strPrefix, &m_strSuffix, &m_strThird};
    // The three texts stand back to back without terminators, so each one starts where the lengths
    // before it end.
    size_t offset = 0;
    for (int i = 0; i < 3; ++i) {
        *texts[i] = FromRecordText(block.Extra() + offset, size_t(lengths[i]));
        offset += size_t(lengths[i]);
    }
}

// ---- TLBullet

TLBullet::TLBullet() : m_pItems{} {
    // Reset deletes whatever m_pItems points to, so the pointers have to be null before it runs.
    Reset();
}

TLBullet::~TLBullet() {
    DeleteItems();
}

void TLBullet::DeleteItems() {
    // Walks every slot and not just the counted ones, and nulls each, so that a second call
    // deletes nothing twice.
    for (TLBulletItem*& item : m_pItems) {
        delete item;
        item = nullptr;
    }
    m_byLevelCount = 0;
}

void TLBullet::Reset() {
    DeleteItems();
    m_byHeader1 = m_byKind = m_byHeader4 = 0;
    m_dwReserved = 0;
    m_dwMask = 0;
    TLTextAtt::SetDefault(&m_textAtt);
    m_strHanFace.Empty();
    m_strLatFace.Empty();
}

// Takes ownership of the item in every case. A full set deletes it and returns the unchanged
// count, so the caller must not use the pointer afterwards unless the count grew.
int TLBullet::AddLevel(TLBulletItem* item) {
    if (m_byLevelCount >= BULLET_MAX_LEVELS) {
        delete item;
        return m_byLevelCount;
    }
    m_pItems[m_byLevelCount++] = item;
    return m_byLevelCount;
}

void TLBullet::Copy(const TLBullet& src) {
    // Copying a set onto itself has to stop here, since Reset would delete the levels about to be
    // copied.
    if (this == &src) return;
    Reset();
    m_byHeader1 = src.m_byHeader1;
    m_byKind = src.m_byKind;
    m_byHeader4 = src.m_byHeader4;
    m_dwReserved = src.m_dwReserved;
    m_dwMask = src.m_dwMask;
    m_textAtt = src.m_textAtt;
    m_strHanFace = src.m_strHanFace;
    m_strLatFace = src.m_strLatFace;
    for (int i = 0; i < src.m_byLevelCount && src.m_pItems[i]; ++i) {
        // Each level is duplicated, because both sets delete their own items.
        auto* item = new TLBulletItem;
        item->Copy(*src.m_pItems[i]);
        AddLevel(item);
    }
}

BOOL TLBullet::IsEqual(const TLBullet& o) const {
    if (m_byHeader1 != o.m_byHeader1 || m_byLevelCount != o.m_byLevelCount || m_byKind != o.m_byKind ||
        m_byHeader4 != o.m_byHeader4 || m_dwReserved != o.m_dwReserved || m_dwMask != o.m_dwMask ||
        !m_textAtt.IsSame(o.m_textAtt) || m_strHanFace != o.m_strHanFace || m_strLatFace != o.m_strLatFace)
        return FALSE;
    for (int i = 0; i < m_byLevelCount; ++i) {
        // A missing level makes the sets unequal, even when both lack it.
        if (!m_pItems[i] || !o.m_pItems[i] || !m_pItems[i]->IsEqual(*o.m_pItems[i])) return FALSE;
    }
    return TRUE;
}

// Copies to out just the attributes that m_dwMask selects. Faces are kept by name and looked up in
// the given font table, which adds them if needed, because a face index has meaning only within
// one table.
void TLBullet::ApplyToTextAtt(TLFontArray* fonts, TLTextAtt* out) const {
    if (!fonts || !out) return;
    DWORD mask = m_dwMask;
    if (mask & TAM_HANFACE) {
        out->m_wHanFace = fonts->FindOrAddFace(FindFaceOrDefault(m_strHanFace));
        // The bit is cleared so that ApplyMasked does not replace the index just found with the
        // one in m_textAtt.
        mask &= ~DWORD(TAM_HANFACE);
    }
    if (mask & TAM_LATFACE) {
        out->m_wLatFace = fonts->FindOrAddFace(FindFaceOrDefault(m_strLatFace));
        mask &= ~DWORD(TAM_LATFACE);
    }
    if (mask) TLTextAtt::ApplyMasked(out, &m_textAtt, &mask, 0);
}

// Walks up while a level is flagged as continuing the one above. With levels 1 and 2 flagged,
// level 2 starts at 0; with only level 2 flagged, it starts at 1. A level outside the set comes
// back unchanged.
int TLBullet::GetChainStartLevel(int level) const {
    if (level < 1 || level >= m_byLevelCount) return level;
    // Level 0 starts every chain; its own flag means nothing.
    while (level > 0 && m_pItems[level] && m_pItems[level]->m_byContinuesUpper) --level;
    return level;
}

// Counters are indexed by level, so the array must reach at least up to the given level. On bad
// arguments the buffer, if there is one, is left as an empty text.
int TLBullet::MakeItemString(char* out, int cbOut, int level, const int* counters, BOOL withPrefix,
                             BOOL withSuffix) const {
    if (!out || cbOut < 1) return 0;
    out[0] = 0;
    if (level < 0 || level >= m_byLevelCount || !counters) return 0;
    BoundedText text(out, cbOut);
    const int start = GetChainStartLevel(level);
    for (int i = start; i <= level; ++i) {
        if (!m_pItems[i]) break;
        char part[BULLET_TEXT_SIZE];
        // The two flags govern only the outer ends of the chain: inner prefixes and suffixes are
        // always shown. Counters 2, 1, 3 with "." as the suffix of the upper two levels give
        // "2.1.3" for level 2.
        int n = m_pItems[i]->MakeLevelString(part, sizeof part, counters[i], i == start ? withPrefix : TRUE,
                                             i == level ? withSuffix : TRUE);
        // A level without text ends the chain, and what was joined before it is still returned.
        if (n == 0) break;
        text.Append(part, size_t(n));
    }
    return text.Length();
}

// A set with several levels is never simple, nor is a single level that shows a number.
BOOL TLBullet::IsSimpleBullet() const {
    if (m_byLevelCount != 1 || !m_pItems[0]) return FALSE;
    return m_pItems[0]->m_byStyle == BULLET_STYLE_CHAR || m_pItems[0]->m_byStyle == BULLET_STYLE_PICTURE;
}

int TLBullet::GetStoredSize() const {
    return 80 + m_strHanFace.GetLength() + m_strLatFace.GetLength();
}

void TLBullet::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BULLETSET);
    if (ar.IsStoring()) {
        // The stored lengths are 16 bits.
        std::string han = ToRecordText(m_strHanFace, 0xFFFF);
        std::string lat = ToRecordText(m_strLatFace, 0xFFFF);
        BYTE att[TEXTATT_RECORD_SIZE];
        TLTextAtt::ToRecord(&m_textAtt, att);
        block.AllocBody(kSetBodySize);
        TLFieldWriter out(block);
        BulletFields(out, *this);
        block.SetByte(1, m_byLevelCount);
        block.SetBytes(12, att, TEXTATT_RECORD_SIZE);
        block.SetWord(52, WORD(han.size()));
        block.SetWord(54, WORD(lat.size()));
        std::string extra = han + lat;
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        // Slots below the level count are used without a null test, so AddLevel must not be given
        // a null item.
        for (int i = 0; i < m_byLevelCount; ++i) m_pItems[i]->Serialize(ar);
        return;
    }

    block.Read(ar, kSetBodySize, IDS_ERR_READ_BULLET);
    // Kept in a local because Reset sets m_byLevelCount to 0 and AddLevel counts it up again as
    // the levels arrive.
    BYTE count = block.GetByte(1);
    DWORD hanLen = block.GetWord(52);
    DWORD latLen = block.GetWord(54);
    // At most nine levels, and both faces inside the record.
    if (count > BULLET_MAX_LEVELS || hanLen + latLen > block.ExtraSize()) FailRecordRead(IDS_ERR_READ_BULLET);
    // The count and lengths are checked first, so that the old contents are dropped only for a
    // plausible header.
    Reset();
    TLFieldReader in(block);
    BulletFields(in, *this);
    BYTE att[TEXTATT_RECORD_SIZE];
    block.GetBytes(12, att, TEXTATT_RECORD_SIZE);
    TLTextAtt::FromRecord(&m_textAtt, att);
    m_strHanFace = FromRecordText(block.Extra(), hanLen);
    m_strLatFace = FromRecordText(block.Extra() + hanLen, latLen);
    for (int i = 0; i < count; ++i) {
        // Owned here until it is read, so an exception from the archive frees the half-read level.
        auto item = std::make_unique<TLBulletItem>();
        item->Serialize(ar);
        AddLevel(item.release());
    }
}

// ---- TLBulletArray

TLBulletArray::TLBulletArray()
    : m_nLastHit(-1), m_nLastUsedBullet(0), m_nCurrentNumbering(kDefaultNumbering) {}

TLBulletArray::~TLBulletArray() {
    DeleteAll();
}

void TLBulletArray::DeleteAll() {
    // RemoveAll drops only the pointers, so the sets must be deleted first. m_nLastHit is not
    // reset here, which is why FindOrAdd checks its range.
    for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<TLBullet*>(GetAt(i));
    RemoveAll();
}

// Returns the zero-based index of an equal set, adding a copy if there is none; the caller keeps
// its own set. A null set or a full table also gives 0, which is the index of the first set too.
WORD TLBulletArray::FindOrAdd(const TLBullet* set) {
    if (!set) return 0;
    int found = -1;
    // The last result is tried first, so repeated requests for one set skip the search.
    if (m_nLastHit >= 0 && m_nLastHit < GetSize() && GetBullet(m_nLastHit)->IsEqual(*set)) found = m_nLastHit;
    for (INT_PTR i = 0; found < 0 && i < GetSize(); ++i)
        if (GetBullet(i)->IsEqual(*set)) found = int(i);
    if (found < 0) {
        // Lines refer to a set by its index + 1 in 16 bits.
        if (GetSize() >= 0xFFFE) return 0;
        // The highest index handed out is 0xFFFD, so index + 1 still fits in 16 bits.
        auto* copy = new TLBullet;
        copy->Copy(*set);
        found = int(Add(copy));
    }
    m_nLastHit = found;
    return WORD(found);
}

// An index outside the array gives null at once, with no fallback. If the current set is a simple
// bullet, the default index replaces it for later calls as well, and null is returned when that
// set is a simple bullet too.
TLBullet* TLBulletArray::GetCurrentNumbering() {
    if (m_nCurrentNumbering < 0 || m_nCurrentNumbering >= GetSize()) return nullptr;
    TLBullet* set = GetBullet(m_nCurrentNumbering);
    if (set && !set->IsSimpleBullet()) return set;
    m_nCurrentNumbering = kDefaultNumbering;
    set = GetBullet(m_nCurrentNumbering);
    return set && !set->IsSimpleBullet() ? set : nullptr;
}

int TLBulletArray::GetStoredSize() const {
    int size = 28;
    for (INT_PTR i = 0; i < GetSize(); ++i) size += GetBullet(i)->GetStoredSize();
    return size;
}

void TLBulletArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BULLETARRAY);
    if (ar.IsStoring()) {
        block.AllocBody(kTableBodySize);
        block.SetDword(0, DWORD(GetSize()));
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i) GetBullet(i)->Serialize(ar);
        return;
    }

    DeleteAll();
    block.Read(ar, kTableBodySize, IDS_ERR_READ_BULLETARRAY);
    // A set takes at least 13 + 56 = 69 bytes, so a count of 100 needs 6900 bytes left in the
    // archive. This turns a damaged count away before any set is built.
    DWORD n = block.GetDword(0);
    if (n >= 0xFFFE || ULONGLONG(n) * kMinSetRecord > ar.GetBytesLeft())
        FailRecordRead(IDS_ERR_READ_BULLETARRAY);
    for (DWORD i = 0; i < n; ++i) {
        auto set = std::make_unique<TLBullet>();
        set->Serialize(ar);
        // Added only once it is read completely, so a set that fails halfway never enters the
        // array.
        Add(set.release());
    }
}
