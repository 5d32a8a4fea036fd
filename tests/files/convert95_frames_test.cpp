// Frames, lines and character nodes of converted 95/4.5 documents, from trees built in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "files/convert95_doc.h"
#include "files/convert95_frames.h"
#include "files/rec_document.h"
#include "files/rec_table.h"
#include "tree95_builder.h"

namespace {

using tree95::Char;
using tree95::Frame;
using tree95::Line;

struct Node {
    BYTE kind, sub;
    WORD attr;
    DWORD value;
    bool operator==(const Node&) const = default;
};

std::vector<Node> Nodes(const TLRecLineList::Line& line) {
    std::vector<Node> nodes;
    const std::vector<BYTE>& b = line.nodes.body;
    for (size_t at = 0; at + 8 <= b.size(); at += 8)
        nodes.push_back({b[at], b[at + 1], GetW(&b[at + 2]), GetDw(&b[at + 4])});
    return nodes;
}

std::ostream& operator<<(std::ostream& os, const Node& n) {
    return os << "{" << int(n.kind) << ", 0x" << std::hex << int(n.sub) << ", " << std::dec << n.attr
              << ", 0x" << std::hex << n.value << std::dec << "}";
}

// A converted document with the attribute tables in place, ready for its frames.
struct Converted {
    explicit Converted(tree95::Tree& t) : tree(t) { ConvertDocAttributes95(t.doc, rec); }
    TLRecLineList::Line Convert(TL95Line line, BYTE frameKind = kTL95ColumnText) {
        TL95Converter conv(tree.doc, rec);
        TLRecLineList::Line out;
        lines.push_back(std::move(line));
        conv.ConvertTextTo97(out, lines.back(), frameKind);
        return out;
    }
    std::unique_ptr<TLRecFrame> Frame(TL95Frame& f) {
        TL95Converter conv(tree.doc, rec);
        auto out = std::make_unique<TLRecFrame>();
        conv.ConvertFrame97(*out, f, nullptr);
        return out;
    }
    tree95::Tree& tree;
    TLRecDocument rec;
    std::deque<TL95Line> lines;
};

}  // namespace

// Characters to nodes: the wide-code range and its neighbours, old-style attributes, control codes,
// notes, references, bookmarks and attributes past the table.
TEST(Convert95Text, CharacterNodes) {
    tree95::Tree t;
    t.doc.charAtts.resize(3);
    Converted c(t);
    t.doc.oldStyleAttrs = {2};
    const struct {
        std::array<DWORD, 3> in;  // kind, value, attribute
        std::vector<Node> out;
    } cases[] = {
        {{0, 0x1111, 0}, {{5, 2, 0, 0x11110000}}},
        {{0, 0x80FE, 0}, {{5, 2, 0, 0x80FE0000}}},
        {{0, 0x1110, 0}, {{0, 0, 0, 0x1110}}},
        {{0, 0x80FF, 0}, {{0, 0, 0, 0x80FF}}},
        {{0, 0xB0A1, 2}, {{5, 4, 2, 0xB0A10000}}},
        {{0, 'a', 7}, {{0, 0, 0, 'a'}}},  // attribute past the table
        {{1, 0x80, 0}, {{0, 2, 0, 10}}},
        {{1, 0x81, 0}, {{0, 1, 0, 10}}},
        {{1, 0x85, 0}, {{0, 0x10, 0, 0x85}}},
        {{1, 0x90, 0}, {{0, 0x20, 0, 0x90}}},
        {{3, 0x1234, 1}, {{0, 0, 1, 0x20}}},
        {{4, 3, 0}, {{2, 4, 0, 3}}},
        {{5, 2, 0}, {{2, 1, 0, 2}}},
        {{6, 9, 0}, {{2, 8, 0, 9}}},
        {{7, 5, 0}, {{2, 2, 0, 5}}},  // first footnote 1
        {{9, 0x4142, 0}, {{5, 1, 0, 0x41420000}}},
        {{10, 0x99, 0}, {{0, 0, 0, 0}}},  // a field without its record
    };
    for (const auto& k : cases) {
        const TLRecLineList::Line line = c.Convert(Line(tree95::Chars({k.in})));
        EXPECT_EQ(k.out, Nodes(line)) << k.in[0] << " " << std::hex << k.in[1];
        EXPECT_EQ(1, line.line.Byte(24));
    }
}

// A bookmark gives two nodes with the number the list hands out; a linked field its opening node,
// the frame node when its second text is set, one node per code (CR LF one) and its closing node.
TEST(Convert95Text, BookmarksAndFields) {
    tree95::Tree t;
    Converted c(t);
    TL95Char mark = Char(8, 0, 1);
    mark.bookmark = {4, 0, 0, 0, 0, 0, 'm', 'k', 0, 'x'};
    TL95Char second = Char(8, 0, 1);
    second.bookmark = {1, 0, 0, 0, 0, 0, 'n'};
    TL95Char field = Char(10, 0, 1);
    field.field = std::make_unique<TL95Field>();
    const char text[] = "A\r\n\xB0\xA1";
    std::memcpy(&field.field->raw[1], text, sizeof text - 1);
    field.field->raw[261] = 'y';
    PutDw(&field.field->raw[831], 77);
    std::vector<TL95Char> chars;
    chars.push_back(std::move(mark));
    chars.push_back(std::move(second));
    chars.push_back(std::move(field));
    const std::vector<Node> nodes = Nodes(c.Convert(Line(std::move(chars))));
    const std::vector<Node> expected = {
        {1, 1, 1, 0},     {1, 2, 1, 0},      {1, 1, 1, 1},     {1, 2, 1, 1},         {4, 0xC1, 1, 0},
        {4, 0xE4, 1, 77}, {4, 0xC4, 1, 'A'}, {4, 0xC4, 1, 10}, {4, 0xC4, 1, 0xB0A1}, {4, 0xC2, 1, 77},
    };
    EXPECT_EQ(expected, nodes);
    ASSERT_EQ(2u, c.rec.m_typeset.m_bookmarks.m_items.size());
    EXPECT_EQ(std::vector<BYTE>({'m', 'k'}), c.rec.m_typeset.m_bookmarks.m_items[0].extra);
}

// The line record: position in twips (cells 12 dots lower), height, attribute indices kept in
// their tables, and a line end after an anchored table closing the line, also when the table comes
// first in the anchored list, as one anchored in a text box does.
TEST(Convert95Text, LineRecordAndTableAtTheEnd) {
    tree95::Tree t;
    t.doc.anchored.push_back(Frame(kTL95Table, 0, 0, 100, 100, 11));
    auto table = Frame(kTL95Table, 0, 0, 100, 100, 9);
    t.doc.anchored.push_back(std::move(table));
    auto box = Frame(kTL95ShapeText, 0, 0, 100, 100, 10);
    t.doc.anchored.push_back(std::move(box));
    Converted c(t);
    EXPECT_EQ(2u, Nodes(c.Convert(Line(tree95::Chars({{2, 11, 0}})))).size());

    TL95Line line = Line(tree95::Chars({{0, 'a', 0}, {2, 9, 1}}), 0, 300);
    line.raw[19] = 0;  // style 1: none in the table, so 0
    const TLRecLineList::Line out = c.Convert(std::move(line));
    EXPECT_EQ(1440u, out.line.Dword(0));
    EXPECT_EQ(230u, out.line.Dword(4));
    EXPECT_EQ(0x10000u, out.line.Dword(12));
    EXPECT_EQ(0, out.line.Word(18));
    EXPECT_EQ((std::vector<Node>{{0, 0, 0, 'a'}, {3, 0, 1, 9}, {0, 0, 1, 10}}), Nodes(out));

    // Not after a text box, nor when the line's flag says the table does not end it.
    EXPECT_EQ(2u, Nodes(c.Convert(Line(tree95::Chars({{0, 'a', 0}, {2, 10, 0}})))).size());
    TL95Line flagged = Line(tree95::Chars({{2, 9, 0}}), 5);
    flagged.raw[32] = 4;
    const TLRecLineList::Line kept = c.Convert(std::move(flagged), kTL95CellText);
    EXPECT_EQ(1u, Nodes(kept).size());
    EXPECT_EQ(0, kept.line.Word(16));  // paragraph attribute 5 is past the table
    EXPECT_EQ(58u, c.Convert(Line(tree95::Chars({{0, 'a', 0}}), 0, 0), kTL95CellText).line.Dword(0));
    EXPECT_EQ(0xFFFFFFFFu, c.Convert(Line(tree95::Chars({{0, 'a', 0}}), 0, -1)).line.Dword(0));
    // A line without characters has no node record.
    EXPECT_EQ(0, c.Convert(Line({})).line.Byte(24));
}

// Frame kinds and what they become: substitutes as rectangles of their size, a degenerate arc as a
// line, a text-art object with its record as a one-line text; tags and shapes by kind, shadow and
// fill.
TEST(Convert95Frames, KindsTagsAndContents) {
    tree95::Tree t;
    Converted c(t);
    const struct {
        BYTE kind;
        BYTE fill;  // s8 at 32
        bool textArt;
        bool arcFlat;
        BYTE outKind;
        DWORD tag;
        bool shape;
    } cases[] = {
        {kTL95Picture, 0, false, false, 5, 0x11010B06, false},
        {kTL95Embedded, 0, false, false, 5, 0x11010B06, false},
        {kTL95Chart, 0, false, false, 5, 0x11010B06, false},
        {kTL95TextArtObject, 0, false, false, 5, 0x11010B06, false},
        {kTL95TextArtObject, 0, true, false, 3, 0x11010B06, false},
        {kTL95Arc, 0, false, true, 4, 0x11010B06, false},
        {kTL95Arc, 0, false, false, 9, 0x11010B06, false},
        {kTL95ShapeText, 0, false, false, 3, 0x11010B01, true},
        {kTL95ShapeText, 0xFF, false, false, 3, 0x11010B06, false},
        {kTL95Rect, 0, true, false, 5, 0x11010B06, false},  // byte 57 ignored on a rectangle
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.kind));
        auto f = Frame(k.kind, 300, 600, 900, 1200, 5);
        f->page = &t.Body();
        f->raw[32] = k.fill;
        PutW(&f->raw[21], 10);  // top inset 10 mm
        if (k.textArt) {
            f->raw[57] = 1;
            if (k.kind != kTL95Rect) f->textArt = std::make_unique<TL95TextArt>();
        }
        PutDw(&f->drawAtt[8], k.arcFlat ? 0 : 100);
        PutDw(&f->drawAtt[12], 100);
        const std::unique_ptr<TLRecFrame> made = c.Frame(*f);
        const TLRecFrame& out = *made;
        EXPECT_EQ(1u, out.m_body.Dword(0));
        EXPECT_EQ(5u, out.m_body.Dword(4));
        EXPECT_EQ(k.outKind, out.m_body.Byte(12));
        EXPECT_EQ(1440u, out.m_body.Dword(24));
        EXPECT_EQ(5760u, out.m_body.Dword(36));
        EXPECT_EQ(k.textArt && k.kind != kTL95Rect ? 0u : 567u, out.m_body.Dword(44));
        EXPECT_EQ(k.tag, out.m_body.Dword(116));
        EXPECT_EQ(k.shape, out.m_pShape != nullptr);
        EXPECT_EQ(1, out.m_body.Byte(122));
        ASSERT_NE(nullptr, out.m_pContent);
        if (k.kind == kTL95Picture) {
            auto* draw = dynamic_cast<TLRecDrawObj*>(out.m_pContent.get());
            ASSERT_NE(nullptr, draw);
            EXPECT_EQ(2, draw->m_obj.Word(0));
            EXPECT_EQ(2880u, draw->m_obj.Dword(12));  // 600 dots wide
            EXPECT_EQ(5, draw->m_pen.Byte(16));
        }
        if (k.textArt && k.kind == kTL95TextArtObject) {
            EXPECT_EQ(1, out.m_body.Byte(121));
            EXPECT_EQ(48, out.m_textArt.Word(0));
            auto* lines = dynamic_cast<TLRecLineList*>(out.m_pContent.get());
            ASSERT_NE(nullptr, lines);
            ASSERT_EQ(1u, lines->m_lines.size());
            EXPECT_EQ((std::vector<Node>{{0, 0, 0, 10}}), Nodes(lines->m_lines[0]));
        }
    }
    // A frame that says a text-art record follows but has none ends the conversion.
    auto broken = Frame(kTL95ShapeText, 0, 0, 10, 10, 6);
    broken->raw[57] = 1;
    EXPECT_THROW(c.Frame(*broken), CUserException);
}

// A page's lists leave headers and footers out; the header's three parts merge into one area frame
// on one line, taking the second part's paragraph attribute when the first has no width.
TEST(Convert95Frames, HeaderPartsMerge) {
    tree95::Tree t;
    t.doc.paraAtts.resize(4);
    TL95Page& page = t.Body();
    t.Add(page.body, page, Frame(kTL95ColumnText, 236, 236, 2244, 3272, 1))
        .lines.push_back(Line(tree95::Chars({{0, 'x', 0}})));
    const char names[] = "LCR";
    for (int i = 0; i < 3; ++i) {
        const LONG left = i == 0 ? 236 : 236 + 600 * i;  // the first part has no width
        TL95Frame& part = t.Add(page.objects, page,
                                Frame(kTL95Header, left, 100, i == 0 ? left : left + 500, 200, DWORD(2 + i)));
        part.lines.push_back(Line(tree95::Chars({{0, DWORD(names[i]), 0}, {0, 10, 0}}), WORD(i + 1)));
        page.headers[i] = &part;
    }
    t.Add(page.objects, page, Frame(kTL95Footer, 0, 3400, 2000, 3450, 8));
    Converted c(t);
    TLRecPage out;
    TL95Converter(t.doc, c.rec).ConvertPageTo97(page, 1, out);
    EXPECT_EQ(0u, out.m_frames[0].m_frames.size());
    EXPECT_EQ(1u, out.m_frames[1].m_frames.size());
    // No column area here; the footer's first part is not in a slot, so only the header merges.
    ASSERT_EQ(1u, out.m_frames[2].m_frames.size());
    const TLRecFrame& header = *out.m_frames[2].m_frames[0];
    EXPECT_EQ(0x21u, header.m_body.Dword(112));
    auto* lines = dynamic_cast<TLRecLineList*>(header.m_pContent.get());
    ASSERT_NE(nullptr, lines);
    ASSERT_EQ(3u, lines->m_lines.size());
    for (const auto& l : lines->m_lines) EXPECT_EQ(2, l.line.Word(16));
    EXPECT_EQ((std::vector<Node>{{0, 0, 0, 'L'}, {0, 0, 0, 9}}), Nodes(lines->m_lines[0]));
    EXPECT_EQ((std::vector<Node>{{0, 0, 0, 'C'}, {0, 0, 0, 9}}), Nodes(lines->m_lines[1]));
    EXPECT_EQ((std::vector<Node>{{0, 0, 0, 'R'}, {0, 0, 0, 10}}), Nodes(lines->m_lines[2]));
}

// The column area of a horizontal page: the columns of the last group in use reach down to the
// area's bottom, the last of them and the area hold each other's id, and the area sits below it.
TEST(Convert95Frames, ColumnAreaFollowsTheLastGroup) {
    tree95::Tree t;
    PutW(&t.doc.header[339], 4);  // footnote distance 4 mm
    TL95Page& page = t.Body();
    page.raw[13 + 9] = 2;    // group 0: two columns, group 1 unused
    page.raw[13 + 217] = 1;  // its columns are body frames 1 and 2
    page.raw[13 + 219] = 2;
    t.Add(page.body, page, Frame(kTL95ColumnText, 236, 236, 1200, 2000, 1));
    t.Add(page.body, page, Frame(kTL95ColumnText, 1280, 236, 2244, 1500, 2));
    page.columnArea = Frame(kTL95NoteArea, 236, 3000, 2244, 3272, 3);
    page.columnArea->page = &page;
    Converted c(t);
    TLRecPage out;
    TL95Converter(t.doc, c.rec).ConvertPageTo97(page, 1, out);
    ASSERT_EQ(1u, out.m_frames[2].m_frames.size());
    const TLRecBytes& area = out.m_frames[2].m_frames[0]->m_body;
    const TLRecBytes& first = out.m_frames[1].m_frames[0]->m_body;
    const TLRecBytes& last = out.m_frames[1].m_frames[1]->m_body;
    const DWORD m = 15706;  // the area's bottom, 3272 dots
    EXPECT_EQ(m, first.Dword(36));
    EXPECT_EQ(m, last.Dword(36));
    EXPECT_EQ(3u, last.Dword(8));
    EXPECT_EQ(2u, area.Dword(8));
    EXPECT_EQ(last.Dword(24), area.Dword(24));
    EXPECT_EQ(last.Dword(32), area.Dword(32));
    EXPECT_EQ(m, area.Dword(28));
    EXPECT_EQ(227u, area.Dword(44));
    EXPECT_EQ(0x21u, area.Dword(112));
    EXPECT_EQ(WORD(m - 1133), out.m_body.Word(148));
    EXPECT_EQ(WORD(out.m_body.Dword(4) - m), out.m_body.Word(134));
}
