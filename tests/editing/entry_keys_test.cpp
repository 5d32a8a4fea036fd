// The input entry points: keys and characters by edit mode and caret state, the repeat counts of
// Delete and Backspace with their undo records, and character codes from an import.
#include <gtest/gtest.h>

#include "common/edit_doc.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user_defs.h"
#include "undo/text_range_undo.h"

namespace {

const TLUndoTextRange* EntryKeysTopRange(EditDoc& d) {
    const TLUndoEntry* top = d.Undo()->GetUndoTop();
    return top ? static_cast<const TLUndoTextRange*>(top->record) : nullptr;
}

}  // namespace

TEST(InputEntry, RepeatedDeleteAndBackspaceAreOneEntry) {
    struct Case {
        bool backspace;
        DWORD offset;  // where the record starts once the three went
    } cases[] = {{false, 1}, {true, 1}};
    for (const Case& c : cases) {
        EditDoc d;
        d.Op()->m_nMode = MODE_TEXT;
        TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
        d.Place(line, c.backspace ? 4 : 1);
        for (int i = 0; i < 3; ++i) c.backspace ? d.Op()->OnChar(8, 1) : d.Op()->OnKeyDown(VK_DELETE, 1);
        EXPECT_EQ(d.Text(), "aef\n");
        ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
        EXPECT_EQ(d.TopCode(), UNDO_REMOVE_CHARS);
        EXPECT_EQ(EntryKeysTopRange(d)->m_pRemoved->GetSize(), 3);
        EXPECT_EQ(EntryKeysTopRange(d)->m_pos.m_nOffset, c.offset);
    }
}

TEST(InputEntry, RepeatCountsStopWhereTheTextEnds) {
    // Delete five times two characters before the end of the text: two go, the caret is shown.
    EditDoc d;
    TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
    d.Place(line, 2);
    EXPECT_EQ(d.Op()->OnDeleteKey(5), 2);
    EXPECT_EQ(d.Text(), "ab\n");
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    // Backspace repeated five times two characters in.
    d.Place(line, 2);
    d.Op()->OnChar(8, 5);
    EXPECT_EQ(d.Text(), "\n");
    EXPECT_EQ(d.Caret()->m_nIndex, 0);
}

TEST(InputEntry, KeysInFrameSelectionMoveTheFramesNotTheCaret) {
    EditDoc d;
    TLLine* line = d.Body({"abc\n"})->GetFirstLine();
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"xy\n"});
    box->m_rect = {2000, 2000, 4000, 3000};
    d.Place(line, 1);
    d.Caret()->m_nState = CARET_FRAMES;
    d.Op()->m_nMode = MODE_SELECT;
    d.Op()->m_pSelection->Add(box);
    const RECT before = box->m_rect;
    d.Op()->OnKeyDown(VK_RIGHT, 1);
    EXPECT_GT(box->m_rect.left, before.left);
    EXPECT_EQ(box->m_rect.top, before.top);
    EXPECT_EQ(d.Caret()->m_pLine, line);
    EXPECT_EQ(d.Caret()->m_nIndex, 1);
    // Without a text caret a typed letter does nothing.
    d.Op()->OnChar('x', 1);
    EXPECT_EQ(d.Text(), "abc\n");
}

TEST(InputEntry, CharacterCodesFromOutside) {
    MessageBoxRecorder boxes;
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    // No input position: the message, then refused.
    EXPECT_EQ(d.Op()->InsertCharCode('x', NODE_CHAR, 0), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text.substr(0, 6), u"입력 위치가");
    // During an import the refusal is silent.
    boxes.Clear();
    {
        ScopedOverride<BOOL> importing(g_bImporting, TRUE);
        EXPECT_EQ(d.Op()->InsertCharCode('x', NODE_CHAR, 0), 0);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // A code is typed with undo; a node value goes in as it is.
    d.Place(line, 1);
    EXPECT_EQ(d.Op()->InsertCharCode(0xB0A1, NODE_CHAR, 0), 1);
    EXPECT_EQ(d.TopCode(), UNDO_TYPING);
    EXPECT_EQ(d.Op()->InsertCharCode(0x12345, NODE_FIELD, 0x80), 1);
    ASSERT_EQ(line->GetCharCount(), 5);
    EXPECT_EQ(line->GetNodeAt(1)->value, 0xB0A1u);
    EXPECT_EQ(line->GetNodeAt(2)->value, 0x12345u);
    EXPECT_EQ(line->GetNodeAt(2)->kind, NODE_FIELD);
    EXPECT_EQ(d.Caret()->m_nIndex, 3);
}
