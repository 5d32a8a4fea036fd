// Word steps of the keyboard selection.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "layout/frame_flow.h"
#include "model/context/position.h"

namespace {

// Lines from text in which '[' ']' stand for a field's start and end controls, '=' for a node of the
// field's shown text and '@' for a frame anchor.
struct WordDoc : FlowDoc {
    TLFrame* body;
    std::vector<TLLine*> lines;

    explicit WordDoc(std::initializer_list<const char*> texts) {
        body = AddBody(AddPage(), texts);
        for (TLLine* l = body->GetFirstLine(); l; l = TLLine::GetNextInList(l)) {
            lines.push_back(l);
            for (int i = 0; i < l->GetCharCount(); ++i) {
                TLCharNode* node = l->GetNodeAt(i);
                switch (node->value) {
                    case '[':
                        *node = TLCharNode{NODE_FIELD, 0x01, 0, 7};
                        break;
                    case ']':
                        *node = TLCharNode{NODE_FIELD, 0x02, 0, 7};
                        break;
                    case '=':
                        *node = TLCharNode{NODE_FIELD, 0xC4, 0, '9'};
                        break;
                    case '@':
                        *node = TLCharNode{NODE_ANCHOR, 0, 0, 99};
                        break;
                }
            }
        }
    }
};

struct Step {
    int line, index;      // from
    int toLine, toIndex;  // to, or toLine -1 when the step fails
};

void CheckSteps(std::initializer_list<const char*> texts, std::initializer_list<Step> steps,
                int (*step)(TLPosition&)) {
    for (const Step& s : steps) {
        WordDoc d(texts);
        TLPosition pos(d.lines[size_t(s.line)], WORD(s.index));
        const int moved = step(pos);
        if (s.toLine < 0) {
            EXPECT_EQ(moved, 0) << s.line << ":" << s.index;
            continue;
        }
        EXPECT_EQ(moved, 1) << s.line << ":" << s.index;
        EXPECT_EQ(pos.m_pLine, d.lines[size_t(s.toLine)]) << s.line << ":" << s.index;
        EXPECT_EQ(pos.m_nIndex, s.toIndex) << s.line << ":" << s.index;
    }
}

TEST(FlowWordSteps, NextWordEndStopsAtTheNextWordsStart) {
    CheckSteps({"ab cd ", "ef\n", "gh\n"},
               {
                   {0, 0, 0, 3},   // over "ab " to "cd"
                   {0, 3, 0, 6},   // over the last word of the line: its end
                   {0, 6, 1, 3},   // at the line end: on from the next line's start
                   {1, 0, 1, 3},   // the paragraph mark is a gap: the line's end
                   {1, 2, 2, 0},   // the paragraph's last position
                   {2, 0, 2, 2},   // the flow's last line stops on its last node
                   {2, 2, -1, 0},  // nothing after the flow's last position
               },
               TE::MoveToNextWordEnd);
    CheckSteps({"ab\n", "\n", "cd\n"}, {{0, 3, 1, 0}, {1, 0, 2, 0}}, TE::MoveToNextWordEnd);
}

TEST(FlowWordSteps, FieldsAndAnchorsEndTheStep) {
    CheckSteps({"a[=]b c\n"},
               {
                   {0, 0, 0, 1},  // a field after a word: in front of it
                   {0, 1, 0, 4},  // at the field: behind its end
                   {0, 4, 0, 6},
               },
               TE::MoveToNextWordEnd);
    CheckSteps({"ab@cd\n"}, {{0, 0, 0, 2}, {0, 2, 0, 2}}, TE::MoveToNextWordEnd);
}

TEST(FlowWordSteps, PrevWordStartMirrorsTheStep) {
    CheckSteps({"ab cd ", "ef\n", "gh\n"},
               {
                   {0, 5, 0, 3},   // back to the word's start
                   {0, 3, 0, 0},   // over the gap to the word before
                   {1, 0, 0, 3},   // over the line end into the word before
                   {2, 0, 1, 2},   // a paragraph's end: in front of its line feed
                   {0, 0, -1, 0},  // nothing before the flow
               },
               TE::MoveToPrevWordStart);
    CheckSteps({"a b[=]c\n"},
               {
                   {0, 7, 0, 6},  // a field end before the word: the word's start
                   {0, 6, 0, 3},  // at the field: in front of its start
                   {0, 5, 0, 3},  // inside the field: to its start
                   {0, 3, 0, 2},
               },
               TE::MoveToPrevWordStart);
}

}  // namespace
