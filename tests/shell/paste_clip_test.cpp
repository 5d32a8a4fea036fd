// Pasting the internal clip into the view: one frame at the caret goes into the text, several
// frames are dropped onto the page and selected, text without a caret gets a text box of its own,
// column text runs down the lines and past the last one, and pasted footnotes join the numbering.
// Text pastes undo and redo to the very bytes the document saved before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/table_frame.h"
#include "common/text_doc.h"
#include "common/undo_property.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/frame_list_undo.h"
#include "undo/undo_manager.h"

namespace {

using PasteClip = ShellFixture;

// The clip offered as the internal clip for as long as the object lives.
class OfferedClip {
  public:
    explicit OfferedClip(TLClipData* clip) {
        delete g_pInternalClip;
        g_pInternalClip = clip;
    }
    ~OfferedClip() {
        delete g_pInternalClip;
        g_pInternalClip = nullptr;
    }
    OfferedClip(const OfferedClip&) = delete;
    OfferedClip& operator=(const OfferedClip&) = delete;
};

std::string PasteClipFlowText(CTalDoc* doc) {
    std::string s;
    for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow()) s += LineText(l);
    return s;
}

std::string FrameText(const TLFrame* frame) {
    std::string s;
    for (TLLine* l = frame->GetFirstLine(); l; l = frame->GetLineList()->GetNext(l)) s += LineText(l);
    return s;
}

// The body line that holds the n-th (from 0) paragraph mark's paragraph, from the first line on.
TLLine* BodyLine(CTalDoc* doc, int n) {
    TLLine* line = doc->GetFirstTextLine();
    for (int i = 0; i < n && line; ++i) line = line->NextInFlow();
    return line;
}

// The body text replaced by text and the paragraph end that ends it ('\n' ends a paragraph), laid
// out whole, the caret shown at its start and the history empty.
void SetBodyText(TLTalOp* op, const char* text) {
    CTalDoc* doc = op->m_pDoc;
    TLCaret* caret = op->m_pCaret;
    TLLine* first = doc->GetFirstTextLine();
    TLLine* last = TLLine::GetLastLineOfFlow(first);
    caret->SetAnchor(first, 0);
    caret->SetPosition(last, WORD(last->GetCharCount() - 1), CARET_SELECTION, FALSE, FALSE);
    caret->DeleteSelectedText(FALSE);
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(doc->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(doc);
    doc->m_pUndoManager->Reset();
}

// A text clip of the selection from (a, ia) to (b, ib).
TLClipData* CopyText(TLCaret* caret, TLLine* a, WORD ia, TLLine* b, WORD ib, BOOL column = FALSE) {
    caret->SetAnchor(a, ia);
    caret->SetPosition(b, ib, CARET_SELECTION, FALSE, FALSE);
    caret->m_bColumnSel = column;
    if (column) {
        CTalDoc* doc = caret->m_pOp->m_pDoc;
        caret->m_nBlockLeftX = TLLine::GetCharX(doc, a, ia);
        caret->m_nBlockRightX = TLLine::GetCharX(doc, b, ib);
    }
    TLClipData* clip = new TLClipData;
    EXPECT_EQ(clip->CopySelection(caret), 1);
    caret->m_bColumnSel = FALSE;
    caret->SetAnchor(nullptr, 0);
    caret->m_nState = CARET_SHOWN;
    return clip;
}

// A frame clip of copies of the frames.
TLClipData* CopyFrames(CTalDoc* doc, std::initializer_list<TLFrame*> frames) {
    TLClipData* clip = new TLClipData(CLIP_FRAMES, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, new TLFrameList, nullptr, nullptr);
    for (TLFrame* frame : frames) clip->m_pFrames->AddTail(TLFrame::Clone(doc, frame, clip));
    clip->CopyAttributeTables(doc);
    clip->m_nSourceDoc = doc->m_nSerialNo;
    return clip;
}

// A text box on page 1 holding the text.
TLFrame* AddTextBox(TLTalOp* op, const RECT& rect, const char* text) {
    TLFrame* box = op->CreateTextFrame(op->m_pDoc->m_pBodyPages->GetPage(1), rect, FALSE, FALSE);
    op->DoInsertString(text, int(strlen(text)), FALSE);
    return box;
}

int UndoTopCode(CTalDoc* doc) {
    const TLUndoEntry* top = doc->m_pUndoManager->GetUndoTop();
    return top ? top->code : 0;
}

TEST_F(PasteClip, OneFrameWithACaretGoesIntoTheTextBeforeTheCaret) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "abc");
        TLFrame* box = AddTextBox(op, RECT{1440, 4320, 4320, 5760}, "box");
        OfferedClip offered(CopyFrames(doc, {box}));
        SetBodyText(op, "abc");
        caret->SetPosition(BodyLine(doc, 0), 1, CARET_SHOWN, FALSE, FALSE);
        undoprop::History history(doc, op);
        history.Baseline();

        View()->PasteClipData();
        TLLine* line = BodyLine(doc, 0);
        const TLCharNode* anchor = line->GetNodeAt(1);
        ASSERT_EQ(anchor->kind, NODE_ANCHOR);
        TLFrame* pasted = doc->FindAnchoredFrame(anchor->value);
        ASSERT_NE(pasted, nullptr);
        EXPECT_NE(pasted->m_nId, box->m_nId);
        EXPECT_EQ(pasted->GetAnchoringMode(), 1);
        EXPECT_EQ(FrameText(pasted), "box\n");
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        EXPECT_EQ(caret->m_pLine, line);
        EXPECT_EQ(caret->m_nIndex, 2);
        EXPECT_EQ(UndoTopCode(doc), UNDO_INSERT_BLOCK);
        // The clip itself stays as it was, to be pasted again.
        EXPECT_EQ(g_pInternalClip->m_pFrames->GetCount(), 1);
        history.Edited();
        EXPECT_EQ(history.UndoAllRedoAll(), "");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, SeveralFramesAreDroppedOntoThePageAndSelected) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        SetBodyText(op, "abc");
        TLFrame* a = AddTextBox(op, RECT{1440, 4320, 4320, 5760}, "a");
        TLFrame* b = AddTextBox(op, RECT{5000, 4320, 7000, 5760}, "b");
        // The second one's copy is one the text flows around.
        b->m_dwFlags |= DWORD(RUNAROUND_ABOVE_BELOW) << FRAME_FLOW_SHIFT;
        OfferedClip offered(CopyFrames(doc, {a, b}));
        b->m_dwFlags &= ~DWORD(FRAME_FLOW_MASK);
        op->m_pCaret->SetPosition(BodyLine(doc, 0), 1, CARET_SHOWN, FALSE, FALSE);
        doc->m_pUndoManager->Reset();
        TLPage* page = doc->m_pBodyPages->GetPage(1);
        const int before = page->m_pObjectFrames->GetCount();

        View()->PasteClipData();
        EXPECT_EQ(op->m_nMode, MODE_SELECT);
        EXPECT_EQ(page->m_pObjectFrames->GetCount(), before + 2);
        ASSERT_EQ(op->m_pSelection->GetCount(), 2);
        TLSelectionNode* node = op->m_pSelection->GetFirst();
        for (TLFrame* original : {a, b}) {
            TLFrame* pasted = node->m_pFrame;
            EXPECT_EQ(pasted->m_pOwnerList, page->m_pObjectFrames);
            EXPECT_EQ(pasted->m_pPage, page);
            EXPECT_GT(pasted->m_nId, b->m_nId);
            // A copy lying exactly on its original moves on by the paste distance.
            EXPECT_GT(pasted->m_rect.left, original->m_rect.left);
            EXPECT_GT(pasted->m_rect.top, original->m_rect.top);
            node = op->m_pSelection->GetNext(node);
        }
        EXPECT_EQ(PasteClipFlowText(doc), "abc\n");
        ASSERT_TRUE(page->m_pRunAround);
        const DWORD wrapping = op->m_pSelection->GetLast()->m_pFrame->m_nId;
        EXPECT_TRUE(std::any_of(page->m_pRunAround->m_entries.begin(), page->m_pRunAround->m_entries.end(),
                                [&](const TLRunAroundEntry& e) { return e.id == wrapping; }));
        // The record names the pasted frames: undo takes them out, redo puts them back selected.
        ASSERT_EQ(UndoTopCode(doc), UNDO_PASTE_FRAMES);
        const auto* record = static_cast<const TLUndoFrameDelete*>(doc->m_pUndoManager->GetUndoTop()->record);
        ASSERT_EQ(record->m_items.size(), 2u);
        node = op->m_pSelection->GetFirst();
        for (const TLUndoFrameItem& item : record->m_items) {
            EXPECT_EQ(item.id, node->m_pFrame->m_nId);
            EXPECT_EQ(item.page, 1);
            EXPECT_EQ(item.frame, nullptr);
            node = op->m_pSelection->GetNext(node);
        }
        ASSERT_TRUE(doc->m_pUndoManager->Undo(op));
        EXPECT_EQ(page->m_pObjectFrames->GetCount(), before);
        ASSERT_TRUE(doc->m_pUndoManager->Redo(op));
        EXPECT_EQ(page->m_pObjectFrames->GetCount(), before + 2);
        EXPECT_EQ(op->m_pSelection->GetCount(), 2);
    });
    EXPECT_EQ(Run(), 0);
}

// No cell block can be selected yet: a copied block of cells goes in as a table frame, except with
// the caret in a table cell, where it goes nowhere.
TEST_F(PasteClip, ACellBlockGoesInAsATableUnlessTheCaretIsInACell) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "abc");
        TLPage* page = doc->m_pBodyPages->GetPage(1);
        TLFrame* table = MakeTableFrame(1, 2);
        table->m_nId = ++doc->m_nLastFrameId;
        page->AddObjectFrame(table);
        auto cellClip = [&] {
            TLFrameList* frames = new TLFrameList;
            frames->AddTail(TLFrame::Clone(doc, table, nullptr));
            TLClipData* clip = new TLClipData(CLIP_CELLS, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, frames, nullptr, nullptr);
            clip->CopyAttributeTables(doc);
            clip->m_nSourceDoc = doc->m_nSerialNo;
            return clip;
        };
        OfferedClip offered(cellClip());
        const int objects = page->m_pObjectFrames->GetCount();

        TLFrame* cellText = TableOf(table)->GetCell(0, 1)->m_pFrame;
        caret->SetPosition(cellText->GetFirstLine(), 1, CARET_SHOWN, FALSE, FALSE);
        doc->SetModifiedFlag(FALSE);
        View()->PasteClipData();
        EXPECT_EQ(page->m_pObjectFrames->GetCount(), objects);
        EXPECT_EQ(LineText(cellText->GetFirstLine()), "01\n");
        EXPECT_FALSE(doc->IsModified());

        View()->SetFrameSelectMode();
        View()->PasteClipData();
        ASSERT_EQ(page->m_pObjectFrames->GetCount(), objects + 1);
        TLFrame* pasted = page->m_pObjectFrames->GetLast();
        EXPECT_EQ(pasted->m_nKind, FRAME_TABLE);
        EXPECT_EQ(op->m_pSelection->GetFirstFrame(), pasted);
        EXPECT_TRUE(doc->IsModified());
    });
    EXPECT_EQ(Run(), 0);
}

// A selection that may not be deleted (here it holds a field's start without its end) is not
// replaced: the user is told and nothing is pasted, neither text nor a frame.
TEST_F(PasteClip, ASelectionThatMayNotGoRefusesThePaste) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "abc");
        TLFrame* box = AddTextBox(op, RECT{1440, 4320, 4320, 5760}, "box");
        TLClipData* clips[] = {CopyFrames(doc, {box}), nullptr};
        SetBodyText(op, "abcdef");
        clips[1] = CopyText(caret, BodyLine(doc, 0), 0, BodyLine(doc, 0), 2);
        BodyLine(doc, 0)->EnsureNodes()->InsertAt(2, TLCharNode{NODE_FIELD, 0x01, 0, 0});
        const std::string before = PasteClipFlowText(doc);
        TLPage* page = doc->m_pBodyPages->GetPage(1);
        const int objects = page->m_pObjectFrames->GetCount();
        for (TLClipData* clip : clips) {
            OfferedClip offered(clip);
            m_boxes.Clear();
            doc->SetModifiedFlag(FALSE);
            caret->SetAnchor(BodyLine(doc, 0), 1);
            caret->SetPosition(BodyLine(doc, 0), 4, CARET_SELECTION, FALSE, FALSE);
            View()->PasteClipData();
            ASSERT_EQ(m_boxes.Boxes().size(), 1u);
            EXPECT_EQ(m_boxes.Boxes()[0].text, u"현재 선택 범위내에서는 실행 할 수 없습니다.");
            EXPECT_EQ(PasteClipFlowText(doc), before);
            EXPECT_EQ(page->m_pObjectFrames->GetCount(), objects);
            EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), 0);
            EXPECT_FALSE(doc->IsModified());
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, TextWithoutACaretGoesIntoANewTextBox) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        SetBodyText(op, "abc");
        OfferedClip offered(CopyText(op->m_pCaret, BodyLine(doc, 0), 1, BodyLine(doc, 0), 3));
        View()->SetFrameSelectMode();
        ASSERT_EQ(op->m_pCaret->m_nState, CARET_OFF);
        TLPage* page = doc->m_pBodyPages->GetPage(1);
        const int before = page->m_pObjectFrames->GetCount();

        View()->PasteClipData();
        ASSERT_EQ(page->m_pObjectFrames->GetCount(), before + 1);
        TLFrame* box = page->m_pObjectFrames->GetLast();
        EXPECT_EQ(box->m_nKind, FRAME_TEXTBOX);
        EXPECT_EQ(FrameText(box), "bc\n");
        EXPECT_EQ(box->m_rect.left, page->m_pColumn->GetMargin(0));
        EXPECT_EQ(box->m_rect.right, page->m_pPaper->m_nWidth - page->m_pColumn->GetMargin(1));
        EXPECT_EQ(op->m_pCaret->GetLineFrame(), box);
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(PasteClipFlowText(doc), "abc\n");
        // Only the new box is recorded: the text came with it.
        EXPECT_EQ(UndoTopCode(doc), UNDO_INSERT_FRAMES);
        EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), 1);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, WithRecordingOffANewBoxAPageAndFrameFormattingLeaveTheHistoryAsItIs) {
    ScopedOverride noUndo(g_bNoUndo);
    TLFrame* box = nullptr;
    int pages = 0;
    auto history = [] { return Doc()->m_pUndoManager->GetUndoCount(); };
    Then([&] {
        SetBodyText(Op(), "abc");
        PostChar('x');  // one typing entry
    });
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        ASSERT_EQ(history(), 1);
        g_bNoUndo = TRUE;
        OfferedClip offered(CopyText(op->m_pCaret, BodyLine(doc, 0), 1, BodyLine(doc, 0), 3));
        View()->SetFrameSelectMode();
        View()->PasteClipData();
        box = doc->m_pBodyPages->GetPage(1)->m_pObjectFrames->GetLast();
        ASSERT_TRUE(box && box->m_nKind == FRAME_TEXTBOX);
        EXPECT_EQ(history(), 1) << "paste into a new box";
        pages = doc->m_pBodyPages->GetCount();
        PostCommand(ID_PAGE_INSERT_AFTER);
    });
    Then([&] {
        EXPECT_EQ(Doc()->m_pBodyPages->GetCount(), pages + 1);
        EXPECT_EQ(history(), 1) << "page inserted";
        ASSERT_TRUE(box);
        View()->SetFrameSelectMode();
        Op()->m_pSelection->Add(box);
        PostCommand(ID_STYLE_BOLD);
    });
    Then([&] {
        ASSERT_TRUE(box);
        const TLTextAtt& att =
            Doc()->m_pTextAttArray->GetAtOrDefault(box->GetFirstLine()->GetNodeAt(0)->attr);
        EXPECT_TRUE(att.m_wStyle & TS_BOLD);
        EXPECT_EQ(history(), 1) << "frame characters";
        PostCommand(ID_ALIGN_FIRST + 2);
    });
    Then([&] {
        ASSERT_TRUE(box);
        const TLParaAtt& att = Doc()->m_pParaAttArray->GetAtOrDefault(box->GetFirstLine()->m_nParaAtt);
        EXPECT_EQ(att.m_byParaFlags & PA_ALIGNMASK, 2);
        EXPECT_EQ(history(), 1) << "frame paragraphs";
        // With recording on, a frame change that makes no record leaves no history behind it.
        g_bNoUndo = FALSE;
        PostCommand(ID_ALIGN_FIRST);
    });
    Then([&] { EXPECT_EQ(history(), 0); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, StreamTextUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        const char* text;
        int fromLine, fromIndex, toLine, toIndex;  // copied
        int atLine, atIndex;                       // pasted at
        int selLine, selIndex;                     // the other end of a selection pasted over (-1 none)
        const char* after;
        int entries;
    };
    const Case cases[] = {
        {"inside a line", "abcdef", 0, 1, 0, 3, 0, 4, -1, 0, "abcdbcef\n", 1},
        {"at a line's start", "abcdef", 0, 1, 0, 3, 0, 0, -1, 0, "bcabcdef\n", 1},
        {"across paragraphs", "ab\ncd", 0, 1, 1, 1, 1, 2, -1, 0, "ab\ncdb\nc\n", 1},
        {"over a selection", "abcdef", 0, 0, 0, 2, 0, 3, 0, 5, "abcabf\n", 2},
    };
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SetBodyText(op, c.text);
            OfferedClip offered(CopyText(caret, BodyLine(doc, c.fromLine), WORD(c.fromIndex),
                                         BodyLine(doc, c.toLine), WORD(c.toIndex)));
            if (c.selLine >= 0) caret->SetAnchor(BodyLine(doc, c.selLine), WORD(c.selIndex));
            caret->SetPosition(BodyLine(doc, c.atLine), WORD(c.atIndex),
                               c.selLine >= 0 ? CARET_SELECTION : CARET_SHOWN, FALSE, FALSE);
            undoprop::History history(doc, op);
            history.Baseline();
            View()->PasteClipData();
            EXPECT_EQ(PasteClipFlowText(doc), c.after);
            EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), c.entries);
            EXPECT_EQ(UndoTopCode(doc), UNDO_INSERT_BLOCK);
            history.Edited();
            EXPECT_EQ(history.UndoAllRedoAll(), "");
            EXPECT_EQ(history.GetUndone(), 1);
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, ColumnTextPastTheLastLineAppendsLines) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "12x\n34x\n56x\naaaa\nbbbb");
        // The column of the first two characters of the first three lines.
        OfferedClip offered(CopyText(caret, BodyLine(doc, 0), 0, BodyLine(doc, 2), 2, TRUE));
        ASSERT_EQ(g_pInternalClip->m_nKind, CLIP_COLUMN_TEXT);
        caret->SetPosition(BodyLine(doc, 4), 1, CARET_SHOWN, FALSE, FALSE);
        undoprop::History history(doc, op);
        history.Baseline();

        View()->PasteClipData();
        EXPECT_EQ(PasteClipFlowText(doc), "12x\n34x\n56x\naaaa\nb12bbb\n34\n56\n");
        // The caret stands at the start of the first pasted line's text.
        EXPECT_EQ(caret->m_pLine, BodyLine(doc, 4));
        EXPECT_EQ(caret->m_nIndex, 1);
        // One record for each line the column went into.
        EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), 3);
        history.Edited();
        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_EQ(history.GetUndone(), 1);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, PastedFootnotesTakeTheirNumbersAndPushTheLaterOnesOn) {
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "p q r s t u");
        // A footnote after each letter, the note's text the letter; from the last one back, so
        // that the places before stay where they are.
        for (int i = 5; i >= 0; --i) {
            caret->SetPosition(BodyLine(doc, 0), WORD(2 * i + 1), CARET_SHOWN, FALSE, FALSE);
            ASSERT_NE(op->InsertFootnote(), 0);
            const char letter[2] = {char('p' + i), 0};
            op->DoInsertString(letter, 1, FALSE);
        }
        undoprop::LayOutWhole(doc);
        ASSERT_EQ(doc->GetFootnoteCount(), 6);
        // "p# q#" copied: notes 1 and 2 come with it.
        OfferedClip offered(CopyText(caret, BodyLine(doc, 0), 0, BodyLine(doc, 0), 5));
        // Pasted after "s#", the fourth note's reference.
        caret->SetPosition(BodyLine(doc, 0), 11, CARET_SHOWN, FALSE, FALSE);
        undoprop::History history(doc, op);
        history.Baseline();

        View()->PasteClipData();
        EXPECT_EQ(doc->GetFootnoteCount(), 8);
        const char* texts[] = {"p", "q", "r", "s", "p", "q", "t", "u"};
        for (WORD n = 1; n <= 8; ++n) {
            TLLine* note = FindNoteLine(doc, NOTE_KIND_FOOTNOTE, n);
            ASSERT_NE(note, nullptr) << n;
            EXPECT_NE(LineText(note).find(texts[n - 1]), std::string::npos) << n << ": " << LineText(note);
        }
        // The references in the text count 1 to 8 in order.
        std::vector<WORD> numbers;
        TLLine* line = BodyLine(doc, 0);
        for (TLLine* l = line; l && !l->m_nNoteNumber; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount(); ++i)
                if (l->GetNodeAt(i)->kind == NODE_NOTE) numbers.push_back(WORD(l->GetNodeAt(i)->value));
        EXPECT_EQ(numbers, (std::vector<WORD>{1, 2, 3, 4, 5, 6, 7, 8}));
        history.Edited();
        EXPECT_EQ(history.UndoAllRedoAll(), "");
    });
    EXPECT_EQ(Run(), 0);
}

// Column text holding an endnote reference, pasted before a later reference and then after the
// last one: each time the pasted note's text takes its place among the endnotes, in the order of
// the references.
TEST_F(PasteClip, ColumnTextWithAnEndnotePutsItsTextAmongTheEndnotes) {
    const struct {
        const char* name;
        int atLine, atIndex;
        std::vector<std::string> texts;
    } pastes[] = {
        {"before the third reference", 2, 0, {"p", "r", "p", "t"}},
        {"after the last reference", 2, 4, {"p", "r", "p", "t", "p"}},
    };
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;
        SetBodyText(op, "px\nrx\ntx");
        // An endnote after each line's letter, its text the letter; from the last line back.
        for (int i = 2; i >= 0; --i) {
            caret->SetPosition(BodyLine(doc, i), 1, CARET_SHOWN, FALSE, FALSE);
            ASSERT_NE(op->InsertEndnote(), 0);
            const char letter[2] = {char('p' + 2 * i), 0};
            op->DoInsertString(letter, 1, FALSE);
        }
        undoprop::LayOutWhole(doc);
        ASSERT_EQ(doc->GetEndnoteCount(), 3);
        // The column of the first line's letter and reference: endnote 1 comes with it.
        OfferedClip offered(CopyText(caret, BodyLine(doc, 0), 0, BodyLine(doc, 0), 2, TRUE));
        ASSERT_EQ(g_pInternalClip->m_nKind, CLIP_COLUMN_TEXT);
        for (const auto& c : pastes) {
            SCOPED_TRACE(c.name);
            caret->SetPosition(BodyLine(doc, c.atLine), WORD(c.atIndex), CARET_SHOWN, FALSE, FALSE);
            undoprop::History history(doc, op);
            history.Baseline();

            View()->PasteClipData();
            ASSERT_EQ(doc->GetEndnoteCount(), int(c.texts.size()));
            TLLine* previous = nullptr;
            for (WORD n = 1; n <= c.texts.size(); ++n) {
                TLLine* note = FindNoteLine(doc, NOTE_KIND_ENDNOTE, n);
                ASSERT_NE(note, nullptr) << n;
                EXPECT_NE(LineText(note).find(c.texts[n - 1]), std::string::npos)
                    << n << ": " << LineText(note);
                if (previous) {
                    EXPECT_EQ(previous->NextInFlow(), note) << n;
                }
                previous = note;
            }
            history.Edited();
            EXPECT_EQ(history.UndoAllRedoAll(), "");
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PasteClip, ARectangleOutsideTheClientScrollsItsCornerToTheMiddle) {
    Then([&] {
        CTalView* view = View();
        TLTalOp* op = Op();
        RECT client;
        view->GetClientRect(&client);
        const POINT scroll = op->m_ptScroll;
        // Overlapping the client area, even by a corner: nothing.
        for (const RECT& rc :
             {RECT{10, 10, 50, 50}, RECT{-100, -100, 1, 1},
              RECT{client.right - 1, client.bottom - 1, client.right + 100, client.bottom + 100}}) {
            EXPECT_FALSE(view->ScrollRectIntoView(rc));
            EXPECT_EQ(op->m_ptScroll.x, scroll.x);
            EXPECT_EQ(op->m_ptScroll.y, scroll.y);
        }
        // Below it: only the vertical position moves, down.
        const RECT below = {client.left + 10, client.bottom + 100, client.left + 50, client.bottom + 150};
        EXPECT_TRUE(view->ScrollRectIntoView(below));
        EXPECT_EQ(op->m_ptScroll.x, scroll.x);
        EXPECT_GT(op->m_ptScroll.y, scroll.y);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
