// Dragging a frame placed in the text with the pen in frame selection, in the running program: the
// drop takes its anchor to the text under the pen and the frame is drawn there; one undo brings it
// back. A titled object dragged out of its title's text takes the title along.
#include <gtest/gtest.h>

#include <utility>

#include "common/text_doc.h"
#include "drawing/draw_obj.h"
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
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

class InlineFrameDrag : public ShellFixture {
  protected:
    static TLPage* FirstPage() { return Doc()->m_pBodyPages->GetPage(1); }
    static TLLine* BodyLine(int n) {
        TLLine* line = Doc()->GetFirstTextLine();
        while (line && n-- > 0) line = line->NextInFlow();
        return line;
    }
    // Where the frame's anchor stands in the text of the page's body and object frames and of the
    // frames placed in text.
    static std::pair<TLLine*, int> AnchorOf(const TLFrame* frame) {
        for (TLFrameList* list :
             {FirstPage()->m_pBodyFrames, FirstPage()->m_pObjectFrames, Doc()->m_pAnchoredFrames.get()}) {
            for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) {
                for (TLLine* line = f->GetFirstLine(); line; line = f->GetLineList()->GetNext(line))
                    for (int i = 0; i < line->GetCharCount(); ++i)
                        if (line->GetNodeAt(i)->IsFrameAnchor() && line->GetNodeAt(i)->value == frame->m_nId)
                            return {line, i};
            }
        }
        return {nullptr, -1};
    }
    // Three lines typed into the body.
    static void TypeLines() {
        View()->SetTextEditMode(TRUE);
        for (const char* p = "abcdefgh\rijklmnop\rqrstuvwx"; *p; ++p)
            View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
    }
    // A rectangle on the first page over rc (page twips), on top of the other frames.
    static TLFrame* AddRectangle(const RECT& rc) {
        TLFrame* frame = Doc()->NewFrame(FRAME_RECTANGLE);
        FirstPage()->m_pObjectFrames->AddTail(frame);
        frame->SetPage(FirstPage(), 0);
        frame->SetRect(&rc, TRUE);
        frame->m_pContent = TLFrame::CreateContent(FRAME_RECTANGLE);
        const POINT lt = {0, 0};
        const POINT rb = {rc.right - rc.left, rc.bottom - rc.top};
        static_cast<TLDrawObj*>(frame->m_pContent)->BuildRoundRect(&lt, &rb, 0);
        return frame;
    }
    // The frame selected alone and placed in the text under its corner by Alt+A.
    static void AnchorByAltA(TLFrame* frame) {
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(frame);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        InputKey(VK_MENU, TRUE);
        InputKey('A', TRUE);
        InputKey('A', FALSE);
        InputKey(VK_MENU, FALSE);
    }
    // A screen point: x twips into the line's frame, half way up the line.
    static POINT ScreenOn(TLLine* line, int x) {
        TLFrame* frame = line->GetFrame();
        POINT pt = {frame->m_rect.left + x, frame->m_rect.top + line->m_nY - line->m_nAscent / 2};
        Op()->DocPointToScreen(frame->m_pPage, &pt);
        View()->ClientToScreen(&pt);
        return pt;
    }
    // A point inside the frame, half (or a number of quarters) across it.
    static POINT ScreenCentre(const TLFrame* frame, int quarters = 2) {
        const RECT& r = frame->m_rect;
        POINT pt = {r.left + (r.right - r.left) * quarters / 4, (r.top + r.bottom) / 2};
        Op()->DocPointToScreen(frame->m_pPage, &pt);
        View()->ClientToScreen(&pt);
        return pt;
    }
    static void Drag(POINT from, POINT to) { HostDrag(from, to); }
    // How many pixels of the frame's left edge, between its top and bottom corners, are drawn dark
    // on the screen: a rectangle's outline there, paper or a glyph's few pixels elsewhere.
    int DarkLeftEdge(const TLFrame* frame) const {
        RECT rc = frame->m_rect;
        Op()->DocRectToScreen(frame->m_pPage, &rc);
        int dark = 0;
        for (int y = rc.top + 2; y < rc.bottom - 2; ++y) {
            int best = 255 * 3;
            for (int x = rc.left - 1; x <= rc.left + 1; ++x) {
                const COLORREF c = ViewPixel(x, y);
                best = std::min(best, GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
            if (best < 200) ++dark;
        }
        return dark;
    }
    static int Height(const TLFrame* frame) {
        RECT rc = frame->m_rect;
        Op()->DocRectToScreen(frame->m_pPage, &rc);
        return rc.bottom - rc.top - 4;
    }
};

}  // namespace

TEST_F(InlineFrameDrag, TheDropTakesTheAnchorToTheTextUnderThePenAndOneUndoBringsItBack) {
    static TLFrame* box;
    static RECT before;
    Then([] {
        TypeLines();
        TLLine* first = BodyLine(0);
        TLFrame* body = first->GetFrame();
        const LONG left = body->m_rect.left + 600;
        const LONG top = body->m_rect.top + first->m_nY - first->m_nAscent / 2;
        box = AddRectangle({left, top, left + 1200, top + 600});
        AnchorByAltA(box);
    });
    Then([] {
        ASSERT_EQ(AnchorOf(box).first, BodyLine(0));
        View()->UpdateWindow();
    });
    Then([this] {
        before = box->m_rect;
        EXPECT_GE(DarkLeftEdge(box), Height(box) * 9 / 10);
        // Pressed in frame selection, dragged before the fourth character of the third line.
        ASSERT_EQ(Op()->m_nMode, MODE_SELECT);
        TLLine* third = BodyLine(2);
        const int x = TLLine::GetCharX(Doc(), third, 3) + 30;
        Drag(ScreenCentre(box), ScreenOn(third, x));
    });
    Then([] { View()->UpdateWindow(); });
    Then([this] {
        const auto [line, index] = AnchorOf(box);
        ASSERT_EQ(line, BodyLine(2));
        EXPECT_EQ(index, 3);
        EXPECT_EQ(BodyLine(0)->GetCharCount(), 9);  // "abcdefgh" and its mark, no anchor
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), box);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_FRAMES);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoTop()->code, UNDO_MOVE_TEXT);
        // Laid out on the third line and drawn there; where it was there is paper.
        EXPECT_GT(box->m_rect.top, before.bottom);
        EXPECT_GE(DarkLeftEdge(box), Height(box) * 9 / 10);
        RECT old = before;
        Op()->DocRectToScreen(box->m_pPage, &old);
        EXPECT_EQ(ViewPixel(old.left, (old.top + old.bottom) / 2), RGB(255, 255, 255));
        SavePng("inline-drag.png");
        InputKey(VK_CONTROL, TRUE);
        InputKey('Z', TRUE);
        InputKey('Z', FALSE);
        InputKey(VK_CONTROL, FALSE);
    });
    Then([] { View()->UpdateWindow(); });
    Then([this] {
        const auto [line, index] = AnchorOf(box);
        EXPECT_EQ(line, BodyLine(0));
        EXPECT_EQ(box->m_rect.top, before.top);
        EXPECT_GE(DarkLeftEdge(box), Height(box) * 9 / 10);
    });
    EXPECT_EQ(Run(), 0);
}

// The object stands in its title frame's text. Dragged into the body, the title goes there with it
// (a floating title leaves its page's frames), one undo step: undo puts the title back on its page
// where it stood, the object in it, and redo takes it out again; dragged again, the title's anchor
// moves, one undo step; dragged within its title's text, only the object moves.
TEST_F(InlineFrameDrag, ATitledObjectDraggedOutOfItsTitleTakesTheTitleAlong) {
    static TLFrame* title;
    static TLFrame* object;
    static RECT floating;
    static int entries;
    Then([] {
        TypeLines();
        TLFrame* body = BodyLine(0)->GetFrame();
        // The title: a floating text box below the text; the object: a rectangle in its text.
        title = Doc()->NewFrame(FRAME_TEXTBOX);
        FirstPage()->m_pObjectFrames->AddTail(title);
        title->SetPage(FirstPage(), 0);
        title->SetLineList(MakeLines({"title\n"}));
        const RECT rc = {body->m_rect.left + 600, body->m_rect.top + 3000, body->m_rect.left + 4600,
                         body->m_rect.top + 4500};
        title->SetRect(&rc, TRUE);
        View()->UpdateWindow();
    });
    Then([] {
        TLLine* inTitle = title->GetFirstLine();
        ASSERT_NE(inTitle->m_nY, -1);
        const LONG left = title->m_rect.left + TLLine::GetCharX(Doc(), inTitle, 2) + 60;
        const LONG top = title->m_rect.top + inTitle->m_nY - inTitle->m_nAscent / 2;
        object = AddRectangle({left, top, left + 900, top + 450});
        AnchorByAltA(object);
    });
    Then([] {
        ASSERT_EQ(AnchorOf(object).first, title->GetFirstLine());
        object->m_dwFlags |= 0x800;
        object->m_dwSpare2 = title->m_nId;
        title->m_dwSpare2 = object->m_nId;
        View()->UpdateWindow();
    });
    Then([] {
        floating = title->m_rect;
        entries = Op()->GetUndoManager()->GetUndoCount();
        TLLine* third = BodyLine(2);
        Drag(ScreenCentre(object), ScreenOn(third, TLLine::GetCharX(Doc(), third, 5) + 30));
    });
    Then([] { View()->UpdateWindow(); });
    Then([] {
        const auto [line, index] = AnchorOf(title);
        ASSERT_EQ(line, BodyLine(2));
        EXPECT_EQ(index, 5);
        EXPECT_EQ(AnchorOf(object).first, title->GetFirstLine());
        EXPECT_EQ(title->m_pOwnerList, Doc()->m_pAnchoredFrames.get());
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), title);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_FRAMES);
        EXPECT_GT(title->m_rect.top, BodyLine(1)->GetFrame()->m_rect.top + BodyLine(1)->m_nY);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), entries + 1);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] { View()->UpdateWindow(); });
    Then([this] {
        // On its page again, last of its frames as it was, where it stood; the body's third line
        // without the anchor, the object still in the title's text.
        EXPECT_EQ(AnchorOf(title).first, nullptr);
        EXPECT_EQ(title->m_pOwnerList, FirstPage()->m_pObjectFrames);
        EXPECT_EQ(FirstPage()->m_pObjectFrames->GetLast(), title);
        EXPECT_EQ(title->GetAnchoringMode(), 0);
        EXPECT_TRUE(EqualRect(&title->m_rect, &floating));
        EXPECT_EQ(BodyLine(2)->GetCharCount(), 9);
        EXPECT_EQ(AnchorOf(object).first, title->GetFirstLine());
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), entries);
        PostCommand(ID_EDIT_REDO);
    });
    Then([] { View()->UpdateWindow(); });
    Then([] {
        const auto [line, index] = AnchorOf(title);
        ASSERT_EQ(line, BodyLine(2));
        EXPECT_EQ(index, 5);
        EXPECT_EQ(title->m_pOwnerList, Doc()->m_pAnchoredFrames.get());
        EXPECT_EQ(AnchorOf(object).first, title->GetFirstLine());
        // Again, now from the body's third line to its first, in frame selection as undo left text
        // editing.
        View()->SetFrameSelectMode();
        Drag(ScreenCentre(object), ScreenOn(BodyLine(0), TLLine::GetCharX(Doc(), BodyLine(0), 1) + 30));
    });
    Then([] { View()->UpdateWindow(); });
    Then([] {
        const auto [line, index] = AnchorOf(title);
        ASSERT_EQ(line, BodyLine(0));
        EXPECT_EQ(index, 1);
        EXPECT_EQ(BodyLine(2)->GetCharCount(), 9);  // "qrstuvwx" and its mark, the anchor gone
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoTop()->code, UNDO_MOVE_TEXT);
        ASSERT_TRUE(Op()->GetUndoManager()->Undo(Op()));
    });
    Then([] { View()->UpdateWindow(); });
    Then([] {
        const auto [line, index] = AnchorOf(title);
        EXPECT_EQ(line, BodyLine(2));
        EXPECT_EQ(index, 5);
        // Within the title's own text only the object moves (the undo went back to text editing;
        // a press where the last one was would be a double tap).
        View()->SetFrameSelectMode();
        TLLine* inTitle = title->GetFirstLine();
        Drag(ScreenCentre(object, 3), ScreenOn(inTitle, TLLine::GetCharX(Doc(), inTitle, 0) + 30));
    });
    Then([] { View()->UpdateWindow(); });
    Then([] {
        EXPECT_EQ(AnchorOf(title).first, BodyLine(2));
        const auto [line, index] = AnchorOf(object);
        EXPECT_EQ(line, title->GetFirstLine());
        EXPECT_EQ(index, 0);
    });
    EXPECT_EQ(Run(), 0);
}
