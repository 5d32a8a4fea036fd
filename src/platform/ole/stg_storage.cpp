/*
 * Implements storages as reference-counted handles onto nodes of a document's in-memory tree.
 * Creating an element runs PrepareCreate, which checks name and mode and clears away an element
 * being replaced, then adds and counts a node and wraps it in a new handle; opening wraps an
 * existing closed node instead. Handles share the document, hold raw node pointers and mark their
 * node open, so removal first makes sure that nothing in the subtree is in use. Changes to the
 * tree are reported through Touch, and writing the file is left to the root's Commit.
 */
#include "platform/ole/stg_storage.h"

#include "platform/ole/stg_enum.h"
#include "platform/ole/stg_stream.h"

namespace {

constexpr DWORD kStgStorageAccessMask = 3;
constexpr DWORD kStgStorageShareMask = 0x70;

// The list ends with a null pointer, and a null list excludes nothing. Names compare folded, as
// they do in the tree.
bool IsExcluded(SNB snbExclude, const std::u16string& strName) {
    for (; snbExclude && *snbExclude; snbExclude++)
        if (StgUpperName(*snbExclude) == StgUpperName(strName)) return true;
    return false;
}

// The root has no parent and so has depth 0; a storage directly below it has depth 1.
size_t Depth(const CStgNode* pNode) {
    size_t nDepth = 0;
    for (; pNode->m_pParent; pNode = pNode->m_pParent) nDepth++;
    return nDepth;
}

// Copies the elements of a storage, through the destination's own interface.
HRESULT CopyElements(const CStgNode& source, SNB snbExclude, IStorage* pDest) {
    for (const auto& [strKey, pChild] : source.m_children) {
        if (IsExcluded(snbExclude, pChild->m_strName)) continue;
        const DWORD grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        HRESULT hr;
        if (pChild->m_bStorage) {
            // A storage of the same name in the destination receives the elements: they merge.
            IStorage* pStorage = nullptr;
            hr = pDest->OpenStorage(pChild->m_strName.c_str(), nullptr, grfMode, nullptr, 0, &pStorage);
            // Our own OpenStorage also gives this result when the name belongs to a stream;
            // STGM_CREATE then replaces that stream with a storage.
            if (hr == STG_E_FILENOTFOUND)
                hr = pDest->CreateStorage(pChild->m_strName.c_str(), grfMode | STGM_CREATE, 0, 0, &pStorage);
            if (SUCCEEDED(hr)) {
                // Exclusions apply to the top level only, so an excluded name is still copied when
                // it occurs deeper down.
                hr = CopyElements(*pChild, nullptr, pStorage);
                pStorage->Release();
            }
        } else {
            IStream* pStream = nullptr;
            // STGM_CREATE replaces an element of the same name instead of merging with it, and in
            // our own storages that holds even for a whole storage, as long as nothing in it is
            // open.
            hr = pDest->CreateStream(pChild->m_strName.c_str(), grfMode | STGM_CREATE, 0, 0, &pStream);
            if (SUCCEEDED(hr)) {
                hr = pStream->Write(pChild->m_data.data(), (ULONG)pChild->m_data.size(), nullptr);
                pStream->Release();
            }
        }
        // The first failure ends the copy; elements already copied stay in the destination.
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

}  // namespace

CStgStorage::CStgStorage(DocfilePtr pDoc, CStgNode* pNode, DWORD grfMode)
    : m_pDoc(std::move(pDoc)), m_pNode(pNode), m_grfMode(grfMode) {
    m_pNode->m_bOpen = true;
}

ULONG CStgStorage::AddRef() {
    return ++m_cRef;
}

ULONG CStgStorage::Release() {
    ULONG cRef = --m_cRef;
    if (cRef == 0) {
        // The node lives in the document's tree, so the flag is cleared and the root closed while
        // m_pDoc still holds the document. Deleting this object gives up that hold, and handles
        // below that are still out keep the document alive through their own.
        m_pNode->m_bOpen = false;
        if (IsRoot()) m_pDoc->Close();
        delete this;
    }
    return cRef;
}

HRESULT CStgStorage::CheckElement(LPCOLESTR pwcsName, DWORD grfMode, bool bCreate) const {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!pwcsName) return STG_E_INVALIDPOINTER;
    if (!StgIsValidName(pwcsName)) return STG_E_INVALIDNAME;
    // Elements open directly and exclusively; nothing else is supported.
    DWORD grfAllowed = kStgStorageAccessMask | kStgStorageShareMask | (bCreate ? STGM_CREATE : 0);
    // Both access bits together name no access mode, and sharing must be exactly exclusive:
    // STGM_READWRITE | STGM_SHARE_EXCLUSIVE passes, while leaving out the share bits fails.
    if ((grfMode & ~grfAllowed) || (grfMode & kStgStorageAccessMask) == kStgStorageAccessMask ||
        (grfMode & kStgStorageShareMask) != STGM_SHARE_EXCLUSIVE)
        return STG_E_INVALIDFLAG;
    // An element cannot be opened for more than its storage allows: a read-only storage hands out
    // read-only elements.
    if ((grfMode & kStgStorageAccessMask) != STGM_READ && !CanWrite()) return STG_E_ACCESSDENIED;
    return S_OK;
}

HRESULT CStgStorage::PrepareCreate(LPCOLESTR pwcsName, DWORD grfMode, bool bStorage) {
    HRESULT hr = CheckElement(pwcsName, grfMode, true);
    if (FAILED(hr)) return hr;
    // CheckElement lets a read-only element mode through on a read-only storage, but creating
    // changes the tree whatever the new element's mode is.
    if (!CanWrite()) return STG_E_ACCESSDENIED;
    // The new storage lies one level below this one: at depth 63 it may still be created, at depth
    // 64 it may not.
    if (bStorage && Depth(m_pNode) + 1 > STG_MAX_DEPTH) return STG_E_INVALIDFUNCTION;
    if (CStgNode* pOld = m_pNode->Find(pwcsName)) {
        if (!(grfMode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
        if (pOld->IsInUse()) return STG_E_ACCESSDENIED;
        // Counted before Remove destroys the subtree: replacing a storage that holds three streams
        // takes 4 off the total.
        m_pDoc->m_nElements -= 1 + pOld->CountBelow();
        m_pNode->Remove(pOld);
        m_pDoc->Touch();
    }
    // Tested after the removal, so that replacing an element still works in a full document: 4096
    // drops to 4095 and leaves room for the new one.
    if (m_pDoc->m_nElements >= STG_MAX_ELEMENTS) return STG_E_MEDIUMFULL;
    return S_OK;
}

HRESULT CStgStorage::Open(LPCOLESTR pwcsName, DWORD grfMode, bool bStorage, CStgNode*& pNode) const {
    HRESULT hr = CheckElement(pwcsName, grfMode, false);
    if (FAILED(hr)) return hr;
    pNode = m_pNode->Find(pwcsName);
    // An element of the other kind counts as not found, so a stream's name cannot be opened as a
    // storage.
    if (!pNode || pNode->m_bStorage != bStorage) return STG_E_FILENOTFOUND;
    // The program relies on an element being open once at a time.
    if (pNode->m_bOpen) return STG_E_ACCESSDENIED;
    return S_OK;
}

HRESULT CStgStorage::CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                  IStream** ppstm) {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
    HRESULT hr = PrepareCreate(pwcsName, grfMode, false);
    if (FAILED(hr)) return hr;
    // PrepareCreate has left the name free, so Add finds no duplicate and does not return null
    // here.
    CStgNode* pNode = m_pNode->Add(std::make_unique<CStgNode>(pwcsName, false));
    m_pDoc->m_nElements++;
    m_pDoc->Touch();
    *ppstm = new CStgStream(m_pDoc, pNode, grfMode & ~STGM_CREATE);
    return S_OK;
}

HRESULT CStgStorage::OpenStream(LPCOLESTR pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                                IStream** ppstm) {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
    CStgNode* pNode;
    HRESULT hr = Open(pwcsName, grfMode, false, pNode);
    if (FAILED(hr)) return hr;
    *ppstm = new CStgStream(m_pDoc, pNode, grfMode);
    return S_OK;
}

HRESULT CStgStorage::CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                   IStorage** ppstg) {
    if (!ppstg) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
    HRESULT hr = PrepareCreate(pwcsName, grfMode, true);
    if (FAILED(hr)) return hr;
    CStgNode* pNode = m_pNode->Add(std::make_unique<CStgNode>(pwcsName, true));
    m_pDoc->m_nElements++;
    m_pDoc->Touch();
    *ppstg = new CStgStorage(m_pDoc, pNode, grfMode & ~STGM_CREATE);
    return S_OK;
}

HRESULT CStgStorage::OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                                 DWORD reserved, IStorage** ppstg) {
    if (!ppstg) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    // Priority storages and exclusion on opening are not supported, so these arguments must be
    // null.
    if (pstgPriority || snbExclude || reserved) return STG_E_INVALIDPARAMETER;
    CStgNode* pNode;
    HRESULT hr = Open(pwcsName, grfMode, true, pNode);
    if (FAILED(hr)) return hr;
    *ppstg = new CStgStorage(m_pDoc, pNode, grfMode);
    return S_OK;
}

HRESULT CStgStorage::CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!pstgDest) return STG_E_INVALIDPOINTER;
    if (ciidExclude || rgiidExclude) return STG_E_INVALIDPARAMETER;
    // Running out of memory anywhere in the clone or the copy becomes a result code here instead
    // of an exception that reaches the caller.
    try {
        // Copy from a snapshot, so that copying into our own tree sees it as it was.
        std::unique_ptr<CStgNode> pSnapshot = m_pNode->Clone();
        return CopyElements(*pSnapshot, snbExclude, pstgDest);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

HRESULT CStgStorage::Commit(DWORD grfCommitFlags) {
    // The document makes its own checks for the root; those below serve nested storages.
    if (IsRoot()) return m_pDoc->Commit(grfCommitFlags);
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (grfCommitFlags & ~0xFu) return STG_E_INVALIDFLAG;
    // A storage below the root has nothing of its own to write: the root's commit writes the file.
    return CanWrite() ? S_OK : STG_E_ACCESSDENIED;
}

HRESULT CStgStorage::EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) {
    if (!ppenum) return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (reserved1 || reserved2 || reserved3) return STG_E_INVALIDPARAMETER;
    // The enumerator receives copies of names, kinds and sizes in the tree's order, not pointers
    // to nodes, so an element may be destroyed while an enumerator exists.
    try {
        std::vector<StgEnumItem> items;
        items.reserve(m_pNode->m_children.size());
        for (const auto& [strKey, pChild] : m_pNode->m_children)
            items.push_back({pChild->m_strName,
                             pChild->m_bStorage ? (DWORD)STGTY_STORAGE : (DWORD)STGTY_STREAM,
                             pChild->m_data.size()});
        *ppenum = new CStgEnum(std::move(items));
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}

HRESULT CStgStorage::DestroyElement(LPCOLESTR pwcsName) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    if (!pwcsName) return STG_E_INVALIDPOINTER;
    if (!StgIsValidName(pwcsName)) return STG_E_INVALIDNAME;
    if (!CanWrite()) return STG_E_ACCESSDENIED;
    CStgNode* pNode = m_pNode->Find(pwcsName);
    if (!pNode) return STG_E_FILENOTFOUND;
    // Open handles keep raw pointers to their nodes, so removing a subtree with one open anywhere
    // inside would leave that handle dangling.
    if (pNode->IsInUse()) return STG_E_ACCESSDENIED;
    m_pDoc->m_nElements -= 1 + pNode->CountBelow();
    m_pNode->Remove(pNode);
    m_pDoc->Touch();
    return S_OK;
}

HRESULT CStgStorage::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (m_pDoc->m_bReverted) return STG_E_REVERTED;
    // The root is named by its file, as it was given.
    const std::u16string& strName = IsRoot() ? m_pDoc->m_strName : m_pNode->m_strName;
    return StgFillStat(pstatstg, strName, STGTY_STORAGE, 0, m_grfMode, grfStatFlag);
}
