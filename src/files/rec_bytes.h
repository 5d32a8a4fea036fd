// One tagged record block of the conversion's record model, kept as bytes: the model copies what the
// conversion built and writes it with the tags and lengths of the current generation, never
// interpreting it.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CArchive;

// What a record's rule gives for its extra part: the computed length, or "no extra part is written".
struct TLRecExtra {
    static TLRecExtra None() { return {0, false}; }
    static TLRecExtra Length(ULONGLONG n) { return {n, true}; }
    ULONGLONG length;
    bool written;
};

struct TLRecBytes {
    std::vector<BYTE> body;   // empty: no body (the holder cannot be stored)
    std::vector<BYTE> extra;  // empty: no extra part

    bool HasBody() const { return !body.empty(); }
    void Init() { Free(); }
    void Free() {
        body.clear();
        extra.clear();
    }
    // A zeroed body of the size.
    void Alloc(DWORD size) { body.assign(size, 0); }

    // Little-endian fields of the body; bytes beyond it read as 0, a field set beyond it throws
    // CUserException.
    BYTE Byte(DWORD offset) const;
    WORD Word(DWORD offset) const;
    DWORD Dword(DWORD offset) const;
    void SetByte(DWORD offset, BYTE value);
    void SetWord(DWORD offset, WORD value);
    void SetDword(DWORD offset, DWORD value);
    // Fields of the extra part, in the same manner.
    WORD ExtraWord(size_t offset) const;

    // Storing writes the block: tag, the fixed body size, and the extra length the record's rule
    // gives. A holder without a body, a body shorter than the fixed size, or a rule whose length is
    // not the extra part held throws CUserException: the block never claims bytes it does not carry.
    // Loading reads a block of the tag into the holder (a body shorter than the fixed size is padded
    // with zeros); a failed read throws CUserException without a message.
    void Serialize(CArchive& ar, DWORD tag, DWORD bodySize, TLRecExtra rule);
    void Store(CArchive& ar, DWORD tag, DWORD bodySize, TLRecExtra rule) const;
    void Load(CArchive& ar, DWORD tag, DWORD bodySize);
};

// The base of the polymorphic holders (pages, frames, drawing objects, tables, contents): each writes
// or reads its records through Serialize.
class TLRecObject {
  public:
    TLRecObject() = default;
    virtual ~TLRecObject() = default;
    TLRecObject(const TLRecObject&) = delete;
    TLRecObject& operator=(const TLRecObject&) = delete;
    virtual void Serialize(CArchive& ar) = 0;
};

// A count read from the archive must fit in what it still holds, each counted item taking at least
// minBytes: otherwise CUserException. Counts are taken in 64 bits.
void CheckRecCount(CArchive& ar, ULONGLONG count, ULONGLONG minBytes);

// The smallest stored block: twelve header bytes, one body byte and the sum.
const ULONGLONG kRecMinBlock = 14;
