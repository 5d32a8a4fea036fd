/*
 * Turns a path in the program's notation into a Linux path. A leading '/' passes the path through
 * as UTF-8; otherwise it is split into components, which are resolved one by one and then joined
 * under the user data folder. The output is cleared first, so a failure leaves it empty.
 */
#include "platform/win/path_map.h"

#include <string_view>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"

bool MapDevicePath(LPCWSTR lpPath, std::string& strNative, bool* pbDevice) {
    strNative.clear();
    if (pbDevice) *pbDevice = false;
    if (lpPath == nullptr || lpPath[0] == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::u16string_view path(lpPath);
    if (path[0] == u'/') {
        strNative = Utf16ToUtf8(path);
        return true;
    }

    // The device has no current folder: a relative name lies in the root folder too.
    std::vector<std::u16string_view> parts;
    size_t nStart = 0;
    // The <= lets the last component through; after it nStart is one past the end and the loop
    // stops. "\a\..\b" pushes a, pops it and pushes b, which gives the data folder plus "/b".
    while (nStart <= path.size()) {
        size_t nEnd = path.find_first_of(u"\\/", nStart);
        if (nEnd == std::u16string_view::npos) nEnd = path.size();
        std::u16string_view part = path.substr(nStart, nEnd - nStart);
        if (part == u"..") {
            if (parts.empty()) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        nStart = nEnd + 1;
    }
    if (parts.empty()) {
        // The root folder itself is no file.
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    strNative = GetUserDataDir();
    for (std::u16string_view part : parts) {
        strNative += '/';
        strNative += Utf16ToUtf8(part);
    }
    if (pbDevice) *pbDevice = true;
    return true;
}

bool MapDevicePathForUse(LPCWSTR lpPath, std::string& strNative) {
    bool bDevice = false;
    if (!MapDevicePath(lpPath, strNative, &bDevice)) return false;
    // A path passed through unchanged does not need the data folder, so none is made for it.
    if (bDevice) EnsureDirectoryExists(GetUserDataDir());
    return true;
}
