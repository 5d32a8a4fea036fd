// Page drawing: the loop over the shown pages and the fixed order in which a page is laid down.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CTalDoc;

// 1 while the frames of a master page are drawn into a body page; field drawing reads it.
extern BOOL g_bDrawingMasterPage;

// The screen rectangles of the shown pages whose paper a paint of the document on the screen fills
// whole before it draws them (in the document's page colour, or in the paper colour over a desk).
std::vector<RECT> PaperGroundRects(CTalDoc* doc);
