// Editing frames by pen: one step of a move drag (the outline erased and drawn again) with many
// frames selected, moving the selection at the drop (one reflow of the page around frames that wrap
// text), and the handles of a large selection. Nothing is laid out during a drag: its step should
// not depend on the frames.
#include <benchmark/benchmark.h>

#include "drawing/draw_obj.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "objedit/track_state.h"
#include "shell/tal_view.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"

namespace {

// count rectangles of 300 x 300 twips in rows of 20 on page 1, all selected; with wrap they push
// the body text aside.
void AddSelectedFrames(CTalDoc& doc, int count, bool wrap) {
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    for (int i = 0; i < count; ++i) {
        TLFrame* frame = doc.NewFrame(FRAME_RECTANGLE);
        const int x = 1000 + (i % 20) * 450;
        const int y = 1000 + (i / 20) * 450;
        const RECT r = {x, y, x + 300, y + 300};
        frame->SetRect(&r, TRUE);
        if (wrap) frame->m_dwFlags |= DWORD(RUNAROUND_FLOW) << FRAME_FLOW_SHIFT;
        page->AddObjectFrame(frame);
        frame->m_pContent = TLFrame::CreateContent(FRAME_RECTANGLE);
        const POINT lt = {0, 0};
        const POINT rb = {300, 300};
        static_cast<TLDrawObj*>(frame->m_pContent)->BuildRoundRect(&lt, &rb, 0);
    }
}

TLTalOp* SelectAllFrames(BenchView& setup) {
    CTalView* view = setup.view.get();
    TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op) return nullptr;
    TLPage* page = setup.doc.m_pBodyPages->GetPage(1);
    op->m_nMode = MODE_SELECT;
    op->m_pSelection->RemoveAll();
    for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f)) {
        op->m_pSelection->Add(f);
        f->m_dwFlags |= FF_SELECTED;
    }
    return op;
}

// Page 1 with a page of text and count rectangles, all selected, in a view; op is null without one.
struct SelectedFramesView {
    SelectedFramesView(int count, bool wrap)
        : setup([count, wrap](CTalDoc& doc) {
              FillPages(&doc, 1);
              AddSelectedFrames(doc, count, wrap);
          }),
          op(SelectAllFrames(setup)) {}
    BenchView setup;
    TLTalOp* op;
};

void MoveDragStep(benchmark::State& state) {
    SelectedFramesView selected(int(state.range(0)), false);
    TLTalOp* op = selected.op;
    if (!op) {
        state.SkipWithError("no view");
        return;
    }
    TLFrame* pressed = op->m_pSelection->GetFirstFrame();
    op->InitTrackRects(op->m_pSelection, op->m_pSelection->GetFirst());
    POINT pt = {g_TrackRects.rcFrame.left + 5, g_TrackRects.rcFrame.top + 5};
    g_ptTrack = pt;
    HDC hdc = op->GetDC();
    op->DrawMoveOutline(hdc, &pt, pressed, FALSE);
    int64_t steps = 0;
    for (auto _ : state) {
        op->EraseMoveOutline(hdc, pressed, FALSE);
        pt.x += (steps & 1) ? -3 : 3;
        op->DrawMoveOutline(hdc, &pt, pressed, FALSE);
        ++steps;
    }
    op->EraseMoveOutline(hdc, pressed, FALSE);
    op->ReleaseDC(hdc);
    state.counters["frames"] = double(op->m_pSelection->GetCount());
}
BENCHMARK(MoveDragStep)->Arg(200)->Unit(benchmark::kMicrosecond);

void MoveSelectedFrames(benchmark::State& state) {
    SelectedFramesView selected(int(state.range(0)), true);
    TLTalOp* op = selected.op;
    if (!op) {
        state.SkipWithError("no view");
        return;
    }
    TLPage* page = selected.setup.doc.m_pBodyPages->GetPage(1);
    int64_t moves = 0;
    for (auto _ : state) {
        const int dx = (moves & 1) ? -2 : 2;
        op->MoveSelectedFrames(nullptr, page, op->m_pSelection, dx, 1 - 2 * int(moves & 1), 0, TRUE);
        ++moves;
    }
    state.counters["frames"] = double(op->m_pSelection->GetCount());
}
BENCHMARK(MoveSelectedFrames)->Arg(500)->Unit(benchmark::kMillisecond);

void DrawSelectionMarks(benchmark::State& state) {
    SelectedFramesView selected(int(state.range(0)), false);
    TLTalOp* op = selected.op;
    if (!op) {
        state.SkipWithError("no view");
        return;
    }
    HDC hdc = op->GetDC();
    for (auto _ : state) op->DrawSelectionMarks(hdc, op->m_pSelection, FALSE);
    op->ReleaseDC(hdc);
    state.counters["frames"] = double(op->m_pSelection->GetCount());
}
BENCHMARK(DrawSelectionMarks)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
