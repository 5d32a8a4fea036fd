/*
 * Provides the task allocator over malloc and free, and fills the STATSTG that storages and
 * streams return from Stat.
 */
#include <cstdlib>
#include <cstring>

#include "platform/ole/stg_storage.h"

LPVOID CoTaskMemAlloc(size_t cb) {
    return malloc(cb);
}

void CoTaskMemFree(LPVOID pv) {
    free(pv);
}

HRESULT StgFillStat(STATSTG* pstatstg, std::u16string_view strName, DWORD type, ULONGLONG cbSize,
                    DWORD grfMode, DWORD grfStatFlag) {
    if (!pstatstg) return STG_E_INVALIDPOINTER;
    if (grfStatFlag != STATFLAG_DEFAULT && grfStatFlag != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
    // Zeroing first leaves pwcsName null when the name is not wanted or cannot be allocated.
    memset(pstatstg, 0, sizeof(*pstatstg));
    if (grfStatFlag == STATFLAG_DEFAULT) {
        // The extra unit holds the terminator: a 5-character name takes 6 OLECHARs, which the
        // caller releases with CoTaskMemFree.
        auto pwcsName = (LPOLESTR)CoTaskMemAlloc((strName.size() + 1) * sizeof(OLECHAR));
        if (!pwcsName) return STG_E_INSUFFICIENTMEMORY;
        std::copy(strName.begin(), strName.end(), pwcsName);
        pwcsName[strName.size()] = 0;
        pstatstg->pwcsName = pwcsName;
    }
    pstatstg->type = type;
    pstatstg->cbSize.QuadPart = cbSize;
    pstatstg->grfMode = grfMode;
    return S_OK;
}
