// Deleting pages: the refusals, the paragraph end repaired before the removed pages, one undo entry,
// and page insertion and deletion undone and redone byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "common/undo_property.h"
#include "editing/header_footer_fixture.h"
#include "editing/page_edit.h"
#include "platform/win/msgbox.h"

namespace {

const TLCharNode* LastNode(const AreaDoc& d, int page) {
    return d.Page(page)->GetLastLine()->GetLastNode();
}

}  // namespace

TEST(PageDelete, RefusalsChangeNothing) {
    struct Case {
        int first, last;
        void (*setup)(AreaDoc&);
        const char16_t* refusal;  // nullptr: a beep
    } cases[] = {
        // A table running from page 2 onto page 3.
        {2, 2, [](AreaDoc& d) { d.Page(2)->GetLastLine()->m_byFlags[1] |= 0x04; },
         u"도표가 뒤쪽에 걸쳐 있어서 쪽을 제거할 수 없습니다."},
        {3, 3, [](AreaDoc& d) { d.Page(3)->GetFirstLine()->m_byFlags[1] |= 0x02; },
         u"도표가 앞쪽에 걸쳐 있어서 쪽을 제거할 수 없습니다."},
        {2, 3, [](AreaDoc& d) { d.Page(3)->GetLastLine()->SetFlag(LF_FOOTNOTE, 1); },
         u"각주 항목이 있는 쪽은 삭제할 수 없습니다."},
        {2, 2, [](AreaDoc& d) { d.Page(2)->GetLastLine()->m_nNoteNumber = 4; },
         u"미주 항목이 있는 쪽은 삭제할 수 없습니다."},
        {2, 3,
         [](AreaDoc& d) {
             const TLCharNode field{NODE_FIELD, 1, 0, 0};
             d.Page(1)->GetLastLine()->m_pNodes->Add(field);
             d.Page(2)->GetFirstLine()->m_pNodes->InsertAt(0, field);
         },
         u"필드 내용이 앞 쪽에 걸쳐 있어서 쪽을 삭제 할 수 없습니다."},
        // Every page: the program counts on a page 1.
        {1, 4, [](AreaDoc&) {}, nullptr},
    };
    for (const Case& c : cases) {
        AreaDoc d(4);
        c.setup(d);
        d.Undo()->Reset();
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.Op()->DeletePage(&d.doc, c.first, c.last, TRUE), 0) << c.first << c.last;
        EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 4);
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
        if (c.refusal) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.refusal);
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(boxes.BeepCount(), 1);
        }
    }
}

TEST(PageDelete, LineBeforeTheRangeGetsTheParagraphEndItNeeds) {
    struct Case {
        int first, last;
        bool lineFeed;  // the last line of page 1 ends with a paragraph end
        BYTE breakFlags;
        BYTE want;  // the flags of page 1's paragraph end afterwards
    } cases[] = {
        {2, 3, false, 0, NODE_PAGE_BREAK},  // pages follow: a page-break paragraph end appended
        {2, 4, false, 0, 0},                // page 1 is last: a plain one
        {2, 4, true, NODE_PAGE_BREAK, 0},   // the break now at the end is cleared
        {2, 2, true, 0, NODE_PAGE_BREAK},   // pages follow: the paragraph end becomes a break
    };
    for (const Case& c : cases) {
        AreaDoc d(4);
        TLLine* line = d.Page(1)->GetLastLine();
        if (c.lineFeed) {
            line->GetLastNode()->flags = c.breakFlags;
        } else {
            line->m_pNodes->RemoveAt(line->GetCharCount() - 1);
            line->m_byFlags[0] &= BYTE(~LINE_PARA_END);
        }
        const std::string before = LineText(line);
        d.Undo()->Reset();
        ASSERT_EQ(d.Op()->DeletePage(&d.doc, c.first, c.last, TRUE), 1);
        EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 4 - (c.last - c.first + 1));
        EXPECT_EQ(LineText(line), c.lineFeed ? before : before + "\n");
        EXPECT_TRUE(line->IsParaEnd());
        EXPECT_EQ(LastNode(d, 1)->flags, c.want) << c.first << c.last << c.lineFeed;
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
        EXPECT_EQ(d.TopCode(), UNDO_DELETE_PAGES);
        EXPECT_TRUE(d.doc.IsModified());

        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 4);
        EXPECT_EQ(LineText(line), before);
    }
}

TEST(PageDelete, WithoutUndoTheHistoryIsReset) {
    AreaDoc d(3);
    d.Op()->InsertNewPage(1, FALSE);
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    ASSERT_EQ(d.Op()->DeletePage(&d.doc, 3, 4, FALSE), 1);
    EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 2);
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

TEST(PageUndo, InsertingAndDeletingUndoAndRedoExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "first paragraph\nsecond one\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    history.Baseline();
    auto edit = [&](bool done) {
        ASSERT_TRUE(done);
        history.Edited();
    };
    edit(op->InsertNewPage(1, FALSE) == 2);
    edit(op->InsertNewPage(1, TRUE) == 1);
    edit(op->InsertNewPage(3, FALSE) == 4);
    edit(op->DeletePage(&doc, 2, 2, TRUE) == 1);
    edit(op->DeletePage(&doc, 2, 3, TRUE) == 1);
    EXPECT_EQ(doc.m_pBodyPages->GetSize(), 1);
    EXPECT_EQ(history.GetEditCount(), 5);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 5);
}
