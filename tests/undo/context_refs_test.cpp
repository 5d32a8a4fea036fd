// The check after each undo and redo that the context names nothing outside the document: what is in
// the document stays named wherever it stands (on a page the view does not show, in a frame on a
// page, in a frame anchored in text), what is not goes, whichever pages it looks at first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "undo/context_refs.h"

TEST(ContextRefs, WhatIsInTheDocumentStaysNamedWhateverPageTheViewShows) {
    SampleDoc d;
    TLTalOp* op = d.doc.m_pTalOp.get();
    TLCaret* caret = d.doc.m_pCaret.get();
    // A text box with its text, taken out of the document and still alive.
    std::unique_ptr<TLFrame> out(d.doc.NewFrame(FRAME_TEXTBOX));
    out->SetLineList(MakeLines({"zz\n"}));
    TLLine* zz = out->GetFirstLine();
    const struct {
        TLLine* line;
        TLLine* anchor;
        short shown;  // the first page the view shows
        TLLine* want;
        const char* what;
    } cases[] = {
        {d.xy, d.xy, 2, d.xy, "the text of a frame anchored on page 1, page 2 shown"},
        {d.t1, d.t1, 1, d.t1, "the text of a box on page 2, page 1 shown"},
        {d.gh, d.ab, 2, d.gh, "a selection over both pages"},
        {zz, zz, 1, d.ab, "a box out of the document"},
        {d.gh, zz, 2, d.ab, "a selection reaching out of the document"},
    };
    // The pages the context stood on before, looked at first: none, right, wrong, gone.
    const std::vector<std::vector<TLContextPage>> stood = {
        {}, {{false, 2}}, {{false, 1}, {false, 2}}, {{false, 7}}, {{true, 1}, {false, 0}}};
    for (const auto& first : stood) {
        for (const auto& c : cases) {
            op->m_nFirstPage = c.shown;
            caret->SetPosition(c.line, 1, CARET_SHOWN, FALSE, FALSE);
            caret->m_pAnchorLine = c.anchor;
            caret->m_nAnchorIndex = 0;
            KeepContextInDocument(op, first);
            EXPECT_EQ(caret->m_pLine, c.want) << c.what << ", first " << first.size();
            EXPECT_EQ(caret->m_nIndex, c.want == c.line ? 1 : 0) << c.what << ", first " << first.size();
        }
    }

    // Frames: the box on page 2 and the anchored frame stay selected, the one outside goes.
    caret->SetPosition(d.ab, 0, CARET_FRAMES, FALSE, FALSE);
    caret->m_pAnchorLine = d.ab;
    op->m_nFirstPage = 1;
    TLSelectionSet* sel = op->m_pSelection;
    sel->RemoveAll();
    sel->Add(d.box);
    sel->Add(out.get());
    sel->Add(d.anchored);
    KeepContextInDocument(op, {{false, 2}});
    ASSERT_EQ(sel->GetCount(), 2);
    EXPECT_EQ(sel->GetFirstFrame(), d.box);
    EXPECT_EQ(sel->GetNext(sel->GetFirst())->m_pFrame, d.anchored);
    sel->RemoveAll();
}

// A line that stays in the document may come back from an undo shorter than the caret's place in it
// (an undone drop of copied text): the caret and its anchor are moved back to its last position, and a
// place inside a line is kept.
TEST(ContextRefs, ACaretPastTheEndOfALineThatStayedComesBackToItsEnd) {
    SampleDoc d;
    TLTalOp* op = d.doc.m_pTalOp.get();
    TLCaret* caret = d.doc.m_pCaret.get();
    const struct {
        TLLine* line;
        WORD index, anchor;
        WORD wantIndex, wantAnchor;
        const char* what;
    } cases[] = {
        {d.gh, 48, 40, 2, 2, "past a paragraph's last line"},
        {d.ab, 9, 1, 2, 1, "past a line the paragraph goes on from, the anchor inside"},
        {d.cd, 1, 2, 1, 2, "inside, and before the paragraph end"},
    };
    for (const auto& c : cases) {
        op->m_nFirstPage = 1;
        caret->SetPosition(c.line, 0, CARET_SELECTION, FALSE, FALSE);
        caret->m_nIndex = c.index;
        caret->m_pAnchorLine = c.line;
        caret->m_nAnchorIndex = c.anchor;
        KeepContextInDocument(op);
        EXPECT_EQ(caret->m_pLine, c.line) << c.what;
        EXPECT_EQ(caret->m_nIndex, c.wantIndex) << c.what;
        EXPECT_EQ(caret->m_nAnchorIndex, c.wantAnchor) << c.what;
    }
}
