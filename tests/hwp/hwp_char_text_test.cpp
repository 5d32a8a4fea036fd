// The characters of HWP documents as they open: Hangul syllables beyond KS X 1001's 2,350, Hanja
// beyond its 4,888 and codes that stand for nothing, and the symbols of the HWP set's own area, each
// drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/page_shot.h"
#include "hwp/hwp_open.h"
#include "hwp/hwp_shapes.h"

namespace {

using hwptest::Document;
using hwptest::Para;

class HwpCharText : public HwpOpenTest {};

Para CodesPara(std::initializer_list<uint16_t> codes) {
    Para p;
    for (uint16_t c : codes) p.Code(c);
    return p.End();
}

}  // namespace

// Every Hangul syllable comes in as itself, code page 949's extended ones included; extended Hanja
// and codes no character stands for come in as the mark, never as letters or other syllables.
TEST_F(HwpCharText, SyllablesBeyondKsAndCodesWithoutCharacter) {
    const std::vector<Para> paras = {
        Para().Text("가 쌰 똠 햏 뷁").End(),
        CodesPara({0x4000, ' ', 0x5318, 0x5B00, 0x7FFF, ' ', 'A'}),
        CodesPara({0x3900, 0x3C00, 0x1F58, 0x0300, 0x0090}),
        CodesPara({0x2E00, 0x2E10, 0x2E11, 0x2E12, 0x3366, 0x87C1}),
    };
    CTalDoc* doc = Open(Document(), paras);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "가 쌰 똠 햏 뷁\n伽 〓〓〓 A\n〓〓〓〓〓\n〓〓〓〓〓〓\n");
}

// Symbols the HWP set keeps outside its KS rows come in as the KS X 1001 symbols and draw: the page
// that holds only them is not blank.
TEST_F(HwpCharText, SymbolsOfTheHwpSetDraw) {
    struct Case {
        std::initializer_list<uint16_t> codes;
        const char* text;
    } cases[] = {
        {{0x205A, 0x2530, 0x2543}, "○●◎"}, {{0x2192, 0x2190, 0x203B}, "→←※"},
        {{0x2C21, 0x2C22, 0x36E7}, "ⓐⓑ①"}, {{0x2C40, 0x2B80, 0x3711}, "㉠㉮㈀"},
        {{0x2F00, 0x2F06, 0x2F20}, "□■◇"}, {{0x00B1, 0x00D7, 0x2260}, "±×≠"},
        {{0x0521, 0x0541, 0x0710}, "ΑαА"}, {{0x2E01, 0x2E05, 0x2E07}, "①⑤⑦"},
        {{0x2022, 0x21B3, 0x2F17}, "●└●"}, {{0x2219, 0x2024, 0x2014}, "··―"},
        {{0x2223, 0x2F11, 0x2F14}, "│°°"},
    };
    for (const Case& c : cases) {
        CTalDoc* doc = Open(Document(), {CodesPara(c.codes)});
        ASSERT_NE(doc, nullptr) << c.text;
        EXPECT_EQ(HwpBodyText(doc), std::string(c.text) + "\n");
        PageShot shot(doc);
        EXPECT_GT(shot.DarkAround(150, 110, 80), 10) << c.text;
    }
}

// The small ring among the HWP set's shapes draws small: its ink is a fraction of the circle's.
TEST_F(HwpCharText, SmallRingDrawsSmallerThanTheCircle) {
    // The square around the ink of the first character on the page's first line, in pixels.
    const auto inkSide = [this](uint16_t code) {
        CTalDoc* doc = Open(Document(), {CodesPara({code})});
        if (!doc) return -1;
        PageShot shot(doc);
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        for (int y = 60; y < 140; ++y)
            for (int x = 40; x < 200; ++x) {
                const COLORREF c = shot.Pixel(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        return right < 0 ? 0 : std::max(right - left, bottom - top) + 1;
    };
    const int circle = inkSide(0x205A);
    const int ring = inkSide(0x2F11);
    EXPECT_GT(circle, 8);
    EXPECT_GT(ring, 0);
    EXPECT_LE(ring * 2, circle) << ring << " against " << circle;
}

// The whole symbol area below the KS rows walked through an import: the mark stands only for the
// codes that stand for no character the document can hold, neither in KS X 1001 nor as a look-alike
// of a Unicode character (codes of no known character, and signs of the Unicode blocks that no KS
// character resembles); bullets, dots, dashes and circled digits are not among them.
TEST_F(HwpCharText, SymbolAreaMarksOnlyCodesWithoutCharacter) {
    std::vector<Para> paras;
    for (int row = 0x2000; row < 0x3000; row += 64) {
        Para p;
        for (int c = row; c < row + 64; ++c) p.Code(uint16_t(c));
        paras.push_back(p.End());
    }
    CTalDoc* doc = Open(Document(), paras);
    ASSERT_NE(doc, nullptr);
    const std::string text = HwpBodyText(doc);
    size_t marks = 0;
    for (size_t at = text.find("〓"); at != std::string::npos; at = text.find("〓", at + 1)) ++marks;
    EXPECT_EQ(marks, 3779u);
}

// Latin letters in a narrowed shape draw as wide as the text was laid out with: a run of wide
// letters shows no gaps between them on the screen.
TEST_F(HwpCharText, NarrowedLettersDrawEvenly) {
    hwptest::CharShape narrowed;
    narrowed.size = 237;
    narrowed.ratio = 95;
    narrowed.spacing = -4;
    CTalDoc* doc = Open(Document(), {Para().Rep(narrowed).Text("wwwwwwwwwwww").End()});
    ASSERT_NE(doc, nullptr);
    PageShot shot(doc);
    // The columns of the first line's band with ink, from the run's first to its last.
    std::vector<bool> inked;
    for (int x = 40; x < 400; ++x) {
        bool ink = false;
        for (int y = 85; y < 115 && !ink; ++y) {
            const COLORREF c = shot.Pixel(x, y);
            ink = GetRValue(c) + GetGValue(c) + GetBValue(c) < 700;
        }
        inked.push_back(ink);
    }
    int first = -1, last = -1, gaps = 0;
    for (int i = 0; i < int(inked.size()); ++i) {
        if (!inked[i]) continue;
        if (first < 0) first = i;
        last = i;
    }
    ASSERT_GT(last, first);
    for (int i = first; i <= last; ++i) gaps += !inked[i];
    EXPECT_LE(gaps, 2) << "ink from " << first << " to " << last;
}

// A run whose first character carries a shaded shape and the others flag 1 draws its shading under
// the whole run; so does a run in blue draw blue to its end.
TEST_F(HwpCharText, ShadedAndColouredRunsDraw) {
    hwptest::CharShape bar;
    bar.size = 300;
    bar.shadeRatio = 30;  // black at 30 percent: grey
    bar.attribute = 0x02;
    hwptest::CharShape blue;
    blue.textColor = 1;
    CTalDoc* doc = Open(Document(), {Para().Next(bar).Text("제목 막대 Title bar").End(),
                                     Para().Next(blue).Text("파란 글자 blue text").End()});
    ASSERT_NE(doc, nullptr);
    PageShot shot(doc);
    // The rightmost column of the shading's grey, and of blue ink, on the page's first lines.
    int greyRight = 0, blueRight = 0;
    for (int y = 60; y < 200; ++y) {
        for (int x = 40; x < 500; ++x) {
            const COLORREF c = shot.Pixel(x, y);
            if (c == HwpTint(HwpColor(0), 30)) greyRight = std::max(greyRight, x);
            if (GetBValue(c) > 150 && GetRValue(c) < 100) blueRight = std::max(blueRight, x);
        }
    }
    EXPECT_GT(greyRight, 200);
    EXPECT_GT(blueRight, 180);
}
