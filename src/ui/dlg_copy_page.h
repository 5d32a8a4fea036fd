// The page copy dialog (resource 243): a range of pages to copy to the internal clipboard.
#pragma once

#include "ui/dlg_page_range.h"

class TLDlgCopyPage : public TLDlgPageRange {
  public:
    enum { IDD = 243 };

    explicit TLDlgCopyPage(CWnd* pParent = nullptr);

    // The caller's start: from and to at the current page; the guard stays until a radio is chosen.
    void Init(int nCurrentPage, int nPageCount);

  protected:
    BOOL OnInitDialog() override;

    afx_msg void OnScopeCurrent();
    afx_msg void OnScopeAll();

    DECLARE_MESSAGE_MAP()
};
