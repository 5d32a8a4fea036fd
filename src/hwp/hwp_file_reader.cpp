#include "hwp/hwp_file_reader.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "hwp/hwp_crc32.h"
#include "model/base/byte_order.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"

namespace {

// The trailer behind the compressed body: CRC-32 of the body, then its length.
const size_t kHwpTrailerSize = 8;
// Some files close with blocks behind the trailer, the last of them marked thus and holding the
// length of those before it.
const DWORD kHwpLastBlockId = 0x80000000;
const DWORD kHwpLastBlockSize = 12;
// Inflated output grows by this much at least.
const size_t kHwpInflateStep = 64 * 1024;
// Room beyond a stated length, besides a thirty-second of it.
const size_t kHwpStatedSlack = 1024;
// Output is inflated in pieces of this size and summed while the piece is still in the cache; each
// piece past the first also costs zlib a copy of its window.
const size_t kHwpInflatePiece = 1024 * 1024;
// A trailer's length is believed up to this many times the compressed bytes. A DEFLATE stream can
// inflate to 1032 times its size (a 258-byte match in two bits), but documents' bodies pack five to
// thirty times, and a run of empty paragraphs some sixty: a length far beyond that is trailing
// bytes that only look like one, and room for it would stay unused (and come as fresh pages at every
// open). A body that does pack better still inflates whole, once, in room grown as it goes.
const size_t kHwpMaxStatedRatio = 256;
// Without a believed length a body starts in room for this many times its compressed bytes, and the
// room doubles as it fills.
const size_t kHwpGuessRatio = 4;
// Nor is a length believed below the compressed bytes less what a stream can add to what it holds:
// five bytes a stored block of up to 65,535, and a little for the block headers around them.
size_t HwpLeastStatedLength(size_t packed) {
    const size_t added = 5 * (packed / 65535 + 1) + 16;
    return packed > added ? packed - added : 0;
}

// The body length that the bytes behind a compressed stream of up to `size` bytes state, 0 when none
// is believed. The trailer stands before the blocks a file closes with, at the file's end, or
// before eight bytes of padding; a wrong guess costs only room.
size_t HwpStatedLength(const BYTE* bytes, size_t size) {
    size_t ends[3] = {size, size >= kHwpTrailerSize ? size - kHwpTrailerSize : 0, 0};
    if (size >= kHwpLastBlockSize && GetDw(bytes + size - kHwpLastBlockSize) == kHwpLastBlockId &&
        GetDw(bytes + size - 8) == 4) {
        const size_t blocks = GetDw(bytes + size - 4);
        if (blocks <= size - kHwpLastBlockSize) ends[2] = size - kHwpLastBlockSize - blocks;
    }
    for (const size_t end : {ends[2], ends[0], ends[1]}) {
        if (end < kHwpTrailerSize) continue;
        const size_t packed = end - kHwpTrailerSize;
        const size_t stated = GetDw(bytes + end - 4);
        if (stated > 0 && stated >= HwpLeastStatedLength(packed) && stated <= kHwpMaxStatedRatio * packed)
            return stated;
    }
    return 0;
}

struct HwpDecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The whole-buffer decompressor, made once for each thread that opens files: it keeps no state
// from one stream to the next.
libdeflate_decompressor* HwpDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, HwpDecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

}  // namespace

int HwpFileReader::Fail(int error) {
    Close();
    m_nError = error;
    return error;
}

BOOL HwpFileReader::Reserve(size_t capacity) {
    if (capacity <= m_nCapacity) return TRUE;
    BYTE* grown = static_cast<BYTE*>(std::realloc(m_pLogical, capacity));
    if (!grown) return FALSE;
    m_pLogical = grown;
    m_nCapacity = capacity;
    return TRUE;
}

void HwpFileReader::Trim() {
    // Room beyond half the logical file again, and beyond a step, goes back.
    if (m_nCapacity - m_nSize <= std::max<size_t>(m_nSize / 2, kHwpInflateStep)) return;
    if (BYTE* trimmed = static_cast<BYTE*>(std::realloc(m_pLogical, m_nSize))) {
        m_pLogical = trimmed;
        m_nCapacity = m_nSize;
    }
}

size_t HwpFileReader::GrownCapacity() const {
    return std::min(m_nCapacity + std::max<size_t>(m_nCapacity, kHwpInflateStep), size_t(kHwpMaxLogicalSize));
}

void HwpFileReader::Close() {
    std::free(m_pLogical);
    m_pLogical = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
    m_bOpen = FALSE;
    m_bCompressed = FALSE;
    m_bDamaged = FALSE;
}

int HwpFileReader::Open(LPCWSTR path) {
    Close();
    m_nError = HWP_READER_OK;
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return Fail(HWP_READER_CANNOT_OPEN);
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        // A compressed body inflates to more than it holds; a file beyond the logical limit is
        // refused whatever it holds.
        if (length > kHwpMaxLogicalSize) {
            file.Abort();
            return Fail(HWP_READER_BAD_DATA);
        }
        bytes.resize(size_t(length));
        const UINT got = length ? file.Read(bytes.data(), UINT(length)) : 0;
        bytes.resize(got);
        file.Close();
    } catch (CException&) {
        file.Abort();
        return Fail(HWP_READER_BAD_DATA);
    }
    return OpenBytes(bytes.data(), bytes.size());
}

int HwpFileReader::OpenBytes(const BYTE* bytes, size_t size) {
    Close();
    m_nError = HWP_READER_OK;
    if (!bytes || size < kHwpHeaderSize || size > kHwpMaxLogicalSize) return Fail(HWP_READER_BAD_DATA);
    const DWORD infoLength = GetW(bytes + kHwpInfoBlockLengthOffset);
    const size_t front = size_t(kHwpHeaderSize) + infoLength;
    if (size < front) return Fail(HWP_READER_BAD_DATA);
    m_bCompressed = bytes[kHwpCompressedFlagOffset] != 0;
    // A compressed body whose trailing bytes state its length inflates in one call into room for
    // that length; otherwise it streams into room that grows as it fills.
    size_t room = size;
    size_t stated = 0;
    if (m_bCompressed) {
        const size_t packed = size - front;
        stated = HwpStatedLength(bytes + front, packed);
        // Room a little beyond the stated length lets the inflate see the stream's end, and holds a
        // body that a damaged stream has made a little longer. (Room past 128 KB comes as fresh
        // pages at every open: a small body is not given much more.)
        room = front +
               (stated ? stated + stated / 32 + kHwpStatedSlack : kHwpGuessRatio * packed + kHwpInflateStep);
        room = std::min<size_t>(room, kHwpMaxLogicalSize);
    }
    if (!Reserve(room)) return Fail(HWP_READER_BAD_DATA);
    if (!m_bCompressed) {
        std::memcpy(m_pLogical, bytes, size);
        m_nSize = DWORD(size);
    } else {
        std::memcpy(m_pLogical, bytes, front);
        m_nSize = DWORD(front);
        // The logical file reads as if it were stored uncompressed.
        m_pLogical[kHwpCompressedFlagOffset] = 0;
        const int error = InflateBody(bytes + front, size - front, stated != 0);
        if (error != HWP_READER_OK) return Fail(error);
    }
    m_bOpen = TRUE;
    return HWP_READER_OK;
}

int HwpFileReader::InflateBody(const BYTE* bytes, size_t size, BOOL stated) {
    // A body whose length was stated inflates in one call. One whose length was not stated, or was
    // stated too short, or that is damaged, goes the streaming way below, which grows its room as it
    // fills and keeps what inflates before the damage.
    libdeflate_decompressor* whole = stated ? HwpDecompressor() : nullptr;
    if (whole) {
        size_t used = 0;
        size_t made = 0;
        const libdeflate_result result = libdeflate_deflate_decompress_ex(
            whole, bytes, size, m_pLogical + m_nSize, m_nCapacity - m_nSize, &used, &made);
        if (result == LIBDEFLATE_SUCCESS) {
            const DWORD crc = HwpCrc32(0, m_pLogical + m_nSize, made);
            const size_t rest = size - used;
            m_nSize = DWORD(m_nSize + made);
            m_bDamaged = rest < kHwpTrailerSize || GetDw(bytes + used) != crc ||
                         GetDw(bytes + used + 4) != DWORD(made);
            Trim();
            return HWP_READER_OK;
        }
    }
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return HWP_READER_BAD_DATA;
    const size_t start = m_nSize;
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = uInt(size);
    DWORD crc = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t end = start + size_t(stream.total_out);
        if (end == m_nCapacity) {
            // Room for more output, doubling, never beyond the logical limit.
            if (m_nCapacity >= kHwpMaxLogicalSize || !Reserve(GrownCapacity())) {
                status = Z_MEM_ERROR;
                break;
            }
        }
        stream.next_out = m_pLogical + end;
        stream.avail_out = uInt(std::min(m_nCapacity - end, kHwpInflatePiece));
        const uInt room = stream.avail_out;
        // Z_FINISH spares zlib its window when the stream ends in this call; otherwise it keeps the
        // window as Z_NO_FLUSH would and reports the full output as Z_BUF_ERROR.
        status = inflate(&stream, Z_FINISH);
        crc = HwpCrc32(crc, m_pLogical + end, room - stream.avail_out);
        // No progress with room left: the input ended early.
        if (status == Z_BUF_ERROR) status = stream.avail_out != 0 ? Z_DATA_ERROR : Z_OK;
    }
    const size_t bodyLength = size_t(stream.total_out);
    const size_t rest = stream.avail_in;
    const BYTE* trailer = stream.next_in;
    inflateEnd(&stream);
    if (status == Z_MEM_ERROR) return HWP_READER_BAD_DATA;
    // What inflated before the stream ended or broke is the body as far as it can be read. Bytes
    // behind the trailer are not the body's: genuine files carry some.
    m_nSize = DWORD(start + bodyLength);
    m_bDamaged = status != Z_STREAM_END || rest < kHwpTrailerSize || GetDw(trailer) != crc ||
                 GetDw(trailer + 4) != DWORD(bodyLength);
    Trim();
    return HWP_READER_OK;
}

int HwpFileReader::Read(DWORD offset, DWORD count, BYTE* destination, DWORD* delivered) {
    if (delivered) *delivered = 0;
    if (!m_bOpen) return HWP_READER_CANNOT_OPEN;
    if (count == 0) return HWP_READER_OK;
    if (!destination || offset >= m_nSize) return HWP_READER_BAD_SEEK;
    const DWORD n = std::min(count, m_nSize - offset);
    std::memcpy(destination, m_pLogical + offset, n);
    if (delivered) *delivered = n;
    return HWP_READER_OK;
}
