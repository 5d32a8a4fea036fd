// Paragraph shading and borders of a text frame: runs of lines with equal settings share one box.
#pragma once

#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLFrame;
class TLLine;
struct TLDrawScale;

// Shading bytes 1 to 16 draw pattern byte - 1; 0 and anything above 16 draw no shading.
#define PARA_SHADE_MAX 16

namespace TE {

// Painted before the frame's first line.
void DrawParagraphShading(CDC* dc, TLDrawScale* scale, TLFrame* frame);
// Drawn after the frame's last line.
void DrawParagraphBorders(CDC* dc, TLDrawScale* scale, TLFrame* frame);

// Run finders over the frame's own lines (no chained frames); a line not laid out ends every scan
// (nullptr). FindShadedLine sets the frame's FF_BORDERED_PARAS for every bordered line it passes.
TLLine* FindShadedLine(CTalDoc* doc, TLFrame* frame, TLLine* from);
TLLine* FindShadingRunEnd(CTalDoc* doc, TLFrame* frame, TLLine* start);
TLLine* FindBorderedLine(CTalDoc* doc, TLFrame* frame, TLLine* from);
TLLine* FindBorderRunEnd(CTalDoc* doc, TLFrame* frame, TLLine* start);

// The rule under every line from start to end (inclusive), in device width width.
void DrawLineRules(CDC* dc, TLDrawScale* scale, TLFrame* frame, TLLine* start, TLLine* end, int width);
void DrawLineRulesVertical(CDC* dc, TLDrawScale* scale, TLFrame* frame, TLLine* start, TLLine* end,
                           int width);

}  // namespace TE

// {min left, min top, max right, max bottom}, with no test for empty rectangles.
void UnionRectNoCheck(RECT* out, const RECT* a, const RECT* b);
