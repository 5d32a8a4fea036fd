// The line and word keys, and every deleting operation undone and redone byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "model/context/caret.h"

TEST(DeleteWords, LineAndWordRanges) {
    struct Case {
        void (TLCaret::*op)();
        int line;  // 0 or 1
        int at;
        const char* want;
    } cases[] = {
        {&TLCaret::DeleteWordBefore, 0, 6, "\nlast\n"},  // "word  " goes whole
        {&TLCaret::DeleteWordBefore, 0, 3, "d  \nlast\n"},
        {&TLCaret::DeleteWordBefore, 1, 0, "\nlast\n"},  // from a line start: the word before the line feed
        {&TLCaret::DeleteWordAfter, 0, 0, "  \nlast\n"},
        {&TLCaret::DeleteWordAfter, 0, 4, "word\nlast\n"},  // blanks, then no word up to the line feed
        {&TLCaret::DeleteWordAfter, 0, 6, "word  last\n"},  // on the line feed the paragraphs join
        {&TLCaret::DeleteCurrentLine, 0, 2, "last\n"},      // with its line feed
        {&TLCaret::DeleteCurrentLine, 1, 2, "word  \n\n"},  // the flow keeps its final line feed
    };
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* first = d.Body({"word  \n", "last\n"})->GetFirstLine();
        d.Place(c.line ? first->NextInFlow() : first, c.at);
        d.Undo()->Reset();
        (d.Caret()->*c.op)();
        EXPECT_EQ(d.Text(), c.want) << c.line << " " << c.at;
        EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1) << c.want;
    }
    // The last line holding only its line feed stays as it is.
    EditDoc d;
    TLLine* last = d.Body({"ab\n", "\n"})->GetFirstLine()->NextInFlow();
    d.Place(last, 0);
    d.Caret()->DeleteCurrentLine();
    EXPECT_EQ(d.Text(), "ab\n\n");
}

TEST(DeleteUndo, EveryDeletionUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "first line of text\nsecond words here\nthird paragraph ends\nlast\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    history.Baseline();
    TLCaret* caret = doc.m_pCaret.get();
    auto at = [&](int para, int index) {
        TLLine* line = ParagraphLine(doc.GetFirstTextLine(), para);
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(line, WORD(index), CARET_SHOWN, FALSE, FALSE);
        return caret;
    };
    auto edit = [&](bool done) {
        ASSERT_TRUE(done);
        history.Edited();
    };
    edit(at(0, 2)->DeleteChar(TRUE, TRUE));
    edit(caret->DeleteChar(TRUE, TRUE));
    edit(at(1, 5)->DeleteChar(FALSE, TRUE));
    edit(at(1, 0)->DeleteChar(FALSE, TRUE));  // joins the first two paragraphs
    at(1, 5)->DeleteWordBefore();
    edit(true);
    at(2, 1)->DeleteCurrentLine();
    edit(true);
    TLLine* line = at(0, 3)->m_pLine;
    caret->SetAnchor(line, 3);
    caret->SetPosition(line, 9, CARET_SELECTION, FALSE, FALSE);
    edit(caret->DeleteChar(FALSE, TRUE));
    EXPECT_EQ(history.GetEditCount(), 6);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 6);
}
