// A stream of a compound file; its bytes live in the storage's tree.
#pragma once

#include "platform/ole/docfile.h"
#include "platform/ole/storage.h"

// Streams of a version 3 file stay below 2 GB.
#define STG_MAX_STREAM_SIZE 0x7FFFFFFFu

class CStgStream : public IStream {
  public:
    CStgStream(DocfilePtr pDoc, CStgNode* pNode, DWORD grfMode);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  private:
    ~CStgStream() override = default;
    bool CanRead() const { return (m_grfMode & 3) != STGM_WRITE; }
    bool CanWrite() const { return (m_grfMode & 3) != STGM_READ; }

    ULONG m_cRef = 1;
    DocfilePtr m_pDoc;
    CStgNode* m_pNode;
    DWORD m_grfMode;
    ULONGLONG m_nPos = 0;
};
