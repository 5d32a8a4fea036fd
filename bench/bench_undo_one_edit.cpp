// Undo and redo of one small edit in documents of 10, 100 and 1,000 pages of text, each page with a
// rectangle and a text box floating on it and every tenth with a small table in its text: a letter
// typed into a cell of the table nearest the middle, a row inserted into that table, and a letter
// typed into the body text near its end; the view at the edit or on page 1, or no view at all with
// page 1 last shown. None of them should cost more as the document grows, wherever the view stands.
// The row is inserted through the table command and the undo and redo called as the Undo and Redo
// commands call them; in a view the letters are typed as keys, without one through the document's
// own context, where nothing scrolls to the edit. Undo and redo scroll a view to the edit, and a
// scroll paints the page it then shows at once: that paint costs the same at any length and far more
// than the undo, so the view's window is hidden while they are timed and nothing is painted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"
#include "support/page_objects.h"
#include "tables/cell_range_ops.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

// The tables stand in the text of page 5 and every tenth page after it.
constexpr int kFirstTable = 5;
constexpr int kTableEvery = 10;

enum Edit { CELL_LETTER, TABLE_ROW, BODY_LETTER };
enum Shown { SHOWN_AT_EDIT, SHOWN_PAGE_ONE, NO_VIEW };

// The document of the given pages, in a view unless none is asked for, the edit made and recorded
// as the one entry of the history; ready tells whether it was.
struct OneEdit {
    OneEdit(int pages, Edit edit, Shown shown) : shown(shown) {
        const auto fill = [&](CTalDoc& doc) {
            FillPages(&doc, pages);
            AddPageFrames(doc);
            tables = AddTables(doc, kFirstTable, kTableEvery);
        };
        CTalView* view = nullptr;
        if (shown == NO_VIEW) {
            own = std::make_unique<CTalDoc>();
            fill(*own);
            doc = own.get();
            op = doc->m_pTalOp.get();
        } else {
            shownDoc = std::make_unique<BenchView>(fill);
            doc = &shownDoc->doc;
            view = shownDoc->view.get();
            op = view ? view->GetTalOp() : nullptr;
        }
        if (!op || tables.empty()) return;
        if (view) {
            SetFocus(view->m_hWnd);
            view->SetTextEditMode(TRUE);
        }
        TLCaret* caret = op->m_pCaret;
        TLTableOP* engine = op->SetActive();
        if (edit == BODY_LETTER) {
            TLLine* line = TypingLineOfPage(doc, doc->m_pBodyPages->GetCount() - 1);
            if (!line) return;
            caret->SetPosition(line, 3, CARET_SHOWN, TRUE, FALSE);
        } else if (!engine->ActivateTable(tables[tables.size() / 2]) || engine->SetCaretToCell(1, 1) < 0) {
            return;
        }
        op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
        PumpMessages();
        Manager()->Reset();
        if (edit == TABLE_ROW) {
            engine->SelectBlock(1, 0, 1, engine->m_nCols - 1);
            if (!engine->InsertCell(doc, CELLS_ROWS, INSERT_AFTER)) return;
        } else if (view) {
            PostMessageW(view->m_hWnd, WM_CHAR, 'x', 1);
        } else {
            op->DoInsertString("x", 1, TRUE);
        }
        PumpMessages();
        ready = Manager()->GetUndoCount() == 1;
        if (view) ShowWindow(shownDoc->view.Parent(), SW_HIDE);
    }
    TLUndoManager* Manager() const { return op->GetUndoManager(); }

    // Before each undo and redo: the view back on page 1 when it stands there, for undo and redo
    // scroll it to the edit. Whether it shows what it should.
    bool PlaceView() const {
        if (shown == SHOWN_AT_EDIT) return op->m_nFirstPage > 1;
        if (shown == NO_VIEW) {
            op->m_nFirstPage = op->m_nLastPage = 1;
            return !op->m_pView;
        }
        op->m_ptScroll.y = 0;
        op->UpdateVisiblePages();
        return op->m_nFirstPage == 1;
    }

    Shown shown;
    std::vector<int> tables;
    std::unique_ptr<BenchView> shownDoc;
    std::unique_ptr<CTalDoc> own;
    CTalDoc* doc = nullptr;
    TLTalOp* op = nullptr;
    bool ready = false;
};

// Undo (timed) and redo (not timed) of the edit, or the other way round.
void UndoAndRedo(benchmark::State& state, Edit edit, bool timeRedo) {
    OneEdit doc(int(state.range(0)), edit, Shown(state.range(1)));
    if (!doc.ready) {
        state.SkipWithError("not edited");
        return;
    }
    TLUndoManager* manager = doc.Manager();
    for (auto _ : state) {
        state.PauseTiming();
        bool placed = doc.PlaceView();
        if (!timeRedo) state.ResumeTiming();
        const int undone = manager->Undo(doc.op);
        if (!timeRedo) state.PauseTiming();
        placed = doc.PlaceView() && placed;
        if (timeRedo) state.ResumeTiming();
        const int redone = manager->Redo(doc.op);
        if (!timeRedo) state.ResumeTiming();
        if (!placed || !undone || !redone) {
            state.SkipWithError("not undone and redone where the view stood");
            return;
        }
    }
    state.counters["pages"] = double(doc.doc->m_pBodyPages->GetCount());
}

// Each size with the view at the edit (view:0), on page 1 (view:1), and with no view (view:2).
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pages", "view"})
        ->ArgsProduct({{10, 100, 1000}, {SHOWN_AT_EDIT, SHOWN_PAGE_ONE, NO_VIEW}})
        ->Unit(benchmark::kMicrosecond);
}

void UndoCellLetter(benchmark::State& state) {
    UndoAndRedo(state, CELL_LETTER, false);
}
void RedoCellLetter(benchmark::State& state) {
    UndoAndRedo(state, CELL_LETTER, true);
}
void UndoTableRow(benchmark::State& state) {
    UndoAndRedo(state, TABLE_ROW, false);
}
void RedoTableRow(benchmark::State& state) {
    UndoAndRedo(state, TABLE_ROW, true);
}
void UndoBodyLetter(benchmark::State& state) {
    UndoAndRedo(state, BODY_LETTER, false);
}
void RedoBodyLetter(benchmark::State& state) {
    UndoAndRedo(state, BODY_LETTER, true);
}
BENCHMARK(UndoCellLetter)->Apply(Sizes);
BENCHMARK(RedoCellLetter)->Apply(Sizes);
BENCHMARK(UndoTableRow)->Apply(Sizes);
BENCHMARK(RedoTableRow)->Apply(Sizes);
BENCHMARK(UndoBodyLetter)->Apply(Sizes);
BENCHMARK(RedoBodyLetter)->Apply(Sizes);

}  // namespace
