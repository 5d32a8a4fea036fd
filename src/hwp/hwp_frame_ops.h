// The frame steps the HWP importer builds objects with, on the active view as the view's own
// commands would make them. A new frame goes on the current page with the document's graphic
// attribute and text-flow defaults and becomes the only selected frame; every step clears the undo
// history. Without an active context each does nothing and returns 0 (-1 for those returning an
// identifier where 0 could be one). Coordinates are page twips; frames are named by identifier.
#pragma once

#include "platform/win/types.h"

class TLPage;
class TLTalOp;

// The page new frames go on: the caret's, else the context's current page.
TLPage* HwpCurrentPage(TLTalOp* op);

// --- frames made ---
// The new frame's identifier, 0 when none was made.
int HwpCreateLine(int x1, int y1, int x2, int y2);
int HwpCreateRect(int left, int top, int right, int bottom);
int HwpCreateEllipse(int left, int top, int right, int bottom);
int HwpCreateArc(int left, int top, int right, int bottom);
// A polygon through the points collected since HwpBeginPolygon.
void HwpBeginPolygon();
void HwpAddPolygonPoint(int x, int y);
int HwpCreatePolygon();
// A text box: floating, a text frame on the current page with the two flags (height, width follow
// the text); inline, a text box anchored at the caret with the caret at its start. Its identifier,
// -1 when none was made.
int HwpCreateTextBox(BOOL inlineBox, int left, int top, int right, int bottom, BOOL flagA, BOOL flagB);

// --- selection and object editing ---
enum HwpSelectMode {
    HWP_SELECT_ONLY = 0,
    HWP_SELECT_ADD = 1,
    HWP_SELECT_REMOVE = 2,
    HWP_SELECT_NONE = 3,
};
// 1 when done; 0 for an unknown identifier (the selection stays as it was).
int HwpSelectFrame(int frameId, int mode);
// Every selected frame gets the rectangle: a group's members in proportion, a text frame's text laid
// out again.
int HwpSetSelectedFramesRect(int left, int top, int right, int bottom);
int HwpSendSelectedToBack();
// The selected frames grouped; the group's identifier, 0 when fewer than two were selected.
int HwpGroupSelected();
// attach: the one selected frame (frameId) anchored in the text of the caret frame (callerFrame) at
// (line, column), the caret behind it when caretBehind; attach 0: an inline frame put back on its
// page.
int HwpAttachSelectedInline(int callerFrame, int line, int column, BOOL attach, BOOL caretBehind);

// Graphic attributes of one frame; -1 keeps a value.
struct HwpFrameGraphics {
    int penStyle = -1;  // 0 none, 1 solid, ...
    int penColor = -1;
    int penPaint = -1;   // 0 no line, 2 the line colour
    int penWidth = -1;   // twips
    int brushKind = -1;  // 0 no fill, 1 plain
    int patternColor = -1;
    int fillColor = -1;
    int pattern = -1;                   // 0 none, 1 face colour, 2 pattern colour, n >= 3 pattern n - 1
    int margins[4] = {-1, -1, -1, -1};  // a text frame's insets
    int shadeKind = -1;
    int shadeColor = -1;
};
// For the frame when it is the first selected one.
int HwpSetFrameGraphics(int frameId, const HwpFrameGraphics& graphics);
// On every selected drawing or text frame.
int HwpSetSelectedPenColor(COLORREF color);
int HwpSetSelectedPenWidth(int width);
int HwpSetSelectedFillColor(COLORREF color);
int HwpSetSelectedPatternColor(COLORREF color);
int HwpSetSelectedBrushKind(int kind);

// --- text flow and alignment of the selection ---
int HwpSetTextFlowMode(int mode);
// The four text-flow margins of the selection (twips); a negative one stays as it was.
int HwpSetTextFlowSetting(int left, int top, int right, int bottom);
// Only one margin of the setting (0 left, 1 top, 3 bottom).
int HwpSetTextFlowMargin(int which, int value);
// The text of the selected text frames at the top (0), centre (1) or bottom (2).
int HwpSetVerticalAlign(int where);

// --- places ---
// A caret place that outlives the reflow a new frame causes: the caret's frame, line and column,
// and how many characters of its text flow stand behind it.
struct HwpCaretPlace {
    int frameId = -1;
    int line = -1;
    int column = 0;
    long long fromEnd = 0;
};
// The caret's place; 0 without a caret in text.
int HwpGetCaretPlace(HwpCaretPlace* place);
// The caret back at the place, the same count of characters before the end of its flow; 0 when
// the frame is gone.
int HwpSetCaretPlace(const HwpCaretPlace& place);
// The left edge of the caret's frame, and the top of the caret paragraph's first line (twips).
int HwpGetParagraphOrigin(int* x, int* y);
// The width and height of the paper of the page new frames go on (twips); 0 without one.
int HwpGetPaperSize(int* width, int* height);
// Captions are converted as text; nothing to do.
int HwpSetCaption();
