// Lines typed into a footnote past the bottom of its area: the area grows with them and every line,
// the caret's too, has its place.
#include <gtest/gtest.h>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

using FootnoteTypingE2E = ShellFixture;

TEST_F(FootnoteTypingE2E, LinesTypedPastTheAreaGrowItAndAllHaveTheirPlace) {
    constexpr int kLines = 12;
    int height = 0;
    Then([&] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        PostChar('a');
    });
    Then([&] {
        // The note arrives as an imported document brings it: the caret goes into its text.
        ASSERT_NE(Op()->InsertFootnote(), 0);
        TLFrame* area = Op()->m_pCaret->m_pLine->GetFrame();
        ASSERT_EQ(area->m_nKind, FRAME_FOOTNOTE);
        height = area->m_rect.bottom - area->m_rect.top;
        for (int i = 0; i < kLines; ++i) {
            PostChar('\r');
            PostChar(WCHAR('a' + i));
        }
    });
    Then([&] {
        TLCaret* caret = Op()->m_pCaret;
        TLFrame* area = caret->m_pLine->GetFrame();
        ASSERT_EQ(area->m_nKind, FRAME_FOOTNOTE);
        EXPECT_GT(area->m_rect.bottom - area->m_rect.top, height * kLines / 2);
        int lines = 0;
        for (TLLine* l = area->GetFirstLine(); l; l = l->NextInFlow()) {
            if (l->GetFrame() != area) break;
            EXPECT_NE(l->m_nY, -1) << lines;
            ++lines;
        }
        EXPECT_EQ(lines, kLines + 1);
        EXPECT_NE(caret->m_pLine->m_nY, -1);
    });
    EXPECT_EQ(Run(), 0);
}
