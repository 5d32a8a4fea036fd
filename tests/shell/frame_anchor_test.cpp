// Alt+A in the running program: the one selected frame goes into the text under its corner, with
// the margins it is given undone and redone along, and comes out again; the command is offered only
// for one frame that is not a connector.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/text_doc.h"
#include "common/view_pixels.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shapes/template.h"
#include "shell/command_state.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class FrameAnchor : public ShellFixture {
  protected:
    static TLPage* FirstPage() { return Doc()->m_pBodyPages->GetPage(1); }
    // A frame of the kind on the first page, on top of the others.
    static TLFrame* AddFrame(BYTE kind, const RECT& rc) {
        TLFrame* frame = Doc()->NewFrame(kind);
        FirstPage()->m_pObjectFrames->AddTail(frame);
        frame->SetPage(FirstPage(), 0);
        if (kind == FRAME_TEXTBOX) frame->SetLineList(MakeLines({"T\n"}));
        frame->SetRect(&rc, TRUE);
        return frame;
    }
    static void Select(std::initializer_list<TLFrame*> frames) {
        Op()->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) Op()->m_pSelection->Add(f);
        Op()->m_pCaret->m_nState = frames.size() ? CARET_FRAMES : CARET_OFF;
    }
    // Text typed into the new document's first line, a step of its own.
    void TypeFirstLine() {
        Then([] {
            View()->SetTextEditMode(TRUE);
            for (const char* p = "abcdefgh"; *p; ++p) View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
        });
    }
    // A text box whose corner stands on the text of the first line, a little right of its start.
    static TLFrame* AddBoxOnFirstLine() {
        TLLine* line = Doc()->GetFirstTextLine();
        TLFrame* body = line->GetFrame();
        EXPECT_NE(line->m_nY, -1);
        const LONG left = body->m_rect.left + 30;
        const LONG top = body->m_rect.top + line->m_nY - line->m_nAscent / 2;
        return AddFrame(FRAME_TEXTBOX, {left, top, left + 1500, top + 1000});
    }
    static void PressAltA() {
        InputKey(VK_MENU, TRUE);
        InputKey('A', TRUE);
        InputKey('A', FALSE);
        InputKey(VK_MENU, FALSE);
    }
};

}  // namespace

TEST_F(FrameAnchor, OfferedForOneFrameThatIsNotAConnectorInAWritableDocument) {
    Then([] {
        TLFrame* a = AddFrame(FRAME_TEXTBOX, {3000, 3000, 5000, 4000});
        TLFrame* b = AddFrame(FRAME_TEXTBOX, {6000, 3000, 8000, 4000});
        TLFrame* connector = AddFrame(FRAME_LINKER, {3000, 6000, 5000, 7000});
        const struct {
            std::initializer_list<TLFrame*> frames;
            bool readOnly;
            bool enabled;
            const char* what;
        } cases[] = {
            {{a}, false, true, "one text box"},   {{}, false, false, "nothing selected"},
            {{a, b}, false, false, "two frames"}, {{connector}, false, false, "a connector"},
            {{a}, true, false, "read-only"},
        };
        for (const auto& c : cases) {
            Select(c.frames);
            if (c.readOnly) Doc()->m_dwFlags |= DOC_READ_ONLY;
            EXPECT_EQ(RoutedState(ID_FRAME_ANCHOR).enabled, c.enabled) << c.what;
            Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        }
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(FrameAnchor, AltAPlacesATextBoxInTheTextUnderItsCornerAndTakesItOutAgain) {
    static TLFrame* box;
    TypeFirstLine();
    Then([] {
        box = AddBoxOnFirstLine();
        box->m_rcMargin = {0, 0, 0, 0};
        View()->SetFrameSelectMode();
        Select({box});
        PressAltA();
    });
    Then([] {
        TLLine* line = Doc()->GetFirstTextLine();
        EXPECT_NE(box->GetAnchoringMode(), 0);
        EXPECT_EQ(Doc()->FindAnchoredFrame(box->m_nId), box);
        bool anchored = false;
        for (int i = 0; i < line->GetCharCount(); ++i)
            anchored =
                anchored || (line->GetNodeAt(i)->IsFrameAnchor() && line->GetNodeAt(i)->value == box->m_nId);
        EXPECT_TRUE(anchored);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_FRAMES);
        const RECT mm = {57, 57, 57, 57};
        EXPECT_TRUE(EqualRect(&box->m_rcMargin, &mm));
        // The margins given are part of the step: undo takes them away, redo gives them back.
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(box->GetAnchoringMode(), 0);
        const RECT none = {0, 0, 0, 0};
        EXPECT_TRUE(EqualRect(&box->m_rcMargin, &none));
        PressChord({VK_CONTROL}, 'Y');
    });
    Then([] {
        EXPECT_NE(box->GetAnchoringMode(), 0);
        const RECT mm = {57, 57, 57, 57};
        EXPECT_TRUE(EqualRect(&box->m_rcMargin, &mm));
        Select({box});
        PressAltA();
    });
    Then([] {
        EXPECT_EQ(box->GetAnchoringMode(), 0);
        EXPECT_EQ(Doc()->FindAnchoredFrame(box->m_nId), nullptr);
        EXPECT_EQ(FirstPage()->m_pObjectFrames->GetLast(), box);
        const RECT mm = {57, 57, 57, 57};
        EXPECT_TRUE(EqualRect(&box->m_rcMargin, &mm));
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// A bordered box listing a connector that has gone since: Alt+A lets go of it, Ctrl+Z gives the
// box its list back and Ctrl+Y takes it away again.
TEST_F(FrameAnchor, UndoGivesAPlacedShapeItsListOfConnectorsBack) {
    static TLFrame* box;
    static const DWORD gone = 901;
    auto press = [](UINT modifier, UINT key) {
        InputKey(modifier, TRUE);
        InputKey(key, TRUE);
        InputKey(key, FALSE);
        InputKey(modifier, FALSE);
    };
    TypeFirstLine();
    Then([] {
        box = AddBoxOnFirstLine();
        box->SetShape(1);
        box->m_pShape->m_attachments.Add(gone, 2);
        View()->SetFrameSelectMode();
        Select({box});
        PressAltA();
    });
    Then([press] {
        ASSERT_NE(box->GetAnchoringMode(), 0);
        EXPECT_EQ(box->m_pShape->m_attachments.GetSize(), 0);
        press(VK_CONTROL, 'Z');
    });
    Then([press] {
        EXPECT_EQ(box->GetAnchoringMode(), 0);
        EXPECT_EQ(box->m_pShape->m_attachments.Lookup(gone), 2u);
        press(VK_CONTROL, 'Y');
    });
    Then([] {
        EXPECT_NE(box->GetAnchoringMode(), 0);
        EXPECT_EQ(box->m_pShape->m_attachments.GetSize(), 0);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// A box placed in the text that widens as it is typed into moves the text after it along: the line
// of its anchor stands as a whole layout lays it out, and the screen shows what a repaint shows.
TEST_F(FrameAnchor, ABoxInTheTextWideningWithItsTextMovesTheTextAfterIt) {
    static TLFrame* box;
    static LONG width;
    static std::vector<int> xs;
    static std::vector<uint32_t> shown;
    // The x of every node of the first line.
    static auto lineXs = [] {
        std::vector<int> out;
        TLLine* line = Doc()->GetFirstTextLine();
        for (int i = 0; i <= line->GetCharCount(); ++i) out.push_back(TLLine::GetCharX(Doc(), line, WORD(i)));
        return out;
    };
    TypeFirstLine();
    Then([] {
        box = AddBoxOnFirstLine();
        box->m_dwFlags |= FF_AUTO_WIDTH;
        View()->SetFrameSelectMode();
        Select({box});
        PressAltA();
    });
    Then([] {
        ASSERT_NE(box->GetAnchoringMode(), 0);
        width = box->m_rect.right - box->m_rect.left;
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        View()->UpdateWindow();
        POINT in = {box->m_rect.left + width / 2, (box->m_rect.top + box->m_rect.bottom) / 2};
        Op()->DocPointToScreen(box->m_pPage, &in);
        View()->ClientToScreen(&in);
        // The first tap selects the box, the second puts the caret in its text.
        HostDrag(in, in);
        HostDrag(in, in);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pCaret->GetLineFrame(), box);
        for (int i = 0; i < 12; ++i) {
            InputKey('W', TRUE);
            InputKey('W', FALSE);
        }
    });
    Then([] {
        ASSERT_GT(box->m_rect.right - box->m_rect.left, width + 500);
        xs = lineXs();
        shown = ShownClientPixels(View()->m_hWnd);
        // Every line laid out again from the first, and the view painted whole.
        for (TLLine* line = Doc()->GetFirstTextLine(); line; line = line->NextInFlow()) {
            line->m_nY = -1;
            line->SetFlag(LF_DIRTY, 1);
        }
        TE::ReformatFrom(Doc(), Doc()->GetFirstTextLine());
        EXPECT_EQ(lineXs(), xs);
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([] {
        const std::vector<uint32_t> whole = ShownClientPixels(View()->m_hWnd);
        ASSERT_EQ(shown.size(), whole.size());
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += shown[i] != whole[i];
        EXPECT_EQ(differ, 0);
    });
    EXPECT_EQ(Run(), 0);
}
