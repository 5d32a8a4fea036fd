// Tagged record blocks read straight from an archive, as every stored object begins: ReadRecord with
// a preset fixed-part length, TLRecordBlock's reads and field access, and the u32 reader, through
// archive buffers of 16 to 4096 bytes. A block that reads whole is written again and must read back
// the same. Header: buffer size (2 bytes), the order of the readers (1), the known fixed-part length
// (1, in units of 4 bytes).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/mem_archive.h"
#include "model/records/record.h"
#include "model/records/record_block.h"
#include "platform/afx/exceptions.h"
#include "support/fuzz_support.h"

namespace {

struct Header {
    int bufSize;
    unsigned order;
    DWORD knownSize;
};

// The block a whole read gave, written again, reads back to the same bytes.
void CheckWriteBack(const TLRecord* rec) {
    if (rec->bodySize == 0) return;
    TLRecord copy = *rec;
    memarchive::Bytes stored = memarchive::Store([&](CArchive& ar) { WriteRecord(ar, &copy); });
    memarchive::Loader in(stored);
    TLRecord* back = AllocRecord();
    back->tag = rec->tag;
    FUZZ_CHECK(ReadRecord(in.ar, back) == 1);
    FUZZ_CHECK(back->bodySize == rec->bodySize && back->extraSize == rec->extraSize);
    FUZZ_CHECK(std::memcmp(back->body, rec->body, rec->bodySize) == 0);
    FUZZ_CHECK(rec->extraSize == 0 || std::memcmp(back->extra, rec->extra, rec->extraSize) == 0);
    FreeRecord(back);
}

void ReadOne(CArchive& ar, unsigned how, DWORD knownSize) {
    switch (how) {
        case 0: {
            TLRecord* rec = AllocRecord();
            rec->bodySize = knownSize;
            try {
                if (ReadRecord(ar, rec)) CheckWriteBack(rec);
            } catch (...) {
                FreeRecord(rec);
                throw;
            }
            FreeRecord(rec);
            break;
        }
        case 1: {
            TLRecordBlock block(0);
            if (!block.TryRead(ar, knownSize)) break;
            // Fields at and beyond the end of what was stored read as zero, never past the buffer.
            DWORD sum = 0;
            for (DWORD offset = 0; offset < knownSize + 8; offset += 3) sum += block.GetDword(offset);
            if (block.StoredSize() >= knownSize) FUZZ_CHECK(block.GetDword(block.StoredSize() + 4) == 0);
            (void)sum;
            std::free(block.TakeExtra());
            break;
        }
        case 2: {
            TLRecordBlock block(0);
            block.Read(ar, knownSize, 0);
            std::free(block.TakeBody());
            break;
        }
        default:
            ReadArchiveDword(ar);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (size < 4) return 0;
    const Header header = {16 + (data[0] | data[1] << 8) % (4096 - 16 + 1), data[2], DWORD(data[3]) * 4};
    memarchive::Bytes bytes(data + 4, data + size);
    CMemFile file;
    file.Attach(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load, header.bufSize);
    try {
        unsigned order = header.order;
        for (int i = 0; i < 64 && ar.GetBytesLeft() > 0; ++i) {
            ReadOne(ar, order & 3, header.knownSize);
            order = order >> 2 | (order & 3) << 6;
        }
    } catch (CException&) {
        // The sound failure: a damaged block.
    }
    return 0;
}
