#include "files/file_util.h"

#include "platform/afx/win_app.h"
#include "platform/win/file_api.h"

namespace {

// The profile is ours, but a damaged count must not make a history of millions of strings.
const int kMaxProfileListItems = 1000;

// Index of the first character of the path's last component: names and extensions end there.
int LastComponentStart(const CString& path) {
    int nSlash = path.ReverseFind(u'/');
    int nBackslash = path.ReverseFind(u'\\');
    return (nSlash > nBackslash ? nSlash : nBackslash) + 1;
}

}  // namespace

int TLFileUtil::ReplaceExtension(CString& path, const CString& ext) {
    if (path.IsEmpty()) return 0;
    CString strExt = ext.Mid(ext.ReverseFind(u'.') + 1);
    int nStart = LastComponentStart(path);
    int nDot = path.ReverseFind(u'.');
    // A dot in a folder name is no extension, and neither is the leading dot of a hidden name.
    if (nDot <= nStart) nDot = path.GetLength();
    path = path.Left(nDot);
    if (!strExt.IsEmpty()) path += u'.' + strExt;
    return 1;
}

int TLFileUtil::GetTempConvertPath(CString& path) {
    WCHAR szFolder[MAX_PATH];
    DWORD nLength = GetTempPathW(MAX_PATH, szFolder);
    if (nLength == 0 || nLength >= MAX_PATH) return 0;
    WCHAR szPath[MAX_PATH];
    if (GetTempFileNameW(szFolder, u"tal", 0, szPath) == 0) return 0;
    path = szPath;
    return 1;
}

int TLFileUtil::GetFileName(LPCWSTR path, LPWSTR buffer, int size) {
    if (!path || !buffer || size <= 0) return 0;
    CString strPath = path;
    CString strName = strPath.Mid(LastComponentStart(strPath));
    if (strName.IsEmpty()) return 0;
    int nCopy = strName.GetLength() < size ? strName.GetLength() : size - 1;
    for (int i = 0; i < nCopy; i++) buffer[i] = strName[i];
    buffer[nCopy] = 0;
    return 1;
}

CString TLFileUtil::GetFolder(LPCWSTR path) {
    if (!path) return CString();
    CString strPath = path;
    const int nSlash = LastComponentStart(strPath) - 1;
    return nSlash < 0 ? CString() : strPath.Left(nSlash == 0 ? 1 : nSlash);
}

void TLFileUtil::LoadStringList(CStringList& list, LPCWSTR section) {
    list.RemoveAll();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    int nCount = static_cast<int>(pApp->GetProfileInt(section, u"ItemCount", 0));
    if (nCount < 0) nCount = 0;
    if (nCount > kMaxProfileListItems) nCount = kMaxProfileListItems;
    for (int i = 0; i < nCount; i++) {
        CString strEntry;
        strEntry.Format(u"%d", i);
        list.AddTail(pApp->GetProfileString(section, strEntry));
    }
}

void TLFileUtil::SaveStringList(CStringList& list, LPCWSTR section) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    pApp->WriteProfileInt(section, u"ItemCount", static_cast<int>(list.GetCount()));
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; i++) {
        CString strEntry;
        strEntry.Format(u"%d", i);
        pApp->WriteProfileString(section, strEntry, list.GetNext(pos));
    }
}
