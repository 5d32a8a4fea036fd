// The character spacing dialog: the spacing in twips, -200..500.
#pragma once

#include "ui/dlg_spacing_value.h"

class TLDlgCharSpacing : public TLDlgSpacingValue {
  public:
    explicit TLDlgCharSpacing(CWnd* pParent = nullptr);
};
