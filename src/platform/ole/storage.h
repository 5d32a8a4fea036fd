// Structured storage: compound files made of storages and streams, with the platform's interfaces.
//
// A storage keeps its whole tree in memory. Commit on the root writes a complete new file next to the
// old one and renames it over the old one, so a failed commit leaves the previous file as it was;
// what was not committed is gone when the root is released. Elements open exclusively: a stream or
// storage that is open cannot be opened a second time.
#pragma once

#include "platform/ole/ole_types.h"

struct IUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IUnknown() = default;
};

struct IStream : IUnknown {
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
    // Streams write through to their storage; this only checks that the stream is still usable.
    virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
};

struct IEnumSTATSTG : IUnknown {
    virtual HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumSTATSTG** ppenum) = 0;
};

struct IStorage : IUnknown {
    virtual HRESULT CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                 IStream** ppstm) = 0;
    virtual HRESULT OpenStream(LPCOLESTR pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                               IStream** ppstm) = 0;
    virtual HRESULT CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                  IStorage** ppstg) = 0;
    virtual HRESULT OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                                DWORD reserved, IStorage** ppstg) = 0;
    // Copies every element into pstgDest, merging into storages of the same name there. Elements
    // named in snbExclude are left out; exclusion by interface is not supported.
    virtual HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                           IStorage* pstgDest) = 0;
    virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
    virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                                 IEnumSTATSTG** ppenum) = 0;
    virtual HRESULT DestroyElement(LPCOLESTR pwcsName) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
};

// Creates a compound file. Modes: STGM_READWRITE (or STGM_WRITE) with STGM_SHARE_EXCLUSIVE, and
// STGM_CREATE to replace an existing file or STGM_CONVERT to keep its bytes in the stream
// "\1CONTENTS" (the result is then STG_S_CONVERTED). With no name the storage lives in memory only
// and leaves nothing behind; STGM_DELETEONRELEASE removes a named file on the last release.
HRESULT StgCreateDocfile(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen);

// Opens a compound file: STGM_READWRITE with STGM_SHARE_EXCLUSIVE, or STGM_READ with
// STGM_SHARE_DENY_WRITE or STGM_SHARE_EXCLUSIVE. Sharing is enforced among the storages of this
// process. A file that is not a compound file gives STG_E_FILEALREADYEXISTS, a damaged one
// STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT.
HRESULT StgOpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                       DWORD reserved, IStorage** ppstgOpen);
