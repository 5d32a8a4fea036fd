// The page setup sheet's preview: the paper (two facing pages when double-sided) with its columns
// and page number, scaled into the preview button.
#pragma once

#include "platform/win/types.h"

struct TLPageSetupInfo;

void DrawPageSetupPreview(HDC dc, const RECT& item, TLPageSetupInfo& info);
