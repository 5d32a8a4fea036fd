// Connectors between frames as far as frames need them: the drawing-object part and the connector
// record 0x11010a00 kept as stored. Routing and connection belong to the connector code.
#pragma once

#include "drawing/draw_obj.h"
#include "model/records/stored_record.h"

class TLLinker : public TLDrawObj {
  public:
    TLLinker() { m_nObjKind = DRAW_LINKER; }
    void Serialize(CArchive& ar) override;
    POINT* CopyBendPoints(int* count) const { return CopyPoints(count); }
    // The id of the frame the start (bEnd 0) or the end (bEnd 1) is connected to, 0 when free, as
    // the connector record holds it.
    DWORD GetConnectedId(BOOL bEnd) const;
    // Frees that end from its frame.
    void ClearConnectedId(BOOL bEnd);

    TLStoredRecord m_linkRecord;
};
