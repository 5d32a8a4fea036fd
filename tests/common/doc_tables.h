// Tables in a document, made through its own context and table engine: one placed after a line of
// text; and the parts of a table (the table frames of its link id in the document's list of
// anchored frames, in that list's order).
#pragma once

#include <vector>

#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "tables/table.h"
#include "tables/table_op.h"

// "a table follows" typed at the start of the document's text, a table of rows x cols anchored at
// the end of that line; its link id, 0 when it could not be made.
inline int InsertTableAfterText(CTalDoc* doc, int rows, int cols) {
    TLTalOp* op = doc->m_pTalOp.get();
    doc->m_pCaret->SetPosition(doc->GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
    op->DoInsertString("a table follows\n", 16, TRUE);
    TLTableOP* engine = op->SetActive();
    WCHAR name[32] = {};
    int number = 0;
    engine->MakeTableName(name, &number);
    TLPosition pos(doc->GetFirstTextLine(), 15);
    return engine->InsertTable(doc, name, number, rows, cols, &pos) == 1 ? number : 0;
}

inline std::vector<TLTable*> TablePartsOf(CTalDoc* doc, int linkId) {
    std::vector<TLTable*> parts;
    TLFrameList* list = doc->m_pAnchoredFrames.get();
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
        if (f->m_nKind == FRAME_TABLE && static_cast<TLTable*>(f->m_pContent)->m_nLinkId == linkId)
            parts.push_back(static_cast<TLTable*>(f->m_pContent));
    return parts;
}
