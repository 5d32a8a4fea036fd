// Text in a cell with a double border, as the view shows it: the border's strands and the gap
// between them are the same beside the text as beside an empty cell, and a clear column parts
// the inner strand from the first letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

namespace {

class CellDoubleBorderText : public TableShellFixture {
  protected:
    // The view's pixels across the left edge of the cell, from 16 left of it to 16 right, at
    // the client row y: 1 for ink, 0 for paper.
    std::vector<int> AcrossLeftEdge(int row, int y) const {
        const TLCell* c = Cell(row, 0);
        const int edge = Client(c, c->m_nX, c->m_nY).x;
        std::vector<int> out;
        for (int x = edge - 16; x <= edge + 16; ++x) out.push_back(Dark(POINT{x, y}) ? 1 : 0);
        return out;
    }
    static std::string Text(const std::vector<int>& v) {
        std::string s;
        for (int i : v) s += i ? '#' : '.';
        return s;
    }
};

}  // namespace

// Letters typed into the first of two cells, both cells given a double line by the context
// menu's line lists, at the default width and at 3 mm.
TEST_F(CellDoubleBorderText, TextStartsInsideTheInnerStrand) {
    for (int width : {-1, 8}) {
        SCOPED_TRACE(width);
        Then([this] {
            InsertTableAtCaret(View(), Op(), Doc(), 2, 1);
            ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
            for (char ch : std::string("lllHH")) PostChar(WCHAR(ch));
        });
        Then([this, width] {
            PressChord({VK_CONTROL, VK_SHIFT}, VK_DOWN);
            PostCommand(ID_LINE_STYLE_FIRST + 5);  // 이중선
            if (width >= 0) PostCommand(ID_LINE_WIDTH_FIRST + width);
        });
        Then([] {
            ASSERT_EQ(Cell(1, 0)->m_Border[CELL_LEFT].m_nStyle, 5);
            PressChord({}, VK_ESCAPE);
            View()->Invalidate();
            View()->UpdateWindow();
        });
        Then([this] {
            ASSERT_FALSE(Tables()->HasShownBlock());
            HideCaret(View()->m_hWnd);
            // The empty cell's middle row gives the border: outer strand, gap, inner strand.
            const TLCell* empty = Cell(1, 0);
            const int mid = Client(empty, 0, empty->m_nY + empty->m_nHeight / 2).y;
            const std::vector<int> border = AcrossLeftEdge(1, mid);
            int inner = -1;
            for (int i = 16; i < int(border.size()); ++i)
                if (border[i]) inner = i;
            int strands = 0;
            for (size_t i = 1; i < border.size(); ++i) strands += border[i] && !border[i - 1];
            ASSERT_EQ(strands, 2) << Text(border);
            ASSERT_GE(inner, 16) << Text(border);
            // Every row of the text cell clear of its top and bottom lines.
            const TLCell* text = Cell(0, 0);
            const int top = Client(text, 0, text->m_nY).y,
                      bottom = Client(text, 0, text->m_nY + text->m_nHeight).y;
            int inked = 0;
            for (int y = top + 8; y < bottom - 8; ++y) {
                const std::vector<int> shown = AcrossLeftEdge(0, y);
                EXPECT_EQ(Text(std::vector<int>(shown.begin(), shown.begin() + inner + 2)),
                          Text(std::vector<int>(border.begin(), border.begin() + inner + 2)))
                    << "row " << y - top;
                for (size_t i = inner + 2; i < shown.size(); ++i) inked += shown[i];
            }
            EXPECT_GT(inked, 0) << "the letters shown";
        });
        EXPECT_EQ(Run(), 0);
    }
}
