// 95/4.5 documents opened in the running program: written by the test writer, converted on the
// template's road into the temporary folder, loaded without a path, laid out and drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/file95_writer.h"
#include "common/open_road.h"
#include "common/page_shot.h"
#include "common/scoped_state.h"
#include "common/scratch_dir.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/msgbox.h"
#include "platform/win/png_io.h"
#include "platform/win/utf.h"
#include "res/dialog_ids.h"
#include "tables/table.h"
#include "tables/table_cell.h"

namespace {

using file95::FramePtr;

// CP949 of a UTF-8 text.
std::string Ks(const std::string& utf8) {
    return WideToCp949(Utf8ToUtf16(utf8));
}

// The text of a run of lines as UTF-8; anchors as '@', other non-characters left out.
std::string FlowText(const TLLine* first) {
    std::string cp949;
    for (const TLLine* line = first; line; line = line->NextInFlow()) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->kind == NODE_ANCHOR) cp949 += '@';
            if (node->kind != NODE_CHAR) continue;
            const WORD code = node->GetCode();
            if (code > 0xFF) cp949 += char(code >> 8);
            cp949 += char(code & 0xFF);
        }
    }
    return Utf16ToUtf8(Cp949ToWide(cp949));
}

// The 3-page document: two master pages, a text of Hangul in three attributes with a footnote
// reference, a bookmark and a 2 x 3 table anchored in its line, a three-part header, and on page 1
// a rectangle, an ellipse, a polygon and a picture.
file95::Doc ThreePages() {
    file95::Doc d = file95::MakeDoc(1, 3, 2);
    // Sizes in the 95 character unit: 10, 12 and 15 points.
    d.charAtts = {file95::CharAtt(0, 0, 10), file95::CharAtt(0, 0, 12), file95::CharAtt(1, 1, 15)};
    d.fonts.push_back(file95::FontEntry(u"Second"));
    std::vector<file95::Char> chars = file95::Text(Ks("가나다"), 0);
    for (file95::Char c : file95::Text(Ks("라마"), 1)) chars.push_back(c);
    chars.push_back(file95::Code(1, 2, 4));  // a footnote reference
    for (file95::Char c : file95::Text(Ks("바사"), 2)) chars.push_back(c);
    chars.push_back(file95::Bookmark("mark"));
    FramePtr table = file95::MakeTable(300, 600, 2, 3, 200, 100, {"a", "b", "c", "d", "e", "f"});
    // The cell texts as the 95 program laid them out: at the top of their cells, 12 units high.
    for (auto& row : table->table->rows)
        for (auto& cell : row) {
            file95::Put16(cell.frame->lines[0].raw, 20, 0);
            file95::Put16(cell.frame->lines[0].raw, 25, 12);
        }
    chars.push_back(file95::Anchor(table));
    std::vector<file95::Line> lines = {file95::MakeLine(chars)};
    std::vector<file95::Char> second = file95::Text(Ks("아자"));
    second.push_back(file95::Code(10));
    lines.push_back(file95::MakeLine(second));
    for (int p = 0; p < 3; ++p) {
        file95::Page& page = *d.pages[size_t(p + 2)];
        std::vector<file95::Line> text = lines;
        if (p > 0) text = {file95::MakeLine({file95::Code('A' + p), file95::Code(10)})};
        page.body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, text));
    }
    file95::Page& first = *d.pages[2];
    const LONG headerRect[4] = {236, 100, 2244, 200};
    for (int i = 0; i < 4; ++i) file95::Put32(first.raw, size_t(485 + 4 * i), DWORD(headerRect[i]));
    const std::vector<std::string> parts = {"L", "C", "R"};
    for (int i = 0; i < 3; ++i) {
        std::vector<file95::Char> t = file95::Text(parts[size_t(i)]);
        t.push_back(file95::Code(10));
        file95::Line line = file95::MakeLine(t, 0, 0);
        file95::Put16(line.raw, 25, 12);
        first.objects.push_back(
            file95::TextFrame(19, 236 + 600 * i, 100, 836 + 600 * i, 200, {file95::MakeLine(t)}));
    }
    file95::Bytes pen(32, 0);
    file95::PutF32(pen, 16, 0.3f);
    pen[20] = 1;
    pen[21] = 1;  // painted in the line colour
    pen[22] = 0xFF;
    for (const auto& [kind, left] : {std::pair{5, 300}, std::pair{7, 900}}) {
        file95::Bytes att = pen;
        file95::Put32(att, 8, 400);  // the geometry is the frame's own, from its corner
        file95::Put32(att, 12, 400);
        first.objects.push_back(file95::Drawing(BYTE(kind), left, 1800, left + 400, 2200, att));
    }
    FramePtr polygon = file95::Polygon(1500, 1800, 1900, 2200, {{0, 0}, {400, 0}, {200, 400}});
    file95::PutF32(polygon->content, 6, 0.3f);
    polygon->content[10] = 1;
    first.objects.push_back(polygon);
    first.objects.push_back(file95::Picture(300, 2400, 700, 2800, 64));
    d.coded = true;
    d.password = "abcd";
    return d;
}

// The kinds of a frame list, in order.
std::vector<int> Kinds(TLFrame* first) {
    std::vector<int> kinds;
    for (TLFrame* f = first; f; f = TLFrame::GetNextSibling(f)) kinds.push_back(f->m_nKind);
    return kinds;
}

// 300-dpi dots as pixels at 96 dpi.
int Px(int dots) {
    return dots * 96 / 300;
}

class Convert95OpenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RunningApp(); }

    std::u16string Write(const file95::Doc& doc, const std::string& name = "doc95.zod") {
        const file95::Bytes bytes = file95::Write(doc);
        std::ofstream(m_docs.Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return m_docs.Name(name);
    }

    ScratchDir m_docs;
    ScratchDir m_temp;
    ScopedEnv m_tmpdir{"TMPDIR", m_temp.Root().c_str()};
};

void TypePassword(DialogDriver& driver, const char16_t* text) {
    driver.Queue([text](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD95_EDIT, text);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

}  // namespace

// The password given, the document opens converted: its pages, texts and frames, no path (Save
// asks for a name), the temporary file gone; page 1 draws its text and frames.
TEST_F(Convert95OpenTest, ProtectedDocumentOpensConverted) {
    const std::u16string path = Write(ThreePages());
    MessageBoxRecorder boxes;
    DialogDriver driver;
    TypePassword(driver, u"abcd");
    CTalDoc* doc = OpenThroughTemplate(path.c_str());
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(1, driver.Started());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(m_temp.Files().empty());
    ASSERT_NE(nullptr, doc->m_pBodyPages);
    EXPECT_EQ(3, int(doc->m_pBodyPages->GetSize()));

    // The note reference is a node of its own; the bookmark adds none to the text.
    const std::string text = FlowText(doc->GetFirstTextLine());
    EXPECT_NE(std::string::npos, text.find("가나다라마바사@")) << text;
    EXPECT_NE(std::string::npos, text.find("아자")) << text;
    EXPECT_NE(std::string::npos, text.find("B")) << text;

    TLPage* page = doc->m_pBodyPages->GetPage(1);
    ASSERT_NE(nullptr, page);
    // Rectangle, ellipse, polygon and the picture as a rectangle; the header parts merged on one
    // line, in no body or object list.
    EXPECT_EQ((std::vector<int>{5, 7, 8, 5}), Kinds(page->GetFirstObjectFrame()));
    EXPECT_EQ((std::vector<int>{2}), Kinds(page->GetFirstBodyFrame()));
    TLFrame* header = page->GetHeaderFrame();
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("L\tC\tR\n", FlowText(header->GetFirstLine()));
    // The table anchored in the line, its cells with their texts.
    TLFrame* table = nullptr;
    for (TLLine* line = doc->GetFirstTextLine(); line && !table; line = line->NextInFlow())
        for (int i = 0; i < line->GetCharCount(); ++i)
            if (line->GetNodeAt(i)->kind == NODE_ANCHOR)
                table = doc->FindAnchoredFrame(line->GetNodeAt(i)->value);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(15, table->m_nKind);
    auto* content = dynamic_cast<TLTable*>(table->m_pContent);
    ASSERT_NE(nullptr, content);
    std::string cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TLCell* cell = content->GetCell(r, c);
            ASSERT_NE(nullptr, cell);
            ASSERT_NE(nullptr, cell->m_pFrame);
            cells += FlowText(cell->m_pFrame->GetFirstLine());
        }
    EXPECT_EQ("a\nb\nc\nd\ne\nf\n", cells);

    LayOutWholeDocument(doc);
    PageShot shot(doc);
    EXPECT_TRUE(shot.Save("convert95_page1.png"));
    // The rectangle's outline and its empty inside; the ellipse's leftmost point and its inside.
    EXPECT_GT(shot.DarkAround(Px(300), Px(2000), 1), 0);
    EXPECT_EQ(0, shot.DarkAround(Px(500), Px(2000), 3));
    EXPECT_GT(shot.DarkAround(Px(900), Px(2000), 1), 0);
    EXPECT_EQ(0, shot.DarkAround(Px(1100), Px(2000), 3));
    EXPECT_GT(shot.DarkAround(Px(1700), Px(1800), 1), 0);
}

// A prompt that ends without the password (cancelled, or wrong twice) keeps the document that was
// open; the prompt's own messages are the last.
TEST_F(Convert95OpenTest, PromptWithoutThePasswordKeepsTheOpenDocument) {
    const struct {
        std::vector<const char16_t*> typed;  // none: Cancel
        std::vector<std::u16string> boxes;
    } cases[] = {
        {{}, {}},
        {{u"abce", u"ABCD"},
         {u"암호가 틀립니다.\n대소문자에 주의하여 다시한번 입력하십시오.", u"암호가 틀립니다."}},
    };
    const std::u16string path = Write(ThreePages());
    for (const auto& c : cases) {
        CTalDoc* before = RunningDocument();
        const CString name = before ? before->GetPathName() : CString();
        MessageBoxRecorder boxes;
        DialogDriver driver;
        if (c.typed.empty()) driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
        for (const char16_t* text : c.typed) TypePassword(driver, text);
        EXPECT_EQ(nullptr, OpenThroughTemplate(path.c_str()));
        EXPECT_EQ(int(std::max<size_t>(c.typed.size(), 1)), driver.Started());
        std::vector<std::u16string> shown;
        for (const auto& box : boxes.Boxes()) shown.push_back(box.text);
        EXPECT_EQ(c.boxes, shown);
        EXPECT_EQ(before, RunningDocument());
        if (before) {
            EXPECT_EQ(name, before->GetPathName());
        }
        EXPECT_TRUE(m_temp.Files().empty());
    }
}

// A table of no rows opens with the document (its frame is kept), as does an unprotected plain file.
TEST_F(Convert95OpenTest, EmptyTableOpens) {
    file95::Doc d = file95::MakeDoc(1, 1, 1);
    d.charAtts = {file95::CharAtt(0, 0, 10)};
    FramePtr table = file95::MakeTable(300, 600, 0, 0, 200, 100);
    std::vector<file95::Char> chars = file95::Text("ab");
    chars.push_back(file95::Anchor(table));
    chars.push_back(file95::Code(10));
    d.pages[2]->body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, {file95::MakeLine(chars)}));
    MessageBoxRecorder boxes;
    CTalDoc* doc = OpenThroughTemplate(Write(d, "empty_table.zod").c_str());
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ("ab@\n", FlowText(doc->GetFirstTextLine()));
    EXPECT_TRUE(m_temp.Files().empty());
}

// Lengths stored as floats that no length is (NaN, infinite, beyond any page) convert as none: the
// document opens with its frames, lays out and draws.
TEST_F(Convert95OpenTest, DamagedFloatLengthsOpen) {
    const float damaged[] = {NAN, INFINITY, -1e30f};
    for (float bad : damaged) {
        SCOPED_TRACE(bad);
        file95::Doc d = file95::MakeDoc(1, 1, 1);
        file95::PutF32(d.header, 333, bad);  // the footnote separator's width
        file95::Page& page = *d.pages[2];
        for (size_t at : {518u, 526u, 13u + 315u, 13u + 319u}) file95::PutF32(page.raw, at, bad);
        file95::Bytes pen(32, 0);
        file95::PutF32(pen, 16, bad);
        page.objects.push_back(file95::Drawing(5, 300, 300, 700, 700, pen));
        page.body.push_back(
            file95::TextFrame(2, 236, 236, 2244, 3272, {file95::MakeLine({file95::Code('a')})}));
        MessageBoxRecorder boxes;
        CTalDoc* doc = OpenThroughTemplate(Write(d, "damaged.zod").c_str());
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(boxes.Boxes().empty());
        ASSERT_NE(nullptr, doc->m_pBodyPages->GetPage(1));
        EXPECT_EQ((std::vector<int>{5}), Kinds(doc->m_pBodyPages->GetPage(1)->GetFirstObjectFrame()));
        LayOutWholeDocument(doc);
        EXPECT_EQ(1, DrawEveryPage(doc));
    }
}

namespace {

// A one-line header (kind 19) or footer (kind 20) part of the text given.
FramePtr HeaderPart95(BYTE kind, LONG left, LONG top, LONG right, LONG bottom, const std::string& text) {
    std::vector<file95::Char> chars = file95::Text(text);
    chars.push_back(file95::Code(10));
    return file95::TextFrame(kind, left, top, right, bottom, {file95::MakeLine(chars)});
}

// The header and footer rectangles of a page, in 300 dpi.
void SetHeaderFooterRects95(file95::Page& page) {
    const LONG header[4] = {236, 100, 2244, 200}, footer[4] = {236, 3300, 2244, 3400};
    for (size_t i = 0; i < 4; ++i) {
        file95::Put32(page.raw, 485 + 4 * i, DWORD(header[i]));
        file95::Put32(page.raw, 501 + 4 * i, DWORD(footer[i]));
    }
}

}  // namespace

// The page forms that draw on the one master page take its object list for their lines; its header
// and footer stay, each converted once.
TEST_F(Convert95OpenTest, PageFormKeepsTheMasterHeaderAndFooter) {
    for (BYTE form : {1, 2, 8, 9}) {
        SCOPED_TRACE(int(form));
        file95::Doc d = file95::MakeDoc(1, 1, 1);
        d.header[959] = form;
        file95::Page& master = *d.pages[0];
        SetHeaderFooterRects95(master);
        file95::Bytes lineAtt(32, 0);
        lineAtt[26] = 0x80;  // the form's colour
        master.objects = {file95::Drawing(4, 236, 300, 2244, 300, lineAtt),
                          HeaderPart95(19, 236, 100, 2244, 200, "H"), file95::Drawing(5, 300, 400, 700, 800),
                          HeaderPart95(20, 236, 3300, 2244, 3400, "F")};
        d.pages[2]->body.push_back(file95::TextFrame(
            2, 236, 236, 2244, 3272, {file95::MakeLine({file95::Code('a'), file95::Code(10)})}));
        MessageBoxRecorder boxes;
        CTalDoc* doc = OpenThroughTemplate(Write(d, "form.zod").c_str());
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(boxes.Boxes().empty());
        ASSERT_NE(nullptr, doc->m_pMasterPages);
        TLPage* page = doc->m_pMasterPages->GetPage(1);
        ASSERT_NE(nullptr, page);
        EXPECT_TRUE(Kinds(page->GetFirstObjectFrame()).empty());
        ASSERT_NE(nullptr, page->GetHeaderFrame());
        ASSERT_NE(nullptr, page->GetFooterFrame());
        EXPECT_EQ("H\n", FlowText(page->GetHeaderFrame()->GetFirstLine()));
        EXPECT_EQ("F\n", FlowText(page->GetFooterFrame()->GetFirstLine()));
        LayOutWholeDocument(doc);
        EXPECT_EQ(1, DrawEveryPage(doc));
    }
}

// Header and footer frames inside a group, a table cell or an anchored frame belong to those; the
// page's header is the one of its own list.
TEST_F(Convert95OpenTest, OnlyThePagesOwnHeaderFramesMakeItsHeader) {
    file95::Doc d = file95::MakeDoc(1, 1, 1);
    file95::Page& page = *d.pages[2];
    SetHeaderFooterRects95(page);
    FramePtr table = file95::MakeTable(300, 600, 1, 2, 200, 100, {"a", "b"});
    table->table->rows[0][0].frame->raw[0] = 19;
    std::vector<file95::Char> chars = file95::Text("x");
    chars.push_back(file95::Anchor(HeaderPart95(19, 300, 400, 500, 500, "A")));
    chars.push_back(file95::Anchor(table));
    chars.push_back(file95::Code(10));
    page.body.push_back(file95::TextFrame(2, 236, 236, 2244, 3272, {file95::MakeLine(chars)}));
    FramePtr group = file95::MakeFrame(1, 300, 1800, 700, 2200);
    group->children = {HeaderPart95(19, 300, 1800, 700, 1900, "G"), file95::Drawing(5, 300, 2000, 700, 2200),
                       HeaderPart95(20, 300, 2100, 700, 2200, "g")};
    page.objects = {group, HeaderPart95(19, 236, 100, 2244, 200, "H")};

    MessageBoxRecorder boxes;
    CTalDoc* doc = OpenThroughTemplate(Write(d, "nested_headers.zod").c_str());
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(boxes.Boxes().empty());
    TLPage* first = doc->m_pBodyPages->GetPage(1);
    ASSERT_NE(nullptr, first);
    TLFrame* header = first->GetHeaderFrame();
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("H\n", FlowText(header->GetFirstLine()));
    EXPECT_EQ(nullptr, first->GetFooterFrame());

    // Each frame once, under an id of its own: the group's children, the anchored frames.
    std::vector<DWORD> ids = {header->m_nId};
    TLFrame* converted = first->GetFirstObjectFrame();
    ASSERT_NE(nullptr, converted);
    ASSERT_EQ(1, converted->m_nKind);
    auto* children = dynamic_cast<TLFrameList*>(converted->m_pContent);
    ASSERT_NE(nullptr, children);
    std::string groupText;
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
        ids.push_back(child->m_nId);
        if (child->GetFirstLine()) groupText += FlowText(child->GetFirstLine());
    }
    EXPECT_EQ("G\ng\n", groupText);
    for (TLFrame* f = doc->m_pAnchoredFrames->GetFirst(); f; f = doc->m_pAnchoredFrames->GetNext(f))
        ids.push_back(f->m_nId);
    EXPECT_EQ(ids.size(), std::set<DWORD>(ids.begin(), ids.end()).size());
    LayOutWholeDocument(doc);
    EXPECT_EQ(1, DrawEveryPage(doc));
}
