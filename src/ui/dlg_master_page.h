// The master page dialog (resource 235): which master page the pages of a scope take, one for
// left-hand and one for right-hand pages of a double-sided document, or none.
#pragma once

#include "ui/dlg_page_range.h"

class TLPageArray;
class TLPagination;

class TLDlgMasterPage : public TLDlgPageRange {
  public:
    enum { IDD = 235 };

    explicit TLDlgMasterPage(CWnd* pParent = nullptr);

    void Init(int nCurrentPage, int nPageCount, TLPagination* pPagination, TLPageArray* pBodyPages,
              TLPageArray* pMasterPages);
    // After IDOK: every page of the range (clamped and ordered) takes the master of its side, the
    // left one for every page of a single-sided document: 0 takes its master page away, 1..the
    // number of master pages sets it, any other value leaves the page as it was.
    void ApplyToPages() const;

    TLPagination* m_pPagination = nullptr;
    TLPageArray* m_pBodyPages = nullptr;
    TLPageArray* m_pMasterPages = nullptr;
    CSpinButtonCtrl m_spinRightMaster;
    CSpinButtonCtrl m_spinLeftMaster;
    int m_bLeftSide = 0;
    int m_bRightSide = 0;
    int m_nLeftMaster = 0;
    int m_nRightMaster = 0;
    // "적용 안함"
    int m_bNoMaster = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    bool IsDoubleSided() const;
    bool IsLeftPage(int nPage) const;
    int MasterCount() const;
    int CurrentMasterIndex() const;
    // Fills the page fields for the scope and enables the side boxes and master fields it uses.
    void ShowScope(int nScope);
    void EnableMasterFields(bool bLeft, bool bRight);
    void EnableSideBoxes(bool bEnable);

    afx_msg void OnScopeCurrent();
    afx_msg void OnScopeAll();
    afx_msg void OnScopeRange();
    afx_msg void OnNoMaster();

    DECLARE_MESSAGE_MAP()
};
