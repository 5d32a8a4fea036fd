/*
 * Checks what DecideContinuation answers once a line is ended: TE_STOP when nothing changed,
 * TE_NEXT to lay out the next line, or TE_STOPPED_EARLY to leave the rest for later. Continuation
 * sets up a state in which nothing changed, and the tests disturb it. An early stop records the
 * page in m_nPendingPage and marks the next line dirty, so that the work can be taken up again
 * there.
 */
#include <gtest/gtest.h>

#include "common/scoped_host.h"
#include "common/view_window.h"
#include "layout/driver_fixture.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// Two laid-out paragraphs on page 2: the first is the line being ended, unchanged since it was
// begun; the second follows it, clean.
struct Continuation : DriverLine {
    Continuation() : DriverLine("ab\n", {10, 10, 1}, PA_LEFT, 1000) {
        // The new page goes in front, which makes the fixture's page number 2 and leaves room for
        // an earlier pending page.
        doc.m_pBodyPages->InsertBefore(1, new TLPage);
        line->m_nY = 200;
        line->m_nAscent = 200;
        line->SetFlag(LF_PARAPOS, 3);
        next = MakeLine("cd\n");
        line->m_pOwner->AddTail(next);
        next->m_nY = 400;
        next->m_nAscent = 200;
        next->SetFlag(LF_XPOSVALID, 1);
        // These four values are the snapshot from when the line was begun. They match the line and
        // its successor, so the comparison finds no change.
        st.m_nOldY = 200;
        st.m_nOldHeight = 200;
        st.m_pNextLine = next;
        st.m_nNextCount = WORD(next->GetCharCount());
    }
    // Posted messages sit in the thread's queue and outlive the test. Left there, they would look
    // like waiting input to later tests.
    ~Continuation() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    TLLine* next;
};

TEST(DriverContinuation, UnchangedLineStopsAndClearsAnEarlierPendingPage) {
    Continuation c;
    ASSERT_EQ(c.page->GetPageNumber(), 2);
    c.doc.m_nPendingPage = 1;
    EXPECT_EQ(c.st.DecideContinuation(), TE_STOP);
    EXPECT_EQ(c.doc.m_nPendingPage, 0);
}

TEST(DriverContinuation, ChangedLineGoesOn) {
    struct Change {
        const char* what;
        void (*apply)(Continuation&);
    };
    const Change changes[] = {
        {"moved", [](Continuation& c) { c.st.m_nOldY = 180; }},
        {"taller", [](Continuation& c) { c.st.m_nOldHeight = 150; }},
        {"paragraph goes on", [](Continuation& c) { c.line->SetFlag(LF_PARAPOS, 1); }},
        {"next dirty", [](Continuation& c) { c.next->SetFlag(LF_DIRTY, 1); }},
        {"next without x", [](Continuation& c) { c.next->SetFlag(LF_XPOSVALID, 0); }},
        {"next lost nodes", [](Continuation& c) { c.st.m_nNextCount = 5; }},
        {"another next", [](Continuation& c) { c.st.m_pNextLine = nullptr; }},
    };
    for (const Change& change : changes) {
        // Each change gets a fresh state, so it has to bring about TE_NEXT on its own.
        Continuation c;
        change.apply(c);
        EXPECT_EQ(c.st.DecideContinuation(), TE_NEXT) << change.what;
    }
}

TEST(DriverContinuation, WaitingInputStopsEarlyAfterTheCaretLine) {
    Continuation c;
    c.st.m_nOldY = 100;  // the line moved, so only the input can stop the work
    c.doc.m_pCaret->SetPosition(c.line, 1, CARET_SHOWN, FALSE, FALSE);
    // The caret's line alone is no reason to stop; a key must be waiting too.
    EXPECT_EQ(c.st.DecideContinuation(), TE_NEXT);

    // With a null window the message goes to the thread's own queue.
    PostMessageW(nullptr, WM_CHAR, 'x', 0);
    EXPECT_EQ(c.st.DecideContinuation(), TE_STOPPED_EARLY);
    EXPECT_EQ(c.doc.m_nPendingPage, 2);
    EXPECT_TRUE(c.next->GetFlag(LF_DIRTY));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE));  // peeked, not taken
}

TEST(DriverContinuation, WaitingInputBeforeTheCaretGoesOn) {
    Continuation c;
    c.st.m_nOldY = 100;
    // The caret is on the next line, which isn't laid out yet, so the work goes on in spite of the
    // waiting key.
    c.doc.m_pCaret->SetPosition(c.next, 0, CARET_SHOWN, FALSE, FALSE);
    PostMessageW(nullptr, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(c.st.DecideContinuation(), TE_NEXT);
    EXPECT_EQ(c.doc.m_nPendingPage, 0);
    EXPECT_FALSE(c.next->GetFlag(LF_DIRTY));
}

TEST(DriverContinuation, PastTheShownPagesStopsEarly) {
    Continuation c;
    c.st.m_nOldY = 100;
    const ScopedHost screen(320, 240);
    ViewWindow view;
    view.Open(&c.doc, 200, 100);
    c.doc.m_pTalOp->m_pView = view.get();
    view->GetTalOp()->m_nFirstPage = 1;
    view->GetTalOp()->m_nLastPage = 2;
    // Page 2 is still among the shown pages 1 to 2. With the last page set to 1 it lies past them.
    EXPECT_EQ(c.st.DecideContinuation(), TE_NEXT);
    view->GetTalOp()->m_nLastPage = 1;
    EXPECT_EQ(c.st.DecideContinuation(), TE_STOPPED_EARLY);
    EXPECT_EQ(c.doc.m_nPendingPage, 2);
    // Text pushed down from above: the next line still has its old place above this one.
    c.doc.m_nPendingPage = 0;
    // The stop above marked the next line dirty and set the pending page. Both are reset so that
    // the checks below see the second stop's own effect.
    c.next->SetFlag(LF_DIRTY, 0);
    c.next->m_nY = 100;
    EXPECT_EQ(c.st.DecideContinuation(), TE_STOPPED_EARLY);
    EXPECT_EQ(c.doc.m_nPendingPage, 2);
    EXPECT_TRUE(c.next->GetFlag(LF_DIRTY));
    // The view is declared after c and destroyed before it, so the document must let go of the
    // pointer first.
    c.doc.m_pTalOp->m_pView = nullptr;
}

TEST(DriverContinuation, PendingPageZeroMeansFormatToPageDoesNothing) {
    Continuation c;
    // A y of -1 would be replaced if the line were laid out, so its survival shows that no layout
    // ran.
    c.line->m_nY = -1;
    TE::FormatToPage(c.doc.m_pTalOp.get(), 2);
    EXPECT_EQ(c.line->m_nY, -1);
    EXPECT_EQ(c.doc.m_nPendingPage, 0);
}

}  // namespace
