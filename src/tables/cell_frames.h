// Frames attached to table cells: a floating frame whose top-left corner lies in a cell keeps its
// place in percent of the cell's size, so that it follows the cell.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCell;
class TLFrame;
class TLPage;

// The innermost table cell of the page that contains the point (a table nested in a cell is
// searched before the cell itself), or nullptr.
TLCell* FindCellAtPoint(TLPage* page, POINT pt);
// The cell of the page whose attachment list holds the frame id, or nullptr.
TLCell* FindCellHoldingFrame(TLPage* page, int frameId);
// Attaches the frame to the cell under its top-left corner: 1 when a new entry was made (the cell
// then goes to where, when given).
int AttachFrameToCell(TLFrame* frame, TLCell** where = nullptr);
// 1 when the frame's entry was removed from the cell holding it.
int DetachFrameFromCell(TLFrame* frame);
// After the cell was placed: its attached frames (but a selected one) go to their places in it on
// page, which now holds the table; entries of frames gone or anchored in text are dropped. 0 without
// an attachment list, page or document.
int MoveAttachedFrames(CTalDoc* doc, TLPage* page, TLCell* cell);
// As MoveAttachedFrames; without reflow the frames move by twips and no text is flowed again (a part
// placed while its text is laid out).
int PlaceAttachedFrames(CTalDoc* doc, TLPage* page, TLCell* cell, bool reflow);
// Whether a cell of the page holds an attached frame: a move of many frames asks this once per page
// rather than looking for each frame's cell.
bool PageHasAttachedFrames(TLPage* page);
