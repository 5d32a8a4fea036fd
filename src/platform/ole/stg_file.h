// The file system side of compound files: resolving names, reading a whole file, and replacing a
// file by writing a complete new one beside it, flushing it and renaming it over the old one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ole/docfile.h"
#include "platform/ole/ole_types.h"

// Files larger than this are refused rather than read into memory.
#define STG_MAX_FILE_SIZE 0x7FFFFFFF

HRESULT StgResultFromErrno(int nError, HRESULT hrOther);

// Gives the absolute path of a file without symbolic links. A file that need not exist only needs
// its folder: STG_E_PATHNOTFOUND when that is missing.
HRESULT StgResolvePath(LPCOLESTR pwcsName, bool bMustExist, std::string& strPath);

// Reads a regular file whole; stamp describes the file that was read.
HRESULT StgReadFile(const std::string& strPath, std::vector<BYTE>& bytes, StgFileStamp& stamp);
HRESULT StgStatFile(const std::string& strPath, StgFileStamp& stamp);

// Replaces the file at strPath (or creates it) with bytes. On failure the old file is unchanged and
// no temporary file is left.
HRESULT StgReplaceFile(const std::string& strPath, const std::vector<BYTE>& bytes);

// Test hook: called before each step of StgReplaceFile; a non-zero errno makes that step fail as if
// the system had returned it (a failed write happens after half of the bytes are written).
enum class StgReplaceStep { Write, Flush, Rename };
void StgSetReplaceFaultHook(std::function<int(StgReplaceStep)> hook);
