// Rounds of random edit keys through the keyboard of the running program, over a document of a
// heading, a table of 3 x 60 cells of two lines running over pages, a rectangle and an ellipse. After every
// key that made a step the document is saved; after each round Ctrl+Z walks back to where the round
// began and Ctrl+Y forward again, and every state on the way must save as it did, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "drawing/draw_obj.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

namespace {

struct Chord {
    const char* name;
    std::initializer_list<UINT> held;
    UINT vk;
};

// The edit keys of a user at work.
const Chord kEditKeys[] = {
    {"Return", {}, VK_RETURN},
    {"BackSpace", {}, VK_BACK},
    {"Delete", {}, VK_DELETE},
    {"Tab", {}, VK_TAB},
    {"Ctrl+X", {VK_CONTROL}, 'X'},
    {"Ctrl+C", {VK_CONTROL}, 'C'},
    {"Ctrl+V", {VK_CONTROL}, 'V'},
    {"Ctrl+A", {VK_CONTROL}, 'A'},
    {"Ctrl+B", {VK_CONTROL}, 'B'},
    {"Ctrl+I", {VK_CONTROL}, 'I'},
    {"Ctrl+U", {VK_CONTROL}, 'U'},
    {"Ctrl+Return", {VK_CONTROL}, VK_RETURN},
    {"Alt+Return", {VK_MENU}, VK_RETURN},
    {"Shift+Delete", {VK_SHIFT}, VK_DELETE},
    {"Ctrl+BackSpace", {VK_CONTROL}, VK_BACK},
    {"Ctrl+Delete", {VK_CONTROL}, VK_DELETE},
};

// Arrows with modifiers: moves, selections and cell blocks.
const Chord kMoveKeys[] = {
    {"Shift+Right", {VK_SHIFT}, VK_RIGHT},
    {"Shift+Down", {VK_SHIFT}, VK_DOWN},
    {"Shift+End", {VK_SHIFT}, VK_END},
    {"Ctrl+Shift+Left", {VK_CONTROL, VK_SHIFT}, VK_LEFT},
    {"Ctrl+Shift+Down", {VK_CONTROL, VK_SHIFT}, VK_DOWN},
    {"Ctrl+Alt+Down", {VK_CONTROL, VK_MENU}, VK_DOWN},
    {"Ctrl+Alt+Right", {VK_CONTROL, VK_MENU}, VK_RIGHT},
    {"Ctrl+Right", {VK_CONTROL}, VK_RIGHT},
    {"Up", {}, VK_UP},
};

// Key caps of syllables in the two-set layout: 가, 나, 안녕, 한글.
const char* const kSyllableKeys[] = {"rk", "sk", "dkssud", "gksrmf"};

class UndoKeyRounds : public ShellFixture, public ::testing::WithParamInterface<unsigned> {
  protected:
    static constexpr int kRounds = 2;
    static constexpr int kEditsPerRound = 10;

    static TLUndoManager* History() { return Doc()->m_pUndoManager.get(); }
    static void Keys(const char* keys) {
        for (; *keys; ++keys) PressKey(*keys >= 'a' && *keys <= 'z' ? UINT(*keys - 32) : UINT(*keys));
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // The heading, the table with a text of two lines in every cell, the text after it and the two
    // shapes.
    static void BuildDocument() {
        View()->SetTextEditMode(TRUE);
        TLCaret* caret = Op()->m_pCaret;
        caret->SetImeMode(FALSE);
        const char* head = "Quarterly figures\nThe table below lists them.\n";
        Op()->DoInsertString(head, int(strlen(head)), FALSE);
        InsertTableAtCaret(View(), Op(), Doc(), 60, 3);
        // The cells in the table's order, taken before any text goes in: rows move between the
        // table's parts as they grow.
        std::vector<TLCell*> cells;
        TLFrameList* list = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
            if (f->m_nKind != FRAME_TABLE) continue;
            auto* part = static_cast<TLTable*>(f->m_pContent);
            for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
                 row = TLTableRowList::GetNext(part->m_pRows, row))
                for (TLCell* c = TLTableRow::GetFirstCell(row->m_pCells); c && c != row->m_pCells;
                     c = c->m_pNext)
                    cells.push_back(c);
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            const int row = int(i / 3), col = int(i % 3);
            caret->SetAnchor(nullptr, 0);
            caret->SetPosition(cells[i]->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
            caret->SyncTableCell();
            char text[32];
            snprintf(text, sizeof text, "cell %d %d\nnote", row, col);
            Op()->DoInsertString(text, int(strlen(text)), FALSE);
        }
        TLLine* last = Doc()->GetFirstTextLine();
        while (last->NextInFlow()) last = last->NextInFlow();
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(last, 0, CARET_SHOWN, FALSE, FALSE);
        caret->SyncTableCell();
        const char* tail = "The sums are on the next page.\nThat is all.";
        Op()->DoInsertString(tail, int(strlen(tail)), FALSE);

        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (BYTE kind : {FRAME_RECTANGLE, FRAME_ELLIPSE}) {
            TLFrame* frame = Doc()->NewFrame(kind);
            const int x = 9000, y = kind == FRAME_RECTANGLE ? 1500 : 3000;
            const RECT rect{x, y, x + 1500, y + 1050};
            frame->SetRect(&rect, TRUE);
            page->AddObjectFrame(frame);
            frame->m_pContent = TLFrame::CreateContent(kind);
            auto* obj = static_cast<TLDrawObj*>(frame->m_pContent);
            const RECT box{0, 0, 1500, 1050};
            if (kind == FRAME_ELLIPSE) {
                obj->BuildEllipse(&box);
            } else {
                const POINT lt{0, 0}, rb{1500, 1050};
                obj->BuildRoundRect(&lt, &rb, 0);
                obj->m_nObjKind = DRAW_RECTANGLE;
            }
        }
        page->RebuildRunAround();
    }

    // Every text line the caret may stand on: the body's and the cells' of every table.
    static std::vector<TLLine*> TextLines() {
        std::vector<TLLine*> lines;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) lines.push_back(l);
        TLFrameList* list = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) {
            if (f->m_nKind != FRAME_TABLE || !f->m_pContent) continue;
            auto* part = static_cast<TLTable*>(f->m_pContent);
            for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
                 row = TLTableRowList::GetNext(part->m_pRows, row))
                for (TLCell* c = TLTableRow::GetFirstCell(row->m_pCells); c && c != row->m_pCells;
                     c = c->m_pNext)
                    if (c->m_pFrame)
                        for (TLLine* l = c->m_pFrame->GetFirstLine(); l; l = TLLine::GetNextInList(l))
                            lines.push_back(l);
        }
        return lines;
    }

    void PlaceCaret() {
        const std::vector<TLLine*> lines = TextLines();
        TLLine* line = lines[size_t(Pick(0, int(lines.size()) - 1))];
        TLCaret* caret = Op()->m_pCaret;
        View()->SetTextEditMode(TRUE);
        caret->SetAnchor(nullptr, 0);
        const int count = line->GetCharCount();
        caret->SetPosition(line, WORD(count > 0 ? Pick(0, count - 1) : 0), CARET_SHOWN, FALSE, FALSE);
        caret->SyncTableCell();
    }

    // One edit through the keys; its name goes to the log.
    void Edit() {
        if (Pick(0, 9) < 6) PlaceCaret();
        TLCaret* caret = Op()->m_pCaret;
        const int kind = Pick(0, 9);
        if (kind == 0) {
            const char* keys = kSyllableKeys[Pick(0, 3)];
            m_what = std::string("Hangul ") + keys;
            caret->SetImeMode(TRUE);
            Keys(keys);
            PressKey(VK_RIGHT);
        } else if (kind == 1) {
            const char* word = Pick(0, 1) ? "word " : "ab";
            m_what = std::string("Latin ") + word;
            caret->SetImeMode(FALSE);
            Keys(word);
        } else if (kind < 4) {
            const Chord& move = kMoveKeys[size_t(Pick(0, int(std::size(kMoveKeys)) - 1))];
            m_what = move.name;
            PressChord(move.held, move.vk);
        } else {
            const Chord& key = kEditKeys[size_t(Pick(0, int(std::size(kEditKeys)) - 1))];
            m_what = key.name;
            PressChord(key.held, key.vk);
        }
        m_log += m_what + "; ";
    }

    // A fresh history from the present state.
    void Baseline() {
        History()->Reset();
        m_shots.assign(1, undoprop::Take(Doc()));
        m_entries.assign(1, 0);
        m_top = nullptr;
        m_steps.clear();
    }

    // After an edit: a new step is kept with the state it left; a run that went on replaces its
    // state; a change that left no step, or a history that ended, fails.
    void Edited() {
        ASSERT_FALSE(g_bImeComposing);
        const TLUndoEntry* top = History()->GetUndoTop();
        undoprop::Snapshot now = undoprop::Take(Doc());
        int added = 0;
        const TLUndoEntry* e = top;
        for (; e && e != m_top; e = e->next) ++added;
        if (e != m_top) {
            ADD_FAILURE() << "seed " << GetParam() << ": the history ended at " << m_what
                          << "; edits: " << m_log;
            Baseline();
            return;
        }
        if (added == 0) {
            const std::string diff =
                undoprop::Compare(m_shots.back(), undoprop::TakeLike(Doc(), m_shots.back()));
            if (diff.empty()) return;
            const bool run = top && (top->code == UNDO_TYPING || top->code == UNDO_REMOVE_CHARS);
            if (run && m_shots.size() > 1) {
                m_shots.back() = std::move(now);
                m_steps.back() += ", " + m_what;
                return;
            }
            ADD_FAILURE() << "seed " << GetParam() << ": " << m_what
                          << " changed the document without a step (" << diff << "); edits: " << m_log;
            Baseline();
            return;
        }
        m_entries.push_back(added);
        m_shots.push_back(std::move(now));
        m_steps.push_back(m_what);
        m_top = top;
    }

    // A round of edits, then its walk back and forth; the next round is scheduled when this one
    // ends, as the script goes on.
    void ThenRound(int round) {
        Then([this, round] {
            Baseline();
            m_log = "round " + std::to_string(round) + ": ";
        });
        for (int i = 0; i < kEditsPerRound; ++i) {
            Then([this] { Edit(); });
            Then([this] { Edited(); });
        }
        Then([this, round] {
            ThenUndoAndRedo(round);
            if (round + 1 < kRounds) Then([this, round] { ThenRound(round + 1); });
        });
    }

    // Ctrl+Z step by step back to the round's start, then Ctrl+Y forward to its end; the states are
    // compared on the way.
    void ThenUndoAndRedo(int round) {
        auto undone = std::make_shared<int>(0);
        auto failed = std::make_shared<bool>(false);
        const int steps = int(m_shots.size()) - 1;
        for (int k = steps; k >= 1; --k) {
            Then([this, k, failed] {
                if (*failed) return;
                for (int i = 0; i < m_entries[size_t(k)]; ++i) PressChord({VK_CONTROL}, 'Z');
            });
            Then([this, k, undone, failed, round] {
                if (*failed) return;
                const std::string diff = undoprop::Compare(m_shots[size_t(k - 1)],
                                                           undoprop::TakeLike(Doc(), m_shots[size_t(k - 1)]));
                if (!diff.empty()) {
                    *failed = true;
                    ADD_FAILURE() << "seed " << GetParam() << " round " << round << ", undo " << (*undone + 1)
                                  << ": " << diff
                                  << "; steps newest first: " << undoprop::NewestFirst(m_steps)
                                  << "; edits: " << m_log;
                }
                ++*undone;
            });
        }
        for (int k = 1; k <= steps; ++k) {
            Then([this, k, failed] {
                if (*failed) return;
                for (int i = 0; i < m_entries[size_t(k)]; ++i) PressChord({VK_CONTROL}, 'Y');
            });
            Then([this, k, failed, round] {
                if (*failed) return;
                const std::string diff =
                    undoprop::Compare(m_shots[size_t(k)], undoprop::TakeLike(Doc(), m_shots[size_t(k)]));
                if (!diff.empty()) {
                    *failed = true;
                    ADD_FAILURE() << "seed " << GetParam() << " round " << round << ", redo " << k << ": "
                                  << diff << "; steps newest first: " << undoprop::NewestFirst(m_steps)
                                  << "; edits: " << m_log;
                }
            });
        }
    }

    std::mt19937 m_rng{GetParam()};
    std::vector<undoprop::Snapshot> m_shots;
    std::vector<int> m_entries;
    std::vector<std::string> m_steps;
    const TLUndoEntry* m_top = nullptr;
    std::string m_what;
    std::string m_log;
};

}  // namespace

TEST_P(UndoKeyRounds, EveryStepOfARoundUndoesAndRedoesByteForByte) {
    Then([] { BuildDocument(); });
    ThenRound(0);
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(UndoProperty, UndoKeyRounds,
                         ::testing::ValuesIn(undoprop::SeedRange("TAL_KEY_ROUND_SEEDS", 1, 2)),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });
