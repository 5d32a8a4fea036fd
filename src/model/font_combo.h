#pragma once
// moved; kept until includes are rewritten
#include "ui/font_combo.h"
