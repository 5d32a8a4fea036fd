// Dropping dragged text: moves and copies land where the pen let go, counted without the moved
// text; drops into the dragged text are refused; a move is one undo step that moves the text back,
// a column copy one step per line.
#include <gtest/gtest.h>

#include <string>

#include "common/edit_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "undo/undo_manager.h"

namespace {

const UINT kDropCtrl = 0x0008;

struct DropDoc : EditDoc {
    explicit DropDoc(std::initializer_list<const char*> texts) { Body(texts)->m_nId = 500; }
    TLLine* Line(int n) {
        TLLine* line = doc.GetFirstTextLine();
        while (line && n-- > 0) line = line->NextInFlow();
        return line;
    }
    std::string Selected() {
        TLCaret* caret = Caret();
        if (caret->m_nState != CARET_SELECTION) return "<none>";
        std::string text;
        for (TLLine* line = caret->m_pAnchorLine; line; line = line->NextInFlow()) {
            const std::string all = LineText(line);
            const size_t from = line == caret->m_pAnchorLine ? caret->m_nAnchorIndex : 0;
            const size_t to = line == caret->m_pLine ? caret->m_nIndex : all.size();
            text += all.substr(from, to - from);
            if (line == caret->m_pLine) break;
        }
        return text;
    }
    // Selects [from, to) of the first line and drops it at index drop of the first line, as the
    // pen does when it lets go there.
    int Drop(int from, int to, int drop, bool copy) {
        Select(Line(0), from, Line(0), to);
        TLTalOp::SetDropPosition(Line(0), WORD(drop));
        UINT flags = copy ? kDropCtrl : 0;
        return Op()->DropText(nullptr, &flags, TRUE, nullptr);
    }
};

}  // namespace

TEST(TextDrop, MovesAndCopiesLandWhereThePenLetGo) {
    struct Case {
        int from, to, drop;
        bool copy;
        const char* text;  // after the drop
        int undoCode;
    };
    const Case cases[] = {
        {1, 3, 6, false, "adefbcgh\n", UNDO_MOVE_TEXT},      // after it: counted without the moved text
        {3, 5, 1, false, "adebcfgh\n", UNDO_MOVE_TEXT},      // before it
        {1, 3, 6, true, "abcdefbcgh\n", UNDO_INSERT_BLOCK},  // a copy
        {1, 3, 3, true, "abcbcdefgh\n", UNDO_INSERT_BLOCK},  // a copy onto its own end
    };
    for (const Case& c : cases) {
        DropDoc d({"abcdefgh\n"});
        const std::string moved = LineText(d.Line(0)).substr(size_t(c.from), size_t(c.to - c.from));
        ASSERT_EQ(d.Drop(c.from, c.to, c.drop, c.copy), 1) << c.text;
        EXPECT_EQ(d.Text(), c.text);
        EXPECT_EQ(d.Selected(), moved) << c.text;
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1) << c.text;
        EXPECT_EQ(d.TopCode(), c.undoCode) << c.text;
        // One step undoes it, whatever it was; redo does it again.
        ASSERT_TRUE(d.Undo()->Undo(d.Op())) << c.text;
        EXPECT_EQ(d.Text(), "abcdefgh\n") << c.text;
        ASSERT_TRUE(d.Undo()->Redo(d.Op())) << c.text;
        EXPECT_EQ(d.Text(), c.text);
        EXPECT_EQ(d.Selected(), moved) << c.text;
    }
}

TEST(TextDrop, ADropIntoTheDraggedTextOnlyPlacesTheCaret) {
    struct Case {
        int drop;
        bool copy;
    };
    for (const Case& c : {Case{3, false}, Case{1, false}, Case{2, false}, Case{2, true}}) {
        DropDoc d({"abcdefgh\n"});
        EXPECT_EQ(d.Drop(1, 3, c.drop, c.copy), 0) << c.drop;
        EXPECT_EQ(d.Text(), "abcdefgh\n") << c.drop;
        EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN) << c.drop;
        EXPECT_EQ(d.Caret()->m_nIndex, c.drop) << c.drop;
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0) << c.drop;
    }
}

TEST(TextDrop, AMoveAcrossParagraphsGoesBackInOneUndoStep) {
    DropDoc d({"one\n", "two\n", "three\n"});
    d.Select(d.Line(0), 1, d.Line(1), 2);  // "ne\ntw"
    TLTalOp::SetDropPosition(d.Line(2), 3);
    UINT flags = 0;
    ASSERT_EQ(d.Op()->DropText(nullptr, &flags, TRUE, nullptr), 1);
    EXPECT_EQ(d.Text(), "oo\nthrne\ntwee\n");
    EXPECT_EQ(d.Selected(), "ne\ntw");
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "one\ntwo\nthree\n");
    EXPECT_EQ(d.Selected(), "ne\ntw");
}

TEST(TextDrop, ABookmarkEndReachingOutsideStaysBehind) {
    DropDoc d({"abcdefgh\n"});
    // A bookmark from before b to after e; "bc" moves without its start.
    TLCharNodeArray* nodes = d.Line(0)->m_pNodes;
    nodes->InsertAt(5, TLCharNode{NODE_MARKER, 2, 0, 7});
    nodes->InsertAt(1, TLCharNode{NODE_MARKER, 1, 0, 7});
    d.Line(0)->SetFlag(LF_MARKER, 1);
    ASSERT_EQ(LineText(d.Line(0)), "a#bcde#fgh\n");
    ASSERT_EQ(d.Drop(1, 4, 9, false), 1);  // "#bc" after g
    EXPECT_EQ(d.Text(), "a#de#fgbch\n");
    EXPECT_EQ(d.Selected(), "bc");
}

TEST(TextDrop, AReadOnlyDocumentTakesNoDrop) {
    DropDoc d({"abcdefgh\n"});
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    EXPECT_EQ(d.Drop(1, 3, 6, false), 0);
    EXPECT_EQ(d.Text(), "abcdefgh\n");
    WORD index = 0;
    EXPECT_EQ(TLTalOp::GetDropPosition(&index, nullptr), nullptr);
}

// An inline frame (a text box anchored in the line, shown as '#') dragged elsewhere: a move takes
// its anchor along and one undo brings it back, a copy anchors a clone; onto its own place or into
// its own text nothing happens.
TEST(TextDrop, AnInlineFrameMovesWithItsAnchorOrIsCopied) {
    struct Case {
        int drop;
        bool copy;
        const char* text;  // after the drop
        int dropped;       // where the selected anchor stands after it
    };
    const Case cases[] = {
        {6, false, "abdef#gh\n", 5},   // after it: counted without its own anchor
        {0, false, "#abdefgh\n", 0},   // before it
        {2, false, "ab#defgh\n", -1},  // its own place
        {3, false, "ab#defgh\n", -1},  // right after itself
        {6, true, "ab#def#gh\n", 6},   // a copy
    };
    for (const Case& c : cases) {
        DropDoc d({"abdefgh\n"});
        TLFrame* box = d.AddAnchored(d.Line(0), 2, {"xy\n"});
        ASSERT_EQ(d.Text(), "ab#defgh\n");
        ASSERT_TRUE(d.Op()->SelectInlineFrameAt(d.Line(0), 2));
        TLTalOp::SetDropPosition(d.Line(0), WORD(c.drop));
        UINT flags = c.copy ? kDropCtrl : 0;
        EXPECT_EQ(d.Op()->DropText(nullptr, &flags, FALSE, nullptr), c.dropped >= 0 ? 1 : 0) << c.drop;
        EXPECT_EQ(d.Text(), c.text) << c.drop;
        if (c.dropped < 0) continue;
        EXPECT_EQ(d.Caret()->m_nState, CARET_FRAMES) << c.drop;
        EXPECT_EQ(d.Caret()->m_nIndex, c.dropped) << c.drop;
        TLFrame* selected = d.Op()->m_pSelection->GetFirstFrame();
        ASSERT_TRUE(selected) << c.drop;
        EXPECT_EQ(selected == box, !c.copy) << c.drop;
        EXPECT_EQ(d.Text(), c.text) << c.drop;
        if (c.copy) {
            EXPECT_EQ(d.TopCode(), UNDO_INSERT_FRAMES);
            continue;
        }
        EXPECT_EQ(d.TopCode(), UNDO_MOVE_TEXT);
        ASSERT_TRUE(d.Undo()->Undo(d.Op())) << c.drop;
        EXPECT_EQ(d.Text(), "ab#defgh\n") << c.drop;
        EXPECT_EQ(d.Op()->m_pSelection->GetFirstFrame(), box) << c.drop;
        ASSERT_TRUE(d.Undo()->Redo(d.Op())) << c.drop;
        EXPECT_EQ(d.Text(), c.text) << c.drop;
    }
}

// A titled object (the '#' in its title's text "t#t", the title itself a '#' in the body) moved
// into other text takes its title along, one undo step; moved into a frame placed in its own title
// nothing happens; a copy carries no title.
TEST(TextDrop, ATitledObjectTakesItsTitleAlongAndItsCopyHasNone) {
    struct Case {
        int drop;  // index in the body line, or -1 for the start of the sibling's text
        bool copy;
        const char* text;  // the body after the drop
    };
    const Case cases[] = {
        {6, false, "abdef#gh\n"},   // the title's anchor moves, counted without itself
        {-1, false, "ab#defgh\n"},  // into a frame in its own title: refused
        {6, true, "ab#def#gh\n"},   // a clone of the object alone
    };
    for (const Case& c : cases) {
        DropDoc d({"abdefgh\n"});
        TLFrame* title = d.AddAnchored(d.Line(0), 2, {"tt\n"});
        TLFrame* sibling = d.AddAnchored(title->GetFirstLine(), 0, {"s\n"});
        TLFrame* object = d.AddAnchored(title->GetFirstLine(), 2, {"o\n"});
        object->m_dwFlags |= 0x800;
        object->m_dwSpare2 = title->m_nId;
        title->m_dwSpare2 = object->m_nId;
        ASSERT_TRUE(d.Op()->SelectInlineFrameAt(title->GetFirstLine(), 2));
        if (c.drop < 0)
            TLTalOp::SetDropPosition(sibling->GetFirstLine(), 0);
        else
            TLTalOp::SetDropPosition(d.Line(0), WORD(c.drop));
        UINT flags = c.copy ? kDropCtrl : 0;
        EXPECT_EQ(d.Op()->DropText(nullptr, &flags, FALSE, nullptr), c.drop < 0 ? 0 : 1) << c.drop;
        EXPECT_EQ(d.Text(), c.text) << c.drop;
        EXPECT_EQ(LineText(title->GetFirstLine()), "#t#t\n") << c.drop;
        if (c.drop < 0) continue;
        TLFrame* selected = d.Op()->m_pSelection->GetFirstFrame();
        ASSERT_TRUE(selected);
        if (c.copy) {
            EXPECT_NE(selected, object);
            EXPECT_EQ(selected->m_dwFlags & 0xC00, 0u);
            EXPECT_EQ(selected->m_dwSpare2, 0u);
            continue;
        }
        EXPECT_EQ(selected, title);
        EXPECT_EQ(d.Caret()->m_nIndex, 5);
        EXPECT_EQ(d.TopCode(), UNDO_MOVE_TEXT);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "ab#defgh\n");
        ASSERT_TRUE(d.Undo()->Redo(d.Op()));
        EXPECT_EQ(d.Text(), c.text);
    }
}

// The target is checked before anything is cut: a line that belongs to no frame takes nothing.
TEST(TextDrop, ADropPositionOutsideEveryFrameKeepsTheText) {
    DropDoc d({"abcdefgh\n"});
    TLLineList loose;
    loose.AddTail(MakeLine("xyz\n"));
    d.Select(d.Line(0), 1, d.Line(0), 3);
    TLTalOp::SetDropPosition(loose.GetFirst(), 1);
    UINT flags = 0;
    EXPECT_EQ(d.Op()->DropText(nullptr, &flags, TRUE, nullptr), 0);
    EXPECT_EQ(d.Text(), "abcdefgh\n");
    EXPECT_EQ(LineText(loose.GetFirst()), "xyz\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

// Text holding a footnote reference may be copied into the note, not moved there.
TEST(TextDrop, AFootnoteReferenceIsCopiedIntoANoteButNotMoved) {
    for (bool copy : {false, true}) {
        DropDoc d({"abcdefgh\n"});
        d.Place(d.Line(0), 2);
        ASSERT_NE(d.Op()->InsertFootnote(), 0);
        TLLine* note = d.Caret()->m_pLine;
        ASSERT_NE(note->GetFrame()->m_nKind, FRAME_BODY);
        ASSERT_EQ(LineText(d.Line(0)), "ab#cdefgh\n");
        const std::string noteBefore = LineText(note);
        d.Select(d.Line(0), 1, d.Line(0), 4);
        TLTalOp::SetDropPosition(note, WORD(note->GetCharCount() - 1));
        UINT flags = copy ? kDropCtrl : 0;
        EXPECT_EQ(d.Op()->DropText(nullptr, &flags, TRUE, nullptr), copy ? 1 : 0) << copy;
        EXPECT_EQ(LineText(d.Line(0)), "ab#cdefgh\n") << copy;
        EXPECT_EQ(LineText(note).size(), noteBefore.size() + (copy ? 3 : 0)) << copy;
    }
}

// Moved within the body text, a footnote reference takes its note along: one note, still its own.
TEST(TextDrop, AFootnoteReferenceMovedInTheBodyKeepsItsNote) {
    DropDoc d({"abcdefgh\n"});
    d.Place(d.Line(0), 2);
    ASSERT_NE(d.Op()->InsertFootnote(), 0);
    d.Caret()->InsertChar('n', NODE_CHAR, 0, FALSE);
    // The notes of the page's note areas (an area emptied by the cut may give way to a new one).
    TLPage* page = d.Line(0)->GetPage();
    auto noteText = [page] {
        std::string s;
        for (TLFrame* f = page->m_pAreaFrames->GetFirst(); f; f = page->m_pAreaFrames->GetNext(f))
            for (TLLine* l = f->m_nKind == FRAME_FOOTNOTE ? f->GetFirstLine() : nullptr; l;
                 l = l->NextInFlow())
                s += LineText(l);
        return s;
    };
    const std::string note = noteText();
    ASSERT_NE(note.find('n'), std::string::npos);
    ASSERT_EQ(d.doc.GetFootnoteCount(), 1);
    ASSERT_EQ(d.Drop(1, 4, 7, false), 1);
    EXPECT_EQ(LineText(d.Line(0)), "adefb#cgh\n");
    EXPECT_EQ(d.doc.GetFootnoteCount(), 1);
    EXPECT_EQ(noteText(), note);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(LineText(d.Line(0)), "ab#cdefgh\n");
    EXPECT_EQ(d.doc.GetFootnoteCount(), 1);
    EXPECT_EQ(noteText(), note);
}
