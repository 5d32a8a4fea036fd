// Paths as the program writes them, mapped to Linux paths.
//
// The program names files in the device's folder tree with backslashes ("\Tal99l.Env",
// "\My Documents\x.zod"); that tree lives in the user's data folder. A path that starts with '/' is
// an ordinary Linux path (from the file dialog or the command line) and passes through unchanged.
#pragma once

#include <string>

#include "platform/win/types.h"

// Sets strNative to the Linux path for lpPath. A device path is taken apart at '\' and '/', "." and
// empty components are dropped and ".." removes the previous component; a ".." that would leave
// the data folder fails, as do empty paths (GetLastError: ERROR_PATH_NOT_FOUND or
// ERROR_INVALID_NAME). *pbDevice tells whether the path was one of the device's tree.
bool MapDevicePath(LPCWSTR lpPath, std::string& strNative, bool* pbDevice = nullptr);

// MapDevicePath for a file about to be used: the device's root folder (the data folder) is made
// when missing, since on the device it always exists.
bool MapDevicePathForUse(LPCWSTR lpPath, std::string& strNative);
