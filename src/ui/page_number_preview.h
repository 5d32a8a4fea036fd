// The preview of the page-number dialog: the page (or two facing pages) scaled into the item, the text
// area outlined, the number drawn where the section puts it.
#pragma once

#include "model/settings/pagination.h"
#include "platform/win/types.h"

struct TLPageNumberPreview {
    const TLPaginationSection* section;
    int paperWidth;  // twips, one page
    int paperHeight;
    RECT margins;  // twips: left, top, right, bottom
    BOOL doubleSided;
};

// Draws into dc over the item rectangle (whose left and top are 0); nothing for an empty paper.
void DrawPageNumberPreview(HDC dc, const RECT& item, const TLPageNumberPreview& preview);
