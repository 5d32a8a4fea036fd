// Frames and tables inserted, undone, redone and edited after the undo, under the sanitizers: seeded
// runs of text frames drawn with their tool (the caret goes into their text), tables inserted at the
// caret (the caret goes into a cell), typing, Return and Backspace at the caret, taps in the body text,
// frames deleted, and undo and redo of a few steps at a time in between. An edit after an undo frees
// what the undone records held: after every action nothing the context names (the caret's lines and
// frame, the selected frames, the current table) may lie outside the document; every undo and redo
// gives back the saved streams of the step it lands on, and at the end the whole history is undone
// and redone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "undo/frame_list_undo.h"
#include "undo_drivers.h"

namespace {

enum InsertKind {
    kTextFrame,
    kTable,
    kTyping,
    kReturn,
    kBackspace,
    kTapBody,
    kDeleteFrame,
    kUndo,
    kRedo,
    kInsertKinds,
};

class InsertRun {
  public:
    explicit InsertRun(unsigned seed) : m_rng(seed), m_history(&m_doc, nullptr) {}

    bool Setup() {
        if (!m_doc.OnNewDocument()) return false;
        m_op = m_doc.m_pTalOp.get();
        m_caret = m_doc.m_pCaret.get();
        m_history = undoprop::History(&m_doc, m_op);
        if (!undodrv::InsertPages(m_op, 1, 1)) return false;
        m_caret->SetPosition(m_doc.GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        m_op->DoInsertString("frames and tables come and go\nin this text\n", 43, TRUE);
        m_history.Baseline();
        return true;
    }

    // count actions; "" when every one went as it should, else what went wrong and after what.
    std::string Run(int count) {
        for (int i = 0; i < count; ++i) {
            const int kind = Pick(0, kInsertKinds - 1);
            int moved = 0;
            if (kind == kUndo || kind == kRedo) {
                const std::string name = kind == kUndo ? "undo" : "redo";
                const std::string diff = kind == kUndo ? m_history.StepBack(Pick(1, 3), &moved)
                                                       : m_history.StepForward(Pick(1, 2), &moved);
                m_log += name + " " + std::to_string(moved) + "; ";
                if (!diff.empty()) return diff + " (" + m_log + ")";
            } else {
                TLUndoManager* manager = m_doc.m_pUndoManager.get();
                const TLUndoEntry* before = manager->GetUndoTop();
                std::string what;
                if (!Edit(kind, &what)) continue;
                m_log += what + "; ";
                // A key that goes on with the typing or removal run at the top extends that step.
                const bool goesOn = before && (kind == kTyping || kind == kReturn || kind == kBackspace);
                if (manager->GetUndoTop() != before || goesOn) m_history.Edited();
            }
            const std::string stray = StrayReference();
            if (!stray.empty()) return stray + " (" + m_log + ")";
        }
        return "";
    }

    // Undoes the whole history, then redoes it: once step by step with the saved states compared,
    // then entry by entry with the context checked.
    std::string UndoAllRedoAll() {
        if (std::string diff = m_history.UndoAllRedoAll(); !diff.empty()) return diff;
        TLUndoManager* manager = m_doc.m_pUndoManager.get();
        const int undo = manager->GetUndoCount();
        for (int i = 0; i < undo; ++i) {
            if (!manager->Undo(m_op))
                return "undo " + std::to_string(i + 1) + " of " + std::to_string(undo) + " failed";
            const std::string stray = StrayReference();
            if (!stray.empty()) return stray + " after undo " + std::to_string(i + 1);
        }
        const int redo = manager->GetRedoCount();
        for (int i = 0; i < redo; ++i) {
            if (!manager->Redo(m_op))
                return "redo " + std::to_string(i + 1) + " of " + std::to_string(redo) + " failed";
            const std::string stray = StrayReference();
            if (!stray.empty()) return stray + " after redo " + std::to_string(i + 1);
        }
        return "";
    }

    const std::string& Log() const { return m_log; }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    TLPage* Page(int n) { return m_doc.m_pBodyPages->GetPage(n); }
    bool CaretInText() const { return m_caret->m_nState == CARET_SHOWN && m_caret->m_pLine; }

    // The frame is the document's own: a frame of a page's body or areas is in that list of a page of
    // the document; any other is found from the pages by its id.
    bool InDocument(const TLFrame* frame) {
        if (!frame) return false;
        for (int n = 1; n <= m_doc.GetCurPageCount(); ++n)
            for (TLFrameList* list : {Page(n)->m_pBodyFrames, Page(n)->m_pAreaFrames})
                for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
                    if (f == frame) return true;
        return TE::FindFrameById(&m_doc, frame->m_nId) == frame;
    }
    // "" when everything the context names is in the document, else the first that is not.
    std::string StrayReference() {
        for (TLLine* line : {m_caret->m_pLine, m_caret->m_pAnchorLine})
            if (line && !InDocument(line->GetFrame())) return "the caret names a line out of the document";
        if (m_caret->m_pFrame && !InDocument(m_caret->m_pFrame))
            return "the caret names a frame out of the document";
        TLSelectionSet* sel = m_op->m_pSelection;
        for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node))
            if (!InDocument(node->m_pFrame)) return "a selected frame is out of the document";
        if (TLTableOP* engine = m_doc.m_pTableOP.get(); engine && engine->m_pPart)
            if (!InDocument(engine->m_pPart->m_pFrame)) return "the current table is out of the document";
        return "";
    }

    bool Edit(int kind, std::string* what) {
        TLUndoManager* manager = m_doc.m_pUndoManager.get();
        switch (kind) {
            case kTextFrame: {
                // As the text-frame tool leaves it: the frame on the page, the caret in its text, and
                // its insertion recorded.
                *what = "text frame";
                TLPage* page = Page(Pick(1, m_doc.GetCurPageCount()));
                const int x = Pick(1000, 8000), y = Pick(2000, 14000);
                m_op->m_pSelection->RemoveAll();
                TLFrame* frame = m_op->CreateTextFrame(page, RECT{x, y, x + 2500, y + 1500}, FALSE, FALSE);
                if (!frame) return false;
                TLUndoFrameInsert* record = TLUndoManager::MakeFrameInsertRecord(m_op, frame, FALSE);
                if (!record || !manager->AddUndo(UNDO_INSERT_FRAMES, record)) {
                    delete record;
                    manager->Reset();
                    m_history.Baseline();
                }
                return true;
            }
            case kTable: {
                // As the new-table command makes one at the caret, the caret going into its first cell.
                *what = "table";
                if (!CaretInText()) return false;
                TLTableOP* engine = m_op->SetActive();
                engine->LeaveTable(nullptr);
                int number = 0;
                engine->MakeTableName(engine->m_szNewName, &number);
                engine->m_nNewRows = Pick(1, 3);
                engine->m_nNewCols = Pick(1, 3);
                engine->CreateTable(&m_doc, 1);
                return true;
            }
            case kTyping:
            case kReturn: {
                *what = kind == kTyping ? "typing" : "return";
                if (!CaretInText()) return false;
                const WORD keys[] = {'a', 'b', 'c'};
                if (kind == kReturn) return m_caret->InsertChar(WORD(CODE_LINEEND), NODE_CHAR, 0, TRUE) != 0;
                for (WORD key : keys)
                    if (!m_caret->InsertChar(key, NODE_CHAR, 0, TRUE)) return false;
                return true;
            }
            case kBackspace:
                *what = "backspace";
                if (!CaretInText()) return false;
                m_caret->DeleteChar(FALSE, TRUE);
                return true;
            case kTapBody: {
                // A tap in the body text: the frames let go, the caret at a character of the body.
                *what = "tap in the body";
                m_op->m_pSelection->RemoveAll();
                m_op->SetViewTextEditMode();
                std::vector<TLLine*> lines;
                for (TLLine* l = m_doc.GetFirstTextLine(); l; l = l->NextInFlow()) lines.push_back(l);
                TLLine* line = lines[size_t(Pick(0, int(lines.size()) - 1))];
                m_caret->SetAnchor(nullptr, 0);
                m_caret->SetPosition(line, WORD(Pick(0, std::max(0, line->GetCharCount() - 1))), CARET_SHOWN,
                                     TRUE, TRUE);
                return true;
            }
            case kDeleteFrame: {
                *what = "delete a frame";
                std::vector<TLFrame*> frames;
                for (int p = 1; p <= m_doc.GetCurPageCount(); ++p)
                    for (TLFrame* f = Page(p)->m_pObjectFrames->GetFirst(); f;
                         f = Page(p)->m_pObjectFrames->GetNext(f))
                        frames.push_back(f);
                if (frames.empty()) return false;
                m_op->m_pSelection->RemoveAll();
                m_op->m_pSelection->Add(frames[size_t(Pick(0, int(frames.size()) - 1))]);
                m_caret->m_nState = CARET_FRAMES;
                m_op->DeleteSelectedFrames(true);
                return true;
            }
        }
        return false;
    }

    CTalDoc m_doc;
    TLTalOp* m_op = nullptr;
    TLCaret* m_caret = nullptr;
    std::mt19937 m_rng;
    undoprop::History m_history;
    std::string m_log;
};

class InsertUndoPropertySeed : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(InsertUndoPropertySeed, InsertionsUndoneRedoneAndEditedAfterTheUndo) {
    InsertRun run(GetParam());
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Run(80), "");
    EXPECT_EQ(run.UndoAllRedoAll(), "") << run.Log();
}
// Seeds 1 to 12; TAL_INSERT_UNDO_SEEDS=first-last for a longer soak.
INSTANTIATE_TEST_SUITE_P(InsertUndoProperty, InsertUndoPropertySeed,
                         ::testing::ValuesIn(undoprop::SeedRange("TAL_INSERT_UNDO_SEEDS", 1, 12)));
// Runs that found faults: a deleted frame's page that the layout dropped comes back with its frames'
// ids when the deletion is undone (146, 189); a character put back in a cell narrower than a letter
// leaves its paragraph's end on a line of its own (170); a table's insertion redone in a text box too
// short for it takes the text before its anchor off the box with it (261); a paragraph end typed at
// the end of a wrapped line in a text box left the line after it marked as going on with the
// paragraph (1158).
INSTANTIATE_TEST_SUITE_P(InsertUndoPropertyFound, InsertUndoPropertySeed,
                         ::testing::Values(146u, 170u, 189u, 261u, 1158u));
