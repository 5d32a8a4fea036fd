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

namespace {

class LineAttrDialogTest : public UiTest {
  protected:
    DialogDriver m_driver;
};

}  // namespace

TEST_F(LineAttrDialogTest, ChoicesEditThePen) {
    struct Case {
        const char* name;
        int nStartWidth;
        std::vector<std::pair<int, LONG_PTR>> choices;  // picker, value
        int nEnd;
        int nStyle;
        int nWidth;
        COLORREF crLine;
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
        m_driver.Queue([&](HWND hDlg) {
            for (const auto& [nID, value] : c.choices) {
                NMVALUE record{};
                record.hdr.hwndFrom = GetDlgItem(hDlg, nID);
                record.hdr.idFrom = UINT_PTR(nID);
                record.hdr.code = UINT(NM_CLICK);
                record.lValue = value;
                SendMessageW(hDlg, WM_NOTIFY, WPARAM(nID), LPARAM(&record));
            }
            DialogDriver::Click(GetDlgItem(hDlg, c.nEnd));
        });
        if (dlg.DoModal() == IDOK) dlg.ApplyTo(&line);
        EXPECT_EQ(line.m_pen.m_nStyle, c.nStyle);
        EXPECT_EQ(line.m_pen.m_nWidth, c.nWidth);
        EXPECT_EQ(line.m_pen.m_crLine, c.crLine);
        EXPECT_EQ(line.m_pen.m_nPaintMode, c.nPaintMode);
    }
}
