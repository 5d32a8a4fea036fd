/*
 * Fills the structures of the file and colour dialogs, runs the dialogs modally and takes the
 * chosen path apart. The file dialog's structure points into the object's own buffers and strings,
 * so a bytewise copy of it would still refer to the first object. File name, extension and title
 * are derived from the full path at each call.
 */
#include "platform/afx/common_dialogs.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt) {
        // The structure holds only a pointer; the member copy keeps the text alive until DoModal.
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName) {
        CString strName = lpszFileName;
        // Leaving out the last element of the zeroed buffer keeps a cut name NUL-terminated.
        int n = std::min(strName.GetLength(), int(MAX_PATH) - 1);
        for (int i = 0; i < n; ++i) m_szFileName[i] = strName[i];
    }
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // "A|*.a||" becomes A, NUL, *.a, NUL, NUL: strings in pairs, closed by an empty one. The
        // pointer is taken afterwards because the replacement may move the text.
        m_strFilter.Replace(u'|', u'\0');
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = AfxModalOwner(m_pParentWnd);
    BOOL bOK = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return bOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    CString strPath = GetPathName();
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and returns everything.
    return strPath.Mid(strPath.ReverseFind(u'/') + 1);
}

CString CFileDialog::GetFileExt() const {
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(u'.');
    // Position 0 counts as no extension: ".profile" gives an empty string, "a.tar.gz" gives "gz".
    return nDot <= 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(u'.');
    // Mirrors GetFileExt: ".profile" stays whole, "a.tar.gz" gives "a.tar".
    return nDot <= 0 ? strName : strName.Left(nDot);
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Static, so custom colours last from one dialog to the next within a run.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.rgbResult = clrInit;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = AfxModalOwner(m_pParentWnd);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
