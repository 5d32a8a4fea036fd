// The colour, line-thickness and line-attribute dialogs run modally: their choices, and what their
// previews show on the headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi.h"
#include "platform/win/msgbox.h"
#include "res/dialog_draw_attr_ids.h"
#include "screen_pixels.h"
#include "ui/dlg_color.h"
#include "ui/dlg_line_attr.h"
#include "ui/dlg_line_width.h"
#include "ui_test.h"
#include "value_notice.h"

namespace {

// The control's pixels on the screen, once everything waiting to be painted is.
std::vector<COLORREF> AttrPreviewPixels(HWND hDlg, int nID, RECT* pScreen = nullptr) {
    // The repaint is synchronous and takes in the child controls, so the screen is current before
    // it is read; without it the pixels could predate the last choice.
    RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r;
    GetWindowRect(GetDlgItem(hDlg, nID), &r);
    if (pScreen) *pScreen = r;
    return ScreenPixels(r);
}

// Counts exact matches only, so a pixel blended at a glyph's edge counts for neither of the
// colours it mixes.
int AttrPreviewCount(const std::vector<COLORREF>& pixels, COLORREF color) {
    int n = 0;
    for (COLORREF c : pixels) n += c == color;
    return n;
}

// DoModal blocks until the dialog ends, so each test queues its steps on the driver first and they
// run inside that call. A queued step has to end the dialog or leave it to end by itself.
class AttrDialogsTest : public UiTest {
  protected:
    DialogDriver m_driver;
};

}  // namespace

TEST_F(AttrDialogsTest, ColourDialogFaceAndPatternChoices) {
    // Colours are held as int so that -1 can stand for "no colour". The choices are sent in order
    // to one open dialog, so a later one acts on the state the earlier one left.
    struct Case {
        const char* name;
        int crPattern;
        std::vector<std::pair<int, LONG_PTR>> choices;
        int nFillKind, nFillPattern, crWantPattern, nChanged;
    };
    // In the second case -1 first drops the pattern to 0, then red brings it back as 2, sets fill
    // kind 1 and becomes the pattern colour, hence both change flags. The first case stops after
    // -1: kind 3 and the green pattern colour stay, and only the pattern is flagged.
    const Case cases[] = {
        {"no face colour takes the pattern away and keeps the fill kind",
         RGB(0, 255, 0),
         {{IDC_COLOR_FACE, -1}},
         3,
         0,
         RGB(0, 255, 0),
         COLORCHG_FILL_PATTERN},
        {"a face colour again gives pattern 2 and a plain fill",
         RGB(0, 255, 0),
         {{IDC_COLOR_FACE, -1}, {IDC_COLOR_FACE, LONG_PTR(RGB(255, 0, 0))}},
         1,
         2,
         RGB(255, 0, 0),
         COLORCHG_FILL_PATTERN | COLORCHG_PATTERN_COLOR},
        {"a pattern without a pattern colour makes it black",
         -1,
         {{IDC_COLOR_PATTERN, 5}},
         1,
         5,
         RGB(0, 0, 0),
         COLORCHG_FILL_PATTERN | COLORCHG_PATTERN_COLOR},
        {"pattern 0 is taken as 2",
         RGB(0, 0, 255),
         {{IDC_COLOR_PATTERN, 0}},
         1,
         2,
         RGB(0, 0, 255),
         COLORCHG_FILL_PATTERN},
        {"the line's command cell is ignored",
         RGB(0, 0, 255),
         {{IDC_COLOR_LINE, -3}},
         3,
         1,
         RGB(0, 0, 255),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgColor dlg;
        dlg.m_nFillKind = 3;
        dlg.m_crPattern = c.crPattern;
        m_driver.Queue([&](HWND hDlg) {
            for (const auto& [nID, value] : c.choices) SendValueNotice(hDlg, nID, value);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nFillKind, c.nFillKind);
        EXPECT_EQ(dlg.m_nFillPattern, c.nFillPattern);
        EXPECT_EQ(dlg.m_crPattern, c.crWantPattern);
        // The whole mask is compared, so a flag raised for something that did not change fails as
        // well.
        EXPECT_EQ(dlg.m_nChanged, c.nChanged);
    }
}

// Choosing no line stores colour 0 and paint mode 0, and the next colour brings back the mode the
// dialog started with, 2. The fields are read between the two notices because the middle state is
// gone by the time DoModal returns. Paint mode stays flagged although it ends where it began.
TEST_F(AttrDialogsTest, ColourDialogLineChoices) {
    TLDlgColor dlg;
    dlg.m_crLine = RGB(10, 20, 30);
    dlg.m_nPaintMode = 2;
    std::vector<std::pair<int, int>> seen;  // line colour, paint mode
    m_driver.Queue([&](HWND hDlg) {
        SendValueNotice(hDlg, IDC_COLOR_LINE, -1);
        seen.emplace_back(dlg.m_crLine, dlg.m_nPaintMode);
        SendValueNotice(hDlg, IDC_COLOR_LINE, LONG_PTR(RGB(255, 0, 0)));
        seen.emplace_back(dlg.m_crLine, dlg.m_nPaintMode);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {int(RGB(255, 0, 0)), 2}}));
    EXPECT_EQ(dlg.m_nChanged, COLORCHG_LINE | COLORCHG_PAINT_MODE);
}

// The sample text is drawn in the text colour on the background colour, or straight on the face
// when there is no background.
TEST_F(AttrDialogsTest, ColourDialogTextPreview) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    struct Case {
        const char* name;
        LONG_PTR back;
        bool showsBack;
    };
    const Case cases[] = {{"no background", -1, false}, {"a background", LONG_PTR(blue), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgColor dlg;
        // Both cases start with a blue background, so the first one shows that -1 really removes
        // it.
        dlg.m_crBack = int(blue);
        std::vector<COLORREF> pixels;
        m_driver.Queue([&](HWND hDlg) {
            SendValueNotice(hDlg, IDC_COLOR_TEXT, LONG_PTR(red));
            SendValueNotice(hDlg, IDC_COLOR_BACK, c.back);
            // Read before the click on OK, while the preview is still on the screen.
            pixels = AttrPreviewPixels(hDlg, IDC_COLOR_TEXT_PREVIEW);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Glyph edges are blended: a text pixel is one well redder than it is green.
        int reddish = 0;
        // Pure red passes with 255 >= 64; blue gives 0 >= 64 and a grey has equal channels, so
        // neither counts. The sum is done in int and cannot wrap.
        for (COLORREF p : pixels) reddish += GetRValue(p) >= GetGValue(p) + 64;
        EXPECT_GT(reddish, 0);
        EXPECT_EQ(AttrPreviewCount(pixels, blue) > 0, c.showsBack);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_GT(AttrPreviewCount(pixels, face), 0) << "the face around the text";
        EXPECT_EQ(dlg.m_nChanged, COLORCHG_TEXT | COLORCHG_BACK);
    }
}

// The preview bitmaps are freed however the dialog ends, also when its loop ends it without input.
TEST_F(AttrDialogsTest, ColourDialogFreesItsPreviews) {
    // 0 stands for no click at all: the dialog then ends without input and DoModal is expected to
    // return IDCANCEL.
    for (int nEnd : {IDOK, IDCANCEL, 0}) {
        SCOPED_TRACE(nEnd);
        TLDlgColor dlg;
        std::vector<HGDIOBJ> bitmaps;
        m_driver.Queue([&](HWND hDlg) {
            for (int nID : {IDC_COLOR_SHAPE_PREVIEW, IDC_COLOR_TEXT_PREVIEW})
                bitmaps.push_back(HGDIOBJ(SendDlgItemMessageW(hDlg, nID, STM_GETIMAGE, IMAGE_BITMAP, 0)));
            if (nEnd) DialogDriver::Click(GetDlgItem(hDlg, nEnd));
        });
        EXPECT_EQ(dlg.DoModal(), nEnd ? nEnd : IDCANCEL);
        ASSERT_EQ(bitmaps.size(), 2u);
        // GetObjectType gives 0 for a handle that is no longer a GDI object. It would do so for
        // null too, so the null check is what proves there was a bitmap to free.
        for (HGDIOBJ bitmap : bitmaps) {
            EXPECT_NE(bitmap, nullptr);
            EXPECT_EQ(GetObjectType(bitmap), 0u);
        }
    }
}

// The edit refuses a width beyond 20 mm with its message and keeps the dialog.
TEST_F(AttrDialogsTest, LineThicknessRefusesWidthsBeyondTwentyMillimetres) {
    // Stored widths run at about 56.7 to the millimetre, so 10 becomes 567. For a refused width,
    // want is not compared.
    struct Case {
        const char* keys;
        bool refused;
        int want;
    };
    const Case cases[] = {{"25", true, 113}, {"10", false, 567}, {"0", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TLDlgLineWidth dlg;
        dlg.m_nWidth = 113;
        // Made anew for each case, so the count of boxes starts at zero.
        MessageBoxRecorder recorder;
        bool stayed = false;
        m_driver.Queue([&](HWND hDlg) {
            DialogDriver::Click(GetDlgItem(hDlg, IDC_LINEWIDTH_VALUE));
            // Selects the whole old text, so the digits typed next replace it rather than add to
            // it.
            DialogDriver::Key(VK_END);
            DialogDriver::Key(VK_HOME, true);
            // The digit characters have the same codes as their virtual keys, so they can be sent
            // as they are.
            for (const char* k = c.keys; *k; ++k) DialogDriver::Key(UINT(*k));
            DialogDriver::Key(VK_RETURN);
            // Runs as a later step, once Return has had its effect. The handle is captured by
            // value because the outer step's parameter is gone by then.
            DialogDriver::Then([&, hDlg] {
                stayed = IsWindow(hDlg) && IsWindowVisible(hDlg);
                // A refused width leaves the dialog open, so it must be cancelled here for DoModal
                // to return.
                if (stayed) DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
            });
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(stayed, c.refused);
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(recorder.Boxes().size(), c.refused ? 1u : 0u);
        if (!c.refused) {
            EXPECT_EQ(dlg.m_nWidth, c.want);
        }
    }
}

// The preview draws the chosen line across its middle: 0.1 mm at least one pixel wide, no line for
// the last style cell.
TEST_F(AttrDialogsTest, LineAttributesPreviewDrawsTheLine) {
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        const char* name;
        int nStyleIndex;
        int nWidthIndex;
        bool drawn;
    };
    const Case cases[] = {
        {"0.1 mm", 0, 1, true},
        {"a wider line", 0, 6, true},
        {"no line", 9, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDrawLine line;
        line.m_pen.m_nWidth = 28;
        TLDlgLineAttr dlg;
        // The dialog is given the line's address; the line is declared first and so outlives the
        // dialog.
        dlg.SetSource(&line);
        std::vector<COLORREF> pixels;
        RECT r{};
        m_driver.Queue([&](HWND hDlg) {
            SendValueNotice(hDlg, IDC_LINEATTR_COLOR, LONG_PTR(red));
            SendValueNotice(hDlg, IDC_LINEATTR_STYLE, c.nStyleIndex);
            SendValueNotice(hDlg, IDC_LINEATTR_WIDTH, c.nWidthIndex);
            pixels = AttrPreviewPixels(hDlg, IDC_LINEATTR_PREVIEW, &r);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const int width = r.right - r.left;
        ASSERT_GT(width, 0);
        // The red rows at the preview's centre column.
        int rows = 0;
        // Pixels are stored row by row: with a width of 100, row 3's centre is at 3 * 100 + 50 =
        // 350.
        for (int y = 0; y < r.bottom - r.top; ++y) rows += pixels[size_t(y * width + width / 2)] == red;
        EXPECT_EQ(rows > 0, c.drawn);
        if (c.drawn) {
            // Width cell 1 must give exactly one red row, and cell 6 at least two.
            EXPECT_EQ(rows >= 2, c.nWidthIndex > 1);
        }
        EXPECT_EQ(pixels[0], RGB(0, 0, 0)) << "the frame";
        // Index width + 1 is the second pixel of the second row, so the frame is one pixel thick.
        EXPECT_EQ(pixels[size_t(width + 1)], RGB(255, 255, 255)) << "the white inside";
    }
}
