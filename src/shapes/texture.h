// Text art as far as frames need it: the drawing-object part and its record 0x11010c00 kept as
// stored. The text art itself belongs to the shape-template code.
#pragma once

#include "drawing/draw_obj.h"
#include "model/stored_record.h"

class TLTexture : public TLDrawObj {
  public:
    TLTexture() : TLDrawObj(9) {}
    void Serialize(CArchive& ar) override;

    TLStoredRecord m_artRecord;
};
