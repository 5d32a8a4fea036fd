// Pages inserted before and after a page: the checks at the page edges, the page copied from its
// side, the page break that ties it into the text, and the following pages kept on their sides.
#include <gtest/gtest.h>

#include <string>

#include "editing/header_footer_fixture.h"
#include "editing/page_edit.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/msgbox.h"

namespace {

// Three pages whose table runs from page 2 onto page 3.
struct TableDoc : AreaDoc {
    TableDoc() : AreaDoc(3) {
        Page(2)->GetLastLine()->m_byFlags[1] |= 0x04;
        Page(3)->GetFirstLine()->m_byFlags[1] |= 0x02;
    }
};

}  // namespace

TEST(PageInsert, TableOverThePageEdgeRefusesBothSides) {
    struct Case {
        int page;
        BOOL before;
        const char16_t* refusal;  // nullptr: allowed
    } cases[] = {
        {2, FALSE, u"도표가 뒤쪽에 걸쳐 있어서 쪽을 삽입할 수 없습니다."},
        {3, TRUE, u"도표가 앞쪽에 걸쳐 있어서 쪽을 삽입할 수 없습니다."},
        {2, TRUE, nullptr},
        {3, FALSE, nullptr},
        {1, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        TableDoc d;
        MessageBoxRecorder boxes;
        const int number = d.Op()->InsertNewPage(c.page, c.before);
        if (c.refusal) {
            EXPECT_EQ(number, 0) << c.page << c.before;
            EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 3);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.refusal);
            EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        } else {
            EXPECT_EQ(number, c.before ? c.page : c.page + 1);
            EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 4);
            EXPECT_TRUE(boxes.Boxes().empty());
        }
    }
    // A missing page is refused without a message.
    TableDoc d;
    MessageBoxRecorder boxes;
    EXPECT_EQ(CanInsertPage(&d.doc, 4, FALSE), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(PageInsert, EndnoteAndFieldAtTheEdgeRefuse) {
    const TLCharNode field{NODE_FIELD, 1, 0, 0};
    struct Case {
        BOOL before;
        bool endnote;  // else a field crossing the edge between pages 1 and 2
        const char16_t* refusal;
    } cases[] = {
        {FALSE, true, u"미주가 뒤 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
        {TRUE, true, u"미주가 앞 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
        {FALSE, false, u"필드 내용이 뒤 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다."},
        {TRUE, false, u"필드 내용이 앞 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다."},
    };
    for (const Case& c : cases) {
        AreaDoc d(2);
        TLLine* last = d.Page(1)->GetLastLine();
        TLLine* first = d.Page(2)->GetFirstLine();
        if (c.endnote) {
            last->m_nNoteNumber = first->m_nNoteNumber = 1;
        } else {
            last->m_pNodes->RemoveAt(last->GetCharCount() - 1);
            last->m_pNodes->Add(field);
            first->m_pNodes->InsertAt(0, field);
        }
        MessageBoxRecorder boxes;
        EXPECT_EQ(CanInsertPage(&d.doc, c.before ? 2 : 1, c.before), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.refusal);
    }
}

TEST(PageInsert, NewPageStartsWithPageBreakAndCopiesItsNeighbour) {
    AreaDoc d(3);
    TLPage* model = d.Page(2);
    model->m_pPaper->SetSize(16000, 20000);
    model->m_nMasterIndex = 2;
    d.Undo()->Reset();
    const DWORD lastId = d.doc.m_nLastFrameId;

    ASSERT_EQ(d.Op()->InsertNewPage(2, FALSE), 3);
    ASSERT_EQ(d.doc.m_pBodyPages->GetSize(), 4);
    TLPage* page = d.Page(3);
    EXPECT_EQ(page->m_pPaper->m_nWidth, 16000);
    EXPECT_EQ(page->m_nMasterIndex, 2);
    EXPECT_EQ(d.Page(4)->GetPageNumber(), 4);
    TLFrame* frame = page->GetFirstBodyFrame();
    ASSERT_TRUE(frame);
    EXPECT_GT(frame->m_nId, lastId);
    // The new page's text is one paragraph end carrying the page break, and the text before it ends
    // with one too.
    TLLine* line = frame->GetFirstLine();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->GetCharCount(), 1);
    EXPECT_EQ(line->GetNodeAt(0)->GetCode(), CODE_LINEEND);
    EXPECT_EQ(line->GetNodeAt(0)->flags, NODE_PAGE_BREAK);
    EXPECT_EQ(line->PrevInFlow(), model->GetLastLine());
    EXPECT_EQ(model->GetLastLine()->GetLastNode()->flags, NODE_PAGE_BREAK);
    EXPECT_EQ(d.TopCode(), UNDO_INSERT_PAGES);
    EXPECT_TRUE(d.doc.IsModified());

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 3);
    EXPECT_EQ(model->GetLastLine()->GetLastNode()->flags, 0);
}

// Four pages of a double-sided document with the margins of their sides: odd pages and master page 1
// keep left and right, even pages and master page 2 the mirror.
struct SidesDoc : AreaDoc {
    SidesDoc(int left, int right) : AreaDoc(4) {
        doc.m_pPagination->m_byDoubleSided = 1;
        TLPageArray* masters = doc.m_pMasterPages.get();
        while (masters->GetSize() < 2) masters->InsertAfter(int(masters->GetSize()), new TLPage);
        Margins(masters->GetPage(1), left, right);
        Margins(masters->GetPage(2), right, left);
        masters->GetPage(2)->m_pColumn->m_wTop = 1500;
        for (int n = 1; n <= 4; ++n) Margins(Page(n), n & 1 ? left : right, n & 1 ? right : left);
    }
    static void Margins(TLPage* page, int left, int right) {
        page->m_pColumn->m_wLeft = WORD(left);
        page->m_pColumn->m_wRight = WORD(right);
    }
    LONG Left(int n) const { return Page(n)->GetFirstBodyFrame()->m_rect.left; }
};

TEST(PageInsert, DoubleSidedCopiesItsSideAndMirrorsTheFollowingPages) {
    SidesDoc d(3000, 1000);
    const LONG left[] = {0, d.Left(1), d.Left(2), d.Left(3), d.Left(4)};
    // After page 1 the new page 2 copies master page 2.
    ASSERT_EQ(d.Op()->InsertNewPage(1, FALSE), 2);
    EXPECT_EQ(d.Page(2)->m_pColumn->m_wTop, 1500);
    EXPECT_EQ(d.Page(2)->m_pColumn->m_wLeft, 1000);
    // The old pages 2-4 changed sides: their frames moved by (right - left) and they took their new
    // side's block.
    const struct {
        int page;
        LONG left;
        int margin;
    } moved[] = {{3, left[2] + 2000, 3000}, {4, left[3] - 2000, 1000}, {5, left[4] + 2000, 3000}};
    for (const auto& m : moved) {
        EXPECT_EQ(d.Left(m.page), m.left) << m.page;
        EXPECT_EQ(d.Page(m.page)->m_pColumn->m_wLeft, m.margin) << m.page;
    }
    // After page 4 (now 5) the new page copies page 4, two places before it.
    d.Page(4)->m_pColumn->m_wBottom = 2500;
    ASSERT_EQ(d.Op()->InsertNewPage(5, FALSE), 6);
    EXPECT_EQ(d.Page(6)->m_pColumn->m_wBottom, 2500);
}

TEST(PageInsert, DoubleSidedWithEqualMarginsMovesNothing) {
    SidesDoc d(2000, 2000);
    const LONG left[] = {d.Left(2), d.Left(3), d.Left(4)};
    ASSERT_EQ(d.Op()->InsertNewPage(1, FALSE), 2);
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(d.Left(n), left[n - 3]) << n;
}
