/*
 * Finds, appends and stores character attributes that are addressed by index. FindOrAdd scans the
 * table behind a one-entry cache, m_nLastHit, and GetAtOrDefault answers an index outside the
 * table with m_attDefault. Serialize writes one record with the count and the default, then a
 * record per entry, and reads them back in the same order.
 */
#include "model/text_att_array.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLTextAttArray, CObject, 0)

namespace {

const DWORD kArrayTag = 0x11011200;
const DWORD kElementTag = 0x11011201;
// The body is a DWORD count at offset 0 and the default attribute at offset 4.
const DWORD kArrayBodySize = 4 + TEXTATT_RECORD_SIZE;
// Header, at least one body byte and the sum: what an element record takes at the least.
const ULONGLONG kMinElementRecord = 14;

[[noreturn]] void FailRead() {
    AfxMessageBox(IDS_ERR_READ_TEXTATT, MB_OK, UINT(-1));
    AfxThrowUserException();
}

}  // namespace

TLTextAttArray::TLTextAttArray() : m_nLastHit(0) {
    TLTextAtt::SetDefault(&m_attDefault);
    Add(m_attDefault);
}

WORD TLTextAttArray::FindOrAdd(const TLTextAtt* att) {
    UINT n = UINT(GetSize());
    // The bound test comes first, so a cached index is never used beyond the current size.
    if (m_nLastHit < n && m_data[m_nLastHit].IsSame(*att)) return WORD(m_nLastHit);
    for (UINT i = 0; i < n; ++i) {
        if (m_data[i].IsSame(*att)) {
            m_nLastHit = i;
            return WORD(i);
        }
    }
    // The last entry that can be added gets index 0xFFFE, which keeps 0xFFFF free to mean no
    // index.
    if (n >= TEXTATT_MAX_COUNT) return TEXTATT_NO_INDEX;
    Add(*att);
    m_nLastHit = n;
    return WORD(n);
}

const TLTextAtt& TLTextAttArray::GetAtOrDefault(int nIndex) const {
    return nIndex >= 0 && nIndex < GetSize() ? m_data[size_t(nIndex)] : m_attDefault;
}

void TLTextAttArray::SerializeElement(TLTextAtt* att, CArchive& ar) {
    TLRecordBlock block(kElementTag);
    if (ar.IsStoring()) {
        BYTE body[TEXTATT_RECORD_SIZE];
        TLTextAtt::ToRecord(att, body);
        block.AllocBody(TEXTATT_RECORD_SIZE);
        block.SetBytes(0, body, TEXTATT_RECORD_SIZE);
        block.Write(ar);
    } else {
        block.Read(ar, TEXTATT_RECORD_SIZE, IDS_ERR_READ_TEXTATT);
        BYTE body[TEXTATT_RECORD_SIZE];
        block.GetBytes(0, body, TEXTATT_RECORD_SIZE);
        TLTextAtt::FromRecord(att, body);
    }
}

void TLTextAttArray::Serialize(CArchive& ar) {
    TLRecordBlock block(kArrayTag);
    if (ar.IsStoring()) {
        BYTE att[TEXTATT_RECORD_SIZE];
        TLTextAtt::ToRecord(&m_attDefault, att);
        block.AllocBody(kArrayBodySize);
        block.SetDword(0, DWORD(GetSize()));
        block.SetBytes(4, att, TEXTATT_RECORD_SIZE);
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i) SerializeElement(&m_data[size_t(i)], ar);
        return;
    }

    block.Read(ar, kArrayBodySize, IDS_ERR_READ_TEXTATT);
    // The count comes from the file. The size test below multiplies it in 64 bits, so a huge value
    // cannot wrap round and pass.
    DWORD n = block.GetDword(0);
    BYTE att[TEXTATT_RECORD_SIZE];
    block.GetBytes(4, att, TEXTATT_RECORD_SIZE);
    TLTextAtt::FromRecord(&m_attDefault, att);
    // Node indices are 16 bits, and every element needs a record of its own in what is left.
    if (n > TEXTATT_MAX_COUNT || n * kMinElementRecord > ar.GetBytesLeft()) FailRead();
    // The entry added by the constructor has to go, or the entries read would sit one index too
    // high.
    RemoveAll();
    m_nLastHit = 0;
    for (DWORD i = 0; i < n; ++i) {
        TLTextAtt element;
        SerializeElement(&element, ar);
        Add(element);
    }
}
