// The colour, line and fill commands on a selected cell block through the running program: the
// dialogs answered as a user answers them, the cells' lines and fills changed through the table
// engine as one undo step that Ctrl+Z takes back exactly, with the history before it kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/table_dialog_ids.h"
#include "shapes/template.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "ui/value_notice.h"
#include "undo/undo_manager.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

std::string LineOf(const TLCellLine& l) {
    char text[48];
    snprintf(text, sizeof text, "%06x/%d/%d/%d", unsigned(l.m_crColor), l.m_nStyle, l.m_nWidth, l.m_nCap);
    return text;
}

class CellBlockAttrE2E : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }

    // Every cell's borders, diagonal and fill, row by row.
    static std::string CellAttributes() {
        std::string all;
        TLTableOP* tables = Tables();
        for (int r = 0; r < tables->m_nTotalRows; ++r)
            for (int c = 0; c < tables->m_nCols; ++c) {
                const TLCell* cell = tables->GetCell(r, c);
                if (!cell) continue;
                all += std::to_string(r) + std::to_string(c) + ":";
                for (const TLCellLine& side : cell->m_Border) all += " " + LineOf(side);
                all += " d" + LineOf(cell->m_Diagonal);
                if (const TLTemplate* shape = cell->m_pFrame ? cell->m_pFrame->m_pShape : nullptr) {
                    const TLDBrush& b = shape->m_brush;
                    char fill[48];
                    snprintf(fill, sizeof fill, " f%d/%d/%06x/%06x", b.m_nFillKind, b.m_nPattern,
                             unsigned(b.m_crPattern), unsigned(b.m_crFace));
                    all += fill;
                }
                all += "\n";
            }
        return all;
    }

    // The red pixels shown over the cell's rectangle, its lines included; under the block's
    // highlight a red line shows inverted.
    int RedPixelsOver(int row, int col) const {
        const TLCell* cell = Tables()->GetCell(row, col);
        TLFrame* frame = cell ? cell->m_pFrame : nullptr;
        if (!frame || !frame->m_pPage) return -1;
        RECT r = frame->m_rect;
        Op()->DocRectToScreen(frame->m_pPage, &r);
        int red = 0;
        for (int y = r.top - 2; y <= r.bottom + 2; ++y)
            for (int x = r.left - 2; x <= r.right + 2; ++x) {
                const COLORREF shown = ViewPixel(x, y);
                red += shown == kRed || shown == (~kRed & 0xFFFFFF);
            }
        return red;
    }

    static int TopCode() {
        const TLUndoEntry* top = Doc()->m_pUndoManager->GetUndoTop();
        return top ? top->code : 0;
    }

    // A 3 x 3 table with a typed letter in its first cell (the history before the command), the
    // top-left 2 x 2 cells selected by Ctrl+Shift with the arrows.
    void SelectTopLeftBlock(bool nested = false) {
        Then([nested] {
            if (nested) InsertTableAtCaret(View(), Op(), Doc(), 1, 1);
            InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
            ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
        });
        Then([this] { PostChar('a'); });
        Then([] {
            PressChord({VK_CONTROL, VK_SHIFT}, VK_RIGHT);
            PressChord({VK_CONTROL, VK_SHIFT}, VK_DOWN);
        });
        Then([this] {
            TLTableOP* tables = Tables();
            ASSERT_TRUE(tables->HasShownBlock());
            ASSERT_EQ(std::vector<int>(tables->m_Block, tables->m_Block + 4), (std::vector<int>{0, 0, 1, 1}));
            m_before = CellAttributes();
            m_undoCount = Doc()->m_pUndoManager->GetUndoCount();
            ASSERT_GT(m_undoCount, 0);
        });
    }

    // Gives the command (a key or a posted command), checks what it did to the cells, then takes it
    // back with Ctrl+Z and brings it again with Ctrl+Y; the red pixels over the first cell are kept
    // after each of the three.
    void RunCommand(const std::function<void()>& give, const std::function<void(const TLCell*)>& changed) {
        Then(give);
        Then([this, changed] {
            const std::string after = CellAttributes();
            ASSERT_NE(after, m_before);
            for (int r = 0; r <= 1; ++r)
                for (int c = 0; c <= 1; ++c) {
                    SCOPED_TRACE(std::to_string(r) + std::to_string(c));
                    changed(Tables()->GetCell(r, c));
                }
            EXPECT_EQ(TopCode(), UNDO_CELL_LINES);
            EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), m_undoCount + 1);
            m_after = after;
            m_red[0] = RedPixelsOver(0, 0);
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([this] {
            EXPECT_EQ(CellAttributes(), m_before);
            EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), m_undoCount);
            EXPECT_EQ(Doc()->m_pUndoManager->GetRedoCount(), 1);
            m_red[1] = RedPixelsOver(0, 0);
            PressChord({VK_CONTROL}, 'Y');
        });
        Then([this] {
            EXPECT_EQ(CellAttributes(), m_after);
            EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), m_undoCount + 1);
            m_red[2] = RedPixelsOver(0, 0);
        });
    }

    // Alt+R, the colour dialog answered with one colour picked.
    void ColourDialogByAltR(int picker, COLORREF colour) {
        m_driver.Queue([picker, colour](HWND hDlg) {
            SendValueNotice(hDlg, picker, LONG_PTR(colour));
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        PressChord({VK_MENU}, 'R');
    }

    DialogDriver m_driver;
    std::string m_before, m_after;
    int m_undoCount = 0;
    int m_red[3] = {-1, -1, -1};
};

}  // namespace

TEST_F(CellBlockAttrE2E, AltRLineColourColoursTheCellLines) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        SelectTopLeftBlock(nested);
        RunCommand([this] { ColourDialogByAltR(IDC_COLOR_LINE, kRed); },
                   [](const TLCell* cell) {
                       for (const TLCellLine& side : cell->m_Border) {
                           EXPECT_EQ(side.m_crColor, kRed);
                           EXPECT_EQ(side.m_nCap, 2);
                       }
                       EXPECT_EQ(cell->m_Diagonal.m_crColor, kRed);
                   });
        Then([this] {
            EXPECT_GT(m_red[0], 0) << "the red lines shown";
            EXPECT_EQ(m_red[1], 0) << "undone: none left on the screen";
            EXPECT_EQ(m_red[2], m_red[0]) << "redone: shown again";
            // The right neighbour's facing line is the block's right line.
            EXPECT_EQ(Tables()->GetCell(0, 2)->m_Border[CELL_LEFT].m_crColor, kRed);
            EXPECT_NE(Tables()->GetCell(0, 2)->m_Border[CELL_RIGHT].m_crColor, kRed);
        });
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(CellBlockAttrE2E, AltRFaceColourFillsTheCells) {
    SelectTopLeftBlock();
    RunCommand([this] { ColourDialogByAltR(IDC_COLOR_FACE, kGreen); },
               [](const TLCell* cell) {
                   const TLDBrush& fill = cell->m_pFrame->m_pShape->m_brush;
                   EXPECT_EQ(fill.m_nFillKind, 1);
                   EXPECT_EQ(fill.m_nPattern, 2);
                   EXPECT_EQ(fill.m_crPattern, kGreen);
               });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CellBlockAttrE2E, LineWidthAndStyleListsSetTheCellLines) {
    struct Case {
        UINT command;
        int width, style;  // -1: not changed
    };
    const Case cases[] = {{ID_LINE_WIDTH_FIRST + 7, 7, -1}, {ID_LINE_STYLE_FIRST + 1, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SelectTopLeftBlock();
        RunCommand([this, c] { PostCommand(c.command); },
                   [c](const TLCell* cell) {
                       for (const TLCellLine& side : cell->m_Border) {
                           if (c.width >= 0) {
                               EXPECT_EQ(side.m_nWidth, c.width);
                           }
                           if (c.style >= 0) {
                               EXPECT_EQ(side.m_nStyle, c.style);
                           }
                       }
                   });
        EXPECT_EQ(Run(), 0);
    }
}

// The line-width dialog's width in millimetres becomes the nearest width a cell line has.
TEST_F(CellBlockAttrE2E, LineWidthDialogSetsTheNearestCellWidth) {
    SelectTopLeftBlock();
    RunCommand(
        [this] {
            m_driver.Queue([](HWND hDlg) {
                HWND edit = GetDlgItem(hDlg, IDC_LINEWIDTH_VALUE);
                SetWindowTextW(edit, u"");
                for (WCHAR ch : std::u16string(u"2")) SendMessageW(edit, WM_CHAR, ch, 0);
                DialogDriver::Click(GetDlgItem(hDlg, IDOK));
            });
            PostCommand(ID_LINE_WIDTH_DIALOG);
        },
        [](const TLCell* cell) {
            for (const TLCellLine& side : cell->m_Border) EXPECT_EQ(side.m_nWidth, 7);
        });
    EXPECT_EQ(Run(), 0);
}

// Ctrl+T on a cell block opens the cell attributes dialog on the block, not the frame border sheet.
TEST_F(CellBlockAttrE2E, CtrlTOpensTheTableBorderDialog) {
    SelectTopLeftBlock();
    HWND seen = nullptr;
    WCHAR caption[64] = {};
    RunCommand(
        [&] {
            m_driver.Queue([&](HWND hDlg) {
                seen = hDlg;
                GetWindowTextW(hDlg, caption, 64);
                SendValueNotice(hDlg, IDC_CELLATTR_COLOR, LONG_PTR(kRed));
                DialogDriver::Click(GetDlgItem(hDlg, IDOK));
            });
            PressChord({VK_CONTROL}, 'T');
        },
        [](const TLCell* cell) {
            for (const TLCellLine& side : cell->m_Border) EXPECT_EQ(side.m_crColor, kRed);
        });
    Then([&] {
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(std::u16string(caption), u"셀 속성 지정");
    });
    EXPECT_EQ(Run(), 0);
}

// The line and fill colour operations, which no command gives, change a block's cells alike.
TEST_F(CellBlockAttrE2E, LineAndFillColourOperationsChangeTheCells) {
    struct Case {
        const char* name;
        std::function<void()> give;
        std::function<void(const TLCell*)> changed;
    };
    const Case cases[] = {
        {"a line colour", [] { Op()->SetSelectionLineColor(kRed, FALSE); },
         [](const TLCell* cell) {
             for (const TLCellLine& side : cell->m_Border) EXPECT_EQ(side.m_crColor, kRed);
         }},
        {"no line colour hides the lines", [] { Op()->SetSelectionLineColor(COLORREF(-1), FALSE); },
         [](const TLCell* cell) {
             for (const TLCellLine& side : cell->m_Border) {
                 EXPECT_EQ(side.m_nCap, 0);
                 EXPECT_EQ(side.m_crColor, 0u);
             }
         }},
        {"a face colour", [] { Op()->SetSelectionFillColor(kGreen, TRUE); },
         [](const TLCell* cell) {
             const TLDBrush& fill = cell->m_pFrame->m_pShape->m_brush;
             EXPECT_EQ(fill.m_nFillKind, 1);
             EXPECT_EQ(fill.m_nPattern, 1);
             EXPECT_EQ(fill.m_crFace, kGreen);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectTopLeftBlock();
        RunCommand(c.give, c.changed);
        EXPECT_EQ(Run(), 0);
    }
}
