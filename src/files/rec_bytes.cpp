#include "files/rec_bytes.h"

#include <algorithm>
#include <cstring>

#include "model/records/record.h"
#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

BYTE TLRecBytes::Byte(DWORD offset) const {
    return offset < body.size() ? body[offset] : 0;
}

WORD TLRecBytes::Word(DWORD offset) const {
    return WORD(Byte(offset) | Byte(offset + 1) << 8);
}

DWORD TLRecBytes::Dword(DWORD offset) const {
    return DWORD(Word(offset)) | DWORD(Word(offset + 2)) << 16;
}

void TLRecBytes::SetByte(DWORD offset, BYTE value) {
    if (offset >= body.size()) AfxThrowUserException();
    body[offset] = value;
}

void TLRecBytes::SetWord(DWORD offset, WORD value) {
    SetByte(offset, BYTE(value));
    SetByte(offset + 1, BYTE(value >> 8));
}

void TLRecBytes::SetDword(DWORD offset, DWORD value) {
    SetWord(offset, WORD(value));
    SetWord(offset + 2, WORD(value >> 16));
}

WORD TLRecBytes::ExtraWord(size_t offset) const {
    if (offset + 2 > extra.size()) return 0;
    return WORD(extra[offset] | extra[offset + 1] << 8);
}

void TLRecBytes::Store(CArchive& ar, DWORD tag, DWORD bodySize, TLRecExtra rule) const {
    if (body.empty() || body.size() < bodySize) AfxThrowUserException();
    if (rule.written && rule.length != extra.size()) AfxThrowUserException();
    TLRecord rec = {};
    rec.tag = tag;
    rec.bodySize = bodySize;
    rec.body = const_cast<BYTE*>(body.data());
    if (rule.written && !extra.empty()) {
        rec.extraSize = DWORD(extra.size());
        rec.extra = const_cast<BYTE*>(extra.data());
    }
    WriteRecord(ar, &rec);
}

void TLRecBytes::Load(CArchive& ar, DWORD tag, DWORD bodySize) {
    TLRecordBlock block(tag);
    if (!block.TryRead(ar, bodySize)) AfxThrowUserException();
    const BYTE* b = block.Body();
    body.assign(std::max(bodySize, block.StoredSize()), 0);
    if (b && block.StoredSize()) std::memcpy(body.data(), b, block.StoredSize());
    extra.assign(block.Extra(), block.Extra() + block.ExtraSize());
}

void TLRecBytes::Serialize(CArchive& ar, DWORD tag, DWORD bodySize, TLRecExtra rule) {
    if (ar.IsStoring())
        Store(ar, tag, bodySize, rule);
    else
        Load(ar, tag, bodySize);
}

void CheckRecCount(CArchive& ar, ULONGLONG count, ULONGLONG minBytes) {
    if (count > ar.GetBytesLeft() / std::max<ULONGLONG>(minBytes, 1)) AfxThrowUserException();
}
