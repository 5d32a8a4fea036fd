// The names of the documents attached to this one, with an attachment flag; kept and stored.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CArchive;

class TLBookBindArray : public CStringArray {
    DECLARE_SERIAL(TLBookBindArray)
  public:
    TLBookBindArray();
    // One record: the count and flag, then the name lengths and the names in CP949.
    void Serialize(CArchive& ar) override;

    BYTE m_byAttached;
};
