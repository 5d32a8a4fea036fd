// Steps the table commands share, and the dialog steps of the border, cell-size and split commands.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLCell;
class TLTableOP;
class TLTableUndoStep;
struct TLCellAttr;

// The cell whose text frame holds the shown caret; nullptr without one.
TLCell* GetCommandCaretCell(TLTableOP* op);
// The merged area holding (row, col), or the cell alone: top, left, bottom, right.
void GetMergedSpan(TLTableOP* op, int row, int col, int span[4]);
// Block mode off, the selection set emptied, the caret state 0.
void EndTableBlock(TLTableOP* op);
// The caret hidden or its selection marking erased, as a block starts; its state 0 afterwards.
void TakeCaretOff(TLCaret* caret);
// After rows or columns went in or out, the caret live in the table again: where it stood when its
// cell is still there, else at the start of the cell the command left current.
void ReturnCaretToTable(TLTableOP* op);
// An information box with the string, under the program's name.
void ShowTableMessage(UINT id);
// The change's record into the history and the document marked modified.
void FinishTableChange(TLTableUndoStep& step, CTalDoc* doc);
// The cell attributes dialog on rec; with a changed fill every mask entry set. 1 on OK, 2 on Cancel.
int RunFillDialog(TLTableOP* op, TLCellAttr* rec, int mask[4]);
// The cell-size dialog over the block or the caret cell's span; 1 when a size was applied.
int RunCellSizeDialog(TLTableOP* op, CTalDoc* doc);
// The split dialog for the block (block 1) or the caret cell; the counts in m_nNewRows and
// m_nNewCols. 1 when accepted.
int RunSplitDialog(TLTableOP* op, int block);
