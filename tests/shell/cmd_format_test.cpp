// The formatting commands through the main frame: the style toggles, the spacing presets, the font
// and paragraph dialogs, vertical alignment and bullets, with their update rules as the menus and
// toolbars show them; and the kept formatting states dropped whenever what they read changes.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "res/command_ids.h"
#include "res/dialog_spacing_ids.h"
#include "res/font_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/font_combo.h"
#include "undo/undo_manager.h"

namespace {

// The text typed at the caret of the running document; "\r\n" ends a paragraph.
void Insert(TLTalOp* op, const char* text) {
    op->DoInsertString(text, int(strlen(text)), FALSE);
}

TLLine* Line(CTalDoc* doc, int n) {
    TLLine* line = doc->GetFirstTextLine();
    while (line && n-- > 0) line = line->NextInFlow();
    return line;
}

void Select(TLTalOp* op, TLLine* anchor, int anchorIndex, TLLine* line, int index) {
    op->m_pCaret->SetAnchor(anchor, WORD(anchorIndex));
    op->m_pCaret->SetPosition(line, WORD(index), CARET_SELECTION, FALSE, FALSE);
}

void PlaceCaret(TLTalOp* op, TLLine* line, int index) {
    op->m_pCaret->SetAnchor(nullptr, 0);
    op->m_pCaret->SetPosition(line, WORD(index), CARET_SHOWN, FALSE, FALSE);
}

WORD StyleAt(CTalDoc* doc, TLLine* line, int index) {
    return doc->m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(index)->attr).m_wStyle;
}

const TLParaAtt& ParaOf(CTalDoc* doc, TLLine* line) {
    return doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
}

// The paragraph of the line gets that left margin and indent.
void SetMargins(CTalDoc* doc, TLLine* line, short left, short indent) {
    TLParaAtt att = ParaOf(doc, line);
    att.m_nLeft = left;
    att.m_nIndent = indent;
    line->m_nParaAtt = doc->m_pParaAttArray->FindOrAdd(&att);
}

// Key presses through the host's input, so that the frame's accelerators see them.
void Chord(std::initializer_list<UINT> keys) {
    for (UINT vk : keys) InputKey(vk, TRUE);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) InputKey(*it, FALSE);
}

}  // namespace

// Every script starts in text editing with the caret in the new document's text.
class FormatCommands : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Then([] { View()->SetTextEditMode(TRUE); });
    }
};

// The state comes from the character the target starts with: bold there clears bold everywhere,
// otherwise bold is set everywhere. The check mark of menu and button follows the same state.
TEST_F(FormatCommands, BoldFollowsTheFirstCharacterOfTheSelection) {
    struct Case {
        const char* name;
        int boldFrom, boldTo;  // the bold characters of "abcd" before the command
        bool checked;
        bool boldAfter;
    } cases[] = {
        {"starts bold", 0, 2, true, false},
        {"starts plain", 2, 4, false, true},
    };
    for (const Case& c : cases) {
        Then([&] {
            TLLine* line = Doc()->GetFirstTextLine();
            if (line->GetCharCount() < 4) Insert(Op(), "abcd");
            line = Doc()->GetFirstTextLine();
            Select(Op(), line, 0, line, 4);
            Op()->ToggleCharStyle(0);
            Select(Op(), line, c.boldFrom, line, c.boldTo);
            Op()->ToggleCharStyle(TS_BOLD);
            // Selected backwards, as Shift+Home does: the caret stands before the first character.
            Select(Op(), line, 4, line, 0);
            EXPECT_EQ(MenuState(ID_STYLE_BOLD).check, c.checked ? 1 : 0) << c.name;
            EXPECT_EQ(ToolbarState(ID_STYLE_BOLD).check, c.checked ? 1 : 0) << c.name;
            EXPECT_EQ(MenuState(ID_STYLE_PLAIN).check, c.checked ? 0 : 1) << c.name;
            PostCommand(ID_STYLE_BOLD);
        });
        Then([&] {
            TLLine* line = Doc()->GetFirstTextLine();
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ((StyleAt(Doc(), line, i) & TS_BOLD) != 0, c.boldAfter) << c.name << i;
            EXPECT_EQ(MenuState(ID_STYLE_BOLD).check, c.boldAfter ? 1 : 0) << c.name;
            EXPECT_EQ(MenuState(ID_STYLE_PLAIN).check, c.boldAfter ? 0 : 1) << c.name;
        });
    }
    EXPECT_EQ(Run(), 0);
}

// Each style item toggles its own bit over the selection; plain clears them all but the script.
TEST_F(FormatCommands, StyleItemsToggleTheirBit) {
    const struct {
        UINT id;
        WORD bit;
    } items[] = {{ID_STYLE_ITALIC, TS_ITALIC},
                 {ID_STYLE_UNDERLINE, TS_UNDERLINE},
                 {ID_STYLE_STRIKE, TS_STRIKEOUT},
                 {ID_STYLE_REVERSE, TS_REVERSE},
                 {ID_STYLE_OUTLINE, TS_OUTLINE}};
    Then([&] {
        Insert(Op(), "ab");
        TLLine* line = Doc()->GetFirstTextLine();
        Select(Op(), line, 2, line, 0);
        for (const auto& item : items) PostCommand(item.id);
        PostCommand(ID_SCRIPT_SUPER);
    });
    Then([&] {
        TLLine* line = Doc()->GetFirstTextLine();
        for (const auto& item : items) {
            EXPECT_TRUE(StyleAt(Doc(), line, 1) & item.bit) << item.id;
            EXPECT_EQ(MenuState(item.id).check, 1) << item.id;
        }
        EXPECT_EQ(MenuState(ID_SCRIPT_SUPER).check, 1);
        EXPECT_EQ(MenuState(ID_SCRIPT_NORMAL).check, 0);
        PostCommand(ID_STYLE_ITALIC);
    });
    Then([&] {
        TLLine* line = Doc()->GetFirstTextLine();
        EXPECT_FALSE(StyleAt(Doc(), line, 0) & TS_ITALIC);
        EXPECT_TRUE(StyleAt(Doc(), line, 0) & TS_UNDERLINE) << "the other bits stay";
        PostCommand(ID_STYLE_PLAIN);
    });
    Then([&] {
        TLLine* line = Doc()->GetFirstTextLine();
        EXPECT_EQ(StyleAt(Doc(), line, 0) & 0xFFC0, 0);
        EXPECT_EQ(Op()->GetSuperSubscriptState(), 1) << "plain keeps the script";
        EXPECT_EQ(MenuState(ID_STYLE_PLAIN).check, 1);
        PostCommand(ID_SCRIPT_NORMAL);
    });
    Then([&] { EXPECT_EQ(MenuState(ID_SCRIPT_NORMAL).check, 1); });
    EXPECT_EQ(Run(), 0);
}

// A preset sets the spacing of the selection and carries the check mark; a mixed selection or a
// value no preset has shows none.
TEST_F(FormatCommands, SpacingPresetsCheckTheValueTheSelectionShares) {
    auto checked = [](UINT first, UINT last) {
        std::vector<UINT> ids;
        for (UINT id = first; id <= last; ++id)
            if (MenuState(id).check) ids.push_back(id);
        return ids;
    };
    const UINT charLast = ID_CHAR_SPACING_DIALOG - 1;
    const UINT lineLast = ID_LINE_SPACING_DIALOG - 1;
    Then([&] {
        Insert(Op(), "abcd\r\nefgh");
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 1), 4);
        EXPECT_EQ(checked(ID_CHAR_SPACING_FIRST, charLast), std::vector<UINT>{ID_CHAR_SPACING_FIRST});
        PostCommand(ID_CHAR_SPACING_FIRST + 8);
        PostCommand(ID_LINE_SPACING_FIRST + 7);
    });
    Then([&] {
        EXPECT_EQ(Op()->GetCharSpacing(), 240);
        EXPECT_EQ(checked(ID_CHAR_SPACING_FIRST, charLast), std::vector<UINT>{ID_CHAR_SPACING_FIRST + 8});
        EXPECT_EQ(Op()->GetLineSpacing(), 240);
        EXPECT_EQ(checked(ID_LINE_SPACING_FIRST, lineLast), std::vector<UINT>{ID_LINE_SPACING_FIRST + 7});
        EXPECT_EQ(MenuState(ID_CHAR_SPACING_DIALOG).check, 0);
        // Half of the selection gets another spacing: mixed.
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 0), 2);
        PostCommand(ID_CHAR_SPACING_FIRST + 1);
        PostCommand(ID_LINE_SPACING_FIRST + 1);
    });
    Then([&] {
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 1), 4);
        EXPECT_EQ(checked(ID_CHAR_SPACING_FIRST, charLast), std::vector<UINT>{});
        EXPECT_EQ(checked(ID_LINE_SPACING_FIRST, lineLast), std::vector<UINT>{});
    });
    EXPECT_EQ(Run(), 0);
}

// The spacing dialogs start from the current value and set what OK hands back.
TEST_F(FormatCommands, SpacingDialogsSetTheTypedValue) {
    DialogDriver driver;
    std::vector<std::u16string> shown;
    auto type = [&](LPCWSTR value) {
        driver.Queue([&shown, value](HWND hDlg) {
            HWND edit = GetDlgItem(hDlg, IDC_SPACING_VALUE);
            WCHAR text[32] = {};
            GetWindowTextW(edit, text, 32);
            shown.push_back(text);
            SetWindowTextW(edit, u"");
            for (LPCWSTR p = value; *p; ++p) SendMessageW(edit, WM_CHAR, *p, 0);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
    };
    Then([&] {
        Insert(Op(), "abcd");
        TLLine* line = Doc()->GetFirstTextLine();
        Select(Op(), line, 0, line, 4);
        PostCommand(ID_CHAR_SPACING_FIRST + 2);
    });
    Then([&] {
        type(u"6");
        PostCommand(ID_CHAR_SPACING_DIALOG);
        type(u"9");
        PostCommand(ID_LINE_SPACING_DIALOG);
    });
    Then([&] {
        EXPECT_EQ(driver.Started(), 2);
        EXPECT_EQ(Op()->GetCharSpacing(), 120);
        EXPECT_EQ(Op()->GetLineSpacing(), 180);
        EXPECT_EQ(MenuState(ID_CHAR_SPACING_FIRST + 6).check, 1);
        // Mixed: the dialog shows 0, not the mixed mark as -5 points, and sets what it shows.
        TLLine* line = Doc()->GetFirstTextLine();
        Select(Op(), line, 0, line, 2);
        Op()->SetCharSpacing(40, 0);
        Select(Op(), line, 0, line, 4);
        type(u"0");
        PostCommand(ID_CHAR_SPACING_DIALOG);
    });
    Then([&] { EXPECT_EQ(Op()->GetCharSpacing(), 0); });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], u"2") << "the dialog shows points";
    EXPECT_EQ(shown[2], u"0");
}

// Fields the selection does not share stay as they were after OK, and a length the user did not
// touch keeps its twips; a field typed in reaches every paragraph.
TEST_F(FormatCommands, ParagraphDialogKeepsWhatTheUserLeft) {
    DialogDriver driver;
    Then([&] {
        Insert(Op(), "one\r\ntwo");
        SetMargins(Doc(), Line(Doc(), 0), 100, 57);
        SetMargins(Doc(), Line(Doc(), 1), 400, 57);
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 1), 3);
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDOK)); });
        PostCommand(ID_PARAGRAPH);
    });
    Then([&] {
        EXPECT_EQ(driver.Started(), 1);
        EXPECT_EQ(ParaOf(Doc(), Line(Doc(), 0)).m_nLeft, 100);
        EXPECT_EQ(ParaOf(Doc(), Line(Doc(), 1)).m_nLeft, 400);
        EXPECT_EQ(ParaOf(Doc(), Line(Doc(), 0)).m_nIndent, 57) << "not 60: the field was not touched";
        EXPECT_EQ(ParaOf(Doc(), Line(Doc(), 1)).m_nIndent, 57);
        // Cancel changes nothing.
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
        PostCommand(ID_PARAGRAPH);
    });
    Then([&] {
        EXPECT_EQ(ParaOf(Doc(), Line(Doc(), 1)).m_nIndent, 57);
        EXPECT_EQ(driver.Started(), 2);
    });
    EXPECT_EQ(Run(), 0);
}

// A face the document does not use yet joins its font table once; the second choice finds it.
TEST_F(FormatCommands, FontDialogAddsANewFaceOnce) {
    int count = 0;
    const TLFontEntry* faces = GetInstalledFaces(FONTLIST_HANGUL, &count);
    DialogDriver driver;
    int chosen = -1;
    INT_PTR sizeBefore = 0;
    auto choose = [&] {
        driver.Queue([&](HWND hDlg) {
            auto* combo = dynamic_cast<CTalFontCombo*>(
                CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_FONT_HANGUL_FACE)));
            ASSERT_TRUE(combo);
            combo->SetCurSel(chosen);
            SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FONT_HANGUL_FACE, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(combo->m_hWnd));
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        PostCommand(ID_FONT);
    };
    Then([&] {
        TLFontArray* table = Doc()->m_pFontArray.get();
        for (int i = 0; i < count && chosen < 0; ++i) {
            bool known = false;
            for (INT_PTR k = 0; k < table->GetSize(); ++k)
                known = known || table->GetAt(k).IsSameFace(faces[i]);
            if (!known) chosen = i;
        }
        ASSERT_GE(chosen, 0) << "every installed face is in the table";
        sizeBefore = table->GetSize();
        choose();
    });
    WORD face = 0;
    Then([&] {
        TLFontArray* table = Doc()->m_pFontArray.get();
        EXPECT_EQ(table->GetSize(), sizeBefore + 1);
        face = Op()->m_pCaret->m_CurrentAtt.m_wHanFace;
        ASSERT_LT(face, table->GetSize());
        EXPECT_TRUE(table->GetAt(face).IsSameFace(faces[chosen]));
        choose();
    });
    Then([&] {
        EXPECT_EQ(Doc()->m_pFontArray->GetSize(), sizeBefore + 1);
        EXPECT_EQ(Op()->m_pCaret->m_CurrentAtt.m_wHanFace, face);
        EXPECT_EQ(driver.Started(), 2);
    });
    EXPECT_EQ(Run(), 0);
}

// The update rules across read-only, edit modes and caret states, as the main menu shows them.
TEST_F(FormatCommands, UpdateRules) {
    enum State { kWritable, kReadOnly, kFrameModeNothingSelected, kTextModeNoCaret };
    struct Case {
        UINT id;
        bool enabled[4];
    } cases[] = {
        {ID_FONT, {true, false, true, true}},
        {ID_STYLE_PLAIN, {true, false, true, true}},
        {ID_STYLE_BOLD, {true, false, true, true}},
        {ID_STYLE_OUTLINE, {true, false, true, true}},
        {ID_SCRIPT_SUB, {true, false, true, true}},
        {ID_CHAR_SPACING_FIRST, {true, false, true, true}},
        {ID_CHAR_SPACING_DIALOG, {true, false, true, true}},
        {ID_LINE_SPACING_FIRST + 9, {true, false, true, true}},
        {ID_LINE_SPACING_DIALOG, {true, false, true, true}},
        {ID_PARAGRAPH, {true, false, true, true}},
        {ID_VALIGN_TOP, {true, false, false, false}},
        {ID_VALIGN_BOTTOM, {true, false, false, false}},
        {ID_BULLET_INSERT, {true, false, false, false}},
        {ID_BULLET_DELETE, {true, false, false, false}},
    };
    auto enter = [](State s) {
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        View()->SetTextEditMode(TRUE);
        PlaceCaret(Op(), Doc()->GetFirstTextLine(), 0);
        if (s == kReadOnly) Doc()->m_dwFlags |= DOC_READ_ONLY;
        if (s == kFrameModeNothingSelected) View()->SetFrameSelectMode();
        if (s == kTextModeNoCaret) Op()->m_pCaret->m_nState = CARET_OFF;
    };
    Then([&] {
        for (State s : {kWritable, kFrameModeNothingSelected, kTextModeNoCaret, kReadOnly}) {
            enter(s);
            for (const Case& c : cases) {
                const CommandState state = MenuState(c.id);
                EXPECT_TRUE(state.found) << c.id;
                EXPECT_EQ(state.enabled, c.enabled[s]) << c.id << " in state " << s;
            }
        }
        enter(kWritable);
        EXPECT_EQ(MenuState(ID_VALIGN_TOP).check, 1) << "a new frame's text stands at the top";
        EXPECT_EQ(MenuState(ID_VALIGN_CENTER).check, 0);
        // The style items are greyed on the toolbar too; a disabled command sent by its accelerator
        // does not run.
        enter(kReadOnly);
        EXPECT_FALSE(ToolbarState(ID_STYLE_BOLD).enabled);
        View()->SetFocus();
        Chord({VK_CONTROL, 'B'});
    });
    Then([&] {
        EXPECT_FALSE(Op()->m_pCaret->m_CurrentAtt.m_wStyle & TS_BOLD);
        // Writable again: the items greyed a moment ago come back.
        enter(kWritable);
        for (UINT id : {ID_STYLE_BOLD, ID_SCRIPT_SUB, ID_CHAR_SPACING_FIRST, ID_LINE_SPACING_FIRST + 9})
            EXPECT_TRUE(MenuState(id).enabled) << id;
        EXPECT_TRUE(ToolbarState(ID_STYLE_BOLD).enabled);
    });
    EXPECT_EQ(Run(), 0);
}

// The vertical alignment items set the caret frame's alignment and check it.
TEST_F(FormatCommands, VerticalAlignmentOfTheCaretFrame) {
    Then([&] { PostCommand(ID_VALIGN_BOTTOM); });
    Then([&] {
        EXPECT_EQ(Op()->GetVerticalAlign(), 2);
        EXPECT_EQ(MenuState(ID_VALIGN_BOTTOM).check, 1);
        EXPECT_EQ(MenuState(ID_VALIGN_TOP).check, 0);
        PostCommand(ID_VALIGN_CENTER);
    });
    Then([&] { EXPECT_EQ(MenuState(ID_VALIGN_CENTER).check, 1); });
    EXPECT_EQ(Run(), 0);
}

// Bullets go on the caret's paragraph and come off again.
TEST_F(FormatCommands, BulletInsertAndDelete) {
    int plain = 0;
    Then([&] {
        Insert(Op(), "text");
        plain = Doc()->GetFirstTextLine()->GetCharCount();
        PostCommand(ID_BULLET_INSERT);
    });
    Then([&] {
        EXPECT_GT(Doc()->GetFirstTextLine()->GetCharCount(), plain) << "the bullet text stands first";
        PostCommand(ID_BULLET_DELETE);
    });
    Then([&] { EXPECT_EQ(Doc()->GetFirstTextLine()->GetCharCount(), plain); });
    EXPECT_EQ(Run(), 0);
}

// Typing, a selection of the typed text and Ctrl+B: the bold button is checked at the next idle.
TEST_F(FormatCommands, CtrlBOnTypedTextChecksBoldAtIdle) {
    Then([&] {
        View()->SetFocus();
        for (char ch : std::string("abc")) PostChar(WCHAR(ch));
    });
    Then([&] {
        EXPECT_EQ(ToolbarState(ID_STYLE_BOLD).check, 0);
        // As Shift+Home leaves it: the caret at the start, the anchor at the end.
        TLLine* line = Doc()->GetFirstTextLine();
        Select(Op(), line, 3, line, 0);
        Chord({VK_CONTROL, 'B'});
    });
    Then([&] {
        TLLine* line = Doc()->GetFirstTextLine();
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(StyleAt(Doc(), line, i) & TS_BOLD) << i;
        EXPECT_EQ(ToolbarState(ID_STYLE_BOLD).check, 1);
        EXPECT_EQ(MenuState(ID_STYLE_BOLD).check, 1);
    });
    EXPECT_EQ(Run(), 0);
}

// The alignment, spacing and style states are kept between queries and dropped when the text, the
// attributes, the caret or the selection change, or an undo puts attributes back.
TEST_F(FormatCommands, KeptStatesAreNeverStale) {
    Then([&] {
        Insert(Op(), "ab\r\ncd\r\nef");
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 1), 2);
        Op()->SetParaAlign(PA_CENTER);
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 2), 2);
        EXPECT_EQ(Op()->GetParaAlignState(), -1) << "centre and left";
        EXPECT_EQ(Op()->GetParaAlignState(), -1);

        // The caret end moves: only the centred paragraphs.
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 1), 1);
        EXPECT_EQ(Op()->GetParaAlignState(), PA_CENTER);
        // The anchor moves.
        Select(Op(), Line(Doc(), 2), 1, Line(Doc(), 1), 1);
        EXPECT_EQ(Op()->GetParaAlignState(), -1);

        // The attributes change under the same selection, then come back by undo.
        Op()->SetParaAlign(PA_RIGHT);
        EXPECT_EQ(Op()->GetParaAlignState(), PA_RIGHT);
        EXPECT_EQ(Op()->GetLineSpacing(), ParaOf(Doc(), Line(Doc(), 1)).m_nLineSpace);
        Op()->SetLineSpacing(320, 0);
        EXPECT_EQ(Op()->GetLineSpacing(), 320);
        TLUndoManager* undo = Doc()->m_pUndoManager.get();
        ASSERT_TRUE(undo->CanUndo());
        ASSERT_TRUE(undo->Undo(Op()));
        ASSERT_TRUE(undo->Undo(Op()));
        Select(Op(), Line(Doc(), 2), 1, Line(Doc(), 1), 1);
        EXPECT_EQ(Op()->GetParaAlignState(), -1);
        EXPECT_NE(Op()->GetLineSpacing(), 320);

        // Character spacing and the style word under one selection, changed and undone.
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 0), 2);
        EXPECT_EQ(Op()->GetCharSpacing(), 0);
        EXPECT_EQ(Op()->GetCharStyleState() & TS_BOLD, 0);
        Op()->SetCharSpacing(60, 0);
        Op()->ToggleCharStyle(TS_BOLD);
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 0), 2);
        EXPECT_EQ(Op()->GetCharSpacing(), 60);
        EXPECT_EQ(Op()->GetCharStyleState() & TS_BOLD, TS_BOLD);
        ASSERT_TRUE(undo->Undo(Op()));
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 0), 2);
        EXPECT_EQ(Op()->GetCharStyleState() & TS_BOLD, 0);

        // Text typed over the selection replaces it: the states are those of the new text.
        Select(Op(), Line(Doc(), 0), 0, Line(Doc(), 2), 2);
        EXPECT_EQ(Op()->GetCharSpacing(), -100) << "60 and 0";
        EXPECT_EQ(Op()->GetParaAlignState(), -1);
        Insert(Op(), "xy");
        TLLine* line = Doc()->GetFirstTextLine();
        ASSERT_EQ(line->NextInFlow(), nullptr);
        Select(Op(), line, 0, line, 2);
        const TLTextAtt& first = Doc()->m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(0)->attr);
        const TLTextAtt& second = Doc()->m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(1)->attr);
        EXPECT_EQ(Op()->GetCharSpacing(),
                  first.m_nCharSpace == second.m_nCharSpace ? first.m_nCharSpace : -100);
        EXPECT_EQ(Op()->GetParaAlignState(), ParaOf(Doc(), line).m_byParaFlags & PA_ALIGNMASK);
    });
    EXPECT_EQ(Run(), 0);
}
