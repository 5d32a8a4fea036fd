// A table inserted into the text undone and redone byte for byte: one tall enough to be split over
// pages, whose parts all leave the text and come back, and one at the end of the body, which
// brought a paragraph of its own.
#include <gtest/gtest.h>

#include <string>

#include "common/doc_tables.h"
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
        EXPECT_GE(int(TablePartsOf(&doc, number).size()), c.parts);

        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_EQ(history.GetUndone(), 1);
        EXPECT_GE(int(TablePartsOf(&doc, number).size()), c.parts);
    }
}
