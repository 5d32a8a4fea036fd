// The paragraph attributes at the seams of a paste: a pasted part of a paragraph takes the pair
// (paragraph attribute, style) of the paragraph it joins.
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "model/context/tal_op.h"

namespace {

// One body of text and the range pasted into it. A line without a line feed runs on into the next
// line, so the line feeds decide which pasted parts share a paragraph with their neighbours.
struct SeamCase {
    const char* name;
    std::vector<const char*> lines;  // '*' first: the line starts with bullet text
    // Indexes into lines, both ends included.
    int first, last;                 // the pasted lines
    const char* pairs;               // per line, the line whose pair it holds afterwards
};

// Lines 0, 1, ... hold the pairs (10, 20), (11, 21), ...; the body's first line starts a paragraph.
const SeamCase kCases[] = {
    {"no line before, the paste ends a paragraph", {"ab\n", "cd\n", "ef\n"}, 0, 1, "012"},
    {"no line before, the paste ends inside a paragraph", {"ab\n", "cd", "ef\n"}, 0, 1, "022"},
    {"no line before, the last line starts with bullet text", {"ab\n", "*cd", "ef\n"}, 0, 1, "012"},
    {"a whole paste joins the paragraph after it", {"p\n", "ab", "cd", "ef\n"}, 1, 2, "0333"},
    {"the paste ends its own paragraph", {"p\n", "ab", "cd\n", "ef\n"}, 1, 2, "0123"},
    {"the part after the paste's last paragraph end joins the next",
     {"p\n", "ab\n", "cd\n", "e", "fg\n"},
     1,
     3,
     "01244"},
    {"one pasted paragraph, then a part that joins the next", {"p\n", "ab\n", "cd", "ef\n"}, 1, 2, "0133"},
    {"the paragraph the paste completes takes the pasted pair",
     {"o", "p", "ab\n", "cd", "ef\n"},
     2,
     3,
     "22244"},
    {"a paste inside a paragraph", {"o", "p", "ab", "cd", "ef\n"}, 2, 3, "01444"},
    {"bullet text qualifies a pasted line", {"p\n", "*ab", "cd", "ef\n"}, 1, 2, "0333"},
    {"the paragraph before, completed by a paste ending a paragraph",
     {"p", "ab", "cd\n", "ef\n"},
     1,
     2,
     "2123"},
};

class SpreadParaAttAfterPaste : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SpreadParaAttAfterPaste, SettlesThePairsAtTheSeams) {
    const SeamCase& c = GetParam();
    EditDoc d;
    std::vector<std::string> texts;
    for (const char* t : c.lines) texts.push_back(t[0] == '*' ? t + 1 : t);
    TLFrame* body = d.Body({});
    TLLineList* lines = body->GetLineList();
    std::vector<TLLine*> line;
    bool start = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        TLLine* l = MakeLine(texts[i].c_str());
        if (start) l->m_byFlags[0] |= LINE_PARA_START;
        start = l->IsParaEnd();
        // Needs a character at index 0, so a case's text must not be empty after the star.
        if (c.lines[i][0] == '*') l->GetNodeAt(0)->flags |= NODE_BULLET_CHAR;
        // Each line gets values of its own, so the number found afterwards tells which line it
        // came from.
        l->m_nParaAtt = WORD(10 + i);
        l->m_nStyleId = WORD(20 + i);
        lines->AddTail(l);
        line.push_back(l);
    }

    TLTalOp::SpreadParaAttAfterPaste(nullptr, line[size_t(c.first)], line[size_t(c.last)]);

    std::string pairs;
    for (TLLine* l : line) {
        const int from = l->m_nParaAtt - 10;
        // Both halves must come from the same line: attribute 13 demands style 23.
        EXPECT_EQ(l->m_nStyleId, 20 + from) << "the pair of line " << pairs.size() << " stays whole";
        // One digit holds line indexes up to 9, so a case can have at most ten lines.
        pairs += char('0' + from);
    }
    EXPECT_EQ(pairs, c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadParaAttAfterPaste, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SeamCase>& info) {
                             std::string name;
                             // Test names take only letters, digits and underscores, so two cases
                             // may not differ in punctuation alone.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
