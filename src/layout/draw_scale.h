// Moved to model/draw_scale.h; kept until includes are rewritten.
#pragma once

#include "model/draw_scale.h"
