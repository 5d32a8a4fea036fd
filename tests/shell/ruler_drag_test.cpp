// Dragging the left-indent box of the horizontal ruler in the running program changes the caret
// paragraph's indents, and nothing else of it.
#include <gtest/gtest.h>

#include "model/base/unit_table.h"
#include "model/context/tal_op.h"
#include "model/format/para_att.h"
#include "model/settings/view_option.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

using RulerDrag = ShellFixture;

TEST_F(RulerDrag, LeftIndentBoxMovesLeftAndFirstLineIndentsBySnappedDistance) {
    TLParaAtt before{};
    int distance = 0;
    Then([&] {
        Op()->m_ViewOption.Set(VO_RULERS, 1);
        Frame()->RecalcLayout();
    });
    Then([&] {
        CTalRuler* ruler = View()->GetHorzRuler();
        ASSERT_TRUE(ruler->IsWindowVisible());
        ASSERT_TRUE(ruler->m_bParaMarkers);
        TLParaAttChange change{};
        Op()->GetCurrentParaAtt(&change, FALSE);
        before = change.m_att;
        const RECT box = ruler->m_leftIndent.GetRect();
        const int x = (box.left + box.right) / 2;
        const int y = (box.top + box.bottom) / 2;
        const int from = ruler->m_leftIndent.m_nPos;
        const int toX = ruler->Origin() + ruler->TwipsToPixels(from + 1000);
        const int snap = g_UnitTable[ruler->m_nUnit].m_nSnap;
        distance = (ruler->PixelsToTwips(toX) + snap / 2) / snap * snap - from;
        ruler->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ruler->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, y));
        ruler->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(toX, y));
    });
    Then([&] {
        TLParaAttChange change{};
        Op()->GetCurrentParaAtt(&change, FALSE);
        ASSERT_GT(distance, 0);
        TLParaAtt expected = before;
        expected.m_nLeft = short(before.m_nLeft + distance);
        // The first line keeps its place relative to the left indent.
        EXPECT_EQ(change.m_att.m_nLeft, expected.m_nLeft);
        EXPECT_EQ(change.m_att.m_nLeft + change.m_att.m_nIndent,
                  before.m_nLeft + before.m_nIndent + distance);
        // Nothing outside the indents and tabs changed.
        EXPECT_TRUE(change.m_att.IsSame(expected));
    });
    EXPECT_EQ(Run(), 0);
}
