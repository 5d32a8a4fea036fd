// Typing undone and redone byte for byte: a mixed run of the recorded typing operations (characters
// of the IME road, Enter, typing into a selection, Delete and Backspace runs, a block selection,
// overwrite mode, a syllable in composition, bracket pairs) on a new document, then the whole
// history walked back and forth.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "platform/win/scoped_override.h"
#include "undo/undo_manager.h"

namespace {

// A new document of four paragraphs laid out, its history and the caret placed by paragraph.
struct TypingRun {
    TypingRun() {
        ok = doc.OnNewDocument();
        op = doc.m_pTalOp.get();
        caret = doc.m_pCaret.get();
        const char* text = "first line of text\nsecond words here\nthird paragraph ends\nlast one\n";
        op->DoInsertString(text, int(strlen(text)), FALSE);
        undoprop::LayOutWhole(&doc);
        history = undoprop::History(&doc, op);
        history.Baseline();
    }
    TLLine* Para(int para) { return ParagraphLine(doc.GetFirstTextLine(), para); }
    TLCaret* At(int para, int index) {
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(Para(para), WORD(index), CARET_SHOWN, FALSE, FALSE);
        return caret;
    }
    TLCaret* Select(int para, int index, int toPara, int toIndex, bool column = false) {
        At(para, index);
        caret->SetAnchor(Para(para), WORD(index));
        caret->SetPosition(Para(toPara), WORD(toIndex), CARET_SELECTION, FALSE, FALSE);
        caret->m_bColumnSel = column ? TRUE : FALSE;
        if (column) {
            // A block covers the columns between its two ends.
            caret->m_nBlockLeftX = TLLine::GetCharX(&doc, Para(para), WORD(index));
            caret->m_nBlockRightX = TLLine::GetCharX(&doc, Para(toPara), WORD(toIndex));
        }
        return caret;
    }
    // Typed as the IME road types: one recorded character at the caret.
    bool Type(WORD code) { return caret->InsertChar(code, NODE_CHAR, 0, TRUE) == 1; }

    CTalDoc doc;
    bool ok = false;
    TLTalOp* op = nullptr;
    TLCaret* caret = nullptr;
    undoprop::History history{&doc, nullptr};
};

}  // namespace

TEST(TypingUndo, MixedTypingUndoesAndRedoesExactly) {
    TypingRun r;
    ASSERT_TRUE(r.ok);
    struct Step {
        const char* what;
        std::function<bool()> run;
        int entries;  // the undo entries the step leaves on top of the ones before
    } steps[] = {
        {"three characters at one place",
         [&] { return r.At(0, 5) && r.Type(0xB0A1) && r.Type('x') && r.Type(0xB0A3); }, 1},
        {"a character after a caret move", [&] { return r.At(1, 2) && r.Type('y'); }, 1},
        {"Enter", [&] { return r.At(1, 8) && r.Type(CODE_LINEEND); }, 1},
        {"a character into a selection", [&] { return r.Select(0, 1, 0, 4) && r.Type(0xB0A1); }, 2},
        {"a selection over a line feed", [&] { return r.Select(2, 3, 3, 2) && r.Type('z'); }, 2},
        {"Delete x3",
         [&] {
             r.At(2, 1);
             return r.caret->DeleteChar(TRUE, TRUE) && r.caret->DeleteChar(TRUE, TRUE) &&
                    r.caret->DeleteChar(TRUE, TRUE);
         },
         1},
        {"Backspace x3 back over a line feed",
         [&] {
             r.At(1, 2);
             return r.caret->DeleteChar(FALSE, TRUE) && r.caret->DeleteChar(FALSE, TRUE) &&
                    r.caret->DeleteChar(FALSE, TRUE);
         },
         2},
        {"a block selection", [&] { return r.Select(0, 1, 2, 4, true) && r.caret->DeleteChar(TRUE, TRUE); },
         3},
        {"a syllable composed in place",
         [&] {
             r.At(3, 0);
             return r.Type(0xA4A1) && r.caret->OverwriteChar(0xB0A1, FALSE, TRUE) &&
                    r.caret->OverwriteChar(0xB0A3, FALSE, TRUE) && r.Type(0xB0A1);
         },
         1},
        {"overwrite: a syllable over two letters",
         [&] {
             ScopedOverride<BOOL> overwrite(g_bOverwrite, TRUE);
             return r.At(0, 8) && r.Type(0xB0A3);
         },
         2},
        {"overwrite: a letter before a line feed",
         [&] {
             ScopedOverride<BOOL> overwrite(g_bOverwrite, TRUE);
             TLLine* line = r.Para(2);
             return r.At(2, line->GetCharCount() - 1) && r.Type('w');
         },
         1},
        {"a bracket pair around a selection",
         [&] { return r.Select(0, 0, 0, 6) && r.caret->InsertBracketPair('(', ')'); }, 2},
        {"a bracket pair at the caret", [&] { return r.At(2, 2) && r.caret->InsertBracketPair('[', ']'); },
         2},
    };
    int entries = 0;
    for (const Step& step : steps) {
        ASSERT_TRUE(step.run()) << step.what;
        r.history.Edited();
        entries += step.entries;
        EXPECT_EQ(r.doc.m_pUndoManager->GetUndoCount(), entries) << step.what;
    }
    const int edits = int(std::size(steps));
    ASSERT_EQ(r.history.GetEditCount(), edits);
    EXPECT_EQ(r.history.UndoAllRedoAll(), "");
    EXPECT_EQ(r.history.GetUndone(), edits);
}

TEST(TypingUndo, TheSyllableInCompositionLeavesTheTextLaidOut) {
    TypingRun r;
    ASSERT_TRUE(r.ok);
    r.At(1, 3);
    ASSERT_TRUE(r.Type(0xA4A1));
    ASSERT_TRUE(r.caret->OverwriteChar(0xB0A1, FALSE, TRUE));
    TLLine* line = r.caret->m_pLine;
    EXPECT_GE(line->m_nY, 0);
    EXPECT_GE(line->NextInFlow()->m_nY, 0);
    // The next syllable is typed into laid-out text: it is laid out with it, the caret shown.
    ASSERT_TRUE(r.Type(0xB0A3));
    EXPECT_FALSE(r.caret->m_pLine->GetFlag(LF_DIRTY));
    EXPECT_GE(r.caret->m_pLine->m_nY, 0);
    EXPECT_EQ(r.caret->m_nIndex, 5);
}
