// The image store of the document file: documents hold no pictures, so every save writes one empty
// record into the "Image Stack" stream, and no load reads it.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

class TLImageStack : public CObject {
  public:
    TLImageStack();
    ~TLImageStack() override;
    TLImageStack(const TLImageStack&) = delete;
    TLImageStack& operator=(const TLImageStack&) = delete;

    // Storing writes record 0x11011800 with the zeroed fixed part; loading does nothing.
    void Serialize(CArchive& ar) override;

    BYTE* m_pBlock;     // the 4-byte fixed part, all zero
    CObArray m_images;  // empty: nothing fills it
};
