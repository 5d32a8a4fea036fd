// The sample drawing of the font dialog: a Hangul and a Latin line in the attribute's faces, sizes,
// colours and effects.
#pragma once

#include "model/format/font_entry.h"
#include "model/format/text_att.h"
#include "platform/win/types.h"

// Samples taller than this many pixels fill the whole item alone.
#define FONT_PREVIEW_SPLIT_HEIGHT 101

// Draws both samples of att into the item rectangle of dc; dpi turns the sizes into pixels. Nothing is
// drawn when a font cannot be made.
void DrawFontPreview(HDC dc, const RECT& item, const TLTextAtt& att, const TLFontEntry& hangulFace,
                     const TLFontEntry& latinFace, int dpi);
