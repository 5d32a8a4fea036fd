/*
 * Carries one block between an archive and the fields of a class: loading fills the descriptor,
 * from which values are then picked by offset; storing allocates a zeroed fixed part, sets fields
 * in it and writes it. The fixed part lives either in m_inline or on the heap, and the Get and Set
 * calls check their offsets against m_nCapacity, the length of whichever buffer is in use.
 */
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
    FreeBody();
    std::free(m_rec.extra);
}

void TLRecordBlock::FreeBody() {
    // A body that fitted was read into m_inline, which is part of this object and must not reach
    // free().
    if (m_pRec->body != m_inline) std::free(m_pRec->body);
    m_pRec->body = nullptr;
}

int TLRecordBlock::TryRead(CArchive& ar, DWORD knownSize) {
    FreeBody();
    std::free(m_pRec->extra);
    m_pRec->extra = nullptr;
    m_pRec->bodySize = knownSize;
    int ok = ReadRecord(ar, m_pRec, m_inline, kInlineBody);
    // ReadRecord zero-fills up to the known length, so the buffer is as long as the larger of the
    // two: 24 known and 16 stored give 24.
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

void TLRecordBlock::GetBytes(DWORD offset, void* dst, DWORD count) const {
    BYTE* out = static_cast<BYTE*>(dst);
    // Testing the offset first keeps the subtraction from wrapping. With 24 bytes held, 8 asked
    // for at offset 20 become 4 copied and 4 zeroed.
    const DWORD have = offset < m_nCapacity ? std::min(count, m_nCapacity - offset) : 0;
    if (have) std::memcpy(out, m_pRec->body + offset, have);
    if (have < count) std::memset(out + have, 0, count - have);
}

BYTE* TLRecordBlock::TakeBody() {
    BYTE* p = m_pRec->body;
    if (p == m_inline) {
        // The caller frees what it takes: a buffer of its own, as long as the one read.
        p = static_cast<BYTE*>(std::malloc(m_nCapacity));
        if (!p) AfxThrowMemoryException();
        std::memcpy(p, m_inline, m_nCapacity);
    }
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
    // Allocated before the old body is freed, so a failure leaves the block as it was.
    BYTE* body = static_cast<BYTE*>(CheckedCalloc(1, size));
    if (!body) AfxThrowUserException();
    FreeBody();
    m_pRec->body = body;
    m_pRec->bodySize = size;
    m_nCapacity = size;
}

void TLRecordBlock::SetBytes(DWORD offset, const void* src, DWORD count) {
    // Comparing count with the room left avoids the sum offset + count, which could wrap and pass
    // the check.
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
    // The old part goes before the copy is made, so data must not point into it.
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
