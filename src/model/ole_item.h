// The embedded-object item as far as the frame reader needs it: its record 0x11011400, read and
// dropped. Embedding and the item storage belong to the document-file code.
#pragma once

#include "model/stored_record.h"
#include "platform/afx/object.h"

class TLOleItem : public CObject {
  public:
    // Loading only; a failed read throws CUserException.
    void Serialize(CArchive& ar) override;

    TLStoredRecord m_itemRecord;
};
