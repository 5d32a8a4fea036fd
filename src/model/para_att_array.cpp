/*
 * Hands out indices to paragraph attributes, reusing an equal entry where one exists, and stores
 * the table as an array record followed by one record per entry. The array record carries the
 * count and the default entry, and loading replaces the default as well as the entries. An index
 * is a position in the table, so storing and loading keep the entry order.
 */
#include "model/para_att_array.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLParaAttArray, CObject, 0)

namespace {

const DWORD kArrayTag = 0x11011500;
const DWORD kElementTag = 0x11011501;
const DWORD kArrayBodySize = 100;
const DWORD kElementBodySize = 96;
// Header, at least one body byte and the sum: what an element record takes at the least.
const ULONGLONG kMinElementRecord = 14;

[[noreturn]] void FailRead() {
    AfxMessageBox(IDS_ERR_READ_PARAATT, MB_OK, UINT(-1));
    AfxThrowUserException();
}

}  // namespace

TLParaAttArray::TLParaAttArray() : m_nLastHit(0) {
    TLParaAtt::SetDefault(&m_paraDefault);
    Add(m_paraDefault);
}

WORD TLParaAttArray::FindOrAdd(const TLParaAtt* att) {
    UINT n = UINT(GetSize());
    // The last hit is tried before the linear scan; the bound check covers an index left over from
    // a longer table.
    if (m_nLastHit < n && m_data[m_nLastHit].IsSame(*att)) return WORD(m_nLastHit);
    for (UINT i = 0; i < n; ++i) {
        if (m_data[i].IsSame(*att)) {
            m_nLastHit = i;
            return WORD(i);
        }
    }
    // Entries take indices 0 to 65,534, so 65,535 stays free to mean that none was given.
    if (n >= PARAATT_MAX_COUNT) return PARAATT_NO_INDEX;
    Add(*att);
    m_nLastHit = n;
    return WORD(n);
}

const TLParaAtt& TLParaAttArray::GetAtOrDefault(int nIndex) const {
    return nIndex >= 0 && nIndex < GetSize() ? m_data[size_t(nIndex)] : m_paraDefault;
}

void TLParaAttArray::SerializeElement(TLParaAtt* att, CArchive& ar) {
    TLRecordBlock block(kElementTag);
    BYTE body[PARAATT_RECORD_SIZE];
    if (ar.IsStoring()) {
        TLParaAtt::ToRecord(att, body);
        block.AllocBody(kElementBodySize);
        block.SetBytes(0, body, PARAATT_RECORD_SIZE);
        block.Write(ar);
    } else {
        block.Read(ar, kElementBodySize, IDS_ERR_READ_PARAATT);
        block.GetBytes(0, body, PARAATT_RECORD_SIZE);
        TLParaAtt::FromRecord(att, body);
    }
}

void TLParaAttArray::Serialize(CArchive& ar) {
    TLRecordBlock block(kArrayTag);
    BYTE att[PARAATT_RECORD_SIZE];
    if (ar.IsStoring()) {
        TLParaAtt::ToRecord(&m_paraDefault, att);
        block.AllocBody(kArrayBodySize);
        block.SetDword(0, DWORD(GetSize()));
        block.SetBytes(4, att, PARAATT_RECORD_SIZE);
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i) SerializeElement(&m_data[size_t(i)], ar);
        return;
    }

    block.Read(ar, kArrayBodySize, IDS_ERR_READ_PARAATT);
    // The check below multiplies in 64 bits, so a huge count cannot wrap past it; 10 entries need
    // at least 140 bytes left.
    DWORD n = block.GetDword(0);
    block.GetBytes(4, att, PARAATT_RECORD_SIZE);
    TLParaAtt::FromRecord(&m_paraDefault, att);
    // Line indices are 16 bits, and every element needs a record of its own in what is left.
    if (n > PARAATT_MAX_COUNT || n * kMinElementRecord > ar.GetBytesLeft()) FailRead();
    RemoveAll();
    m_nLastHit = 0;
    // Appending without FindOrAdd keeps entry i at index i even when two are equal; merging them
    // would shift the later indices.
    for (DWORD i = 0; i < n; ++i) {
        TLParaAtt element;
        SerializeElement(&element, ar);
        Add(element);
    }
}
