// Whole-file reads and crash-safe whole-file replacement for small settings files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/types.h"

// Reads at most cbMax bytes of the file into bytes; returns 0 or the errno of the failure.
int ReadWholeFile(const std::string& strPath, std::vector<BYTE>& bytes, size_t cbMax);

// Writes a new file beside the old one, flushes it and renames it over the old one, so that a
// failure at any point leaves the previous file as it was. Returns 0 or the errno of the failure.
int ReplaceWholeFile(const std::string& strPath, const BYTE* pData, size_t cbData);
