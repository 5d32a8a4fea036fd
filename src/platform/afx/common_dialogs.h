// The class library's common dialogs: CFileDialog (open and save) and CColorDialog, each a modal
// run of the window layer's dialog over its structure (m_ofn, m_cc), which the program may fill.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/win/color_dialog.h"
#include "platform/win/file_dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
  public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog(UINT(0), pParentWnd) {}
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
  public:
    // lpszFilter separates descriptions and patterns with '|' ("문서 (*.zod)|*.zod||"); lpszDefExt
    // is added to a name typed without an extension.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    OPENFILENAMEW m_ofn{};

    // IDOK or IDCANCEL (also for a failure: CommDlgExtendedError tells).
    INT_PTR DoModal() override;
    CString GetPathName() const { return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString(); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

  protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;  // '|' turned into NULs
    CString m_strDefExt;
    WCHAR m_szFileName[MAX_PATH]{};
    WCHAR m_szFileTitle[MAX_PATH]{};
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
  public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // lpCustColors points at the class's own 16 colours until the program gives its own.
    CHOOSECOLORW m_cc{};

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
    }
    static COLORREF* GetSavedCustomColors();
};
