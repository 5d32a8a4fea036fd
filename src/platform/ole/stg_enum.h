// Enumerates the elements a storage held when the enumerator was made.
#pragma once

#include <string>
#include <vector>

#include "platform/ole/storage.h"

// A copy of what is reported about one element, so enumerating does not touch the tree.
struct StgEnumItem {
    std::u16string strName;
    DWORD type;
    ULONGLONG cbSize;
};

class CStgEnum : public IEnumSTATSTG {
  public:
    CStgEnum(std::vector<StgEnumItem> items, size_t nNext = 0) : m_items(std::move(items)), m_nNext(nNext) {}

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumSTATSTG** ppenum) override;

  private:
    // Private, so that outside code has to let go through Release.
    ~CStgEnum() override = default;

    // Starts at one: whoever creates the enumerator owns the first reference.
    ULONG m_cRef = 1;
    std::vector<StgEnumItem> m_items;
    // Index of the next item to return, equal to m_items.size() at the end.
    size_t m_nNext;
};
