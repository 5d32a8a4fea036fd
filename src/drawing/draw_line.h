// The line drawing object, as far as the note and header/footer settings need it: a default line
// that stores and loads its records as the separator line after the settings record.
//
// Minimal for now: the line keeps the records of its attribute set (pen, fill, shadow), its object
// record and its two arrow heads as read, without interpreting them; geometry, drawing and the rest
// of the drawing-object family come with the drawing objects.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

class TLDrawLine : public CObject {
    DECLARE_SERIAL(TLDrawLine)
  public:
    // A line with the default pen, fill, shadow and arrow heads.
    TLDrawLine();
    ~TLDrawLine() override;

    // The attribute set (corner radius, pen, fill, shadow), the object record, the start and the end
    // arrow, in this order.
    void Serialize(CArchive& ar) override;

    struct RawRecord {
        DWORD tag;
        std::vector<BYTE> body;
        std::vector<BYTE> extra;
    };
    static const int kRecordCount = 7;
    RawRecord m_records[kRecordCount];
};
