// The page origins of an operation context: owned {x, y} vectors in twips, addressed from 1.
#pragma once

#include <cstdint>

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

    // Element n for 1 <= n <= count, else nullptr. Vectors change only through the members below.
    const TLVector* GetAt(int n) const;
    // Sets element n; nothing when n is out of range.
    void SetVector(int n, LONG x, LONG y);
    void AddVector(LONG x, LONG y);
    void RemoveAll();
    // Deletes the vectors first .. first + count - 1; nothing when first is out of range.
    void RemoveRange(int first, int count);
    // Nothing to do when this array already holds what src holds (their stamps are equal).
    void CopyFrom(const TLVectorArray& src);

    // Arrays with equal stamps hold equal vectors: every change gives the array a stamp no array had
    // before, and a copy takes its source's.
    uint64_t GetStamp() const { return m_nStamp; }

  private:
    void TakeNewStamp();

    // The pointer array's own changers would go round the stamp.
    using CPtrArray::Add;
    using CPtrArray::Append;
    using CPtrArray::Copy;
    using CPtrArray::ElementAt;
    using CPtrArray::GetData;
    using CPtrArray::InsertAt;
    using CPtrArray::RemoveAt;
    using CPtrArray::SetAt;
    using CPtrArray::SetAtGrow;
    using CPtrArray::SetSize;
    using CPtrArray::operator[];

    uint64_t m_nStamp = 0;
};
