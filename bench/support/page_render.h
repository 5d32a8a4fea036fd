// Draws one page of a document into an A4-sized memory bitmap at 100 %, 96 dpi, once per benchmark
// iteration, cleared white before each draw; reports pages per second.
#pragma once

#include <benchmark/benchmark.h>

#include "model/document/document.h"
#include "model/document/page.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

inline void RenderPageLoop(benchmark::State& state, CTalDoc& doc, TLPage* page) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 794, 1123);
    HGDIOBJ old = SelectObject(hdc, bmp);
    CDC dc;
    dc.Attach(hdc);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_pDoc = &doc;
    RECT all{0, 0, 794, 1123};
    for (auto _ : state) {
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        page->Draw(&dc, &scale, false, true);
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    dc.Detach();
    SelectObject(hdc, old);
    DeleteObject(bmp);
    DeleteDC(hdc);
}
