// The page record of a converted 95/4.5 page: paper, column block and the header and footer
// settings. The page's frames are converted by the frame conversion.
#pragma once

#include "platform/win/types.h"

struct TL95PageForm;
class TLRecPage;

// The page body (436 bytes) and the header and footer settings from a 567-byte 95 page record.
void ConvertPageBody95(const BYTE* page, WORD number, const TL95PageForm& form, TLRecPage& dst);
// The 329-byte column block at page offset 13 as the 300-byte column block at body offset 132.
void ConvertColumns95(const BYTE* column, const TL95PageForm& form, BYTE* dst);
