// The embedded-object item, record 0x11011400 with a 64-byte fixed part. This system does not keep
// embedded objects: the frame reader reads the item and drops it. The writer of converted documents
// stores an item with its own storage, which goes into the document file as the sub-storage
// "Embedding <item number>".
#pragma once

#include "platform/afx/object.h"
#include "platform/ole/storage.h"
#include "platform/win/types.h"

// The root storage of the converted document being written, where items create their
// sub-storages; null when no such write is under way. The converted-document writer sets it.
extern IStorage* g_pSaveStorage;

class TLOleItem : public CObject {
  public:
    static const DWORD ITEM_DATA_SIZE = 64;

    TLOleItem() = default;
    // Frees the item data and the extra block when owned, and releases the item storage.
    ~TLOleItem() override;
    TLOleItem(const TLOleItem&) = delete;
    TLOleItem& operator=(const TLOleItem&) = delete;

    // Loading reads the record and keeps its fixed part as the item data (a failed read throws
    // CUserException without a message); the sub-storage is not opened.
    // Storing writes the record when the item has data, then creates the sub-storage
    // "Embedding <n>" in g_pSaveStorage (replacing one of that name), copies the item storage into
    // it, releases the item storage and commits the sub-storage. A storage call that fails throws
    // COleException; the item then keeps its storage.
    void Serialize(CArchive& ar) override;

    // The 32-bit value at offset 4 of the item data, 0 without data.
    DWORD GetItemNumber() const;

    BYTE* m_pItemData = nullptr;          // ITEM_DATA_SIZE bytes or more, owned (malloc)
    IStorage* m_lpItemStorage = nullptr;  // the object's own storage, one reference owned
    DWORD m_dwReserved = 0;
    BOOL m_bOwnsExtra = FALSE;
    void* m_pExtra = nullptr;  // freed with the item when m_bOwnsExtra (malloc)

  private:
    void StoreEmbedding();
};

// The interface I of an object with a reference of its own, or null when the object is null or does
// not provide I. The platform's interfaces are told apart by their types, not by interface ids.
template <class I>
I* QueryInterfaceOrNull(IUnknown* pUnknown) {
    I* pInterface = dynamic_cast<I*>(pUnknown);
    if (pInterface) pInterface->AddRef();
    return pInterface;
}
