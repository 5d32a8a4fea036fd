// Writing and reading back a compound file of 200 streams of 20 KB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ole/storage.h"
#include "platform/win/utf.h"

namespace {

// Times creating and filling a compound file, then opening it and reading every stream, both on
// one temporary file. WriteFile produces the file for both benchmarks: it is the timed work of the
// first and a single untimed preparation in the second. The path stays the same for the whole
// process, so each pass of the write loop replaces the file of the pass before, and each benchmark
// removes it when its loop ends.
const int kStreams = 200;
const ULONG kStreamSize = 20 * 1024;
// STGM_CREATE replaces an existing file, so a repeated pass starts afresh instead of failing on
// the name.
const DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The process id keeps concurrent runs apart; the static keeps the name equal for writing, opening
// and removing.
std::u16string BenchFile() {
    static std::string s_path =
        (std::filesystem::temp_directory_path() / ("bench_storage_" + std::to_string(getpid()) + ".zod"))
            .string();
    return Utf8ToUtf16(s_path);
}

std::u16string StreamName(int i) {
    return Utf8ToUtf16("PAGE" + std::to_string(i));
}

// bCommitEach: commit after every stream, as the document save does.
void WriteFile(const std::vector<BYTE>& data, bool bCommitEach) {
    IStorage* pRoot = nullptr;
    if (FAILED(StgCreateDocfile(BenchFile().c_str(), kCreateMode, 0, &pRoot))) abort();
    for (int i = 0; i < kStreams; i++) {
        IStream* pStream = nullptr;
        if (FAILED(pRoot->CreateStream(StreamName(i).c_str(), kCreateMode, 0, 0, &pStream))) abort();
        pStream->Write(data.data(), kStreamSize, nullptr);
        pStream->Release();
        // With commit_each at 1 a pass makes 201 commits, 200 here and the final one; at 0 only
        // the final one.
        if (bCommitEach) pRoot->Commit(STGC_ONLYIFCURRENT);
    }
    if (FAILED(pRoot->Commit(STGC_ONLYIFCURRENT))) abort();
    pRoot->Release();
}

void BM_WriteStorage(benchmark::State& state) {
    std::vector<BYTE> data(kStreamSize, 0x5A);
    for (auto _ : state) WriteFile(data, state.range(0) != 0);
    // One pass counts 200 * 20480 = 4,096,000 bytes.
    state.SetBytesProcessed(state.iterations() * kStreams * kStreamSize);
    std::filesystem::remove(Utf16ToUtf8(BenchFile()));
}
BENCHMARK(BM_WriteStorage)->ArgName("commit_each")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadStorage(benchmark::State& state) {
    std::vector<BYTE> data(kStreamSize, 0x5A);
    WriteFile(data, false);
    for (auto _ : state) {
        IStorage* pRoot = nullptr;
        if (FAILED(StgOpenStorage(BenchFile().c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                  &pRoot)))
            abort();
        for (int i = 0; i < kStreams; i++) {
            IStream* pStream = nullptr;
            if (FAILED(pRoot->OpenStream(StreamName(i).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                         &pStream)))
                abort();
            ULONG cbRead = 0;
            pStream->Read(data.data(), kStreamSize, &cbRead);
            benchmark::DoNotOptimize(cbRead);
            pStream->Release();
        }
        pRoot->Release();
    }
    state.SetBytesProcessed(state.iterations() * kStreams * kStreamSize);
    std::filesystem::remove(Utf16ToUtf8(BenchFile()));
}
BENCHMARK(BM_ReadStorage)->Unit(benchmark::kMillisecond);

}  // namespace
