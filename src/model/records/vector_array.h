// The page origins of an operation context: owned {x, y} vectors in twips, addressed from 1.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/arrays.h"
#include "platform/win/types.h"

struct TLVector {
    LONG x;
    LONG y;
};

class TLVectorArray : public CPtrArray {
    DECLARE_SERIAL(TLVectorArray)
  public:
    // One vector (57, 57): 1 mm by 1 mm.
    TLVectorArray();
    ~TLVectorArray() override;
    TLVectorArray(const TLVectorArray&) = delete;
    TLVectorArray& operator=(const TLVectorArray&) = delete;

    void Serialize(CArchive& ar) override;

    // Element n for 1 <= n <= count, else nullptr.
    TLVector* GetAt(int n) const;
    void AddVector(LONG x, LONG y);
    void RemoveAll();
    // Deletes the vectors first .. first + count - 1; nothing when first is out of range.
    void RemoveRange(int first, int count);
    void CopyFrom(const TLVectorArray& src);
};
