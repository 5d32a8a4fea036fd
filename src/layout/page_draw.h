// Page drawing: the loop over the shown pages and the fixed order in which a page is laid down.
#pragma once

#include "platform/win/types.h"

// 1 while the frames of a master page are drawn into a body page; field drawing reads it.
extern BOOL g_bDrawingMasterPage;
