#pragma once
// moved; kept until includes are rewritten
#include "layout/draw_helpers.h"
#include "model/char_widths.h"
