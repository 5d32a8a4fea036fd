// Writing on manuscript, grid and letter paper: entering and leaving form mode, what the form record
// becomes, the pages and character sizes it gives, and where manuscript lines start.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/composer_fixture.h"
#include "common/undo_property.h"
#include "common/view_window.h"
#include "editing/header_footer_fixture.h"
#include "layout/line_extents.h"
#include "model/base/mem_helpers.h"
#include "model/document/auto_format.h"
#include "model/document/line_list.h"
#include "model/settings/page_form.h"
#include "platform/win/msgbox.h"

namespace {

constexpr UINT kManuscript = 4619;
constexpr UINT kGrid = 4620;
constexpr UINT kLetter = 4621;

// Pages of the default paper (A4 portrait unless turned) shown in a view, the caret on page 1.
struct FormDoc : AreaDoc {
    ViewWindow window;
    TLTalOp* op = nullptr;

    explicit FormDoc(int pages, bool landscape = false) : AreaDoc(pages) {
        for (int n = 1; landscape && n <= pages; ++n) {
            TLPaperSize* paper = Page(n)->m_pPaper.get();
            paper->SetSize(paper->m_nHeight, paper->m_nWidth);
        }
        // Each page's text ends with a page break, so that it stays on its page.
        for (int n = 1; n < pages; ++n) Page(n)->GetLastLine()->GetLastNode()->flags = NODE_PAGE_BREAK;
        undoprop::LayOutWhole(&doc);
        Open();
    }
    void Open() {
        window.Open(&doc, 600, 400);
        op = window->GetTalOp();
        Place(Page(1)->GetFirstLine(), 0);
    }
    TLFormInfo* Form() const { return doc.m_pFormInfo.get(); }
    // The body of page 1 becomes one paragraph per text (UTF-16, each ending with its line end).
    void SetParagraphs(std::initializer_list<const char16_t*> texts) {
        TLFrame* body = Page(1)->GetFirstBodyFrame();
        const TLLine* model = body->GetFirstLine();
        const WORD para = model->m_nParaAtt, att = model->GetNodeAt(0)->attr;
        TLLineList* lines = new TLLineList;
        for (const char16_t* text : texts) {
            TLLine* line = new TLLine;
            ComposerDoc::SetNodes(line, text);
            for (int i = 0; i < line->GetCharCount(); ++i) line->GetNodeAt(i)->attr = att;
            line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
            line->m_nParaAtt = para;
            line->SetFlag(LF_DIRTY, 1);
            line->m_nY = -1;
            lines->AddTail(line);
        }
        body->SetLineList(lines);
        undoprop::LayOutWhole(&doc);
        Place(Page(1)->GetFirstLine(), 0);
    }
    // Every character of the flow has both sizes equal to size.
    bool AllSizes(int size) {
        for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) {
            for (int i = 0; i < l->GetCharCount(); ++i) {
                const TLTextAtt& att = doc.m_pTextAttArray->GetAtOrDefault(l->GetNodeAt(i)->attr);
                if (att.m_wHanSize != size || att.m_wLatSize != size) return false;
            }
        }
        return true;
    }
};

// The size that fits a cell: three quarters of its height, less 60 from 300 up, less 40 from 240.
int SizeForCell(int cell) {
    const int s = MulDiv(cell, 3, 4);
    return s >= 300 ? s - 60 : s >= 240 ? s - 40 : s;
}

TEST(PaperForm, LineTestsOfTheWritingRules) {
    const struct {
        const char16_t* text;
        BOOL number, ending, closeQuote;
    } cases[] = {
        {u"1.\n", TRUE, FALSE, FALSE},     {u"123.가\n", TRUE, FALSE, FALSE},
        {u"1234.\n", FALSE, FALSE, FALSE}, {u"1) 가\n", FALSE, FALSE, FALSE},
        {u"a. b\n", FALSE, FALSE, FALSE},  {u"라고 했다\n", FALSE, TRUE, FALSE},
        {u"가하며\n", FALSE, TRUE, FALSE}, {u"가나라고\n", FALSE, FALSE, FALSE},
        {u"“말”\n", FALSE, FALSE, TRUE},   {u"“말”.\n", FALSE, FALSE, FALSE},
        {u"\n", FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        TLLine line;
        ComposerDoc::SetNodes(&line, c.text);
        EXPECT_EQ(TLAutoFormat::StartsWithNumber(&line), c.number) << line.GetCharCount();
        EXPECT_EQ(TLAutoFormat::StartsWithEnding(&line), c.ending) << line.GetCharCount();
        EXPECT_EQ(TLAutoFormat::EndsWithCloseQuote(&line), c.closeQuote) << line.GetCharCount();
    }
    // The balance counts from the paragraph's first line: a single quotation inside a double one.
    TLLineList lines;
    for (const char16_t* text : {u"가\n", u"“가 ‘나’ ", u"다” 라", u"마\n"}) {
        TLLine* line = new TLLine;
        ComposerDoc::SetNodes(line, text);
        lines.AddTail(line);
    }
    TLLine* first = lines.GetFirst();
    first->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
    TLLine* open = lines.GetNext(first);
    open->m_byFlags[0] |= LINE_PARA_START;
    lines.GetLast()->m_byFlags[0] |= LINE_PARA_END;
    EXPECT_TRUE(TLAutoFormat::QuoteBalance(open));
    EXPECT_FALSE(TLAutoFormat::QuoteBalance(lines.GetNext(open)));
    EXPECT_FALSE(TLAutoFormat::QuoteBalance(first));
}

TEST(PaperForm, ManuscriptPaperFollowsTheOrientationAndLaysOutEveryPage) {
    struct Case {
        bool landscape;
        BYTE kind;
        WORD columns, rows;
    } cases[] = {{false, FORM_KIND_400, 20, 20}, {true, FORM_KIND_200, 20, 10}};
    for (const Case& c : cases) {
        FormDoc d(3, c.landscape);
        d.doc.m_dwFlags |= 0xC000;  // a default writing direction
        d.op->DoInsertString("x", 1, TRUE);
        ASSERT_GT(d.Undo()->GetUndoCount(), 0);

        ASSERT_EQ(d.op->SetPaperMode(kManuscript), 1);
        const TLFormInfo* form = d.Form();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->m_byKind, c.kind);
        EXPECT_EQ(form->m_wColumns, c.columns);
        EXPECT_EQ(form->m_wRows, c.rows);
        EXPECT_NE(form->m_nRowGap, 0);
        EXPECT_TRUE(d.doc.m_dwFlags & DOC_PAGE_FORM);
        EXPECT_EQ(d.doc.m_dwFlags & 0xC000, 0u);
        EXPECT_TRUE(d.op->IsInPaperMode(kManuscript));
        EXPECT_FALSE(d.op->IsInPaperMode(kGrid));
        for (int n = 1; n <= 3; ++n) {
            TLPage* page = d.Page(n);
            EXPECT_EQ(page->m_pPaper->m_nWidth, form->m_nPaperWidth) << n;
            EXPECT_EQ(page->m_pPaper->m_nHeight, form->m_nPaperHeight) << n;
            EXPECT_EQ(page->m_pBodyFrames->GetCount(), 1) << n;
            EXPECT_EQ(page->m_pColumn->m_wLeft, form->m_rcMargins.left) << n;
            EXPECT_EQ(int(page->m_pColumn->m_wLength[0][0]),
                      form->m_nPaperWidth - form->m_rcMargins.left - form->m_rcMargins.right)
                << n;
        }
        EXPECT_TRUE(d.AllSizes(SizeForCell(form->m_nCellHeight)));
        EXPECT_EQ(d.Caret()->m_CurrentAtt.m_wHanSize, SizeForCell(form->m_nCellHeight));
        // The frames changed without a record: the history is gone.
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    }
}

TEST(PaperForm, CharacterSizeFollowsTheCellHeight) {
    const struct { int cell, size; } cases[] = {{400, 240}, {320, 200}, {300, 225}};
    for (const auto& c : cases) {
        FormDoc d(1);
        // A manuscript form the user set: entering manuscript paper keeps it as it is.
        d.doc.m_pFormInfo = std::make_unique<TLFormInfo>();
        d.Form()->SetFormKind(d.Page(1)->m_pPaper->m_nWidth, d.Page(1)->m_pPaper->m_nHeight, FORM_KIND_400);
        d.Form()->m_nCellHeight = c.cell;
        ASSERT_EQ(d.op->SetPaperMode(kManuscript), 1);
        EXPECT_EQ(d.Form()->m_nCellHeight, c.cell);
        EXPECT_TRUE(d.AllSizes(c.size)) << c.cell;
    }
}

TEST(PaperForm, TheCommandsToggleAndSwitchForms) {
    FormDoc d(2);
    ASSERT_EQ(d.op->TogglePaperMode(kManuscript), 1);
    const LONG width = d.Page(2)->m_pPaper->m_nWidth;
    const CRect body = d.Page(2)->GetFirstBodyFrame()->m_rect;
    const int size = SizeForCell(d.Form()->m_nCellHeight);

    // Chosen again: form mode ends, the pages keep the form's paper, column and sizes.
    ASSERT_EQ(d.op->TogglePaperMode(kManuscript), 1);
    EXPECT_FALSE(d.doc.m_dwFlags & DOC_PAGE_FORM);
    EXPECT_FALSE(d.op->IsInPaperMode(kManuscript));
    EXPECT_EQ(d.Page(2)->m_pPaper->m_nWidth, width);
    EXPECT_EQ(CRect(d.Page(2)->GetFirstBodyFrame()->m_rect), body);
    EXPECT_TRUE(d.AllSizes(size));

    // Manuscript to grid paper to letter paper: the kind changes each time.
    ASSERT_EQ(d.op->TogglePaperMode(kManuscript), 1);
    ASSERT_EQ(d.op->TogglePaperMode(kGrid), 1);
    EXPECT_EQ(d.Form()->m_byKind, FORM_KIND_GRID);
    EXPECT_TRUE(d.op->IsInPaperMode(kGrid));
    EXPECT_FALSE(d.op->IsInPaperMode(kManuscript));
    EXPECT_EQ(d.Page(2)->m_pPaper->m_nWidth, d.Form()->m_nPaperWidth);
    ASSERT_EQ(d.op->TogglePaperMode(kLetter), 1);
    EXPECT_EQ(d.Form()->m_byKind, FORM_KIND_LETTER);
    EXPECT_TRUE(d.op->IsInPaperMode(kLetter));
    EXPECT_EQ(d.op->SetPaperMode(0), 1);
    EXPECT_FALSE(d.op->IsInPaperMode(kLetter));
}

// Leaving the form brings the caret back as it was before: a selection, a caret, or none.
TEST(PaperForm, LeavingTheFormKeepsTheCaretsState) {
    struct Case {
        const char* name;
        void (*set)(FormDoc&);
        BYTE state;
    } const cases[] = {
        {"a selection",
         [](FormDoc& d) { d.Select(d.Page(1)->GetFirstLine(), 0, d.Page(1)->GetFirstLine(), 2); },
         CARET_SELECTION},
        {"the caret the form turned off", [](FormDoc&) {}, CARET_SHOWN},
        {"no caret", [](FormDoc& d) { d.Caret()->Reset(); }, CARET_OFF},
    };
    for (const Case& c : cases) {
        FormDoc d(1);
        ASSERT_EQ(d.op->TogglePaperMode(kManuscript), 1) << c.name;
        c.set(d);
        ASSERT_EQ(d.op->SetPaperMode(0), 1) << c.name;
        EXPECT_EQ(d.Caret()->m_nState, c.state) << c.name;
        if (c.state == CARET_SELECTION) {
            EXPECT_EQ(d.Caret()->m_nAnchorIndex, 0);
            EXPECT_EQ(d.Caret()->m_nIndex, 2);
        }
    }
}

TEST(PaperForm, RefusedWhileMasterPagesAreEditedOrWithoutAView) {
    FormDoc d(1);
    MessageBoxRecorder boxes;
    d.doc.m_dwFlags |= DOC_EDIT_MASTER;
    EXPECT_EQ(d.op->SetPaperMode(kManuscript), 0);
    EXPECT_EQ(boxes.Beeps().size(), 1u);
    d.doc.m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
    EXPECT_EQ(d.Op()->m_pView, nullptr);
    EXPECT_EQ(d.Op()->SetPaperMode(kManuscript), 0);
    EXPECT_EQ(d.Form(), nullptr);
    EXPECT_FALSE(d.doc.m_dwFlags & DOC_PAGE_FORM);
    EXPECT_EQ(d.op->SetPaperMode(1234), 0);
}

TEST(PaperForm, ManuscriptLinesStartByTheWritingRules) {
    FormDoc d(1);
    // Long enough to wrap on a row of 20 cells.
    const char16_t* longOpen = u"“가나다라마바사아자차카타파하가나다라마바사아자차\n";
    const char16_t* longPlain = u"가나다라마바사아자차카타파하가나다라마바사아자차\n";
    d.SetParagraphs(
        {u"1. word\n", u"1 word\n", u"“말”\n", u"라고 했다\n", u"“말”\n", u"그리고\n", longOpen, longPlain});
    ASSERT_EQ(d.op->SetPaperMode(kManuscript), 1);
    const int cell = d.Form()->m_nCellWidth;
    const std::vector<int> want = {0, cell, cell, 0, cell, cell, cell, cell, cell, 0};
    TLFrame* body = d.Page(1)->GetFirstBodyFrame();
    std::vector<int> got;
    for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow()) {
        int x = -1, width = 0;
        TE::GetLineAvailWidth(&d.doc, body, line, &x, &width, 1);
        got.push_back(x);
    }
    // "1." at the edge, "1 " one cell in; after a closing quotation 라고 goes on at the edge, another
    // word starts one cell in; the lines of an open quotation go on one cell in, others at the edge.
    EXPECT_EQ(got, want);
}

TEST(PaperForm, EditsAfterEnteringAFormUndoAndRedo) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const char* text = "first paragraph of the page\nsecond one\n";
    doc.m_pTalOp->DoInsertString(text, int(strlen(text)), TRUE);
    undoprop::LayOutWhole(&doc);
    ViewWindow window;
    ASSERT_TRUE(window.Open(&doc, 600, 400));
    TLTalOp* op = window->GetTalOp();
    ASSERT_GT(doc.m_pUndoManager->GetUndoCount(), 0);
    ASSERT_EQ(op->SetPaperMode(kManuscript), 1);
    EXPECT_EQ(doc.m_pUndoManager->GetUndoCount(), 0);

    EXPECT_EQ(undoprop::EditsAfterResetUndoExactly(&doc, op), "");
}

}  // namespace
