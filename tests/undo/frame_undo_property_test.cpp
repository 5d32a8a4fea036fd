// Undo and redo of frame edits give back the document byte for byte: seeded runs of moves within
// and across pages, copies, resizes, flips, stacking steps, groups, colours and lines, anchoring,
// deletions and connector ends moved onto shapes and off them, each made the way its command makes
// it, on a three-page document with shapes, text boxes, a nested group, two boxes joined by a
// connector, a locked frame, a frame placed in the body text and a floating table whose first row
// grew with its text.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "objedit/frame_edit_steps.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "tables/table_op.h"
#include "undo/frame_list_undo.h"
#include "undo/frame_move_undo.h"
#include "undo_drivers.h"

namespace {

class FrameEditRun {
  public:
    explicit FrameEditRun(unsigned seed) : m_rng(seed), m_history(&m_doc, nullptr) {}

    bool Setup() {
        if (!m_doc.OnNewDocument()) return false;
        m_op = m_doc.m_pTalOp.get();
        m_history = undoprop::History(&m_doc, m_op);
        if (!undodrv::InsertPages(m_op, 1, 2) || m_doc.GetCurPageCount() != 3) return false;
        TLLine* body = m_doc.GetFirstTextLine();
        m_caret = m_doc.m_pCaret.get();
        m_caret->SetPosition(body, 0, CARET_SHOWN, FALSE, FALSE);
        m_op->DoInsertString("frames float over this text, and one stands in it", 50, TRUE);
        for (int p = 1; p <= 3; ++p) {
            TLPage* page = Page(p);
            for (int i = 0; i < 4; ++i) {
                const int x = 1000 + 1800 * i, y = 2000 + 1500 * p;
                AddShape(page, i % 2 ? FRAME_ELLIPSE : FRAME_RECTANGLE, {x, y, x + 1200, y + 900});
            }
            AddTextBox(page, {1000, 9000, 4000, 10500});
        }
        // A nested group on page 1: two shapes grouped, then grouped with a third.
        TLPage* first = Page(1);
        TLFrame* a = AddShape(first, FRAME_RECTANGLE, {6000, 12000, 7000, 13000});
        TLFrame* b = AddShape(first, FRAME_ELLIPSE, {7500, 12000, 8500, 13000});
        TLFrame* c = AddShape(first, FRAME_RECTANGLE, {9000, 12000, 10000, 13000});
        SelectOnly({a, b});
        m_op->GroupFrames();
        SelectOnly({m_op->m_pSelection->GetFirstFrame(), c});
        m_op->GroupFrames();
        // Two bordered text boxes joined by a connector, its ends tied to their sides.
        TLFrame* from = AddTextBox(first, {1000, 14000, 2440, 15440});
        TLFrame* to = AddTextBox(first, {5000, 14000, 6440, 15440});
        from->SetShape(1);
        to->SetShape(1);
        TLFrame* connector = m_doc.NewFrame(FRAME_LINKER);
        first->AddObjectFrame(connector);
        auto* linker = new TLLinker;
        connector->m_pContent = linker;
        linker->BuildRoute(3000, 16000, 4000, 16000, FALSE);
        const POINT start = {3000, 16000}, tail = {2440, 14720}, head = {5000, 14720};
        linker->MovePoint(m_op, connector, &start, 0);
        linker->MovePoint(m_op, connector, &tail, 0);
        linker->MovePoint(m_op, connector, &head, linker->GetHandleCount() - 1);
        if (linker->GetConnectedId(FALSE) != from->m_nId || linker->GetConnectedId(TRUE) != to->m_nId)
            return false;
        // A floating table drawn by the table tool, its first row grown by the lines typed into it.
        TLTableOP* tables = m_op->SetActive();
        tables->m_nNewRows = 2;
        tables->m_nNewCols = 2;
        if (!m_op->CreateTable(first, RECT{6500, 9000, 9500, 9600})) return false;
        for (WORD key : {WORD('x'), WORD(CODE_LINEEND), WORD('y'), WORD(CODE_LINEEND), WORD('z')})
            if (!m_caret->InsertChar(key, NODE_CHAR, 0, TRUE)) return false;
        // Laid out as the typing's relayout leaves it in the program.
        tables->RelayoutTable(&m_doc);
        tables->ResetCurrentTable();
        // A locked frame, and a text box placed in the body text.
        AddShape(Page(2), FRAME_RECTANGLE, {6000, 12000, 7000, 13000})->m_dwFlags |= FF_LOCKED;
        TLFrame* inline_ = AddTextBox(first, {1000, 1000, 2500, 1600});
        first->m_pObjectFrames->Remove(inline_);
        m_op->AttachFrameInline(body, 10, inline_, FALSE);
        m_op->m_pSelection->RemoveAll();
        m_history.Baseline();
        return true;
    }

    // One edit of a random kind; false when it could not be made.
    bool Edit(std::string* what) {
        TLPage* page = Page(Pick(1, 3));
        std::vector<TLFrame*> frames;
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f))
            frames.push_back(f);
        if (frames.empty()) return false;
        std::shuffle(frames.begin(), frames.end(), m_rng);
        frames.resize(size_t(Pick(1, std::min(3, int(frames.size())))));
        SelectOnly(frames);
        TLUndoManager* manager = m_doc.m_pUndoManager.get();
        switch (Pick(0, 15)) {
            case 0: {
                *what = "key move";
                const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
                m_op->MoveSelectionByKey(keys[Pick(0, 3)], 1);
                // Anything else the user does ends the run of key moves.
                manager->m_bReplaceTop = FALSE;
                break;
            }
            case 1: {
                *what = "move to another page";
                const int to = Pick(1, 3);
                if (Page(to) == page) return false;
                // As the pen's move records it: the offset in pixels, in twips for the record.
                const int px = Pick(-10, 10), py = Pick(-10, 10);
                int tx = px, ty = py;
                m_op->ScreenToDocXY(&tx, &ty);
                TLUndoFrameMove* record = TLUndoManager::MakeFrameMoveRecord(
                    m_op->m_pSelection, page->GetPageNumber(), short(to), tx, ty);
                if (!record || !manager->AddUndo(UNDO_MOVE_FRAMES, record)) return false;
                m_op->m_pSelection->UnlinkFrames();
                Page(to)->AddObjectFrames(m_op->m_pSelection);
                m_op->MoveSelectedFrames(nullptr, Page(to), m_op->m_pSelection, px, py, 0, TRUE);
                break;
            }
            case 2: {
                *what = "resize";
                TLUndoRecord* record = TLUndoManager::MakeSelectionShapeRecord(m_op->m_pSelection);
                const float sx = float(Pick(5, 20)) / 10, sy = float(Pick(5, 20)) / 10;
                m_op->ScaleSelectedFrames(page, m_op->m_pSelection, sx, sy, 0, 0, 0);
                CommitFrameEditUndo(m_op, UNDO_FRAME_SHAPE, record);
                break;
            }
            case 3: {
                *what = "flip";
                TLUndoRecord* record = TLUndoManager::MakeFlipRecord(m_op->m_pSelection, 1, 0);
                m_op->FlipSelectionVertical();
                CommitFrameEditUndo(m_op, UNDO_FLIP, record);
                break;
            }
            case 4:
                *what = "to front";
                m_op->BringToFront();
                break;
            case 5:
                *what = "to back";
                m_op->SendToBack();
                break;
            case 6:
                *what = "forward and backward";
                if (Pick(0, 1))
                    m_op->BringForward();
                else
                    m_op->SendBackward();
                break;
            case 7:
                *what = "group";
                if (frames.size() < 2) return false;
                m_op->GroupFrames();
                break;
            case 8:
                *what = "ungroup";
                if (frames[0]->m_nKind != FRAME_GROUP) return false;
                SelectOnly({frames[0]});
                m_op->UngroupFrames();
                break;
            case 9:
                *what = "line colour";
                m_op->SetSelectionLineColor(RGB(Pick(0, 255), 0, Pick(0, 255)), FALSE);
                break;
            case 10:
                *what = "line width and style";
                if (Pick(0, 1))
                    m_op->SetSelectionLineWidth(UINT(ID_LINE_WIDTH_FIRST + Pick(0, 10)));
                else
                    m_op->SetSelectionLineStyle(UINT(ID_LINE_STYLE_FIRST + Pick(0, 8)));
                break;
            case 11:
                *what = "delete";
                m_op->DeleteSelectedFrames(true);
                break;
            case 12: {
                *what = "delete the inline frame";
                TLFrameList* anchored = m_doc.m_pAnchoredFrames.get();
                TLFrame* f = anchored ? anchored->GetFirst() : nullptr;
                if (!f) return false;
                SelectOnly({f});
                m_op->DeleteSelectedFrames(true);
                break;
            }
            case 14: {
                *what = "copy";
                // As a Ctrl drop records it: the copies, selected, make one entry.
                const int to = Pick(1, 3);
                m_op->DuplicateSelectionToPage(Page(to), Pick(-10, 10), Pick(-10, 10));
                if (!m_op->m_pSelection->GetFirst()) return false;  // only locked frames: no copy
                TLUndoFrameInsert* record =
                    TLUndoManager::MakeSelectionInsertRecord(m_op, m_op->m_pSelection);
                if (!record || !manager->AddUndo(UNDO_INSERT_FRAMES, record)) {
                    delete record;
                    manager->Reset();
                }
                break;
            }
            case 15:
                *what = "connector end";
                if (!MoveConnectorEnd(page)) return false;
                break;
            case 13:
                *what = "place in the text or release";
                if (frames[0]->m_nKind != FRAME_TEXTBOX) return false;
                SelectOnly({frames[0]});
                m_op->ToggleInlineAnchor(true);
                break;
        }
        m_op->m_pSelection->RemoveAll();
        return true;
    }

    // count edits, each checked to have left an entry (an edit that changed nothing is not one).
    std::string Edits(int count) {
        return undoprop::RunEdits(&m_doc, &m_history, &m_steps, &m_log, count,
                                  [this](std::string* what) { return Edit(what); });
    }

    undoprop::History& GetHistory() { return m_history; }
    const std::string& Log() const { return m_log; }
    // The edits that made steps, newest first (undo k undoes the k-th of them).
    std::string Steps() const { return undoprop::NewestFirst(m_steps); }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    template <class T>
    T* PickOf(const std::vector<T*>& items) {
        return items.empty() ? nullptr : items[size_t(Pick(0, int(items.size()) - 1))];
    }
    // As the point tool leaves it: one end of a connector on the page moved onto a connection point
    // of a shape there (the one it is tied to, another one, or another shape's) or off to a free
    // point. False when the page has no connector.
    bool MoveConnectorEnd(TLPage* page) {
        std::vector<TLFrame*> connectors, shapes;
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f)) {
            if (f->m_nKind == FRAME_LINKER)
                connectors.push_back(f);
            else if (f->m_pShape && f->m_pShape->m_nConnPoints > 0)
                shapes.push_back(f);
        }
        TLFrame* connector = PickOf(connectors);
        auto* linker = connector ? dynamic_cast<TLLinker*>(connector->EnsureContent()) : nullptr;
        if (!linker || linker->GetHandleCount() == 0) return false;
        const int handle = Pick(0, 1) ? linker->GetHandleCount() - 1 : 0;
        POINT to = {Pick(1000, 10000), Pick(2000, 16000)};
        if (TLFrame* shape = Pick(0, 2) ? PickOf(shapes) : nullptr) {
            if (!shape->m_pShape->GetHandlePoint(Pick(0, 3), &to)) return false;
            to.x += shape->m_rect.left;
            to.y += shape->m_rect.top;
        }
        SelectOnly({connector});
        TLUndoRecord* record = TLUndoManager::MakeFrameShapeRecord(connector);
        linker->MovePoint(m_op, connector, &to, handle);
        CommitFrameEditUndo(m_op, UNDO_FRAME_SHAPE, record);
        return true;
    }
    TLPage* Page(int n) { return m_doc.m_pBodyPages->GetPage(n); }
    void SelectOnly(const std::vector<TLFrame*>& frames) {
        m_op->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) m_op->m_pSelection->Add(f);
        m_caret->m_nState = frames.empty() ? CARET_OFF : CARET_FRAMES;
    }
    TLFrame* AddShape(TLPage* page, BYTE kind, RECT r) {
        TLFrame* frame = m_doc.NewFrame(kind);
        frame->SetRect(&r, TRUE);
        page->AddObjectFrame(frame);
        frame->m_pContent = TLFrame::CreateContent(kind);
        auto* obj = static_cast<TLDrawObj*>(frame->m_pContent);
        const POINT lt = {0, 0}, rb = {r.right - r.left, r.bottom - r.top};
        obj->BuildRectangle(&lt, &rb);
        return frame;
    }
    TLFrame* AddTextBox(TLPage* page, RECT r) {
        TLFrame* frame = m_doc.NewFrame(FRAME_TEXTBOX);
        frame->SetRect(&r, TRUE);
        page->AddObjectFrame(frame);
        m_doc.CreateEmptyLineList(frame, FALSE);
        TE::ReformatFrame(&m_doc, frame);
        return frame;
    }

    CTalDoc m_doc;
    TLTalOp* m_op = nullptr;
    TLCaret* m_caret = nullptr;
    std::mt19937 m_rng;
    undoprop::History m_history;
    std::string m_log;
    std::vector<std::string> m_steps;
};

class FrameUndoPropertySeed : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(FrameUndoPropertySeed, SixtyFrameEditsUndoneAndRedoneByteForByte) {
    FrameEditRun run(GetParam());
    ASSERT_TRUE(run.Setup());
    const std::string edits = run.Edits(60);
    ASSERT_EQ(edits, "") << run.Log();
    EXPECT_GE(run.GetHistory().GetEditCount(), 20);
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "") << run.Steps();
}
// Seeds 1 to 20; TAL_FRAME_UNDO_SEEDS=first-last for a longer soak.
INSTANTIATE_TEST_SUITE_P(FrameUndoProperty, FrameUndoPropertySeed,
                         ::testing::ValuesIn(undoprop::SeedRange("TAL_FRAME_UNDO_SEEDS", 1, 20)));
