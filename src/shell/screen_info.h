#pragma once
// moved; kept until includes are rewritten
#include "model/screen_info.h"
