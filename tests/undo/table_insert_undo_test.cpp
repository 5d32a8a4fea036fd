// A table inserted into the text undone and redone byte for byte: one tall enough to be split over
// pages, whose parts all leave the text and come back, and one at the end of the body, which
// brought a paragraph of its own.
#include <gtest/gtest.h>

#include <string>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_op.h"

namespace {

// The frames of the table in the document's anchored-frame list: one per part.
int TableParts(CTalDoc* doc, int linkId) {
    int parts = 0;
    TLFrameList* list = doc->m_pAnchoredFrames.get();
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
        if (f->m_nKind == FRAME_TABLE && static_cast<TLTable*>(f->m_pContent)->m_nLinkId == linkId) ++parts;
    return parts;
}

}  // namespace

TEST(TableInsertUndo, TablesTakenOutAndPutBackByteForByte) {
    struct Case {
        const char* what;
        int rows;
        bool atEnd;
        int parts;
    };
    for (const Case& c :
         {Case{"split over pages", 80, false, 2}, Case{"at the end of the body", 2, true, 1}}) {
        SCOPED_TRACE(c.what);
        CTalDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        TLTalOp* op = doc.m_pTalOp.get();
        doc.m_pCaret->SetPosition(doc.GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        op->DoInsertString("text before\nand after", 21, TRUE);
        undoprop::History history(&doc, op);
        history.Baseline();

        TLLine* line = doc.GetFirstTextLine();
        if (c.atEnd)
            while (line->NextInFlow()) line = line->NextInFlow();
        TLPosition pos(line, WORD(c.atEnd ? line->GetCharCount() : 4));
        TLTableOP* tables = op->SetActive();
        WCHAR name[32] = {};
        int number = 0;
        tables->MakeTableName(name, &number);
        ASSERT_EQ(tables->InsertTable(&doc, name, number, c.rows, 3, &pos), 1);
        history.Edited();
        EXPECT_GE(TableParts(&doc, number), c.parts);

        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_EQ(history.GetUndone(), 1);
        EXPECT_GE(TableParts(&doc, number), c.parts);
    }
}
