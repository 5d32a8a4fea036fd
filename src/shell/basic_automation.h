// The automation object of the program: a command target that OLE clients could create through its
// factory. It has no properties or methods, and the factory is registered nowhere.
#pragma once

#include "platform/afx/cmd_target.h"
#include "platform/afx/ole_factory.h"

class TLBasic : public CCmdTarget {
    DECLARE_DYNCREATE(TLBasic)
  public:
    // Each object keeps the application alive for its client while it lives.
    TLBasic();
    ~TLBasic() override;
};

// Class id {0694E141-0D41-11D0-8B4A-0000F0610474}, ProgID "Tal.Basic", one object per client.
extern COleObjectFactory g_BasicFactory;
