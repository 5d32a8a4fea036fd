// Typing into a table cell in an 800 x 600 view, from the posted WM_CHAR until the message loop runs
// dry with the caret shown: a character in the first cell of the first, the middle or the last row of
// a table of 10, 100 or 1,000 rows by 20 anchored in the text (the row keeps its height), beside the
// same keystroke in the body text around them; and a character that wraps its cell's text to a second
// line, so that the row grows, in the middle row of either of the shorter tables. The tables are
// inserted as the table command does; the caret is taken to the middle row of a short table with the
// Down key (the 100-row table's middle row lies on its second page), and to the row of a long one
// directly. A Backspace after each, outside the timing, takes it back.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"
#include "support/thread_cpu.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTableCols = 20;

// Three paragraphs of sample text; a table of rows x 20 (none for 0) anchored at the start of the
// second, the caret at the start of the first cell of the row at percent of the way down (0 the
// first, 50 the middle, 100 the last) or, without a table, inside the first paragraph.
struct TableTypingView {
    TableTypingView(int rows, int percent)
        : bv([](CTalDoc& doc) {
              doc.OnNewDocument();
              TLLineList* lines = EmptyFirstBodyFrame(&doc);
              for (int k = 0; k < 3; ++k) lines->AddTail(MakeSampleParagraph(k));
              TE::ReformatFrom(&doc, lines->GetFirst());
          }) {
        CTalView* view = bv.view.get();
        if (!view) return;
        hwnd = view->m_hWnd;
        SetFocus(hwnd);
        op = view->GetTalOp();
        caret = op ? op->m_pCaret : nullptr;
        TLLine* first = bv.doc.GetFirstTextLine();
        if (!caret || !first) return;
        TLLine* line = first;
        int index = 5;
        if (rows > 0) {
            // A table inserted at the start of the second paragraph as the table command does.
            TLLine* second = first;
            while (second && !second->IsParaEnd()) second = second->NextInFlow();
            second = second ? second->NextInFlow() : nullptr;
            if (!second) return;
            caret->SetPosition(second, 0, CARET_SHOWN, TRUE, FALSE);
            view->SetTextEditMode(TRUE);
            tables = op->SetActive();
            if (!tables) return;
            WCHAR name[32] = {};
            int number = 0;
            tables->MakeTableName(name, &number);
            tables->m_nNewRows = rows;
            tables->m_nNewCols = kTableCols;
            tables->CreateTable(&bv.doc, 1);
            PumpMessages();
            const int target = percent >= 100 ? rows - 1 : rows * percent / 100;
            if (rows <= 100) {
                for (int r = 0; r < target; ++r) {
                    PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 1);
                    PumpMessages();
                }
            } else if (tables->SetCaretToCell(target, 0) >= 0) {
                op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
                PumpMessages();
            }
            line = caret->m_pLine;
            TLFrame* frame = line ? line->GetFrame() : nullptr;
            cell = frame && frame->m_nKind == FRAME_CELL ? frame->m_pOwnerCell : nullptr;
            row = tables->m_nCurRow;
            if (!cell || row != target) return;
            index = 0;
        }
        if (rows == 0) {
            caret->SetPosition(line, WORD(index), CARET_SHOWN, TRUE, FALSE);
            op->ScrollToCaret(line, WORD(index), 0);
            caret->Show();
            PumpMessages();
        }
        ready = line && caret->m_bShown && caret->m_pLine == line;
    }

    // One key posted and the loop run dry; the CPU time it took is added to cpu.
    double Key(WPARAM ch, double* cpu) {
        const double cpuStart = ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        PostMessageW(hwnd, WM_CHAR, ch, 1);
        PumpMessages();
        const Clock::time_point idle = Clock::now();
        if (cpu) *cpu += ThreadCpuSeconds() - cpuStart;
        return std::chrono::duration<double>(idle - start).count();
    }
    int RowHeight() const { return cell ? cell->m_nHeight : 0; }

    BenchView bv;
    HWND hwnd = nullptr;
    TLTalOp* op = nullptr;
    TLCaret* caret = nullptr;
    TLTableOP* tables = nullptr;
    TLCell* cell = nullptr;
    int row = -1;
    bool ready = false;
};

// Each iteration types one character (timed) that must pass the check, and takes it back with a
// Backspace (not timed); the history is kept short.
template <class Check>
void TypeAndTakeBack(benchmark::State& state, TableTypingView& v, const char* failure, Check check) {
    int64_t n = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.SetIterationTime(v.Key('a', &cpu));
        if (!check()) {
            state.SkipWithError(failure);
            break;
        }
        v.Key(VK_BACK, nullptr);
        if (++n % 256 == 0) v.bv.doc.m_pUndoManager->Reset();
    }
    // The timed part's own CPU time per keystroke, in microseconds.
    state.counters["cpu_us"] = n > 0 ? cpu * 1e6 / double(n) : 0;
    state.counters["row"] = v.row;
    // The page of the caret's cell and the pages of the document.
    const TLFrame* frame = v.cell && v.cell->m_pFrame ? v.cell->m_pFrame : nullptr;
    state.counters["page"] = frame && frame->m_pPage ? frame->m_pPage->m_nPageNumber : 0;
    state.counters["pages"] = double(v.bv.doc.m_pBodyPages->GetCount());
}

// One character where the caret stands; the row keeps its height.
void TableKeystroke(benchmark::State& state) {
    const int rows = int(state.range(0));
    TableTypingView v(rows, int(state.range(1)));
    if (!v.ready) {
        state.SkipWithError("no caret shown in the cell");
        return;
    }
    const int height = v.RowHeight();
    const WORD index = v.caret->m_nIndex;
    TypeAndTakeBack(state, v, "the character did not go in as one keystroke in its row", [&] {
        return v.caret->m_bShown && v.caret->m_nIndex == index + 1 && v.RowHeight() == height;
    });
}
BENCHMARK(TableKeystroke)
    ->ArgNames({"rows", "at"})
    ->Args({0, 0})
    ->ArgsProduct({{10, 100, 1000}, {0, 50, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cell of the middle row of the 10 x 20 and of the 100 x 20 table filled to the end of its first
// line; each iteration types the character that wraps to a second line and grows the row.
void TableRowGrowth(benchmark::State& state) {
    TableTypingView v(int(state.range(0)), 50);
    if (!v.ready) {
        state.SkipWithError("no caret shown in the cell");
        return;
    }
    const int height = v.RowHeight();
    for (int i = 0; i < 200 && v.RowHeight() == height; ++i) v.Key('a', nullptr);
    if (v.RowHeight() == height) {
        state.SkipWithError("the row never grew");
        return;
    }
    v.Key(VK_BACK, nullptr);
    if (v.RowHeight() != height) {
        state.SkipWithError("the row did not shrink back");
        return;
    }
    TypeAndTakeBack(state, v, "the row did not grow", [&] { return v.RowHeight() > height; });
}
BENCHMARK(TableRowGrowth)->ArgName("rows")->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
