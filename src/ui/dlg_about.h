// The about box of the View menu.
#pragma once

#include "platform/afx/dialog.h"

class TLDlgAbout : public CDialog {
  public:
    explicit TLDlgAbout(CWnd* pParent = nullptr);
};
