#pragma once
// moved; kept until includes are rewritten
#include "ui/number_format_combo.h"
