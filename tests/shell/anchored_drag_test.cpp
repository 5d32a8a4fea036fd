// Selecting by dragging from the text of a shape placed in text out into the text that holds it.
#include <gtest/gtest.h>

#include "common/text_doc.h"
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
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class AnchoredDrag : public ShellFixture {
  protected:
    // The screen point half way up the line, at x twips into its frame.
    static POINT ScreenOn(TLLine* line, int x) {
        // m_nY counts from the frame's top, and half the ascent is taken off to land inside the
        // letters: with the frame at 1000, m_nY 300 and an ascent of 200, y is 1200.
        // DocPointToScreen gives a point in the view's client area, hence the second conversion.
        TLFrame* frame = line->GetFrame();
        POINT pt = {frame->m_rect.left + x, frame->m_rect.top + line->m_nY - line->m_nAscent / 2};
        Op()->DocPointToScreen(frame->m_pPage, &pt);
        View()->ClientToScreen(&pt);
        return pt;
    }
    static void Drag(POINT from, POINT to) { HostDrag(from, to); }
};

}  // namespace

TEST_F(AnchoredDrag, ADragFromAShapesTextIntoItsHostTextSelectsThereFromThePressPoint) {
    // Static, so that the steps, which capture nothing, can share them; the second step sets both
    // and the later ones read them.
    static TLFrame* box;
    static TLFrame* body;
    Then([] {
        View()->SetTextEditMode(TRUE);
        // The two returns make three paragraphs; the drag will end in the last, "qrstuvwx".
        for (const char* p = "abcdefgh\rijklmnop\rqrstuvwx"; *p; ++p)
            View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
    });
    Then([] {
        TLLine* first = Doc()->GetFirstTextLine();
        body = first->GetFrame();
        // A shape with text of its own, placed in the first line by Alt+A.
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        box = Doc()->NewFrame(FRAME_TEXTBOX);
        page->m_pObjectFrames->AddTail(box);
        box->SetPage(page, 0);
        box->SetLineList(MakeLines({"xyz\n"}));
        // The box starts 30 twips into the body and half way up the first line, so that it lies
        // over the text that is to hold it.
        const LONG left = body->m_rect.left + 30;
        const LONG top = body->m_rect.top + first->m_nY - first->m_nAscent / 2;
        const RECT rc = {left, top, left + 2000, top + 600};
        box->SetRect(&rc, TRUE);
        View()->SetFrameSelectMode();
        // Alt+A acts on selected frames, so the selection and the caret's state are set by hand
        // before the keys go in.
        Op()->m_pSelection->Add(box);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        InputKey(VK_MENU, TRUE);
        InputKey('A', TRUE);
        InputKey('A', FALSE);
        InputKey(VK_MENU, FALSE);
    });
    Then([] {
        // Nonzero shows that Alt+A took effect; without an anchored box the drag would test
        // something else.
        ASSERT_NE(box->GetAnchoringMode(), 0);
        Op()->m_pSelection->RemoveAll();
        View()->SetTextEditMode(TRUE);
        View()->UpdateWindow();
    });
    Then([] {
        TLLine* inBox = box->GetFirstLine();
        // ScreenOn reckons with m_nY, so the box's line must have its place before the drag.
        ASSERT_NE(inBox->m_nY, -1);
        TLLine* third = Doc()->GetFirstTextLine()->NextInFlow()->NextInFlow();
        Drag(ScreenOn(inBox, 100), ScreenOn(third, 300));
    });
    Then([] {
        TLCaret* caret = Op()->m_pCaret;
        EXPECT_EQ(caret->m_nState, CARET_SELECTION);
        ASSERT_NE(caret->m_pAnchorLine, nullptr);
        // The press was in the box, yet the anchor must lie in the body's frame, the same as the
        // caret's end of the selection.
        EXPECT_EQ(caret->m_pAnchorLine->GetFrame(), body);
        EXPECT_EQ(caret->m_pLine->GetFrame(), body);
        EXPECT_EQ(caret->m_pLine, Doc()->GetFirstTextLine()->NextInFlow()->NextInFlow());
    });
    EXPECT_EQ(Run(), 0);
}
