// CRC-32 of the compressed body's trailer (reflected polynomial 0xEDB88320, as gzip's), continued from
// crc the way zlib's crc32() is: start from 0, pass each result back in for the next piece.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

DWORD HwpCrc32(DWORD crc, const BYTE* data, size_t length);

// The same by the byte table only; the reference the fast path is checked against.
DWORD HwpCrc32Bytewise(DWORD crc, const BYTE* data, size_t length);
