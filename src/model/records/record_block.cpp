#include "model/records/record_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/base/mem_helpers.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"

TLRecordBlock::TLRecordBlock(DWORD tag) {
    m_rec.tag = tag;
}

TLRecordBlock::~TLRecordBlock() {
    std::free(m_rec.body);
    std::free(m_rec.extra);
}

int TLRecordBlock::TryRead(CArchive& ar, DWORD knownSize) {
    std::free(m_pRec->body);
    std::free(m_pRec->extra);
    m_pRec->body = m_pRec->extra = nullptr;
    m_pRec->bodySize = knownSize;
    int ok = ReadRecord(ar, m_pRec);
    m_nCapacity = m_pRec->body ? std::max(knownSize, m_pRec->bodySize) : 0;
    return ok;
}

void FailRecordRead(UINT idMessage) {
    AfxMessageBox(idMessage, MB_OK, UINT(-1));
    AfxThrowUserException();
}

void TLRecordBlock::Read(CArchive& ar, DWORD knownSize, UINT idFailure) {
    if (TryRead(ar, knownSize)) return;
    if (idFailure) FailRecordRead(idFailure);
    AfxThrowUserException();
}

BYTE TLRecordBlock::GetByte(DWORD offset) const {
    return offset < m_nCapacity ? m_pRec->body[offset] : 0;
}

WORD TLRecordBlock::GetWord(DWORD offset) const {
    return WORD(GetByte(offset) | GetByte(offset + 1) << 8);
}

DWORD TLRecordBlock::GetDword(DWORD offset) const {
    return DWORD(GetWord(offset)) | DWORD(GetWord(offset + 2)) << 16;
}

void TLRecordBlock::GetBytes(DWORD offset, void* dst, DWORD count) const {
    BYTE* out = static_cast<BYTE*>(dst);
    for (DWORD i = 0; i < count; ++i) out[i] = GetByte(offset + i);
}

BYTE* TLRecordBlock::TakeBody() {
    BYTE* p = m_pRec->body;
    m_pRec->body = nullptr;
    m_nCapacity = 0;
    return p;
}

BYTE* TLRecordBlock::TakeExtra() {
    BYTE* p = m_pRec->extra;
    m_pRec->extra = nullptr;
    return p;
}

void TLRecordBlock::AllocBody(DWORD size) {
    BYTE* body = static_cast<BYTE*>(CheckedCalloc(1, size));
    if (!body) AfxThrowUserException();
    std::free(m_pRec->body);
    m_pRec->body = body;
    m_pRec->bodySize = size;
    m_nCapacity = size;
}

void TLRecordBlock::SetBytes(DWORD offset, const void* src, DWORD count) {
    if (offset > m_nCapacity || count > m_nCapacity - offset) AfxThrowUserException();
    std::memcpy(m_pRec->body + offset, src, count);
}

void TLRecordBlock::SetByte(DWORD offset, BYTE value) {
    SetBytes(offset, &value, 1);
}

void TLRecordBlock::SetWord(DWORD offset, WORD value) {
    BYTE b[2] = {BYTE(value), BYTE(value >> 8)};
    SetBytes(offset, b, 2);
}

void TLRecordBlock::SetDword(DWORD offset, DWORD value) {
    BYTE b[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    SetBytes(offset, b, 4);
}

void TLRecordBlock::SetExtra(const void* data, DWORD count) {
    std::free(m_pRec->extra);
    m_pRec->extra = nullptr;
    m_pRec->extraSize = 0;
    if (!count) return;
    BYTE* extra = static_cast<BYTE*>(CheckedCalloc(1, count));
    if (!extra) AfxThrowUserException();
    std::memcpy(extra, data, count);
    m_pRec->extra = extra;
    m_pRec->extraSize = count;
}

void TLRecordBlock::Write(CArchive& ar) {
    WriteRecord(ar, m_pRec);
}
