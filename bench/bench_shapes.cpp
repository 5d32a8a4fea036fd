// Shape templates at 96 dpi and 100 percent into a memory surface: a page of forty text boxes with
// a border or block arrow each against the same page of plain text boxes, and the stroked bounds of
// a long closed outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/text_doc.h"
#include "geometry/thick_bounds.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "shapes/template_families.h"

namespace {

struct ShapePage {
    ShapePage() {
        HDC hdc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(nullptr, 794, 1123);
        old = SelectObject(hdc, bmp);
        dc.Attach(hdc);
        RECT all{0, 0, 794, 1123};
        FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        scale.m_nDpiX = scale.m_nDpiY = 96;
        scale.m_nZoom = 100;
        scale.m_pDoc = &d.doc;
        page = d.AddPage();
    }
    ~ShapePage() {
        HDC hdc = dc.Detach();
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
    }
    // Forty text boxes of two lines, five to a row; with shapes, each has a border (0 to 35) or a
    // block arrow (301 to 347) in turn, filled, some with a shadow.
    void AddBoxes(bool shapes) {
        for (int n = 0; n < 40; ++n) {
            TLFrame* f = d.AddTextBox(page, {"Shape text\n", "second line\n"});
            const RECT r = {(n % 5) * 2200 + 300, (n / 5) * 2000 + 300, (n % 5) * 2200 + 2300,
                            (n / 5) * 2000 + 1800};
            f->SetRect(&r, TRUE);
            frames.push_back(f);
            if (!shapes) continue;
            const int type = n % 2 ? 301 + (n * 7) % 47 : (n * 5) % 36;
            TLTemplate* t = type < 100 ? static_cast<TLTemplate*>(new TLBorder) : new TLBlockArrow;
            const RECT rect = {0, 0, r.right - r.left, r.bottom - r.top};
            t->SetFrameRect(&rect, -1);
            t->SetFrameRect(&rect, type);
            t->SetPen(1, 15, RGB(0, 0, 255), RGB(255, 255, 255), 2, 0);
            t->SetBrush(1, RGB(0, 0, 0), RGB(255, 255, 0), 1);
            if (n % 4 == 0) t->SetShade(RGB(128, 0, 128), 2, 90, 90, 1);
            f->SetShapeObject(t);
        }
    }
    TextDoc d;
    TLPage* page;
    std::vector<TLFrame*> frames;
    CDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    TLDrawScale scale;
};

// Painting over the last paint gives the same pixels: the surface is cleared once.
void FortyTextBoxes(benchmark::State& state) {
    ShapePage p;
    p.AddBoxes(state.range(0) != 0);
    for (auto _ : state)
        for (TLFrame* f : p.frames) f->Draw(&p.dc, &p.scale);
    state.SetLabel(state.range(0) ? "with shapes" : "plain");
    state.counters["frames/s"] =
        benchmark::Counter(40.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FortyTextBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A closed outline of n vertices on a wavy circle, stroked 2 mm wide.
void ThickBoundsPerVertex(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<POINT> points;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307 * i / n;
        const double r = 5000 + (i % 2) * 300;
        points.push_back(POINT{int(r * std::cos(a)), int(r * std::sin(a))});
    }
    for (auto _ : state) benchmark::DoNotOptimize(ThickLineBounds(points.data(), n, 113));
    state.counters["s/vertex"] = benchmark::Counter(
        double(n) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ThickBoundsPerVertex)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
