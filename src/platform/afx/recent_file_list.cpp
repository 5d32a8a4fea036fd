/*
 * Keeps a capped list of paths in memory and copies it from and to the application's profile. Add
 * and Remove change only m_arrNames, so a change lasts beyond the run only once WriteList is
 * called.
 */
#include "platform/afx/recent_file_list.h"

#include "platform/afx/win_app.h"

// A negative size becomes 0, and with 0 Add ignores every path.
CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_nSize(nSize > 0 ? nSize : 0),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat) {}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
    if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
    // The old entry goes before the new one is inserted, so a full list loses nothing: with four
    // slots, A B C D and a new c give c A B D.
    for (size_t i = 0; i < m_arrNames.size(); i++) {
        if (m_arrNames[i].CompareNoCase(lpszPathName) == 0) {
            m_arrNames.erase(m_arrNames.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    m_arrNames.insert(m_arrNames.begin(), CString(lpszPathName));
    if (int(m_arrNames.size()) > m_nSize) m_arrNames.resize(size_t(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize()) return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; i++) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        CString strName = pApp->GetProfileString(m_strSectionName, strEntry);
        // Empty slots are skipped and the rest close up: entries 1 and 3 become indexes 0 and 1.
        if (!strName.IsEmpty()) m_arrNames.push_back(strName);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    // Rewritten whole, so entries of a longer earlier list do not linger.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); i++) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[size_t(i)]);
    }
}
