// Bullets as typing meets them: Enter carries a bullet on or ends the list, Tab and Backspace change
// the level, Backspace over the bullet text takes the bullet off; and typing in a numbered list
// undone and redone byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "editing/bullet_commands.h"
#include "layout/view_flags.h"
#include "model/context/caret.h"
#include "model/format/bullet.h"
#include "model/settings/app_env.h"
#include "platform/win/scoped_override.h"

namespace {

// The program's first ready-made numbering: "1.", "1.1." and so on, a space after the number.
struct NumberedDoc : EditDoc {
    explicit NumberedDoc(std::initializer_list<const char*> texts) {
        first = Body(texts)->GetFirstLine();
        numbering.SetBuiltIn(11);
        Place(first, 0);
        Op()->SetParagraphBullet(&numbering, 0, FALSE);
    }
    TLLine* Para(int n) { return ParagraphLine(first, n); }
    TLLine* first;
    TLBullet numbering;
};

// Keyboard input, with Tab and Backspace at a bullet changing its level when asked.
struct KeyInput {
    explicit KeyInput(BYTE tabOption) : saved(g_AppEnv.GetByte(ENV_TYPING_OPTION)), key(g_bKeyInput, 1) {
        g_AppEnv.SetByte(ENV_TYPING_OPTION, tabOption);
    }
    ~KeyInput() { g_AppEnv.SetByte(ENV_TYPING_OPTION, saved); }
    BYTE saved;
    ScopedOverride<decltype(g_bKeyInput)> key;
};

}  // namespace

TEST(BulletTyping, EnterCarriesTheNumberOnAndEndsAnEmptyItem) {
    KeyInput keys(0);
    NumberedDoc d({"one\n", "two\n"});
    d.Place(d.first, 0);
    d.Op()->SetParagraphBullet(&d.numbering, 0, FALSE);  // again: nothing doubles
    d.Place(d.Para(1), 0);
    d.Op()->SetParagraphBullet(&d.numbering, 0, FALSE);
    ASSERT_EQ(d.Text(), "1. one\n2. two\n");

    d.Place(d.first, 6);  // before the line feed of "one"
    ASSERT_TRUE(d.Caret()->InsertChar(CODE_LINEEND, NODE_CHAR, 0, FALSE));
    EXPECT_EQ(d.Text(), "1. one\n2. \n3. two\n");
    EXPECT_EQ(d.Caret()->m_pLine, d.Para(1));
    EXPECT_EQ(d.Caret()->m_nIndex, 3);

    // Enter in the empty item takes its number off; the new paragraph has none either.
    ASSERT_TRUE(d.Caret()->InsertChar(CODE_LINEEND, NODE_CHAR, 0, FALSE));
    EXPECT_EQ(d.Text(), "1. one\n\n\n2. two\n");
    EXPECT_EQ(LineBulletRef(d.Para(1)), 0);
    EXPECT_EQ(LineBulletRef(d.Para(2)), 0);
}

TEST(BulletTyping, TabAndBackspaceChangeTheLevel) {
    KeyInput keys(1);
    NumberedDoc d({"one\n", "two\n"});
    d.Place(d.Para(1), 0);
    d.Op()->SetParagraphBullet(&d.numbering, 0, FALSE);
    ASSERT_EQ(d.Text(), "1. one\n2. two\n");

    d.Place(d.Para(1), 0);
    d.Caret()->OnChar(CODE_TAB, 1, FALSE);
    EXPECT_EQ(d.Text(), "1. one\n1.1. two\n");
    d.Place(d.Para(1), 0);
    d.Caret()->OnChar(8, 1, FALSE);  // Backspace
    EXPECT_EQ(d.Text(), "1. one\n2. two\n");
    // Backspace at level 0 behind the number takes the number off.
    d.Place(d.Para(1), 3);
    d.Caret()->OnChar(8, 1, FALSE);
    EXPECT_EQ(d.Text(), "1. one\ntwo\n");
    EXPECT_EQ(d.Caret()->m_nIndex, 0);
}

TEST(BulletTyping, TypingInANumberedListUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    TLCaret* caret = doc.m_pCaret.get();
    const char* text = "first item\nsecond item\nthird\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    TLLine* first = doc.GetFirstTextLine();
    TLLine* third = first->NextInFlow()->NextInFlow();
    caret->SetAnchor(first, 0);
    caret->SetPosition(third, 2, CARET_SELECTION, FALSE, FALSE);
    TLBullet numbering;
    numbering.SetBuiltIn(11);
    ASSERT_TRUE(op->SetParagraphBullet(&numbering, 1, FALSE));
    EXPECT_EQ(doc.m_pUndoManager->GetUndoCount(), 0);

    undoprop::History history(&doc, op);
    history.Baseline();
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(doc.GetFirstTextLine()->NextInFlow(), 5, CARET_SHOWN, FALSE, FALSE);
    for (char c : std::string("new ")) {
        ASSERT_TRUE(caret->InsertChar(WORD(c), NODE_CHAR, 0, TRUE));
        history.Edited();
    }
    ASSERT_TRUE(caret->DeleteChar(TRUE, TRUE));
    history.Edited();
    EXPECT_EQ(history.GetEditCount(), 2);  // the typing run and the deletion
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 2);
}
