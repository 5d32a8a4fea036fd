// Copying pages into the page clip and pasting them: footnotes numbered into the document's, the
// page breaks at both seams, notes whose other half stayed behind, new frame ids, and undo.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/document/frame_list.h"
#include "note_fixture.h"
#include "platform/win/msgbox.h"
#include "tables/table_cells.h"
#include "undo/page_undo.h"

namespace {

using ClipPagesStrings = std::vector<std::string>;

// Body pages of one line each, the last line of every page but the last ending in a page break.
struct PagesDoc : NoteDoc {
    // saved: a new document's storage is there, so that it can be saved.
    explicit PagesDoc(std::initializer_list<const char*> texts, bool saved = false) {
        if (saved) {
            doc.OnNewDocument();
            doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
            doc.m_pBodyPages->DeleteAll();
        }
        for (const char* text : texts) bodies.push_back(Body({text}));
        for (size_t i = 0; i + 1 < bodies.size(); ++i) SetEnd(Line(int(i) + 1), kPageBreak);
    }
    ~PagesDoc() {
        delete g_ScreenInfo.m_pPageClip;
        g_ScreenInfo.m_pPageClip = nullptr;
    }
    enum End { kPageBreak, kLineFeed, kNone };
    // The end of a line: a line feed with or without the page-break mark, or no line feed.
    static void SetEnd(TLLine* line, End end) {
        TLCharNode* last = line->GetLastNode();
        const bool feed = last->kind == NODE_CHAR && last->GetCode() == CODE_LINEEND;
        if (end == kNone) {
            if (feed) line->m_pNodes->RemoveAt(line->GetCharCount() - 1);
            line->m_byFlags[0] &= BYTE(~LINE_PARA_END);
            return;
        }
        if (!feed) line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
        line->GetLastNode()->flags = end == kPageBreak ? NODE_PAGE_BREAK : 0;
        line->m_byFlags[0] |= LINE_PARA_END;
    }
    static End EndOf(const TLLine* line) {
        const TLCharNode* last = line->GetLastNode();
        if (last->kind != NODE_CHAR || last->GetCode() != CODE_LINEEND) return kNone;
        return last->flags == NODE_PAGE_BREAK ? kPageBreak : kLineFeed;
    }
    TLPage* Page(int n) const { return doc.m_pBodyPages->GetPage(n); }
    TLLine* Line(int page) const { return Page(page)->GetFirstLine(); }
    int PageCount() const { return int(doc.m_pBodyPages->GetSize()); }
    // The first line's text of every page.
    ClipPagesStrings PageTexts() const {
        ClipPagesStrings out;
        for (int n = 1; n <= PageCount(); ++n) out.push_back(LineText(Line(n)));
        return out;
    }
    // The line numbers of the notes of every footnote area, in page order.
    ClipPagesStrings AllNotes() const {
        ClipPagesStrings out;
        for (int n = 1; n <= PageCount(); ++n)
            for (TLFrame* f = Page(n)->GetFirstNoteFrame(); f; f = Page(n)->m_pAreaFrames->GetNext(f))
                for (const std::string& s : Notes(f)) out.push_back(s);
        return out;
    }
    std::vector<TLFrame*> bodies;
};

// Every frame id of the pages and of the frames anchored in text, nested frames included.
void CollectIds(TLFrameList* list, std::vector<DWORD>* ids);
void CollectFrameIds(TLFrame* f, std::vector<DWORD>* ids) {
    ids->push_back(f->m_nId);
    if (f->m_nKind == FRAME_GROUP) CollectIds(f->GetChildList(), ids);
    if (f->m_nKind == FRAME_TABLE)
        for (TLFrame* cell : GetCellTextFrames(f)) CollectFrameIds(cell, ids);
}
void CollectIds(TLFrameList* list, std::vector<DWORD>* ids) {
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) CollectFrameIds(f, ids);
}

std::string Numbers(const ClipPagesStrings& refs) {
    std::string out;
    for (const std::string& r : refs) out += r.substr(0, r.find('/')) + " ";
    return out;
}

}  // namespace

TEST(ClipPages, PastedFootnotesBeforePageOneStartAtOneAndShiftTheRest) {
    // Page 1 refers to 1, page 2 to 2, page 3 to 3 and 4, page 4 to 5.
    PagesDoc d({"ab\n", "cd\n", "efg\n", "hi\n"});
    NoteDoc::Ref(d.Line(1), 1, NOTE_FOOTNOTE, 1, 1);
    NoteDoc::Ref(d.Line(2), 1, NOTE_FOOTNOTE, 2, 1);
    NoteDoc::Ref(d.Line(3), 2, NOTE_FOOTNOTE, 4, 2);
    NoteDoc::Ref(d.Line(3), 1, NOTE_FOOTNOTE, 3, 1);
    NoteDoc::Ref(d.Line(4), 1, NOTE_FOOTNOTE, 5, 1);
    d.Area(d.bodies[0], 1, 1);
    d.Area(d.bodies[1], 2, 2);
    d.Area(d.bodies[2], 3, 4);
    d.Area(d.bodies[3], 5, 5);
    d.Footnotes()->m_wCount = 5;

    TLClipData::CopyPages(&d.doc, 2, 3);
    ASSERT_NE(g_ScreenInfo.m_pPageClip, nullptr);
    EXPECT_EQ(g_ScreenInfo.m_pPageClip->m_nKind, CLIP_PAGES);
    EXPECT_EQ(g_ScreenInfo.m_pPageClip->m_nPageCount, 2);
    d.Undo()->Reset();
    EXPECT_EQ(TLClipData::PastePages(&d.doc, 1, TRUE), 2);

    EXPECT_EQ(d.PageTexts(), (ClipPagesStrings{"c#d\n", "e#f#g\n", "a#b\n", "c#d\n", "e#f#g\n", "h#i\n"}));
    EXPECT_EQ(Numbers(d.Refs(NOTE_FOOTNOTE)), "1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(d.AllNotes(),
              (ClipPagesStrings{"1:1/1", "2:2/1", "3:3/2", "4:4/1", "5:5/1", "6:6/1", "7:7/2", "8:8/1"}));
    EXPECT_EQ(d.doc.GetFootnoteCount(), 8);
    // One entry; undo gives back the document, redo the paste.
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_PASTE_PAGES);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.PageTexts(), (ClipPagesStrings{"a#b\n", "c#d\n", "e#f#g\n", "h#i\n"}));
    EXPECT_EQ(Numbers(d.Refs(NOTE_FOOTNOTE)), "1 2 3 4 5 ");
    EXPECT_EQ(d.AllNotes(), (ClipPagesStrings{"1:1/1", "2:2/1", "3:3/1", "4:4/2", "5:5/1"}));
    EXPECT_EQ(d.doc.GetFootnoteCount(), 5);
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(Numbers(d.Refs(NOTE_FOOTNOTE)), "1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(d.doc.GetFootnoteCount(), 8);
}

TEST(ClipPages, SeamsEndInPageBreaksWhereTextFollows) {
    using End = PagesDoc::End;
    struct Case {
        End before;     // the end of the line before the pasted pages
        End last;       // the end of the last copied line
        bool lastPage;  // pasted after the last page
        End wantBefore, wantLast;
        DWORD mark;
    } cases[] = {
        {PagesDoc::kPageBreak, PagesDoc::kPageBreak, false, PagesDoc::kPageBreak, PagesDoc::kPageBreak, 0},
        {PagesDoc::kLineFeed, PagesDoc::kLineFeed, false, PagesDoc::kPageBreak, PagesDoc::kPageBreak, 1},
        {PagesDoc::kNone, PagesDoc::kNone, false, PagesDoc::kPageBreak, PagesDoc::kPageBreak, 2},
        {PagesDoc::kPageBreak, PagesDoc::kPageBreak, true, PagesDoc::kPageBreak, PagesDoc::kLineFeed, 0},
        {PagesDoc::kLineFeed, PagesDoc::kLineFeed, true, PagesDoc::kPageBreak, PagesDoc::kLineFeed, 1},
        {PagesDoc::kNone, PagesDoc::kNone, true, PagesDoc::kPageBreak, PagesDoc::kLineFeed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + std::to_string(c.last) + std::to_string(c.lastPage));
        PagesDoc d({"ab\n", "cd\n", "ef\n"});
        PagesDoc::SetEnd(d.Line(2), c.last);
        TLClipData::CopyPages(&d.doc, 2, 2);
        const int after = c.lastPage ? 3 : 1;
        TLLine* before = d.Line(after);
        PagesDoc::SetEnd(before, c.before);
        const std::string beforeText = LineText(before);
        d.Undo()->Reset();
        ASSERT_EQ(TLClipData::PastePages(&d.doc, after, FALSE), 1);
        EXPECT_EQ(PagesDoc::EndOf(before), c.wantBefore);
        EXPECT_EQ(PagesDoc::EndOf(d.Line(after + 1)), c.wantLast);
        EXPECT_EQ(LineText(d.Line(after + 1)).substr(0, 2), "cd");
        const TLUndoEntry* top = d.Undo()->GetUndoTop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(static_cast<TLUndoPage*>(top->record)->m_nBreakMark, c.mark);
        // Undo takes the line before back to what it was; redo marks it again.
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.PageCount(), 3);
        EXPECT_EQ(PagesDoc::EndOf(before), c.before);
        EXPECT_EQ(LineText(before), beforeText);
        ASSERT_TRUE(d.Undo()->Redo(d.Op()));
        EXPECT_EQ(d.PageCount(), 4);
        EXPECT_EQ(PagesDoc::EndOf(before), c.wantBefore);
    }
}

TEST(ClipPages, NotesWhoseOtherHalfStayedBehindBecomeTextAndMarks) {
    // Page 2 refers to footnotes 1 and 2, but only note 1's text is on its area; between them it
    // refers to endnote 1, whose text ends the body flow on page 2.
    PagesDoc d({"ab\n", "cdef\n"});
    NoteDoc::Ref(d.Line(2), 2, NOTE_FOOTNOTE, 2, 2);
    NoteDoc::Ref(d.Line(2), 1, NOTE_FOOTNOTE, 1, 1);
    NoteDoc::Ref(d.Line(2), 3, NOTE_ENDNOTE, 1);
    d.Area(d.bodies[1], 1, 1);
    d.Footnotes()->m_wCount = 2;
    d.Endnotes(1);
    d.EndnoteSettings()->m_wCount = 1;

    TLClipData::CopyPages(&d.doc, 2, 2);
    ASSERT_EQ(TLClipData::PastePages(&d.doc, 1, TRUE), 1);
    TLLine* pasted = d.Line(1);
    // The footnote reference with its note stays one; the other and the endnote's become marks.
    ClipPagesStrings kinds;
    for (int i = 0; i < pasted->GetCharCount(); ++i)
        if (pasted->GetNodeAt(i)->kind == NODE_NOTE)
            kinds.push_back(std::to_string(pasted->GetNodeAt(i)->flags));
    EXPECT_EQ(kinds, (ClipPagesStrings{"1", "8", "2"}));
    // The endnote text is body text of the pasted page.
    TLLine* endnoteText = pasted->NextInFlow();
    ASSERT_NE(endnoteText, nullptr);
    EXPECT_EQ(endnoteText->GetPage(), d.Page(1));
    EXPECT_EQ(endnoteText->m_nNoteNumber, 0);
    EXPECT_EQ(d.doc.GetEndnoteCount(), 1);
    EXPECT_EQ(d.doc.GetFootnoteCount(), 3);
    EXPECT_EQ(Numbers(d.Refs(NOTE_FOOTNOTE)), "1 2 3 ");
    EXPECT_EQ(d.AllNotes(), (ClipPagesStrings{"1:1/1", "2:2/1"}));
}

TEST(ClipPages, FramesTakeNewIdsAndTheClipServesTwice) {
    PagesDoc d({"ab\n", "cdef\n"});
    d.AddTextBox(d.Page(2), {"T\n"});
    TLFrame* anchored = d.AddAnchored(d.Line(2), 1, {"xy\n"});
    TLClipData::CopyPages(&d.doc, 2, 2);
    ASSERT_EQ(TLClipData::PastePages(&d.doc, 2, FALSE), 1);
    ASSERT_EQ(TLClipData::PastePages(&d.doc, 1, TRUE), 1);
    ASSERT_NE(g_ScreenInfo.m_pPageClip, nullptr);
    EXPECT_EQ(g_ScreenInfo.m_pPageClip->m_pPages->GetSize(), 1);

    EXPECT_EQ(d.PageCount(), 4);
    std::vector<DWORD> ids;
    for (int n = 1; n <= d.PageCount(); ++n) {
        CollectIds(d.Page(n)->m_pBodyFrames, &ids);
        CollectIds(d.Page(n)->m_pObjectFrames, &ids);
        CollectIds(d.Page(n)->m_pAreaFrames, &ids);
    }
    CollectIds(d.doc.m_pAnchoredFrames.get(), &ids);
    EXPECT_EQ(std::set<DWORD>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(d.doc.m_pAnchoredFrames->GetCount(), 3);
    // Each pasted anchor finds its own frame, on its page, holding the copied text.
    for (int n : {1, 4}) {
        const TLCharNode* node = d.Line(n)->GetNodeAt(1);
        ASSERT_TRUE(node->IsFrameAnchor());
        TLFrame* frame = d.doc.FindAnchoredFrame(node->value);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame, anchored);
        EXPECT_EQ(frame->m_pPage, d.Page(n));
        EXPECT_EQ(LineText(frame->GetFirstLine()), "xy\n");
        EXPECT_EQ(d.Page(n)->m_pObjectFrames->GetCount(), 1);
    }
}

TEST(ClipPages, RefusedWhenThePagesWouldPassTheLimit) {
    PagesDoc d({"ab\n", "cd\n"});
    TLClipData::CopyPages(&d.doc, 1, 2);
    while (d.doc.m_pBodyPages->GetSize() < MAX_PAGES - 1) {
        TLPage* page = new TLPage;
        page->m_pPageArray = d.doc.m_pBodyPages.get();
        d.doc.m_pBodyPages->Add(page);
    }
    MessageBoxRecorder boxes;
    EXPECT_EQ(TLClipData::PastePages(&d.doc, 1, FALSE), 0);
    EXPECT_EQ(boxes.BeepCount(), 1);
    EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), MAX_PAGES - 1);
    EXPECT_EQ(TLClipData::PastePages(nullptr, 1, FALSE), 0);
}

TEST(ClipPages, PastesUndoAndRedoExactly) {
    PagesDoc d({"ab\n", "cdef\n", "gh\n"}, true);
    NoteDoc::Ref(d.Line(2), 1, NOTE_FOOTNOTE, 1, 1);
    d.Area(d.bodies[1], 1, 1);
    d.Footnotes()->m_wCount = 1;
    d.AddAnchored(d.Line(2), 3, {"xy\n"});
    undoprop::LayOutWhole(&d.doc);
    undoprop::History history(&d.doc, d.Op());
    history.Baseline();
    TLClipData::CopyPages(&d.doc, 2, 2);
    ASSERT_EQ(TLClipData::PastePages(&d.doc, 1, TRUE), 1);
    history.Edited();
    TLClipData::CopyPages(&d.doc, 1, 3);
    ASSERT_EQ(TLClipData::PastePages(&d.doc, 4, FALSE), 3);
    history.Edited();
    EXPECT_EQ(d.doc.GetFootnoteCount(), 4);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 2);
}
