#pragma once
// moved; kept until includes are rewritten
#include "layout/view_flags.h"
