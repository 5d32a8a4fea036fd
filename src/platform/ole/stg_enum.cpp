/*
 * Walks a fixed list of elements with a single position that Next and Skip advance and Reset
 * rewinds. The object is reference counted and deletes itself on the last Release.
 */
#include "platform/ole/stg_enum.h"

#include "platform/ole/stg_storage.h"

ULONG CStgEnum::AddRef() {
    return ++m_cRef;
}

ULONG CStgEnum::Release() {
    ULONG cRef = --m_cRef;
    if (cRef == 0) delete this;
    return cRef;
}

HRESULT CStgEnum::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
    if (pceltFetched) *pceltFetched = 0;
    // Without a count the caller could not tell how many of several items were filled in.
    if (!rgelt || (celt > 1 && !pceltFetched)) return STG_E_INVALIDPOINTER;
    ULONG nFetched = 0;
    while (nFetched < celt && m_nNext < m_items.size()) {
        const StgEnumItem& item = m_items[m_nNext];
        HRESULT hr =
            StgFillStat(&rgelt[nFetched], item.strName, item.type, item.cbSize, STGM_READ, STATFLAG_DEFAULT);
        if (FAILED(hr)) {
            // A failure undoes the whole call: if the third item fails, the position goes back by
            // two and the two names already handed out are freed.
            m_nNext -= nFetched;
            while (nFetched > 0) CoTaskMemFree(rgelt[--nFetched].pwcsName);
            return hr;
        }
        nFetched++;
        m_nNext++;
    }
    if (pceltFetched) *pceltFetched = nFetched;
    // With two items left and celt 4, two are returned with S_FALSE.
    return nFetched == celt ? S_OK : S_FALSE;
}

HRESULT CStgEnum::Skip(ULONG celt) {
    size_t nLeft = m_items.size() - m_nNext;
    // Clamped so that the position never passes the end, which keeps the subtraction above from
    // wrapping.
    m_nNext += std::min<size_t>(celt, nLeft);
    return celt <= nLeft ? S_OK : S_FALSE;
}

HRESULT CStgEnum::Reset() {
    m_nNext = 0;
    return S_OK;
}

HRESULT CStgEnum::Clone(IEnumSTATSTG** ppenum) {
    if (!ppenum) return STG_E_INVALIDPOINTER;
    *ppenum = new CStgEnum(m_items, m_nNext);
    return S_OK;
}
