// The line-attributes dialog on a scratch line: the pickers' choices go into the pen only through
// ApplyTo, and only after OK.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "platform/win/dialog_driver.h"
#include "res/dialog_line_attr_ids.h"
#include "ui/dlg_line_attr.h"
#include "ui_test.h"
#include "value_notice.h"

namespace {

class LineAttrDialogTest : public UiTest {
  protected:
    // A script has to be queued here before the DoModal call that runs it.
    DialogDriver m_driver;
};

}  // namespace

TEST_F(LineAttrDialogTest, ChoicesEditThePen) {
    struct Case {
        const char* name;
        int nStartWidth;
        // Sent to the dialog in this order, before the closing button. A colour of -1 means no
        // colour and lies outside what RGB can give, 0 to 0xFFFFFF.
        std::vector<std::pair<int, LONG_PTR>> choices;  // picker, value
        int nEnd;
        int nStyle;
        int nWidth;
        COLORREF crLine;
        // Tells no colour from black: both leave crLine at 0, since RGB(0, 0, 0) is 0, but no
        // colour expects paint mode 0 and black expects 2.
        int nPaintMode;
    };
    const int kThinnest = LineWidthIndexToTwips(1);
    const Case cases[] = {
        {"nothing chosen keeps the pen", 28, {}, IDOK, 1, 28, RGB(0, 0, 0), 2},
        {"a style cell", 28, {{IDC_LINEATTR_STYLE, 2}}, IDOK, 2, 28, RGB(0, 0, 0), 2},
        {"the last style cell is no line", 28, {{IDC_LINEATTR_STYLE, 9}}, IDOK, 0, 28, RGB(0, 0, 0), 2},
        {"a width cell", 28, {{IDC_LINEATTR_WIDTH, 5}}, IDOK, 1, LineWidthIndexToTwips(5), RGB(0, 0, 0), 2},
        {"no colour is no line", 28, {{IDC_LINEATTR_COLOR, -1}}, IDOK, 1, 28, 0, 0},
        {"a colour on a pen without width gives the thinnest",
         0,
         {{IDC_LINEATTR_COLOR, LONG_PTR(RGB(255, 0, 0))}},
         IDOK,
         1,
         kThinnest,
         RGB(255, 0, 0),
         2},
        {"no colour on a pen without width still gives it the thinnest",
         0,
         {{IDC_LINEATTR_COLOR, -1}},
         IDOK,
         1,
         kThinnest,
         0,
         0},
        {"cancel", 28, {{IDC_LINEATTR_STYLE, 2}, {IDC_LINEATTR_COLOR, -1}}, IDCANCEL, 1, 28, RGB(0, 0, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDrawLine line;
        line.m_pen.m_nStyle = 1;
        line.m_pen.m_nWidth = c.nStartWidth;
        line.m_pen.m_crLine = RGB(0, 0, 0);
        line.m_pen.m_nPaintMode = 2;
        TLDlgLineAttr dlg;
        dlg.SetSource(&line);
        // DoModal does not return until the dialog closes, so the notices and the final click are
        // queued first. Capturing c by reference works because the script runs within this pass of
        // the loop.
        m_driver.Queue([&](HWND hDlg) {
            for (const auto& [nID, value] : c.choices) SendValueNotice(hDlg, nID, value);
            DialogDriver::Click(GetDlgItem(hDlg, c.nEnd));
        });
        // The cancel row sends style 2 and no colour, yet expects the pen as it began: 1, 28,
        // black, 2.
        if (dlg.DoModal() == IDOK) dlg.ApplyTo(&line);
        EXPECT_EQ(line.m_pen.m_nStyle, c.nStyle);
        EXPECT_EQ(line.m_pen.m_nWidth, c.nWidth);
        EXPECT_EQ(line.m_pen.m_crLine, c.crLine);
        EXPECT_EQ(line.m_pen.m_nPaintMode, c.nPaintMode);
    }
}

// The dialog takes the width a style paints with: the multi-line styles have their own, no line has
// none.
TEST_F(LineAttrDialogTest, LoadTakesThePaintedWidth) {
    // The pen's own width is 28 in all rows, so styles 1 and 3 keep it, while 4, 5, 8 and 0 come
    // from the style.
    const std::pair<int, int> cases[] = {{1, 28}, {3, 28}, {6, 4}, {7, 5}, {9, 8}, {0, 0}};  // style, width
    for (const auto& [nStyle, nWidth] : cases) {
        SCOPED_TRACE(nStyle);
        TLDrawLine line;
        line.m_pen.m_nStyle = nStyle;
        line.m_pen.m_nWidth = 28;
        line.m_pen.m_crLine = RGB(0, 128, 0);
        line.m_pen.m_nPaintMode = 2;
        TLDlgLineAttr dlg;
        dlg.Load(&line);
        EXPECT_EQ(dlg.m_nWidth, nWidth);
        // A fresh target instead of the loaded line, so the checked values have to travel from
        // Load through ApplyTo. No DoModal is needed for that.
        TLGrapAtt target;
        dlg.ApplyTo(&target);
        EXPECT_EQ(target.m_pen.m_nStyle, nStyle);
        EXPECT_EQ(target.m_pen.m_nWidth, nWidth);
        EXPECT_EQ(target.m_pen.m_crLine, RGB(0, 128, 0));
    }
}
