// Paragraph shading and borders of a text frame: runs of lines with equal settings share one box.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLFrame;
struct TLDrawScale;

namespace TE {

// Painted before the frame's first line.
void DrawParagraphShading(CDC* dc, TLDrawScale* scale, TLFrame* frame);
// Drawn after the frame's last line.
void DrawParagraphBorders(CDC* dc, TLDrawScale* scale, TLFrame* frame);

}  // namespace TE

void UnionRectNoCheck(RECT* out, const RECT* a, const RECT* b);
