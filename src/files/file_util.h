// Small services of the document files: extensions, the conversion's temporary file, the name and
// folder parts of a path, and string lists kept in the application's profile.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/lists.h"
#include "platform/win/types.h"

class TLFileUtil {
  public:
    // Replaces the extension of the path's last component in place; `ext` may come with or without
    // its dot, an empty one removes the extension. 0 for an empty path, else 1.
    static int ReplaceExtension(CString& path, const CString& ext);
    // Reserves a new, empty file of the user's own in the temporary folder for a converted document
    // and puts its path in `path`. The caller deletes it when done. 0 when none could be made.
    static int GetTempConvertPath(CString& path);
    // The last component of `path` into `buffer` of `size` characters, cut to fit and terminated.
    // 0, with nothing written, when there is no buffer room or no name.
    static int GetFileName(LPCWSTR path, LPWSTR buffer, int size);
    // The folder part of `path` ('/' and the device's '\' both separate), without the separator
    // before the name; the root keeps its separator. Empty for a bare name.
    static CString GetFolder(LPCWSTR path);
    // A list of strings in one profile section: "ItemCount", then the entries "0", "1", ...
    static void LoadStringList(CStringList& list, LPCWSTR section);
    static void SaveStringList(CStringList& list, LPCWSTR section);
};
