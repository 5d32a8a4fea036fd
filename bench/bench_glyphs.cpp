// A line of 80 ASCII letters drawn character by character and as one run.
#include <benchmark/benchmark.h>

#include "layout/char_render.h"
#include "model/base/mem_helpers.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/format/text_att.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

namespace {

// Draws the same 80 nodes with the same attributes in two ways: one DrawChar call per node, or one
// DrawCharRun over the length that CountAsciiRun finds. Both reset the draw state on every pass
// and report 80 items, so their item rates compare directly.
struct Line {
    CTalDoc doc;
    TLDrawScale scale;
    TLTextAtt att;
    TLCharNodeArray nodes;
    CDWordArray xpos;
    CDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;

    Line() {
        scale.m_nDpiX = scale.m_nDpiY = 96;
        scale.m_pDoc = &doc;
        TLTextAtt::SetDefault(&att);
        for (int i = 0; i < 80; ++i) {
            nodes.Add(TLCharNode{NODE_CHAR, 0, 0, DWORD('a' + i % 26)});
            xpos.Add(DWORD(100 * i));
        }
        // An 81st position closes the run: the last letter starts at 7900 and ends here. At 96 dpi
        // 8000 is about 533 pixels, within the 800-pixel bitmap.
        xpos.Add(8000);
        bitmap = CreateBitmap(800, 60, 1, 32, nullptr);
        dc.Attach(CreateCompatibleDC(nullptr));
        oldBitmap = SelectObject(dc.m_hDC, bitmap);
    }
    ~Line() {
        // Detaching first leaves the handle to this destructor, so the CDC member does not delete
        // it again.
        HDC hdc = dc.Detach();
        SelectObject(hdc, oldBitmap);
        DeleteDC(hdc);
        DeleteObject(bitmap);
    }
};

void BM_DrawCharEach(benchmark::State& state) {
    Line line;
    for (auto _ : state) {
        TE::ResetDrawState();
        // Positions are in 1/1440 inch and each is converted to pixels here, 100 becoming 7; the
        // run version passes xpos unconverted.
        for (int i = 0; i < 80; ++i)
            TE::DrawChar(&line.dc, &line.scale, MulDiv(int(line.xpos[i]), 96, 1440), 40, 30, 0,
                         &line.nodes[i], &line.att, 0);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_DrawCharEach);

void BM_DrawCharRun(benchmark::State& state) {
    Line line;
    for (auto _ : state) {
        TE::ResetDrawState();
        // The count is timed too, as part of the cost of drawing by runs.
        int n = TE::CountAsciiRun(&line.nodes, 0, 80);
        TE::DrawCharRun(&line.dc, &line.scale, 0, 40, 30, 0, &line.att, 0, &line.nodes, 0, WORD(n),
                        line.xpos);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_DrawCharRun);

}  // namespace
