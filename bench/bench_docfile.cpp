// Saving and opening a document of many pages through the document's own Serialize, on a compound
// file in the temporary folder; and a document file opened as File Open opens it, laid out and its
// first page drawn, as a person waits for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/open_road.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/archive.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/ole/storage.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "support/bench_doc.h"
#include "support/temp_file.h"

namespace {

const int kLinesPerPage = 30;
const char kLineText[] = "The quick brown fox jumps over the lazy dog, 0123456789.";
const DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::u16string BenchFile() {
    static const std::u16string s_path = Utf8ToUtf16(BenchTempPath("bench_docfile.zod"));
    return s_path;
}

// 10, 100 and 1,000 pages; the time waited, and the CPU time of every thread (the page streams are
// coded on worker threads).
void FileArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("pages")
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
}

// A document of the given number of body pages, each with one body frame of kLinesPerPage lines.
std::unique_ptr<CTalDoc> MakeDocument(int pages) {
    return MakeLinedDocument(pages, kLinesPerPage,
                             std::vector<DWORD>(kLineText, kLineText + sizeof kLineText - 1));
}

// One pass of the "Contents" stream through Serialize, storing or loading.
void SerializeContents(CTalDoc& doc, IStorage* storage, bool store) {
    doc.SetStorage(storage);
    COleStreamFile file;
    const BOOL opened = store
                            ? file.CreateStream(storage, u"Contents")
                            : file.OpenStream(storage, u"Contents", CFile::modeRead | CFile::shareExclusive);
    if (!opened) std::abort();
    {
        CArchive ar(&file, store ? CArchive::store : CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    file.Close();
    doc.SetStorage(nullptr);
}

void SaveDocument(CTalDoc& doc) {
    IStorage* storage = nullptr;
    if (FAILED(StgCreateDocfile(BenchFile().c_str(), kCreateMode, 0, &storage))) std::abort();
    SerializeContents(doc, storage, true);
    if (FAILED(storage->Commit(STGC_DEFAULT))) std::abort();
    storage->Release();
}

void BM_SaveDocument(benchmark::State& state) {
    std::unique_ptr<CTalDoc> doc = MakeDocument(int(state.range(0)));
    for (auto _ : state) SaveDocument(*doc);
    state.counters["pages"] = double(state.range(0));
    std::filesystem::remove(Utf16ToUtf8(BenchFile()));
}
BENCHMARK(BM_SaveDocument)->Apply(FileArgs);

void BM_OpenDocument(benchmark::State& state) {
    SaveDocument(*MakeDocument(int(state.range(0))));
    for (auto _ : state) {
        IStorage* storage = nullptr;
        if (FAILED(StgOpenStorage(BenchFile().c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                  &storage)))
            std::abort();
        CTalDoc doc;
        SerializeContents(doc, storage, false);
        if (doc.m_pBodyPages->GetSize() != state.range(0)) std::abort();
        storage->Release();
    }
    state.counters["pages"] = double(state.range(0));
    std::filesystem::remove(Utf16ToUtf8(BenchFile()));
}
BENCHMARK(BM_OpenDocument)->Apply(FileArgs);

// A document file of sample paragraphs saved as the program saves it; empty when the save failed.
std::u16string SavedSampleFile(int pages, int copy) {
    const std::string file =
        (std::filesystem::temp_directory_path() /
         ("bench_docfile_" + std::to_string(getpid()) + "_" + std::to_string(copy) + ".zod"))
            .string();
    CTalDoc doc;
    FillPages(&doc, pages);
    if (!doc.SaveToFile(Utf8ToUtf16(file).c_str(), 0)) return {};
    doc.SetStorage(nullptr);
    return Utf8ToUtf16(file);
}

// Open through the document template, the whole text laid out again, the first page drawn. Two
// copies of the file take turns, as the document keeps the file it opened.
void BM_OpenLayOutAndDrawFirstPage(benchmark::State& state) {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    const int pages = int(state.range(0));
    const std::u16string files[2] = {SavedSampleFile(pages, 0), SavedSampleFile(pages, 1)};
    if (files[0].empty() || files[1].empty()) {
        state.SkipWithError("the document does not save");
        return;
    }
    int turn = 0, laidOut = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(files[turn++ % 2].c_str());
        if (!doc) {
            state.SkipWithError("the document does not open");
            break;
        }
        LayOutWholeDocument(doc);
        DrawEveryPage(doc, 1);
        laidOut = doc->GetBodyPageCount();
    }
    // A new document lets go of the files before they go.
    OpenThroughTemplate(nullptr);
    for (const std::u16string& f : files) std::filesystem::remove(Utf16ToUtf8(f));
    state.counters["pages"] = laidOut;
}
BENCHMARK(BM_OpenLayOutAndDrawFirstPage)->Apply(FileArgs);

}  // namespace
