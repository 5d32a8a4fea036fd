// Drawing the laid-out lines of a text frame: per line the background runs, the characters and the
// underline, strike-out and bar-tab lines, clipped to the line's run-around segments; frames placed
// in the text are drawn where their anchors stand.
#pragma once

#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
struct TELineSegments;
struct TLDrawScale;

// Bits of g_byLineDecoration.
enum TLLineDeco {
    LINEDECO_LINES = 0x01,    // the line holds underlined or struck-out text or note references
    LINEDECO_BAR_TAB = 0x02,  // the paragraph has a bar tab
};

// Cleared before each line; the character pass sets it and the decoration pass reads it.
extern BYTE g_byLineDecoration;

namespace TE {

void DrawTextFrame(CDC* pDC, TLDrawScale* scale, TLFrame* frame);
// Lays out the lines a paint is about to show; 0 when the frame cannot be drawn.
int EnsureFrameLaidOut(CTalDoc* doc, TLFrame* frame);
// The page of a table cell text or of a frame placed in text, stored in the frame; nullptr when the
// owner chain does not lead to one.
TLPage* FindPageOfFrame(CTalDoc* doc, TLFrame* frame);
// Draws a frame placed in text with its outer top-left corner at device (x, y).
void DrawInlineFrame(CDC* pDC, TLDrawScale* scale, TLFrame* frame, int x, int y, bool vertical);

// x, y: device position of the line (horizontal: frame left and line bottom; vertical: line left and
// frame top), origin included.
void DrawLineText(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y);
void DrawLineTextVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y);
// work, segments: the line's run-around segments and their number.
void FillLineBackground(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                        const TELineSegments& work, int segments);
void FillLineBackgroundVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                                const TELineSegments& work, int segments);
void DrawLineDecorations(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                         const TELineSegments& work, int segments);
void DrawLineDecorationsVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                                 const TELineSegments& work, int segments);

}  // namespace TE
