// Tagged record blocks: the envelope in which every stored object is written.
//
// A block is a u32 tag, a u32 total length (fixed + variable part), a u32 variable-part length, the
// fixed part, the variable part and one byte holding the sum of all fixed and variable bytes mod 256.
// All integers are little-endian. A reader that knows a shorter fixed part than was stored uses its
// prefix; one that knows a longer part sees the missing bytes as zero.
#pragma once

#include "platform/win/types.h"

class CArchive;

struct TLRecord {
    DWORD tag;        // before ReadRecord: the expected tag, 0 accepts any
    DWORD bodySize;   // before ReadRecord: the fixed-part length the caller knows; after: the stored one
    DWORD extraSize;  // variable-part length
    BYTE* body;       // owned by the descriptor until a caller takes it (and clears the pointer)
    BYTE* extra;      // likewise
    BYTE sum;
};

// A zeroed descriptor, or nullptr when memory runs out (the out-of-memory message has been shown).
TLRecord* AllocRecord();
// Frees the buffers the descriptor still points to, then the descriptor; a caller that keeps a
// buffer sets its pointer to nullptr first. Ignores nullptr.
void FreeRecord(TLRecord* rec);

// Reads one block. Returns 1 when it was read whole and its sum matches, 0 when the archive ends
// inside it, a length exceeds what the archive still holds, memory runs out or the sum differs.
// Throws CUserException for an unusable header: total 0, total below the variable length, or a tag
// other than the expected one. A fixed part (with its zero fill up to the known length) that fits
// in the caller's spare buffer is read into it rather than into one from the heap: the caller then
// keeps rec->body from being freed.
int ReadRecord(CArchive& ar, TLRecord* rec, BYTE* spare = nullptr, DWORD spareSize = 0);

// Writes one block; throws CUserException when the fixed part is empty.
void WriteRecord(CArchive& ar, TLRecord* rec);

// Reads a little-endian u32 from the archive buffer, filling the buffer first when fewer than four
// bytes remain in it.
DWORD ReadArchiveDword(CArchive& ar);

// Storing only: writes the zero placeholder block of a document-wide record that the current
// generation no longer fills. Unknown tags show a message and throw CUserException.
void WriteDummyElement(CArchive& ar, DWORD tag);
