#include <memory>
#include <mutex>

#include "platform/ole/compound_file.h"
#include "platform/ole/compound_file_check.h"
#include "platform/ole/glib_messages.h"
#include "platform/ole/gsf_library.h"

void StgInitGsf() {
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        StgRouteGLibMessages();
        if (const GsfLibrary* gsf = GsfLoad()) gsf->init();
    });
}

HRESULT CompoundFileRead(const std::vector<BYTE>& bytes, CStgNode& root, size_t& nElements) {
    try {
        // The check follows every chain and walks the whole tree: what it accepts is read straight
        // from the bytes.
        CfbDirectory dir;
        HRESULT hr = CompoundFileCheck(bytes.data(), bytes.size(), dir);
        if (FAILED(hr)) return hr;
        std::vector<std::pair<uint32_t, CStgNode*>> pending{{0u, &root}};
        while (!pending.empty()) {
            const auto [nEntry, pNode] = pending.back();
            pending.pop_back();
            for (uint32_t nChild : dir[nEntry].children) {
                const CfbEntry& child = dir[nChild];
                auto pChild = std::make_unique<CStgNode>(child.strName, child.bStorage);
                if (!child.bStorage) CompoundFileStreamBytes(bytes.data(), dir, child, pChild->m_data);
                CStgNode* pAdded = pNode->Add(std::move(pChild));
                // Two names that differ only in case cannot both be opened.
                if (!pAdded) return STG_E_DOCFILECORRUPT;
                if (child.bStorage) pending.emplace_back(nChild, pAdded);
            }
        }
        nElements = root.CountBelow();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}
