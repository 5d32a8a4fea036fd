// Genuine HWP 3.0 documents, saved by their own word processor (../shared/hwp from the project's
// root, SOURCES.md there), opened through the document template in the running program and laid
// out: their text, pages and tabs, no message, an empty undo history. And a damaged one of the shared
// faults, which opens with the damage message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hwp/hwp_file_reader.h"
#include "hwp/hwp_format.h"
#include "hwp/hwp_open.h"
#include "model/base/byte_order.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"

namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Where a 3.00 file's main list starts: behind the information block, face names and styles.
DWORD MainListStart(const BYTE* data) {
    DWORD at = 1166 + GetW(data + 156);
    for (int i = 0; i < 7; ++i) at += 2 + 40 * GetW(data + at);
    return at + 2 + 238 * GetW(data + at);
}

// Calls visit(offset, code) for every text position's code of the paragraphs of the list at
// (special characters whole); the offset behind the list's end marker, 0 when the list is damaged.
template <class Visit>
DWORD WalkList(const BYTE* data, DWORD size, DWORD at, int depth, Visit visit) {
    for (;;) {
        BOOL end = FALSE;
        const DWORD n = HwpMeasureParagraph(data, size, at, HWP_V300, depth, &end);
        if (n == 0 || end) return n ? at + n : 0;
        HwpParagraphParts parts;
        HwpSplitParagraph(data, size, at, HWP_V300, &parts);
        DWORD t = at + parts.text;
        for (int i = 0; i < parts.chars;) {
            const WORD code = GetW(data + t);
            int positions = 1;
            visit(t, code);
            t += IsHwpSpecialCode(code) ? HwpMeasureSpecial(data, size, t, HWP_V300, depth, &positions) : 2;
            i += positions;
        }
        at += n;
    }
}

// The size of every empty caption list of the boxes in the list at, boxes in cells included: the
// caption list a box whose caption fields are all 0 stands behind its cells' lists.
DWORD EmptyCaptionSizes(const BYTE* data, DWORD size, DWORD at, int depth, std::vector<DWORD>* out) {
    return WalkList(data, size, at, depth, [&](DWORD t, WORD code) {
        if (code != 10) return;
        const BYTE* info = data + t + 8;
        const int cells = GetW(info + 80);
        DWORD lists = t + 8 + 84 + 27 * DWORD(cells);
        for (int c = 0; c < cells && lists; ++c) lists = EmptyCaptionSizes(data, size, lists, depth + 1, out);
        if (!GetW(info + 46) && !GetW(info + 48) && !GetW(info + 50))
            out->push_back(HwpMeasureLists(data, size, lists, HWP_V300, depth + 1, 1));
    });
}

using HwpGenuine = HwpOpenTest;

}  // namespace

TEST_F(HwpGenuine, EmptyAndTwoLineDocuments) {
    if (!std::filesystem::exists(GenuinePath("tika-testHWP_3.0.hwp"))) GTEST_SKIP() << "no shared HWP files";
    CTalDoc* empty = OpenGenuine("javahwp-empty-v3.hwp");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetBodyPageCount(), 1);
    EXPECT_EQ(HwpBodyText(empty), "\n");
    CTalDoc* two = OpenGenuine("tika-testHWP_3.0.hwp");
    ASSERT_NE(two, nullptr);
    const std::string text = HwpBodyText(two);
    EXPECT_NE(text.find("테스트"), std::string::npos) << text;
    EXPECT_NE(text.find("test"), std::string::npos) << text;
    EXPECT_EQ(two->GetBodyPageCount(), 1);
}

TEST_F(HwpGenuine, SpecialCharacterTable) {
    CTalDoc* doc = OpenGenuine("javahwp-han_special_char_3.0.hwp");
    if (!doc) GTEST_SKIP() << "no shared HWP files";
    const std::string text = HwpBodyText(doc);
    EXPECT_NE(text.find("한글 특수문자표"), std::string::npos);
    // Each row of the chart as its symbols: those of the KS rows and those of the HWP set's own area.
    const char* rows[] = {
        "ㄴ ＂ （ ） ［ ］ ｛ ｝ ' ' “ ” 〔 〕",
        "ㄷ ＋ － ＜ ＝ ＞ ± × ÷ ≠ ≤ ≥ ∞ ∴ ♂ ♀ ∠ ⊥ ⌒ ∂ ∇ ≡ ≒ ≪ ≫ √ ∽ ∝ ∵ ∫ ∬ ∈ ∋ ⊆ ⊇ ⊂ ⊃ ∪ ∩ ∧ ∨ ￢ ⇒ ⇔ ∀ ∃ "
        "∮ ∑ ∏",
        "ㅁ ＃ ＆ ＊ ＠ § ※ ☆ ★ ○ ● ◎ ◇ ◆ □ ■ △ ▲ ▽ ▼ → ← ↑ ↓ ↔ 〓",
        "♤ ♠ ♡ ♥ ♧ ⊙ ◈ ▣ ◐ ◑ ▒ ▤ ▥ ▨ ▧ ▦ ▩ ♨ ☏ ☎ ☜ ☞ ¶ † ‡ ↕ ↗ ↙ ↖ ↘ ♭ ♩ ♪ ♬ ㉿ ㈜ № ㏇ ™ ㏂ ㏘ ℡ ? ª º",
        "ㅅ ㉠ ㉡ ㉢ ㉣ ㉤ ㉥ ㉦ ㉧ ㉨ ㉩ ㉪ ㉫ ㉬ ㉭ ㉮ ㉯",
        "ㅇ ⓐ ⓑ ⓒ ⓓ ⓔ ⓕ ⓖ ⓗ ⓘ ⓙ ⓚ ⓛ ⓜ ⓝ ⓞ ⓟ ⓠ ⓡ ⓢ ⓣ ⓤ ⓥ ⓦ ⓧ ⓨ ⓩ ① ②",
        "ㅎ Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ Μ Ν Ξ Ο Π Ρ Σ Τ Υ Φ Χ Ψ Ω α β γ",
        "ㄲ Æ Ð Ħ Ĳ Ŀ Ł Ø Œ Þ Ŧ Ŋ æ đ ð ħ ı ĳ ĸ ŀ ł ø œ ß þ ŧ ŋ ŉ",
        "ㅆ А Б В Г Д Е Ё Ж З И Й К",
    };
    for (const char* row : rows) EXPECT_NE(text.find(row), std::string::npos) << row;
    // No code of the chart stands for nothing: the one mark is the chart's own 〓.
    EXPECT_EQ(CountOf(text, "〓"), 1u);
}

TEST_F(HwpGenuine, QuestionListAndReference) {
    CTalDoc* list = OpenGenuine("rhwp-hwp3-sample13.hwp");
    if (!list) GTEST_SKIP() << "no shared HWP files";
    EXPECT_EQ(list->GetBodyPageCount(), 3);
    const std::string questions = HwpBodyText(list);
    EXPECT_NE(questions.find("NFS"), std::string::npos);
    EXPECT_NE(questions.find("TCP/IP"), std::string::npos);
    CTalDoc* reference = OpenGenuine("rhwp-hwp3-sample19.hwp");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetBodyPageCount(), 2);
    const std::string text = HwpBodyText(reference);
    // The main list's tabs; nine more stand in its drawing's text box, outside the body text.
    EXPECT_EQ(CountOf(text, "\t"), 50u);
    // The header's text opens the body.
    EXPECT_EQ(text.find("일구컴퓨터연구원(www.odb.co.kr)"), 0u);
    EXPECT_NE(text.find("location 객체"), std::string::npos);
    EXPECT_NE(text.find("availWidth\t\t출력할 수 있는 가로크기"), std::string::npos);
}

// The question list cut short as a download may leave it: inside its stream, or with the stream
// whole and its trailer gone. Each opens with the damage message and the text before the cut.
TEST_F(HwpGenuine, CutShortOpensWhatWasRead) {
    const std::string path = GenuinePath("rhwp-hwp3-sample13.hwp");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared HWP files";
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    CTalDoc* whole = OpenGenuine("rhwp-hwp3-sample13.hwp");
    ASSERT_NE(whole, nullptr);
    const std::string text = HwpBodyText(whole);
    const size_t stream = hwptest::InflatedPrefix(file.substr(1166)).second;
    struct Case {
        const char* name;
        size_t length;
    } cases[] = {
        {"cut at 5/11", 1166 + stream * 5 / 11},
        {"cut at 9/11", 1166 + stream * 9 / 11},
        {"cut at 10/11", 1166 + stream * 10 / 11},
        {"trailer missing", 1166 + stream},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        CTalDoc* doc = Open(file.substr(0, c.length), "cut.hwp");
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{kHwpDamaged}) << c.name;
        const std::string got = HwpBodyText(doc);
        EXPECT_GT(got.size(), text.size() / 4) << c.name;
        EXPECT_EQ(text.rfind(got, 0), 0u)
            << c.name << ": " << got.substr(got.size() > 200 ? got.size() - 200 : 0);
        if (std::string(c.name) == "trailer missing") {
            EXPECT_EQ(got, text);
        }
    }
}

TEST_F(HwpGenuine, FormsAroundTheirObjects) {
    CTalDoc* form = OpenGenuine("rhwp-hwp3-pagedef-1915.hwp");
    if (!form) GTEST_SKIP() << "no shared HWP files";
    EXPECT_EQ(HwpBodyText(form).find("[별지 제1호서식]\n행 정 정 보 공 개 목 록\n"), 0u) << HwpBodyText(form);
    CTalDoc* court = OpenGenuine("rhwp-issue1892-court-form-drawing-group.hwp");
    ASSERT_NE(court, nullptr);
    const std::string text = HwpBodyText(court);
    EXPECT_NE(text.find("발행번호"), std::string::npos) << text;
    EXPECT_NE(text.find("210㎜×297㎜(A4)"), std::string::npos) << text;
    // The break behind the form's last text has only an empty paragraph behind it.
    EXPECT_EQ(court->GetBodyPageCount(), 1);
}

// The one-table form: one table of 2 x 4 cells, each laid out at its file rectangle (HWP units from
// the table's corner) x 0.8 within a twip, with its text; page 1 written for review. The list and
// the reference keep their page counts with their tables.
TEST_F(HwpGenuine, OneTableForm) {
    CTalDoc* form = OpenGenuine("rhwp-hwp3-pagedef-1915.hwp");
    if (!form) GTEST_SKIP() << "no shared HWP files";
    const std::vector<TLFrame*> tables = HwpTableFrames(form);
    ASSERT_EQ(tables.size(), 1u);
    TLTable* part = HwpTablePart(tables[0]);
    ASSERT_EQ(part->m_nRows, 2);
    ASSERT_EQ(part->m_nCols, 4);
    const int columns[] = {0, 4227, 5685, 7640, 8672};
    const int rows[] = {0, 579, 11808};
    const RECT& table = tables[0]->m_rect;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            const TLCell* cell = part->GetCell(r, c);
            EXPECT_NEAR(cell->m_nX - table.left, columns[c] * 0.8, 1.0) << r << c;
            EXPECT_NEAR(cell->m_nY - table.top, rows[r] * 0.8, 1.0) << r << c;
            EXPECT_NEAR(cell->m_nWidth, (columns[c + 1] - columns[c]) * 0.8, 1.0) << r << c;
            EXPECT_NEAR(cell->m_nHeight, (rows[r + 1] - rows[r]) * 0.8, 1.0) << r << c;
        }
    }
    const char* heads[] = {"행 정 정 보(문 서)의  명 칭\n", "생산년월일\n", "주 관 부 서\n", "비 고\n"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(HwpCellText(part, 0, c), heads[c]) << c;
        EXPECT_EQ(HwpCellText(part, 1, c), "\n") << c;
        // The heads are centred by their paragraphs' own shapes, the first one's too.
        const TLLine* head = part->GetCell(0, c)->m_pFrame->GetFirstLine();
        EXPECT_EQ(form->m_pParaAttArray->GetAt(head->m_nParaAtt).m_byParaFlags & PA_ALIGNMASK, PA_CENTER)
            << c;
    }
    EXPECT_TRUE(WritePagePng(form, 1, "hwp_one_table_form.png"));
    EXPECT_EQ(form->GetBodyPageCount(), 1);
}

// Every box of the genuine files that names no caption is followed by an empty caption list of 289
// bytes (one empty paragraph with its shape and line), which the walk steps over by its structure.
TEST(HwpGenuineBoxes, EmptyCaptionListsAre289Bytes) {
    if (!std::filesystem::exists(GenuinePath("tika-testHWP_3.0.hwp"))) GTEST_SKIP() << "no shared HWP files";
    std::vector<DWORD> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(GenuinePath(""))) {
        if (entry.path().extension() != ".hwp") continue;
        HwpFileReader reader;
        ASSERT_EQ(reader.Open(Utf8ToUtf16(entry.path().string()).c_str()), HWP_READER_OK);
        EmptyCaptionSizes(reader.Data(), reader.GetSize(), MainListStart(reader.Data()), 0, &sizes);
    }
    EXPECT_EQ(sizes, std::vector<DWORD>(5, 289));
}

// The damaged report of the shared faults (a genuine 36-page report with one bit changed and 30 bytes
// put into its compressed body, which the fuzz harness found slow): it opens with the damage message,
// and the broken bytes read as character shapes ask for no fonts of their own. Its characters take
// a few attributes, as a sound report's do, not a font made and measured for each; its pages are a
// report's, not the hundreds that characters a page tall would fill.
TEST_F(HwpGenuine, DamagedReportAsksForAFewFonts) {
    const std::string path =
        std::string(TAL_FIXTURES_DIR) + "/../../../shared/faults/hwp-damaged-slow/report-damaged.hwp";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared damaged file";
    std::ifstream in(path, std::ios::binary);
    CTalDoc* doc = Open(std::string(std::istreambuf_iterator<char>(in), {}), "damaged.hwp");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{kHwpDamaged});
    EXPECT_LE(doc->m_pTextAttArray->GetSize(), 16);
    LayOutWholeDocument(doc);
    EXPECT_LE(doc->GetBodyPageCount(), 40);
}
