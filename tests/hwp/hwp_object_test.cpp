// HWP objects opened through the document template in the running program: pictures, lines and
// drawings become frames at their anchors with their pens and fills, the text goes on behind them,
// the caret is back in the text and no frame stays selected; objects that cannot be read are left
// out.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/hwp_object_writer.h"
#include "common/hwp_table_writer.h"
#include "drawing/draw_obj.h"
#include "hwp/hwp_frame_ops.h"
#include "hwp/hwp_open.h"
#include "hwp/hwp_shapes.h"
#include "hwp/hwp_view_ops.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/document/shell_services.h"
#include "model/format/grap_att.h"
#include "model/settings/paper_size.h"

namespace {

using hwptest::Anchor;
using hwptest::Document;
using hwptest::DrawObject;
using hwptest::Para;

std::vector<TLFrame*> FramesOf(TLFrameList* list) {
    std::vector<TLFrame*> out;
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) out.push_back(f);
    return out;
}

std::vector<TLFrame*> PageObjects(CTalDoc* doc, int page = 1) {
    return FramesOf(doc->m_pBodyPages->GetPage(page)->m_pObjectFrames);
}

// The pen and fill a frame's drawing object paints with.
struct Paint {
    int penStyle = -1, penPaint = -1, penWidth = -1;
    COLORREF line = 0;
    int fillKind = -1, pattern = -1;
    COLORREF face = 0;
};
Paint GrapOf(TLFrame* frame) {
    TLGrapAtt att;
    if (auto* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent())) obj->GetGrapAtt(&att);
    return {att.m_pen.m_nStyle,      att.m_pen.m_nPaintMode, att.m_pen.m_nWidth,  att.m_pen.m_crLine,
            att.m_brush.m_nFillKind, att.m_brush.m_nPattern, att.m_brush.m_crFace};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// "ab", the item, "cd": the text goes on behind the object.
std::vector<Para> Around(const std::string& item) {
    return {Para().Text("ab").Special(item, 4).Text("cd").End()};
}

class HwpObjects : public HwpOpenTest {
  protected:
    // Opened, with the checks every import shares: no message, no undo, the caret in the text and
    // no frame selected.
    CTalDoc* OpenObjects(const std::string& bytes) {
        m_boxes.Clear();
        CTalDoc* doc = Open(bytes);
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        EXPECT_TRUE(m_boxes.Boxes().empty());
        EXPECT_EQ(UndoCount(doc), 0);
        TLTalOp* op = HwpActiveOp();
        EXPECT_TRUE(op && op->m_pSelection->GetCount() == 0);
        EXPECT_TRUE(op && op->m_pCaret->m_pLine);
        return doc;
    }
};

}  // namespace

// A page-anchored picture of every generation: an empty rectangle of its size at its place, sent
// behind the text with the text-flow mode of its kind; the text goes on behind its character.
TEST_F(HwpObjects, FloatingPicturesOfEveryGeneration) {
    struct Case {
        int version;
        int flow;
        BYTE mode;
    } cases[] = {{hwptest::kV300, 0, 2}, {hwptest::kV210, 1, 0}, {hwptest::kV200, 2, 1}};
    for (const Case& c : cases) {
        Document file;
        file.version = c.version;
        Anchor a{3, c.flow, 1800, 1800, 3000, 2000};
        CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::PictureItem(c.version, a))));
        ASSERT_NE(doc, nullptr) << c.version;
        EXPECT_EQ(HwpBodyText(doc), "abcd\n") << c.version;
        const std::vector<TLFrame*> objects = PageObjects(doc);
        ASSERT_EQ(objects.size(), 1u) << c.version;
        EXPECT_EQ(objects[0]->m_nKind, FRAME_ROUNDRECT);
        EXPECT_TRUE(SameRect(objects[0]->m_rect, {1440, 1440, 3840, 3040})) << c.version;
        EXPECT_EQ(GetFrameFlowMode(objects[0]->m_dwFlags), c.mode) << c.version;
        EXPECT_TRUE(objects[0]->m_dwFlags & FF_BEHIND_TEXT) << c.version;
    }
}

// Anchor kind 2 is placed from the document's margins and header, kind 1 from the paragraph's
// origin; kind 0 stands in the text at the picture's character, and so do kinds above 3.
TEST_F(HwpObjects, AnchorOrigins) {
    Document file;
    Anchor page{2, 0, 900, 450, 1000, 1000};
    CTalDoc* doc = OpenObjects(
        hwptest::WithDocOrigin(file.Bytes(Around(hwptest::PictureItem(30, page))), 3600, 5400, 1800));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(PageObjects(doc).size(), 1u);
    EXPECT_EQ(PageObjects(doc)[0]->m_rect.left, (5400 + 900) * 8 / 10);
    EXPECT_EQ(PageObjects(doc)[0]->m_rect.top, (3600 + 1800 + 450) * 8 / 10);

    Anchor para{1, 0, 1000, 0, 1000, 1000};
    doc = OpenObjects(file.Bytes(Around(hwptest::PictureItem(30, para))));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(PageObjects(doc).size(), 1u);
    TLFrame* body = doc->GetFirstTextLine()->GetFrame();
    EXPECT_EQ(PageObjects(doc)[0]->m_rect.left, body->m_rect.left + 800);
    EXPECT_GE(PageObjects(doc)[0]->m_rect.top, body->m_rect.top);
    EXPECT_LT(PageObjects(doc)[0]->m_rect.top, body->m_rect.top + 400);

    for (int kind : {0, 7}) {
        Anchor inText{kind, 0, 0, 0, 1000, 500};
        doc = OpenObjects(file.Bytes(Around(hwptest::PictureItem(30, inText))));
        ASSERT_NE(doc, nullptr) << kind;
        EXPECT_TRUE(PageObjects(doc).empty()) << kind;
        const std::vector<TLFrame*> anchored = FramesOf(doc->m_pAnchoredFrames.get());
        ASSERT_EQ(anchored.size(), 1u) << kind;
        const TLLine* line = doc->GetFirstTextLine();
        ASSERT_GE(line->GetCharCount(), 5);
        EXPECT_TRUE(line->GetNodeAt(2)->IsFrameAnchor()) << kind;
        EXPECT_EQ(line->GetNodeAt(2)->value, anchored[0]->m_nId) << kind;
        EXPECT_EQ(HwpBodyText(doc), "abcd\n") << kind;
    }
}

// A caption stands in the body as a paragraph of its own at the picture's place, with the number
// its automatic number gives (a picture's, a table's or an equation's; a page number is not text):
// in the middle of a sentence, in its own paragraph behind an inline picture, and as the whole of
// the picture's paragraph. An empty caption list is stepped over.
TEST_F(HwpObjects, CaptionsAreParagraphsWithTheirNumbers) {
    auto number = [](int kind, int value) { return Para::Head(18, uint32_t(kind) | uint32_t(value) << 16); };
    const std::vector<Para> caption = {
        Para().Text("그림 ").Special(number(3, 2), 4).Text(". 구조").Special(number(0, 9), 4).End()};
    Document file;
    const Anchor floating{3, 0, 0, 0, 1000, 1000};
    const Anchor inText{0, 0, 0, 0, 1000, 1000};
    const std::string floatingItem = hwptest::PictureItem(30, floating, "", 0, caption);
    const struct {
        const char* name;
        std::vector<Para> paras;
        const char* text;
    } cases[] = {
        {"in a sentence", Around(floatingItem), "ab\n그림 2. 구조\ncd\n"},
        {"own paragraph",
         {Para().Special(floatingItem, 4).End(), Para().Text("ef").End()},
         "그림 2. 구조\nef\n"},
        {"behind an inline picture",
         {Para().Special(hwptest::PictureItem(30, inText, "", 0, caption), 4).End(), Para().Text("ef").End()},
         "\n그림 2. 구조\nef\n"},
        {"2.10 picture",
         {Para().Special(hwptest::PictureItem(21, floating, "", 0, caption), 4).End()},
         "그림 2. 구조\n"},
    };
    for (const auto& c : cases) {
        Document d;
        d.version = std::string(c.name) == "2.10 picture" ? hwptest::kV210 : hwptest::kV300;
        CTalDoc* doc = OpenObjects(d.Bytes(c.paras));
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(HwpBodyText(doc), c.text) << c.name;
        EXPECT_EQ(PageObjects(doc).size(), std::string(c.name).find("inline") == std::string::npos ? 1u : 0u)
            << c.name;
    }
    CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::PictureItem(30, floating))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");
}

// A box on the paper whose offsets are -1, -2 or -3 is aligned: to the paper's left or top edge, its
// right or bottom edge, or its centre, kept the margins of the fields around its size (left, right,
// top, bottom) from the edges. A one-page form's button at (-3, -2) with margins 14, 14, 0 and 1063
// stands centred with its bottom 1063 units above the paper's, and its text draws there.
TEST_F(HwpObjects, BoxOnThePaperAlignedByNegativeOffsets) {
    struct Case {
        int kind, x, y;
        int rect[4];
        // The frame's corner from the paper's width and height (twips).
        POINT (*corner)(int paperWidth, int paperHeight);
    } cases[] = {
        {3,
         -3,
         -2,
         {14, 14, 0, 1063},
         [](int w, int h) {
             return POINT{(w - 11 - 1440 - 11) / 2 + 11, h - 850 - 200};
         }},
        {1,
         -1,
         -1,
         {100, 0, 200, 0},
         [](int, int) {
             return POINT{80, 160};
         }},
        {1,
         -2,
         -3,
         {0, 500, 250, 250},
         [](int w, int h) {
             return POINT{w - 400 - 1440, (h - 200 - 200 - 200) / 2 + 200};
         }},
        // Offsets that do not align place the box where they say.
        {1,
         1800,
         -4,
         {0, 0, 0, 0},
         [](int, int) {
             return POINT{1440, -3};
         }},
    };
    for (const Case& c : cases) {
        hwptest::Box box = hwptest::TextBox(c.x, c.y, 1800, 250, {Para().Text("- 581-35 -").End()});
        box.kind = c.kind;
        std::copy(std::begin(c.rect), std::end(c.rect), box.rect);
        for (int& side : box.cells[0].borders) side = 0;
        Para para = Para().Text("title");
        hwptest::AddBox(para, box, hwptest::kV300);
        Document file;
        m_boxes.Clear();
        CTalDoc* doc = Open(file.Bytes({para.End()}));
        ASSERT_NE(doc, nullptr) << c.x << " " << c.y;
        EXPECT_TRUE(m_boxes.Boxes().empty());
        const TLPaperSize& paper = *doc->m_pBodyPages->GetPage(1)->m_pPaper;
        const POINT corner = c.corner(paper.m_nWidth, paper.m_nHeight);
        ASSERT_EQ(PageObjects(doc).size(), 1u);
        const RECT& rect = PageObjects(doc)[0]->m_rect;
        EXPECT_TRUE(SameRect(rect, {corner.x, corner.y, corner.x + 1440, corner.y + 200}))
            << c.x << " " << c.y << ": " << rect.left << ", " << rect.top;
        if (c.kind != 3) continue;
        // The button's text: ink in its rectangle at the foot of the page, none in the paper's corner.
        const auto px = [](LONG twips) { return LONG(twips / 15); };
        EXPECT_GT(HwpDarkPixels(doc, 1, {px(rect.left), px(rect.top), px(rect.right), px(rect.bottom)}), 20);
        EXPECT_EQ(HwpDarkPixels(doc, 1, {4, 4, 100, 30}), 0);
    }
}

// A header's or footer's text stands in the body, and its objects stand in that text with it rather
// than at their places on the paper: a picture and a text box of a footer become inline frames.
TEST_F(HwpObjects, FooterObjectsStandInItsText) {
    const int v = hwptest::kV300;
    const Anchor corner{3, 0, 0, 0, 1000, 500};
    Para footer = Para().Text("page ").Special(hwptest::PictureItem(v, corner), 4);
    hwptest::AddBox(footer, hwptest::TextBox(0, 0, 2000, 500, {Para().Text("logo").End()}), v);
    Document file;
    CTalDoc* doc = OpenObjects(file.Bytes({Para().HeaderFooter(1, {footer.End()}, v).Text("title").End()}));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "page title\n");
    EXPECT_TRUE(PageObjects(doc).empty());
    std::vector<int> kinds;
    for (TLFrame* f : FramesOf(doc->m_pAnchoredFrames.get())) kinds.push_back(f->m_nKind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{FRAME_TEXTBOX, FRAME_ROUNDRECT}));
}

// Lines: the box's corners, the pen's colour from the index and shade, the width unchanged; an
// inline line stands in the text.
TEST_F(HwpObjects, Lines) {
    Document file;
    Anchor floating{3, 0, 1000, 1000, 0, 2000};
    CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::LineItem(floating, 30, 100, 4))));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(PageObjects(doc).size(), 1u);
    TLFrame* line = PageObjects(doc)[0];
    EXPECT_EQ(line->m_nKind, FRAME_LINE);
    EXPECT_EQ(line->m_rect.left, line->m_rect.right);
    EXPECT_EQ(line->m_rect.bottom - line->m_rect.top, 1600);
    EXPECT_EQ(GrapOf(line).line, 0x0000FFu);
    EXPECT_EQ(GrapOf(line).penWidth, 30);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");

    Anchor inText{0, 0, 0, 0, 2000, 0};
    doc = OpenObjects(file.Bytes(Around(hwptest::LineItem(inText, 10, 50, 1, 100, 200))));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(FramesOf(doc->m_pAnchoredFrames.get()).size(), 1u);
    TLFrame* anchored = FramesOf(doc->m_pAnchoredFrames.get())[0];
    EXPECT_EQ(GrapOf(anchored).line, HwpTint(HwpColor(1), 50));
    EXPECT_EQ(anchored->m_rcMargin.left, 100);
    EXPECT_EQ(anchored->m_rcMargin.top, 200);
    EXPECT_TRUE(doc->GetFirstTextLine()->GetNodeAt(2)->IsFrameAnchor());
}

// An inline line's text-flow margin beyond the paper (a header's line whose second field reads
// 0xFEFF) is left as the frame had it: the line and the text box inline beside it stay on the first
// page, which shows the box, and the paragraph behind them stays there too. A margin the paper
// holds is taken.
TEST_F(HwpObjects, LineMarginBeyondThePaperStaysUnset) {
    const int v = hwptest::kV300;
    const Anchor inText{0, 0, 0, 0, 0, 0};
    hwptest::Box box;
    box.kind = 1;
    box.width = 10133;
    box.height = 593;
    hwptest::BoxCell cell;
    cell.text = {Para().Text("차 례").End()};
    box.cells = {cell};
    for (const int top : {0xFEFF, 300}) {
        Para para = Para().HeaderFooter(
            0, {Para().Special(hwptest::LineItem(inText, 10, 100, 0, 0, top), 4).End()}, v);
        hwptest::AddBox(para, box, v);
        Document file;
        CTalDoc* doc = OpenObjects(file.Bytes({para.End(), Para().Text("본문").End()}));
        ASSERT_NE(doc, nullptr) << top;
        LayOutWholeDocument(doc);
        EXPECT_EQ(doc->GetBodyPageCount(), 1) << top;
        std::vector<TLFrame*> lines;
        for (TLFrame* f : FramesOf(doc->m_pAnchoredFrames.get()))
            if (f->m_nKind == FRAME_LINE) lines.push_back(f);
        ASSERT_EQ(lines.size(), 1u) << top;
        EXPECT_EQ(lines[0]->m_rcMargin.top, top == 300 ? 300 : doc->m_rcFlowMargin.top) << top;
        // The box's borders and text stand near the top of the page's body.
        EXPECT_GT(HwpDarkPixels(doc, 1, {40, 40, 760, 400}), 200) << top;
    }
}

// A drawing of a group marker, a rectangle and an ellipse is one group of two frames placed by the
// objects' offsets; a colour with bit 28 has no line or no fill; the fill patterns by index.
TEST_F(HwpObjects, DrawingGroupAndAttributes) {
    const DrawObject group = DrawObject::Of(0, 2, 0, 0, 0, 0);
    DrawObject rect = DrawObject::Of(2, 1, 100, 200, 1000, 500);
    rect.lineColor = 0x10000000;
    rect.fillColor = 0x00112233;
    rect.pattern = 2;
    DrawObject ellipse = DrawObject::Of(3, 0, 1500, 0, 500, 500);
    ellipse.lineColor = 0x00445566;
    ellipse.lineWidth = 20;
    ellipse.lineStyle = 1;
    ellipse.fillColor = 0x10000000;
    Document file;
    Anchor a{3, 0, 1000, 1000, 2000, 1000};
    CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::DrawingItem(a, {group, rect, ellipse}))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");
    const std::vector<TLFrame*> objects = PageObjects(doc);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->m_nKind, FRAME_GROUP);
    EXPECT_TRUE(objects[0]->m_dwFlags & FF_BEHIND_TEXT);
    const std::vector<TLFrame*> members = FramesOf(objects[0]->GetChildList());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->m_nKind, FRAME_ROUNDRECT);
    EXPECT_TRUE(SameRect(members[0]->m_rect, {880, 960, 1680, 1360}));
    const Paint r = GrapOf(members[0]);
    EXPECT_EQ(r.penPaint, 0);
    EXPECT_EQ(r.fillKind, FILL_PLAIN);
    EXPECT_EQ(r.face, 0x00112233u);
    EXPECT_EQ(r.pattern, 13);
    EXPECT_EQ(members[1]->m_nKind, FRAME_ELLIPSE);
    const Paint e = GrapOf(members[1]);
    EXPECT_EQ(e.line, 0x00445566u);
    EXPECT_EQ(e.penStyle, 2);
    EXPECT_EQ(e.penWidth, 20);
    EXPECT_EQ(e.fillKind, FILL_NONE);

    const int patterns[][2] = {{0, 1}, {1, 8}, {2, 13}, {3, 12}, {4, 14}, {5, 20}, {6, 0}, {15, 0}};
    for (const auto& [index, pattern] : patterns) {
        DrawObject filled = rect;
        filled.links = 0;
        filled.pattern = uint32_t(index);
        doc = OpenObjects(file.Bytes(Around(hwptest::DrawingItem(a, {filled}))));
        ASSERT_NE(doc, nullptr) << index;
        ASSERT_EQ(PageObjects(doc).size(), 1u) << index;
        EXPECT_EQ(GrapOf(PageObjects(doc)[0]).pattern, pattern) << index;
    }
}

// A polygon's points are moved by the object's place; a line object's flip bits choose its
// direction; a text box with bit 4 at 88 holds its text.
TEST_F(HwpObjects, PolygonsLinesAndTextBoxes) {
    DrawObject poly = DrawObject::Of(5, 1, 500, 500, 1000, 1000);
    poly.first = hwptest::PointBlock({{0, 0}, {1000, 0}, {500, 1000}}, 3);
    DrawObject line = DrawObject::Of(1, 1, 0, 0, 1000, 500);
    std::string flips;
    hwptest::Put32(flips, 1);
    line.first = hwptest::Block(flips);
    DrawObject box = DrawObject::Of(6, 0, 0, 2000, 2000, 1000);
    box.textFlags = 0x10;
    box.list = hwptest::List({Para().Text("상자 글").End()}, hwptest::kV300);
    Document file;
    Anchor a{3, 0, 0, 0, 3000, 3000};
    CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::DrawingItem(a, {poly, line, box}))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");
    const std::vector<TLFrame*> objects = PageObjects(doc);
    ASSERT_EQ(objects.size(), 3u);
    // Sent behind one after another: the last made stands first.
    TLFrame* p = objects[2];
    TLFrame* l = objects[1];
    TLFrame* t = objects[0];
    ASSERT_EQ(p->m_nKind, FRAME_POLY);
    EXPECT_TRUE(SameRect(p->m_rect, {400, 400, 1200, 1200}));
    ASSERT_EQ(l->m_nKind, FRAME_LINE);
    POINT s{}, e{};
    auto* obj = dynamic_cast<TLDrawObj*>(l->EnsureContent());
    ASSERT_NE(obj, nullptr);
    obj->GetStartPoint(&s);
    obj->GetEndPoint(&e);
    EXPECT_GT(s.y, e.y);  // from the bottom edge up
    EXPECT_LT(s.x, e.x);
    ASSERT_EQ(t->m_nKind, FRAME_TEXTBOX);
    EXPECT_EQ(HwpFlowText(t->GetFirstLine()), "상자 글\n");
    EXPECT_EQ((t->m_dwFlags & FF_VALIGN_MASK) >> FF_VALIGN_SHIFT, 1u);
}

// An object that cannot be read is left out and the rest comes in, with the damage message once:
// a polygon whose points no block holds (the drawing's rectangle stays), an object head or a text
// box's list beyond the drawing (the drawing goes), text boxes nested in drawings 10,000 deep (the
// boxes within the lists' depth stay). A drawing whose flags never end it ends with its data.
TEST_F(HwpObjects, UnreadableObjectsAreLeftOut) {
    Document file;
    Anchor a{3, 0, 0, 0, 1000, 1000};
    DrawObject poly = DrawObject::Of(5, 1, 0, 0, 100, 100);
    poly.first = hwptest::PointBlock({{0, 0}, {10, 10}}, 0x80000000u);
    poly.second = hwptest::Block(std::string(16, '\0'));
    const DrawObject rect = DrawObject::Of(2, 0, 0, 0, 100, 100);
    // A head length beyond the drawing: the object's bytes are those of a plain head.
    std::string longHead = hwptest::Drawing({DrawObject()});
    longHead[28 + 2] = 1;
    DrawObject box;
    box.kind = 6;
    box.links = 0;
    box.list = hwptest::List({Para().Text("x").End()}, hwptest::kV300);
    box.listLength = int64_t(box.list.size()) + 1000;
    auto around = [](const std::string& item) {
        std::vector<Para> paras = Around(item);
        paras.push_back(Para().Text("ef").End());
        return paras;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int> kinds;
    } cases[] = {
        {"polygon count 2^31", file.Bytes(around(hwptest::DrawingItem(a, {poly, rect}))), {FRAME_ROUNDRECT}},
        {"object head beyond the item", file.Bytes(around(hwptest::PictureItem(30, a, longHead, 3))), {}},
        {"text box list beyond the item", file.Bytes(around(hwptest::DrawingItem(a, {box}))), {}},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        CTalDoc* doc = Open(c.bytes);
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{kHwpDamaged}) << c.name;
        EXPECT_EQ(HwpBodyText(doc), "abcd\nef\n") << c.name;
        EXPECT_EQ(UndoCount(doc), 0) << c.name;
        std::vector<int> kinds;
        for (TLFrame* f : PageObjects(doc)) kinds.push_back(f->m_nKind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        doc->SetModifiedFlag(FALSE);
    }

    // Nested beyond the depth lists may take: a box each level down to that depth, and the main
    // list's next paragraph.
    std::string deepList = hwptest::NestedTextBoxList(10000);
    deepList.resize(deepList.size() - hwptest::ListEnd(hwptest::kV300).size());
    m_boxes.Clear();
    CTalDoc* deep = Open(file.Front() + file.Tables() + deepList +
                         Para().Text("ef").End().Bytes(hwptest::kV300) + hwptest::ListEnd(hwptest::kV300));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{kHwpDamaged});
    EXPECT_EQ(PageObjects(deep).size(), 15u);
    EXPECT_EQ(HwpBodyText(deep), "\nef\n");
    deep->SetModifiedFlag(FALSE);

    // Nested within the depth lists may take: a box each level, the innermost holding the text.
    CTalDoc* nested = OpenObjects(file.Front() + file.Tables() + hwptest::NestedTextBoxList(3));
    ASSERT_NE(nested, nullptr);
    const std::vector<TLFrame*> boxes = PageObjects(nested);
    ASSERT_EQ(boxes.size(), 3u);
    int withZ = 0;
    for (TLFrame* b : boxes) withZ += HwpFlowText(b->GetFirstLine()) == "z\n" ? 1 : 0;
    EXPECT_EQ(withZ, 1);

    // Every object saying another follows: the drawing ends with its data.
    DrawObject endless;
    endless.width = 100;
    endless.height = 100;
    CTalDoc* doc = OpenObjects(file.Bytes(Around(hwptest::DrawingItem(a, {endless, endless}))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PageObjects(doc).size(), 2u);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");
}

// A polygon whose first block holds only its point count has its points in the second block, as
// genuine files store them.
TEST_F(HwpObjects, PolygonPointsInTheSecondBlock) {
    std::string count;
    hwptest::Put32(count, 3);
    std::string points;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1000, 0}, std::pair{500, 1000}}) {
        hwptest::Put32(points, uint32_t(x));
        hwptest::Put32(points, uint32_t(y));
    }
    DrawObject poly = DrawObject::Of(5, 0, 500, 500, 1000, 1000);
    poly.first = hwptest::Block(count);
    poly.second = hwptest::Block(points);
    Document file;
    CTalDoc* doc =
        OpenObjects(file.Bytes(Around(hwptest::DrawingItem(Anchor{3, 0, 0, 0, 3000, 3000}, {poly}))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "abcd\n");
    const std::vector<TLFrame*> objects = PageObjects(doc);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->m_nKind, FRAME_POLY);
    EXPECT_TRUE(SameRect(objects[0]->m_rect, {400, 400, 1200, 1200}));
}

// On the active view: each frame step leaves the undo history empty; an unknown identifier
// selects nothing and leaves the selection as it was.
TEST_F(HwpObjects, FrameStepsOnTheView) {
    Document file;
    CTalDoc* doc = OpenObjects(file.Bytes({Para().Text("ab").End(), Para().Text("cd").End()}));
    ASSERT_NE(doc, nullptr);
    const int rect = HwpCreateRect(1000, 1000, 2000, 2000);
    ASSERT_GT(rect, 0);
    EXPECT_EQ(UndoCount(doc), 0);
    const int line = HwpCreateLine(0, 0, 500, 500);
    ASSERT_GT(line, 0);
    EXPECT_EQ(HwpSelectFrame(rect, HWP_SELECT_ADD), 1);
    EXPECT_EQ(HwpSelectFrame(99999, HWP_SELECT_ONLY), 0);
    TLSelectionSet* sel = HwpActiveOp()->m_pSelection;
    EXPECT_EQ(sel->GetCount(), 2);
    const int group = HwpGroupSelected();
    ASSERT_GT(group, 0);
    EXPECT_EQ(HwpSetSelectedFramesRect(2000, 2000, 4000, 6000), 1);
    EXPECT_TRUE(SameRect(PageObjects(doc).back()->m_rect, {2000, 2000, 4000, 6000}));
    EXPECT_EQ(HwpSendSelectedToBack(), 1);
    EXPECT_EQ(PageObjects(doc).front()->m_nId, DWORD(group));
    EXPECT_EQ(UndoCount(doc), 0);
    // A line beyond the text puts the caret on its last line.
    ASSERT_EQ(HwpCaretToBodyLine(5, 3), 1);
    EXPECT_EQ(HwpActiveOp()->m_pCaret->m_pLine, doc->GetFirstTextLine()->NextInFlow());
    // A text box in the text: anchored at the caret, the caret at its start.
    const int box = HwpCreateTextBox(TRUE, 0, 0, 2000, 1000, FALSE, FALSE);
    ASSERT_GT(box, 0);
    const std::vector<TLFrame*> anchored = FramesOf(doc->m_pAnchoredFrames.get());
    ASSERT_EQ(anchored.size(), 1u);
    EXPECT_EQ(anchored[0]->m_nId, DWORD(box));
    EXPECT_EQ(HwpGetCaretFrameId(), box);
    EXPECT_EQ(UndoCount(doc), 0);
    doc->SetModifiedFlag(FALSE);
}

// Without an active view every frame step does nothing and says so.
TEST(HwpFrameOps, WithoutActiveView) {
    const auto saved = g_ShellServices.GetActiveTalOp.Get();
    g_ShellServices.GetActiveTalOp = +[]() -> TLTalOp* { return nullptr; };
    ASSERT_EQ(HwpActiveOp(), nullptr);
    EXPECT_EQ(HwpCreateLine(0, 0, 100, 100), 0);
    EXPECT_EQ(HwpCreateRect(0, 0, 100, 100), 0);
    EXPECT_EQ(HwpCreateEllipse(0, 0, 100, 100), 0);
    EXPECT_EQ(HwpCreateArc(0, 0, 100, 100), 0);
    HwpBeginPolygon();
    HwpAddPolygonPoint(0, 0);
    HwpAddPolygonPoint(100, 100);
    EXPECT_EQ(HwpCreatePolygon(), 0);
    EXPECT_EQ(HwpCreateTextBox(FALSE, 0, 0, 100, 100, FALSE, FALSE), -1);
    EXPECT_EQ(HwpSelectFrame(1, HWP_SELECT_ONLY), 0);
    EXPECT_EQ(HwpSetSelectedFramesRect(0, 0, 100, 100), 0);
    EXPECT_EQ(HwpSendSelectedToBack(), 0);
    EXPECT_EQ(HwpGroupSelected(), 0);
    EXPECT_EQ(HwpAttachSelectedInline(1, 1, 1, TRUE, TRUE), 0);
    EXPECT_EQ(HwpSetFrameGraphics(1, HwpFrameGraphics()), 0);
    EXPECT_EQ(HwpSetSelectedPenColor(0), 0);
    EXPECT_EQ(HwpSetTextFlowMode(1), 0);
    EXPECT_EQ(HwpSetVerticalAlign(1), 0);
    int x = 0, y = 0;
    EXPECT_EQ(HwpGetParagraphOrigin(&x, &y), 0);
    g_ShellServices.GetActiveTalOp = saved;
}
