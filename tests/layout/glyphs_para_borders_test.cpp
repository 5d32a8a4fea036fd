/*
 * Checks how neighbouring lines of a body frame are grouped into runs for paragraph shading and
 * borders, and what the two drawing passes put out for each run. A test gives six laid-out lines
 * their attributes by index, then either asks the run finders for a run's first and last line or
 * draws through a recording canvas and compares the filtered calls in order. Expected rectangles
 * come from the line box function and the canvas scale, and the drawing tests skip themselves
 * while line boxes are not available.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "glyphs_fixture.h"
#include "layout/line_extents.h"
#include "layout/para_borders.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"

namespace {

// A body frame of six laid-out lines whose paragraph attributes the tests set.
struct BorderDoc : TextDoc {
    TLFrame* frame;
    std::vector<TLLine*> lines;

    BorderDoc() {
        TLPage* page = AddPage();
        frame = AddBody(page, {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"});
        frame->m_rect = {1000, 1000, 3000, 5000};
        int y = 1300;
        // Baselines run 1300, 1600 and so on to 2800, inside the frame's 1000 to 5000, and the
        // step of 300 exceeds the height of 200 so that lines do not overlap. A test takes a line
        // out of the layout by setting its y to -1.
        for (TLLine* line = frame->GetFirstLine(); line; line = line->m_pOwner->GetNext(line), y += 300) {
            line->m_nY = y;
            line->m_nAscent = 200;
            lines.push_back(line);
        }
    }
    static TLParaAtt Para() {
        TLParaAtt att;
        TLParaAtt::SetDefault(&att);
        return att;
    }
    // Lines store an index into the document's attribute array, not the attribute itself. Changing
    // a local TLParaAtt therefore has no effect on a line until it goes through Set again.
    WORD Add(const TLParaAtt& att) { return doc.m_pParaAttArray->FindOrAdd(&att); }
    void Set(int line, const TLParaAtt& att) { lines[size_t(line)]->m_nParaAtt = Add(att); }

    // The device union of two line boxes, or false while line boxes are not available.
    bool Box(GlyphsCanvas& c, int first, int last, RECT* out) {
        RECT a, b;
        // Both boxes must exist, otherwise out stays unwritten. The union is made in twips and
        // converted once, so it is rounded only at its outer edges. Pass the same index twice for
        // a single line.
        if (!TE::GetLineBoxRect(&doc, frame, lines[size_t(first)], &a) ||
            !TE::GetLineBoxRect(&doc, frame, lines[size_t(last)], &b))
            return false;
        UnionRectNoCheck(out, &a, &b);
        c.scale.TwipsToDeviceRect(out, true);
        return true;
    }
};

std::string Rect(const char* name, const RECT& r) {
    return std::string(name) + "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The recorded call of a pattern fill of r: a rectangle without a pen, one pixel larger so that the
// fill reaches r's right and bottom edges.
std::string GlyphsParaBordersFill(const RECT& r) {
    // For r = (10, 20, 50, 60) the recorded call is Rectangle(10, 20, 51, 61).
    return Rect("Rectangle", {r.left, r.top, r.right + 1, r.bottom + 1});
}

TLParaAtt Shaded(BYTE pattern, COLORREF fore, COLORREF back) {
    TLParaAtt att = BorderDoc::Para();
    att.m_lineBlock.m_byShadePattern = pattern;
    att.m_lineBlock.m_crShadeFore = fore;
    att.m_lineBlock.m_crShadeBack = back;
    return att;
}

TEST(GlyphsParaBorders, ShadingRunsJoinEqualShadingAndStopAtLinesNotLaidOut) {
    BorderDoc d;
    TLParaAtt first = Shaded(3, RGB(255, 0, 0), RGB(255, 255, 255));
    TLParaAtt second = first;
    // The different left margin makes this a separate attribute from the first, so the run below
    // joins only if shading values are compared rather than attribute indexes.
    second.m_nLeft = 400;  // another paragraph, same shading
    TLParaAtt bordered = BorderDoc::Para();
    bordered.m_lineBlock.m_byBorderSides = 0x01;
    d.Set(0, first);
    d.Set(1, second);
    d.Set(2, bordered);
    d.Set(3, Shaded(2, RGB(0, 0, 255), 0));
    d.Set(4, Shaded(2, RGB(0, 0, 255), 0));
    d.Set(5, Shaded(2, RGB(0, 0, 255), 0));
    d.lines[4]->m_nY = -1;

    d.frame->m_dwFlags &= ~DWORD(FF_BORDERED_PARAS);
    EXPECT_EQ(TE::FindShadedLine(&d.doc, d.frame, d.lines[0]), d.lines[0]);
    EXPECT_EQ(TE::FindShadingRunEnd(&d.doc, d.frame, d.lines[0]), d.lines[1]);
    EXPECT_FALSE(d.frame->m_dwFlags & FF_BORDERED_PARAS);
    // Passing the bordered paragraph marks the frame for the border pass.
    EXPECT_EQ(TE::FindShadedLine(&d.doc, d.frame, d.lines[2]), d.lines[3]);
    EXPECT_TRUE(d.frame->m_dwFlags & FF_BORDERED_PARAS);
    EXPECT_EQ(TE::FindShadingRunEnd(&d.doc, d.frame, d.lines[3]), d.lines[3]);
    EXPECT_EQ(TE::FindShadedLine(&d.doc, d.frame, d.lines[4]), nullptr);

    // Shading bytes above 16 have no pattern and draw nothing.
    d.Set(0, Shaded(17, RGB(255, 0, 0), 0));
    EXPECT_EQ(TE::FindShadedLine(&d.doc, d.frame, d.lines[0]), d.lines[1]);
}

TEST(GlyphsParaBorders, BorderRunsJoinEqualSidesStyleAndColour) {
    BorderDoc d;
    TLParaAtt box = BorderDoc::Para();
    box.m_lineBlock.m_byBorderSides = 0x0F;
    TLParaAtt other = box;
    other.m_wSpaceBefore = 100;
    TLParaAtt red = box;
    red.m_lineBlock.m_crBorder = RGB(255, 0, 0);
    d.Set(0, BorderDoc::Para());
    d.Set(1, box);
    d.Set(2, other);
    d.Set(3, red);
    d.Set(4, red);
    d.Set(5, BorderDoc::Para());
    EXPECT_EQ(TE::FindBorderedLine(&d.doc, d.frame, d.lines[0]), d.lines[1]);
    EXPECT_EQ(TE::FindBorderRunEnd(&d.doc, d.frame, d.lines[1]), d.lines[2]);
    EXPECT_EQ(TE::FindBorderRunEnd(&d.doc, d.frame, d.lines[3]), d.lines[4]);
    EXPECT_EQ(TE::FindBorderedLine(&d.doc, d.frame, d.lines[5]), nullptr);
}

TEST(GlyphsParaBorders, ConsecutiveParagraphsShareOneShadedBox) {
    BorderDoc d;
    GlyphsCanvas c(&d.doc);
    RECT box;
    if (!d.Box(c, 0, 1, &box)) GTEST_SKIP() << "line boxes are not available yet";
    TLParaAtt first = Shaded(2, RGB(255, 0, 0), RGB(0, 255, 0));
    TLParaAtt second = first;
    second.m_nIndent = 200;
    d.Set(0, first);
    d.Set(1, second);
    d.Set(2, Shaded(1, RGB(255, 0, 0), RGB(0, 0, 255)));
    for (int i = 3; i < 6; ++i) d.Set(i, BorderDoc::Para());
    RECT third;
    ASSERT_TRUE(d.Box(c, 2, 2, &third));

    TE::DrawParagraphShading(&c.dc, &c.scale, d.frame);
    // Pattern 2 fills solid in the foreground colour; pattern 1 shows only the background colour.
    EXPECT_EQ(c.Take({"Rectangle", "SelectObject(brush", "SetBkColor"}),
              (std::vector<std::string>{"SetBkColor(#00ff00)", "SelectObject(brush(#ff0000))",
                                        GlyphsParaBordersFill(box), "SelectObject(brush(#ffffff))",
                                        "SetBkColor(#ffffff)", "SetBkColor(#0000ff)",
                                        "SelectObject(brush(pattern 8x8))", GlyphsParaBordersFill(third),
                                        "SelectObject(brush(#ffffff))", "SetBkColor(#ffffff)"}));
}

TEST(GlyphsParaBorders, BoxesRulesAndShadows) {
    BorderDoc d;
    GlyphsCanvas c(&d.doc, 400, 600);
    RECT box;
    if (!d.Box(c, 0, 1, &box)) GTEST_SKIP() << "line boxes are not available yet";
    TLParaAtt shadowed = BorderDoc::Para();
    // 0x2F is the four sides, 0x0F, plus the shadow bit, 0x20.
    shadowed.m_lineBlock.m_byBorderSides = 0x2F;
    shadowed.m_lineBlock.m_byShadowWidth = 5;  // half a pixel: drawn 2 wide
    shadowed.m_lineBlock.m_crShadow = RGB(128, 128, 128);
    shadowed.m_lineBlock.m_nBorderWidth = 20;
    TLParaAtt topOnly = shadowed;
    topOnly.m_lineBlock.m_byBorderSides = 0x21;  // shadow bit without a box: no shadow
    d.Set(0, shadowed);
    d.Set(1, shadowed);
    d.Set(2, BorderDoc::Para());
    d.Set(3, topOnly);
    d.Set(4, BorderDoc::Para());
    d.Set(5, BorderDoc::Para());
    RECT top;
    ASSERT_TRUE(d.Box(c, 3, 3, &top));

    TE::DrawParagraphBorders(&c.dc, &c.scale, d.frame);
    const int sw = 2;
    // The shadow is two strips drawn before the box. For a box (10, 10, 50, 40) they are (50, 12,
    // 52, 42) and (12, 40, 52, 42), which overlap in the lower right corner.
    RECT right{box.right, box.top + sw, box.right + sw, box.bottom + sw};
    RECT bottom{box.left + sw, box.bottom, box.right + sw, box.bottom + sw};
    EXPECT_EQ(c.Take({"Rectangle", "MoveToEx", "LineTo"}),
              (std::vector<std::string>{
                  GlyphsParaBordersFill(right), GlyphsParaBordersFill(bottom), Rect("Rectangle", box),
                  "MoveToEx(" + std::to_string(top.left + 1) + ", " + std::to_string(top.top) + ")",
                  "LineTo(" + std::to_string(top.right - 1) + ", " + std::to_string(top.top) + ")"}));
    // The shadow shows two pixels wide.
    const int y = (box.top + box.bottom) / 2;
    // A rectangle's right edge is exclusive, so box.right is the first pixel outside the box.
    // Sampling halfway down keeps clear of the corners.
    EXPECT_EQ(GetPixel(c.dc, box.right, y), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(c.dc, box.right + 1, y), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(c.dc, box.right + 2, y), RGB(255, 255, 255));
}

}  // namespace

namespace {

std::string Line(int x1, int y1, int x2, int y2) {
    return "MoveToEx(" + std::to_string(x1) + ", " + std::to_string(y1) + ")|LineTo(" + std::to_string(x2) +
           ", " + std::to_string(y2) + ")";
}

TEST(GlyphsParaBorders, VerticalFramesTurnSidesShadowsAndRules) {
    BorderDoc d;
    d.frame->m_bVertical = 1;
    GlyphsCanvas c(&d.doc);
    RECT box, first, second;
    if (!d.Box(c, 0, 1, &box)) GTEST_SKIP() << "line boxes are not available yet";
    ASSERT_TRUE(d.Box(c, 0, 0, &first));
    ASSERT_TRUE(d.Box(c, 1, 1, &second));
    TLParaAtt att = BorderDoc::Para();
    att.m_lineBlock.m_byBorderSides = 0x12;  // the after side, on the left, and a rule by every line
    att.m_lineBlock.m_nBorderWidth = 20;     // 2 pixels
    // Two lines give three strokes: one after side for the whole run, along the union's left edge,
    // then one rule for each line at the left of its own box.
    d.Set(0, att);
    d.Set(1, att);
    for (int i = 2; i < 6; ++i) d.Set(i, BorderDoc::Para());

    TE::DrawParagraphBorders(&c.dc, &c.scale, d.frame);
    std::string drawn;
    // The separator goes between calls and not before the first, which matches the form that Line
    // builds.
    for (const std::string& line : c.Take({"MoveToEx", "LineTo"})) drawn += (drawn.empty() ? "" : "|") + line;
    EXPECT_EQ(drawn, Line(box.left, box.top + 1, box.left, box.bottom - 1) + "|" +
                         Line(first.left, first.top + 1, first.left, first.bottom - 1) + "|" +
                         Line(second.left, second.top + 1, second.left, second.bottom - 1));

    // A box with a shadow casts it to the left and below.
    att.m_lineBlock.m_byBorderSides = 0x2F;
    att.m_lineBlock.m_byShadowWidth = 40;  // 4 pixels
    att.m_lineBlock.m_crShadow = RGB(128, 128, 128);
    d.Set(0, att);
    d.Set(1, att);
    TE::DrawParagraphBorders(&c.dc, &c.scale, d.frame);
    // The strips mirror the horizontal case. For a box (100, 10, 140, 60) they are (96, 14, 100,
    // 64) on the left and (96, 60, 136, 64) below.
    const int sw = 4;
    EXPECT_EQ(c.Take({"Rectangle"}),
              (std::vector<std::string>{
                  GlyphsParaBordersFill({box.left - sw, box.top + sw, box.left, box.bottom + sw}),
                  GlyphsParaBordersFill({box.left - sw, box.bottom, box.right - sw, box.bottom + sw}),
                  Rect("Rectangle", box)}));
}

}  // namespace
