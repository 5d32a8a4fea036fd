// The compressing stream file both ways, on a compound file in memory: mixed CP949 text and record
// blocks as the document streams hold them, written and read in the archive's pieces of 4096 bytes.
// With TAL_LZW_DATA set to a path, the compressing run writes its data there, so that scripts/bench can
// time `compress` on the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/tal_file.h"
#include "platform/ole/storage.h"

namespace {

const UINT kPiece = 4096;
const int64_t kLargestMB = 32;
const DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Runs of CP949 words and spaces, each paragraph followed by a record block: tag, lengths, a sum and
// small fields.
std::vector<BYTE> MixedData(size_t size) {
    static const char* const words[] = {"\xC7\xD1\xB1\xDB",
                                        "\xB9\xAE\xBC\xAD",
                                        "\xC5\xD7\xBA\xF1",
                                        "\xB1\xDB\xC0\xDA",
                                        "\xC6\xE4\xC0\xCC\xC1\xF6",
                                        "page",
                                        "\xB8\xDE\xB4\xBA",
                                        "frame",
                                        "\xC7\xA5",
                                        "2026"};
    std::vector<BYTE> out;
    out.reserve(size);
    unsigned seed = 7;
    auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
    while (out.size() < size) {
        const unsigned nWords = 5 + next() % 40;
        for (unsigned i = 0; i < nWords; i++) {
            const char* w = words[next() % std::size(words)];
            out.insert(out.end(), w, w + std::strlen(w));
            out.push_back(' ');
        }
        const DWORD header[] = {0x11010101, 40 + next() % 8, 0, next() % 500};
        const BYTE* p = (const BYTE*)header;
        out.insert(out.end(), p, p + sizeof(header));
        for (int i = 0; i < 10; i++) {
            const WORD field = WORD(next() % 64);
            out.push_back(BYTE(field));
            out.push_back(BYTE(field >> 8));
        }
    }
    out.resize(size);
    return out;
}

IStorage* MemoryStorage() {
    IStorage* pRoot = nullptr;
    if (FAILED(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot))) abort();
    return pRoot;
}

void Compress(IStorage* pRoot, const std::vector<BYTE>& data) {
    if (!g_StreamFile.CreateStream(pRoot, u"Data")) abort();
    if (!g_StreamFile.BeginCompress(TRUE, nullptr, 0)) abort();
    for (size_t at = 0; at < data.size(); at += kPiece)
        g_StreamFile.Write(data.data() + at, UINT(std::min<size_t>(kPiece, data.size() - at)));
    g_StreamFile.Close();
}

// The largest data set goes to the file TAL_LZW_DATA names, when it is set.
void WriteDataFile(const std::vector<BYTE>& data) {
    const char* path = std::getenv("TAL_LZW_DATA");
    if (!path || !*path) return;
    FILE* f = std::fopen(path, "wb");
    if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0) abort();
}

void BM_LzwCompress(benchmark::State& state) {
    const std::vector<BYTE> data = MixedData(size_t(state.range(0)) << 20);
    if (state.range(0) == kLargestMB) WriteDataFile(data);
    IStorage* pRoot = MemoryStorage();
    for (auto _ : state) Compress(pRoot, data);
    pRoot->Release();
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_LzwCompress)->ArgName("MB")->Arg(1)->Arg(kLargestMB)->Unit(benchmark::kMillisecond);

// The coder alone, its codes dropped: what the stream file's figure costs beyond the compound file.
class DropPort : public TLLzwCoder::Port {
  public:
    UINT ReadCoded(void*, UINT) override { return 0; }
    void WriteCoded(const void*, UINT nCount) override { m_nBytes += nCount; }
    size_t m_nBytes = 0;
};

void BM_LzwCoderCompress(benchmark::State& state) {
    const std::vector<BYTE> data = MixedData(size_t(state.range(0)) << 20);
    DropPort port;
    TLLzwCoder coder(port);
    for (auto _ : state) {
        if (!coder.BeginCompress(TRUE, nullptr, 0)) abort();
        for (size_t at = 0; at < data.size(); at += kPiece)
            coder.CompressBlock(data.data() + at, UINT(std::min<size_t>(kPiece, data.size() - at)));
        coder.EndCompress();
    }
    benchmark::DoNotOptimize(port.m_nBytes);
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_LzwCoderCompress)->ArgName("MB")->Arg(1)->Arg(kLargestMB)->Unit(benchmark::kMillisecond);

void BM_LzwExpand(benchmark::State& state) {
    const std::vector<BYTE> data = MixedData(size_t(state.range(0)) << 20);
    IStorage* pRoot = MemoryStorage();
    Compress(pRoot, data);
    std::vector<BYTE> piece(kPiece);
    for (auto _ : state) {
        if (!g_StreamFile.OpenStream(pRoot, u"Data", CFile::modeRead | CFile::shareExclusive)) abort();
        if (!g_StreamFile.BeginDecompress(TRUE, nullptr, 0)) abort();
        size_t total = 0;
        while (UINT n = g_StreamFile.Read(piece.data(), kPiece)) total += n;
        g_StreamFile.Close();
        if (total != data.size()) abort();
    }
    pRoot->Release();
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_LzwExpand)->ArgName("MB")->Arg(1)->Arg(kLargestMB)->Unit(benchmark::kMillisecond);

}  // namespace
