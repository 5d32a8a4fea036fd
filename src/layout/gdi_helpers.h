// Small drawing routines shared by the page, frame and dialog drawing: text in a given face and size,
// and lines with a temporary pen. Each restores what it selected and deletes what it created.
//
// Minimal for now: only the routines the page-number drawing uses; the pattern fills, styled lines and
// marks come with the page rendering.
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
