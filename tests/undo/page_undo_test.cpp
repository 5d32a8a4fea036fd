/*
 * Exercises undo and redo of whole-page edits: inserting, deleting and pasting pages. The tests
 * build a small document from literal lines, run an edit through the drivers or a hand-made
 * record, then step the undo manager back and forth. Page, line and frame pointers are kept across
 * the steps, so the checks can tell the same objects put back from equal copies. Besides the
 * pages, they compare what an edit touches around them: the anchored frame list, bookmarks, caret,
 * selection, and the last text line before the range. Several tests go through undo and redo
 * twice, because the second undo works from what the redo left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hint_view.h"
#include "common/text_doc.h"
#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/note_lookup.h"
#include "model/settings/note_settings.h"
#include "undo/page_undo.h"
#include "undo/undo_drivers.h"

namespace {

enum { START = 1, END = 2 };  // marker flags of a bookmark's two ends

// Pages with one body frame each, page i holding the given lines.
struct PagesDoc : TextDoc {
    explicit PagesDoc(std::vector<std::vector<const char*>> texts) {
        // In MFC a document with this flag set deletes itself when its last view is removed. The
        // destructor below removes the view, and the document belongs to the fixture, so the flag
        // has to be off.
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&view);
        for (const auto& lines : texts) {
            TLPage* page = AddPage();
            // A page given no lines gets no body frame here. The delete test relies on this for a
            // page without text standing before the range.
            if (!lines.empty()) {
                TLLineList* list = new TLLineList;
                bool start = true;
                for (const char* text : lines) {
                    TLLine* line = MakeLine(text);
                    // A line starts a paragraph when it is the first of its page or follows a line
                    // that ended one. For {"b", "c"} only "b" gets the flag; for {"a\n", "b\n"}
                    // both would.
                    if (start) line->m_byFlags[0] |= LINE_PARA_START;
                    start = line->IsParaEnd();
                    list->AddTail(line);
                }
                AddFrame(page->m_pBodyFrames, new TLFrame(FRAME_BODY), list);
            }
        }
        // AddBookmark and BookmarkIds use the array without a null check, so it has to exist
        // before a test calls them.
        if (!doc.m_pTypesetInfo->m_pBookmarks)
            doc.m_pTypesetInfo->m_pBookmarks = std::make_unique<TLBkMkArray>();
    }
    // The view is a member of this struct and dies before the base that holds the document, so it
    // must be taken off the document here or the document would be left with a dangling pointer.
    ~PagesDoc() { doc.RemoveView(&view); }

    TLPageArray* Pages() const { return doc.GetCurPageArray(); }
    TLPage* Page(int n) const { return Pages()->GetPage(n); }
    int PageCount() const { return int(Pages()->GetSize()); }
    TLLine* Last(int n) const { return Page(n)->GetLastLine(); }
    TLUndoManager* Manager() const { return op->GetUndoManager(); }
    // The cast is unchecked: call this only while the newest undo entry exists and is one of the
    // page commands, as right after InsertPages or DeletePages.
    TLUndoPage* TopRecord() const { return static_cast<TLUndoPage*>(Manager()->GetUndoTop()->record); }

    TLBookmark* AddBookmark(WORD id, TLLine* startLine, int startIndex, TLLine* endLine, int endIndex) {
        // The end marker goes in before the start marker so that both indexes count the line as
        // the caller sees it. On a plain "ab\n" with indexes 0 and 2 the result is start, a, b,
        // end, line feed; the other way round, the start marker would shift the text and the end
        // would land between a and b.
        endLine->m_pNodes->InsertAt(endIndex, TLCharNode{NODE_MARKER, END, 0, id});
        startLine->m_pNodes->InsertAt(startIndex, TLCharNode{NODE_MARKER, START, 0, id});
        startLine->SetFlag(LF_MARKER, 1);
        endLine->SetFlag(LF_MARKER, 1);
        TLBookmark* bookmark = new TLBookmark;
        bookmark->m_wId = id;
        Bookmarks()->Add(bookmark);
        return bookmark;
    }
    TLBkMkArray* Bookmarks() const { return doc.m_pTypesetInfo->m_pBookmarks.get(); }
    std::vector<WORD> BookmarkIds() const {
        std::vector<WORD> ids;
        for (INT_PTR i = 0; i < Bookmarks()->GetSize(); ++i)
            ids.push_back(Bookmarks()->GetBookmark(i)->m_wId);
        return ids;
    }
    // The ids come in list order, so comparing two results checks the place of each frame in the
    // list as well as its presence.
    std::vector<DWORD> AnchoredIds() const {
        std::vector<DWORD> ids;
        TLFrameList* list = doc.m_pAnchoredFrames.get();
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) ids.push_back(f->m_nId);
        return ids;
    }
    // Marker nodes with these flags over the body text of every page.
    int CountMarkers(BYTE flags) const {
        int n = 0;
        for (int p = 1; p <= PageCount(); ++p) {
            TLFrameList* body = Page(p)->m_pBodyFrames;
            for (TLFrame* f = body->GetFirst(); f; f = body->GetNext(f))
                for (TLLine* l = f->GetFirstLine(); l; l = f->GetLineList()->GetNext(l))
                    for (int i = 0; i < l->GetCharCount(); ++i)
                        if (l->GetNodeAt(i)->kind == NODE_MARKER && l->GetNodeAt(i)->flags == flags) ++n;
        }
        return n;
    }

    // The base with its document is built before this initializer runs, so the pointer is already
    // valid in the constructor body.
    TLTalOp* op = doc.m_pTalOp.get();
    HintView view;
};

std::vector<DWORD> XPos(const TLLine* line) {
    return std::vector<DWORD>(line->m_XPos.GetData(), line->m_XPos.GetData() + line->m_XPos.GetSize());
}

// Takes one position per node plus the right edge of the last: four nodes need five values. The
// flags then mark the positions as valid and the line as not dirty, so a test can see whether an
// edit keeps them in step with the nodes.
void SetXPos(TLLine* line, std::vector<DWORD> xs) {
    line->m_XPos.SetSize(INT_PTR(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i) line->m_XPos[INT_PTR(i)] = xs[i];
    line->SetFlag(LF_DIRTY, 0);
    line->SetFlag(LF_XPOSVALID, 1);
}

}  // namespace

TEST(PageUndo, InsertUndoTakesThePagesOutAndRedoPutsTheSameOnesBack) {
    PagesDoc d({{"a\n"}, {"b\n"}, {"c\n"}, {"d\n"}, {"e\n"}});
    TLPage* oldFourth = d.Page(4);
    ASSERT_TRUE(undodrv::InsertPages(d.op, 3, 2));
    ASSERT_EQ(7, d.PageCount());
    TLPage* new4 = d.Page(4);
    TLPage* new5 = d.Page(5);
    // The caret is put on a page that the undo is about to take out, so it has to be switched off;
    // otherwise it would name a line that is no longer in the document.
    d.doc.m_pCaret->SetPosition(new5->GetLastLine(), 0, CARET_SHOWN, FALSE, FALSE);

    // Hints from the insertion are dropped so that the count below covers the undo alone.
    d.view.hints.clear();
    ASSERT_TRUE(d.Manager()->Undo(d.op));
    EXPECT_EQ(5, d.PageCount());
    EXPECT_EQ(oldFourth, d.Page(4));
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(p, d.Page(p)->GetPageNumber());
    EXPECT_EQ(CARET_OFF, d.doc.m_pCaret->m_nState);
    EXPECT_EQ(1, d.view.Count(16));

    ASSERT_TRUE(d.Manager()->Redo(d.op));
    ASSERT_EQ(7, d.PageCount());
    // Redo must bring back the very page objects that undo removed, since later records or
    // pointers may refer to them. The old fourth page moves to sixth place and its number has to
    // follow.
    EXPECT_EQ(new4, d.Page(4));
    EXPECT_EQ(new5, d.Page(5));
    EXPECT_EQ(oldFourth, d.Page(6));
    EXPECT_EQ(6, oldFourth->GetPageNumber());

    // A caret elsewhere stays on.
    d.doc.m_pCaret->SetPosition(d.Last(1), 0, CARET_SHOWN, FALSE, FALSE);
    ASSERT_TRUE(d.Manager()->Undo(d.op));
    EXPECT_EQ(CARET_SHOWN, d.doc.m_pCaret->m_nState);
    EXPECT_EQ(5, d.PageCount());
}

// The layout may carry footnotes onto a new page (their reference on the last line of the page
// before, with no room under it): undo takes the page out but not the notes, which go back to the
// page of their reference.
TEST(PageUndo, InsertUndoKeepsTheFootnotesTheLayoutCarriedOntoTheNewPage) {
    PagesDoc d({{"a\n"}, {"b\n"}, {"c\n"}});
    ASSERT_TRUE(undodrv::InsertPages(d.op, 2, 1));
    TLLine* reference = d.Last(2);
    reference->m_pNodes->InsertAt(0, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 0x20001});
    reference->SetFlag(LF_FOOTNOTE, 1);
    TLFrame* area = d.AddNoteArea(d.Page(3), {"note\n"});
    // The number on the note line and the count in the settings are set by hand to match the
    // single reference, so that the lookup after the undo can find note 1.
    area->GetFirstLine()->m_nNoteNumber = 1;
    d.doc.m_pTypesetInfo->m_pFootnote->m_wCount = 1;

    ASSERT_TRUE(d.Manager()->Undo(d.op));
    ASSERT_EQ(3, d.PageCount());
    TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetPage(), d.Page(2));
    EXPECT_EQ("note\n", LineText(note));
}

TEST(PageUndo, DeletedFramesAndBookmarksReturnToTheirPlacesInTheLists) {
    PagesDoc d({{"ab\n"}, {"cd", "ef\n"}, {"gh\n"}, {"ij\n"}, {"kl\n"}});
    TLFrame* before = d.AddAnchored(d.Last(1), 1, {"x\n"});
    TLLine* cd = d.Page(2)->GetFirstLine();
    TLFrame* picture = d.AddAnchored(cd, 1, {"y\n"});
    TLFrame* after = d.AddAnchored(d.Last(4), 1, {"z\n"});
    d.AddBookmark(1, d.Last(1), 0, d.Last(1), 2);
    d.AddBookmark(2, cd, 0, d.Last(2), 1);  // wholly in page 2
    d.AddBookmark(3, d.Last(4), 0, d.Last(4), 1);
    TLPage* p2 = d.Page(2);
    TLPage* p3 = d.Page(3);
    // Both orders are saved before the deletion. The picture and bookmark 2 belong to page 2 and
    // have neighbours on pages 1 and 4, so putting them back at the end of their lists would fail
    // the comparison.
    const std::vector<DWORD> frames = d.AnchoredIds();
    const std::vector<WORD> bookmarks = d.BookmarkIds();

    ASSERT_TRUE(undodrv::DeletePages(d.op, 2, 3));
    EXPECT_EQ(3, d.PageCount());
    EXPECT_EQ((std::vector<DWORD>{before->m_nId, after->m_nId}), d.AnchoredIds());
    EXPECT_EQ((std::vector<WORD>{1, 3}), d.BookmarkIds());

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d.Manager()->Undo(d.op)) << round;
        EXPECT_EQ(5, d.PageCount());
        EXPECT_EQ(p2, d.Page(2));
        EXPECT_EQ(p3, d.Page(3));
        EXPECT_EQ(3, p3->GetPageNumber());
        EXPECT_EQ(frames, d.AnchoredIds()) << round;
        EXPECT_EQ(bookmarks, d.BookmarkIds()) << round;
        EXPECT_EQ(picture, d.doc.FindAnchoredFrame(picture->m_nId));
        EXPECT_NE(nullptr, d.Bookmarks()->FindById(2));

        // A selection holding a frame of the pages is cleared when they go again.
        d.op->m_pSelection->Add(picture);
        ASSERT_TRUE(d.Manager()->Redo(d.op)) << round;
        EXPECT_EQ(0, d.op->m_pSelection->GetCount());
        EXPECT_EQ(3, d.PageCount());
        EXPECT_EQ(nullptr, d.doc.FindAnchoredFrame(picture->m_nId));
        EXPECT_EQ((std::vector<WORD>{1, 3}), d.BookmarkIds());
    }
}

TEST(PageUndo, ABookmarkReachingIntoTheDeletedPageKeepsOneEndMarker) {
    PagesDoc d({{"ab\n"}, {"cd\n"}, {"ef\n"}});
    TLLine* ab = d.Last(1);
    d.AddBookmark(7, ab, 1, d.Last(2), 1);  // "a<b" .. "c>d"
    const BYTE abFlags = ab->m_byFlags[0];
    // The nodes are a, start marker, b and line feed. The marker has no width, hence 10 twice. The
    // end marker that the deletion adds before the line feed is also of zero width, so 20 appears
    // twice afterwards.
    SetXPos(ab, {0, 10, 10, 20, 30});

    ASSERT_TRUE(undodrv::DeletePages(d.op, 2, 2));
    EXPECT_EQ("a#b#\n", LineText(ab));  // the end marker before the closing line feed
    EXPECT_EQ(END, ab->GetNodeAt(3)->flags);
    EXPECT_EQ((std::vector<DWORD>{0, 10, 10, 20, 20, 30}), XPos(ab));
    EXPECT_NE(nullptr, d.Bookmarks()->FindById(7));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d.Manager()->Undo(d.op));
        // The original end marker comes back with page 2, so the substitute on page 1 must go in
        // the same step, or the bookmark would have two ends.
        EXPECT_EQ(1, d.CountMarkers(END)) << round;
        EXPECT_EQ("a#b\n", LineText(ab));
        // Deleting a page from the middle also turned the closing line feed into a page break;
        // undo has to clear that flag along with the marker.
        EXPECT_EQ(0, ab->GetLastNode()->flags);
        EXPECT_EQ(abFlags, ab->m_byFlags[0]);
        EXPECT_EQ((std::vector<DWORD>{0, 10, 10, 20, 30}), XPos(ab));

        ASSERT_TRUE(d.Manager()->Redo(d.op));
        EXPECT_EQ(1, d.CountMarkers(END)) << round;
        EXPECT_EQ("a#b#\n", LineText(ab));
    }
    EXPECT_EQ(1, d.CountMarkers(START));
}

TEST(PageUndo, TheDeleteCommandsLineRepairIsReversedAndRepeated) {
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> pages;
        BYTE lastFlag;  // flag byte of the last node of the line before the range
        int first, last;
        // The nearest page before the range that has text, which need not be the page directly
        // before it: with page 2 empty and page 3 deleted, the line on page 1 is repaired.
        int repairedPage;
        // 0 means the line was left alone, 1 that only the flag of its closing line feed changed,
        // 2 that a line feed was added. The line ends in a page break when pages remain after the
        // range and in a plain line feed when the range ran to the end of the document.
        int repair;
        const char* repaired;
        BYTE repairedFlag;
    } cases[] = {
        {"last pages, no line feed", {{"a\n"}, {"b", "c"}, {"d\n"}, {"e\n"}}, 0, 3, 4, 2, 2, "c\n", 0},
        {"middle, no line feed", {{"a"}, {"b\n"}, {"c\n"}}, 0, 2, 2, 1, 2, "a\n", NODE_PAGE_BREAK},
        {"middle, line feed", {{"a\n"}, {"b\n"}, {"c\n"}}, 0, 2, 2, 1, 1, "a\n", NODE_PAGE_BREAK},
        {"last pages, page break", {{"a\n"}, {"b\n"}, {"c\n"}}, NODE_PAGE_BREAK, 2, 3, 1, 1, "a\n", 0},
        {"page before has no text", {{"a"}, {}, {"c\n"}}, 0, 3, 3, 1, 2, "a\n", 0},
        {"nothing to repair",
         {{"a\n"}, {"b\n"}, {"c\n"}},
         NODE_PAGE_BREAK,
         2,
         2,
         1,
         0,
         "a\n",
         NODE_PAGE_BREAK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesDoc d(c.pages);
        TLLine* line = d.Last(c.repairedPage);
        line->GetLastNode()->flags = c.lastFlag;
        const std::string text = LineText(line);
        const BYTE flags0 = line->m_byFlags[0];
        // One position more than there are nodes: "c" gets {0, 10}. A repair that adds a line feed
        // lengthens the line, and undo must give back exactly these values.
        std::vector<DWORD> xs(size_t(line->GetCharCount() + 1));
        for (size_t i = 0; i < xs.size(); ++i) xs[i] = DWORD(10 * i);
        SetXPos(line, xs);
        const int pages = d.PageCount();

        ASSERT_TRUE(undodrv::DeletePages(d.op, c.first, c.last));
        EXPECT_EQ(c.repair, int(d.TopRecord()->m_nLineRepair));
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(c.repaired, LineText(line));
            EXPECT_EQ(c.repairedFlag, line->GetLastNode()->flags);
            EXPECT_TRUE(line->IsParaEnd());

            ASSERT_TRUE(d.Manager()->Undo(d.op));
            EXPECT_EQ(pages, d.PageCount());
            EXPECT_EQ(text, LineText(line));
            EXPECT_EQ(c.lastFlag, line->GetLastNode()->flags);
            EXPECT_EQ(flags0, line->m_byFlags[0]);
            EXPECT_EQ(xs, XPos(line));

            ASSERT_TRUE(d.Manager()->Redo(d.op));
        }
    }
}

TEST(PageUndo, TheInsertCommandsPageBreakBeforeTheNewPagesIsReversedAndRepeated) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;  // of page 2, after which two pages go
        BYTE lastFlag;                   // flag byte of its last node
        // 2 when a line feed carrying the page break was added, 1 when an existing line feed was
        // given the flag, 0 when the break was there already. In the last case undo must leave the
        // break standing.
        int mark;
        const char* marked;
    } cases[] = {
        {"no line feed", {"b", "c"}, 0, 2, "c\n"},
        {"line feed", {"b\n"}, 0, 1, "b\n"},
        {"page break already", {"b\n"}, NODE_PAGE_BREAK, 0, "b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesDoc d({{"a\n"}, c.lines, {"d\n"}});
        TLLine* line = d.Last(2);
        line->GetLastNode()->flags = c.lastFlag;
        const std::string text = LineText(line);
        const BYTE flags0 = line->m_byFlags[0];

        ASSERT_TRUE(undodrv::InsertPages(d.op, 2, 2));
        EXPECT_EQ(c.mark, int(d.TopRecord()->m_nBreakMark));
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(5, d.PageCount());
            EXPECT_EQ(c.marked, LineText(line));
            EXPECT_EQ(NODE_PAGE_BREAK, line->GetLastNode()->flags);
            EXPECT_TRUE(line->IsParaEnd());
            // Each inserted page holds an empty paragraph ended by a page break, which keeps the
            // text of the following page from flowing up into it.
            for (int p = 3; p <= 4; ++p) {
                EXPECT_EQ("\n", LineText(d.Page(p)->GetFirstLine()));
                EXPECT_EQ(NODE_PAGE_BREAK, d.Page(p)->GetFirstLine()->GetLastNode()->flags);
            }

            ASSERT_TRUE(d.Manager()->Undo(d.op));
            EXPECT_EQ(3, d.PageCount());
            EXPECT_EQ(text, LineText(line));
            EXPECT_EQ(c.lastFlag, line->GetLastNode()->flags);
            EXPECT_EQ(flags0, line->m_byFlags[0]);

            ASSERT_TRUE(d.Manager()->Redo(d.op));
        }
    }

    // The mark taken away since: undo fails and leaves the pages.
    PagesDoc d({{"a\n"}, {"b\n"}, {"d\n"}});
    // The insertion set the page break flag on the line feed of "b\n". Clearing it by hand makes
    // the line disagree with the record, and undo has to notice that before it removes a page.
    ASSERT_TRUE(undodrv::InsertPages(d.op, 2, 1));
    d.Last(2)->GetLastNode()->flags = 0;
    EXPECT_FALSE(d.Manager()->Undo(d.op));
    EXPECT_EQ(4, d.PageCount());
}

TEST(PageUndo, ARangeOutsideThePageArrayFailsAndChangesNothing) {
    PagesDoc d({{"a\n"}, {"b\n"}, {"c\n"}});
    d.AddAnchored(d.Last(3), 0, {"x\n"});
    const std::vector<DWORD> frames = d.AnchoredIds();
    TLUndoManager* m = d.Manager();

    // Page 3 exists but page 4 does not, so the range is only half valid. The item must still hold
    // no page afterwards, which shows that page 3 was not taken out before the failure.
    TLUndoPage* inserted = TLUndoManager::MakePageInsertRecord(&d.doc, 3, 4);
    EXPECT_EQ(0, TLUndoManager::UndoPageInsert(m, d.op, inserted));
    EXPECT_EQ(nullptr, inserted->m_items[0].m_pPage);
    delete inserted;

    TLUndoPage cut;
    EXPECT_FALSE(TLUndoManager::CutPages(&d.doc, 3, 4, &cut));
    // Page numbers start at 1, so a range from 0 is refused as well.
    EXPECT_FALSE(TLUndoManager::CutPages(&d.doc, 0, 1, &cut));
    EXPECT_TRUE(cut.m_items.empty());
    EXPECT_FALSE(TLUndoManager::SetPagePasteRange(&d.doc, 3, 4, &cut));
    cut.m_nFirst = 3;
    cut.m_nLast = 5;
    EXPECT_EQ(0, TLUndoManager::RemovePages(m, d.op, &cut));

    TLUndoPage restore;
    restore.m_nFirst = restore.m_nLast = 5;  // after page 4 of 3
    restore.m_items.push_back({5, new TLPage});
    EXPECT_EQ(0, TLUndoManager::RestorePages(m, d.op, &restore));
    // After a refused restore the record still holds its page, so the page is not lost.
    EXPECT_NE(nullptr, restore.m_items[0].m_pPage);

    EXPECT_EQ(3, d.PageCount());
    EXPECT_EQ(frames, d.AnchoredIds());
    EXPECT_EQ("a\n", LineText(d.Last(1)));
}

TEST(PageUndo, UndoOfAPasteCutsThePastedPagesAndRedoPutsThemBack) {
    PagesDoc d({{"a\n"}, {"d\n"}});
    // The paste put two pages after page 1, the second with a frame anchored in its text.
    TLPage* first = new TLPage;
    TLPage* second = new TLPage;
    d.Pages()->InsertAfter(1, first);
    d.Pages()->InsertAfter(2, second);
    d.AddBody(first, {"b\n"});
    d.AddBody(second, {"c\n"});
    TLFrame* frame = d.AddAnchored(second->GetLastLine(), 0, {"x\n"});
    TLUndoPage* record = new TLUndoPage;
    // The range is set once the pages are in the array, because a range reaching past the last
    // page is refused.
    ASSERT_TRUE(TLUndoManager::SetPagePasteRange(&d.doc, 2, 3, record));
    ASSERT_TRUE(d.Manager()->AddUndo(UNDO_PASTE_PAGES, record));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d.Manager()->Undo(d.op));
        EXPECT_EQ(2, d.PageCount());
        EXPECT_EQ("d\n", LineText(d.Last(2)));
        // The frame is anchored in the text of a pasted page, so it must leave the document's list
        // with that page and return as the same object on redo.
        EXPECT_EQ(nullptr, d.doc.FindAnchoredFrame(frame->m_nId));

        ASSERT_TRUE(d.Manager()->Redo(d.op));
        ASSERT_EQ(4, d.PageCount());
        EXPECT_EQ(first, d.Page(2));
        EXPECT_EQ(second, d.Page(3));
        EXPECT_EQ(frame, d.doc.FindAnchoredFrame(frame->m_nId));
        EXPECT_EQ("a\n", LineText(d.Last(1)));
    }
}
