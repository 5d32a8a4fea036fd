// Painting drawing objects at 96 dpi and 100 percent into a memory surface: a page of a hundred
// objects of mixed kinds and attributes through the frame painter, a rectangle through its plain
// shortcut against the same rectangle through the general painters, and a long dashed curve.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/draw_obj.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

struct DrawingSurface {
    DrawingSurface() {
        HDC hdc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(nullptr, 794, 1123);
        old = SelectObject(hdc, bmp);
        dc.Attach(hdc);
        scale.m_nDpiX = scale.m_nDpiY = 96;
        scale.m_nZoom = 100;
    }
    ~DrawingSurface() {
        HDC hdc = dc.Detach();
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
    }
    void Clear() {
        RECT all{0, 0, 794, 1123};
        FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    CDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    TLDrawScale scale;
};

// Object n of the mix: the seven kinds in turn under thin and 2 mm pens, dashes, a double line,
// plain and pattern fills, shadows and arrow heads, in a box of 1,200 x 900 twips.
TLDrawObj* MixObject(int n) {
    const POINT lt{0, 0}, rb{1200, 900};
    TLDrawObj* obj = nullptr;
    switch (n % 7) {
        case 0:
            obj = new TLDrawLine;
            obj->BuildLine(&lt, &rb);
            break;
        case 1:
            obj = new TLDrawRectangle;
            obj->BuildRoundRect(&lt, &rb, 0);
            obj->m_nObjKind = DRAW_RECTANGLE;
            break;
        case 2:
            obj = new TLDrawRoundRect;
            obj->BuildRoundRect(&lt, &rb, 200);
            break;
        case 3:
            obj = new TLDrawArc;
            obj->BuildArc(&lt, &rb);
            break;
        case 4: {
            obj = new TLDrawPie;
            const POINT centre{0, 900}, from{1200, 900}, to{0, 0};
            obj->BuildPie(&from, &to, &centre);
            break;
        }
        case 5: {
            obj = new TLDrawEllipse;
            const RECT box{0, 0, 1200, 900};
            obj->BuildEllipse(&box);
            break;
        }
        default: {
            obj = new TLDrawPoly;
            const POINT pts[5] = {{0, 900}, {150, 0}, {900, 75}, {1200, 750}, {600, 900}};
            obj->BuildPoly(pts, 5);
            obj->SetClosed(n % 2);
            break;
        }
    }
    static const int kStyles[5] = {1, 1, 3, 6, 2};
    static const int kWidths[5] = {15, 113, 57, 15, 28};
    const int v = (n / 7) % 5;
    obj->SetPen(kStyles[v], kWidths[v], RGB(0, 0, 255), RGB(255, 0, 0), v == 4 ? 5 : 2, 0);
    obj->SetBrush(1, RGB(0, 160, 0), RGB(255, 255, 0), (n / 3) % 2 ? 1 : 5);
    if (n % 4 == 0) obj->SetShade(RGB(128, 0, 128), 2, 90, 90, 1);
    if (n % 5 == 0) obj->SetArrowStyles(0, 1 + n % 17);
    return obj;
}

void HundredObjectsThroughTheFramePainter(benchmark::State& state) {
    CTalDoc doc;
    DrawingSurface s;
    s.scale.m_pDoc = &doc;
    static const BYTE kFrameKinds[7] = {FRAME_LINE, FRAME_RECTANGLE, FRAME_ROUNDRECT, FRAME_ARC,
                                        FRAME_PIE,  FRAME_ELLIPSE,   FRAME_POLY};
    std::vector<std::unique_ptr<TLFrame>> frames;
    for (int n = 0; n < 100; ++n) {
        auto frame = std::make_unique<TLFrame>(kFrameKinds[n % 7]);
        const RECT rect{(n % 10) * 1100 + 200, (n / 10) * 1550 + 200, (n % 10) * 1100 + 1400,
                        (n / 10) * 1550 + 1100};
        frame->SetRect(&rect, TRUE);
        delete frame->m_pContent;
        frame->m_pContent = MixObject(n);
        frames.push_back(std::move(frame));
    }
    // Painting over the last paint gives the same pixels: the surface is cleared once.
    s.Clear();
    for (auto _ : state) {
        for (auto& frame : frames) frame->Draw(&s.dc, &s.scale);
    }
    state.counters["objects/s"] =
        benchmark::Counter(100.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HundredObjectsThroughTheFramePainter)->Unit(benchmark::kMillisecond);

// A solid outline (1 or 4 pixels) and a solid fill of a 20 x 15 pixel rectangle: the shortcut paints
// each with one polygon; with the transformed flag set the same rectangle goes through the fill and
// pen painters.
void Rectangle(benchmark::State& state) {
    DrawingSurface s;
    TLDrawRectangle rect;
    const POINT from{300, 300}, to{600, 525};
    rect.BuildRoundRect(&from, &to, 0);
    rect.m_nObjKind = DRAW_RECTANGLE;
    rect.SetPen(1, int(state.range(1)) * 15, RGB(0, 0, 255), RGB(255, 0, 0), 2, 0);
    rect.SetBrush(1, RGB(0, 160, 0), RGB(255, 255, 0), 1);
    rect.SetAuxFlag(WORD(state.range(0)));
    for (auto _ : state) {
        rect.SetScale(96, 96, 100);
        rect.DrawAt(&s.dc, 0, 0, 0, 0, &s.scale, 0);
    }
    state.SetLabel(state.range(0) ? "general" : "shortcut");
}
BENCHMARK(Rectangle)->ArgsProduct({{0, 1}, {1, 4}})->Unit(benchmark::kMicrosecond);

// An open curve about 1,000 pixels long in a dashed 2-pixel pen.
void DashedCurve(benchmark::State& state) {
    DrawingSurface s;
    TLDrawPoly curve;
    std::vector<POINT> pts;
    for (int i = 0; i <= 7; ++i) pts.push_back(POINT{300 + i * 1500, i % 2 ? 2400 : 600});
    curve.BuildPoly(pts.data(), int(pts.size()));
    curve.SetClosed(0);
    curve.SetCurved(1);
    curve.SetPen(3, 28, RGB(0, 0, 255), RGB(255, 0, 0), 2, 0);
    for (auto _ : state) {
        curve.SetScale(96, 96, 100);
        curve.DrawAt(&s.dc, 0, 0, 0, 0, &s.scale, 0);
    }
}
BENCHMARK(DashedCurve)->Unit(benchmark::kMicrosecond);

}  // namespace
