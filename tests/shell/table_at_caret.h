// A table of rows x cols inserted at the caret of the running program's document through the
// table engine, with the caret in its first cell.
#pragma once

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

inline TLTableOP* InsertTableAtCaret(CTalView* view, TLTalOp* op, CTalDoc* doc, int rows, int cols) {
    view->SetTextEditMode(TRUE);
    TLTableOP* tables = op->SetActive();
    WCHAR name[32] = {};
    int number = 0;
    tables->MakeTableName(name, &number);
    tables->m_nNewRows = rows;
    tables->m_nNewCols = cols;
    tables->CreateTable(doc, 1);
    return tables;
}
