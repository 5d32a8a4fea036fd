// A long coded 95/4.5 document converted as the open road converts it: the read into the tree, the
// conversion into the record model, the write of the compound file and the open of the result,
// each timed on its own. Each page holds 40 lines of text and two drawings; every tenth page a
// table. Three small documents of many lookups follow: spaces that each take an attribute of the
// character table, lines that each end in an anchored frame, and letters in many attributes of the
// old Hangul face; all grow as their count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/file95_writer.h"
#include "common/open_road.h"
#include "files/convert95.h"
#include "files/convert95_flow.h"
#include "files/read95_reader.h"
#include "files/rec_document.h"
#include "files/rec_storage_writer.h"
#include "files/tal_file.h"
#include "model/base/face_classes.h"
#include "platform/ole/storage.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "support/temp_file.h"

namespace {

const int kLinesPerPage = 40;
const char kLineText[] = "The quick brown fox jumps over the lazy dog.";
const DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::string Document95(int pages) {
    file95::Doc d = file95::MakeDoc(1, WORD(pages), 1);
    d.charAtts = {file95::CharAtt(0, 0, 10)};
    for (int p = 0; p < pages; ++p) {
        file95::Page& page = *d.pages[size_t(p + 2)];
        std::vector<file95::Line> lines;
        for (int l = 0; l < kLinesPerPage; ++l) {
            std::vector<file95::Char> chars = file95::Text(kLineText);
            if (p % 10 == 0 && l == 0)
                chars.push_back(file95::Anchor(file95::MakeTable(300, 600, 3, 3, 200, 60, {"1", "2", "3"})));
            chars.push_back(file95::Code(10));
            file95::Line line = file95::MakeLine(chars, 0, short(236 + 50 * l));
            file95::Put16(line.raw, 25, 12);
            lines.push_back(std::move(line));
        }
        page.body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, lines));
        file95::Bytes att(32, 0);
        file95::Put32(att, 8, 400);
        file95::Put32(att, 12, 300);
        att[20] = 1;
        att[21] = 1;
        page.objects.push_back(file95::Drawing(5, 300, 2600, 700, 2900, att));
        page.objects.push_back(file95::Drawing(7, 900, 2600, 1300, 2900, att));
    }
    d.coded = true;
    const file95::Bytes bytes = file95::Write(d);
    return std::string(bytes.begin(), bytes.end());
}

// One line of spaces, each in an attribute of its own with an odd size: every space adds the even
// attribute to the table.
std::string OddSpaces95(int spaces) {
    file95::Doc d = file95::MakeDoc(1, 1, 1);
    d.charAtts.clear();
    std::vector<file95::Char> chars;
    for (int i = 0; i < spaces; ++i) {
        file95::Bytes att = file95::CharAtt(0, 0, 201);
        file95::Put16(att, 6, WORD(i));  // the style bits tell them apart
        file95::Put8(att, 8, BYTE(i >> 16));
        d.charAtts.push_back(att);
        chars.push_back(file95::Code(' ', WORD(i)));
    }
    chars.push_back(file95::Code(10));
    d.pages[2]->body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, {file95::MakeLine(chars)}));
    d.coded = true;
    const file95::Bytes bytes = file95::Write(d);
    return std::string(bytes.begin(), bytes.end());
}

// A text of lines that each end in an anchored empty frame.
std::string AnchorLines95(int lines) {
    file95::Doc d = file95::MakeDoc(1, 1, 1);
    std::vector<file95::Line> text;
    for (int i = 0; i < lines; ++i)
        text.push_back(file95::MakeLine({file95::Anchor(file95::MakeFrame(0, 300, 300, 400, 400))}));
    d.pages[2]->body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, text));
    d.coded = true;
    const file95::Bytes bytes = file95::Write(d);
    return std::string(bytes.begin(), bytes.end());
}

// Lines of letters whose attributes are all in the old Hangul face, each letter in one of that many
// attributes, four letters to an attribute: each letter asks whether its attribute is old-style.
std::string OldStyleLetters95(int attributes) {
    file95::Doc d = file95::MakeDoc(1, 1, 1);
    d.fonts.push_back(file95::FontEntry(g_szOldHangulSerifFace));
    d.charAtts.clear();
    for (int i = 0; i < attributes; ++i) {
        file95::Bytes att = file95::CharAtt(1, 0, 200);
        file95::Put16(att, 6, WORD(i));
        d.charAtts.push_back(att);
    }
    std::vector<file95::Line> text;
    const int letters = attributes * 4;
    for (int at = 0; at < letters; at += 100) {
        std::vector<file95::Char> chars;
        for (int i = at; i < at + 100 && i < letters; ++i)
            chars.push_back(file95::Code('a', WORD((i * 7919) % attributes)));
        chars.push_back(file95::Code(10));
        text.push_back(file95::MakeLine(chars));
    }
    d.pages[2]->body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, text));
    d.coded = true;
    const file95::Bytes bytes = file95::Write(d);
    return std::string(bytes.begin(), bytes.end());
}

const std::u16string& Source(int pages) {
    return BenchTempFile("convert95_" + std::to_string(pages) + ".zod",
                         [pages] { return Document95(pages); });
}

std::u16string Target() {
    static const std::u16string s_path = Utf8ToUtf16(BenchTempPath("convert95_target.zod"));
    return s_path;
}

void WriteRecords(TLRecDocument& rec, IStorage* storage) {
    rec.m_pStorage = storage;
    rec.m_pStreamFile = std::make_unique<CTalFile>();
    WriteConvertedStorage(rec);
}

void BM_Read95(benchmark::State& state) {
    const std::u16string& source = Source(int(state.range(0)));
    for (auto _ : state) {
        CREAD95 reader;
        reader.Read(source.c_str());
        benchmark::DoNotOptimize(reader.m_doc.pages.size());
    }
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_Read95)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// One timed conversion of a fresh read of source (the conversion changes what it reads); the read
// and the freeing stay out of the time. Returns how many old-style attributes the read held after.
size_t ConvertFreshRead(benchmark::State& state, const std::u16string& source) {
    state.PauseTiming();
    auto reader = std::make_unique<CREAD95>();
    reader->Read(source.c_str());
    auto rec = std::make_unique<TLRecDocument>();
    state.ResumeTiming();
    ConvertDocument95toDocument97(reader->m_doc, *rec);
    state.PauseTiming();
    const size_t oldStyle = reader->m_doc.oldStyleAttrs.size();
    rec.reset();
    reader.reset();
    state.ResumeTiming();
    return oldStyle;
}

void BM_Convert95(benchmark::State& state) {
    const std::u16string& source = Source(int(state.range(0)));
    for (auto _ : state) ConvertFreshRead(state, source);
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_Convert95)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Read95OddSpaces(benchmark::State& state) {
    const int spaces = int(state.range(0));
    const std::u16string& source = BenchTempFile("convert95_spaces_" + std::to_string(spaces) + ".zod",
                                                 [spaces] { return OddSpaces95(spaces); });
    for (auto _ : state) {
        CREAD95 reader;
        reader.Read(source.c_str());
        benchmark::DoNotOptimize(reader.m_doc.charAtts.size());
    }
    state.counters["spaces"] = double(spaces);
}
BENCHMARK(BM_Read95OddSpaces)->ArgName("spaces")->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_Convert95AnchorLines(benchmark::State& state) {
    const int lines = int(state.range(0));
    const std::u16string& source = BenchTempFile("convert95_anchors_" + std::to_string(lines) + ".zod",
                                                 [lines] { return AnchorLines95(lines); });
    CREAD95 reader;
    reader.Read(source.c_str());
    for (auto _ : state) {
        auto rec = std::make_unique<TLRecDocument>();
        ConvertDocument95toDocument97(reader.m_doc, *rec);
        state.PauseTiming();
        rec.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_Convert95AnchorLines)->ArgName("lines")->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_Convert95OldStyleLetters(benchmark::State& state) {
    const int attributes = int(state.range(0));
    const std::u16string& source = BenchTempFile("convert95_old_style_" + std::to_string(attributes) + ".zod",
                                                 [attributes] { return OldStyleLetters95(attributes); });
    size_t oldStyle = 0;
    // The conversion takes the old face out of the attributes it reads: each turn reads anew.
    for (auto _ : state) oldStyle = ConvertFreshRead(state, source);
    state.counters["old_style"] = double(oldStyle);
    state.counters["letters"] = double(attributes) * 4;
}
BENCHMARK(BM_Convert95OldStyleLetters)
    ->ArgName("attributes")
    ->Arg(1000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

void BM_Write95(benchmark::State& state) {
    const std::u16string& source = Source(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CREAD95 reader;
        reader.Read(source.c_str());
        TLRecDocument rec;
        ConvertDocument95toDocument97(reader.m_doc, rec);
        IStorage* storage = nullptr;
        if (FAILED(StgCreateDocfile(Target().c_str(), kCreateMode, 0, &storage))) std::abort();
        state.ResumeTiming();
        WriteRecords(rec, storage);
        storage->Release();
    }
    std::filesystem::remove(Utf16ToUtf8(Target()));
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_Write95)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// The converted file opened through the template as a document of the current generation.
void BM_OpenConverted95(benchmark::State& state) {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    const int pages = int(state.range(0));
    const std::u16string converted[2] = {Utf8ToUtf16(BenchTempPath("convert95_open0.zod")),
                                         Utf8ToUtf16(BenchTempPath("convert95_open1.zod"))};
    for (const std::u16string& c : converted)
        if (ConvertTal95ToTal97(Source(pages).c_str(), c.c_str()) != 1) {
            state.SkipWithError("the document does not convert");
            return;
        }
    int turn = 0, opened = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(converted[turn++ % 2].c_str());
        if (!doc) {
            state.SkipWithError("the converted document does not open");
            break;
        }
        opened = doc->GetBodyPageCount();
    }
    OpenThroughTemplate(nullptr);
    for (const std::u16string& c : converted) std::filesystem::remove(Utf16ToUtf8(c));
    state.counters["pages"] = opened;
}
BENCHMARK(BM_OpenConverted95)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole road: the 95 file opened through the template, converted on the way.
void BM_OpenThrough95(benchmark::State& state) {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    const std::u16string& source = Source(int(state.range(0)));
    int opened = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(source.c_str());
        if (!doc) {
            state.SkipWithError("the 95 document does not open");
            break;
        }
        opened = doc->GetBodyPageCount();
    }
    OpenThroughTemplate(nullptr);
    state.counters["pages"] = opened;
}
BENCHMARK(BM_OpenThrough95)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
