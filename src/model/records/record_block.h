// The protocol every Serialize follows around a record block: one descriptor per call, fields of the
// fixed part at the offsets the class knows, read failures shown with the class's own message.
#pragma once

#include "model/base/byte_order.h"
#include "model/records/record.h"
#include "platform/win/types.h"

// A failed read of a stored object: its message (string-table id, OK button), then the user
// exception that the document reader catches.
[[noreturn]] void FailRecordRead(UINT idMessage);

class TLRecordBlock {
  public:
    // The descriptor lives in the block: only its buffers come from the heap.
    explicit TLRecordBlock(DWORD tag);
    ~TLRecordBlock();
    TLRecordBlock(const TLRecordBlock&) = delete;
    TLRecordBlock& operator=(const TLRecordBlock&) = delete;

    // Loading. Reads the block with the tag given at construction (0 accepts any) and the fixed-part
    // length the class knows. On a failed read shows message idFailure (string-table id, OK button)
    // and throws CUserException; header errors throw CUserException without a message.
    void Read(CArchive& ar, DWORD knownSize, UINT idFailure);
    // Like Read, but a failed read returns 0 without a message.
    int TryRead(CArchive& ar, DWORD knownSize);

    DWORD Tag() const { return m_pRec->tag; }
    DWORD StoredSize() const { return m_pRec->bodySize; }
    DWORD ExtraSize() const { return m_pRec->extraSize; }
    const BYTE* Body() const { return m_pRec->body; }
    const BYTE* Extra() const { return m_pRec->extra; }

    // Little-endian fields of the fixed part; bytes beyond what was stored read as 0.
    BYTE GetByte(DWORD offset) const { return offset < m_nCapacity ? m_pRec->body[offset] : 0; }
    WORD GetWord(DWORD offset) const {
        if (offset < m_nCapacity && m_nCapacity - offset >= 2) return GetW(m_pRec->body + offset);
        return WORD(GetByte(offset) | GetByte(offset + 1) << 8);
    }
    DWORD GetDword(DWORD offset) const {
        if (offset < m_nCapacity && m_nCapacity - offset >= 4) return GetDw(m_pRec->body + offset);
        return DWORD(GetWord(offset)) | DWORD(GetWord(offset + 2)) << 16;
    }
    short GetShort(DWORD offset) const { return short(GetWord(offset)); }
    LONG GetLong(DWORD offset) const { return LONG(GetDword(offset)); }
    void GetBytes(DWORD offset, void* dst, DWORD count) const;

    // Hands a buffer over to the caller (release with free()); the block no longer owns it.
    BYTE* TakeBody();
    BYTE* TakeExtra();

    // Storing. The fixed part starts zeroed; setting a field outside it is an internal error and
    // throws CUserException.
    void AllocBody(DWORD size);
    void SetByte(DWORD offset, BYTE value);
    void SetWord(DWORD offset, WORD value);
    void SetDword(DWORD offset, DWORD value);
    void SetShort(DWORD offset, short value) { SetWord(offset, WORD(value)); }
    void SetLong(DWORD offset, LONG value) { SetDword(offset, DWORD(value)); }
    void SetBytes(DWORD offset, const void* src, DWORD count);
    // Copies the variable part.
    void SetExtra(const void* data, DWORD count);
    void Write(CArchive& ar);

    TLRecord* Get() { return m_pRec; }

  private:
    // Most fixed parts read (a line's nodes among them) fit in the block itself rather than in a
    // buffer from the heap.
    static constexpr DWORD kInlineBody = 1024;

    void FreeBody();

    TLRecord m_rec = {};
    TLRecord* const m_pRec = &m_rec;
    DWORD m_nCapacity = 0;       // length of the fixed-part buffer
    BYTE m_inline[kInlineBody];  // the fixed part read, when it fits
};
