// Recording and undoing moves of many frames: the record of a move made for half the frames of a
// crowded page, and undo and redo of a move that took them to the next page (they go back to their
// places among the frames that stayed). Each move is recorded as the pen's move records it.
#include <benchmark/benchmark.h>

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "shell/tal_view.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"
#include "support/page_objects.h"
#include "undo/frame_move_undo.h"
#include "undo/undo_manager.h"

namespace {

// count rectangles of 200 x 200 twips in rows of 40 on page 1.
void AddFrames(CTalDoc& doc, int count) {
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    for (int i = 0; i < count; ++i) {
        const int x = 800 + (i % 40) * 250;
        const int y = 800 + (i / 40) * 250;
        AddRectangle(doc, page, RECT{x, y, x + 200, y + 200});
    }
}

// Two pages of text, page 1 holding frames rectangles, every other one of them selected (from the
// last back, so that the selection's order is not the list's), in a view.
struct FramesOnPage {
    explicit FramesOnPage(int frames)
        : setup([frames](CTalDoc& doc) {
              FillPages(&doc, 2);
              AddFrames(doc, frames);
          }) {
        CTalView* view = setup.view.get();
        op = view ? view->GetTalOp() : nullptr;
        if (!op || setup.doc.m_pBodyPages->GetCount() < 2) {
            op = nullptr;
            return;
        }
        first = setup.doc.m_pBodyPages->GetPage(1);
        second = setup.doc.m_pBodyPages->GetPage(2);
        op->m_nMode = MODE_SELECT;
        op->m_pSelection->RemoveAll();
        int place = 0;
        for (TLFrame* f = first->m_pObjectFrames->GetLast(); f;
             f = first->m_pObjectFrames->GetPrev(f), ++place)
            if (place % 2 == 0) op->m_pSelection->Add(f);
        op->GetUndoManager()->Reset();
    }
    TLUndoManager* Manager() const { return op->GetUndoManager(); }

    BenchView setup;
    TLTalOp* op = nullptr;
    TLPage* first = nullptr;
    TLPage* second = nullptr;
};

void MakeFrameMoveRecord(benchmark::State& state) {
    FramesOnPage page(int(state.range(0)));
    if (!page.op) {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state) {
        TLUndoFrameMove* record = TLUndoManager::MakeFrameMoveRecord(page.op->m_pSelection, 1, 2, 300, 0);
        if (!record) {
            state.SkipWithError("no record");
            return;
        }
        state.PauseTiming();
        delete record;
        state.ResumeTiming();
    }
    state.counters["frames"] = double(page.first->m_pObjectFrames->GetCount());
    state.counters["selected"] = double(page.op->m_pSelection->GetCount());
}
BENCHMARK(MakeFrameMoveRecord)->ArgName("frames")->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The selected frames moved 300 twips right onto page 2, recorded as the pen's move records it.
bool MoveSelectionToSecondPage(FramesOnPage& page) {
    TLTalOp* op = page.op;
    int tx = op->DocToScreenX(300), ty = 0;
    const int px = tx;
    op->ScreenToDocXY(&tx, &ty);
    TLUndoFrameMove* record = TLUndoManager::MakeFrameMoveRecord(op->m_pSelection, 1, 2, tx, ty);
    if (!record || !page.Manager()->AddUndo(UNDO_MOVE_FRAMES, record)) return false;
    op->m_pSelection->UnlinkFrames();
    page.second->AddObjectFrames(op->m_pSelection);
    op->MoveSelectedFrames(nullptr, page.second, op->m_pSelection, px, 0, 0, TRUE);
    return true;
}

// Undo of the move (timed) and its redo (not timed), or the other way round.
void UndoRedoCrossPageMove(benchmark::State& state, bool timeUndo) {
    FramesOnPage page(int(state.range(0)));
    if (!page.op || !MoveSelectionToSecondPage(page)) {
        state.SkipWithError("not moved");
        return;
    }
    const int moved = page.second->m_pObjectFrames->GetCount();
    TLUndoManager* manager = page.Manager();
    TLTalOp* op = page.op;
    for (auto _ : state) {
        if (!timeUndo) state.PauseTiming();
        const int undone = manager->Undo(op);
        if (timeUndo)
            state.PauseTiming();
        else
            state.ResumeTiming();
        const int redone = manager->Redo(op);
        if (timeUndo) state.ResumeTiming();
        if (!undone || !redone) {
            state.SkipWithError("not undone and redone");
            return;
        }
    }
    if (page.second->m_pObjectFrames->GetCount() != moved) state.SkipWithError("redo lost frames");
    state.counters["frames"] = double(state.range(0));
    state.counters["moved"] = double(moved);
}

void UndoCrossPageMove(benchmark::State& state) {
    UndoRedoCrossPageMove(state, true);
}
BENCHMARK(UndoCrossPageMove)->ArgName("frames")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void RedoCrossPageMove(benchmark::State& state) {
    UndoRedoCrossPageMove(state, false);
}
BENCHMARK(RedoCrossPageMove)->ArgName("frames")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
