// Record blocks written and read through an archive over a memory file.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/mem_file.h"

namespace {

// WriteBlocks fills an archive with records of a fixed body and a variable extra part. The write
// benchmark times it on a new memory file each iteration; the read benchmark calls it once and
// times reading the same file again and again.
const DWORD kTag = 0x11010101;

void WriteBlocks(CArchive& ar, int count, DWORD bodySize, const std::vector<BYTE>& extra) {
    for (int i = 0; i < count; ++i) {
        TLRecordBlock block(kTag);
        block.AllocBody(bodySize);
        block.SetDword(0, DWORD(i));
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
    }
}

void BM_WriteRecords(benchmark::State& state) {
    const int count = 1000;
    std::vector<BYTE> extra(state.range(0), 0x5A);
    for (auto _ : state) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        WriteBlocks(ar, count, 40, extra);
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    // The rate counts 13 + 40 + extra bytes a record: with 8 extra bytes that is 61, or 61,000 an
    // iteration.
    state.SetBytesProcessed(state.iterations() * count * (13 + 40 + int64_t(extra.size())));
}

void BM_ReadRecords(benchmark::State& state) {
    const int count = 1000;
    std::vector<BYTE> extra(state.range(0), 0x5A);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteBlocks(ar, count, 40, extra);
    }
    for (auto _ : state) {
        // The previous iteration left the file position after what it read, so each one starts by
        // going back.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < count; ++i) {
            TLRecordBlock block(kTag);
            // The 40 must match the body size given to WriteBlocks above.
            block.Read(ar, 40, 0);
            benchmark::DoNotOptimize(block.GetDword(0));
        }
    }
    state.SetBytesProcessed(state.iterations() * count * (13 + 40 + int64_t(extra.size())));
}

}  // namespace

BENCHMARK(BM_WriteRecords)->Arg(8)->Arg(256)->Arg(4096);
BENCHMARK(BM_ReadRecords)->Arg(8)->Arg(256)->Arg(4096);
