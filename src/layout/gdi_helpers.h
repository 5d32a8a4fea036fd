// Small drawing routines shared by the page, frame, text, table and dialog drawing: text in a given
// face and size, lines and outlines with a temporary pen, 8x8 pattern fills, styled lines and
// rectangles, a few marks, and the line-style codes of the attribute dialogs. Each restores what it
// selected and deletes what it created.
#pragma once

#include "platform/win/types.h"

class CDC;

// Width in pixels of the text in the face (the default face for nullptr or an unknown name) at the
// height, style bits and width percent, measured on a screen-compatible context; italic overhang is
// not counted. 0 for an empty text or when no font can be made.
int DrawTextExtentWithFont(LPCWSTR text, int height, WORD style, WORD widthPercent, LPCWSTR face);
// DrawText in that font, colour and background mode, without clipping. An empty right edge becomes
// left + the text width, an empty bottom top + height.
void DrawTextWithFont(HDC dc, RECT* rect, LPCWSTR text, int height, UINT format, WORD style,
                      WORD widthPercent, COLORREF color, LPCWSTR face, int bkMode);
// A solid line; horizontal and vertical lines wider than 1 are shortened by width / 2 at both ends so
// that their square ends do not overshoot.
void DrawLineWithPen(CDC* dc, int x1, int y1, int x2, int y2, int width, COLORREF color);

// Outline with a new pen and the null brush.
void DrawRectOutline(HDC dc, const RECT* rect, COLORREF color, int width, int penStyle);
// Pattern 1 fills solid; 0 and 2 to 62 fill with that 8x8 pattern (the printer's tones on a printing
// context; 0 bits in color, 1 bits in the context's background colour); -1 and other numbers draw
// nothing.
void FillRectPattern(HDC dc, int x1, int y1, int x2, int y2, signed char pattern, COLORREF color);
// As DrawLineWithPen, with the context's current pen.
void DrawLineSegment(CDC* dc, int x1, int y1, int x2, int y2, int width);
// Device coordinates. A solid line with cap 2 (a solid outline with kind 1) goes straight to a pen;
// other styles through the scratch drawing objects.
void DrawStyledLine(CDC* dc, int x1, int y1, int x2, int y2, int style, int width, int cap, COLORREF color);
void DrawStyledRect(CDC* dc, const RECT* rect, int style, int width, int kind, COLORREF color);
// The text once, centred in the rectangle (whose empty right edge and bottom are set as by
// DrawTextWithFont), at its top.
void ExtTextOutWithFont(HDC dc, RECT* rect, LPCWSTR text, int height, WORD style, WORD widthPercent,
                        COLORREF color, LPCWSTR face, int bkMode);
// The 12 x 12 mark of text that does not fit its frame.
void DrawOverflowMark(HDC dc, int x, int y);
// A cross of two lines with the context's current pen.
void DrawCrossMark(CDC* dc, int x, int y, int arm);
// The dotted outline of DrawDottedRect in XOR, so that drawing it twice removes it.
void DrawXorPolygons(HDC dc, const RECT* rect);
// Pen style codes and their positions in the line-style lists.
int LineStyleToListIndex(int style);
int ListIndexToLineStyle(int index);
// Extra extent in twips of the multi-line pen styles.
int GetMultiLineExtent(int penStyle);
