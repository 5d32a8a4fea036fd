// The typesetter end to end over the composer and the frame flow, with the predictable widths of the
// composer's fixture: single-byte characters 100 twips, lines 320 twips apart. A body frame 2000 by
// 1000 twips holds three lines of twenty characters; a page the flow adds has the full-size column
// of the paper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/composer_fixture.h"
#include "common/hint_view.h"
#include "common/scoped_host.h"
#include "common/view_window.h"
#include "layout/frame_flow.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/note_lookup.h"
#include "model/settings/note_settings.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// Paragraphs of words "abc " in small body frames.
struct DriverFlowDoc : ComposerDoc {
    DriverFlowDoc() {
        doc.m_bAutoDelete = FALSE;
        body->m_rect = {0, 0, 2000, 1000};
        page->m_pPaper->m_nHeight = 16000;
    }
    ~DriverFlowDoc() { Drain(); }

    // Pages after the first with the same small body frame.
    void AddSmallPages(int n) {
        for (int i = 0; i < n; ++i) AddBody(AddPage(), {})->m_rect = body->m_rect;
    }

    // "abc" ending in a page break, then "def" as the flow had pushed it on to the body frame of a
    // later page (the pages between emptied); that frame, or null when the move failed.
    TLFrame* PushPastAPageBreak(int pageNumber) {
        SetParagraphs({u"abc", u"def"});
        First()->GetLastNode()->flags = NODE_PAGE_BREAK;
        TLFrame* to = doc.m_pBodyPages->GetPage(pageNumber)->GetFirstBodyFrame();
        return TE::MoveLinesToFrame(First()->NextInFlow(), to) ? to : nullptr;
    }

    static std::u16string Words(int n) {
        std::u16string s;
        for (int i = 0; i < n; ++i) s += u"abc ";
        return s;
    }

    // One unlaid line per paragraph, each ending in a paragraph mark.
    void SetParagraphs(const std::vector<std::u16string>& texts) {
        SetLines({u"x"});
        TLLineList* list = body->GetLineList();
        const WORD para = list->GetFirst()->m_nParaAtt;
        list->DeleteLine(list->GetFirst());
        for (const std::u16string& text : texts) {
            TLLine* line = new TLLine;
            SetNodes(line, (text + u"\n").c_str());
            line->m_nParaAtt = para;
            line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
            line->m_nY = -1;
            list->AddTail(line);
        }
    }

    TLLine* First() const { return doc.m_pBodyPages->GetPage(1)->GetFirstLine(); }

    // Number of lines with text in each page's body frames.
    std::vector<int> LinesPerPage() const {
        std::vector<int> out;
        for (int n = 1; n <= doc.m_pBodyPages->GetCount(); ++n) {
            int count = 0;
            TLPage* p = doc.m_pBodyPages->GetPage(n);
            for (TLFrame* f = p->m_pBodyFrames->GetFirst(); f; f = p->m_pBodyFrames->GetNext(f)) {
                TLLineList* lines = f->GetLineList();
                for (TLLine* l = lines ? lines->GetFirst() : nullptr; l; l = lines->GetNext(l))
                    count += l->GetCharCount() > 0;
            }
            out.push_back(count);
        }
        return out;
    }

    int TotalChars() const {
        int n = 0;
        for (TLLine* l = First(); l; l = l->NextInFlow()) n += l->GetCharCount();
        return n;
    }

    // Every line laid out, clean and with its x positions.
    bool AllLaidOut() const {
        for (TLLine* l = First(); l; l = l->NextInFlow()) {
            if (l->m_nY == -1 || l->GetFlag(LF_DIRTY) || !l->GetFlag(LF_XPOSVALID)) return false;
            if (l->m_XPos.GetSize() != l->GetCharCount() + 1) return false;
        }
        return true;
    }

    static void Drain() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

TEST(DriverFlow, OverflowGoesOntoExactlyOneNewPage) {
    DriverFlowDoc d;
    HintView view;
    d.doc.AddView(&view);
    d.SetParagraphs({DriverFlowDoc::Words(25)});  // five lines
    TLLine* last = TE::ReformatFrom(&d.doc, d.First());
    // The last two lines' text fits one line of the new page's column; the flow ends there.
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{3, 1}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPage(), d.doc.m_pBodyPages->GetPage(2));
    EXPECT_EQ(last->NextInFlow(), nullptr);
    EXPECT_EQ(view.Count(16), 1);
    EXPECT_TRUE(d.AllLaidOut());
    EXPECT_EQ(d.TotalChars(), 101);
}

TEST(DriverFlow, OverflowFillsTheNextColumnFirst) {
    DriverFlowDoc d;
    TLFrame* second = d.AddBody(d.page, {});
    second->m_rect = {3000, 0, 5000, 1000};
    HintView view;
    d.doc.AddView(&view);
    d.SetParagraphs({DriverFlowDoc::Words(25)});
    TE::ReformatFrom(&d.doc, d.First());
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{5}));
    EXPECT_EQ(second->GetLineList()->GetCount(), 2);
    EXPECT_EQ(view.Count(16), 0);
}

TEST(DriverFlow, ShortenedTextIsPulledBack) {
    DriverFlowDoc d;
    d.AddSmallPages(1);
    d.SetParagraphs({DriverFlowDoc::Words(25)});
    TE::ReformatFrom(&d.doc, d.First());
    ASSERT_EQ(d.LinesPerPage(), (std::vector<int>{3, 2}));
    // Ten words go from the first page's lines.
    TLLine* first = d.First();
    TLLine* line = first;
    for (int words : {4, 4, 2}) {
        line->m_pNodes->RemoveAt(0, 4 * words);
        line->SetFlag(LF_DIRTY, 1);
        line = line->NextInFlow();
    }
    TE::Reformat(&d.doc, first, first);
    // The text ends on the first page now (its paragraph mark hangs past the margin of the last
    // line); the page it left empty goes.
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{3}));
    EXPECT_EQ(d.TotalChars(), 61);
    EXPECT_TRUE(d.AllLaidOut());
}

TEST(DriverFlow, PageBreakStartsTheNextParagraphOnANewPage) {
    // Also when the text in front of it fills its line to the margin and the break hangs past it.
    const struct {
        const char16_t* text;
        int lines;
    } cases[] = {{u"abc", 1}, {u"abcdefghijklmnopqrst", 1}, {u"abc abc abc abc abc abcdefghijklmnopqrst", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        DriverFlowDoc d;
        d.body->m_rect = {0, 0, 2000, 8000};
        d.SetParagraphs({c.text, u"def"});
        d.First()->GetLastNode()->flags = NODE_PAGE_BREAK;
        TE::ReformatFrom(&d.doc, d.First());
        EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{c.lines, 1}));
    }
}

// The text after a page break that the flow had pushed on (an empty page between) comes back to the
// page right after the break, and the page it leaves at the end goes.
TEST(DriverFlow, TextAfterAPageBreakComesBackOverPagesTheFlowEmptied) {
    DriverFlowDoc d;
    d.AddSmallPages(2);
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    ASSERT_NE(d.PushPastAPageBreak(3), nullptr);
    TE::ReformatFrom(&d.doc, d.First());
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{1, 1}));
    EXPECT_EQ(d.doc.m_pBodyPages->GetPage(2), second);
    EXPECT_TRUE(d.AllLaidOut());

    // A page with something of its own between keeps the text where it is.
    DriverFlowDoc kept;
    kept.AddSmallPages(2);
    kept.AddTextBox(kept.doc.m_pBodyPages->GetPage(2), {"box\n"});
    ASSERT_NE(kept.PushPastAPageBreak(3), nullptr);
    TE::ReformatFrom(&kept.doc, kept.First());
    EXPECT_EQ(kept.LinesPerPage(), (std::vector<int>{1, 0, 1}));
}

// Text the flow had pushed on past an emptied page comes back with the footnotes of its page: they
// go to the area of the page it comes back to, and the page it leaves at the end goes.
TEST(DriverFlow, TextComingBackOverAnEmptiedPageBringsItsFootnotes) {
    DriverFlowDoc d;
    d.AddSmallPages(2);
    TLPage* third = d.doc.m_pBodyPages->GetPage(3);
    TLFrame* body = d.PushPastAPageBreak(3);
    ASSERT_NE(body, nullptr);
    // "def" refers to footnote 1, whose text stands in the third page's area.
    TLLine* line = body->GetFirstLine();
    line->m_pNodes->InsertAt(3, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 0x10001});
    line->SetFlag(LF_FOOTNOTE, 1);
    TLFrame* area = d.AddNoteArea(third, {"note\n"});
    area->m_rect = {0, 1200, 2000, 1520};
    area->GetFirstLine()->m_nNoteNumber = 1;
    body->m_nLinkedId = area->m_nId;
    d.doc.m_pTypesetInfo->m_pFootnote->m_wCount = 1;

    TE::ReformatFrom(&d.doc, d.First());
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{1, 1}));
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetPage(), second);
    EXPECT_EQ(second->GetFirstBodyFrame()->m_nLinkedId, note->GetFrame()->m_nId);
}

// The page right after a page break may hold nothing but footnotes carried over from the page before
// (their reference is on its last line, with no room left under it): the text after the break that
// the flow had pushed on comes back to that page all the same, below those notes' area.
TEST(DriverFlow, TextAfterAPageBreakComesBackToAPageHoldingOnlyCarriedFootnotes) {
    DriverFlowDoc d;
    d.AddSmallPages(2);
    // Three full lines fill the first page; the last refers to footnote 1 and ends in the break.
    d.SetParagraphs({DriverFlowDoc::Words(14), u"def"});
    TLLine* first = d.First();
    first->GetLastNode()->flags = NODE_PAGE_BREAK;
    first->m_pNodes->InsertAt(first->GetCharCount() - 2, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 0x10001});
    first->SetFlag(LF_FOOTNOTE, 1);
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    TLFrame* area = d.AddNoteArea(second, {"note\n"});
    area->m_rect = {0, 680, 2000, 1000};
    area->GetFirstLine()->m_nNoteNumber = 1;
    second->GetFirstBodyFrame()->m_nLinkedId = area->m_nId;
    d.doc.m_pTypesetInfo->m_pFootnote->m_wCount = 1;
    ASSERT_TRUE(
        TE::MoveLinesToFrame(first->NextInFlow(), d.doc.m_pBodyPages->GetPage(3)->GetFirstBodyFrame()));

    TE::ReformatFrom(&d.doc, d.First());
    const std::vector<int> lines = d.LinesPerPage();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], 1);
    EXPECT_EQ(lines.size(), 2u);
    TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetPage(), second);
}

// A body frame whose lines the flow pulls back keeps no empty line list: a page that stays for
// something of its own is the same as one the text never reached (it is saved the same).
TEST(DriverFlow, ABodyFrameEmptiedByThePullBackKeepsNoLineList) {
    DriverFlowDoc d;
    d.AddSmallPages(1);
    d.SetParagraphs({u"abc", u"def"});
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    d.AddTextBox(second, {"box\n"});
    ASSERT_TRUE(TE::MoveLinesToFrame(d.First()->NextInFlow(), second->GetFirstBodyFrame()));
    TE::ReformatFrom(&d.doc, d.First());
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{2, 0}));
    EXPECT_EQ(second->GetFirstBodyFrame()->GetLineList(), nullptr);
}

// A block deleted over a page's whole text leaves its body frame without a line list too, when the
// page stays for something of its own: it is saved as the page the flow empties (undo of a page
// break typed after such a page gave it back without the empty list it had).
TEST(DriverFlow, ABodyFrameABlockDeletionEmptiesKeepsNoLineList) {
    DriverFlowDoc d;
    d.AddSmallPages(2);
    d.SetParagraphs({u"abc", u"def", u"ghi"});
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    TLPage* third = d.doc.m_pBodyPages->GetPage(3);
    d.AddTextBox(second, {"box\n"});
    ASSERT_TRUE(TE::MoveLinesToFrame(d.First()->NextInFlow(), second->GetFirstBodyFrame()));
    TLLine* last = second->GetFirstBodyFrame()->GetLastLine();
    ASSERT_TRUE(TE::MoveLinesToFrame(last, third->GetFirstBodyFrame()));
    ASSERT_TRUE(TLTalOp::DeleteTextBlock(&d.doc, d.First(), last, 1, 1));
    EXPECT_EQ(second->GetFirstBodyFrame()->GetLineList(), nullptr);
    EXPECT_EQ(d.First()->NextInFlow(), last);
}

TEST(DriverFlow, AParagraphsFirstLineDoesNotStayAloneAtTheFootOfAFrame) {
    for (bool control : {false, true}) {
        DriverFlowDoc d;
        d.AddSmallPages(1);
        if (control) d.doc.m_dwFlags |= 0x8;
        d.SetParagraphs({DriverFlowDoc::Words(8), DriverFlowDoc::Words(12)});  // two lines, then three
        TE::ReformatFrom(&d.doc, d.First());
        EXPECT_EQ(d.LinesPerPage(), control ? (std::vector<int>{2, 3}) : (std::vector<int>{3, 2}));
        EXPECT_TRUE(d.AllLaidOut());
    }
}

TEST(DriverFlow, AnEditStopsAtTheFirstUnchangedParagraphEnd) {
    DriverFlowDoc d;
    d.body->m_rect = {0, 0, 2000, 8000};
    d.SetParagraphs(
        {DriverFlowDoc::Words(8), DriverFlowDoc::Words(8), DriverFlowDoc::Words(8)});  // two lines each
    TE::ReformatFrom(&d.doc, d.First());
    ASSERT_TRUE(d.AllLaidOut());
    for (TLLine* l = d.First(); l; l = l->NextInFlow()) l->SetFlag(LF_CHANGED, 0);

    TLLine* first = d.First();
    first->GetNodeAt(0)->value = 'z';  // same width
    first->SetFlag(LF_DIRTY, 1);
    TLLine* paraEnd = first->NextInFlow();
    EXPECT_EQ(TE::Reformat(&d.doc, first, first), paraEnd);
    for (TLLine* l = paraEnd->NextInFlow(); l; l = l->NextInFlow()) EXPECT_FALSE(l->GetFlag(LF_CHANGED));
}

TEST(DriverFlow, TypingStopsEarlyAndTheViewResumesThePendingPage) {
    DriverFlowDoc d;
    HintView view;
    d.doc.AddView(&view);
    d.AddSmallPages(3);
    std::vector<std::u16string> paragraphs(6, DriverFlowDoc::Words(8));
    d.SetParagraphs(paragraphs);  // twelve lines: four pages of three
    TE::ReformatFrom(&d.doc, d.First());
    ASSERT_EQ(d.LinesPerPage(), (std::vector<int>{3, 3, 3, 3}));
    const int chars = d.TotalChars();

    // Twenty more characters in the first line while another key waits.
    TLLine* first = d.First();
    for (int i = 0; i < 5; ++i)
        for (char16_t c : std::u16string(u"xyz "))
            first->m_pNodes->InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, c});
    first->SetFlag(LF_DIRTY, 1);
    d.doc.m_pCaret->SetPosition(first, 2, CARET_SHOWN, FALSE, FALSE);
    PostMessageW(nullptr, WM_CHAR, 'q', 0);
    EXPECT_EQ(TE::Reformat(&d.doc, first, first), first);
    EXPECT_EQ(d.doc.m_nPendingPage, 1);
    EXPECT_TRUE(first->NextInFlow()->GetFlag(LF_DIRTY));
    DriverFlowDoc::Drain();

    // Going to page 2 lays out up to page 2 and keeps the rest pending.
    view.hints.clear();
    TE::FormatToPage(d.doc.m_pTalOp.get(), 2);
    EXPECT_EQ(d.doc.m_nPendingPage, 3);
    TE::FormatToPage(d.doc.m_pTalOp.get(), int(d.doc.m_pBodyPages->GetCount()));
    EXPECT_EQ(d.doc.m_nPendingPage, 0);
    EXPECT_TRUE(d.AllLaidOut());
    EXPECT_EQ(d.TotalChars(), chars + 20);
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{3, 3, 3, 3, 1}));
    EXPECT_EQ(view.Count(16), 1);
}

// Six pages of text inserted at the top while the view shows page 1: the layout stops after page 2
// instead of running on to the last inserted line; going to the end finishes it.
TEST(DriverFlow, TextInsertedAboveTheShownPagesWaitsForTheView) {
    DriverFlowDoc d;
    const ScopedHost screen(320, 240);
    ViewWindow view;
    view.Open(&d.doc, 200, 100);
    d.doc.m_pTalOp->m_pView = view.get();
    view->GetTalOp()->m_nFirstPage = 1;
    view->GetTalOp()->m_nLastPage = 1;
    d.AddSmallPages(3);
    d.SetParagraphs(std::vector<std::u16string>(6, DriverFlowDoc::Words(8)));
    TE::FormatToPage(d.doc.m_pTalOp.get(), 0);
    d.doc.m_nPendingPage = 1;
    TE::FormatToPage(d.doc.m_pTalOp.get(), int(d.doc.m_pBodyPages->GetCount()));
    ASSERT_EQ(d.LinesPerPage(), (std::vector<int>{3, 3, 3, 3}));

    TLLineList* list = d.body->GetLineList();
    const WORD para = d.First()->m_nParaAtt;
    TLLine* last = nullptr;
    for (int i = 0; i < 9; ++i) {
        TLLine* line = new TLLine;
        DriverFlowDoc::SetNodes(line, (DriverFlowDoc::Words(8) + u"\n").c_str());
        line->m_nParaAtt = para;
        line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
        line->SetFlag(LF_DIRTY, 1);
        list->AddHead(line);
        if (!last) last = line;
    }
    const int chars = d.TotalChars();
    TE::Reformat(&d.doc, d.First(), last);
    EXPECT_EQ(d.doc.m_nPendingPage, 2);

    TE::FormatToPage(d.doc.m_pTalOp.get(), int(d.doc.m_pBodyPages->GetCount()));
    EXPECT_EQ(d.doc.m_nPendingPage, 0);
    EXPECT_TRUE(d.AllLaidOut());
    EXPECT_EQ(d.TotalChars(), chars);
    // The page the flow adds has the paper's full column: a paragraph fits on one line there.
    EXPECT_EQ(d.LinesPerPage(), (std::vector<int>{3, 3, 3, 3, 9}));
    d.doc.m_pTalOp->m_pView = nullptr;
}

}  // namespace
