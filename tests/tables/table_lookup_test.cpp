// A table found by its link id where the document's engine last found it: whatever happened to the
// document since (text before it, its rows split over pages, the table deleted, undone and redone,
// floated, pages dropped, a new document), the answer is the one the walk over every page gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"
#include "undo/undo_manager.h"

namespace {

// A new document of paragraphs, with tables made as the New Table command makes them at the caret.
struct TablesInText {
    TablesInText() {
        EXPECT_TRUE(doc.OnNewDocument());
        op = doc.m_pTalOp.get();
        engine = op->SetActive();
        TypeAtStart(60);
    }
    // count paragraphs typed at the start of the text, recorded for undo.
    void TypeAtStart(int count) {
        std::string text;
        for (int k = 0; k < count; ++k) text += "a paragraph of text before the tables\n";
        doc.m_pCaret->SetPosition(doc.GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        op->DoInsertString(text.c_str(), int(text.size()), TRUE);
    }
    // A table of rows x 3 at the start of the line lines on from the first; its link id.
    int AddTable(int line, int rows) {
        TLLine* at = doc.GetFirstTextLine();
        for (int k = 0; k < line && at; ++k) at = at->NextInFlow();
        doc.m_pCaret->SetPosition(at, 0, CARET_SHOWN, FALSE, FALSE);
        WCHAR name[32] = {};
        int number = 0;
        engine->MakeTableName(name, &number);
        engine->m_nNewRows = rows;
        engine->m_nNewCols = 3;
        engine->CreateTable(&doc, 1);
        EXPECT_TRUE(engine->ActivateTable(number));
        engine->LeaveTable(nullptr);
        return number;
    }
    // The page the engine keeps for the table; 0 for none.
    short Kept(int id) const {
        bool master = false;
        return engine->m_foundTables.Find(id, &master);
    }
    static short PageOf(const TLFrame* frame) {
        return frame && frame->m_pPage ? frame->m_pPage->GetPageNumber() : 0;
    }

    // The search from the place kept gives the walk's frame and anchor position.
    void ExpectTheWalksAnswer(int id, const char* what) {
        SCOPED_TRACE(what);
        TLPosition kept, walked;
        TLFrame* fromKept = FindTableFrameByIdEx(&doc, id, &kept, ANCHOR_SEARCH_ALL);
        const TLTablePlaces places = engine->m_foundTables;
        engine->m_foundTables = TLTablePlaces();
        TLFrame* fromWalk = FindTableFrameByIdEx(&doc, id, &walked, ANCHOR_SEARCH_ALL);
        engine->m_foundTables = places;
        EXPECT_EQ(fromKept, fromWalk);
        EXPECT_EQ(kept.m_pLine, walked.m_pLine);
        EXPECT_EQ(kept.m_nIndex, walked.m_nIndex);
    }

    CTalDoc doc;
    TLTalOp* op = nullptr;
    TLTableOP* engine = nullptr;
};

}  // namespace

TEST(TableLookup, TheKeptPlaceGivesTheWalksAnswerWhateverHappenedSince) {
    TablesInText d;
    TLUndoManager* manager = d.doc.m_pUndoManager.get();
    const int near = d.AddTable(5, 3);
    const int far = d.AddTable(50, 3);
    TLFrame* farFrame = FindTableFrameById(&d.doc, far, ANCHOR_SEARCH_ALL);
    ASSERT_NE(farFrame, nullptr);
    const short farPage = d.PageOf(farFrame);
    ASSERT_GT(farPage, d.PageOf(FindTableFrameById(&d.doc, near, ANCHOR_SEARCH_ALL)));
    ASSERT_EQ(d.Kept(far), farPage);

    // Text typed before it takes the table pages further on; taking it back again drops the pages.
    manager->Reset();
    d.TypeAtStart(80);
    ASSERT_EQ(d.Kept(far), farPage);
    d.ExpectTheWalksAnswer(far, "moved pages on");
    const short movedTo = d.PageOf(FindTableFrameById(&d.doc, far, 0));
    ASSERT_GT(movedTo, farPage);
    ASSERT_TRUE(manager->Undo(d.op));
    ASSERT_EQ(d.Kept(far), movedTo);
    ASSERT_LT(d.doc.m_pBodyPages->GetCount(), movedTo);
    d.ExpectTheWalksAnswer(far, "its kept page dropped");
    d.ExpectTheWalksAnswer(near, "the other table");

    // Deleted with its anchor, the deletion undone and redone.
    TLPosition anchor;
    farFrame = FindTableFrameByIdEx(&d.doc, far, &anchor, ANCHOR_SEARCH_ALL);
    ASSERT_NE(anchor.m_pLine, nullptr);
    manager->Reset();
    ASSERT_TRUE(TLTalOp::DeleteChars(&d.doc, anchor.m_pLine, anchor.m_nIndex, 1, 1, TRUE));
    d.ExpectTheWalksAnswer(far, "deleted");
    EXPECT_EQ(FindTableFrameById(&d.doc, far, 0), nullptr);
    ASSERT_TRUE(manager->Undo(d.op));
    d.ExpectTheWalksAnswer(far, "deletion undone");
    EXPECT_NE(FindTableFrameById(&d.doc, far, 0), nullptr);
    ASSERT_TRUE(manager->Redo(d.op));
    d.ExpectTheWalksAnswer(far, "deletion redone");
    ASSERT_TRUE(manager->Undo(d.op));

    // Split over pages: kept on a later part's page, the first part is found.
    ASSERT_TRUE(d.engine->ActivateTable(near));
    for (int row = 0; row < 3; ++row) d.engine->ChangeRowHeight(row, 9000, TRUE);
    d.engine->RelayoutTable(&d.doc);
    d.engine->LeaveTable(nullptr);
    TLFrame* first = FindTableFrameById(&d.doc, near, 0);
    TLTable* firstPart = first ? static_cast<TLTable*>(first->m_pContent) : nullptr;
    ASSERT_NE(firstPart, nullptr);
    ASSERT_TRUE(d.engine->ActivateTable(near));
    TLTable* later = d.engine->NextPart(firstPart);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(d.PageOf(later->m_pFrame), d.PageOf(first));
    d.engine->LeaveTable(nullptr);
    d.engine->m_foundTables.Note(near, false, d.PageOf(later->m_pFrame));
    d.ExpectTheWalksAnswer(near, "kept on a later part's page");

    // Places that hold no part of it: another table's page, past the last page, a master page.
    for (const auto& [master, page] :
         {std::pair{false, farPage}, std::pair{false, short(999)}, std::pair{true, short(1)}}) {
        d.engine->m_foundTables.Note(near, master, page);
        d.ExpectTheWalksAnswer(near, "kept where it is not");
    }

    // Floated onto its page: found in the page's list, not through the text.
    farFrame = FindTableFrameById(&d.doc, far, 0);
    d.op->m_pSelection->RemoveAll();
    d.op->m_pSelection->Add(farFrame);
    d.doc.m_pCaret->m_nState = CARET_FRAMES;
    d.op->ToggleInlineAnchor(true);
    ASSERT_EQ(farFrame->GetAnchoringMode(), 0);
    d.op->m_pSelection->RemoveAll();
    d.ExpectTheWalksAnswer(far, "floated");

    // A new document in the same object: the places kept are of the old one's pages.
    ASSERT_TRUE(d.doc.OnNewDocument());
    d.op = d.doc.m_pTalOp.get();
    d.engine = d.op->SetActive();
    d.engine->m_foundTables.Note(far, false, 2);
    d.ExpectTheWalksAnswer(far, "a new document without the table");
    d.TypeAtStart(5);
    const int fresh = d.AddTable(2, 2);
    d.engine->m_foundTables.Note(fresh, false, 2);
    d.ExpectTheWalksAnswer(fresh, "a new document's table");
    EXPECT_NE(FindTableFrameById(&d.doc, fresh, 0), nullptr);
}
