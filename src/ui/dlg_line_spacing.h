// The line spacing dialog: the leading added to a line in twips, -500..960.
#pragma once

#include "ui/dlg_spacing_value.h"

class TLDlgLineSpacing : public TLDlgSpacingValue {
  public:
    explicit TLDlgLineSpacing(CWnd* pParent = nullptr);
};
