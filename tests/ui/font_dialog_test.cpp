// The font dialog run modally: undecided fields stay undecided, find mode's plain box, the preview's
// placement of the samples, width ratios, the same face for Latin text, Cancel, and a mixed selection.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/edit_doc.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att_array.h"
#include "model/settings/app_env.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi_device.h"
#include "res/font_ids.h"
#include "ui/dlg_font.h"
#include "ui/font_combo.h"
#include "ui/font_preview.h"
#include "ui_test.h"

namespace {

TLTextAtt Att(WORD size, WORD style = 0) {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    att.m_wHanSize = att.m_wLatSize = size;
    att.m_wStyle = style;
    return att;
}

UINT Check(HWND hDlg, int id) {
    return UINT(SendDlgItemMessageW(hDlg, id, BM_GETCHECK, 0, 0));
}

// A click on the button, handled before this returns.
void FontDialogPress(HWND hDlg, int id) {
    SendDlgItemMessageW(hDlg, id, BM_CLICK, 0, 0);
}

std::u16string FontDialogText(HWND hDlg, int id) {
    WCHAR text[64] = {};
    GetDlgItemTextW(hDlg, id, text, 64);
    return text;
}

class FontDialogTest : public UiTest {
  protected:
    FontDialogTest() { InitInstalledFonts(); }
    ~FontDialogTest() override { g_AppEnv.SetByte(ENV_FONT_OPTION, m_bySameFont); }

    // Runs the dialog with a script that ends by pressing the button.
    INT_PTR Run(const std::function<void(HWND)>& script, int button = IDOK) {
        m_driver.Queue([&, button](HWND hDlg) {
            script(hDlg);
            FontDialogPress(hDlg, button);
        });
        return m_dlg.DoModal();
    }

    TLDlgFont m_dlg;
    DialogDriver m_driver;
    BYTE m_bySameFont = g_AppEnv.GetByte(ENV_FONT_OPTION);
};

}  // namespace

// Bold differs over the selection: its box shows undecided and OK leaves it undecided, while the
// other boxes come back decided.
TEST_F(FontDialogTest, MixedBoldStaysUndecided) {
    m_dlg.m_att = Att(200, TS_UNDERLINE);
    m_dlg.m_dwMask = FONTDLG_MASK_ALL & ~FONTDLG_MASK_BOLD;
    UINT bold = 99, underline = 99, plain = 99;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  bold = Check(hDlg, IDC_FONT_BOLD);
                  underline = Check(hDlg, IDC_FONT_UNDERLINE);
                  plain = Check(hDlg, IDC_FONT_PLAIN);
              }),
              IDOK);
    EXPECT_EQ(bold, UINT(BST_INDETERMINATE));
    EXPECT_EQ(underline, UINT(BST_CHECKED));
    EXPECT_EQ(plain, UINT(BST_UNCHECKED));
    EXPECT_EQ(m_dlg.m_dwMask & FONTDLG_MASK_BOLD, 0u);
    EXPECT_NE(m_dlg.m_dwMask & FONTDLG_MASK_UNDERLINE, 0u);
    EXPECT_EQ(m_dlg.m_att.m_wStyle & (TS_BOLD | TS_UNDERLINE), TS_UNDERLINE);
}

// Clicking an undecided box decides it: checked, and two-state from then on.
TEST_F(FontDialogTest, ClickingAnUndecidedBoxChecksIt) {
    m_dlg.m_att = Att(200);
    m_dlg.m_dwMask = FONTDLG_MASK_ALL & ~(FONTDLG_MASK_BOLD | FONTDLG_MASK_PLAIN);
    std::vector<UINT> states;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  for (int i = 0; i < 2; ++i) {
                      FontDialogPress(hDlg, IDC_FONT_BOLD);
                      states.push_back(Check(hDlg, IDC_FONT_BOLD));
                  }
                  FontDialogPress(hDlg, IDC_FONT_BOLD);
              }),
              IDOK);
    EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
    EXPECT_NE(m_dlg.m_dwMask & FONTDLG_MASK_BOLD, 0u);
    EXPECT_EQ(m_dlg.m_att.m_wStyle & TS_BOLD, TS_BOLD);
}

// In find mode "보통체" goes checked, undecided, checked; undecided leaves the other boxes alone.
TEST_F(FontDialogTest, FindModePlainBoxCycles) {
    m_dlg.m_bFindMode = TRUE;
    m_dlg.m_att = Att(200);
    m_dlg.m_dwMask = 0;
    std::vector<UINT> plain;
    UINT italic = 99, boldAfterUndecided = 99;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  for (int i = 0; i < 3; ++i) {
                      FontDialogPress(hDlg, IDC_FONT_PLAIN);
                      plain.push_back(Check(hDlg, IDC_FONT_PLAIN));
                      if (i == 0) {
                          // Checked plain cleared the others; bold then checked unchecks plain.
                          italic = Check(hDlg, IDC_FONT_ITALIC);
                          FontDialogPress(hDlg, IDC_FONT_BOLD);
                          plain.push_back(Check(hDlg, IDC_FONT_PLAIN));
                          FontDialogPress(hDlg, IDC_FONT_PLAIN);
                          plain.push_back(Check(hDlg, IDC_FONT_PLAIN));
                      }
                      if (i == 1) boldAfterUndecided = Check(hDlg, IDC_FONT_BOLD);
                  }
              }),
              IDOK);
    EXPECT_EQ(italic, UINT(BST_UNCHECKED));
    // checked; bold unchecks it; checked (bold cleared); undecided; checked
    EXPECT_EQ(plain,
              (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE, BST_CHECKED}));
    EXPECT_EQ(boldAfterUndecided, UINT(BST_UNCHECKED));
}

// Ratios: 300 is written back as 250; an empty edit keeps the ratio undecided.
TEST_F(FontDialogTest, WidthRatios) {
    m_dlg.m_att = Att(200);
    m_dlg.m_att.m_byHanRatio = 0;
    m_dlg.m_att.m_byLatRatio = 80;
    m_dlg.m_dwMask = FONTDLG_MASK_ALL & ~FONTDLG_MASK_LATIN_RATIO;
    std::u16string shownHan, shownLat, written;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  shownHan = FontDialogText(hDlg, IDC_FONT_HANGUL_RATIO);
                  shownLat = FontDialogText(hDlg, IDC_FONT_LATIN_RATIO);
                  SetDlgItemTextW(hDlg, IDC_FONT_HANGUL_RATIO, u"300");
                  written = FontDialogText(hDlg, IDC_FONT_HANGUL_RATIO);
              }),
              IDOK);
    EXPECT_EQ(shownHan, u"100");
    EXPECT_EQ(shownLat, u"");
    EXPECT_EQ(written, u"250");
    EXPECT_EQ(m_dlg.m_att.m_byHanRatio, 250);
    EXPECT_NE(m_dlg.m_dwMask & FONTDLG_MASK_HANGUL_RATIO, 0u);
    EXPECT_EQ(m_dlg.m_dwMask & FONTDLG_MASK_LATIN_RATIO, 0u);
    EXPECT_EQ(m_dlg.m_att.m_byLatRatio, 80);
}

// With the same-face setting a Hangul face chosen is also the Latin face; without it, it is not.
TEST_F(FontDialogTest, HangulFaceForLatinText) {
    int count = 0;
    const TLFontEntry* hangul = GetInstalledFaces(FONTLIST_HANGUL, &count);
    ASSERT_TRUE(hangul && count > 1);
    for (BYTE same : {BYTE(1), BYTE(0)}) {
        g_AppEnv.SetByte(ENV_FONT_OPTION, same);
        TLDlgFont dlg;
        dlg.m_att = Att(200);
        dlg.m_dwMask = FONTDLG_MASK_ALL & ~(FONTDLG_MASK_HANGUL_FACE | FONTDLG_MASK_LATIN_FACE);
        std::u16string latinShown;
        m_driver.Queue([&](HWND hDlg) {
            auto* faces = dynamic_cast<CTalFontCombo*>(
                CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_FONT_HANGUL_FACE)));
            ASSERT_TRUE(faces);
            faces->SetCurSel(1);
            SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FONT_HANGUL_FACE, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(faces->m_hWnd));
            latinShown = FontDialogText(hDlg, IDC_FONT_LATIN_FACE);
            FontDialogPress(hDlg, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(dlg.m_hangulFace.IsSameFace(hangul[1])) << int(same);
        EXPECT_NE(dlg.m_dwMask & FONTDLG_MASK_HANGUL_FACE, 0u);
        if (same) {
            EXPECT_EQ(latinShown, std::u16string(hangul[1].m_logFont.lfFaceName));
            EXPECT_TRUE(dlg.m_latinFace.IsSameFace(hangul[1]));
            EXPECT_NE(dlg.m_dwMask & FONTDLG_MASK_LATIN_FACE, 0u);
        } else {
            EXPECT_EQ(latinShown, u"");
            EXPECT_EQ(dlg.m_dwMask & FONTDLG_MASK_LATIN_FACE, 0u);
        }
    }
}

// The pickers' choices are the colours; checking "바탕 색" enables the background picker and decides
// the background colour with it.
TEST_F(FontDialogTest, ColoursAndBackground) {
    m_dlg.m_att = Att(200);
    m_dlg.m_att.m_crBack = 0x123456;
    m_dlg.m_dwMask = FONTDLG_MASK_ALL & ~(FONTDLG_MASK_TEXT_COLOR | FONTDLG_MASK_BACK_COLOR);
    bool before = true, after = false;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  auto notify = [&](int id, LONG_PTR value) {
                      NMVALUE record{{GetDlgItem(hDlg, id), UINT_PTR(id), NM_CLICK}, value};
                      SendMessageW(hDlg, WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&record));
                  };
                  notify(IDC_FONT_TEXT_COLOR, 0x00FF00);
                  notify(IDC_FONT_BACK_COLOR, -1);
                  before = IsWindowEnabled(GetDlgItem(hDlg, IDC_FONT_BACK_COLOR));
                  FontDialogPress(hDlg, IDC_FONT_BACK_ON);
                  after = IsWindowEnabled(GetDlgItem(hDlg, IDC_FONT_BACK_COLOR));
              }),
              IDOK);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(m_dlg.m_att.m_crText, 0x00FF00u);
    EXPECT_EQ(m_dlg.m_att.m_crBack, 0x123456u);
    EXPECT_EQ(m_dlg.m_att.m_byBackOn, 1);
    EXPECT_EQ(m_dlg.m_dwMask & (FONTDLG_MASK_TEXT_COLOR | FONTDLG_MASK_BACK_COLOR | FONTDLG_MASK_BACK_FLAG),
              DWORD(FONTDLG_MASK_TEXT_COLOR | FONTDLG_MASK_BACK_COLOR | FONTDLG_MASK_BACK_FLAG));
}

// Cancel gives back what was given, whatever was changed on the way.
TEST_F(FontDialogTest, CancelChangesNothing) {
    const TLTextAtt given = Att(300, TS_ITALIC);
    m_dlg.m_att = given;
    m_dlg.m_dwMask = FONTDLG_MASK_ALL & ~FONTDLG_MASK_SCRIPT;
    ASSERT_EQ(Run(
                  [&](HWND hDlg) {
                      FontDialogPress(hDlg, IDC_FONT_BOLD);
                      SetDlgItemTextW(hDlg, IDC_FONT_LATIN_RATIO, u"50");
                      auto* sizes = dynamic_cast<CTalFontSizeCombo*>(
                          CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_FONT_HANGUL_SIZE)));
                      ASSERT_TRUE(sizes);
                      sizes->SetCurSel(0);
                      SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FONT_HANGUL_SIZE, CBN_SELENDOK),
                                   reinterpret_cast<LPARAM>(sizes->m_hWnd));
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_TRUE(m_dlg.m_att.IsSame(given));
    EXPECT_EQ(m_dlg.m_dwMask, FONTDLG_MASK_ALL & ~FONTDLG_MASK_SCRIPT);
}

// At 96 dpi a 72-point pair shows both samples, the Hangul one above the middle and the Latin one
// below; at 80 points (107 pixels) only the Hangul sample, centred in the whole item.
TEST(FontPreview, SamplesSplitAtAHundredPixels) {
    const TLFontEntry face = TLFontEntry::Make(u"Arial");
    const RECT item = {0, 0, 400, 100};
    struct Case {
        WORD size;
        bool latin;
        const char* hangulRect;
    };
    const Case cases[] = {{1440, true, "{0,0,400,46}"}, {1600, false, "{0,0,400,100}"}};
    for (const Case& c : cases) {
        HDC dc = GdiCreateRecordingDC(400, 100);
        DrawFontPreview(dc, item, Att(c.size), face, face, 96);
        const std::string rec = GdiTakeRecording(dc);
        DeleteDC(dc);
        EXPECT_NE(rec.find(std::string("DrawTextW(\"가나다라마바사아\", ") + c.hangulRect + ", 0x35)"),
                  std::string::npos)
            << c.size << "\n"
            << rec;
        EXPECT_EQ(rec.find("DrawTextW(\"AaBbCcDdEeFfGgHh\", {0,52,400,100}, 0x35)") != std::string::npos,
                  c.latin)
            << c.size << "\n"
            << rec;
    }
}

// The font command's run on a selection of plain and bold text: bold undecided until "굵은체" is
// clicked, then decided and set.
TEST_F(FontDialogTest, MixedSelectionMadeBold) {
    EditDoc d;
    TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
    const TLTextAtt plainAtt = Att(200);
    const WORD plain = d.doc.m_pTextAttArray->FindOrAdd(&plainAtt);
    const TLTextAtt boldAtt = Att(200, TS_BOLD);
    const WORD bold = d.doc.m_pTextAttArray->FindOrAdd(&boldAtt);
    for (int i = 0; i < 4; ++i) line->GetNodeAt(i)->attr = i < 2 ? plain : bold;
    d.Select(line, 0, line, 4);
    TLTextAttChange state;
    state.m_dwMask = TAM_ALL;
    d.Op()->GetCurCharAtt(&state, TRUE);
    ASSERT_EQ(state.m_dwMask & TAM_BOLD, 0u);

    m_dlg.m_att = state.m_att;
    m_dlg.m_dwMask = state.m_dwMask;
    UINT shown = 99;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  shown = Check(hDlg, IDC_FONT_BOLD);
                  FontDialogPress(hDlg, IDC_FONT_BOLD);
              }),
              IDOK);
    EXPECT_EQ(shown, UINT(BST_INDETERMINATE));
    EXPECT_NE(m_dlg.m_dwMask & 0x20u, 0u);
    EXPECT_NE(m_dlg.m_att.m_wStyle & 0x8000, 0);
}

// A size typed into either size box and left with Tab, keys through the input queue: with the same
// face (and size) for Latin text both boxes then show the size alike, whole sizes without a ".0";
// without it the other box keeps its size.
TEST_F(FontDialogTest, TypedSizeShowsAlikeInBothBoxesAfterTab) {
    struct Case {
        BYTE same;
        int box;
        const char* keys;
        const char16_t* hangul;
        const char16_t* latin;
    };
    const Case cases[] = {
        {1, IDC_FONT_HANGUL_SIZE, "20", u"20", u"20"},   {1, IDC_FONT_HANGUL_SIZE, "20.5", u"20.5", u"20.5"},
        {1, IDC_FONT_HANGUL_SIZE, "21.0", u"21", u"21"}, {0, IDC_FONT_LATIN_SIZE, "20", u"10", u"20"},
        {0, IDC_FONT_HANGUL_SIZE, "9.5", u"9.5", u"10"},
    };
    for (const Case& c : cases) {
        g_AppEnv.SetByte(ENV_FONT_OPTION, c.same);
        TLDlgFont dlg;
        dlg.m_att = Att(200);
        dlg.m_dwMask = FONTDLG_MASK_ALL;
        std::u16string hangul, latin;
        m_driver.Queue([&](HWND hDlg) {
            DialogDriver::Click(GetDlgItem(hDlg, c.box));
            DialogDriver::Key(VK_END);
            DialogDriver::Key(VK_HOME, true);
            for (const char* k = c.keys; *k; ++k) DialogDriver::Key(*k == '.' ? VK_OEM_PERIOD : UINT(*k));
            DialogDriver::Key(VK_TAB);
            DialogDriver::Then([&, hDlg] {
                hangul = FontDialogText(hDlg, IDC_FONT_HANGUL_SIZE);
                latin = FontDialogText(hDlg, IDC_FONT_LATIN_SIZE);
                DialogDriver::Key(VK_RETURN);
            });
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.keys;
        EXPECT_EQ(hangul, c.hangul) << c.keys;
        EXPECT_EQ(latin, c.latin) << c.keys;
    }
}

namespace {

// The widths of the rows of a screen rectangle that hold text-coloured pixels, top to bottom.
std::vector<int> FontDialogInkRows(RECT r) {
    HDC hdc = GetDC(nullptr);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    std::vector<int> rows;
    for (int y = r.top; y < r.bottom; ++y) {
        int width = 0;
        for (int x = r.left; x < r.right; ++x) width += GetPixel(hdc, x, y) == ink;
        if (width) rows.push_back(width);
    }
    ReleaseDC(nullptr, hdc);
    return rows;
}

}  // namespace

// The spin buttons of the width ratios show an arrow in each half, the upper one pointing up, and the
// face and size boxes an arrow pointing down on their buttons, in the pixels of the screen.
TEST_F(FontDialogTest, SpinAndDropButtonsShowTheirArrows) {
    m_dlg.m_att = Att(200);
    struct Seen {
        int id;
        std::vector<int> upper, lower;
    };
    std::vector<Seen> seen;
    ASSERT_EQ(Run([&](HWND hDlg) {
                  UpdateWindow(hDlg);
                  for (int id : {IDC_FONT_HANGUL_RATIO_SPIN, IDC_FONT_LATIN_RATIO_SPIN, IDC_FONT_HANGUL_FACE,
                                 IDC_FONT_HANGUL_SIZE, IDC_FONT_LATIN_FACE, IDC_FONT_LATIN_SIZE}) {
                      RECT r;
                      GetWindowRect(GetDlgItem(hDlg, id), &r);
                      const bool spin = id == IDC_FONT_HANGUL_RATIO_SPIN || id == IDC_FONT_LATIN_RATIO_SPIN;
                      // Inside the buttons' edges; a combo's button is the square at its right end.
                      if (!spin) r.left = r.right - (r.bottom - r.top);
                      InflateRect(&r, -2, -2);
                      const int middle = (r.top + r.bottom) / 2;
                      if (spin)
                          seen.push_back({id, FontDialogInkRows({r.left, r.top, r.right, middle - 1}),
                                          FontDialogInkRows({r.left, middle + 1, r.right, r.bottom})});
                      else
                          seen.push_back({id, {}, FontDialogInkRows(r)});
                  }
              }),
              IDOK);
    for (const Seen& s : seen) {
        const bool spin = s.id == IDC_FONT_HANGUL_RATIO_SPIN || s.id == IDC_FONT_LATIN_RATIO_SPIN;
        if (spin) {
            ASSERT_GE(s.upper.size(), 2u) << s.id;
            EXPECT_LT(s.upper.front(), s.upper.back()) << s.id;
        }
        ASSERT_GE(s.lower.size(), 2u) << s.id;
        EXPECT_GT(s.lower.front(), s.lower.back()) << s.id;
    }
}

// A face the text has that the system lacks is shown by name in its box, listed once, and OK keeps
// it; an installed face is selected where the list has it, and nothing is added.
TEST_F(FontDialogTest, FaceNotInstalledShowsByName) {
    int count = 0;
    const TLFontEntry* hangul = GetInstalledFaces(FONTLIST_HANGUL, &count);
    ASSERT_TRUE(hangul && count > 1);
    struct Case {
        TLFontEntry face;
        LRESULT added;
    };
    const Case cases[] = {{TLFontEntry::Make(u"없는옛체"), 1}, {hangul[1], 0}};
    for (const Case& c : cases) {
        TLDlgFont dlg;
        dlg.m_att = Att(200);
        dlg.m_hangulFace = dlg.m_latinFace = c.face;
        std::u16string hangulShown, latinShown;
        LRESULT hangulItems = 0, latinItems = 0, latinItemsAgain = 0;
        m_driver.Queue([&](HWND hDlg) {
            hangulShown = FontDialogText(hDlg, IDC_FONT_HANGUL_FACE);
            latinShown = FontDialogText(hDlg, IDC_FONT_LATIN_FACE);
            hangulItems = SendDlgItemMessageW(hDlg, IDC_FONT_HANGUL_FACE, CB_GETCOUNT, 0, 0);
            latinItems = SendDlgItemMessageW(hDlg, IDC_FONT_LATIN_FACE, CB_GETCOUNT, 0, 0);
            // Selecting it again lists it no second time.
            if (auto* faces = dynamic_cast<CTalFontCombo*>(
                    CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_FONT_LATIN_FACE))))
                faces->SelectFont(&c.face);
            latinItemsAgain = SendDlgItemMessageW(hDlg, IDC_FONT_LATIN_FACE, CB_GETCOUNT, 0, 0);
            FontDialogPress(hDlg, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const std::u16string name = c.face.m_logFont.lfFaceName;
        EXPECT_EQ(hangulShown, name);
        EXPECT_EQ(latinShown, name);
        EXPECT_EQ(hangulItems, count + c.added) << c.added;
        EXPECT_EQ(latinItemsAgain, latinItems) << c.added;
        EXPECT_TRUE(dlg.m_hangulFace.IsSameFace(c.face)) << c.added;
        EXPECT_TRUE(dlg.m_latinFace.IsSameFace(c.face)) << c.added;
    }
}
