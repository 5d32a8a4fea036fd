// Paper and columns applied to one page or to every page, the text carried into the new column
// frames, the refusals before a page loses its body, and the sheet's command end to end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/undo_property.h"
#include "common/view_window.h"
#include "editing/dialog_services.h"
#include "editing/header_footer_fixture.h"
#include "editing/page_setup.h"
#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"

namespace {

struct SetupValues {
    TLPagination pagination;
    TLPaperSize paper;
    TLColumn a, b;
    short Read(TLTalOp* op) { return GetCurrentPageSetup(op, &pagination, &paper, &a, &b); }
    void Apply(TLTalOp* op, bool all) { ApplyPageSetup(op, all, &paper, &pagination, &a, &b); }
};

// The block split into count columns of its first group, numbered in order.
void SplitInto(TLColumn* c, int count) {
    c->SplitColumns(0, count, c->m_wLength[0][0], 400);
    c->NumberColumns();
}

int BodyFrameCount(const TLPage* page) {
    return page->m_pBodyFrames->GetCount();
}

int LineCount(const TLFrame* frame) {
    return frame && frame->GetLineList() ? frame->GetLineList()->GetCount() : 0;
}

// A document whose first body frame holds many short paragraphs, laid out.
void FillFirstPage(AreaDoc& d, int paragraphs) {
    TLLineList* lines = d.Page(1)->GetFirstBodyFrame()->GetLineList();
    const TLLine* model = lines->GetFirst();
    for (int i = 0; i < paragraphs; ++i) {
        TLLine* line = MakeLine("paragraph of text\n");
        line->m_byFlags[0] |= LINE_PARA_START;
        line->m_nParaAtt = model->m_nParaAtt;
        line->SetFlag(LF_DIRTY, 1);
        lines->AddTail(line);
    }
    undoprop::LayOutWhole(&d.doc);
}

// Each page's text ends with a page break, so that it stays on its page when the pages change.
void BreakAfterEachPage(AreaDoc& d) {
    const int count = int(d.doc.m_pBodyPages->GetSize());
    for (int n = 1; n < count; ++n) d.Page(n)->GetLastLine()->GetLastNode()->flags = NODE_PAGE_BREAK;
    undoprop::LayOutWhole(&d.doc);
}

std::u16string BoxText(const MessageBoxRecorder& boxes) {
    return boxes.Boxes().empty() ? u"" : boxes.Boxes().back().text;
}

}  // namespace

TEST(PageSetup, PaperOfTheCurrentPageChangesThatPageOnly) {
    AreaDoc d(5);
    BreakAfterEachPage(d);
    d.Place(d.Page(3)->GetFirstLine(), 0);
    d.Op()->DoInsertString("x", 1, TRUE);
    ASSERT_GT(d.Undo()->GetUndoCount(), 0);
    const std::string text = d.Text();
    const DWORD id = d.Page(3)->GetFirstBodyFrame()->m_nId;
    const LONG width = d.Page(3)->m_pPaper->m_nWidth, height = d.Page(3)->m_pPaper->m_nHeight;

    SetupValues s;
    ASSERT_EQ(s.Read(d.Op()), 3);
    s.paper.SetSize(height, width);  // landscape, the column across the wider body
    s.b.m_wLength[0][0] = WORD(height - s.b.m_wLeft - s.b.m_wRight);
    s.Apply(d.Op(), false);

    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(d.Page(n)->m_pPaper->m_nWidth, n == 3 ? height : width) << n;
        EXPECT_EQ(d.Page(n)->m_pPaper->m_bLandscape, n == 3 ? 1 : 0) << n;
    }
    TLFrame* body = d.Page(3)->GetFirstBodyFrame();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->m_nId, id);
    EXPECT_EQ(body->m_rect.right, height - d.Page(3)->m_pColumn->m_wRight);
    EXPECT_EQ(d.Page(2)->GetFirstBodyFrame()->m_rect.right, width - d.Page(2)->m_pColumn->m_wRight);
    EXPECT_EQ(d.Text(), text);
    EXPECT_EQ(d.Caret()->m_pFrame, d.Caret()->m_pLine->GetFrame());
    EXPECT_EQ(d.Caret()->m_pLine->GetPage(), d.Page(3));
    for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow())
        EXPECT_EQ(line->GetFlag(LF_DIRTY), 0);  // everything laid out again
    // Frames changed without a record: the history is gone.
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    EXPECT_TRUE(d.doc.IsModified());
}

TEST(PageSetup, TwoColumnsKeepTheOldIdOnTheFirstAndTakeTheText) {
    AreaDoc d(1);
    FillFirstPage(d, 120);  // runs over onto further pages
    ASSERT_GT(int(d.doc.m_pBodyPages->GetSize()), 1);
    TLPage* page = d.Page(1);
    const DWORD oldId = page->GetFirstBodyFrame()->m_nId;
    const DWORD lastId = d.doc.m_nLastFrameId;
    const int linesBefore = LineCount(page->GetFirstBodyFrame());
    const std::string text = d.Text();
    d.Place(page->GetFirstLine(), 0);

    SetupValues s;
    ASSERT_EQ(s.Read(d.Op()), 1);
    SplitInto(&s.b, 2);
    s.Apply(d.Op(), false);

    ASSERT_EQ(BodyFrameCount(page), 2);
    TLFrame* first = page->GetFirstBodyFrame();
    TLFrame* second = page->m_pBodyFrames->GetNext(first);
    EXPECT_EQ(first->m_nId, oldId);
    EXPECT_EQ(second->m_nId, lastId + 1);
    EXPECT_EQ(d.doc.m_nLastFrameId, lastId + 1);
    EXPECT_LT(first->m_rect.right, second->m_rect.left);
    // The narrower columns hold the old column's lines and more, taken from the pages after.
    EXPECT_GT(LineCount(first), 0);
    EXPECT_GT(LineCount(second), 0);
    EXPECT_GT(LineCount(first) + LineCount(second), linesBefore);
    EXPECT_EQ(d.Text(), text);
    EXPECT_EQ(d.Caret()->m_pFrame, first);

    // Back to one column: the second frame's lines go into the first, which keeps its id.
    SetupValues back;
    back.Read(d.Op());
    back.b.SplitColumns(0, 1, back.b.m_wLength[0][0] * 2 + 400, 0);
    back.b.NumberColumns();
    back.Apply(d.Op(), false);
    ASSERT_EQ(BodyFrameCount(page), 1);
    EXPECT_EQ(page->GetFirstBodyFrame()->m_nId, oldId);
    EXPECT_EQ(d.Text(), text);
}

TEST(PageSetup, PageMayLoseItsBodyOnlyWithoutNotesAndSplitTables) {
    struct Case {
        const char* what;
        bool noteArea;
        BYTE firstTableRun, lastTableRun;
        bool noteLine;
        const char16_t* refusal;  // nullptr: allowed
    } cases[] = {
        {"plain", false, 0, 0, false, nullptr},
        {"note area", true, 0, 0, false, u"각주 항목이 있는 쪽은 삭제할 수 없습니다."},
        {"table from before", true, 0x2, 0, false,
         u"도표가 앞 쪽에 걸쳐있어서 단/구역을 0 으로 변경할 수 없습니다."},
        {"table onto next", false, 0, 0x4, false,
         u"도표가 뒤 쪽에 걸쳐 있어서 단/구역을 0 으로 변경할 수 없습니다."},
        {"note reference", true, 0x2, 0, true,
         u"각주/미주 항목이 있는 쪽은 단/구역을 0으로 변경할 수 없습니다."},
    };
    for (const Case& c : cases) {
        AreaDoc d(1);
        TLPage* page = d.Page(1);
        AreaDoc::SetText(page->GetFirstBodyFrame(), {"one\n", "two\n", "three\n"});
        if (c.noteArea) page->AddFrame(d.doc.NewFrame(FRAME_FOOTNOTE), PAGELIST_AREA);
        page->GetFirstLine()->SetFlag(LF_TABLERUN, c.firstTableRun);
        page->GetLastLine()->SetFlag(LF_TABLERUN, c.lastTableRun);
        if (c.noteLine) page->GetFirstLine()->NextInFlow()->SetFlag(LF_FOOTNOTE, 1);
        MessageBoxRecorder boxes;
        EXPECT_EQ(CanClearPageBody(page), c.refusal ? FALSE : TRUE) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), c.refusal ? 1u : 0u) << c.what;
        if (!c.refusal) continue;
        EXPECT_EQ(BoxText(boxes), c.refusal) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION)) << c.what;
    }
}

TEST(PageSetup, DoubleSidedAddsTheSecondMasterPageAndGivesBlocksBySide) {
    AreaDoc d(4);
    BreakAfterEachPage(d);
    ASSERT_EQ(d.doc.m_pMasterPages->GetSize(), 1);
    d.Place(d.Page(2)->GetFirstLine(), 0);
    SetupValues s;
    ASSERT_EQ(s.Read(d.Op()), 2);
    s.pagination.m_byDoubleSided = 1;
    s.pagination.m_byStartSide = 1;  // odd pages are side 1
    SplitInto(&s.a, 2);
    s.Apply(d.Op(), true);

    EXPECT_EQ(d.doc.m_pPagination->m_byDoubleSided, 1);
    ASSERT_EQ(d.doc.m_pMasterPages->GetSize(), 2);
    for (int n = 1; n <= 2; ++n) {
        TLPage* master = d.doc.m_pMasterPages->GetPage(n);
        EXPECT_EQ(BodyFrameCount(master), n == 1 ? 2 : 1) << n;
        EXPECT_EQ(master->GetFirstBodyFrame()->GetFirstLine(), nullptr);
        EXPECT_EQ(master->GetFirstBodyFrame()->m_nId, 0u);
    }
    for (int n = 1; n <= int(d.doc.m_pBodyPages->GetSize()); ++n)
        EXPECT_EQ(BodyFrameCount(d.Page(n)), n % 2 ? 2 : 1) << n;
    EXPECT_EQ(d.Text(), "body\nbody\nbody\nbody\n");

    // A side-0 page shows its own block as B and its neighbour's as A; a side-1 page the other way.
    struct Case {
        int page, aColumns, bColumns;
    } cases[] = {{2, 2, 1}, {3, 2, 1}, {4, 2, 1}};
    for (const Case& c : cases) {
        d.Place(d.Page(c.page)->GetFirstLine(), 0);
        SetupValues read;
        ASSERT_EQ(read.Read(d.Op()), c.page);
        EXPECT_EQ(read.a.m_nColumns[0], c.aColumns) << c.page;
        EXPECT_EQ(read.b.m_nColumns[0], c.bColumns) << c.page;
    }
    // A single-sided document reads both blocks from the page.
    d.doc.m_pPagination->m_byDoubleSided = 0;
    d.Place(d.Page(1)->GetFirstLine(), 0);
    SetupValues single;
    single.Read(d.Op());
    EXPECT_EQ(single.a.m_nColumns[0], 2);
    EXPECT_EQ(single.b.m_nColumns[0], 2);
}

namespace {

// The scripted sheet: checks what it is shown, then gives back the change the test asks for.
struct Sheet {
    static Sheet* current;
    int answer = IDOK;
    BYTE allPages = 0;
    int columns = -1;  // -1 leaves the columns
    int calls = 0;
    UINT command = 0, pageNumber = 0, pageCount = 0;
    BYTE shownAllPages = 0;
    LONG shownWidth = 0;
    static int Run(CTalView*, TLPageSetupRecord* r) {
        Sheet& s = *current;
        ++s.calls;
        s.command = r->command;
        s.pageNumber = r->pageNumber;
        s.pageCount = r->pageCount;
        s.shownAllPages = r->allPages;
        s.shownWidth = r->paper.m_nWidth;
        r->allPages = s.allPages;
        if (s.columns >= 0) {
            r->columnA.SplitColumns(0, s.columns, r->columnA.m_wLength[0][0], 5);
            r->columnB.SplitColumns(0, s.columns, r->columnB.m_wLength[0][0], 5);
        }
        return s.answer;
    }
};
Sheet* Sheet::current = nullptr;

struct SheetInstalled {
    explicit SheetInstalled(Sheet* sheet) : hook(g_DialogServices.RunPageSetupSheet, &Sheet::Run) {
        Sheet::current = sheet;
    }
    ScopedOverride<decltype(g_DialogServices.RunPageSetupSheet)> hook;
};

}  // namespace

TEST(PageSetup, SheetCommandAsksBeforeTheBodyGoes) {
    AreaDoc d(3);
    BreakAfterEachPage(d);
    ViewWindow window;
    ASSERT_TRUE(window.Open(&d.doc, 600, 400));
    TLTalOp* op = window->GetTalOp();
    d.Place(d.Page(2)->GetFirstLine(), 0);
    d.Page(1)->AddFrame(d.doc.NewFrame(FRAME_FOOTNOTE), PAGELIST_AREA);

    // Without an installed sheet the command is cancelled.
    op->RunPageSetupSheet(PAGE_SETUP_COLUMNS);
    EXPECT_EQ(BodyFrameCount(d.Page(2)), 1);

    Sheet sheet;
    SheetInstalled installed(&sheet);
    MessageBoxRecorder boxes;
    // What the sheet is shown: paper in millimetres, scope by command.
    sheet.answer = IDCANCEL;
    op->RunPageSetupSheet(PAGE_SETUP_PAPER);
    EXPECT_EQ(sheet.command, UINT(PAGE_SETUP_PAPER));
    EXPECT_EQ(sheet.pageNumber, 2u);
    EXPECT_EQ(sheet.pageCount, 3u);
    EXPECT_EQ(sheet.shownAllPages, 1);
    EXPECT_EQ(sheet.shownWidth, 210);
    op->RunPageSetupSheet(PAGE_SETUP_COLUMNS);
    EXPECT_EQ(sheet.shownAllPages, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    // Zero columns on the current page: asked, No keeps the page as it is.
    sheet.answer = IDOK;
    sheet.columns = 0;
    boxes.QueueResult(IDNO);
    op->RunPageSetupSheet(PAGE_SETUP_COLUMNS);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(BoxText(boxes),
              u"단/구역을 0으로 변경하면 해당 쪽의 기본 글틀 안에 있는 모든 자료는 삭제됩니다.\n계속 "
              u"하시겠습니까?");
    EXPECT_EQ(boxes.Boxes()[0].type & (MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION),
              UINT(MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION));
    EXPECT_EQ(BodyFrameCount(d.Page(2)), 1);

    // Yes: page 2's body goes with its text; the caret moves to text that is left.
    boxes.QueueResult(IDYES);
    op->RunPageSetupSheet(PAGE_SETUP_COLUMNS);
    EXPECT_EQ(BodyFrameCount(d.Page(2)), 0);
    EXPECT_EQ(d.Page(2)->m_pColumn->m_nColumns[0], 0);
    EXPECT_EQ(BodyFrameCount(d.Page(1)), 1);
    EXPECT_EQ(d.Text(), "body\nbody\n");
    ASSERT_NE(d.Caret()->m_pLine, nullptr);
    EXPECT_EQ(d.Caret()->m_pLine->GetPage(), d.Page(1));

    // Page 1 has a note area: refused before the question, nothing changes.
    boxes.Clear();
    op->RunPageSetupSheet(PAGE_SETUP_COLUMNS);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(BoxText(boxes), u"각주 항목이 있는 쪽은 삭제할 수 없습니다.");
    EXPECT_EQ(BodyFrameCount(d.Page(1)), 1);

    // A read-only document is left alone.
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    const int calls = sheet.calls;
    op->RunPageSetupSheet(PAGE_SETUP_PAPER);
    EXPECT_EQ(sheet.calls, calls);
}

TEST(PageSetup, EditsAfterASetupUndoAndRedoExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "first paragraph of the page\nsecond one\nthird\n";
    op->DoInsertString(text, int(strlen(text)), TRUE);
    undoprop::LayOutWhole(&doc);
    ASSERT_GT(doc.m_pUndoManager->GetUndoCount(), 0);

    SetupValues s;
    ASSERT_EQ(s.Read(op), 1);
    SplitInto(&s.b, 2);
    s.paper.SetSize(s.paper.m_nHeight, s.paper.m_nWidth);
    s.Apply(op, true);
    EXPECT_EQ(doc.m_pUndoManager->GetUndoCount(), 0);
    ASSERT_EQ(BodyFrameCount(doc.m_pBodyPages->GetPage(1)), 2);

    EXPECT_EQ(undoprop::EditsAfterResetUndoExactly(&doc, op), "");
}

TEST(PageSetup, RefreshingSelectedFramePagesKeepsASelectionOnOnePage) {
    AreaDoc d(2);
    TLFrame* a = d.AddTextBox(d.Page(1), {"a\n"});
    TLFrame* b = d.AddTextBox(d.Page(1), {"b\n"});
    TLFrame* c = d.AddTextBox(d.Page(2), {"c\n"});
    TLSelectionSet selection;
    for (TLFrame* f : {a, b}) {
        selection.Add(f);
        f->m_dwFlags |= FF_SELECTED;
    }
    TLLayout::RefreshSelectedFramePages(&d.doc, &selection);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_TRUE(a->m_dwFlags & FF_SELECTED);
    EXPECT_TRUE(b->m_dwFlags & FF_SELECTED);

    selection.Add(c);
    c->m_dwFlags |= FF_SELECTED;
    TLLayout::RefreshSelectedFramePages(&d.doc, &selection);
    EXPECT_EQ(selection.GetCount(), 0);
    for (TLFrame* f : {a, b, c}) EXPECT_FALSE(f->m_dwFlags & FF_SELECTED);
}

// A page whose columns go to nothing loses its body: no selection, caret or selection end is left in
// the text that went.
TEST(PageSetup, ColumnsRebuiltToNothingLeaveNoCaretInTheTextThatWent) {
    AreaDoc d(2);
    AreaDoc::SetText(d.Page(2)->GetFirstBodyFrame(), {"one\n", "two\n"});
    BreakAfterEachPage(d);
    ASSERT_NE(d.Page(2), nullptr);
    TLLine* line = d.Page(2)->GetFirstLine();
    d.Select(line, 1, line->NextInFlow(), 2);
    d.Caret()->UpdateMS();  // the highlight is shown
    const int inversions = d.Caret()->m_nMarkingInversions;
    d.Page(2)->m_pColumn->m_nColumns[0] = 0;
    d.Op()->RebuildPageColumns(d.Page(2));
    EXPECT_EQ(BodyFrameCount(d.Page(2)), 0);
    EXPECT_EQ(d.Caret()->m_nState, CARET_OFF);
    EXPECT_EQ(d.Caret()->m_pLine, nullptr);
    EXPECT_EQ(d.Caret()->m_pAnchorLine, nullptr);
    EXPECT_EQ(d.Caret()->m_nMarkingInversions, inversions + 1);  // erased before the text went
    EXPECT_EQ(d.Op()->m_nCurPage, 2);
}
