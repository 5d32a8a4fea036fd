/*
 * Saves an embedded object in two places: its fixed data as a record in the archive, and its
 * contents as a sub-storage of g_pSaveStorage named by the number within that data. The root
 * storage must therefore be set before an item with data is stored. Loading touches the archive
 * only.
 */
#include "model/document/ole_item.h"

#include <cstdlib>
#include <string>

#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/ole_exception.h"

IStorage* g_pSaveStorage = nullptr;

namespace {

std::u16string EmbeddingName(DWORD number) {
    std::u16string name = u"Embedding ";
    for (char c : std::to_string(number)) name += char16_t(c);
    return name;
}

}  // namespace

TLOleItem::~TLOleItem() {
    std::free(m_pItemData);
    if (m_lpItemStorage) m_lpItemStorage->Release();
    if (m_bOwnsExtra) std::free(m_pExtra);
}

// The number is put together byte by byte, low byte first, whatever the byte order of the machine:
// bytes 44, 1, 0, 0 give 44 + 256 = 300.
DWORD TLOleItem::GetItemNumber() const {
    if (!m_pItemData) return 0;
    const BYTE* p = m_pItemData + 4;
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void TLOleItem::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_OLE_ITEM);
    if (ar.IsLoading()) {
        block.Read(ar, ITEM_DATA_SIZE, 0);
        // The old data is freed only after the read has succeeded. The item then owns the block's
        // body.
        std::free(m_pItemData);
        m_pItemData = block.TakeBody();
        return;
    }
    // Without data the item has no number to name its sub-storage by: nothing is stored.
    if (!m_pItemData) return;
    block.AllocBody(ITEM_DATA_SIZE);
    block.SetBytes(0, m_pItemData, ITEM_DATA_SIZE);
    block.Write(ar);
    StoreEmbedding();
}

void TLOleItem::StoreEmbedding() {
    if (!g_pSaveStorage) AfxThrowOleException(STG_E_INVALIDPOINTER);
    const std::u16string name = EmbeddingName(GetItemNumber());
    IStorage* pSub = nullptr;
    HRESULT hr = g_pSaveStorage->CreateStorage(
        name.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &pSub);
    if (FAILED(hr)) AfxThrowOleException(hr);
    if (m_lpItemStorage) {
        hr = m_lpItemStorage->CopyTo(0, nullptr, nullptr, pSub);
        if (FAILED(hr)) {
            pSub->Release();
            AfxThrowOleException(hr);
        }
        // The copy in the document now stands for the object.
        m_lpItemStorage->Release();
        m_lpItemStorage = nullptr;
    }
    hr = pSub->Commit(STGC_ONLYIFCURRENT);
    // Released before the result is checked, so that a throw leaves no reference behind.
    pSub->Release();
    if (FAILED(hr)) AfxThrowOleException(hr);
}
