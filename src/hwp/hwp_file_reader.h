// The logical file of an HWP document: the bytes the importer reads, as if the document were stored
// uncompressed. A compressed body (raw DEFLATE behind the information block, then its CRC-32 and
// length) is inflated once when the file is opened; reads are copies out of the logical file. A
// compressed body whose stream or trailer is damaged (a file cut short by a download) still opens:
// its logical file holds what could be inflated, and the reader says that it is damaged.
#pragma once

#include "platform/win/types.h"

// Open and Read results.
enum HwpReaderError {
    HWP_READER_OK = 0,
    HWP_READER_CANNOT_OPEN = 1,  // the file could not be opened
    HWP_READER_BAD_DATA = 2,     // a short header, a damaged or oversized body, a trailer that disagrees
    HWP_READER_BAD_SEEK = 3,     // a read outside the logical file
};

// Fixed places of the file's front: signature, document information and summary.
const DWORD kHwpHeaderSize = 1166;
const DWORD kHwpCompressedFlagOffset = 154;
const DWORD kHwpInfoBlockLengthOffset = 156;
// The largest logical file taken.
const DWORD kHwpMaxLogicalSize = 256u * 1024 * 1024;

class HwpFileReader {
  public:
    HwpFileReader() = default;
    ~HwpFileReader() { Close(); }
    HwpFileReader(const HwpFileReader&) = delete;
    HwpFileReader& operator=(const HwpFileReader&) = delete;

    // Reads the file and makes its logical file; HWP_READER_OK or the error, the reader closed then.
    int Open(LPCWSTR path);
    // The same from bytes in memory.
    int OpenBytes(const BYTE* bytes, size_t size);
    // Size of the logical file, 0 when closed.
    DWORD GetSize() const { return m_nSize; }
    // Copies up to count bytes at offset; *delivered is what was copied (the part inside the file).
    int Read(DWORD offset, DWORD count, BYTE* destination, DWORD* delivered);
    // Frees the logical file.
    void Close();

    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsCompressed() const { return m_bCompressed; }
    // The whole logical file; null when closed.
    const BYTE* Data() const { return m_bOpen ? m_pLogical : nullptr; }
    int GetError() const { return m_nError; }
    // The compressed body's stream ended early or broke, or its trailer is missing or disagrees.
    BOOL IsDamaged() const { return m_bDamaged; }
    // The room the logical file holds, its size and what was taken beyond it.
    size_t Room() const { return m_nCapacity; }

  private:
    int Fail(int error);
    // Appends the inflated body of the compressed bytes, once, and checks the trailer behind them;
    // what inflates before damage is kept and the reader marked damaged. stated: the room holds the
    // length the file states, which a whole body fills in one call. An error only when the body
    // grows beyond the logical limit.
    int InflateBody(const BYTE* bytes, size_t size, BOOL stated);
    // Room for capacity bytes, the first m_nSize kept; FALSE when it cannot be had.
    BOOL Reserve(size_t capacity);
    // The next room for inflated output: doubled, by a step at least, never beyond the logical limit.
    size_t GrownCapacity() const;
    // Gives back room far beyond the logical file.
    void Trim();

    // The logical file, grown without clearing what is written over anyway.
    BYTE* m_pLogical = nullptr;
    DWORD m_nSize = 0;
    size_t m_nCapacity = 0;
    int m_nError = HWP_READER_OK;
    BOOL m_bOpen = FALSE;
    BOOL m_bCompressed = FALSE;
    BOOL m_bDamaged = FALSE;
};
