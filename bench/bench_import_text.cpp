// A long CP949 text file opened as File Open opens it: a new document in the running program takes
// the file's text at its caret, and lays it out. The argument counts tens of paragraphs of about 440
// bytes (870: 8,700 paragraphs, 3.8 MB, which lay out as some 990 pages).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/open_road.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "support/temp_file.h"

namespace {

// About as many paragraphs to a page, and as many characters to a paragraph, as a page of prose.
const int kParagraphsPerPage = 10;
const int kWordsPerParagraph = 60;

// One paragraph of Hangul words with a Latin word now and then, varied by the seed.
std::u16string ImportParagraph(int seed) {
    std::u16string text;
    for (int w = 0; w < kWordsPerParagraph; ++w) {
        const bool hangul = (w + seed) % 4 != 0;
        const int length = 2 + (w * 7 + seed) % 4;
        for (int k = 0; k < length; ++k)
            text += hangul ? char16_t(0xAC00 + (seed * 31 + w * 17 + k * 13) % 11172)
                           : char16_t(u'a' + (seed + w * 3 + k) % 26);
        text += u' ';
    }
    text.back() = u'.';
    return text;
}

// A CP949 text file (no byte-order mark, CR LF after each paragraph) of ten paragraphs to a page,
// made once and removed at exit; empty when it cannot be written.
const std::u16string& ImportFile(int pages) {
    return BenchTempFile("bench_import_text_" + std::to_string(pages) + ".txt", [pages] {
        std::string bytes;
        for (int p = 0; p < pages * kParagraphsPerPage; ++p)
            bytes += WideToCp949(ImportParagraph(p)) + "\r\n";
        return bytes;
    });
}

void OpenTextFile(benchmark::State& state) {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    const std::u16string& path = ImportFile(int(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the text file cannot be written");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(path.c_str());
        if (!doc) {
            state.SkipWithError("the text file does not open");
            return;
        }
        pages = doc->GetBodyPageCount();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(std::filesystem::file_size(std::filesystem::path(Utf16ToUtf8(path))));
}
BENCHMARK(OpenTextFile)->Arg(10)->Arg(100)->Arg(870)->Unit(benchmark::kMillisecond);

}  // namespace
