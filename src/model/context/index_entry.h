// An index entry: three texts, an optional run of character nodes and a position. It can be created
// by class name and stored like every other object; no document stream holds one.
#pragma once

#include "model/context/position.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;
class TLCharNodeArray;
class TLRecordBlock;

class TLIndex : public CObject {
    DECLARE_SERIAL(TLIndex)
  public:
    TLIndex();
    ~TLIndex() override;
    TLIndex(const TLIndex&) = delete;
    TLIndex& operator=(const TLIndex&) = delete;

    void Serialize(CArchive& ar) override;
    // Storing fills the block and writes it, then the nodes; loading takes the fields from a block
    // the caller has read, then reads the nodes.
    virtual void SerializeBody(CArchive& ar, TLRecordBlock& block);
    virtual DWORD GetStoredSize() const;

    TLCharNodeArray* m_pNodes;  // owned, or nullptr
    CString m_strText[3];
    TLPosition m_pos;  // not stored
};
