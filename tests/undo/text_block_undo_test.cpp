// Deleted, pasted and moved blocks of text undone and redone with what hangs on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/composer_fixture.h"
#include "model/context/bookmark.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/settings/note_settings.h"
#include "undo/text_block_undo.h"
#include "undo/undo_drivers.h"
#include "undo/undo_manager.h"

namespace {

using ParaTexts = std::vector<std::string>;

struct BlockDoc : ComposerDoc {
    explicit BlockDoc(std::initializer_list<const char*> texts) {
        body->SetLineList(MakeLines(texts));
        body->m_nId = 500;  // body columns have ids in a real document
        op = doc.m_pTalOp.get();
        manager = doc.m_pUndoManager.get();
        caret = doc.m_pCaret.get();
    }
    TLLine* Line(int n) const {
        TLLine* line = body->GetFirstLine();
        while (line && n-- > 0) line = line->NextInFlow();
        return line;
    }
    // The text of each paragraph of the body flow.
    ParaTexts Paras() const {
        ParaTexts paras(1);
        for (TLLine* line = doc.GetFirstTextLine(); line; line = line->NextInFlow()) {
            paras.back() += LineText(line);
            if (line->IsParaEnd()) paras.emplace_back();
        }
        if (paras.back().empty()) paras.pop_back();
        return paras;
    }
    std::vector<WORD> ParaAtts() const {
        std::vector<WORD> atts;
        for (TLLine* line = doc.GetFirstTextLine(); line; line = line->NextInFlow())
            if (line->IsParaStart()) atts.push_back(line->m_nParaAtt);
        return atts;
    }
    // The text between the selection anchor and the caret, in one line or across lines.
    std::string Selected() const {
        if (caret->m_nState != CARET_SELECTION || !caret->m_pAnchorLine) return "<none>";
        std::string text;
        for (TLLine* line = caret->m_pAnchorLine; line; line = line->NextInFlow()) {
            const std::string all = LineText(line);
            const size_t from = line == caret->m_pAnchorLine ? caret->m_nAnchorIndex : 0;
            const size_t to = line == caret->m_pLine ? caret->m_nIndex : all.size();
            text += all.substr(from, to - from);
            if (line == caret->m_pLine) return text;
        }
        return "<caret before anchor>";
    }
    bool Undo() { return manager->Undo(op); }
    bool Redo() { return manager->Redo(op); }

    TLTalOp* op;
    TLUndoManager* manager;
    TLCaret* caret;
};

TLCharNode Node(BYTE kind, BYTE flags, DWORD value) {
    return TLCharNode{kind, flags, 0, value};
}

std::vector<DWORD> Ids(const TLFrameList* list) {
    std::vector<DWORD> ids;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) ids.push_back(f->m_nId);
    return ids;
}

TEST(TextBlockUndo, ThreeParagraphsComeBackWithTheirOwnAttributesSelected) {
    BlockDoc d({"one\n", "two\n", "three\n", "four\n"});
    for (WORD n = 0; n < 4; ++n) d.Line(n)->m_nParaAtt = WORD(n + 1);

    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 1, d.Line(2), 2));
    EXPECT_EQ(d.Paras(), (ParaTexts{"oree\n", "four\n"}));
    ASSERT_EQ(d.manager->GetUndoCount(), 1);
    EXPECT_EQ(d.manager->GetUndoTop()->code, UNDO_DELETE_BLOCK);

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"one\n", "two\n", "three\n", "four\n"}));
    EXPECT_EQ(d.ParaAtts(), (std::vector<WORD>{1, 2, 3, 4}));
    EXPECT_EQ(d.Selected(), "ne\ntwo\nth");

    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"oree\n", "four\n"}));
    EXPECT_EQ(d.caret->m_nState, CARET_SHOWN);
    EXPECT_EQ(LineText(d.caret->m_pLine).substr(0, d.caret->m_nIndex), "o");

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"one\n", "two\n", "three\n", "four\n"}));
    EXPECT_EQ(d.ParaAtts(), (std::vector<WORD>{1, 2, 3, 4}));
}

// Two footnotes: references A (1) and B (2) in the body, their texts in the page's note area.
struct FootnoteDoc : BlockDoc {
    FootnoteDoc() : BlockDoc({"xy\n", "zw\n"}) {
        for (WORD n = 1; n <= 2; ++n) {
            Line(n - 1)->m_pNodes->InsertAt(1, Node(NODE_NOTE, NOTE_FOOTNOTE, n | 0x10000));
            Line(n - 1)->SetFlag(LF_FOOTNOTE, 1);
        }
        area = AddNoteArea(page, {"1\n", "2\n"});
        // The area sits at the foot of the body column, which refers to it.
        RECT rect;
        TLTalOp::LayoutFootnoteArea(body, &rect, 1);
        area->SetRect(&rect, TRUE);
        area->m_nLinkedId = body->m_nId;
        body->m_nLinkedId = area->m_nId;
        WORD n = 1;
        for (TLLine* line = area->GetFirstLine(); line; line = line->NextInFlow(), ++n) {
            line->m_nNoteNumber = n;
            line->m_pNodes->InsertAt(0, Node(NODE_NOTE, 0x02, n | 0x10000));
        }
        doc.m_pTypesetInfo->m_pFootnote->m_wCount = 2;
    }
    // Each note line as its number, its mark's number and its text.
    ParaTexts Notes() const {
        ParaTexts notes;
        for (TLLine* line = area->GetFirstLine(); line; line = line->NextInFlow())
            notes.push_back(std::to_string(line->m_nNoteNumber) + "/" +
                            std::to_string(WORD(line->GetNodeAt(0)->value)) + LineText(line).substr(1));
        return notes;
    }
    // The numbers of the footnote references in text order.
    std::vector<WORD> Refs() const {
        std::vector<WORD> refs;
        for (TLLine* line = doc.GetFirstTextLine(); line; line = line->NextInFlow())
            for (int i = 0; i < line->GetCharCount(); ++i)
                if (line->GetNodeAt(i)->kind == NODE_NOTE) refs.push_back(WORD(line->GetNodeAt(i)->value));
        return refs;
    }
    WORD Count() const { return doc.GetFootnoteCount(); }
    TLFrame* area;
};

TEST(TextBlockUndo, FootnoteGoesWithItsReferenceAndTheLaterOneIsRenumbered) {
    FootnoteDoc d;
    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 1, d.Line(0), 2));
    EXPECT_EQ(d.Paras(), (ParaTexts{"xy\n", "z#w\n"}));
    EXPECT_EQ(d.Notes(), (ParaTexts{"1/12\n"}));
    EXPECT_EQ(d.Refs(), (std::vector<WORD>{1}));
    EXPECT_EQ(d.Count(), 1);

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"x#y\n", "z#w\n"}));
    EXPECT_EQ(d.Notes(), (ParaTexts{"1/11\n", "2/22\n"}));
    EXPECT_EQ(d.Refs(), (std::vector<WORD>{1, 2}));
    EXPECT_EQ(d.Count(), 2);

    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.Notes(), (ParaTexts{"1/12\n"}));
    EXPECT_EQ(d.Refs(), (std::vector<WORD>{1}));
    EXPECT_EQ(d.Count(), 1);
}

// A block that ends with a line feed joins the paragraph after it to the one it starts in; undo
// parts them again, each with its own attributes, whether the block is one line or several.
TEST(TextBlockUndo, TheParagraphAfterABlockEndingWithALineFeedGetsItsOwnAttributesBack) {
    const struct {
        int toLine;
        WORD fromIndex;
        ParaTexts after;
    } kCases[] = {{1, 3, {"onetwo\n", "three\n"}}, {2, 1, {"othree\n"}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.toLine);
        BlockDoc d({"one\n", "two\n", "three\n"});
        for (WORD n = 0; n < 3; ++n) d.Line(n)->m_nParaAtt = WORD(n + 1);
        ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), c.fromIndex, d.Line(c.toLine), 0));
        EXPECT_EQ(d.Paras(), c.after);
        ASSERT_TRUE(d.Undo());
        EXPECT_EQ(d.Paras(), (ParaTexts{"one\n", "two\n", "three\n"}));
        EXPECT_EQ(d.ParaAtts(), (std::vector<WORD>{1, 2, 3}));
        ASSERT_TRUE(d.Redo());
        EXPECT_EQ(d.Paras(), c.after);
    }
}

// An empty paragraph deleted whole leaves its place to the one after it; undo gives the deleted
// one back its own attributes, not those of the paragraph it joined.
TEST(TextBlockUndo, AnEmptyParagraphDeletedWholeComesBackWithItsOwnAttributes) {
    BlockDoc d({"one\n", "\n", "\n", "three\n"});
    for (WORD n = 0; n < 4; ++n) d.Line(n)->m_nParaAtt = WORD(n + 1);
    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(1), 0, d.Line(2), 0));
    EXPECT_EQ(d.Paras(), (ParaTexts{"one\n", "\n", "three\n"}));
    const std::vector<WORD> deleted = d.ParaAtts();
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"one\n", "\n", "\n", "three\n"}));
    EXPECT_EQ(d.ParaAtts(), (std::vector<WORD>{1, 2, 3, 4}));
    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.ParaAtts(), deleted);
}

// The last notes of a page leave with their references and take the page's note area with them;
// undo makes the area again under its own id, which the body frame refers to.
TEST(TextBlockUndo, ANoteAreaThatWentComesBackUnderItsOwnId) {
    FootnoteDoc d;
    const DWORD id = d.area->m_nId;
    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 1, d.Line(1), 2));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.page->GetFirstNoteFrame(), nullptr);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d.Undo());
        EXPECT_EQ(d.Count(), 2);
        TLFrame* area = d.page->GetFirstNoteFrame();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->m_nId, id);
        EXPECT_EQ(d.body->m_nLinkedId, id);
        ASSERT_TRUE(d.Redo());
        EXPECT_EQ(d.page->GetFirstNoteFrame(), nullptr);
    }
}

// Notes that stood in the next page's area (an earlier layout carried them on) come back to the page
// of their references in an area of that page's body frame: the id of the area that went stays the
// next page's, for the area the layout makes there again.
TEST(TextBlockUndo, NotesBackOnTheirReferencesPageLeaveTheNextPagesAreaItsId) {
    FootnoteDoc d;
    // A page break ends the first page's text; the next page's body frame holds the text after it.
    d.Line(1)->GetLastNode()->flags = NODE_PAGE_BREAK;
    TLPage* next = d.AddPage();
    TLFrame* nextBody = d.AddBody(next, {"more\n"});
    nextBody->m_nId = 501;
    nextBody->m_rect = d.body->m_rect;
    d.page->m_pAreaFrames->Remove(d.area);
    next->m_pAreaFrames->AddTail(d.area);
    d.area->SetPage(next, 0);
    d.area->m_nLinkedId = nextBody->m_nId;
    nextBody->m_nLinkedId = d.area->m_nId;
    d.body->m_nLinkedId = 0;
    const DWORD id = d.area->m_nId;
    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 1, d.Line(1), 2));
    EXPECT_EQ(next->GetFirstNoteFrame(), nullptr);

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Count(), 2);
    TLFrame* back = d.page->GetFirstNoteFrame();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->m_nId, id);
    EXPECT_EQ(back->m_nLinkedId, d.body->m_nId);
    EXPECT_EQ(d.body->m_nLinkedId, back->m_nId);
    // The area the layout makes below the next page's body when the notes move on has the id again.
    RECT rect;
    TLTalOp::LayoutFootnoteArea(nextBody, &rect, 1);
    std::unique_ptr<TLFrame> again(TLTalOp::CreateFootnoteFrame(nextBody, &rect));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_nId, id);
}

TEST(TextBlockUndo, InlineFrameLeavesAndComesBackToItsPlaceInTheList) {
    BlockDoc d({"abc\n", "def\n"});
    TLFrame* before = d.AddAnchored(d.Line(0), 0, {"p\n"});
    TLFrame* inBlock = d.AddAnchored(d.Line(1), 1, {"q\n"});
    TLFrame* after = d.AddAnchored(d.Line(1), 4, {"r\n"});
    const std::vector<DWORD> all = Ids(d.doc.m_pAnchoredFrames.get());

    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(1), 1, d.Line(1), 3));
    EXPECT_EQ(d.Paras(), (ParaTexts{"#abc\n", "df#\n"}));
    EXPECT_EQ(Ids(d.doc.m_pAnchoredFrames.get()), (std::vector<DWORD>{before->m_nId, after->m_nId}));

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"#abc\n", "d#ef#\n"}));
    EXPECT_EQ(Ids(d.doc.m_pAnchoredFrames.get()), all);
    EXPECT_EQ(d.Line(1)->GetNodeAt(1)->value, inBlock->m_nId);
}

TEST(TextBlockUndo, EnclosedBookmarkLeavesTheListAndComesBackInPlace) {
    BlockDoc d({"abcdef\n"});
    TLBkMkArray* list = d.doc.m_pTypesetInfo->m_pBookmarks.get();
    for (WORD id : {7, 8, 9}) {
        TLBookmark* bookmark = new TLBookmark;
        bookmark->m_wId = id;
        list->Add(bookmark);
    }
    // 7 around a, 8 around c, 9 around def; the block b..d holds 8 and the start of 9.
    TLCharNodeArray* nodes = d.Line(0)->m_pNodes;
    nodes->InsertAt(6, Node(NODE_MARKER, 2, 9));
    nodes->InsertAt(3, Node(NODE_MARKER, 1, 9));
    nodes->InsertAt(3, Node(NODE_MARKER, 2, 8));
    nodes->InsertAt(2, Node(NODE_MARKER, 1, 8));
    nodes->InsertAt(1, Node(NODE_MARKER, 2, 7));
    nodes->InsertAt(0, Node(NODE_MARKER, 1, 7));
    ASSERT_EQ(LineText(d.Line(0)), "#a#b#c##def#\n");
    auto ids = [&] {
        std::vector<WORD> out;
        for (INT_PTR i = 0; i < list->GetSize(); ++i) out.push_back(list->GetBookmark(i)->m_wId);
        return out;
    };

    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 3, d.Line(0), 9));  // "b#c##d"
    EXPECT_EQ(ids(), (std::vector<WORD>{7, 9}));
    EXPECT_EQ(d.Paras(), (ParaTexts{"#a##ef#\n"}));  // the start of 9 stays in the text

    // Undo puts the start of 9 back in its place inside the block, and does so again after redo.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d.Undo());
        EXPECT_EQ(ids(), (std::vector<WORD>{7, 8, 9}));
        EXPECT_EQ(d.Paras(), (ParaTexts{"#a#b#c##def#\n"}));
        EXPECT_EQ(d.Selected(), "b#c##d");

        ASSERT_TRUE(d.Redo());
        EXPECT_EQ(ids(), (std::vector<WORD>{7, 9}));
        EXPECT_EQ(d.Paras(), (ParaTexts{"#a##ef#\n"}));
    }
}

TEST(TextBlockUndo, BookmarkEndsReachingOutOfAMultiLineBlockGoBackInPlace) {
    BlockDoc d({"abc\n", "def\n", "ghi\n"});
    TLBkMkArray* list = d.doc.m_pTypesetInfo->m_pBookmarks.get();
    for (WORD id : {5, 6}) {
        TLBookmark* bookmark = new TLBookmark;
        bookmark->m_wId = id;
        list->Add(bookmark);
    }
    // 5 from before a into the block, 6 from inside the block to after i.
    d.Line(0)->m_pNodes->InsertAt(0, Node(NODE_MARKER, 1, 5));
    d.Line(1)->m_pNodes->InsertAt(1, Node(NODE_MARKER, 2, 5));
    d.Line(1)->m_pNodes->InsertAt(3, Node(NODE_MARKER, 1, 6));
    d.Line(2)->m_pNodes->InsertAt(3, Node(NODE_MARKER, 2, 6));
    const ParaTexts before{"#abc\n", "d#e#f\n", "ghi#\n"};
    ASSERT_EQ(d.Paras(), before);

    ASSERT_TRUE(undodrv::DeleteBlock(d.op, d.Line(0), 4, d.Line(2), 1));  // "\nd#e#f\ng"
    EXPECT_EQ(d.Paras(), (ParaTexts{"#abc##hi#\n"}));
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), before);
    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"#abc##hi#\n"}));
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), before);
}

TEST(TextBlockUndo, UndoingAPasteAtTheEndPutsTheCaretOnTheLastCharacterBefore) {
    BlockDoc d({"ab\n", ""});
    d.caret->SetPosition(d.Line(1), 0, CARET_SHOWN, FALSE, FALSE);
    TLLineList* lines = MakeLines({"xy\n", "z"});
    ASSERT_TRUE(undodrv::PasteLines(d.op, lines));
    delete lines;
    EXPECT_EQ(d.Paras(), (ParaTexts{"ab\n", "xy\n", "z"}));
    ASSERT_EQ(d.manager->GetUndoTop()->code, UNDO_INSERT_BLOCK);

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"ab\n"}));
    EXPECT_EQ(LineText(d.caret->m_pLine), "ab\n");
    EXPECT_EQ(d.caret->m_nIndex, 2);

    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.Paras(), (ParaTexts{"ab\n", "xy\n", "z"}));
    EXPECT_EQ(d.Selected(), "xy\nz");
}

TEST(TextBlockUndo, AFailedCutLeavesTheTextAndTheRecordUntouched) {
    BlockDoc d({"abc\n", "def\n"});
    d.Line(1)->m_pNodes->InsertAt(1, Node(NODE_ANCHOR, 0, 999));  // its frame is not in the document
    const ParaTexts before = d.Paras();
    TLUndoTextBlock record;
    EXPECT_FALSE(TLUndoManager::CutTextBlock(&d.doc, d.Line(0), d.Line(1), 1, 3, &record));
    EXPECT_EQ(d.Paras(), before);
    EXPECT_EQ(record.m_pLines, nullptr);
    EXPECT_EQ(record.m_start.m_nFrameKind, 0);
}

TEST(TextBlockUndo, MovedTextGoesBackAndForth) {
    struct Case {
        const char* text;
        WORD from, to, origin;
        const char* moved;
    };
    for (const Case& c :
         {Case{"abcXYdef\n", 3, 5, 8, "abcdefXY\n"}, Case{"abcdefXY\n", 6, 8, 3, "abcXYdef\n"}}) {
        BlockDoc d({c.text});
        const std::string original = c.text;
        TLUndoTextMove record;
        const TLPosition at[3] = {{d.Line(0), c.from}, {d.Line(0), c.to}, {d.Line(0), c.origin}};
        TLTextPos* pos[3] = {&record.m_blockStart, &record.m_blockEnd, &record.m_origin};
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(pos[i]->SetFrom(&d.doc, d.body, at[i].m_pLine, at[i].m_nIndex));

        ASSERT_EQ(TLUndoManager::MoveTextBack(d.manager, d.op, &record), 1) << original;
        EXPECT_EQ(d.Paras(), (ParaTexts{c.moved}));
        EXPECT_EQ(d.Selected(), "XY");
        ASSERT_EQ(TLUndoManager::MoveTextBack(d.manager, d.op, &record), 1) << original;
        EXPECT_EQ(d.Paras(), (ParaTexts{original}));
        EXPECT_EQ(d.Selected(), "XY");
    }
}

// A moved inline frame goes back by its anchor: where none stands, nothing moves.
TEST(TextBlockUndo, AMovedInlineFrameWithoutItsAnchorStaysWhereItIs) {
    BlockDoc d({"abc\n"});
    TLUndoTextMove record;
    record.m_nKind = 4;
    for (TLTextPos* pos : {&record.m_blockStart, &record.m_blockEnd, &record.m_origin})
        ASSERT_TRUE(pos->SetFrom(&d.doc, d.body, d.Line(0), 1));
    EXPECT_EQ(TLUndoManager::MoveTextBack(d.manager, d.op, &record), 0);
    EXPECT_EQ(d.Paras(), (ParaTexts{"abc\n"}));
}

TEST(TextBlockPrimitives, AStringGoesInAsLinesAtTheCaret) {
    BlockDoc d({"XY\n"});
    d.caret->SetPosition(d.Line(0), 1, CARET_SHOWN, FALSE, FALSE);
    // A carriage return is dropped; a lead byte at the very end stays a single-byte code.
    const char text[] = "ab\r\ncd\xB0";
    d.op->DoInsertString(text, int(sizeof(text) - 1), TRUE);
    EXPECT_EQ(d.Paras(), (ParaTexts{"Xab\n",
                                    "cd\xB0"
                                    "Y\n"}));
    EXPECT_EQ(LineText(d.caret->m_pLine).substr(0, d.caret->m_nIndex), "cd\xB0");
}

}  // namespace
