// The pen in text: one move of a drag selection (the pointer message to its end) on a page in the
// middle of a long typeset document, and the text position under a point in a frame of 50 lines.
// A move draws only the strip between the old and the new end of the selection, so its cost should
// not depend on the document's length.
#include <benchmark/benchmark.h>

#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"
#include "support/paragraph_text.h"

namespace {

// A client point on the text of the line: a third into the frame, half way up the line.
POINT PointOnLine(TLTalOp* op, TLFrame* frame, TLLine* line) {
    POINT pt = {frame->m_rect.left + (frame->m_rect.right - frame->m_rect.left) / 3,
                frame->m_rect.top + line->m_nY - line->m_nAscent / 2};
    op->DocPointToScreen(frame->m_pPage, &pt);
    return pt;
}

LPARAM PointParam(POINT pt) {
    return MAKELPARAM(pt.x, pt.y);
}

void DragSelectMove(benchmark::State& state) {
    const int pageNo = int(state.range(0));
    const int pages = int(state.range(1));
    BenchView setup([pages](CTalDoc& doc) { FillPages(&doc, pages); });
    CTalView* view = setup.view.get();
    TLTalOp* op = view ? view->GetTalOp() : nullptr;
    TLPage* page = setup.doc.m_pBodyPages->GetPage(pageNo);
    TLFrame* frame = page ? page->GetFirstBodyFrame() : nullptr;
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    TLLine* second = first ? frame->GetLineList()->GetNext(first) : nullptr;
    TLLine* third = second ? frame->GetLineList()->GetNext(second) : nullptr;
    if (!op || !third || third->m_nY == -1) {
        state.SkipWithError("no typeset page in a view");
        return;
    }
    view->SetTextEditMode(TRUE);
    op->GoToPage(pageNo);
    view->UpdateWindow();
    // The pen goes down on the first line and the selection alternates between ending on the
    // second and on the third line: every move inverts one line's strip.
    const POINT press = PointOnLine(op, frame, first);
    const POINT ends[2] = {PointOnLine(op, frame, second), PointOnLine(op, frame, third)};
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(press));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ends[0]));
    int64_t moves = 0;
    for (auto _ : state) {
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(ends[(moves + 1) & 1]));
        ++moves;
    }
    const bool selecting = op->m_pCaret && op->m_pCaret->m_nState == CARET_SELECTION;
    view->SendMessage(WM_LBUTTONUP, 0, PointParam(ends[moves & 1]));
    if (!selecting) state.SkipWithError("the moves did not select");
    state.counters["pages"] = double(setup.doc.m_pBodyPages->GetCount());
}
BENCHMARK(DragSelectMove)
    ->ArgNames({"page", "of"})
    ->Args({50, 100})
    ->Args({500, 1000})
    ->Unit(benchmark::kMicrosecond);

void TextPositionFromPoint(benchmark::State& state) {
    const int lineCount = int(state.range(0));
    TLFrame* frame = nullptr;
    BenchView setup([lineCount, &frame](CTalDoc& doc) {
        // A text box tall enough for the lines, each a short paragraph of its own.
        TLPage* page = doc.m_pBodyPages->GetPage(1);
        frame = doc.NewFrame(FRAME_TEXTBOX);
        page->m_pObjectFrames->AddTail(frame);
        frame->SetPage(page, 0);
        const RECT rc = {1000, 1000, 9000, 1000 + 1000 * lineCount};
        frame->SetRect(&rc, TRUE);
        TLLineList* lines = new TLLineList;
        frame->SetLineList(lines);
        for (int i = 0; i < lineCount; ++i) {
            TLLine* line = new TLLine;
            FillParagraph(line->EnsureNodes(), i, 4);
            line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
            line->m_nY = -1;
            line->SetFlag(LF_DIRTY, 1);
            lines->AddTail(line);
        }
        TE::ReformatFrom(&doc, lines->GetFirst());
    });
    CTalView* view = setup.view.get();
    TLTalOp* op = view ? view->GetTalOp() : nullptr;
    // The last laid-out line of the frame: the walk passes every line before it.
    TLLine* last = nullptr;
    int laidOut = 0;
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    for (TLLine* line = lines ? lines->GetFirst() : nullptr; line && line->m_nY != -1;
         line = lines->GetNext(line)) {
        last = line;
        ++laidOut;
    }
    if (!op || !last) {
        state.SkipWithError("no laid-out frame in a view");
        return;
    }
    const POINT pt = PointOnLine(op, frame, last);
    TLPosition pos;
    for (auto _ : state) benchmark::DoNotOptimize(op->TextPositionFromPoint(frame, pt, &pos, TRUE));
    state.counters["lines"] = double(laidOut);
}
BENCHMARK(TextPositionFromPoint)->ArgName("lines")->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
