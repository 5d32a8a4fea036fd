// Typing at the caret: WM_CHAR codes, the undo records of typing into a selection, Enter on a wrapped
// line, overwrite mode, bracket pairs, smart punctuation and the refusals of the input check.
#include <gtest/gtest.h>

#include <vector>

#include "common/edit_doc.h"
#include "layout/view_flags.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/settings/app_env.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "undo/text_range_undo.h"

namespace {

// A line whose text holds a field start at index of the line.
void PutFieldStart(TLLine* line, int index) {
    line->EnsureNodes()->InsertAt(index, TLCharNode{NODE_FIELD, 0x01, 0, 0});
    line->SetFlag(LF_FIELD, 1);
}

}  // namespace

TEST(Typing, CharactersOfWmCharAreConvertedAndRecordedWithTheTypingBefore) {
    struct Case {
        WCHAR ch;
        DWORD code;
    } cases[] = {{u'a', 'a'}, {u'가', 0xB0A1}, {u'ㄱ', 0xA4A1}, {u'간', 0xB0A3}};
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = d.Body({"xy\n"})->GetFirstLine();
        d.Place(line, 1);
        // Typed just before at the same place: the character joins that entry.
        ASSERT_TRUE(d.Caret()->InsertChar('z', NODE_CHAR, 0, TRUE));
        ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
        d.Op()->OnChar(WORD(c.ch), 1);
        ASSERT_EQ(line->GetCharCount(), 5);
        EXPECT_EQ(line->GetNodeAt(2)->value, c.code) << std::hex << c.code;
        EXPECT_EQ(d.Caret()->m_nIndex, 3);
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "xy\n");
    }
}

TEST(Typing, ControlCodesAreDroppedAndEnterIsALineFeed) {
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    d.Place(line, 1);
    d.Caret()->OnChar(1, 1, FALSE);   // dropped
    d.Caret()->OnChar(13, 1, FALSE);  // carriage return: a line feed
    d.Caret()->OnChar(9, 1, FALSE);
    EXPECT_EQ(d.Text(), "a\n\tb\n");
}

TEST(Typing, IntoASelectionWithUndoIsADeletionThenTyping) {
    // Inserted with undo, and the same character arriving as WM_CHAR.
    for (const bool wmChar : {false, true}) {
        EditDoc d;
        TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
        d.Select(line, 1, line, 4);
        if (wmChar)
            d.Op()->OnChar('x', 1);
        else
            ASSERT_TRUE(d.Caret()->InsertChar('x', NODE_CHAR, 0, TRUE));
        EXPECT_EQ(d.Text(), "axef\n");
        EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
        ASSERT_EQ(d.Undo()->GetUndoCount(), 2) << wmChar;
        EXPECT_EQ(d.TopCode(), UNDO_TYPING);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.TopCode(), UNDO_DELETE_BLOCK);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcdef\n");
    }
}

TEST(Typing, EnterAtTheStartOfAWrappedLineEndsTheLineBefore) {
    EditDoc d;
    TLLine* first = d.Body({"abc", "def\n"})->GetFirstLine();
    TLLine* second = first->NextInFlow();
    d.Place(second, 0);
    ASSERT_TRUE(d.Caret()->InsertChar(CODE_LINEEND, NODE_CHAR, 0, FALSE));
    EXPECT_EQ(LineText(first), "abc\n");
    EXPECT_EQ(LineText(second), "def\n");
    EXPECT_EQ(d.Caret()->m_pLine, second);
    EXPECT_EQ(d.Caret()->m_nIndex, 0);
}

TEST(Typing, OverwriteReplacesWhatStandsAtTheCaret) {
    ScopedOverride<BOOL> overwrite(g_bOverwrite, TRUE);
    struct Case {
        const char* text;
        int at;
        WORD code;
        const char* want;  // '#' for the double-byte character
    } cases[] = {
        {"abc\n", 0, 0xB0A3, "#c\n"},  // a syllable takes two Latin letters
        {"abc\n", 1, 'x', "axc\n"},
        {"ab\n", 2, 'x', "abx\n"},    // a line feed is never overwritten
        {"ab\n", 1, 0xB0A3, "a#\n"},  // only one letter left before the line feed
    };
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = d.Body({c.text})->GetFirstLine();
        d.Place(line, c.at);
        ASSERT_TRUE(d.Caret()->InsertChar(c.code, NODE_CHAR, 0, FALSE));
        std::string text;
        for (int i = 0; i < line->GetCharCount(); ++i)
            text += line->GetNodeAt(i)->value > 255 ? '#' : char(line->GetNodeAt(i)->value);
        EXPECT_EQ(text, c.want) << c.text << " " << c.at;
    }
}

TEST(Typing, TheSyllableInCompositionTakesItsNewCodeInPlace) {
    EditDoc d;
    TLLine* line = d.Body({"a\n"})->GetFirstLine();
    d.Place(line, 1);
    ASSERT_TRUE(d.Caret()->InsertChar(0xA4A1, NODE_CHAR, 0, TRUE));
    ASSERT_TRUE(d.Caret()->OverwriteChar(0xB0A1, FALSE, TRUE));
    EXPECT_EQ(line->GetNodeAt(1)->value, 0xB0A1u);
    EXPECT_EQ(line->GetCharCount(), 3);
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    // A Latin letter before the caret is left alone.
    d.Place(line, 1);
    ASSERT_TRUE(d.Caret()->OverwriteChar(0xB0A1, FALSE, TRUE));
    EXPECT_EQ(line->GetNodeAt(0)->value, DWORD('a'));
}

TEST(Typing, BracketPairAroundTheTrimmedSelection) {
    EditDoc d;
    TLLine* line = d.Body({"  abc \n"})->GetFirstLine();
    d.Select(line, 0, line, 6);
    ASSERT_TRUE(d.Caret()->InsertBracketPair('(', ')'));
    EXPECT_EQ(d.Text(), "  (abc) \n");
    EXPECT_EQ(d.Caret()->m_nState, CARET_SELECTION);
    EXPECT_EQ(d.Caret()->m_nAnchorIndex, 3);
    EXPECT_EQ(d.Caret()->m_nIndex, 6);
    // At a caret the pair goes in with the caret between.
    d.Place(line, 0);
    ASSERT_TRUE(d.Caret()->InsertBracketPair('[', ']'));
    EXPECT_EQ(d.Text(), "[]  (abc) \n");
    EXPECT_EQ(d.Caret()->m_nIndex, 1);
}

TEST(Typing, SmartPunctuationPairsQuotesByTheParagraph) {
    const BYTE saved = g_AppEnv.GetByte(ENV_SMART_PUNCT);
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    d.Place(line, 1);
    g_AppEnv.SetByte(ENV_SMART_PUNCT, 0);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('['), '[');
    g_AppEnv.SetByte(ENV_SMART_PUNCT, 1);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('['), 0xA1B8);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('}'), 0xA1BB);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('"'), 0xA1B0);  // no quote before: the opening one
    ASSERT_TRUE(d.Caret()->InsertChar(0xA1B0, NODE_CHAR, 0, FALSE));
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('"'), 0xA1B1);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('\''), 0xA1AE);
    EXPECT_EQ(d.Caret()->MapTypedPunctuation('x'), 'x');
    g_AppEnv.SetByte(ENV_SMART_PUNCT, saved);
}

TEST(Typing, RefusedInputPositions) {
    MessageBoxRecorder boxes;
    // After a field start: the restricted-field message, nothing inserted.
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    PutFieldStart(line, 1);
    d.Place(line, 2);
    EXPECT_EQ(d.Caret()->InsertChar('x', NODE_CHAR, 0, FALSE), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"입력이 제한된 필드입니다.");
    EXPECT_EQ(LineText(line), "a#b\n");
    // Before the field start the text takes input.
    d.Place(line, 1);
    EXPECT_TRUE(d.Caret()->CanInputHere(TRUE));
    // A read-only document refuses without a word, overwrite too.
    boxes.Clear();
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    EXPECT_EQ(d.Caret()->InsertChar('x', NODE_CHAR, 0, FALSE), 0);
    EXPECT_EQ(d.Caret()->OverwriteChar('x', TRUE, FALSE), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(LineText(line), "a#b\n");
}

TEST(Typing, FieldMarksAreSkippedAfterAFieldEnd) {
    EditDoc d;
    TLLine* line = d.Body({"a##b\n"})->GetFirstLine();
    line->GetNodeAt(1)[0] = TLCharNode{NODE_FIELD, 0x02, 0, 0};
    line->GetNodeAt(2)[0] = TLCharNode{NODE_FIELD, 0x80, 0, 0};
    TLPosition pos(line, 2);
    pos.SkipFieldMarks();
    EXPECT_EQ(pos.m_nIndex, 3);
    // After a field start the position stays.
    line->GetNodeAt(1)->flags = 0x01;
    TLPosition start(line, 2);
    start.SkipFieldMarks();
    EXPECT_EQ(start.m_nIndex, 2);
}

TEST(Typing, BreaksGoOnlyIntoBodyText) {
    EditDoc d;
    TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
    d.Place(line, 2);
    ASSERT_TRUE(d.Caret()->InsertPageBreak());
    ASSERT_TRUE(d.Caret()->InsertColumnBreak());
    EXPECT_EQ(d.Text(), "ab\n\ncd\n");
    auto breakFlags = [&] {
        std::vector<BYTE> flags;
        for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount(); ++i)
                if (l->GetNodeAt(i)->value == CODE_LINEEND) flags.push_back(l->GetNodeAt(i)->flags);
        return flags;
    };
    EXPECT_EQ(breakFlags(), (std::vector<BYTE>{NODE_PAGE_BREAK, NODE_COLUMN_BREAK, 0}));
    // The breaks are typing: undone they go, redone they come back as breaks.
    ASSERT_EQ(d.TopCode(), UNDO_TYPING);
    while (d.Undo()->CanUndo()) ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "abcd\n");
    while (d.Undo()->CanRedo()) ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(d.Text(), "ab\n\ncd\n");
    EXPECT_EQ(breakFlags(), (std::vector<BYTE>{NODE_PAGE_BREAK, NODE_COLUMN_BREAK, 0}));
    line = d.doc.GetFirstTextLine();
    // Not in a selection, nor in a text box.
    d.Select(line, 0, line, 1);
    EXPECT_FALSE(d.Caret()->InsertPageBreak());
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"xy\n"});
    d.Place(box->GetFirstLine(), 1);
    EXPECT_FALSE(d.Caret()->InsertColumnBreak());
    EXPECT_EQ(LineText(box->GetFirstLine()), "xy\n");
}
