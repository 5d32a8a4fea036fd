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

// Creates a new hidden file beside strPath (same folder, so that a rename stays on one file system)
// for writing; returns its descriptor with the name in strTemp, or -1 with errno set.
int CreateFileBeside(const std::string& strPath, std::string& strTemp);
// Writes everything, going on after interruptions; false with errno set on failure.
bool WriteAllBytes(int fd, const BYTE* pData, size_t cbData);
// The folder part of a native path: "." for a bare name, "/" for a file in the root.
std::string FolderOfPath(const std::string& strPath);
