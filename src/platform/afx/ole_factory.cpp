/*
 * Counts application locks and makes objects from a factory's run-time class. The count and the
 * factories are independent: creating an object takes no lock.
 */
#include "platform/afx/ole_factory.h"

namespace {

LONG g_nOleLockCount = 0;

}  // namespace

void AfxOleLockApp() {
    ++g_nOleLockCount;
}

void AfxOleUnlockApp() {
    // A surplus unlock leaves the count at zero.
    if (g_nOleLockCount > 0) --g_nOleLockCount;
}

LONG AfxOleGetLockCount() {
    return g_nOleLockCount;
}

COleObjectFactory::COleObjectFactory(const CLSID& clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCWSTR lpszProgID)
    : m_clsid(clsid),
      m_pRuntimeClass(pRuntimeClass),
      m_bMultiInstance(bMultiInstance),
      m_lpszProgID(lpszProgID) {}

CCmdTarget* COleObjectFactory::CreateObject() {
    // The derivation test is what makes the downcast below valid.
    if (!m_pRuntimeClass || !m_pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget))) return nullptr;
    return static_cast<CCmdTarget*>(m_pRuntimeClass->CreateObject());
}
