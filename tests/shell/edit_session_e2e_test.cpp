// A short writing session through the keys a user presses: type, select to the line start, make it
// bold, copy, go to the end, paste, save, undo all three; the saved file opens as it was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/afx/win_app.h"
#include "platform/win/file_dialog.h"
#include "platform/win/input.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

// A key pressed with modifiers, through the keyboard: the frame's accelerators see it.
void Press(UINT vk, bool ctrl = false, bool shift = false) {
    if (ctrl) InputKey(VK_CONTROL, TRUE);
    if (shift) InputKey(VK_SHIFT, TRUE);
    InputKey(vk, TRUE);
    InputKey(vk, FALSE);
    if (shift) InputKey(VK_SHIFT, FALSE);
    if (ctrl) InputKey(VK_CONTROL, FALSE);
}

// The text of the document's first text flow, line after line.
std::string EditSessionE2eFlowText(CTalDoc* doc) {
    std::string text;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = TLLine::GetNextInList(line))
        text += LineText(line);
    return text;
}

// Which characters of the first flow are bold: "B" or "-" for each, paragraph ends left out.
std::string BoldMap(CTalDoc* doc) {
    std::string map;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = TLLine::GetNextInList(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->IsLineEndNode() || node->GetCode() == '\n') continue;
            map += (doc->m_pTextAttArray->GetAtOrDefault(node->attr).m_wStyle & 0x8000) ? 'B' : '-';
        }
    }
    return map;
}

}  // namespace

using EditSessionEndToEnd = ShellFixture;

TEST_F(EditSessionEndToEnd, TypeBoldCopyPasteSaveUndoAndReopen) {
    const std::string path = m_scratch.Root() + "/session.zod";
    FileDialogRecorder files;
    // F6: text editing, as a tap into the text would switch to.
    Then([&] { Press(VK_F6); });
    Then([&] {
        ASSERT_EQ(Op()->m_nMode, MODE_TEXT);
        for (char ch : std::string("abc")) PostChar(WCHAR(ch));
    });
    Then([&] { Press(VK_HOME, false, true); });
    Then([&] {
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
        Press('B', true);
    });
    Then([&] {
        EXPECT_EQ(ToolbarState(ID_STYLE_BOLD).check, 1);
        Press('C', true);
    });
    Then([&] { Press(VK_END); });
    Then([&] {
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        Press('V', true);
    });
    Then([&] {
        EXPECT_EQ(EditSessionE2eFlowText(Doc()), "abcabc\n");
        EXPECT_EQ(BoldMap(Doc()), "BBBBBB");
        files.QueueAnswer(Utf8ToUtf16(path), 1);
        Press('S', true);
    });
    Then([&] {
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        Press('Z', true);
    });
    Then([&] {
        EXPECT_EQ(EditSessionE2eFlowText(Doc()), "abc\n");
        EXPECT_EQ(BoldMap(Doc()), "BBB");
        Press('Z', true);
    });
    Then([&] {
        EXPECT_EQ(BoldMap(Doc()), "---");
        // The typing is the last step back.
        EXPECT_TRUE(MenuState(ID_EDIT_UNDO).enabled);
        Press('Z', true);
    });
    Then([&] {
        EXPECT_EQ(EditSessionE2eFlowText(Doc()), "\n");
        EXPECT_FALSE(MenuState(ID_EDIT_UNDO).enabled);
        // The session's changes since the save are dropped for a new document, then the saved file
        // is opened.
        Doc()->SetModifiedFlag(FALSE);
        AfxGetApp()->OnFileNew();
    });
    Then([&] {
        m_boxes.Clear();
        EXPECT_TRUE(AfxGetApp()->OpenDocumentFile(Utf8ToUtf16(path).c_str()));
        for (const auto& box : m_boxes.Boxes()) ADD_FAILURE() << Utf16ToUtf8(box.text);
    });
    Then([&] {
        EXPECT_EQ(EditSessionE2eFlowText(Doc()), "abcabc\n");
        EXPECT_EQ(BoldMap(Doc()), "BBBBBB");
    });
    EXPECT_EQ(Run(), 0);
}
