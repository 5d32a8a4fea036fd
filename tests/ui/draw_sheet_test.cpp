// The drawing-attribute sheet run modally: what the line-and-fill page's choices do to the sheet's
// attribute copy and change record, and how the copy reaches an object.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "platform/afx/prop_sheet.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "res/dialog_draw_attr_ids.h"
#include "screen_pixels.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/dlg_line_attr.h"
#include "ui/picker_button.h"
#include "ui_test.h"
#include "value_notice.h"

namespace {

// A rectangle's attributes: a black solid line 28 twips wide, a plain white fill, no shadow.
void PlainRectangleAttributes(TLGrapAtt* att) {
    // Style 1 is the solid line. The cases below count on these starting values, so a change here
    // alters what they expect.
    att->m_pen.m_nStyle = 1;
    att->m_pen.m_nWidth = 28;
    att->m_pen.m_crLine = RGB(0, 0, 0);
    // Paint mode 2 is a line that shows. Choosing no line colour turns it to 0, as the first
    // picker case below expects.
    att->m_pen.m_nPaintMode = 2;
    att->m_pen.UpdateWidthParts();
    att->m_brush.SetFillKind(1);
    // Pattern 2 goes with fill kind 1 to make a plain fill. With pattern 0 the same kind fills
    // nothing, and the page turns it off as it opens.
    att->m_brush.m_nPattern = 2;
    att->m_brush.m_crPattern = RGB(255, 255, 255);
    att->m_shade.m_nOffsetX = att->m_shade.m_nOffsetY = 0;
    // The shown flag is separate from the offsets, so "no shadow" means clearing both.
    att->m_shade.m_bShown = 0;
}

CTalPickerButton* SheetPicker(HWND hPage, int nID) {
    // Only a control with a CWnd attached is found, and the cast gives null for another class.
    // Callers use the result at once, so ask for a picker's id while the page's window exists.
    return dynamic_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(GetDlgItem(hPage, nID)));
}

// Lists the indexes of the set flags in rising order, so an expected list must follow the order of
// the ACW constants. Value words don't turn up here: the SetAttributes test fills four of them and
// still expects an empty list.
std::vector<int> SheetChangeWords(const TLGrapAttChange& change) {
    std::vector<int> words;
    for (int i = 0; i < ACW_FLAG_COUNT; ++i)
        if (change.IsSet(i)) words.push_back(i);
    return words;
}

// Fixture for running a sheet modally. A test hands Run the starting attributes and the choices,
// then reads the sheet's m_attributes and m_change, which outlive the dialog because the test owns
// the sheet.
class DrawSheetTest : public UiTest {
  protected:
    // Runs a line-and-fill sheet on the attributes: the choices go to the page as its pickers send
    // them, look runs on the open page, then the button ends the sheet.
    INT_PTR Run(TLDlgDrawSheet* sheet, const TLGrapAtt& att,
                const std::vector<std::pair<int, LONG_PTR>>& choices, int nEnd = IDOK,
                const std::function<void(HWND hPage)>& look = nullptr) {
        // Passed by pointer; SetAttributes puts the value into the sheet's m_nObjectKind.
        const int kind = 2;
        sheet->AddPages(DRAWSHEET_LINE_FILL, 1);
        sheet->SetAttributes(att, &kind, 0);
        // Queued before DoModal, which does not return until the sheet ends. The references it
        // captures stay good because Run is still on the stack while the script runs.
        m_driver.Queue([&, sheet](HWND hSheet) {
            // Read inside the script, since the page has no window before the sheet is running.
            HWND hPage = sheet->m_penBrushPage.m_hWnd;
            // look runs twice, before the choices and again after them. A callback that must act
            // or record once has to guard itself; one that simply overwrites a variable keeps the
            // later reading.
            if (look) look(hPage);
            for (const auto& [nID, value] : choices) SendValueNotice(hPage, nID, value);
            if (look) look(hPage);
            DialogDriver::Click(GetDlgItem(hSheet, nEnd));
        });
        // Gives back the id of the button that ended the sheet, so tests can compare it with nEnd.
        return sheet->DoModal();
    }

    DialogDriver m_driver;
};

}  // namespace

TEST_F(DrawSheetTest, LinePickersEditTheCopyAndMarkTheRecord) {
    // The width a style choice must give to a pen of width 0, taken from the same index table that
    // the width picker uses.
    const int kThinnest = LineWidthIndexToTwips(1);
    // The fields after choices are what the sheet must hold at the end: pen values, then the exact
    // set of flags.
    struct Case {
        const char* name;
        int nStartWidth;
        std::vector<std::pair<int, LONG_PTR>> choices;
        int nStyle, nWidth, nPaintMode;
        COLORREF crLine;
        std::vector<int> words;
    };
    // The style picker sends a cell index, not a style: index 1 is stored as style 3. A colour of
    // -1 means none. In the second case -1 sets paint mode 0 and red sets it back to 2, and the
    // record still holds just the two flags, since a repeated change marks the same words.
    const Case cases[] = {
        {"no line colour hides the line and keeps its style",
         28,
         {{IDC_LINEATTR_COLOR, -1}},
         1,
         28,
         0,
         0,
         {ACW_LINE_COLOR, ACW_PAINT_MODE}},
        {"a colour again shows it in the line colour",
         28,
         {{IDC_LINEATTR_COLOR, -1}, {IDC_LINEATTR_COLOR, LONG_PTR(RGB(255, 0, 0))}},
         1,
         28,
         2,
         RGB(255, 0, 0),
         {ACW_LINE_COLOR, ACW_PAINT_MODE}},
        {"a style on a pen without width gives it the thinnest width",
         0,
         {{IDC_LINEATTR_STYLE, 1}},
         3,
         kThinnest,
         2,
         0,
         {ACW_PEN_STYLE, ACW_PEN_WIDTH}},
        {"a width cell", 28, {{IDC_LINEATTR_WIDTH, 4}}, 1, LineWidthIndexToTwips(4), 2, 0, {ACW_PEN_WIDTH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLGrapAtt att;
        PlainRectangleAttributes(&att);
        // Set after the helper, which would otherwise put back 28.
        att.m_pen.m_nWidth = c.nStartWidth;
        TLDlgDrawSheet sheet(u"도형 속성 지정");
        ASSERT_EQ(Run(&sheet, att, c.choices), IDOK);
        EXPECT_EQ(sheet.m_attributes.m_pen.m_nStyle, c.nStyle);
        EXPECT_EQ(sheet.m_attributes.m_pen.m_nWidth, c.nWidth);
        EXPECT_EQ(sheet.m_attributes.m_pen.m_nPaintMode, c.nPaintMode);
        EXPECT_EQ(sheet.m_attributes.m_pen.m_crLine, c.crLine);
        // Compares the whole set, so a flag too many fails just like a missing one.
        EXPECT_EQ(SheetChangeWords(sheet.m_change), c.words);
        // A flag says that the width changed and its value word carries the new width in twips, so
        // the word is checked only where the flag is set.
        if (sheet.m_change.IsSet(ACW_PEN_WIDTH)) {
            EXPECT_EQ(sheet.m_change[ACW_PEN_WIDTH_VALUE], c.nWidth);
        }
    }
}

// The multi-line styles have widths of their own: the width picker is off for them.
TEST_F(DrawSheetTest, MultiLineStylesDisableTheWidthPicker) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        TLGrapAtt att;
        PlainRectangleAttributes(&att);
        TLDlgDrawSheet sheet(u"도형 속성 지정");
        // Written by both runs of look; the second, after the style notice, is the one that
        // counts.
        bool enabled = false;
        Run(&sheet, att, {{IDC_LINEATTR_STYLE, index}}, IDOK,
            [&](HWND hPage) { enabled = IsWindowEnabled(GetDlgItem(hPage, IDC_LINEATTR_WIDTH)) != 0; });
        // The limit is on the style number, not on the picker index, so the index is converted
        // first. Index 1 is style 3, below 6, and keeps the width picker on.
        const int style = LineStyleFromPickerIndex(index);
        EXPECT_EQ(enabled, style < 6) << "style " << style;
    }
}

TEST_F(DrawSheetTest, ShadowPickersEditTheShadowAndGiveAFill) {
    // prepare changes the starting attributes and may be null; check reads the sheet after OK.
    struct Case {
        const char* name;
        std::function<void(TLGrapAtt*)> prepare;
        std::vector<std::pair<int, LONG_PTR>> choices;
        std::function<void(const TLDlgDrawSheet&)> check;
    };
    // The shadow picker sends a cell number that a table turns into offsets in twips: cell 0 is
    // (0, 0), cell 6 is (20, 20), cell 15 is (-120, 120), and 17 lies outside. The colour picker
    // sends a colour, or -1 for none.
    const Case cases[] = {
        {"an offset on an unfilled object with a black pattern colour gives a plain white fill",
         [](TLGrapAtt* att) {
             // Kind 0 with black: the shadow choice must bring the kind to 1 and also replace the
             // black with white, so both are set up here.
             att->m_brush.SetFillKind(0);
             att->m_brush.m_crPattern = RGB(0, 0, 0);
         },
         {{IDC_DRAWATTR_SHADOW, 6}},
         [](const TLDlgDrawSheet& s) {
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetX, 20);
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetY, 20);
             EXPECT_EQ(s.m_attributes.m_shade.m_bShown, 1);
             EXPECT_EQ(s.m_attributes.m_brush.m_nFillKind, 1);
             EXPECT_EQ(s.m_attributes.m_brush.m_crPattern, RGB(255, 255, 255));
             EXPECT_EQ(s.m_attributes.m_brush.m_nPattern, 2);
             // The new kind travels in the same value word that an ordinary fill change uses, but
             // the flag set is ACW_FILL_KIND_IF_NONE and not ACW_FILL_KIND.
             EXPECT_EQ(s.m_change[ACW_FILL_KIND_VALUE], 1);
             EXPECT_EQ(SheetChangeWords(s.m_change),
                       (std::vector<int>{ACW_FILL_KIND_IF_NONE, ACW_PATTERN_COLOR, ACW_SHADE_KIND,
                                         ACW_SHADE_OFFSET}));
         }},
        {"the far corner cell",
         nullptr,
         {{IDC_DRAWATTR_SHADOW, 15}},
         [](const TLDlgDrawSheet& s) {
             // A negative x puts the shadow to the left, a positive y below.
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetX, -120);
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetY, 120);
         }},
        {"offset cell 0 hides the shadow",
         [](TLGrapAtt* att) {
             // Starts with a visible shadow, so the zeros checked below can only come from the
             // choice.
             att->m_shade.m_nOffsetX = att->m_shade.m_nOffsetY = 40;
             att->m_shade.m_bShown = 1;
         },
         {{IDC_DRAWATTR_SHADOW, 0}},
         [](const TLDlgDrawSheet& s) {
             EXPECT_EQ(s.m_attributes.m_shade.m_bShown, 0);
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetX, 0);
         }},
        {"a cell outside the table is ignored",
         nullptr,
         {{IDC_DRAWATTR_SHADOW, 17}},
         [](const TLDlgDrawSheet& s) { EXPECT_EQ(SheetChangeWords(s.m_change), std::vector<int>{}); }},
        {"no shadow colour clears the offsets and the kind",
         [](TLGrapAtt* att) {
             // Offsets, shown flag and kind all start non-zero, so each zero below is the work of
             // the choice.
             att->m_shade.m_nOffsetX = att->m_shade.m_nOffsetY = 40;
             att->m_shade.m_bShown = 1;
             att->m_shade.m_nKind = 2;
         },
         {{IDC_DRAWATTR_SHADOW_COLOR, -1}},
         [](const TLDlgDrawSheet& s) {
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetX, 0);
             EXPECT_EQ(s.m_attributes.m_shade.m_nOffsetY, 0);
             EXPECT_EQ(s.m_attributes.m_shade.m_bShown, 0);
             EXPECT_EQ(s.m_attributes.m_shade.m_nKind, 0);
             // ACW_SHADE_COLOR is absent: taking the colour away is recorded as a change of kind
             // and offset.
             EXPECT_EQ(SheetChangeWords(s.m_change), (std::vector<int>{ACW_SHADE_KIND, ACW_SHADE_OFFSET}));
         }},
        {"a shadow colour shows the shadow",
         nullptr,
         {{IDC_DRAWATTR_SHADOW_COLOR, LONG_PTR(RGB(0, 0, 255))}},
         [](const TLDlgDrawSheet& s) {
             EXPECT_EQ(s.m_attributes.m_shade.m_crShade, RGB(0, 0, 255));
             EXPECT_EQ(s.m_attributes.m_shade.m_nKind, 2);
             EXPECT_EQ(s.m_attributes.m_shade.m_bShown, 1);
             // The offsets are not flagged: a colour choice shows the shadow without recording a
             // new offset.
             EXPECT_EQ(SheetChangeWords(s.m_change), (std::vector<int>{ACW_SHADE_COLOR, ACW_SHADE_KIND}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLGrapAtt att;
        PlainRectangleAttributes(&att);
        // Calling an empty std::function throws, so cases with a null prepare are skipped here.
        if (c.prepare) c.prepare(&att);
        TLDlgDrawSheet sheet(u"도형 속성 지정");
        ASSERT_EQ(Run(&sheet, att, c.choices), IDOK);
        c.check(sheet);
    }
}

TEST_F(DrawSheetTest, FillColourPickerSwitchesThePlainFill) {
    struct Case {
        const char* name;
        int nFillKind;
        int nPattern;
        LONG_PTR value;
        int nWantKind, nWantPattern;
        COLORREF crWant;
    };
    // Each row reads: starting kind and pattern, the value chosen, then the wanted kind, pattern
    // and colour. Choosing no colour drops the kind from 1 to 0 but keeps pattern 2 and the white
    // colour.
    const Case cases[] = {
        {"a colour on an unfilled object", 0, 0, LONG_PTR(RGB(0, 255, 0)), 1, 2, RGB(0, 255, 0)},
        {"no colour", 1, 2, -1, 0, 2, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLGrapAtt att;
        PlainRectangleAttributes(&att);
        att.m_brush.SetFillKind(c.nFillKind);
        att.m_brush.m_nPattern = static_cast<signed char>(c.nPattern);
        TLDlgDrawSheet sheet(u"도형 속성 지정");
        Run(&sheet, att, {}, IDOK, [&](HWND hPage) {
            // look runs twice; the flag set by the first notice makes the second run do nothing.
            if (sheet.m_change.IsSet(ACW_PATTERN_COLOR)) return;
            // The picker itself gets the value before the notice goes out. Run's choices send only
            // the notice, which is why this test works through look and passes no choices.
            SheetPicker(hPage, IDC_DRAWATTR_FILL_COLOR)->SetValue(int(c.value));
            SendValueNotice(hPage, IDC_DRAWATTR_FILL_COLOR, c.value);
        });
        EXPECT_EQ(sheet.m_attributes.m_brush.m_nFillKind, c.nWantKind);
        EXPECT_EQ(sheet.m_attributes.m_brush.m_nPattern, c.nWantPattern);
        EXPECT_EQ(sheet.m_attributes.m_brush.m_crPattern, c.crWant);
        EXPECT_EQ(sheet.m_change[ACW_FILL_KIND_VALUE], c.nWantKind);
        EXPECT_TRUE(sheet.m_change.IsSet(ACW_FILL_KIND));
        EXPECT_TRUE(sheet.m_change.IsSet(ACW_PATTERN_COLOR));
    }
}

// The arrow picker shows the object's arrow heads as the page opens; a choice splits into start and
// end.
TEST_F(DrawSheetTest, ArrowPickerShowsAndSetsBothEnds) {
    TLGrapAtt att;
    PlainRectangleAttributes(&att);
    att.m_nStartArrow = 2;
    att.m_nEndArrow = 4;
    TLDlgDrawSheet sheet(u"도형 속성 지정");
    int shown = -1;
    // The picker packs both ends in one value, start in the high word and end in the low:
    // 0x00030005 is start 3 and end 5.
    ASSERT_EQ(Run(&sheet, att, {{IDC_DRAWATTR_ARROWS, 0x00030005}}, IDOK,
                  [&](HWND hPage) {
                      // Only the first run of look is kept, before the choice is sent; -1 marks
                      // that nothing has been read yet.
                      if (shown == -1) shown = SheetPicker(hPage, IDC_DRAWATTR_ARROWS)->GetValue();
                  }),
              IDOK);
    EXPECT_EQ(shown, 0x00020004);
    EXPECT_EQ(sheet.m_attributes.m_nStartArrow, 3);
    EXPECT_EQ(sheet.m_attributes.m_nEndArrow, 5);
    EXPECT_EQ(SheetChangeWords(sheet.m_change), std::vector<int>{ACW_ARROWS});
}

// A plain fill without a pattern fills nothing: the page turns it off in the copy as it opens, and a
// cancelled sheet leaves the object as it was.
TEST_F(DrawSheetTest, OpeningTurnsAnEmptyPlainFillOffInTheCopyOnly) {
    TLDrawRectangle rect;
    PlainRectangleAttributes(&rect);
    // Fill kind 1 with pattern 0 is the empty plain fill that the page turns off.
    rect.m_brush.m_nPattern = 0;
    TLDlgDrawSheet sheet(u"도형 속성 지정");
    EXPECT_EQ(Run(&sheet, rect, {}, IDCANCEL), IDCANCEL);
    EXPECT_EQ(sheet.m_attributes.m_brush.m_nFillKind, 0);
    // No choice was sent, so this word and its flag come from the page opening alone.
    EXPECT_EQ(sheet.m_change[ACW_FILL_KIND_VALUE], 0);
    EXPECT_TRUE(sheet.m_change.IsSet(ACW_FILL_KIND));
    EXPECT_EQ(rect.m_brush.m_nFillKind, 1);
}

TEST_F(DrawSheetTest, SetAttributesFillsTheValueWordsAndKeepsTheFlagsClear) {
    TLGrapAtt att;
    PlainRectangleAttributes(&att);
    att.m_brush.m_nFillKind = 5;
    att.m_brush.m_nAngle = 45;
    att.m_brush.m_nCenterX = 30;
    att.m_brush.m_nCenterY = 70;
    TLDlgDrawSheet sheet(u"도형 속성 지정");
    // Dirties one flag and one value word to show that clearing the mask resets the flags only.
    sheet.m_change.Set(ACW_ARROWS);
    sheet.m_change[ACW_PEN_WIDTH_VALUE] = 77;
    ClearAttrChangeMask(&sheet.m_change);
    EXPECT_EQ(sheet.m_change[ACW_PEN_WIDTH_VALUE], 77) << "the value words stay";
    const int kind = 7;
    // No dialog is run: filling the value words is the work of SetAttributes itself. It must not
    // set flags, as nothing has been changed by the user yet.
    sheet.SetAttributes(att, &kind, 12);
    EXPECT_EQ(sheet.m_change[ACW_FILL_KIND_VALUE], 5);
    EXPECT_EQ(sheet.m_change[ACW_GRAD_ANGLE_VALUE], 45);
    EXPECT_EQ(sheet.m_change[ACW_GRAD_CENTER_X_VALUE], 30);
    EXPECT_EQ(sheet.m_change[ACW_GRAD_CENTER_Y_VALUE], 70);
    EXPECT_EQ(SheetChangeWords(sheet.m_change), std::vector<int>{});
    EXPECT_EQ(sheet.m_nObjectKind, 7);
    EXPECT_EQ(sheet.m_nTemplateType, 12);
}

namespace {

// A press and release of the pointer at a screen point.
void ClickAt(int x, int y) {
    // These calls only queue the input. Its effect is seen once the dialog's loop has run, so
    // callers look at the result in a later DialogDriver::Then step.
    InputMouseMove(x, y);
    InputMouseButton(VK_LBUTTON, TRUE, x, y);
    InputMouseButton(VK_LBUTTON, FALSE, x, y);
}

// The screen's pixels over the window as everything waiting to be painted leaves them, row by row.
std::vector<COLORREF> ShownPixels(HWND hWnd) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_UPDATENOW);
    RECT r;
    GetWindowRect(hWnd, &r);
    // The order, row by row from the top left, is what ChangedPixelsAround relies on.
    return ScreenPixels(r);
}

// How many pixels of the window differ between two pictures of it, those under the cut rectangle
// (screen coordinates) left out.
int ChangedPixelsAround(HWND hWnd, const std::vector<COLORREF>& a, const std::vector<COLORREF>& b,
                        const RECT& cut) {
    RECT r;
    GetWindowRect(hWnd, &r);
    int changed = 0;
    // i counts in step with x and y, through cut pixels too, so both pictures must come from the
    // window at its present place and size. Pixels past the end of either picture are not
    // compared.
    size_t i = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++i) {
            const POINT pt{x, y};
            if (!PtInRect(&cut, pt) && i < a.size() && i < b.size() && a[i] != b[i]) ++changed;
        }
    return changed;
}

}  // namespace

// The border sheet's line-and-fill page is reached through its tab, which takes the focus: a panel
// opened there leaves the page around it as it was, and Escape closes the panel alone.
TEST_F(DrawSheetTest, PanelOnAPageReachedByItsTabKeepsThePageAndEscapeKeepsTheSheet) {
    TLGrapAtt att;
    PlainRectangleAttributes(&att);
    TLDlgDrawSheet sheet(u"테두리 지정");
    const int kind = 7;
    sheet.AddPages(DRAWSHEET_BORDER, 1);
    sheet.SetAttributes(att, &kind, 0);
    // Stays -1 if the script never gets as far as comparing, which fails the check for 0 at the
    // end.
    int changedAround = -1;
    bool closedByEscape = false, sheetKept = false;
    m_driver.Queue([&](HWND hSheet) {
        HWND tab = GetDlgItem(hSheet, AFX_IDC_TAB_CONTROL);
        RECT item{};
        SendMessageW(tab, TCM_GETITEMRECT, 1, LPARAM(&item));
        // TCM_GETITEMRECT answers in the tab control's client coordinates, while ClickAt takes
        // screen ones. Both corners are converted.
        MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&item), 2);
        ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        // Runs after the click has been handled, when the page is up. hSheet and tab are captured
        // by value because the outer lambda has returned by then; the rest by reference are locals
        // of the test, alive until DoModal ends.
        DialogDriver::Then([&, hSheet, tab] {
            HWND hPage = sheet.m_penBrushPage.m_hWnd;
            ASSERT_TRUE(hPage && IsWindowVisible(hPage));
            // The case is about a page opened while the focus sits on the tab rather than on one
            // of the page's controls.
            ASSERT_EQ(GetFocus(), tab);
            CTalPickerButton* picker = SheetPicker(hPage, IDC_LINEATTR_COLOR);
            RECT button;
            picker->GetWindowRect(&button);
            const std::vector<COLORREF> before = ShownPixels(hPage);
            // Three quarters of the way across the button: with edges at 100 and 140 this gives
            // 130.
            ClickAt((button.left + 3 * button.right) / 4, (button.top + button.bottom) / 2);
            DialogDriver::Then([&, hSheet, hPage, picker, before, button] {
                ASSERT_TRUE(picker->IsPopupOpen());
                RECT panel;
                picker->GetPopup()->GetWindowRect(&panel);
                // The button shows itself pressed: left out with the panel.
                RECT cut;
                // UnionRect gives the smallest rectangle around both, so whatever lies between the
                // panel and the button is left out as well.
                UnionRect(&cut, &panel, &button);
                changedAround = ChangedPixelsAround(hPage, before, ShownPixels(hPage), cut);
                DialogDriver::Key(VK_ESCAPE);
                DialogDriver::Then([&, hSheet, picker] {
                    // Both results are noted before Cancel is clicked, since that closes the
                    // sheet.
                    closedByEscape = !picker->IsPopupOpen();
                    sheetKept = IsWindowVisible(hSheet) != 0;
                    DialogDriver::Click(GetDlgItem(hSheet, IDCANCEL));
                });
            });
        });
    });
    // Escape closing the sheet would return IDCANCEL too, so this result alone proves little;
    // sheetKept tells the two apart.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(changedAround, 0) << "the page around the open panel";
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(sheetKept);
}

TEST_F(DrawSheetTest, AddPagesByKind) {
    struct Case {
        int kind;
        int count;
        int borderIndex, penIndex, flowIndex;
    };
    // An index of -1 means that the page was not added. Kind 2 adds all three pages, kind 3 leaves
    // out the border page, and kinds 0 and 1 add the pen page alone.
    const Case cases[] = {{2, 3, 0, 1, 2}, {3, 2, -1, 0, 1}, {1, 1, -1, 0, -1}, {0, 1, -1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TLDlgDrawSheet sheet(u"테두리 지정");
        sheet.AddPages(c.kind, 1);
        EXPECT_EQ(sheet.GetPageCount(), c.count);
        EXPECT_EQ(sheet.GetPageIndex(&sheet.m_borderPage), c.borderIndex);
        EXPECT_EQ(sheet.GetPageIndex(&sheet.m_penBrushPage), c.penIndex);
        EXPECT_EQ(sheet.GetPageIndex(&sheet.m_runAroundPage), c.flowIndex);
    }
}

// Only the flagged fields reach the object; a pattern of 0 turns its plain fill off.
TEST_F(DrawSheetTest, ApplyChangedAttributesCopiesTheFlaggedFields) {
    TLDrawRectangle rect;
    PlainRectangleAttributes(&rect);
    TLDlgDrawSheet sheet(u"도형 속성 지정");
    TLGrapAtt att;
    PlainRectangleAttributes(&att);
    // These values differ from the rectangle's. The second colour and the start arrow are left
    // unflagged below, to show that a difference by itself is not copied.
    att.m_pen.m_nStyle = 9;
    att.m_pen.m_crLine = RGB(255, 0, 0);
    att.m_pen.m_crSecond = RGB(0, 0, 255);
    att.m_brush.m_nPattern = 0;
    att.m_shade.m_nOffsetX = att.m_shade.m_nOffsetY = 40;
    att.m_shade.m_bShown = 1;
    att.m_nStartArrow = 3;
    const int kind = 2;
    sheet.SetAttributes(att, &kind, 0);
    // Flags set by hand stand in for the user's choices, so no dialog is needed.
    for (int word : {ACW_PEN_STYLE, ACW_LINE_COLOR, ACW_FILL_PATTERN, ACW_SHADE_OFFSET})
        sheet.m_change.Set(word);
    sheet.ApplyChangedAttributes(&rect);
    EXPECT_EQ(rect.m_pen.m_nStyle, 9);
    EXPECT_EQ(rect.m_pen.m_crLine, RGB(255, 0, 0));
    EXPECT_EQ(rect.m_pen.m_crSecond, RGB(255, 255, 255)) << "second colour not flagged";
    EXPECT_EQ(rect.m_brush.m_nPattern, 0);
    // ACW_FILL_KIND was not flagged: the kind goes to 0 because the copied pattern is 0.
    EXPECT_EQ(rect.m_brush.m_nFillKind, 0);
    EXPECT_EQ(rect.m_shade.m_nOffsetX, 40);
    // The shown flag comes along with ACW_SHADE_OFFSET, though ACW_SHADE_KIND is not flagged.
    EXPECT_EQ(rect.m_shade.m_bShown, 1);
    EXPECT_EQ(rect.m_nStartArrow, 0) << "arrows not flagged";
}
