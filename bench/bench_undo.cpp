// Undo and redo of a large block deletion in a long document shown in a view at the deleted block,
// and the recording of a long typing run (an input-method run of syllables, each typed with undo at
// the advancing place).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "common/view_window.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "platform/win/scoped_override.h"
#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

namespace {

const int kLinesPerPage = 30;
const char kLineText[] = "The quick brown fox jumps over the lazy dog, 0123456789.";

// A document of the given number of body pages, each with one body frame of kLinesPerPage
// paragraphs, the frames linked into one text flow.
std::unique_ptr<CTalDoc> MakeDocument(int pages) {
    auto doc = std::make_unique<CTalDoc>();
    TLPageArray* body = doc->m_pBodyPages.get();
    body->DeleteAll();
    for (int p = 0; p < pages; ++p) {
        TLPage* page = new TLPage;
        body->InsertAfter(p, page);
        TLLineList* lines = new TLLineList;
        for (int i = 0; i < kLinesPerPage; ++i) {
            TLLine* line = new TLLine;
            TLCharNodeArray* nodes = line->EnsureNodes();
            for (const char* c = kLineText; *c; ++c) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, BYTE(*c)});
            nodes->Add(TLCharNode{NODE_CHAR, 0, 0, 10});
            line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
            lines->AddTail(line);
        }
        TLFrame* frame = doc->NewFrame(FRAME_BODY);
        page->m_pBodyFrames->AddTail(frame);
        frame->SetPage(page, 0);
        frame->SetLineList(lines);
    }
    doc->m_pCaret->SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
    return doc;
}

// The line and index count nodes after (line, 0) along the flow.
TLLine* Advance(TLLine* line, int count, WORD* index) {
    while (line && count > line->GetCharCount()) {
        count -= line->GetCharCount();
        line = line->NextInFlow();
    }
    *index = WORD(count);
    return line;
}

// A document of the given number of pages, laid out whole, from whose middle page on 10,000
// characters were deleted as a selection, recorded for undo.
std::unique_ptr<CTalDoc> MakeDeletedBlock(int pages) {
    std::unique_ptr<CTalDoc> doc = MakeDocument(pages);
    {
        const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
        TE::Reformat(doc.get(), doc->m_pBodyPages->GetPage(1)->GetFirstLine(), nullptr);
    }
    TLLine* from = doc->m_pBodyPages->GetPage(pages / 2)->GetFirstLine();
    WORD toIndex = 0;
    TLLine* to = Advance(from, 10000, &toIndex);
    TLUndoTextBlock* record = new TLUndoTextBlock;
    if (!TLUndoManager::CutTextBlock(doc.get(), from, to, 0, toIndex, record) ||
        !doc->m_pUndoManager->AddUndo(UNDO_DELETE_BLOCK, record))
        std::abort();
    return doc;
}

// An 800 x 600 view scrolled to the top of the given page: the layout beyond the pages it shows
// waits until they are shown.
void ShowPage(ViewWindow* view, CTalDoc* doc, int pageNo) {
    if (!view->Open(doc, 800, 600)) std::abort();
    TLTalOp* op = (*view)->GetTalOp();
    const TLVector* origin = op->GetPageOrigin(doc->m_pBodyPages->GetPage(pageNo));
    if (!origin) std::abort();
    op->m_ptScroll.y = origin->y;
    op->UpdateVisiblePages();
    // Drawing hands the view's state to the document's context, as on the screen.
    (*view)->InvalidateRect(nullptr);
    (*view)->UpdateWindow();
}

// Undo of the deletion (timed) and its redo (not timed).
void BM_UndoRedoBlockDelete(benchmark::State& state) {
    std::unique_ptr<CTalDoc> doc = MakeDeletedBlock(int(state.range(0)));
    ViewWindow view;
    ShowPage(&view, doc.get(), int(state.range(0)) / 2);
    TLTalOp* op = doc->m_pTalOp.get();
    TLUndoManager* manager = doc->m_pUndoManager.get();
    for (auto _ : state) {
        if (!manager->Undo(op)) std::abort();
        state.PauseTiming();
        if (!manager->Redo(op)) std::abort();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_UndoRedoBlockDelete)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Redo of the deletion (timed) after its undo (not timed).
void BM_RedoBlockDelete(benchmark::State& state) {
    std::unique_ptr<CTalDoc> doc = MakeDeletedBlock(int(state.range(0)));
    ViewWindow view;
    ShowPage(&view, doc.get(), int(state.range(0)) / 2);
    TLTalOp* op = doc->m_pTalOp.get();
    TLUndoManager* manager = doc->m_pUndoManager.get();
    for (auto _ : state) {
        state.PauseTiming();
        if (!manager->Undo(op)) std::abort();
        state.ResumeTiming();
        if (!manager->Redo(op)) std::abort();
    }
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_RedoBlockDelete)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Syllables typed one after another at one place: one entry for the whole run.
void BM_RecordTypingRun(benchmark::State& state) {
    const int syllables = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CTalDoc> doc = MakeDocument(1);
        TLLine* line = doc->m_pBodyPages->GetPage(1)->GetFirstLine();
        state.ResumeTiming();
        for (int i = 0; i < syllables; ++i) {
            const TLCharNode node{NODE_CHAR, 0, 0, 0xB0A1};
            TLTalOp::InsertChars(doc.get(), line, WORD(i), &node, TRUE);
        }
        state.PauseTiming();
        if (doc->m_pUndoManager->GetUndoCount() != 1) std::abort();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * syllables);
}
BENCHMARK(BM_RecordTypingRun)->ArgName("syllables")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
