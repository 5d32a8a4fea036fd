// A long document opened as the open harness opens it: through the document template into the
// running program's document and view, then its whole text laid out again; and every page of it
// drawn into a memory device context.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/open_road.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "support/bench_doc.h"

namespace {

// Two copies of a saved document of that many pages, made once: the opens take them in turn, as the
// document keeps the file it opened.
const std::u16string& BenchFile(int pages, int copy) {
    static std::map<std::pair<int, int>, std::u16string> s_files;
    std::u16string& path = s_files[{pages, copy}];
    if (path.empty()) {
        const std::string name = "bench_open_road_" + std::to_string(getpid()) + "_" + std::to_string(pages) +
                                 "_" + std::to_string(copy) + ".zod";
        const std::string file = (std::filesystem::temp_directory_path() / name).string();
        CTalDoc doc;
        FillPages(&doc, pages);
        if (!doc.SaveToFile(Utf8ToUtf16(file).c_str(), 0)) return path;
        doc.SetStorage(nullptr);
        path = Utf8ToUtf16(file);
        static struct Cleanup {
            std::vector<std::string> files;
            ~Cleanup() {
                for (const std::string& f : files) std::filesystem::remove(f);
            }
        } s_cleanup;
        s_cleanup.files.push_back(file);
    }
    return path;
}

// The program with a new document, which holds no file.
void StartProgram() {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
}

void OpenAndLayOut(benchmark::State& state) {
    StartProgram();
    const int pages = int(state.range(0));
    const std::u16string files[2] = {BenchFile(pages, 0), BenchFile(pages, 1)};
    if (files[0].empty() || files[1].empty()) {
        state.SkipWithError("the document does not save");
        return;
    }
    int turn = 0;
    int laidOut = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(files[turn++ % 2].c_str());
        if (!doc) {
            state.SkipWithError("the document does not open");
            return;
        }
        LayOutWholeDocument(doc);
        laidOut = doc->GetBodyPageCount();
    }
    state.counters["pages"] = laidOut;
}
BENCHMARK(OpenAndLayOut)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void DrawEveryOpenedPage(benchmark::State& state) {
    StartProgram();
    CTalDoc* doc = OpenThroughTemplate(BenchFile(int(state.range(0)), 0).c_str());
    if (!doc) {
        state.SkipWithError("the document does not open");
        return;
    }
    LayOutWholeDocument(doc);
    int drawn = 0;
    for (auto _ : state) drawn = DrawEveryPage(doc);
    state.counters["pages"] = drawn;
}
BENCHMARK(DrawEveryOpenedPage)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
