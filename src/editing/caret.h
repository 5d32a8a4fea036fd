// Moved to model/caret.h; kept until includes are rewritten.
#pragma once

#include "model/caret.h"
