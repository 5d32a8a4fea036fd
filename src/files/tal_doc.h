// Moved to model/document.h; kept until includes are rewritten.
#pragma once

#include "model/document.h"
