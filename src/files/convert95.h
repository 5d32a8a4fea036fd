// Conversion of a 95/4.5 document into a new current-generation compound file.
#pragma once

#include "platform/win/types.h"

// 1 converted, -1 reading or writing failed, -2 the target cannot be created.
int ConvertTal95ToTal97(LPCWSTR source, LPCWSTR target);
