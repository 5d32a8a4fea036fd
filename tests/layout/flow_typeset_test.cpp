// The text flow under the typesetter: lines that do not fit go on to the next column and onto one
// new page, and come back when room is made.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"
#include "common/flow_fixture.h"
#include "layout/typesetter.h"
#include "platform/win/scoped_override.h"

namespace {

using FlowTypesetTexts = std::vector<std::string>;

// The texts of each body frame of each page.
std::vector<FlowTypesetTexts> BodyTexts(CTalDoc& doc) {
    std::vector<FlowTypesetTexts> frames;
    for (int n = 1; n <= doc.m_pBodyPages->GetCount(); ++n) {
        TLPage* page = doc.m_pBodyPages->GetPage(n);
        for (TLFrame* f = page->GetFirstBodyFrame(); f; f = page->m_pBodyFrames->GetNext(f))
            frames.push_back(FrameTexts(f));
    }
    return frames;
}

// Paragraphs "a\n" ... of one line each, 320 twips apart: five fit a column 1500 high.
struct FlowTypesetDoc : ComposerDoc {
    explicit FlowTypesetDoc(std::initializer_list<const char*> texts) {
        body->SetLineList(MakeLines(texts));
        body->m_rect = {0, 0, 5000, 1500};
    }
    TLFrame* AddColumn() {
        TLFrame* column = AddBody(page, {}, true);
        column->m_rect = {6000, 0, 11000, 1500};
        return column;
    }
    void Typeset(TLLine* from) {
        const ScopedOverride bulkEdit(g_bBulkEdit, 1);
        TE::ReformatFrom(&doc, from);
    }
};

TEST(FlowTypeset, OverflowGoesOnToExactlyOneNewPage) {
    FlowTypesetDoc d({"a\n", "b\n", "c\n", "d\n", "e\n", "f\n", "g\n"});
    d.Typeset(d.body->GetFirstLine());
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(BodyTexts(d.doc),
              (std::vector<FlowTypesetTexts>{{"a\n", "b\n", "c\n", "d\n", "e\n"}, {"f\n", "g\n"}}));
    for (TLLine* l = d.body->GetFirstLine(); l; l = l->NextInFlow()) {
        EXPECT_GT(l->m_nY, 0) << LineText(l);
        EXPECT_EQ(l->GetFlag(LF_DIRTY), 0) << LineText(l);
    }
    d.Typeset(d.body->GetFirstLine());  // laid out again: nothing more to add
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
}

TEST(FlowTypeset, TheNextColumnComesBeforeANewPage) {
    FlowTypesetDoc d({"a\n", "b\n", "c\n", "d\n", "e\n", "f\n", "g\n"});
    d.AddColumn();
    d.Typeset(d.body->GetFirstLine());
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 1);
    EXPECT_EQ(BodyTexts(d.doc),
              (std::vector<FlowTypesetTexts>{{"a\n", "b\n", "c\n", "d\n", "e\n"}, {"f\n", "g\n"}}));
}

TEST(FlowTypeset, LinesComeBackWhenRoomIsMade) {
    FlowTypesetDoc d({"a\n", "b\n", "c\n", "d\n", "e\n", "f\n", "g\n"});
    TLFrame* column = d.AddColumn();
    d.Typeset(d.body->GetFirstLine());
    ASSERT_EQ(FrameTexts(column), (FlowTypesetTexts{"f\n", "g\n"}));
    TLLine* b = TLLine::GetNextInList(d.body->GetFirstLine());
    TLLine* c = TLLine::GetNextInList(b);
    b->Delete();
    c->Delete();
    d.Typeset(d.body->GetFirstLine());
    EXPECT_EQ(FrameTexts(d.body), (FlowTypesetTexts{"a\n", "d\n", "e\n", "f\n", "g\n"}));
    EXPECT_TRUE(FrameTexts(column).empty());
}

}  // namespace
