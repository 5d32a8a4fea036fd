// The Edit menu through the running program: the update rules as the menus and accelerators see
// them, Copy and Paste against the system clipboard, undo that fails, bracket pairs, Select All and
// Find/Replace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "editing/find_repl.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"
#include "platform/win/host.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

const char kGaA[] =
    "\xB0\xA1"
    "a";

// The whole block of a clipboard format, as bytes; empty when the format is not there.
std::string ClipboardBlock(UINT format) {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE data = GetClipboardData(format)) {
        bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// Another program takes the clipboard and leaves it empty.
void EmptyClipboardElsewhere() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// Another program puts text of its own on the clipboard without emptying it first.
void AddClipboardText(const char* text, SIZE_T size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// Undo appliers that always succeed, always fail or run out of memory.
int Succeeds(TLUndoManager*, TLTalOp*, TLUndoRecord*) {
    return 1;
}
int Fails(TLUndoManager*, TLTalOp*, TLUndoRecord*) {
    return 0;
}
int Throws(TLUndoManager*, TLTalOp*, TLUndoRecord*) {
    AfxThrowMemoryException();
}
const TLUndoAppliers kSucceeding = {Succeeds, Succeeds};
const TLUndoAppliers kFailing = {Fails, Fails};
const TLUndoAppliers kThrowing = {Throws, Throws};
const int kCodeSucceeding = 1;
const int kCodeFailing = 2;
const int kCodeThrowing = 3;

struct ScopedAppliers {
    ScopedAppliers() {
        InstallUndoAppliers(kCodeSucceeding, &kSucceeding);
        InstallUndoAppliers(kCodeFailing, &kFailing);
        InstallUndoAppliers(kCodeThrowing, &kThrowing);
    }
    ~ScopedAppliers() {
        InstallUndoAppliers(kCodeSucceeding, nullptr);
        InstallUndoAppliers(kCodeFailing, nullptr);
        InstallUndoAppliers(kCodeThrowing, nullptr);
    }
};

// A clip that reports its deletion.
struct WatchedClip : TLClipData {
    explicit WatchedClip(bool* gone) : m_pGone(gone) {}
    ~WatchedClip() override { *m_pGone = true; }
    bool* m_pGone;
};

}  // namespace

class EditCommands : public ShellFixture {
  protected:
    static TLCaret* Caret() { return Op()->m_pCaret; }

    static TLLine* FirstLine() { return Doc()->GetFirstTextLine(); }

    // Text typed at the caret without undo.
    static void Type(const char* text) { Op()->DoInsertString(text, int(strlen(text)), FALSE); }

    static void Select(TLLine* line, WORD from, WORD to) {
        Caret()->SetAnchor(line, from);
        Caret()->SetPosition(line, to, CARET_SELECTION, FALSE, FALSE);
    }

    static void PlaceCaret(TLLine* line, WORD index) {
        Caret()->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
    }

    // The codes of the first line's nodes.
    static std::vector<DWORD> FirstLineCodes() {
        std::vector<DWORD> codes;
        TLLine* line = FirstLine();
        for (int i = 0; i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->value);
        return codes;
    }

    // A text box on the first page of the running document.
    static TLFrame* AddTextBox(const RECT& rc) {
        CTalDoc* doc = Doc();
        TLPage* page = doc->m_pBodyPages->GetPage(1);
        TLFrame* box = doc->NewFrame(FRAME_TEXTBOX);
        page->m_pObjectFrames->AddTail(box);
        box->SetPage(page, 0);
        box->SetLineList(MakeLines({"T\n"}));
        box->SetRect(&rc, TRUE);
        return box;
    }
};

TEST_F(EditCommands, UpdateRulesFollowReadOnlyHistoryClipboardAndSelection) {
    ScopedAppliers appliers;
    // The columns: the ids as the user reaches them, in this order.
    const UINT kIds[] = {ID_EDIT_UNDO,       ID_EDIT_REDO,
                         ID_EDIT_CUT,        ID_EDIT_COPY,
                         ID_EDIT_PASTE,      ID_EDIT_CLEAR,
                         ID_EDIT_SELECT_ALL, ID_EDIT_FIND_REPLACE,
                         ID_HANJA_CONVERT,   ID_BRACKET_SINGLE_QUOTES,
                         ID_BRACKET_SQUARE,  ID_SPECIAL_CHAR};
    struct Case {
        const char* what;
        bool readOnly;
        int caret;         // 0 off, 1 plain, 2 text selection, 4 frames selected
        bool history;      // a step to undo and one to redo
        bool clip;         // an internal clip
        bool desktop;      // desktop text on the clipboard
        bool printing;     // the update guard holds
        const char* want;  // '1' enabled, per column
    };
    const Case kCases[] = {
        {"plain caret, nothing else", false, 1, false, false, false, false, "000000111111"},
        {"text selection", false, 2, false, false, false, false, "001101111111"},
        {"frames selected", false, 4, false, false, false, false, "001101111111"},
        {"caret off", false, 0, false, false, false, false, "000000111111"},
        {"history, internal clip", false, 1, true, true, false, false, "110010111111"},
        {"desktop text only", false, 1, false, false, true, false, "000010111111"},
        {"read-only with everything", true, 2, true, true, true, false, "000100110000"},
        {"read-only, plain caret", true, 1, false, false, false, false, "000000110000"},
        // Printing: the rules that need the context leave their items alone (enabled).
        {"guard, plain caret", false, 1, false, false, false, true, "111101111111"},
    };
    Then([&] {
        CTalDoc* doc = Doc();
        TLTalOp* op = Op();
        Type("abc");
        TLFrame* box = AddTextBox({1000, 1000, 3000, 2000});
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.what);
            EmptyClipboardElsewhere();
            ASSERT_EQ(g_pInternalClip, nullptr);
            op->m_pSelection->RemoveAll();
            doc->m_pUndoManager->Reset();
            TLLine* line = FirstLine();
            if (c.caret == 2)
                Select(line, 0, 2);
            else
                PlaceCaret(line, 1);
            if (c.caret == 0) Caret()->m_nState = CARET_OFF;
            if (c.caret == 4) {
                op->m_pSelection->Add(box);
                Caret()->m_nState = CARET_FRAMES;
            }
            if (c.history) {
                ASSERT_TRUE(doc->m_pUndoManager->AddUndo(kCodeSucceeding, new TLUndoRecord));
                ASSERT_TRUE(doc->m_pUndoManager->AddUndo(kCodeSucceeding, new TLUndoRecord));
                ASSERT_TRUE(doc->m_pUndoManager->Undo(op));
            }
            if (c.clip) {
                g_pInternalClip = new TLClipData;
                g_pInternalClip->m_nKind = CLIP_FRAMES;
            }
            if (c.desktop) AddClipboardText("zz", 3);
            if (c.readOnly) doc->m_dwFlags |= DOC_READ_ONLY;
            g_bPrinting = c.printing;
            std::string got;
            for (UINT id : kIds) {
                const CommandState state = id == ID_SPECIAL_CHAR ? RoutedState(id) : MenuState(id);
                EXPECT_TRUE(state.found) << id;
                got += state.enabled ? '1' : '0';
            }
            EXPECT_EQ(got, c.want);
            g_bPrinting = FALSE;
            doc->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
            delete g_pInternalClip;
            g_pInternalClip = nullptr;
        }
        op->m_pSelection->RemoveAll();
        PlaceCaret(FirstLine(), 0);
        doc->m_pUndoManager->Reset();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, DisabledCommandsSentByTheirKeysDoNotRunEnabledOnesDo) {
    Then([&] {
        Type("ab");
        Select(FirstLine(), 0, 2);
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        // Cut, Clear and a bracket pair would each change the text.
        PostCommand(ID_EDIT_CUT);
        PostCommand(ID_EDIT_CLEAR);
        PostCommand(ID_BRACKET_PARENS);
        PostCommand(ID_SPECIAL_CHAR);
    });
    Then([&] {
        EXPECT_EQ(LineText(FirstLine()), "ab\n");
        EXPECT_TRUE(m_boxes.Boxes().empty());
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        PostCommand(ID_SPECIAL_CHAR);
    });
    Then([&] {
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, u"void CTalView::OnSpecialchar()");
        EXPECT_EQ(LineText(FirstLine()), "ab\n");
        // Writable again: Cut takes the selection into the clip and out of the text.
        Select(FirstLine(), 0, 1);
        PostCommand(ID_EDIT_CUT);
    });
    Then([&] {
        EXPECT_EQ(LineText(FirstLine()), "b\n");
        ASSERT_NE(g_pInternalClip, nullptr);
        EXPECT_EQ(g_pInternalClip->m_nKind, CLIP_TEXT);
        EXPECT_EQ(ClipboardBlock(CF_TEXT), std::string("a", 2));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, CopyOffersBothTextsAndTheClipLastsUntilTheClipboardIsEmptied) {
    Then([&] {
        EmptyClipboardElsewhere();
        AddClipboardText("old", 4);
        Type(kGaA);
        PlaceCaret(FirstLine(), 1);
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        // A plain caret copies nothing: neither the clip nor the clipboard changes.
        EXPECT_EQ(g_pInternalClip, nullptr);
        EXPECT_EQ(ClipboardBlock(CF_TEXT), std::string("old", 4));
        // The whole line with its end.
        Select(FirstLine(), 0, 3);
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        ASSERT_NE(g_pInternalClip, nullptr);
        EXPECT_EQ(g_pInternalClip->m_nKind, CLIP_TEXT);
        EXPECT_TRUE(g_pInternalClip->m_bOffered);
        EXPECT_EQ(ClipboardBlock(CF_TEXT), std::string("\xB0\xA1\x61\x0D\x0A\x00", 6));
        const std::string wide = ClipboardBlock(CF_UNICODETEXT);
        ASSERT_GE(wide.size(), 2 * sizeof(char16_t));
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide.data())), u"가a\r\n");
        // Another program's copy empties the clipboard: the clip is gone and Paste offers its text.
        HostGet().SetClipboardText(u"바깥");
        EXPECT_TRUE(MenuState(ID_EDIT_PASTE).enabled);
        EXPECT_EQ(g_pInternalClip, nullptr);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, CopyKeepsItsClipWhenTheClipboardCannotBeOpened) {
    bool oldGone = false;
    Then([&] {
        g_pInternalClip = new WatchedClip(&oldGone);
        Type(kGaA);
        Select(FirstLine(), 0, 2);
        // Another program holds the clipboard open.
        ASSERT_TRUE(OpenClipboard(nullptr));
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        CloseClipboard();
        ASSERT_NE(g_pInternalClip, nullptr);
        EXPECT_TRUE(oldGone);
        EXPECT_EQ(g_pInternalClip->m_nKind, CLIP_TEXT);
        EXPECT_TRUE(g_pInternalClip->m_bOffered);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, PastePrefersTheInternalClipAndReadsDesktopTextOnlyWithinItsBlock) {
    Then([&] {
        Type(kGaA);
        Select(FirstLine(), 0, 2);
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        ASSERT_NE(g_pInternalClip, nullptr);
        // Newer text from another program that did not empty the clipboard.
        AddClipboardText("zz", 3);
        ASSERT_NE(g_pInternalClip, nullptr);
        PlaceCaret(FirstLine(), 2);
        PostCommand(ID_EDIT_PASTE);
    });
    Then([&] {
        EXPECT_EQ(LineText(FirstLine()).find('z'), std::string::npos);
        // Once someone empties the clipboard the desktop's text is pasted, here two bytes with no
        // terminating zero.
        EmptyClipboardElsewhere();
        AddClipboardText("xy", 2);
        PlaceCaret(FirstLine(), 0);
        PostCommand(ID_EDIT_PASTE);
    });
    Then([&] {
        const std::vector<DWORD> codes = FirstLineCodes();
        ASSERT_GE(codes.size(), 3u);
        EXPECT_EQ(codes[0], DWORD('x'));
        EXPECT_EQ(codes[1], DWORD('y'));
        EXPECT_EQ(codes[2], 0xB0A1u);
        // Recorded for undo.
        const TLUndoEntry* top = Doc()->m_pUndoManager->GetUndoTop();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->code, UNDO_INSERT_LINES);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, UndoRedoesAndAFailedUndoClearsTheHistory) {
    ScopedAppliers appliers;
    Then([&] {
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        manager->Reset();
        ASSERT_TRUE(manager->AddUndo(kCodeSucceeding, new TLUndoRecord));
        ASSERT_TRUE(manager->AddUndo(kCodeSucceeding, new TLUndoRecord));
        PostCommand(ID_EDIT_UNDO);
    });
    Then([&] {
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        EXPECT_EQ(manager->GetUndoCount(), 1);
        EXPECT_EQ(manager->GetRedoCount(), 1);
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] {
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        EXPECT_EQ(manager->GetUndoCount(), 2);
        EXPECT_EQ(manager->GetRedoCount(), 0);
        ASSERT_TRUE(manager->AddUndo(kCodeFailing, new TLUndoRecord));
        PostCommand(ID_EDIT_UNDO);
    });
    Then([&] {
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        EXPECT_EQ(manager->GetUndoCount(), 0);
        EXPECT_EQ(manager->GetRedoCount(), 0);
        EXPECT_FALSE(MenuState(ID_EDIT_UNDO).enabled);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, AnUndoThatRunsOutOfMemoryClearsTheHistoryAndUndoWorksAfterIt) {
    ScopedAppliers appliers;
    Then([&] {
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        manager->Reset();
        ASSERT_TRUE(manager->AddUndo(kCodeSucceeding, new TLUndoRecord));
        ASSERT_TRUE(manager->AddUndo(kCodeThrowing, new TLUndoRecord));
        PostCommand(ID_EDIT_UNDO);
    });
    Then([&] {
        // The memory error was reported, and what the applier may have half done has no history.
        EXPECT_EQ(m_boxes.Boxes().size(), 1u);
        TLUndoManager* manager = Doc()->m_pUndoManager.get();
        EXPECT_EQ(manager->GetUndoCount(), 0);
        EXPECT_FALSE(manager->m_bBusy);
        Op()->DoInsertString("ab", 2, TRUE);  // recorded
    });
    Then([&] {
        EXPECT_TRUE(MenuState(ID_EDIT_UNDO).enabled);
        PostCommand(ID_EDIT_UNDO);
    });
    Then([&] {
        EXPECT_EQ(FirstLineCodes(), (std::vector<DWORD>{10}));
        EXPECT_TRUE(MenuState(ID_EDIT_REDO).enabled);
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] { EXPECT_EQ(FirstLineCodes(), (std::vector<DWORD>{'a', 'b', 10})); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, BracketPairsEncloseTheSelectionOrStandAroundTheCaret) {
    Then([&] {
        Type("ab");
        Select(FirstLine(), 0, 2);
        PostCommand(ID_BRACKET_DOUBLE_QUOTES);
    });
    Then([&] {
        EXPECT_EQ(FirstLineCodes(), (std::vector<DWORD>{0xA1B0, 'a', 'b', 0xA1B1, 10}));
        PlaceCaret(FirstLine(), 0);
        PostCommand(ID_BRACKET_BRACES);
    });
    Then([&] {
        EXPECT_EQ(FirstLineCodes(), (std::vector<DWORD>{'{', '}', 0xA1B0, 'a', 'b', 0xA1B1, 10}));
        EXPECT_EQ(Caret()->m_nIndex, 1);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, SelectAllTakesTheTextOrThePagesObjectFramesWhichCopyAsFrames) {
    TLFrame* boxes[2] = {};
    Then([&] {
        Type("abc");
        boxes[0] = AddTextBox({1000, 1000, 3000, 2000});
        boxes[1] = AddTextBox({1000, 3000, 3000, 4000});
        // Text editing with the caret off: the whole text flow from its first line.
        View()->SetTextEditMode(FALSE);
        ASSERT_EQ(Caret()->m_nState, CARET_OFF);
        PostCommand(ID_EDIT_SELECT_ALL);
    });
    Then([&] {
        EXPECT_EQ(Caret()->m_nState, CARET_SELECTION);
        EXPECT_TRUE(Caret()->HasSelection());
        EXPECT_EQ(Op()->m_pSelection->GetFirst(), nullptr);
        // Frame selection: the page's object frames, the body frame not among them.
        View()->SetFrameSelectMode();
        PostCommand(ID_EDIT_SELECT_ALL);
    });
    Then([&] {
        TLSelectionSet* sel = Op()->m_pSelection;
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        ASSERT_EQ(sel->GetCount(), 2);
        EXPECT_EQ(sel->GetFirstFrame(), boxes[0]);
        EXPECT_EQ(sel->GetNext(sel->GetFirst())->m_pFrame, boxes[1]);
        EXPECT_TRUE(MenuState(ID_EDIT_COPY).enabled);
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        // Frames go to the clipboard as the private format and a picture, never as text.
        ASSERT_NE(g_pInternalClip, nullptr);
        EXPECT_EQ(g_pInternalClip->m_nKind, CLIP_FRAMES);
        ASSERT_NE(g_pInternalClip->m_pFrames, nullptr);
        EXPECT_EQ(g_pInternalClip->m_pFrames->GetCount(), 2);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
        // One frame copied alone leaves the text it stood in and any frame it replaced.
        boxes[1]->m_dwFlags |= FRAME_ANCHORING_MASK | 0x800;
        boxes[1]->m_dwSpare2 = 77;
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(boxes[1]);
        PostCommand(ID_EDIT_COPY);
    });
    Then([&] {
        ASSERT_NE(g_pInternalClip, nullptr);
        ASSERT_EQ(g_pInternalClip->m_pFrames->GetCount(), 1);
        const TLFrame* copy = g_pInternalClip->m_pFrames->GetFirst();
        EXPECT_EQ(copy->m_dwFlags & 0xF00, 0u);
        EXPECT_EQ(copy->m_dwSpare2, 0u);
        EXPECT_EQ(copy->m_pPage, nullptr);
        EXPECT_NE(boxes[1]->m_dwFlags & FRAME_ANCHORING_MASK, 0u);
        boxes[1]->m_dwFlags &= ~DWORD(0xF00);
        Op()->m_pSelection->RemoveAll();
        View()->SetTextEditMode(TRUE);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditCommands, FindTakesTheSelectionCutAt129UnitsAndTogglesItsDialog) {
    Then([&] {
        Type(std::string(200, 'q').c_str());
        // The 200 letters run over several lines.
        ASSERT_TRUE(Caret()->SelectAll());
        PostCommand(ID_EDIT_FIND_REPLACE);
    });
    Then([&] {
        TLFindRepl* engine = g_ScreenInfo.m_pFindRepl;
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->m_nPatternLen, FIND_TEXT_LIMIT);
        EXPECT_NE(engine->m_pDialog, nullptr);
        PostCommand(ID_EDIT_FIND_REPLACE);
    });
    Then([&] { EXPECT_EQ(g_ScreenInfo.m_pFindRepl->m_pDialog, nullptr); });
    EXPECT_EQ(Run(), 0);
}

// Text pasted while frames are selected (no caret) goes where the caret was, not to the end.
TEST_F(EditCommands, DesktopTextPastedWithoutACaretGoesToTheKeptCaret) {
    Then([&] {
        View()->SetTextEditMode(TRUE);
        Type("abc");
        PlaceCaret(FirstLine(), 1);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([&] {
        ASSERT_EQ(Caret()->m_nState, CARET_OFF);
        HostGet().SetClipboardText(u"xy");
        PostCommand(ID_EDIT_PASTE);
    });
    Then([&] {
        EXPECT_EQ(FirstLineCodes(), (std::vector<DWORD>{'a', 'x', 'y', 'b', 'c', 10}));
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 3);
    });
    EXPECT_EQ(Run(), 0);
}
