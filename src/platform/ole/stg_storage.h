// A storage of a compound file: the root or one of the storages below it.
#pragma once

#include "platform/ole/docfile.h"
#include "platform/ole/storage.h"

class CStgStorage : public IStorage {
  public:
    CStgStorage(DocfilePtr pDoc, CStgNode* pNode, DWORD grfMode);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                         IStream** ppstm) override;
    HRESULT OpenStream(LPCOLESTR pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                       IStream** ppstm) override;
    HRESULT CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                          IStorage** ppstg) override;
    HRESULT OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                        DWORD reserved, IStorage** ppstg) override;
    HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override;
    HRESULT DestroyElement(LPCOLESTR pwcsName) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  private:
    ~CStgStorage() override = default;
    bool IsRoot() const { return m_pNode == &m_pDoc->m_root; }
    bool CanWrite() const { return (m_grfMode & 3) != STGM_READ; }
    // Common checks of a name and an element mode; STGM_CREATE only where bCreate.
    HRESULT CheckElement(LPCOLESTR pwcsName, DWORD grfMode, bool bCreate) const;
    // Makes room for a new element: replaces an existing one when grfMode has STGM_CREATE.
    HRESULT PrepareCreate(LPCOLESTR pwcsName, DWORD grfMode, bool bStorage);
    HRESULT Open(LPCOLESTR pwcsName, DWORD grfMode, bool bStorage, CStgNode*& pNode) const;

    ULONG m_cRef = 1;
    DocfilePtr m_pDoc;
    CStgNode* m_pNode;
    DWORD m_grfMode;
};

// Fills a STATSTG for an element; the name is allocated with CoTaskMemAlloc unless
// STATFLAG_NONAME is given.
HRESULT StgFillStat(STATSTG* pstatstg, std::u16string_view strName, DWORD type, ULONGLONG cbSize,
                    DWORD grfMode, DWORD grfStatFlag);
