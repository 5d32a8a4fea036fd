// Inserting footnotes and endnotes at the caret: numbering among the existing notes, the note's
// first line, the reference's attribute, its undo step, and refusals that change nothing.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/named_styles.h"
#include "model/context/tal_op.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "note_fixture.h"
#include "platform/win/msgbox.h"
#include "undo/undo_manager.h"

namespace {

using NoteInsertStrings = std::vector<std::string>;

// Page 1: "abcd\n" referring to footnotes 1 (after b) and 2 (after d); page 2: "ef\n" referring
// to 3; each page's area holds its notes.
struct ThreeFootnotes : NoteDoc {
    ThreeFootnotes() {
        body1 = Body({"abcd\n"});
        body2 = Body({"ef\n"});
        // The pages stay apart: the second page's text (and its note) is not pulled up.
        body1->GetLastLine()->GetLastNode()->flags = NODE_PAGE_BREAK;
        Ref(body1->GetFirstLine(), 4, NOTE_FOOTNOTE, 2, 2);
        Ref(body1->GetFirstLine(), 2, NOTE_FOOTNOTE, 1, 1);
        Ref(body2->GetFirstLine(), 2, NOTE_FOOTNOTE, 3, 1);
        area1 = Area(body1, 1, 2);
        area2 = Area(body2, 3, 3);
        Footnotes()->m_wCount = 3;
    }
    TLFrame *body1, *body2, *area1, *area2;
};

TEST(NoteInsert, AFootnoteBeforeTheFirstTakesOneAndRaisesTheRest) {
    ThreeFootnotes d;
    d.Place(d.body1->GetFirstLine(), 0);
    EXPECT_EQ(d.Op()->InsertFootnote(), int(d.area1->m_nId));
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE),
              (NoteInsertStrings{"1/1", "2/2", "3/3", "4/1"}));  // page numbers restart
    EXPECT_EQ(NoteDoc::Notes(d.area1), (NoteInsertStrings{"1:1/1", "2:2/2", "3:3/3"}));
    EXPECT_EQ(NoteDoc::Notes(d.area2), (NoteInsertStrings{"4:4/1"}));
    EXPECT_EQ(d.Footnotes()->m_wCount, 4);
    // The caret follows the new note's mark; the new line is one paragraph in the footnote style.
    TLLine* note = d.area1->GetFirstLine();
    EXPECT_EQ(d.Caret()->m_pLine, note);
    EXPECT_EQ(d.Caret()->m_nIndex, 1);
    EXPECT_EQ(LineText(note), "#\n");
    EXPECT_EQ(note->GetFlag(LF_PARAPOS), 3);
    WORD textAtt = 0, paraAtt = 0;
    EXPECT_EQ(note->m_nStyleId, GetNamedStyleAtts(&d.doc, u"각주", &textAtt, &paraAtt));
    EXPECT_EQ(note->GetNodeAt(0)->attr, textAtt);
}

TEST(NoteInsert, AFootnoteBetweenTwoFollowsThePreviousNote) {
    ThreeFootnotes d;
    d.Place(d.body1->GetFirstLine(), 3);  // between references 1 and 2
    ASSERT_NE(d.Op()->InsertFootnote(), 0);
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), (NoteInsertStrings{"1/1", "2/2", "3/3", "4/1"}));
    EXPECT_EQ(NoteDoc::Notes(d.area1), (NoteInsertStrings{"1:1/1", "2:2/2", "3:3/3"}));
    EXPECT_EQ(d.Caret()->m_pLine, TLLine::GetNextInList(d.area1->GetFirstLine()));
}

TEST(NoteInsert, ANoteAtTheEndOfAWrappedLineKeepsItsNumberAndRaisesTheNextOnly) {
    for (const BYTE subkind : {NOTE_FOOTNOTE, NOTE_ENDNOTE}) {
        NoteDoc d;
        // "abc" wraps onto "de\n"; the note already there is referred to after the d.
        TLFrame* body = d.Body({"abc", "de\n"});
        TLLine* wrapped = body->GetFirstLine();
        d.Ref(TLLine::GetNextInList(wrapped), 1, subkind, 1, subkind == NOTE_FOOTNOTE ? 1 : 0);
        if (subkind == NOTE_FOOTNOTE) {
            d.Area(body, 1, 1);
            d.Footnotes()->m_wCount = 1;
        } else {
            d.Endnotes(1);
            d.EndnoteSettings()->m_wCount = 1;
        }
        d.Place(wrapped, 3);
        ASSERT_NE(subkind == NOTE_FOOTNOTE ? d.Op()->InsertFootnote() : d.Op()->InsertEndnote(), 0);
        EXPECT_EQ(d.Refs(subkind), subkind == NOTE_FOOTNOTE ? (NoteInsertStrings{"1/1", "2/2"})
                                                            : (NoteInsertStrings{"1/0", "2/0"}))
            << int(subkind);
    }
}

TEST(NoteInsert, AFootnoteOnAPageWithoutAreaGetsANewLinkedArea) {
    NoteDoc d;
    TLFrame* body = d.Body({"abc\n"});
    d.Place(body->GetFirstLine(), 3);
    const int id = d.Op()->InsertFootnote();
    TLFrame* area = body->m_pPage->GetFirstNoteFrame();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(id, int(area->m_nId));
    EXPECT_EQ(body->m_nLinkedId, area->m_nId);
    EXPECT_EQ(NoteDoc::Notes(area), (NoteInsertStrings{"1:1/1"}));
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), (NoteInsertStrings{"1/1"}));
    EXPECT_EQ(d.Footnotes()->m_wCount, 1);
}

TEST(NoteInsert, TheReferenceTakesOneSizeFromTheCharacterBeforeIt) {
    struct Case {
        WORD code;
        WORD size;
    } cases[] = {{'a', 1200}, {'Z', 1200}, {0xAC00, 1000}, {'1', 1000}};
    for (const Case& c : cases) {
        NoteDoc d;
        TLFrame* body = d.Body({"ab\n"});
        TLTextAtt att = d.doc.m_pTextAttArray->GetAtOrDefault(0);
        att.m_wHanSize = 1000;
        att.m_wLatSize = 1200;
        const WORD mixed = d.doc.m_pTextAttArray->FindOrAdd(&att);
        TLLine* line = body->GetFirstLine();
        line->GetNodeAt(0)->value = c.code;
        for (int i = 0; i < line->GetCharCount(); ++i) line->GetNodeAt(i)->attr = mixed;
        d.Place(line, 1);
        ASSERT_NE(d.Op()->InsertFootnote(), 0);
        const TLTextAtt& ref = d.doc.m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(1)->attr);
        EXPECT_EQ(ref.m_wHanSize, c.size) << c.code;
        EXPECT_EQ(ref.m_wLatSize, c.size) << c.code;
    }
}

// Each insertion is one undo step of one entry: undo takes the reference out with its note (and an
// area it made), redo puts them back, byte for byte.
TEST(NoteInsert, InsertionIsOneStepThatUndoesAndRedoesExactly) {
    ThreeParagraphDoc d;
    TLUndoManager* manager = d.doc.m_pUndoManager.get();
    // The note styles and the references' attributes enter the tables with the first notes, and
    // undo leaves them there, as it leaves every attribute an edit added.
    d.At(1, 6);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    d.At(2, 2);
    ASSERT_NE(d.op->InsertEndnote(), 0);
    ASSERT_TRUE(manager->Undo(d.op) && manager->Undo(d.op));
    ASSERT_EQ(d.doc.GetFootnoteCount() + d.doc.GetEndnoteCount(), 0);
    undoprop::History history(&d.doc, d.op);
    history.Baseline();
    ASSERT_TRUE(d.At(0, 2)->InsertChar('z', NODE_CHAR, 0, TRUE));
    history.Edited();
    const struct {
        const char* what;
        int para, index;
        bool endnote;
    } cases[] = {
        {"a footnote in a new area", 1, 6, false},
        {"a footnote after it in the same area", 2, 3, false},
        {"a footnote before both, in the same area", 0, 2, false},
        {"the note's text typed", -1, 0, false},
        {"an endnote", 2, 2, true},
        // The first endnote's room for the separator passes to the new first and back.
        {"an endnote before it", 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.para < 0) {
            d.op->DoInsertString("note", 4, TRUE);
        } else {
            d.At(c.para, c.index);
            ASSERT_NE(c.endnote ? d.op->InsertEndnote() : d.op->InsertFootnote(), 0);
        }
        history.Edited();
    }
    EXPECT_EQ(d.doc.GetFootnoteCount(), 3);
    EXPECT_EQ(d.doc.GetEndnoteCount(), 2);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 7);
    EXPECT_EQ(history.GetUndoneEntries(), 7);  // one Ctrl+Z undoes an insertion whole
}

// An endnote inserted before the first one, where that one is not as the insertions left it: undo
// gives it back its own paragraph attribute, and redo finds the place and the numbers again when
// the first endnote's text was joined to the body text before it (its line gone).
TEST(NoteInsert, AnEndnoteBeforeAFirstOneChangedSinceUndoesAndRedoesExactly) {
    const struct {
        const char* what;
        int endnotes;  // inserted at the end of the second paragraph, before the change
        bool joined;   // the first endnote's text joined to the body text, else its paragraph indented
    } cases[] = {
        {"the first endnote's paragraph indented", 1, false},
        {"the only endnote's text joined to the body text", 1, true},
        {"the first of two endnotes joined to the body text", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeParagraphDoc d;
        for (int i = 0; i < c.endnotes; ++i) {
            d.At(1, 6);
            ASSERT_NE(d.op->InsertEndnote(), 0);
        }
        TLLine* first = FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1);
        ASSERT_NE(first, nullptr);
        if (c.joined) {
            // As a deleted block that reached from the body text to the note's mark leaves it: the
            // mark in the body text's last paragraph, the note's line gone.
            TLLine* bodyEnd = first->PrevInFlow();
            while (!bodyEnd->GetCharCount()) bodyEnd = bodyEnd->PrevInFlow();
            bodyEnd->m_pNodes->InsertAt(bodyEnd->GetCharCount() - 1, *first->GetFirstNode());
            bodyEnd->SetFlag(LF_DIRTY, 1);
            first->m_pOwner->Remove(first);
            delete first;
            ASSERT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1), nullptr);
        } else {
            TLParaAtt indented = d.doc.m_pParaAttArray->GetAtOrDefault(first->m_nParaAtt);
            indented.m_wSpaceBefore = 0;
            indented.m_nLeft = 720;
            first->m_nParaAtt = d.doc.m_pParaAttArray->FindOrAdd(&indented);
            first->SetFlag(LF_DIRTY, 1);
        }
        undoprop::History history(&d.doc, d.op);
        history.Baseline();
        d.At(0, 2);
        ASSERT_NE(d.op->InsertEndnote(), 0);
        history.Edited();
        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_EQ(history.GetUndone(), 1);
    }
}

TEST(NoteInsert, RefusalsChangeNothing) {
    MessageBoxRecorder rec;
    ThreeFootnotes d;
    const std::string text = d.Text();
    const NoteInsertStrings refs = d.Refs(NOTE_FOOTNOTE), notes = NoteDoc::Notes(d.area1);
    auto unchanged = [&] {
        EXPECT_EQ(d.Text(), text);
        EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), refs);
        EXPECT_EQ(NoteDoc::Notes(d.area1), notes);
        EXPECT_EQ(d.Footnotes()->m_wCount, 3);
        EXPECT_EQ(d.EndnoteSettings()->m_wCount, 0);
    };
    // Inside a note: a beep.
    d.Place(d.area1->GetFirstLine(), 1);
    EXPECT_FALSE(d.Op()->CanInsertNote());
    EXPECT_EQ(d.Op()->InsertFootnote(), 0);
    EXPECT_EQ(d.Op()->InsertEndnote(), 0);
    EXPECT_EQ(rec.BeepCount(), 2);
    unchanged();
    // The text of the footnote before the caret is missing: nothing is inserted or raised.
    d.area1->GetFirstLine()->m_nNoteNumber = 7;
    d.Place(d.body1->GetFirstLine(), 3);
    EXPECT_TRUE(d.Op()->CanInsertNote());
    EXPECT_EQ(d.Op()->InsertFootnote(), 0);
    d.area1->GetFirstLine()->m_nNoteNumber = 1;
    unchanged();
}

TEST(NoteInsert, AnEndnoteFirstOfThreeTakesTheSeparatorRoom) {
    NoteDoc d;
    TLFrame* body = d.Body({"abc\n"});
    TLLine* line = body->GetFirstLine();
    d.Ref(line, 3, NOTE_ENDNOTE, 2);
    d.Ref(line, 2, NOTE_ENDNOTE, 1);
    d.Endnotes(2);
    d.EndnoteSettings()->m_wCount = 2;
    d.EndnoteSettings()->m_dwSepGap = 300;
    d.EndnoteSettings()->m_dwSepShown = 0;
    TLLine* oldFirst = FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1);
    oldFirst->m_nParaAtt = 0;
    d.Place(line, 1);
    ASSERT_NE(d.Op()->InsertEndnote(), 0);

    EXPECT_EQ(d.Refs(NOTE_ENDNOTE), (NoteInsertStrings{"1/0", "2/0", "3/0"}));
    EXPECT_EQ(d.EndnoteSettings()->m_wCount, 3);
    TLLine* first = FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PrevInFlow(), line);
    EXPECT_EQ(first->NextInFlow(), oldFirst);
    EXPECT_EQ(oldFirst->m_nNoteNumber, 2);
    EXPECT_EQ(oldFirst->GetFirstNode()->value & 0xFFFF, 2u);
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 3)->GetFirstNode()->value & 0xFFFF, 3u);
    WORD textAtt = 0, plain = 0;
    GetNamedStyleAtts(&d.doc, u"미주", &textAtt, &plain);
    EXPECT_EQ(oldFirst->m_nParaAtt, plain);
    EXPECT_EQ(d.doc.m_pParaAttArray->GetAtOrDefault(first->m_nParaAtt).m_wSpaceBefore, 300);
    EXPECT_EQ(d.Caret()->m_pLine, first);
}

}  // namespace
