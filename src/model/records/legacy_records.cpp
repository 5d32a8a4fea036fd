#include "model/records/legacy_records.h"

#include <cstdlib>

#include "model/base/mem_helpers.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

TLRec11012000::TLRec11012000() {
    m_pBody = static_cast<BYTE*>(CheckedCalloc(1, m_nSize));
}

TLRec11012000::~TLRec11012000() {
    std::free(m_pBody);
}

void TLRec11012000::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_ATTR_END_TAIL);
    if (ar.IsLoading()) {
        // Read with the known length, so the held buffer always has the m_nSize bytes written back.
        if (!block.TryRead(ar, m_nSize)) AfxThrowUserException();
        std::free(m_pBody);
        m_pBody = block.TakeBody();
    } else if (m_pBody) {
        block.AllocBody(m_nSize);
        block.SetBytes(0, m_pBody, m_nSize);
        block.Write(ar);
    }
}

namespace {

// The smallest block: a header of three words, one fixed byte and the sum.
const ULONGLONG kLegacyRecordsMinBlock = 14;

// Reads count blocks with the tag; a count that the archive cannot hold is a damaged record.
void ReadItems(CArchive& ar, DWORD tag, DWORD count) {
    if (ULONGLONG(count) * kLegacyRecordsMinBlock > ar.GetBytesLeft()) AfxThrowUserException();
    for (DWORD i = 0; i < count; ++i) {
        TLRecordBlock item(tag);
        if (!item.TryRead(ar, 0)) AfxThrowUserException();
    }
}

}  // namespace

void TLRec11012200::Serialize(CArchive& ar) {
    if (!ar.IsLoading()) return;
    TLRecordBlock block(TAG_TEXTART_SETTINGS);
    if (!block.TryRead(ar, 48)) AfxThrowUserException();
    m_bRead = TRUE;
}

void TLRec11040000::Serialize(CArchive& ar) {
    if (!ar.IsLoading()) return;
    TLRecordBlock block(TAG_OLD_LIST);
    if (!block.TryRead(ar, 8)) AfxThrowUserException();
    m_nItems = block.GetDword(4);
    ReadItems(ar, TAG_OLD_LIST_ITEM, m_nItems);
}

void TLRec16000000::Serialize(CArchive& ar) {
    if (!ar.IsLoading()) return;
    TLRecordBlock block(TAG_OLD_PAGE);
    if (!block.TryRead(ar, 69)) AfxThrowUserException();
    m_nItems = block.GetDword(36);
    if (ULONGLONG(m_nItems) * kLegacyRecordsMinBlock > ar.GetBytesLeft()) AfxThrowUserException();
    // An item whose sum fails is dropped and the page goes on; a wrong tag still ends it.
    for (DWORD i = 0; i < m_nItems; ++i) {
        TLRecordBlock item(TAG_OLD_PAGE_ITEM);
        item.TryRead(ar, 0);
    }
}
