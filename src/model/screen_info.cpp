#include "model/screen_info.h"

TLScreenInfo g_ScreenInfo;
