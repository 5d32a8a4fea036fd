#include <gsf/gsf.h>

#include <map>
#include <mutex>

#include "platform/ole/compound_file.h"
#include "platform/ole/compound_file_check.h"
#include "platform/ole/glib_messages.h"
#include "platform/win/utf.h"

void StgInitGsf() {
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        StgRouteGLibMessages();
        gsf_init();
    });
}

namespace {

struct CompoundFileReaderGObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
typedef std::unique_ptr<GsfInfile, CompoundFileReaderGObjectUnref> InfilePtr;
typedef std::unique_ptr<GsfInput, CompoundFileReaderGObjectUnref> InputPtr;

// libgsf must see the tree the check saw: the same elements, kinds and sizes.
HRESULT ReadStorage(GsfInfile* pInfile, const CfbDirectory& dir, const CfbEntry& entry, CStgNode& node,
                    std::vector<std::pair<InfilePtr, std::pair<uint32_t, CStgNode*>>>& pending) {
    int nChildren = gsf_infile_num_children(pInfile);
    if (nChildren < 0 || (size_t)nChildren != entry.children.size()) return STG_E_DOCFILECORRUPT;
    std::map<std::u16string, uint32_t> byName;
    for (uint32_t nEntry : entry.children) byName.emplace(dir[nEntry].strName, nEntry);
    for (int i = 0; i < nChildren; i++) {
        const char* pszName = gsf_infile_name_by_index(pInfile, i);
        if (!pszName) return STG_E_DOCFILECORRUPT;
        auto it = byName.find(Utf8ToUtf16(pszName));
        if (it == byName.end()) return STG_E_DOCFILECORRUPT;
        const CfbEntry& child = dir[it->second];
        InputPtr pInput(gsf_infile_child_by_index(pInfile, i));
        if (!pInput) return STG_E_DOCFILECORRUPT;
        auto pNode = std::make_unique<CStgNode>(child.strName, child.bStorage);
        if (child.bStorage) {
            if (!GSF_IS_INFILE(pInput.get()) || gsf_infile_num_children(GSF_INFILE(pInput.get())) < 0)
                return STG_E_DOCFILECORRUPT;
        } else {
            if (gsf_input_size(pInput.get()) != (gsf_off_t)child.nSize) return STG_E_DOCFILECORRUPT;
            pNode->m_data.resize(child.nSize);
            if (child.nSize > 0 && !gsf_input_read(pInput.get(), child.nSize, pNode->m_data.data()))
                return STG_E_DOCFILECORRUPT;
        }
        CStgNode* pAdded = node.Add(std::move(pNode));
        // Two names that differ only in case cannot both be opened.
        if (!pAdded) return STG_E_DOCFILECORRUPT;
        if (child.bStorage)
            pending.emplace_back(InfilePtr(GSF_INFILE(pInput.release())), std::make_pair(it->second, pAdded));
    }
    return S_OK;
}

}  // namespace

HRESULT CompoundFileRead(const std::vector<BYTE>& bytes, CStgNode& root, size_t& nElements) {
    try {
        CfbDirectory dir;
        HRESULT hr = CompoundFileCheck(bytes.data(), bytes.size(), dir);
        if (FAILED(hr)) return hr;
        StgInitGsf();
        // The check should leave libgsf nothing to complain about; if it does, the file is damaged.
        CGLibMessageWatch watch;
        InputPtr pSource(gsf_input_memory_new(bytes.data(), (gsf_off_t)bytes.size(), FALSE));
        GError* pError = nullptr;
        InfilePtr pRoot(gsf_infile_msole_new(pSource.get(), &pError));
        if (pError) g_error_free(pError);
        if (!pRoot) return STG_E_DOCFILECORRUPT;

        std::vector<std::pair<InfilePtr, std::pair<uint32_t, CStgNode*>>> pending;
        pending.emplace_back(std::move(pRoot), std::make_pair(0u, &root));
        while (!pending.empty()) {
            auto [pInfile, target] = std::move(pending.back());
            pending.pop_back();
            hr = ReadStorage(pInfile.get(), dir, dir[target.first], *target.second, pending);
            if (FAILED(hr)) return hr;
        }
        if (watch.Warned()) return STG_E_DOCFILECORRUPT;
        nElements = root.CountBelow();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}
