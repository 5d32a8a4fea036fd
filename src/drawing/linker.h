// Connectors between frames as far as frames need them: the drawing-object part and the connector
// record 0x11010a00 kept as stored. Routing and connection belong to the drawing code.
#pragma once

#include "drawing/draw_obj.h"
#include "model/stored_record.h"

class TLLinker : public TLDrawObj {
  public:
    TLLinker() : TLDrawObj(8) {}
    void Serialize(CArchive& ar) override;
    POINT* CopyBendPoints(int* count) const { return CopyPoints(count); }

    TLStoredRecord m_linkRecord;
};
