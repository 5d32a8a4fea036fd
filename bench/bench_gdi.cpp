// Text and polygon throughput of the drawing layer on a page-sized surface at 96 dpi.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

namespace {

// Measures filling a page with text, measuring one line, filling a large star and filling many
// small triangles. Each benchmark builds its own memory DC with a 1000 x 1400 bitmap selected, and
// creates its fonts and brushes before the loop, so only the calls inside the loop are timed. What
// is selected into the DC is put back before it is deleted, and the bitmap and DC go last, when
// the Page leaves scope.
struct Page {
    Page() {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(nullptr, 1000, 1400);
        old = SelectObject(dc, bmp);
    }
    ~Page() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
};

void TextPage(benchmark::State& state) {
    Page page;
    // A negative height sets the character height rather than the cell height: 16 pixels at 96 dpi
    // are 12 points.
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0, u"바탕");
    HGDIOBJ old = SelectObject(page.dc, font);
    SetBkMode(page.dc, TRANSPARENT);
    const std::u16string line =
        u"글자를 쪽 가득 채우는 시험 문장입니다. Text fills the page at 96 dpi, 漢字 123.";
    RECT all{0, 0, 1000, 1400};
    int64_t glyphs = 0;
    for (auto _ : state) {
        // The text is drawn with a transparent background, so without this fill each pass would
        // draw over the glyphs of the last. The fill is part of the measured time.
        FillRect(page.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Only whole rows are drawn: 63 of them, the last at y = 1364, since a row at 1386 would
        // end at 1408.
        for (int y = 0; y + 22 <= 1400; y += 22) {
            TextOutW(page.dc, 10, y, line.data(), static_cast<int>(line.size()));
            glyphs += static_cast<int64_t>(line.size());
        }
    }
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
    SelectObject(page.dc, old);
    DeleteObject(font);
}
BENCHMARK(TextPage)->Unit(benchmark::kMillisecond);

void MeasureLine(benchmark::State& state) {
    Page page;
    HFONT font = CreateFontW(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0, u"돋움");
    HGDIOBJ old = SelectObject(page.dc, font);
    const std::u16string line = u"글자 폭을 재는 시험 문장입니다. Measuring in twips.";
    std::vector<INT> dx(line.size());
    int64_t glyphs = 0;
    for (auto _ : state) {
        SIZE size;
        // With no fit count requested, the extent limit of 0 is ignored and the whole line is
        // measured; dx needs one entry per UTF-16 unit.
        GetTextExtentExPointW(page.dc, line.data(), static_cast<int>(line.size()), 0, nullptr, dx.data(),
                              &size);
        benchmark::DoNotOptimize(size);
        glyphs += static_cast<int64_t>(line.size());
    }
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
    SelectObject(page.dc, old);
    DeleteObject(font);
}
BENCHMARK(MeasureLine);

void PolygonFill(benchmark::State& state) {
    Page page;
    // A 40-point star spanning most of the page, filled with a pattern brush and outlined.
    std::vector<POINT> star;
    for (int i = 0; i < 40; ++i) {
        // Points are 9 degrees apart, alternating between radius 650 and 300. Point 0 is (500,
        // 50); point 10 is (1150, 700), past the right edge, so clipping is included.
        double a = i * M_PI / 20, r = i % 2 ? 300 : 650;
        star.push_back(
            POINT{500 + static_cast<LONG>(r * std::sin(a)), 700 - static_cast<LONG>(r * std::cos(a))});
    }
    BYTE bits[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    // Rows are padded to 16 bits, so eight rows of 8 one-bit pixels take 16 bytes.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    HGDIOBJ old = SelectObject(page.dc, brush);
    // The outline does not cross itself, so both modes cover the same area.
    SetPolyFillMode(page.dc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Polygon(page.dc, star.data(), static_cast<int>(star.size()));
    }
    state.counters["polygons/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SelectObject(page.dc, old);
    DeleteObject(brush);
    DeleteObject(pattern);
}
BENCHMARK(PolygonFill)->Arg(ALTERNATE)->Arg(WINDING)->Unit(benchmark::kMillisecond);

void SmallPolygons(benchmark::State& state) {
    Page page;
    // A stock brush is never deleted, so the previous one need not be kept.
    SelectObject(page.dc, GetStockObject(GRAY_BRUSH));
    int64_t count = 0;
    for (auto _ : state) {
        // 70 rows of 50 triangles make 3,500 per pass; each spans 18 pixels of its 20-pixel cell,
        // so none overlap.
        for (int y = 0; y < 1400; y += 20)
            for (int x = 0; x < 1000; x += 20) {
                POINT tri[] = {{x, y}, {x + 18, y + 4}, {x + 6, y + 18}};
                Polygon(page.dc, tri, 3);
                ++count;
            }
    }
    state.counters["polygons/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(SmallPolygons)->Unit(benchmark::kMillisecond);

}  // namespace
