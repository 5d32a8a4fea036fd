// CArray: the class library's growable array, with its growth rule: the storage grows by the
// array's grow-by, or, when that is 0 or negative, by an eighth of the size (at least 4, at most 1024
// elements). The storage is a vector unless a class of elements brings one of its own with the same
// members.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/exceptions.h"
#include "platform/afx/object.h"

template <class TYPE, class ARG_TYPE = const TYPE&, class STORE = std::vector<TYPE>>
class CArray : public CObject {
  public:
    CArray() = default;

    INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    INT_PTR GetAllocSize() const { return INT_PTR(m_data.capacity()); }
    INT_PTR GetGrowBy() const { return m_nGrowBy; }

    // A grow-by of -1 leaves the array's grow-by as it is.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) AfxThrowInvalidArgException();
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            STORE().swap(m_data);
            return;
        }
        if (size_t(nNewSize) > m_data.capacity()) {
            INT_PTR grow = m_nGrowBy > 0 ? m_nGrowBy : DefaultGrowBy(GetSize());
            INT_PTR newMax = m_data.empty() ? grow : GetAllocSize() + grow;
            m_data.reserve(size_t(newMax > nNewSize ? newMax : nNewSize));
        }
        m_data.resize(size_t(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[CheckIndex(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[CheckIndex(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[CheckIndex(nIndex)]; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return ElementAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0) AfxThrowInvalidArgException();
        if (nIndex >= GetSize()) SetSize(nIndex + 1, -1);
        m_data[size_t(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement) {
        INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src) {
        INT_PTR nOldSize = GetSize();
        std::vector<TYPE> copy(src.m_data.begin(), src.m_data.end());  // src may be this array
        SetSize(nOldSize + INT_PTR(copy.size()), -1);
        for (size_t i = 0; i < copy.size(); ++i) m_data[size_t(nOldSize) + i] = copy[i];
        return nOldSize;
    }
    void Copy(const CArray& src) {
        if (this == &src) return;
        SetSize(src.GetSize(), -1);
        for (size_t i = 0; i < src.m_data.size(); ++i) m_data[i] = src.m_data[i];
    }

    // Inserting past the end grows the array first, as SetAtGrow does.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
        TYPE value = newElement;  // the element may live in this array
        if (nIndex >= GetSize()) {
            SetSize(nIndex + nCount, -1);
        } else {
            INT_PTR nOldSize = GetSize();
            SetSize(nOldSize + nCount, -1);
            // Elements that copy as bytes move up in one piece: a line's nodes take a character
            // typed into their middle at every keystroke.
            TYPE* data = m_data.data();
            if constexpr (std::is_trivially_copyable_v<TYPE>) {
                std::memmove(static_cast<void*>(data + nIndex + nCount), data + nIndex,
                             size_t(nOldSize - nIndex) * sizeof(TYPE));
            } else {
                for (INT_PTR i = nOldSize; i-- > nIndex;) data[i + nCount] = std::move(data[i]);
            }
        }
        for (INT_PTR i = nIndex; i < nIndex + nCount; ++i) m_data[size_t(i)] = value;
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
        std::vector<TYPE> copy(pNewArray->m_data.begin(), pNewArray->m_data.end());
        if (copy.empty()) return;
        InsertAt(nStartIndex, copy[0], INT_PTR(copy.size()));
        for (size_t i = 0; i < copy.size(); ++i) m_data[size_t(nStartIndex) + i] = copy[i];
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

  protected:
    // An eighth of the size, at least 4 and at most 1024 elements.
    static INT_PTR DefaultGrowBy(INT_PTR nSize) {
        INT_PTR grow = nSize / 8;
        return grow < 4 ? 4 : grow > 1024 ? 1024 : grow;
    }
    size_t CheckIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
        return size_t(nIndex);
    }

    STORE m_data;
    INT_PTR m_nGrowBy = 0;
};
