// What the font cache saves while text is measured character by character: a cached width against a
// device measurement, and a cached font against creating one.
#include <benchmark/benchmark.h>

#include <string>

#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/format/font_array.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"

namespace {

const std::string kText =
    "The cache turns every width query of a single-byte character into a read. 0123456789";

// The document owns its font table: the benchmark measures with that one.
struct Measuring {
    Measuring() : fonts(*doc.m_pFontArray) {
        dc.CreateCompatibleDC(nullptr);
        font = g_FontCache.GetFont(&doc, 0, 200, 0, 0, 0);
    }
    ~Measuring() { g_FontCache.RemoveAll(); }
    CTalDoc doc;
    TLFontArray& fonts;
    CDC dc;
    CFont* font;
};

void CachedWidths(benchmark::State& state) {
    Measuring m;
    int64_t chars = 0;
    for (auto _ : state) {
        int sum = 0;
        for (char ch : kText) sum += g_FontCache.GetCharWidth(&m.dc, m.font, WORD(BYTE(ch)));
        benchmark::DoNotOptimize(sum);
        chars += int64_t(kText.size());
    }
    state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(CachedWidths);

void DeviceWidths(benchmark::State& state) {
    Measuring m;
    CFont* old = m.dc.SelectObject(m.font);
    int64_t chars = 0;
    for (auto _ : state) {
        int sum = 0;
        for (char ch : kText) {
            WCHAR wc = SingleByteCharToWide(BYTE(ch));
            SIZE size{};
            GetTextExtentExPointW(m.dc.m_hDC, &wc, 1, 0, nullptr, nullptr, &size);
            sum += size.cx;
        }
        benchmark::DoNotOptimize(sum);
        chars += int64_t(kText.size());
    }
    m.dc.SelectObject(old);
    state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(DeviceWidths);

// Runs alternating between a few fonts, as mixed Hangul and Latin text asks for them.
void CachedFonts(benchmark::State& state) {
    Measuring m;
    for (auto _ : state) {
        for (WORD size : {200, 240, 200, 180})
            benchmark::DoNotOptimize(g_FontCache.GetFont(&m.doc, 0, size, 0, 0, 0));
    }
}
BENCHMARK(CachedFonts);

void CreatedFonts(benchmark::State& state) {
    Measuring m;
    for (auto _ : state) {
        for (WORD size : {200, 240, 200, 180}) {
            LOGFONTW lf;
            m.fonts.GetLogFont(&lf, 0, size, 0, 0, 0);
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = m.dc.SelectObject(&font);
            TEXTMETRICW tm;
            m.dc.GetTextMetrics(&tm);  // the font is realised when it is first used
            m.dc.SelectObject(old);
        }
    }
}
BENCHMARK(CreatedFonts);

}  // namespace
