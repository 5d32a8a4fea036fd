#include "model/records/legacy_records.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

}  // namespace

void TLRec11012200::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Nothing of the settings is kept: the record goes out empty, its pieces of length 0.
        TLRecordBlock block(TAG_TEXTART_SETTINGS);
        block.AllocBody(48);
        block.Write(ar);
        return;
    }
    TLRecordBlock block(TAG_TEXTART_SETTINGS);
    if (!block.TryRead(ar, 48)) AfxThrowUserException();
    m_bRead = TRUE;
}

void TLRec11040000::Serialize(CArchive& ar) {
    const DWORD kListSize = 8;
    const DWORD kItemSize = 4;
    if (ar.IsStoring()) {
        TLRecordBlock list(TAG_OLD_LIST);
        list.AllocBody(kListSize);
        if (!m_list.empty())
            list.SetBytes(0, m_list.data(), DWORD(std::min<size_t>(m_list.size(), kListSize)));
        list.SetDword(4, DWORD(m_items.size()));
        list.Write(ar);
        for (const std::vector<BYTE>& body : m_items) {
            TLRecordBlock item(TAG_OLD_LIST_ITEM);
            item.AllocBody(kItemSize);
            if (!body.empty()) item.SetBytes(0, body.data(), DWORD(std::min<size_t>(body.size(), kItemSize)));
            item.Write(ar);
        }
        return;
    }
    Free();
    TLRecordBlock block(TAG_OLD_LIST);
    if (!block.TryRead(ar, kListSize)) AfxThrowUserException();
    m_nItems = block.GetDword(4);
    m_list.resize(kListSize);
    block.GetBytes(0, m_list.data(), kListSize);
    if (ULONGLONG(m_nItems) * kLegacyRecordsMinBlock > ar.GetBytesLeft()) AfxThrowUserException();
    for (DWORD i = 0; i < m_nItems; ++i) {
        TLRecordBlock item(TAG_OLD_LIST_ITEM);
        if (!item.TryRead(ar, kItemSize)) AfxThrowUserException();
        std::vector<BYTE> body(kItemSize);
        item.GetBytes(0, body.data(), kItemSize);
        m_items.push_back(std::move(body));
    }
}

void TLRec16000000::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The record alone: no items are kept, so none are announced.
        TLRecordBlock block(TAG_OLD_PAGE);
        block.AllocBody(69);
        block.Write(ar);
        return;
    }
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
