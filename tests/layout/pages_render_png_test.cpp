// A whole page rendered to pixels and written as PNG: two columns, a header and a footer, a bordered
// and shaded paragraph and Hangul text. The pixels are probed rather than compared with a golden
// image: ink where the lines are, paper elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "layout/pages_fixture.h"
#include "model/frame_list.h"
#include "model/mem_helpers.h"
#include "model/para_att.h"
#include "model/para_att_array.h"
#include "platform/win/png_io.h"

namespace {

const int kStep = 200;     // twips between characters: a 10 pt Hangul syllable
const int kLineGap = 360;  // twips from one baseline to the next
const int kAscent = 260;   // line height above the baseline
const COLORREF kShade = RGB(0xD0, 0xE0, 0xF0);

// count Hangul syllables from code on (a space every seventh node), laid out by hand.
TLLine* HangulLine(WORD code, int count, int y, WORD para, BYTE paraFlags) {
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    for (int i = 0; i < count; ++i)
        nodes->Add(TLCharNode{NODE_CHAR, 0, 0, i % 7 == 6 ? DWORD(CODE_SPACE) : DWORD(code + i)});
    line->m_nParaAtt = para;
    line->m_byFlags[0] |= paraFlags;
    LayLineEvenly(line, y, kAscent, 0, kStep);
    return line;
}

// A text frame of kind at rect whose lines (count characters each) start with a baseline at
// firstY; the lines of para2 (from line index from2) form the second paragraph.
TLFrame* TextFrame(DrawDoc& d, TLFrameList* list, TLFrame* frame, RECT rect, int lines, int count, WORD para2,
                   int from2) {
    TLLineList* text = new TLLineList;
    for (int i = 0; i < lines; ++i) {
        const bool second = from2 >= 0 && i >= from2;
        BYTE flags = 0;
        if (i == 0 || i == from2) flags |= LINE_PARA_START;
        if (i == lines - 1 || i == from2 - 1) flags |= LINE_PARA_END;
        text->AddTail(
            HangulLine(WORD(0xB0A1 + i), count, kAscent + 40 + i * kLineGap, second ? para2 : 0, flags));
    }
    d.AddFrame(list, frame, text);
    frame->m_rect = rect;
    return frame;
}

int Px(int twips) {
    return MulDiv(twips, 96, 1440);
}

// Pixels in [left, right) x [top, bottom) that differ from colour.
int CountOther(const GdiSurface& s, RECT r, uint32_t colour) {
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, s.m_cy); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, s.m_cx); ++x)
            if ((s.Row(y)[x] & 0xFFFFFF) != colour) ++n;
    return n;
}

// The device box of a laid-out line of frame (its ink lies between baseline - ascent and baseline).
RECT LineBox(const TLFrame* frame, int index, int count) {
    const int baseline = frame->m_rect.top + kAscent + 40 + index * kLineGap;
    return RECT{Px(frame->m_rect.left), Px(baseline - kAscent), Px(frame->m_rect.left + count * kStep),
                Px(baseline) + 1};
}

}  // namespace

TEST(PagesRendering, TwoColumnPageWithHeaderFooterAndHangulRendersToPng) {
    DrawDoc d;
    d.scale.m_ViewOption.Set(VO_HEADERS, 1);
    d.scale.m_ViewOption.Set(VO_FOOTERS, 1);
    TLParaAtt boxed;
    TLParaAtt::SetDefault(&boxed);
    boxed.m_lineBlock.m_byBorderSides = 0x0F;
    boxed.m_lineBlock.m_byBorderStyle = 1;
    boxed.m_lineBlock.m_nBorderWidth = 15;
    boxed.m_lineBlock.m_crBorder = RGB(0, 0, 0);
    boxed.m_lineBlock.m_byShadePattern = 2;  // solid
    boxed.m_lineBlock.m_crShadeFore = kShade;
    const WORD boxedPara = d.doc.m_pParaAtts->FindOrAdd(&boxed);

    // Columns of 4500 twips with a gutter of 600 between them.
    TLFrame* left = TextFrame(d, d.page->m_pBodyFrames, new TLFrame(FRAME_BODY),
                              RECT{1200, 1800, 5700, 15000}, 20, 22, boxedPara, 8);
    TLFrame* right = TextFrame(d, d.page->m_pBodyFrames, new TLFrame(FRAME_BODY),
                               RECT{6300, 1800, 10800, 15000}, 12, 22, 0, -1);
    TLFrame* header = TextFrame(d, d.page->m_pAreaFrames, d.doc.NewFrame(FRAME_HEADER),
                                RECT{1200, 600, 10800, 1400}, 1, 10, 0, -1);
    TLFrame* footer = TextFrame(d, d.page->m_pAreaFrames, d.doc.NewFrame(FRAME_FOOTER),
                                RECT{1200, 15400, 10800, 16200}, 1, 10, 0, -1);

    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 794, 1123);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    RECT all{0, 0, 794, 1123};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CDC dc;
    dc.Attach(hdc);
    d.page->Draw(&dc, &d.scale, false, true);
    dc.Detach();
    SelectObject(hdc, old);
    DeleteDC(hdc);

    const GdiSurface* s = GdiGetBitmapSurface(bitmap);
    ASSERT_NE(s, nullptr);
    const std::string path = (std::filesystem::temp_directory_path() / "pages_render_test.png").string();
    EXPECT_TRUE(WriteSurfacePng(*s, path));
    std::remove(path.c_str());

    const uint32_t white = 0xFFFFFF;
    for (int i : {0, 5, 19}) EXPECT_GT(CountOther(*s, LineBox(left, i, 22), white), 20) << "left line " << i;
    for (int i : {0, 11}) EXPECT_GT(CountOther(*s, LineBox(right, i, 22), white), 20) << "right line " << i;
    EXPECT_GT(CountOther(*s, LineBox(header, 0, 10), white), 20);
    EXPECT_GT(CountOther(*s, LineBox(footer, 0, 10), white), 20);

    // Paper: the gutter, the space under the right column's text, the margins.
    EXPECT_EQ(CountOther(*s, RECT{Px(5700) + 3, Px(1800), Px(6300) - 3, Px(15000)}, white), 0);
    EXPECT_EQ(CountOther(*s, RECT{Px(6300), Px(1800 + 13 * kLineGap), Px(10800), Px(15000)}, white), 0);
    EXPECT_EQ(CountOther(*s, RECT{2, 2, Px(1200) - 3, 1120}, white), 0);

    // The boxed paragraph is shaded between its glyphs; the plain one before it is not.
    RECT boxedLine = LineBox(left, 10, 22);
    EXPECT_LT(CountOther(*s, boxedLine, ColorToPixel(kShade)), (boxedLine.right - boxedLine.left) * 12);
    RECT plainLine = LineBox(left, 2, 22);
    EXPECT_EQ(CountOther(*s, plainLine, ColorToPixel(kShade)),
              (plainLine.right - plainLine.left) * (plainLine.bottom - plainLine.top));
    DeleteObject(bitmap);
}
