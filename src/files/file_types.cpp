/*
 * Answers the file dialogs' questions about formats from one fixed table, whose row order is also
 * the filter order. The filter text and both position lookups apply the same mask test, so
 * positions match the filter only when callers pass the same mask. Texts are cut from resource
 * strings on each call.
 */
#include "files/file_types.h"

#include "platform/win/resource.h"
#include "res/string_ids.h"

namespace {

struct TLFileType {
    short nFormat;
    UINT nStringId;
    // One shared bit is enough to list a row: 0x05 meets the open mask 1 but not the save mask 8.
    DWORD dwMask;
};

// The older-generation format (row 1) has no string, and no writer: the save dialog's list ends at
// its empty pair.
const TLFileType kFileTypes[] = {
    {0, IDS_FILTER_TALWORD, 0x8D}, {1, 2018, 0x08}, {2, IDS_FILTER_HWP, 0x05}, {3, IDS_FILTER_TEXT, 0x0D},
    {4, IDS_FILTER_ALL, 0xFFFF},
};
const int kFileTypeCount = int(sizeof(kFileTypes) / sizeof(kFileTypes[0]));

bool Listed(int row, int mask) {
    return (kFileTypes[row].dwMask & DWORD(mask)) != 0;
}

int RowOfFormat(short format) {
    for (int row = 0; row < kFileTypeCount; ++row)
        if (kFileTypes[row].nFormat == format) return row;
    return -1;
}

}  // namespace

CString LoadFileTypeString(int row, int part) {
    if (row < 0 || row >= kFileTypeCount) return CString();
    LPCWSTR text = FindResourceString(kFileTypes[row].nStringId);
    if (!text) return CString();
    CString str = text;
    // Skip `part` line feeds, then take the line.
    int start = 0;
    for (int i = 0; i < part; ++i) {
        int feed = str.Find(u'\n', start);
        if (feed < 0) return CString();
        start = feed + 1;
    }
    // The last line may lack a line feed and then runs to the string's end.
    int end = str.Find(u'\n', start);
    return end < 0 ? str.Mid(start) : str.Mid(start, end - start);
}

CString GetFileTypeDefExt(short format) {
    // An unknown format gives row -1, which yields an empty string here.
    CString pattern = LoadFileTypeString(RowOfFormat(format), 2);
    return pattern.IsEmpty() ? pattern : pattern.Mid(1);
}

short FileTypeIdByIndex(int n, int mask) {
    if (n < 0) return -1;
    for (int row = 0; row < kFileTypeCount; ++row)
        if (Listed(row, mask) && n-- == 0) return kFileTypes[row].nFormat;
    return -1;
}

int FileTypeIndexByMask(short format, int mask) {
    int position = 0;
    for (int row = 0; row < kFileTypeCount; ++row) {
        if (!Listed(row, mask)) continue;
        if (kFileTypes[row].nFormat == format) return position;
        ++position;
    }
    return -1;
}

CString BuildFileFilter(int mask) {
    CString filter;
    for (int row = 0; row < kFileTypeCount; ++row) {
        if (!Listed(row, mask)) continue;
        filter += LoadFileTypeString(row, 1) + u"|" + LoadFileTypeString(row, 2) + u"|";
    }
    return filter + u"|";
}
