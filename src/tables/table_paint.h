// Painting of a table frame with its cells.
#pragma once

class CDC;
class TLFrame;
struct TLDrawScale;

// Draws a table frame (kind 15). Minimal until the table painter lands: the cell texts only, without
// grid lines, fills or the placing of an inline table at its anchor.
void DrawTableFrame(CDC* pDC, TLDrawScale* scale, TLFrame* tableFrame);
