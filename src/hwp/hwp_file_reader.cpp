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
// Inflated output grows by this much at least.
const size_t kHwpInflateStep = 64 * 1024;
// Output is inflated in pieces of this size and summed while the piece is still in the cache; each
// piece past the first also costs zlib a copy of its window.
const size_t kHwpInflatePiece = 1024 * 1024;
// A trailer's length is believed up to this many times the compressed bytes: the most a DEFLATE
// stream can inflate to (a 258-byte match in two bits). A text body packs well beyond 64 times.
const size_t kHwpMaxStatedRatio = 1032;
// Nor is it believed below the compressed bytes less what a stream can add to what it holds: five
// bytes a stored block of up to 65,535, and a little for the block headers around them.
size_t HwpLeastStatedLength(size_t packed) {
    const size_t added = 5 * (packed / 65535 + 1) + 16;
    return packed > added ? packed - added : 0;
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
    // A compressed body inflates to the length its trailer gives when the file ends with the trailer
    // (room for it all at once spares copies as the output grows); otherwise room starts at twice
    // its size and grows as it inflates. A larger first guess is mostly left untouched, and a block
    // that large comes to the process as fresh pages at every open.
    size_t room = size;
    if (m_bCompressed) {
        const size_t packed = size - front;
        room = front + 2 * packed + kHwpInflateStep;
        // The trailer ends the file or stands before eight bytes of padding; a wrong guess costs only
        // room. A byte beyond the body lets the inflate see the stream's end in the room it has.
        for (const size_t behind : {size_t(0), kHwpTrailerSize}) {
            const size_t stated = packed >= kHwpTrailerSize + behind ? GetDw(bytes + size - behind - 4) : 0;
            if (stated > 0 && stated >= HwpLeastStatedLength(packed - behind - kHwpTrailerSize) &&
                stated <= kHwpMaxStatedRatio * packed) {
                room = front + stated + 1;
                break;
            }
        }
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
        const int error = InflateBody(bytes + front, size - front);
        if (error != HWP_READER_OK) return Fail(error);
    }
    m_bOpen = TRUE;
    return HWP_READER_OK;
}

int HwpFileReader::InflateBody(const BYTE* bytes, size_t size) {
    // A whole stream inflates in one call, in room grown as the streaming way would grow it until
    // the stream fits. One that is damaged, or that outgrows the logical limit, goes the streaming
    // way below, which keeps what inflates before the damage.
    if (libdeflate_decompressor* whole = HwpDecompressor()) {
        for (;;) {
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
                return HWP_READER_OK;
            }
            if (result != LIBDEFLATE_INSUFFICIENT_SPACE || m_nCapacity >= kHwpMaxLogicalSize ||
                !Reserve(GrownCapacity()))
                break;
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
