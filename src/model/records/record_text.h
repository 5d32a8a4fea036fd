// Strings in records: the CP949 bytes of a CString, without terminator, and back.
#pragma once

#include <cstddef>
#include <string>

#include "platform/afx/cstring.h"
#include "platform/win/types.h"

// The CP949 form of str, cut at a character boundary to at most maxBytes (for 16-bit length fields).
std::string ToRecordText(const CString& str, size_t maxBytes = size_t(-1));
// Exactly length bytes of CP949 text; bytes may be nullptr when length is 0.
CString FromRecordText(const BYTE* bytes, size_t length);
