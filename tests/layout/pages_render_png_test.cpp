// A whole page rendered to pixels and written as PNG: two columns, a header and a footer, a bordered
// and shaded paragraph and Hangul text. The pixels are probed rather than compared with a golden
// image: ink where the lines are, paper elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "layout/pages_fixture.h"
#include "layout/typesetter.h"
#include "model/base/mem_helpers.h"
#include "model/document/frame_list.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "platform/win/png_io.h"

namespace {

const COLORREF kShade = RGB(0xD0, 0xE0, 0xF0);

// A paragraph of count Hangul syllables from code on (a space every seventh node), to be typeset.
TLLine* HangulParagraph(WORD code, int count, WORD para) {
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    for (int i = 0; i < count; ++i)
        nodes->Add(TLCharNode{NODE_CHAR, 0, 0, i % 7 == 6 ? DWORD(CODE_SPACE) : DWORD(code + i % 90)});
    nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
    line->m_nParaAtt = para;
    line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
    return line;
}

// A text frame of kind at rect holding paragraphs of {count, paragraph attribute}.
TLFrame* TextFrame(DrawDoc& d, TLFrameList* list, TLFrame* frame, RECT rect,
                   std::initializer_list<std::pair<int, WORD>> paragraphs) {
    TLLineList* text = new TLLineList;
    WORD code = 0xB0A1;
    for (const auto& p : paragraphs) {
        text->AddTail(HangulParagraph(code, p.first, p.second));
        code = WORD(code + 0x100);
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

// The device box of a laid-out line from its first node to its end, above its baseline.
RECT LineBox(const TLFrame* frame, const TLLine* line) {
    const int count = line->GetCharCount();
    const int baseline = frame->m_rect.top + line->m_nY;
    return RECT{Px(frame->m_rect.left + int(line->m_XPos[0])), Px(baseline - line->m_nAscent),
                Px(frame->m_rect.left + int(line->m_XPos[count])), Px(baseline) + 1};
}

// The frame's laid-out lines.
std::vector<TLLine*> LaidOutLines(TLFrame* frame) {
    std::vector<TLLine*> out;
    for (TLLine* l = frame->GetFirstLine(); l; l = frame->GetLineList()->GetNext(l))
        if (l->m_nY > 0 && l->GetCharCount() > 1) out.push_back(l);
    return out;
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
    const WORD boxedPara = d.doc.m_pParaAttArray->FindOrAdd(&boxed);

    // Columns of 4500 twips with a gutter of 600 between them; the text is typeset, then drawn.
    TLFrame* left = TextFrame(d, d.page->m_pBodyFrames, new TLFrame(FRAME_BODY),
                              RECT{1200, 1800, 5700, 15000}, {{500, 0}, {300, boxedPara}, {700, 0}});
    // The right column takes what does not fit into the left one.
    TLFrame* right =
        TextFrame(d, d.page->m_pBodyFrames, new TLFrame(FRAME_BODY), RECT{6300, 1800, 10800, 15000}, {});
    TLFrame* header = TextFrame(d, d.page->m_pAreaFrames, d.doc.NewFrame(FRAME_HEADER),
                                RECT{1200, 600, 10800, 1400}, {{10, 0}});
    TLFrame* footer = TextFrame(d, d.page->m_pAreaFrames, d.doc.NewFrame(FRAME_FOOTER),
                                RECT{1200, 15400, 10800, 16200}, {{10, 0}});
    for (TLFrame* f : {left, header, footer}) TE::Reformat(&d.doc, f->GetFirstLine(), nullptr);
    for (TLFrame* f : {left, right, header, footer}) ASSERT_FALSE(LaidOutLines(f).empty());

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
    for (TLFrame* f : {left, right, header, footer})
        for (TLLine* line : LaidOutLines(f)) EXPECT_GT(CountOther(*s, LineBox(f, line), white), 20);

    // Paper: the gutter, the space under the right column's text, the margins.
    EXPECT_EQ(CountOther(*s, RECT{Px(5700) + 3, Px(1800), Px(6300) - 3, Px(15000)}, white), 0);
    const RECT lastRight = LineBox(right, LaidOutLines(right).back());
    EXPECT_EQ(CountOther(*s, RECT{Px(6300), lastRight.bottom + 4, Px(10800), Px(15000)}, white), 0);
    EXPECT_EQ(CountOther(*s, RECT{2, 2, Px(1200) - 3, 1120}, white), 0);

    // The boxed paragraph is shaded between its glyphs; the plain one before it is not.
    int shaded = 0, plain = 0;
    for (TLLine* line : LaidOutLines(left)) {
        const RECT box = LineBox(left, line);
        const int area = (box.right - box.left) * (box.bottom - box.top);
        const int shade = area - CountOther(*s, box, ColorToPixel(kShade));
        if (line->m_nParaAtt == boxedPara) {
            EXPECT_GT(shade, area / 3);
            ++shaded;
        } else {
            EXPECT_EQ(shade, 0);
            ++plain;
        }
    }
    EXPECT_GT(shaded, 1);
    EXPECT_GT(plain, 1);
    DeleteObject(bitmap);
}
