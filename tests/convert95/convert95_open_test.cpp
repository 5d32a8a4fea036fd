// 95/4.5 documents opened in the running program: written by the test writer, converted on the
// template's road into the temporary folder, loaded without a path, laid out and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/file95_writer.h"
#include "common/open_road.h"
#include "common/scoped_state.h"
#include "common/scratch_dir.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/utf.h"
#include "res/dialog_ids.h"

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
    d.charAtts.push_back(file95::CharAtt(0, 0, 240));
    d.charAtts.push_back(file95::CharAtt(0, 0, 300));
    d.fonts.push_back(file95::FontEntry(u"Second"));
    std::vector<file95::Char> chars = file95::Text(Ks("가나다"), 0);
    for (file95::Char c : file95::Text(Ks("라마"), 1)) chars.push_back(c);
    chars.push_back(file95::Code(1, 2, 4));  // a footnote reference
    for (file95::Char c : file95::Text(Ks("바사"), 2)) chars.push_back(c);
    chars.push_back(file95::Bookmark("mark"));
    chars.push_back(
        file95::Anchor(file95::MakeTable(300, 600, 2, 3, 200, 100, {"a", "b", "c", "d", "e", "f"})));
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
    const std::vector<std::string> parts = {"L", "C", "R"};
    for (int i = 0; i < 3; ++i) {
        std::vector<file95::Char> t = file95::Text(parts[size_t(i)]);
        t.push_back(file95::Code(10));
        first.objects.push_back(
            file95::TextFrame(19, 236 + 600 * i, 100, 836 + 600 * i, 200, {file95::MakeLine(t)}));
    }
    file95::Bytes pen(32, 0);
    file95::PutF32(pen, 16, 0.3f);
    pen[20] = 1;
    pen[22] = 0xFF;
    for (const auto& [kind, left] : {std::pair{5, 300}, std::pair{7, 900}}) {
        file95::Bytes att = pen;
        file95::Put32(att, 0, DWORD(left));
        file95::Put32(att, 4, 1800);
        file95::Put32(att, 8, DWORD(left + 400));
        file95::Put32(att, 12, 2200);
        first.objects.push_back(file95::Drawing(BYTE(kind), left, 1800, left + 400, 2200, att));
    }
    first.objects.push_back(file95::Polygon(1500, 1800, 1900, 2200, {{0, 0}, {400, 0}, {200, 400}}));
    first.objects.push_back(file95::Picture(300, 2400, 700, 2800, 64));
    d.coded = true;
    d.password = "abcd";
    return d;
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
    EXPECT_EQ(1, DrawEveryPage(doc, 1));
}

// Cancelling the prompt keeps the document that was open, and nothing follows the prompt.
TEST_F(Convert95OpenTest, CancelledPromptKeepsTheOpenDocument) {
    CTalDoc* before = RunningDocument();
    const CString name = before ? before->GetPathName() : CString();
    const std::u16string path = Write(ThreePages());
    MessageBoxRecorder boxes;
    DialogDriver driver;
    driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
    EXPECT_EQ(nullptr, OpenThroughTemplate(path.c_str()));
    EXPECT_EQ(1, driver.Started());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(before, RunningDocument());
    if (before) {
        EXPECT_EQ(name, before->GetPathName());
    }
    EXPECT_TRUE(m_temp.Files().empty());
}
