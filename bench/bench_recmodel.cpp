// Writing a converted document's record model into a compound file, and opening what was written as
// the document's own reader opens it: 45 lines of 40 Hangul characters a page, a rectangle a page and
// a 5 x 5 table every tenth page, as the editor saved them and the model read them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/rec_model_reader.h"
#include "common/table_frame.h"
#include "files/rec_document.h"
#include "files/rec_storage_writer.h"
#include "files/version_storage.h"
#include "geometry/point_array.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page_array.h"
#include "platform/afx/archive.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/ole/storage.h"
#include "platform/win/utf.h"
#include "support/bench_doc.h"
#include "support/temp_file.h"

namespace {

// One temporary path serves both stages. MakeRecModel builds and saves the editor's document there
// and reads the model from the still open storage; WriteRecModel then writes the converted file to
// the same path. WriteConverted times that writing, while ReadConverted writes once and times
// loading into a new document. A storage is opened for exclusive use, so it has to be released
// before the path is opened again.
const int kRecLines = 45;
const int kRecChars = 40;

std::u16string RecBenchFile() {
    static const std::u16string s_path = Utf8ToUtf16(BenchTempPath("bench_recmodel.zod"));
    return s_path;
}

// The editor's document of the given number of body pages, saved and read into the record model.
std::unique_ptr<TLRecDocument> MakeRecModel(int pages) {
    std::vector<DWORD> codes;
    // Forty consecutive codes, 0xB0A1 to 0xB0C8: the low byte stays below 0xFE, so the high byte
    // is 0xB0 throughout.
    for (int c = 0; c < kRecChars; ++c) codes.push_back(DWORD(0xB0A1 + c));
    std::unique_ptr<CTalDoc> doc = MakeLinedDocument(pages, kRecLines, codes);
    for (int p = 0; p < pages; ++p) {
        TLPage* page = doc->m_pBodyPages->GetPage(p + 1);
        TLPointArray box;
        box.Add(POINT{2000, 2000});
        box.Add(POINT{4000, 3000});
        if (TLFrame* rect = doc->m_pTalOp->CreateRectangleFrame(page, box, nullptr, FALSE))
            page->AddObjectFrame(rect);
        // Pages count from 1, so p = 9 puts the first table on page 10: 10 pages hold one table,
        // 1000 pages hold 100.
        if ((p + 1) % 10 == 0) {
            TLFrame* table = MakeTableFrame(5, 5);
            page->AddObjectFrame(table);
            table->SetPage(page, SETPAGE_CELLS);
        }
    }
    IStorage* storage = nullptr;
    if (FAILED(StgCreateDocfile(RecBenchFile().c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                0, &storage)))
        std::abort();
    doc->SetStorage(storage);
    {
        COleStreamFile file;
        if (!file.CreateStream(storage, u"Contents")) std::abort();
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = doc.get();
        doc->Serialize(ar);
        // The archive closes before its stream, as bytes it still buffers have to reach the stream
        // first.
        ar.Close();
        file.Close();
    }
    // The document lets go of the storage before the Release below, while the storage itself stays
    // open for the model to be read from it.
    doc->SetStorage(nullptr);
    auto model = std::make_unique<TLRecDocument>();
    recmodel::ReadRecModel(storage, *model);
    storage->Release();
    return model;
}

void WriteRecModel(TLRecDocument& doc) {
    doc.m_pStorage = CreateConvertStorage(RecBenchFile().c_str());
    if (!doc.m_pStorage) std::abort();
    WriteConvertedStorage(doc);
    doc.m_pStorage->Release();
    // The model outlives the storage and may be written again, so it must not keep the released
    // pointer.
    doc.m_pStorage = nullptr;
}

void WriteConverted(benchmark::State& state) {
    std::unique_ptr<TLRecDocument> doc = MakeRecModel(int(state.range(0)));
    // The model is built once, untimed; an iteration covers creating the storage, writing it and
    // releasing it.
    for (auto _ : state) WriteRecModel(*doc);
    state.counters["MB"] =
        double(std::filesystem::file_size(Utf16ToUtf8(RecBenchFile()))) / (1024.0 * 1024.0);
    std::filesystem::remove(Utf16ToUtf8(RecBenchFile()));
}
BENCHMARK(WriteConverted)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// The written file read back by the document's own Serialize.
void ReadConverted(benchmark::State& state) {
    {
        // The model is freed at the end of this block, so the loop starts with only the file.
        std::unique_ptr<TLRecDocument> model = MakeRecModel(int(state.range(0)));
        WriteRecModel(*model);
    }
    for (auto _ : state) {
        IStorage* storage = nullptr;
        if (FAILED(StgOpenStorage(RecBenchFile().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr,
                                  0, &storage)))
            std::abort();
        // Each iteration loads into a new document, and its destruction at the end of the
        // iteration is timed too.
        auto doc = std::make_unique<CTalDoc>();
        doc->SetStorage(storage);
        COleStreamFile file;
        if (!file.OpenStream(storage, u"Contents", CFile::modeRead | CFile::shareExclusive)) std::abort();
        {
            CArchive ar(&file, CArchive::load);
            ar.m_pDocument = doc.get();
            doc->Serialize(ar);
            ar.Close();
        }
        file.Close();
        doc->SetStorage(nullptr);
        storage->Release();
        benchmark::DoNotOptimize(doc->GetBodyPageCount());
    }
    std::filesystem::remove(Utf16ToUtf8(RecBenchFile()));
}
BENCHMARK(ReadConverted)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
