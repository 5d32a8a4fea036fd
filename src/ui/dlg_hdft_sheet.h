// The header and footer sheet: the apply page, then the option page, with OK and Cancel only. It
// ends with IDOK, or with 2419 when the apply page's "삭제" was pressed.
#pragma once

#include "ui/dlg_hdft_apply.h"
#include "ui/dlg_hdft_option.h"

class TLDlgHDFTSheet : public CPropertySheet {
  public:
    TLDlgHDFTSheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    TLDlgHDFTApplyPage m_applyPage;
    TLDlgHDFTOptionPage m_optionPage;

  protected:
    BOOL OnInitDialog() override;
};
