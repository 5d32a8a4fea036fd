// The HWP importer: the reader's inflate of a compressed body beside zlib's own on the same bytes,
// apart and in turn, and of a body with what files carry behind it; a 3.00 document of many pages
// (40 paragraphs a page, each with a shape of its own, a footnote on every page) opened through the
// document template in the running program; a drawing of 1,000 objects, a 200 x 10 table and a body
// with a 5 x 5 table and a line on every page opened the same way; a run of empty paragraphs with
// page breaks; many footnotes or endnotes; the genuine documents of the shared folder, the paint of
// two of them alone, and the damaged report of the shared faults; the Johab look-up.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/hwp_object_writer.h"
#include "common/hwp_table_writer.h"
#include "common/hwp_writer.h"
#include "common/open_road.h"
#include "hwp/hwp_char_code.h"
#include "hwp/hwp_file_reader.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "support/temp_file.h"

namespace {

const int kHwpParagraphsPerPage = 40;

// The paragraphs of a document of that many pages.
std::vector<hwptest::Para> HwpBenchParagraphs(int pages) {
    std::vector<hwptest::Para> paras;
    for (int p = 0; p < pages * kHwpParagraphsPerPage; ++p) {
        hwptest::ParaShape shape;
        shape.left = (p % 5) * 100;
        shape.lineSpacing = 150 + p % 3 * 10;
        hwptest::CharShape chars;
        chars.size = 250 + (p % 2) * 50;
        chars.attribute = p % 3;
        hwptest::Para para;
        para.Shape(shape).Rep(chars).Text("한글 문단 " + std::to_string(p) +
                                          " 본문의 글자들이 이어집니다 text.");
        if (p % kHwpParagraphsPerPage == 7)
            para.Note(0, {hwptest::Para().Text("주석 " + std::to_string(p)).End()}, 30);
        paras.push_back(para.End());
    }
    return paras;
}

std::string HwpBenchDocument(int pages) {
    hwptest::Document doc;
    doc.compressed = true;
    return doc.Bytes(HwpBenchParagraphs(pages));
}

// The document written once to a temporary file, removed at exit.
const std::u16string& HwpBenchFile(int pages) {
    return BenchTempFile("bench_hwp_" + std::to_string(pages) + ".hwp",
                         [pages] { return HwpBenchDocument(pages); });
}

// A compressed body of about the argument's megabytes of text.
std::string HwpInflateInput(int megabytes) {
    hwptest::Document doc;
    doc.compressed = true;
    return doc.Bytes(HwpBenchParagraphs(megabytes * 8));
}

void HwpReaderInflate(benchmark::State& state) {
    const std::string bytes = HwpInflateInput(int(state.range(0)));
    size_t logical = 0;
    for (auto _ : state) {
        HwpFileReader reader;
        if (reader.OpenBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()) != HWP_READER_OK) {
            state.SkipWithError("the body does not open");
            return;
        }
        logical = reader.GetSize();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(logical - 1166));
}
BENCHMARK(HwpReaderInflate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// zlib alone on the same stream, doing what the reader's open does around it: a buffer of the body's
// size, not cleared, taken and freed each time, the stream inflated into it; with crc, zlib's CRC-32
// of the body, as the reader must take to check the trailer.
void HwpZlibOwnInflate(const std::string& bytes, size_t body, bool crc) {
    const std::unique_ptr<Bytef[]> out(new Bytef[body]);
    z_stream s{};
    inflateInit2(&s, -15);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + 1166));
    s.avail_in = uInt(bytes.size() - 1166);
    s.next_out = out.get();
    s.avail_out = uInt(body);
    inflate(&s, Z_FINISH);
    inflateEnd(&s);
    if (crc) benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), out.get(), uInt(body)));
    benchmark::DoNotOptimize(out.get());
}

// The inflated body's size.
size_t HwpInflatedBody(const std::string& bytes) {
    HwpFileReader reader;
    reader.OpenBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    return reader.GetSize() - 1166;
}

// The argument's second value 1 adds zlib's CRC-32. The line without it is the one the reader is
// measured against (at least 0.8 of its rate).
void HwpZlibInflate(benchmark::State& state) {
    const std::string bytes = HwpInflateInput(int(state.range(0)));
    const size_t body = HwpInflatedBody(bytes);
    for (auto _ : state) HwpZlibOwnInflate(bytes, body, state.range(1) != 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body));
}
BENCHMARK(HwpZlibInflate)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Unit(benchmark::kMillisecond);

// The reader's open and zlib's own (without the CRC) taken in turn on the same body, the best time of
// each kept: on a loaded machine the two lines above drift apart by more than the margin measured,
// while the best of many turns is what each costs undisturbed. "ratio" is the reader's rate over
// zlib's.
void HwpReaderBesideZlib(benchmark::State& state) {
    const std::string bytes = HwpInflateInput(int(state.range(0)));
    const size_t body = HwpInflatedBody(bytes);
    using Clock = std::chrono::steady_clock;
    Clock::duration reader = Clock::duration::max(), zlib = Clock::duration::max();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            HwpFileReader open;
            open.OpenBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
            benchmark::DoNotOptimize(open.Data());
        }
        const Clock::time_point middle = Clock::now();
        HwpZlibOwnInflate(bytes, body, false);
        const Clock::time_point end = Clock::now();
        reader = std::min(reader, middle - start);
        zlib = std::min(zlib, end - middle);
    }
    const auto rate = [body](Clock::duration d) {
        return double(body) / std::chrono::duration<double>(d).count();
    };
    state.counters["reader_GBps"] = rate(reader) / 1e9;
    state.counters["zlib_GBps"] = rate(zlib) / 1e9;
    state.counters["ratio"] = rate(reader) / rate(zlib);
}
BENCHMARK(HwpReaderBesideZlib)->Arg(1)->Arg(4)->Arg(16)->Iterations(4000)->Unit(benchmark::kMillisecond);

// A body of about the argument's megabytes that packs as genuine ones do, about eight times: each
// paragraph with a shape of its own and a line of syllables drawn at random.
std::string HwpVariedBody(int megabytes) {
    std::vector<hwptest::Para> paras;
    unsigned seed = 88;
    size_t bytes = 0;
    while (bytes < size_t(megabytes) << 20) {
        std::u16string line;
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            line += (seed >> 16) % 7 == 0 ? u' ' : char16_t(0xAC00 + (seed >> 8) % 11172);
        }
        hwptest::ParaShape shape;
        shape.left = int(paras.size() % 5) * 100;
        paras.push_back(hwptest::Para().Shape(shape).Text(Utf16ToUtf8(line)).End());
        bytes += 43 + 187 + 14 + 2 * line.size() + 2;
    }
    return hwptest::Document().Body(paras);
}

// What follows the compressed body in the benchmark below.
enum class HwpTail {
    Trailer,  // the trailer and nothing else
    Blocks,   // the trailer, then about 22 KB of blocks closed by one that gives their length
    Junk,     // the trailer, then about 22 KB that give no believable length
    Huge,     // a trailer that states a length of 2 GB (a closing block's mark read as one)
};

// The file of HwpVariedBody's body with the tail.
std::string HwpTailedFile(int megabytes, HwpTail tail) {
    const std::string body = HwpVariedBody(megabytes);
    std::string behind;
    if (tail == HwpTail::Blocks) {
        // A picture's block as genuine files carry them, then the block that closes them.
        std::string picture = "BM";
        for (unsigned i = 0; picture.size() < 22000; ++i) picture += char((i * 37 + i / 256) & 0xFF);
        hwptest::Put32(behind, 0x80000001u);
        hwptest::Put32(behind, uint32_t(picture.size()));
        behind += picture;
        const uint32_t blocks = uint32_t(behind.size());
        hwptest::Put32(behind, 0x80000000u);
        hwptest::Put32(behind, 4);
        hwptest::Put32(behind, blocks);
    } else if (tail == HwpTail::Junk) {
        behind.assign(22000, '\xF7');
    }
    hwptest::Document doc;
    doc.compressed = true;
    const int64_t stated = tail == HwpTail::Huge ? int64_t(0x80000000u) - int64_t(body.size()) : 0;
    return doc.Front() + hwptest::Deflate(body, 0, stated, behind);
}

// The reader's open of a body with each tail: one inflate whatever follows it, in room that is never
// many times the body ("room" is the room taken over the body's size).
void HwpReaderTail(benchmark::State& state) {
    const std::string bytes = HwpTailedFile(int(state.range(0)), HwpTail(state.range(1)));
    double room = 0;
    size_t body = 0;
    for (auto _ : state) {
        HwpFileReader reader;
        reader.OpenBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(reader.Data());
        body = reader.GetSize() - 1166;
        room = double(reader.Room() - 1166) / double(body);
    }
    state.counters["room"] = room;
    state.counters["packed_MB"] = double(bytes.size()) / double(1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body));
}
BENCHMARK(HwpReaderTail)
    ->ArgNames({"MB", "tail"})
    ->ArgsProduct({{1, 4, 16}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// What an open timed includes of the screen: what the open paints itself (the view paints inside
// the open where the caret's place scrolls it, else at the next paint message, not timed), or the
// first screen always (painted at once after the open where the open did not), or the whole
// document laid out and its first three pages drawn, as the fuzz harness does.
enum class HwpScreen { AsTheOpenDoes, Painted, LaidOutAndDrawn };

// One open of the file through the template; the pages it laid out, 0 when it did not open.
int HwpBenchOpen(benchmark::State& state, const std::u16string& path,
                 HwpScreen screen = HwpScreen::AsTheOpenDoes) {
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    if (path.empty()) {
        state.SkipWithError("the HWP file cannot be written");
        return 0;
    }
    CWnd* main = AfxGetMainWnd();
    int pages = 0;
    for (auto _ : state) {
        CTalDoc* doc = OpenThroughTemplate(path.c_str());
        if (!doc) {
            state.SkipWithError("the HWP file does not open");
            return 0;
        }
        if (main && screen == HwpScreen::Painted) main->UpdateWindow();
        if (screen == HwpScreen::LaidOutAndDrawn) {
            LayOutWholeDocument(doc);
            DrawEveryPage(doc, 3);
        }
        pages = doc->GetBodyPageCount();
    }
    return pages;
}

void HwpOpenDocument(benchmark::State& state) {
    state.counters["pages"] = HwpBenchOpen(state, HwpBenchFile(int(state.range(0))));
}
BENCHMARK(HwpOpenDocument)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A page-anchored drawing of a group and then objects of every kind that makes a frame in turn
// (lines, rectangles, ellipses, arcs, polygons, text boxes), filled, each in its place on a grid.
std::string HwpDrawingDocument(int objects) {
    std::vector<hwptest::DrawObject> list(static_cast<size_t>(objects));
    list[0].kind = 0;
    list[0].links = 2;
    const int kinds[] = {1, 2, 3, 4, 5, 6};
    for (int i = 1; i < objects; ++i) {
        hwptest::DrawObject& o = list[size_t(i)];
        o.kind = kinds[i % 6];
        o.x = (i % 30) * 300;
        o.y = (i / 30) * 300;
        o.width = 250;
        o.height = 250;
        o.fillColor = 0x00336699;
        o.pattern = uint32_t(i % 6);
        if (o.kind == 5) o.first = hwptest::PointBlock({{0, 0}, {250, 0}, {125, 250}}, 3);
        if (o.kind == 6) o.list = hwptest::List({hwptest::Para().Text("글").End()}, hwptest::kV300);
    }
    list.back().links = 0;
    hwptest::Document doc;
    doc.compressed = true;
    const hwptest::Anchor anchor{3, 0, 1800, 1800, 9000, 10000};
    return doc.Bytes({hwptest::Para().Special(hwptest::DrawingItem(anchor, list), 4).Text("뒤").End()});
}

void HwpOpenDrawing(benchmark::State& state) {
    const int objects = int(state.range(0));
    HwpBenchOpen(state, BenchTempFile("bench_hwp_drawing_" + std::to_string(objects) + ".hwp",
                                      [objects] { return HwpDrawingDocument(objects); }));
}
BENCHMARK(HwpOpenDrawing)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
// A table of 200 rows of 10 cells, one word in each.
void HwpOpenTable(benchmark::State& state) {
    const std::u16string& path = BenchTempFile("bench_hwp_table.hwp", [] {
        std::vector<std::string> words;
        for (int i = 0; i < 2000; ++i) words.push_back("word" + std::to_string(i));
        hwptest::Para para;
        hwptest::AddBox(para, hwptest::GridTable(200, 10, 900, 400, words), hwptest::kV300);
        hwptest::Document doc;
        doc.compressed = true;
        return doc.Bytes({hwptest::Para().Text("표").End(), para.End()});
    });
    state.counters["pages"] = HwpBenchOpen(state, path);
}
BENCHMARK(HwpOpenTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// The many-page body with a 5 x 5 table and a line in every page's paragraphs.
void HwpOpenTablePages(benchmark::State& state) {
    const int pages = int(state.range(0));
    const std::u16string& path = BenchTempFile("bench_hwp_tables_" + std::to_string(pages) + ".hwp", [pages] {
        std::vector<hwptest::Para> paras = HwpBenchParagraphs(pages);
        for (size_t p = 20; p < paras.size(); p += kHwpParagraphsPerPage) {
            std::vector<std::string> words(25, "셀");
            hwptest::Para para;
            hwptest::AddBox(para, hwptest::GridTable(5, 5, 1500, 400, words), hwptest::kV300);
            paras[p] = para.End();
            const hwptest::Anchor line{0, 0, 0, 0, 6000, 0};
            paras[p + 1] = hwptest::Para().Special(hwptest::LineItem(line, 1, 100, 4), 4).End();
        }
        hwptest::Document doc;
        doc.compressed = true;
        return doc.Bytes(paras);
    });
    state.counters["pages"] = HwpBenchOpen(state, path);
}
BENCHMARK(HwpOpenTablePages)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A line of text, then that many empty paragraphs each ending its page: the break behind each looks
// ahead for text, and the run of empty paragraphs is walked once, not once for each of them.
void HwpOpenEmptyBreaks(benchmark::State& state) {
    const int paragraphs = int(state.range(0));
    const std::u16string& path =
        BenchTempFile("bench_hwp_empty_breaks_" + std::to_string(paragraphs) + ".hwp", [paragraphs] {
            std::vector<hwptest::Para> paras = {hwptest::Para().Text("글").End()};
            for (int i = 0; i < paragraphs; ++i) paras.push_back(hwptest::Para().KeepShape().End().Breaks(2));
            hwptest::Document doc;
            doc.compressed = true;
            return doc.Bytes(paras);
        });
    state.counters["pages"] = HwpBenchOpen(state, path);
}
BENCHMARK(HwpOpenEmptyBreaks)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Paragraphs of text that each hold a note, footnotes (kind 0) or endnotes (kind 1): the notes are
// laid out with the document, not once more after each note the import inserts, so the open grows
// as the notes' number.
void HwpOpenNotes(benchmark::State& state) {
    const int notes = int(state.range(0));
    const int kind = int(state.range(1));
    const std::u16string& path = BenchTempFile(
        "bench_hwp_notes_" + std::to_string(notes) + "_" + std::to_string(kind) + ".hwp", [notes, kind] {
            std::vector<hwptest::Para> paras;
            for (int i = 0; i < notes; ++i) {
                hwptest::Para para;
                para.Text("본문의 문단 " + std::to_string(i) + " 이 문장에 주석이 붙습니다");
                para.Note(kind, {hwptest::Para().Text("주석의 글 " + std::to_string(i)).End()},
                          hwptest::kV300);
                paras.push_back(para.Text(" 문장이 이어집니다.").End());
            }
            hwptest::Document doc;
            doc.compressed = true;
            return doc.Bytes(paras);
        });
    state.counters["pages"] = HwpBenchOpen(state, path);
    state.counters["notes"] = notes;
}
BENCHMARK(HwpOpenNotes)
    ->ArgNames({"notes", "endnotes"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A genuine document of the shared folder beside the source tree, named in the benchmark's label; empty,
// the benchmark skipped, where the folder is not there.
std::u16string SharedHwpFile(benchmark::State& state, const char* name) {
    state.SetLabel(name);
    const std::string path = std::string(TAL_SHARED_HWP_DIR) + "/" + name;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no shared HWP files");
        return {};
    }
    return Utf8ToUtf16(path);
}

// The genuine documents of the shared folder beside the source tree, each opened through the template
// with the screen as the second argument says (HwpScreen); skipped where the folder is not there.
void HwpOpenGenuine(benchmark::State& state) {
    static const char* const kFiles[] = {
        "javahwp-empty-v3.hwp",       "javahwp-han_special_char_3.0.hwp",
        "rhwp-hwp3-pagedef-1915.hwp", "rhwp-hwp3-sample13.hwp",
        "rhwp-hwp3-sample19.hwp",     "rhwp-issue1892-court-form-drawing-group.hwp",
        "tika-testHWP_3.0.hwp",
    };
    const char* name = kFiles[state.range(0)];
    const std::u16string path = SharedHwpFile(state, name);
    if (path.empty()) return;
    state.counters["pages"] = HwpBenchOpen(state, path, HwpScreen(state.range(1)));
}
BENCHMARK(HwpOpenGenuine)
    ->ArgNames({"file", "screen"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1),
                   {int(HwpScreen::AsTheOpenDoes), int(HwpScreen::Painted)}})
    ->Unit(benchmark::kMillisecond);

// The damaged report of the shared faults (a genuine 36-page report with one bit changed and 30
// bytes put into its compressed body), opened as the fuzz harness opens it: laid out whole and its
// first three pages drawn. It opens with the damage message at about the cost of a genuine file of
// its size; skipped where the file is not there.
void HwpOpenDamaged(benchmark::State& state) {
    const std::u16string path = SharedHwpFile(state, "../faults/hwp-damaged-slow/report-damaged.hwp");
    if (path.empty()) return;
    state.counters["pages"] = HwpBenchOpen(state, path, HwpScreen::LaidOutAndDrawn);
}
BENCHMARK(HwpOpenDamaged)->Unit(benchmark::kMillisecond);

// The paint that ends the opening of a genuine document, alone: the court form (a drawing group over a
// table of 56 cells) or sample13 opened once, then its view invalidated and painted again and again.
void HwpRepaintGenuine(benchmark::State& state) {
    const char* name =
        state.range(0) == 0 ? "rhwp-issue1892-court-form-drawing-group.hwp" : "rhwp-hwp3-sample13.hwp";
    const std::u16string path = SharedHwpFile(state, name);
    if (path.empty()) return;
    SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
    OpenThroughTemplate(nullptr);
    CTalView* view = OpenThroughTemplate(path.c_str()) ? RunningView() : nullptr;
    if (!view) {
        state.SkipWithError("the HWP file does not open");
        return;
    }
    for (auto _ : state) {
        view->InvalidateRect(nullptr);
        view->UpdateWindow();
    }
}
BENCHMARK(HwpRepaintGenuine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HwpJohabLookup(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        for (unsigned i = 0; i < 1000000; ++i) {
            const HwpCharPair pair = ConvertHwpChar(g_HwpJohabTable[(i * 7919u) % kHwpJohabCount]);
            sum += pair.trail;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000000);
}
BENCHMARK(HwpJohabLookup)->Unit(benchmark::kMillisecond);

}  // namespace
