// The table dialogs run modally and answered by scripts: insert and delete, split, cell size, new
// table and the cell attributes, each with its table of cases.
#include <string>
#include <vector>

#include "dialog_script.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "res/table_dialog_ids.h"
#include "tables/cell_att.h"
#include "tables/cell_range_ops.h"
#include "tables/table_dialogs.h"
#include "tables/table_op.h"
#include "ui/dlg_cell_attr.h"
#include "ui/dlg_cell_ins_del.h"
#include "ui/dlg_cell_size.h"
#include "ui/dlg_table_grid.h"
#include "ui/picker_button.h"
#include "ui/preview_paint.h"
#include "ui_test.h"

namespace {

class TableDialogs : public UiTest {
  protected:
    // Queues a script: the acts, then a look at the dialog, then the button.
    void Answer(std::vector<DialogAct> acts, int button, DialogAct look = nullptr) {
        m_driver.Queue([acts, button, look](HWND hDlg) {
            for (const DialogAct& act : acts) act(hDlg);
            if (look) look(hDlg);
            DialogDriver::Click(GetDlgItem(hDlg, button));
        });
    }
    DialogDriver m_driver;
    MessageBoxRecorder m_boxes;
};

// A picker's new value, told to the dialog as a panel's choice is.
DialogAct Pick(int id, int value) {
    return [id, value](HWND hDlg) {
        auto* picker = dynamic_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(hDlg, id)));
        ASSERT_NE(picker, nullptr);
        picker->SetValue(value);
        picker->NotifyParent();
        SettleDialog(hDlg);
    };
}

// A combo box item chosen as the list reports it.
DialogAct Select(int id, int index) {
    return [id, index](HWND hDlg) {
        HWND combo = GetDlgItem(hDlg, id);
        SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
        SettleDialog(hDlg);
    };
}

}  // namespace

TEST_F(TableDialogs, InsertAndDeleteAskOnlyWhereTheBlockLeavesAQuestion) {
    struct Case {
        const char* what;
        int mode, kind;
        INT_PTR result;
        int keptKind;  // g_nCellInsDelKind afterwards
    };
    const Case atOnce[] = {
        {"delete whole columns", CELLDLG_DELETE, BLOCK_COLUMNS, IDOK, CELLS_COLUMNS},
        {"delete whole rows", CELLDLG_DELETE, BLOCK_ROWS, IDOK, CELLS_ROWS},
        {"delete the whole table", CELLDLG_DELETE, BLOCK_TABLE, IDCANCEL, CELLS_ROWS},
        {"insert without a block", CELLDLG_INSERT, BLOCK_NONE, IDCANCEL, CELLS_ROWS},
    };
    for (const Case& c : atOnce) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunCellInsDelDialog(c.mode, c.kind), c.result);
        EXPECT_EQ(g_nCellInsDelKind, c.keptKind);
    }
    // Columns relabel the sides; the side chosen is kept.
    g_nCellInsDelKind = CELLS_ROWS;
    g_nCellInsDelSide = INSERT_AFTER;
    std::u16string before, after, title;
    Answer({ClickItem(IDC_INSDEL_COLUMNS), ClickItem(IDC_INSDEL_BEFORE)}, IDOK, [&](HWND hDlg) {
        before = ItemText(hDlg, IDC_INSDEL_BEFORE);
        after = ItemText(hDlg, IDC_INSDEL_AFTER);
    });
    EXPECT_EQ(RunCellInsDelDialog(CELLDLG_INSERT, BLOCK_PARTIAL), IDOK);
    EXPECT_EQ(before, u"왼쪽");
    EXPECT_EQ(after, u"오른쪽");
    EXPECT_EQ(g_nCellInsDelKind, CELLS_COLUMNS);
    EXPECT_EQ(g_nCellInsDelSide, INSERT_BEFORE);
    // Deleting from a partial block: rows or columns only, the sides switched off.
    bool sidesEnabled = true;
    Answer({ClickItem(IDC_INSDEL_ROWS)}, IDOK, [&](HWND hDlg) {
        sidesEnabled = IsWindowEnabled(GetDlgItem(hDlg, IDC_INSDEL_BEFORE));
        title = ItemText(hDlg, IDC_INSDEL_KIND_GROUP);
    });
    EXPECT_EQ(RunCellInsDelDialog(CELLDLG_DELETE, BLOCK_PARTIAL), IDOK);
    EXPECT_FALSE(sidesEnabled);
    EXPECT_EQ(title, u"셀 제거");
    EXPECT_EQ(g_nCellInsDelKind, CELLS_ROWS);
    EXPECT_EQ(g_nCellInsDelSide, INSERT_BEFORE);
    Answer({ClickItem(IDC_INSDEL_COLUMNS)}, IDCANCEL);
    EXPECT_EQ(RunCellInsDelDialog(CELLDLG_INSERT, BLOCK_PARTIAL), IDCANCEL);
}

TEST_F(TableDialogs, TypedCountsAndSizesStayWithinTheirBounds) {
    struct Case {
        const char* what;
        LPCWSTR typed;
        std::u16string shown;
        int result;
    };
    const Case cases[] = {
        {"0 columns become 1", u"0", u"1", 1},
        {"too many become the most", u"99", u"5", 5},
        {"a number within", u"3", u"3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string shown;
        Answer({TypeIntoItem(IDC_TBL_COLS, c.typed)}, IDOK,
               [&](HWND hDlg) { shown = ItemText(hDlg, IDC_TBL_COLS); });
        int cols = 1, rows = 1;
        EXPECT_EQ(RunSplitDialog(5, 4, &cols, &rows), IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(cols, c.result);
        // The new-table dialog keeps its columns within the caller's maximum the same way.
        TLDlgTableNew table(FALSE);
        table.m_nMaxCols = 5;
        Answer({TypeIntoItem(IDC_TBL_COLS, c.typed)}, IDOK,
               [&](HWND hDlg) { shown = ItemText(hDlg, IDC_TBL_COLS); });
        EXPECT_EQ(table.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(g_nNewTableCols, c.result);
    }
    // A table that can only float: "쪽에 붙이기" chosen, "문장내 붙이기" off.
    TLDlgTableNew floating(FALSE);
    floating.m_nPlacement = 2;
    bool inlineEnabled = true, onPage = false;
    Answer({}, IDOK, [&](HWND hDlg) {
        inlineEnabled = IsWindowEnabled(GetDlgItem(hDlg, IDC_TBL_INLINE));
        onPage = IsDlgButtonChecked(hDlg, IDC_TBL_ON_PAGE) == BST_CHECKED;
    });
    EXPECT_EQ(floating.DoModal(), IDOK);
    EXPECT_FALSE(inlineEnabled);
    EXPECT_TRUE(onPage);
    EXPECT_EQ(floating.m_nPlacement, 2);
    // Cell sizes: a width of 0 becomes the minimum and ticks its box; the maximum holds.
    struct SizeCase {
        const char* what;
        LPCWSTR width;
        int result;
    };
    for (const SizeCase& c : {SizeCase{"0 mm", u"0", 2}, SizeCase{"beyond the most", u"200", 63}}) {
        SCOPED_TRACE(c.what);
        TLCellSizeChoice choice{30, 10, 2, 2, 63, 40, FALSE, FALSE};
        Answer({TypeIntoItem(IDC_CELLSIZE_WIDTH, c.width)}, IDOK);
        EXPECT_EQ(RunCellSizeDialog(&choice), IDOK);
        EXPECT_EQ(choice.m_nWidth, c.result);
        EXPECT_TRUE(choice.m_bSetWidth);
        EXPECT_FALSE(choice.m_bSetHeight);
        EXPECT_EQ(choice.m_nHeight, 10);
    }
}

TEST_F(TableDialogs, CellAttributesWriteTheRecordOnOK) {
    auto record = [](TLCellAttr& attr, bool single) {
        attr.m_bSingleArea = single;
        attr.m_bInnerH = attr.m_bInnerV = !single;
        for (TLSideLine& side : attr.m_Sides) side = {0, 1, 2, 0};
        for (int& inset : attr.m_nInset) inset = 100;
        attr.m_Fill.SetFillKind(1);
        attr.m_Fill.m_nPattern = 1;
        attr.m_Fill.m_crFace = 0x00FF00;
    };
    {
        // One cell: no inner boxes; a line colour with no side chosen chooses all sides.
        TLCellAttr attr;
        record(attr, true);
        bool innerH = true, innerV = true;
        Answer({Pick(IDC_CELLATTR_COLOR, 0x0000FF)}, IDOK, [&](HWND hDlg) {
            innerH = IsWindowVisible(GetDlgItem(hDlg, IDC_CELLATTR_INNER_H));
            innerV = IsWindowVisible(GetDlgItem(hDlg, IDC_CELLATTR_INNER_V));
        });
        int fillChanged = -1;
        EXPECT_EQ(RunCellAttrDialog(&attr, &fillChanged), IDOK);
        EXPECT_FALSE(innerH);
        EXPECT_FALSE(innerV);
        EXPECT_EQ(attr.m_nSideMask, 255);
        EXPECT_EQ(attr.m_Sides[SIDELINE_LEFT].m_crColor, COLORREF(0x0000FF));
        EXPECT_EQ(attr.m_bColorChanged, 1);
        EXPECT_EQ(fillChanged, 0);
    }
    struct Case {
        const char* what;
        std::vector<DialogAct> acts;
        int fillKind, pattern;  // of the record's fill after OK
        int inset;
    };
    const std::vector<Case> cases = {
        {"pattern 0 removes a plain fill", {Pick(IDC_CELLATTR_PATTERN, 0)}, 0, 0, 100},
        {"a fill colour on no fill gives pattern 2", {Pick(IDC_CELLATTR_FILL_COLOR, 0xFF0000)}, 1, 2, 100},
        {"margin 0", {Select(IDC_CELLATTR_MARGIN, 0)}, 1, 1, 0},
        {"margin 12", {Select(IDC_CELLATTR_MARGIN, 12)}, 1, 1, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLCellAttr attr;
        record(attr, false);
        if (c.pattern == 2) attr.m_Fill.SetFillKind(0);
        Answer(c.acts, IDOK);
        int fillChanged = 0;
        EXPECT_EQ(RunCellAttrDialog(&attr, &fillChanged), IDOK);
        EXPECT_EQ(attr.m_Fill.m_nFillKind, c.fillKind);
        EXPECT_EQ(attr.m_Fill.m_nPattern, c.pattern);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(attr.m_nInset[i], c.inset);
    }
    // A border type on a block of several cells; Cancel leaves the record.
    TLCellAttr attr;
    record(attr, false);
    Answer({ClickItem(IDC_CELLATTR_TYPE_FIRST + 2)}, IDCANCEL);
    EXPECT_EQ(RunCellAttrDialog(&attr, nullptr), IDCANCEL);
    EXPECT_EQ(attr.m_nSideMask, 0);
    bool outer = false, inner = true;
    Answer({ClickItem(IDC_CELLATTR_TYPE_FIRST + 2)}, IDOK, [&](HWND hDlg) {
        outer = IsDlgButtonChecked(hDlg, IDC_CELLATTR_LEFT) == BST_CHECKED;
        inner = IsDlgButtonChecked(hDlg, IDC_CELLATTR_INNER_V) == BST_CHECKED;
    });
    EXPECT_EQ(RunCellAttrDialog(&attr, nullptr), IDOK);
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    EXPECT_EQ(attr.m_nSideMask, 255);
}

// The grid preview of the new-table and split dialogs: 3 rows over 0..99 fall at 0, 33, 66 and on
// the bottom edge, one column has its lines on both edges; between the lines the fill of
// FillColorRect shows.
TEST(TablePreviews, GridLinesReachTheRectanglesEdges) {
    HDC dc = GdiCreateRecordingDC(120, 120);
    CDC* cdc = CDC::FromHandle(dc);
    const COLORREF fill = RGB(0, 200, 0);
    FillColorRect(cdc, 0, 0, 100, 100, fill);
    DrawGridPreview(cdc, 3, 1, 0, 0, 99, 99);
    std::vector<int> dark;
    for (int y = 0; y < 100; ++y)
        if (GetPixel(dc, 50, y) == RGB(0, 0, 0)) dark.push_back(y);
    EXPECT_EQ(dark, (std::vector<int>{0, 33, 66, 99}));
    EXPECT_EQ(GetPixel(dc, 50, 50), fill);
    EXPECT_EQ(GetPixel(dc, 0, 50), RGB(0, 0, 0));   // the left line
    EXPECT_EQ(GetPixel(dc, 99, 50), RGB(0, 0, 0));  // the right line, on the edge
    DeleteDC(dc);
}

// The control that takes the focus as the dialog opens is drawn with the others (it was left as
// bare face when the dialog's own painting covered it).
TEST_F(TableDialogs, EveryChoiceShowsAsTheDialogOpens) {
    for (int kind : {CELLS_ROWS, CELLS_COLUMNS}) {
        SCOPED_TRACE(kind == CELLS_ROWS ? "rows chosen" : "columns chosen");
        std::vector<int> blank;
        Answer({}, IDCANCEL, [&](HWND hDlg) {
            for (int id :
                 {IDC_INSDEL_ROWS, IDC_INSDEL_COLUMNS, IDC_INSDEL_BEFORE, IDC_INSDEL_AFTER, IDOK, IDCANCEL}) {
                RECT r;
                GetWindowRect(GetDlgItem(hDlg, id), &r);
                if (!ShowsMoreThanFace(r)) blank.push_back(id);
            }
        });
        g_nCellInsDelKind = kind;
        EXPECT_EQ(RunCellInsDelDialog(CELLDLG_INSERT, BLOCK_PARTIAL), IDCANCEL);
        EXPECT_TRUE(blank.empty()) << "control " << blank.front() << " shows only the face";
    }
}
