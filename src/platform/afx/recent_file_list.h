// CRecentFileList: the most recently used files, newest first, kept in the profile.
#pragma once

#include <vector>

#include "platform/afx/cstring.h"

class CRecentFileList {
  public:
    // Entries are stored in lpszSection as lpszEntryFormat with 1, 2, ... ("File%d").
    CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return int(m_arrNames.size()); }
    const CString& operator[](int nIndex) const { return m_arrNames[size_t(nIndex)]; }
    // Puts the path first; an entry naming the same file (in any letter case) moves up.
    virtual void Add(LPCWSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();

    UINT m_nStart;
    int m_nSize;
    CString m_strSectionName;
    CString m_strEntryFormat;

  protected:
    std::vector<CString> m_arrNames;  // only filled slots, newest first
};
