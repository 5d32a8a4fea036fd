// The bytes of a stream or record as the tests build and compare them.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace testbytes {

using Bytes = std::vector<BYTE>;

}  // namespace testbytes
