// HWP documents of each generation opened as new documents through the document template (by the
// extension) and through the open command's HWP choice: their text with its shapes, tabs, breaks,
// notes, headers and comments, and the refusals: one message each, nothing half-built left.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "common/hwp_table_writer.h"
#include "common/view_pixels.h"
#include "files/file_services.h"
#include "hwp/hwp_open.h"
#include "model/context/caret.h"
#include "model/document/page.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/column_block.h"
#include "platform/win/input.h"
#include "shell/tal_app.h"

namespace {

using hwptest::CharShape;
using hwptest::Document;
using hwptest::Para;
using hwptest::ParaShape;

const std::u16string kOpenFailed = u"문서를 열 수 없습니다.";
const std::u16string kNotHwp = u"HWP File이 아닙니다";

Document DocOf(int version, bool compressed = false) {
    Document doc;
    doc.version = version;
    doc.compressed = compressed;
    return doc;
}

// The character attribute of the n-th node of the body text.
const TLTextAtt& BodyCharAtt(CTalDoc* doc, int n) {
    TLLine* line = doc->GetFirstTextLine();
    while (line && n >= line->GetCharCount()) {
        n -= line->GetCharCount();
        line = line->NextInFlow();
    }
    return doc->m_pTextAttArray->GetAt(line ? line->GetNodeAt(n)->attr : 0);
}

const TLParaAtt& BodyParaAtt(CTalDoc* doc, int lineIndex) {
    TLLine* line = doc->GetFirstTextLine();
    for (int i = 0; line && i < lineIndex; ++i) line = line->NextInFlow();
    return doc->m_pParaAttArray->GetAt(line ? line->m_nParaAtt : 0);
}

class HwpImport : public HwpOpenTest {};

}  // namespace

// The text of every generation, compressed or not, with Hangul, ASCII and the paragraph ends; the
// faces all become one; the undo history is empty.
TEST_F(HwpImport, TextOfEveryGeneration) {
    struct Case {
        int version;
        bool compressed;
    } cases[] = {{hwptest::kV300, true},
                 {hwptest::kV300, false},
                 {hwptest::kV210, true},
                 {hwptest::kV200, false},
                 {hwptest::kV120, false}};
    for (const Case& c : cases) {
        m_boxes.Clear();
        const std::vector<Para> paras = {Para().Text("테스트 abc").End(),
                                         Para().KeepShape().Text("둘째").End()};
        CTalDoc* doc = Open(DocOf(c.version, c.compressed), paras);
        ASSERT_NE(doc, nullptr) << c.version;
        EXPECT_EQ(HwpBodyText(doc), "테스트 abc\n둘째\n") << c.version;
        EXPECT_TRUE(m_boxes.Boxes().empty()) << c.version;
        EXPECT_EQ(UndoCount(doc), 0) << c.version;
        if (c.version != hwptest::kV120) {
            const TLTextAtt& att = BodyCharAtt(doc, 0);
            EXPECT_EQ(att.m_wHanSize, 200) << c.version;
            EXPECT_EQ(std::u16string(doc->m_pFontArray->GetFaceName(att.m_wHanFace)), u"바탕체") << c.version;
            EXPECT_EQ(att.m_wHanFace, att.m_wLatFace) << c.version;
        }
    }
}

// Character shapes: the representative shape for the whole paragraph, per-character shapes from
// their character on, a flag of 1 keeping the shape in force; size, ratio, spacing, colours,
// shading and the attribute bits.
TEST_F(HwpImport, CharacterShapes) {
    CharShape rep;
    CharShape big;
    big.size = 1000;
    big.spacing = -10;
    big.ratio = 80;
    big.textColor = 4;
    big.attribute = 0x02 | 0x01;
    CharShape shaded;
    shaded.shadeColor = 1;
    shaded.shadeRatio = 100;
    shaded.attribute = 0x40 | 0x04;
    CharShape title;
    title.size = 500;
    title.attribute = 0x02;
    title.spacing = 40;  // letters spread wide: beyond a signed byte's reach in twips
    Para p;
    p.Rep(rep).Text("ab").Next(big).Text("c").Text("d").Next(shaded).Text("e").Next(rep).Text("f").End();
    // A title stored as its first character's shape and flag 1 for all the others.
    Para heading;
    heading.Rep(rep).Next(title).Text("T").Text("he 리눅스").End();
    CTalDoc* doc = Open(DocOf(hwptest::kV300), {p, heading});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "abcdef\nThe 리눅스\n");
    for (int i = 7; i < 14; ++i) {
        EXPECT_EQ(BodyCharAtt(doc, i).m_wHanSize, 400) << i;
        EXPECT_EQ(BodyCharAtt(doc, i).m_wStyle, WORD(TS_BOLD)) << i;
        EXPECT_EQ(BodyCharAtt(doc, i).m_nCharSpace, 160) << i;
    }
    const TLTextAtt& a = BodyCharAtt(doc, 0);
    EXPECT_EQ(a.m_wHanSize, 200);
    EXPECT_EQ(a.m_wStyle, 0);
    const TLTextAtt& c = BodyCharAtt(doc, 2);
    EXPECT_EQ(c.m_wHanSize, 800);
    EXPECT_EQ(c.m_wLatSize, 800);
    EXPECT_EQ(c.m_nCharSpace, -80);
    EXPECT_EQ(c.m_byHanRatio, 80);
    EXPECT_EQ(c.m_crText, COLORREF(0x0000FF));
    EXPECT_EQ(c.m_wStyle, WORD(TS_BOLD | TS_ITALIC));
    // "d" has flag 1: it keeps the shape of "c".
    EXPECT_TRUE(BodyCharAtt(doc, 3).IsSame(c));
    const TLTextAtt& e = BodyCharAtt(doc, 4);
    EXPECT_EQ(e.m_byBackOn, 1);
    EXPECT_EQ(e.m_crBack, COLORREF(0xFF0000));
    EXPECT_EQ(e.m_wStyle, WORD(TS_SUPERSCRIPT | TS_UNDERLINE));
    EXPECT_EQ(BodyCharAtt(doc, 5).m_byBackOn, 0);
}

// Character shapes no document's can be (the bytes of a broken body read as shapes: colour indices
// past 7, shade ratios past 100 percent, widths of a few percent, sizes past the largest character)
// ask for no fonts of their own, which would be made and measured one for each character: every
// character of a paragraph holding one keeps the shape in force, and so does a paragraph whose
// representative shape is one. Sound shapes around them still apply.
TEST_F(HwpImport, DamagedShapesAskForNoFontsOfTheirOwn) {
    Para damaged;
    for (int i = 0; i < 200; ++i) {
        CharShape broken;
        broken.size = 250 + 97 * i;
        switch (i % 4) {
            case 0:
                broken.textColor = 8 + i;
                break;
            case 1:
                broken.shadeRatio = 101 + i / 2;
                break;
            case 2:
                broken.ratio = 3 + i % 20;
                break;
            default:
                broken.size = 45000 + 97 * i;
        }
        damaged.Next(broken).Text(std::string(1, char('a' + i % 26)));
    }
    CharShape big;
    big.size = 1000;
    CharShape brokenRep;
    brokenRep.size = 65535;
    brokenRep.shadeColor = 200;
    CTalDoc* doc = Open(DocOf(hwptest::kV300),
                        {Para().Text("first").End(), damaged.End(), Para().Rep(brokenRep).Text("keeps").End(),
                         Para().Next(big).Text("big").End()});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    const std::string text = HwpBodyText(doc);
    ASSERT_EQ(text.size(), 6u + 201u + 6u + 4u);
    // The sizes, widths and colours the body's letters ask for.
    std::set<std::tuple<int, int, COLORREF>> fonts;
    for (int i = 0; i < int(text.size()); ++i) {
        if (text[size_t(i)] == '\n') continue;
        const TLTextAtt& att = BodyCharAtt(doc, i);
        fonts.insert({att.m_wHanSize, att.m_byHanRatio, att.m_crText});
    }
    EXPECT_EQ(fonts, (std::set<std::tuple<int, int, COLORREF>>{{200, 100, 0}, {800, 100, 0}}));
    EXPECT_EQ(BodyCharAtt(doc, 6 + 201 + 6).m_wHanSize, 800);
}

// Paragraph shapes: alignment, indents, line spacing (percent and fixed), spacing above and below;
// a paragraph that keeps the shape keeps the attribute.
TEST_F(HwpImport, ParagraphShapes) {
    ParaShape first;
    first.alignment = 2;  // right
    first.left = 1000;
    first.right = 500;
    first.indent = -250;
    first.lineSpacing = 160;
    first.above = 250;
    first.below = 125;
    ParaShape fixed;
    fixed.lineSpacing = 0x8000 + 400;
    const std::vector<Para> paras = {
        Para().Shape(first).Text("one").End(),
        Para().KeepShape().Text("two").End(),
        Para().Shape(fixed).Text("three").End(),
    };
    CTalDoc* doc = Open(DocOf(hwptest::kV300), paras);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(HwpBodyText(doc), "one\ntwo\nthree\n");
    const TLParaAtt& one = BodyParaAtt(doc, 0);
    EXPECT_EQ(one.m_byParaFlags & 0x0F, 1);
    EXPECT_EQ(one.m_byParaFlags & 0x80, 0x80);
    EXPECT_EQ(one.m_nLeft, 800);
    EXPECT_EQ(one.m_nRight, 400);
    EXPECT_EQ(one.m_nIndent, -200);
    EXPECT_EQ(one.m_nLineSpace, 120);
    EXPECT_EQ(one.m_wSpaceBefore, 200);
    EXPECT_EQ(one.m_wSpaceAfter, 100);
    EXPECT_TRUE(BodyParaAtt(doc, 1).IsSame(one));
    EXPECT_EQ(BodyParaAtt(doc, 2).m_nLineSpace, 120);
    EXPECT_EQ(BodyParaAtt(doc, 2).m_nLeft, 0);
}

// Special characters in the text: tabs, the skipped items (code 22 of 6 bytes and 3 positions, a
// box with its cells' lists, code 5 with its length), code 23's characters, code 30's blank, a
// hidden comment's text in place; the no-tabs rule does not apply to the body.
TEST_F(HwpImport, SpecialCharacters) {
    const int v = hwptest::kV300;
    std::string code22 = Para::Head(22).substr(0, 6);
    std::string code23;
    hwptest::Put16(code23, 23);
    hwptest::Put16(code23, 'x');
    hwptest::Put16(code23, 'y');
    hwptest::Put16(code23, 0);
    hwptest::Put16(code23, 23);
    std::string code30;
    hwptest::Put16(code30, 30);
    hwptest::Put16(code30, 30);
    std::string code5 = Para::Head(5, 5) + "12345";
    Para p;
    p.Text("a").Tab().Text("b").Special(code22, 3).Text("c").Special(code23, 5).Special(code30, 2).Text("d");
    p.Box({{Para().Text("cell").End()}, {Para().Text("cell2").End()}}, v).Special(code5, 4);
    p.HiddenComment({Para().Text("memo").End()}, v).Text("e").End();
    CTalDoc* doc = Open(DocOf(v, true), {p});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "a\tbcxy dmemo\ne\n");
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A paragraph's break flags end its page or column behind its text; a break with only empty
// paragraphs behind it, as the word processor leaves one at a form's end, makes no empty page, and
// the break flags of a nested list whose text lands in the body break nothing. Page columns follow
// the shape.
TEST_F(HwpImport, BreaksAndColumns) {
    const int v = hwptest::kV300;
    ParaShape two;
    two.columns = 2;
    two.columnGap = 900;
    const std::vector<Para> paras = {
        Para().Shape(two).Text("first").End().Breaks(2),
        Para().KeepShape().Text("second").End().Breaks(1),
        Para()
            .KeepShape()
            .Text("third ")
            .HiddenComment({Para().Text("memo").End().Breaks(2)}, v)
            .Text("x")
            .End(),
        Para().KeepShape().Text("last").End().Breaks(2),
        Para().KeepShape().End(),
    };
    CTalDoc* doc = Open(DocOf(v), paras);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "first<P>\nsecond<C>\nthird memo\nx\nlast\n\n");
    LayOutWholeDocument(doc);
    EXPECT_EQ(doc->GetBodyPageCount(), 2);
    TLPage* page = doc->m_pBodyPages->GetPage(1);
    ASSERT_NE(page->m_pColumn, nullptr);
    EXPECT_EQ(page->m_pColumn->GetColumnCount(0), 2);
    EXPECT_EQ(page->m_pColumn->m_wGap[0][0], 720);
    EXPECT_EQ(UndoCount(doc), 0);
}

// A footnote's text goes into the note, the body goes on behind its reference; a header's text
// lands in the body where it stands.
TEST_F(HwpImport, NotesAndHeaders) {
    const int v = hwptest::kV300;
    Para p;
    p.Text("ab").Note(0, {Para().Text("note text").End()}, v).Text("cd");
    p.HeaderFooter(0, {Para().Text("head").End()}, v).Text("ef").End();
    CTalDoc* doc = Open(DocOf(v, true), {p, Para().KeepShape().Text("next").End()});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "ab#cdheadef\nnext\n");
    EXPECT_NE(HwpNoteText(doc).find("note text"), std::string::npos) << HwpNoteText(doc);
    EXPECT_EQ(HwpNoteText(doc).find("cd"), std::string::npos);
    EXPECT_EQ(UndoCount(doc), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Endnotes stand behind the body text: the text that follows an endnote in the file goes on at
// the body text's end, not into the last endnote, whether the caret came back there behind a
// header, behind an inline table or behind a later endnote, and a later note is made as well.
TEST_F(HwpImport, TextAfterAnEndnoteStaysInTheBody) {
    const int v = hwptest::kV300;
    const auto endnote = [v](const std::string& before, const std::string& note) {
        return Para().Text(before).Note(1, {Para().Text(note).End()}, v).End();
    };
    Para table = Para().Text("b");
    hwptest::AddBox(table, hwptest::GridTable(1, 1, 2000, 500, {"cell"}), v).Text("c").End();
    struct Case {
        const char* name;
        std::vector<Para> paras;
        std::string body;
        std::string notes;
    } cases[] = {
        {"header",
         {endnote("a", "NOTE"), Para().HeaderFooter(0, {Para().Text("head").End()}, v).Text("after").End(),
          Para().Text("last").End()},
         "a#\nheadafter\nlast\n",
         "#NOTE\n"},
        {"footer, then a second endnote",
         {endnote("a", "ONE"), Para().HeaderFooter(1, {Para().Text("foot").End()}, v).Text("x").End(),
          endnote("y", "TWO"), Para().Text("last").End()},
         "a#\nfootx\ny#\nlast\n",
         "#ONE\n#TWO\n"},
        {"inline table",
         {endnote("a", "NOTE"), table, Para().Text("last").End()},
         "a#\nb\nc\nlast\n",
         "#NOTE\n"},
    };
    for (const Case& c : cases) {
        CTalDoc* doc = Open(DocOf(v, true), c.paras);
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(HwpBodyText(doc), c.body + c.notes) << c.name;
        EXPECT_TRUE(m_boxes.Boxes().empty()) << c.name;
    }
}

// A header or footer in a table cell or in a note leaves its text there, and the text around it
// goes on there rather than at the end of the body text.
TEST_F(HwpImport, HeaderInACellOrNoteStaysThere) {
    const int v = hwptest::kV300;
    const auto around = [v](const std::string& before, const std::string& after) {
        return Para().Text(before).HeaderFooter(1, {Para().Text("foot").End()}, v).Text(after).End();
    };
    hwptest::Box table = hwptest::GridTable(1, 2, 2000, 500, {"", "b"});
    table.cells[0].text = {around("c", "d"), Para().Text("e").End()};
    Para withTable = Para().Text("a");
    hwptest::AddBox(withTable, table, v).End();
    const std::vector<Para> paras = {withTable,
                                     Para().Text("x").Note(0, {around("n1", "n2")}, v).Text("y").End()};
    CTalDoc* doc = Open(DocOf(v), paras);
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 0), "cfootd\ne\n");
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 1), "b\n");
    EXPECT_EQ(HwpBodyText(doc), "a\nx#y\n");
    EXPECT_NE(HwpNoteText(doc).find("n1footn2"), std::string::npos) << HwpNoteText(doc);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A note whose line the reflow carries to the next page: the note goes with it, the page's note
// area it was put in is gone, and the import goes on.
TEST_F(HwpImport, NoteCarriedToTheNextPage) {
    const int v = hwptest::kV300;
    std::vector<Para> paras;
    for (int i = 0; i < 41; ++i) paras.push_back(Para().Text("line of text " + std::to_string(i)).End());
    paras.push_back(Para().Text("noted").Note(0, {Para().Text("first note").End()}, v).End());
    paras.push_back(Para().Text("more").Note(0, {Para().Text("second note").End()}, v).End());
    CTalDoc* doc = Open(DocOf(v), paras);
    ASSERT_NE(doc, nullptr);
    const std::string text = HwpBodyText(doc);
    EXPECT_NE(text.find("noted#\nmore#\n"), std::string::npos) << text;
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Endnotes follow the body text and are laid out once, behind all of it: over several pages each
// line stands where a full layout of the document puts it, and the last page ends with the last note.
TEST_F(HwpImport, EndnotesLaidOutBehindTheWholeBody) {
    const int v = hwptest::kV300;
    std::vector<Para> paras;
    for (int i = 0; i < 80; ++i) {
        Para p;
        p.Text("body " + std::to_string(i)).Note(1, {Para().Text("endnote " + std::to_string(i)).End()}, v);
        paras.push_back(p.Text(" after").End());
    }
    CTalDoc* doc = Open(DocOf(v), paras);
    ASSERT_NE(doc, nullptr);
    const std::string text = HwpBodyText(doc);
    EXPECT_NE(text.find("body 79# after\n"), std::string::npos);
    EXPECT_NE(text.find("endnote 79"), std::string::npos);
    struct Place {
        const TLLine* line;
        int page;
        LONG y;
        bool operator==(const Place& o) const { return line == o.line && page == o.page && y == o.y; }
    };
    const auto places = [doc] {
        std::vector<Place> out;
        for (const TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow())
            out.push_back({l, l->GetPage() ? l->GetPage()->GetPageNumber() : 0, l->m_nY});
        return out;
    };
    const std::vector<Place> imported = places();
    const int pages = doc->GetBodyPageCount();
    ASSERT_GT(pages, 2);
    EXPECT_EQ(imported.back().page, pages);
    LayOutWholeDocument(doc);
    EXPECT_TRUE(imported == places());
    EXPECT_EQ(doc->GetBodyPageCount(), pages);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A header with characters but no lines ends the list: what follows it is not read.
TEST_F(HwpImport, LineCountZeroEndsTheList) {
    Document d = DocOf(hwptest::kV300);
    std::string body = d.Tables() + Para().Text("kept").End().Bytes(d.version);
    body += Para().Lines(0).Text("never").End().Bytes(d.version);
    CTalDoc* doc = Open(d.Front() + body);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "kept\n");
}

// A file that is no HWP document of a known generation: its own message and nothing else, on
// both roads. Any other failure: the open's message once, the new document empty.
TEST_F(HwpImport, RefusalsOneMessageEach) {
    Document v110 = DocOf(hwptest::kV300);
    v110.signature = std::string("HWP Document File V1.10 ") + "\x1A\x01\x02\x03\x04\x05";
    const std::vector<Para> paras = {Para().Text("text").End()};
    Document password = DocOf(hwptest::kV300);
    password.password = 1;
    std::string small = DocOf(hwptest::kV300).Bytes(paras).substr(0, 1000);
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string message;
    } cases[] = {
        {"V1.10", v110.Bytes(paras), kNotHwp},
        {"password", password.Bytes(paras), kOpenFailed},
        {"under 1166 bytes", small, kOpenFailed},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        EXPECT_EQ(Open(c.bytes), nullptr) << c.name;
        ASSERT_EQ(Texts(), std::vector<std::u16string>{c.message}) << c.name;
        if (c.message == kNotHwp) {
            EXPECT_EQ(m_boxes.Boxes()[0].caption, u"아래한글 불러오기");
        }
        EXPECT_EQ(HwpBodyText(RunningDocument()), "\n") << c.name;
        m_boxes.Clear();
        RunningDocument()->SetModifiedFlag(FALSE);
        const std::u16string path = WriteFile(c.bytes, "dialog.bin");
        EXPECT_EQ(OpenDocumentByFormat(g_pDocTemplate, path.c_str(), 2, 0), nullptr) << c.name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{c.message}) << c.name;
    }
    // The open command's HWP choice (2) takes any name.
    m_boxes.Clear();
    RunningDocument()->SetModifiedFlag(FALSE);
    const std::u16string path = WriteFile(DocOf(hwptest::kV200).Bytes(paras), "dialog.bin");
    CTalDoc* doc = OpenDocumentByFormat(g_pDocTemplate, path.c_str(), 2, 0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "text\n");
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A body cut short opens with every paragraph before the cut, its notes with it, and the damage
// message once; cut inside its first paragraph (or before it) there is nothing to open: the open's
// message, and the document stays empty.
TEST_F(HwpImport, BodyCutShortKeepsWhatCameBefore) {
    const int v = hwptest::kV300;
    Document d = DocOf(v);
    std::vector<Para> paras;
    for (int i = 0; i < 6; ++i)
        paras.push_back(Para().Text("paragraph text").Note(0, {Para().Text("n").End()}, v).End());
    const std::string whole = d.Bytes(paras);
    const size_t tables = d.Tables().size();
    const size_t paragraph = paras[0].Bytes(v).size();
    for (int k = 1; k <= 10; ++k) {
        // Cut in the body behind the face names and styles, plain or deflated with a sound trailer.
        const size_t cut = tables + (whole.size() - 1166 - tables) * size_t(k) / 11;
        const size_t complete = (cut - tables) / paragraph;
        Document z = d;
        z.compressed = true;
        const std::pair<std::string, std::string> files[] = {
            {"plain", whole.substr(0, 1166 + cut)},
            {"deflated", z.Front() + hwptest::Deflate(d.Body(paras).substr(0, cut))}};
        std::string expected;
        for (size_t i = 0; i < complete; ++i) expected += "paragraph text#\n";
        for (const auto& [kind, bytes] : files) {
            const std::string name = std::string(kind) + " cut " + std::to_string(k);
            m_boxes.Clear();
            CTalDoc* doc = Open(bytes);
            EXPECT_EQ(doc != nullptr, complete > 0) << name;
            EXPECT_EQ(Texts(), std::vector<std::u16string>{complete ? kHwpDamaged : kOpenFailed}) << name;
            EXPECT_EQ(HwpBodyText(RunningDocument()), complete ? expected : "\n") << name;
            EXPECT_EQ(UndoCount(RunningDocument()), 0) << name;
        }
    }
}

// A compressed file cut short by a download, whose stream breaks or whose trailer is missing or
// wrong, opens as a plain file cut there does: with every paragraph that inflated whole and the
// damage message once; cut before its first paragraph it has nothing to open.
TEST_F(HwpImport, CompressedFileCutShortOpensWhatInflated) {
    const int v = hwptest::kV300;
    Document d = DocOf(v, true);
    std::vector<Para> paras;
    for (int i = 0; i < 60; ++i)
        paras.push_back(Para().Text("paragraph " + std::to_string(1000 + i * 37) + " 본문").End());
    const std::string front = d.Front();
    const std::string packed = hwptest::Deflate(d.Body(paras));
    const size_t stream = packed.size() - 16;  // behind it: CRC, length and 8 bytes
    const size_t tables = d.Tables().size();
    const size_t paragraph = paras[0].Bytes(v).size();
    std::vector<std::pair<std::string, std::string>> files;
    for (int k : {1, 5, 9, 10})
        files.push_back({"cut at " + std::to_string(k) + "/11", packed.substr(0, stream * size_t(k) / 11)});
    files.push_back({"trailer missing", packed.substr(0, stream)});
    files.push_back({"CRC wrong", hwptest::Deflate(d.Body(paras), 1)});
    for (const auto& [name, bytes] : files) {
        const size_t inflated = std::min(hwptest::InflatedPrefix(bytes).first, d.Body(paras).size());
        const size_t complete =
            inflated > tables ? std::min((inflated - tables) / paragraph, paras.size()) : 0;
        std::string expected;
        for (size_t i = 0; i < complete; ++i)
            expected += "paragraph " + std::to_string(1000 + i * 37) + " 본문\n";
        m_boxes.Clear();
        CTalDoc* doc = Open(front + bytes);
        EXPECT_EQ(doc != nullptr, complete > 0) << name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{complete ? kHwpDamaged : kOpenFailed}) << name;
        EXPECT_EQ(HwpBodyText(RunningDocument()), complete ? expected : "\n") << name;
        EXPECT_EQ(UndoCount(RunningDocument()), 0) << name;
    }
    // Sound: no message.
    m_boxes.Clear();
    CTalDoc* doc = Open(front + packed);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_EQ(HwpBodyText(doc).size(), paras.size() * std::string("paragraph 1000 본문\n").size());
}

// Damage in the first paragraph leaves nothing to open: the open's message once, the document
// empty: a length far beyond the file, lists nested without end, counts beyond their bytes.
TEST_F(HwpImport, DamagedBodyLeavesNothing) {
    const int v = hwptest::kV300;
    Document d = DocOf(v);
    const std::string whole = d.Bytes({Para().Text("paragraph text").End()});
    std::vector<std::pair<std::string, std::string>> cases;
    // A code 5 whose length says 4 GiB.
    cases.push_back(
        {"4 GiB length", d.Bytes({Para().Text("a").Special(Para::Head(5, 0xFFFFFFF0u), 4).End()})});
    // Notes nested 10,000 deep: each paragraph holds a note whose list holds the next.
    std::string prefix;
    hwptest::Put8(prefix, 1);
    hwptest::Put16(prefix, 5);
    hwptest::Put16(prefix, 1);
    prefix.append(38 + 14, '\0');
    prefix += Para::Head(17) + std::string(14, '\0');
    std::string suffix;
    hwptest::Put16(suffix, 13);
    suffix += hwptest::ListEnd(v);
    std::string nested;
    for (int i = 0; i < 10000; ++i) nested += prefix;
    nested += Para().Text("x").End().Bytes(v) + hwptest::ListEnd(v);
    for (int i = 0; i < 10000; ++i) nested += suffix;
    cases.push_back({"nested 10000 deep", d.Front() + d.Tables() + nested});
    // A character count beyond the bytes.
    std::string counted = Para().Text("abc").End().Bytes(v);
    counted[1] = char(0xFF);
    counted[2] = char(0x7F);
    cases.push_back({"count beyond its bytes", d.Front() + d.Tables() + counted});
    // Face names beyond the file.
    std::string manyFaces = whole;
    manyFaces[1166] = char(0xFF);
    manyFaces[1167] = char(0xFF);
    cases.push_back({"face names beyond the file", manyFaces});
    for (const auto& [name, bytes] : cases) {
        m_boxes.Clear();
        EXPECT_EQ(Open(bytes), nullptr) << name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{kOpenFailed}) << name;
        EXPECT_EQ(HwpBodyText(RunningDocument()), "\n") << name;
        EXPECT_EQ(UndoCount(RunningDocument()), 0) << name;
    }
}

// The document draws nothing while it is built; once built, its view shows what a full repaint of it
// shows: its first page with the text on it.
TEST_F(HwpImport, ViewShowsTheBuiltDocument) {
    std::vector<Para> paras;
    for (int i = 0; i < 90; ++i)
        paras.push_back(Para().Text("줄 " + std::to_string(i) + " of the text").End());
    CTalDoc* doc = Open(DocOf(hwptest::kV300), paras);
    ASSERT_NE(doc, nullptr);
    CTalView* view = RunningView();
    ASSERT_NE(view, nullptr);
    const auto shown = [view] {
        PumpMessages();
        return ShownClientPixels(view->m_hWnd);
    };
    const std::vector<uint32_t> afterOpen = shown();
    view->Invalidate(TRUE);
    EXPECT_EQ(afterOpen, shown());
    const uint32_t paper = afterOpen[afterOpen.size() / 2];
    size_t ink = 0;
    for (uint32_t px : afterOpen) ink += px != paper;
    EXPECT_GT(ink, 1000u);
    EXPECT_GT(doc->GetBodyPageCount(), 1);
    EXPECT_FALSE(doc->m_dwFlags & DOC_NO_DRAW);
    EXPECT_TRUE(view->GetTalOp()->m_pCaret->m_bShown);
}
