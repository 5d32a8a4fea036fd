// The class library's OLE object factory as far as a program without an OLE system carries one: it
// keeps its class id, ProgID and class and can make objects, but is never registered with the
// system. The application's OLE lock count goes with it.
#pragma once

#include "platform/afx/cmd_target.h"
#include "platform/ole/ole_types.h"

// Raises and lowers the count of objects that keep the application alive for OLE clients.
void AfxOleLockApp();
void AfxOleUnlockApp();
LONG AfxOleGetLockCount();

class COleObjectFactory : public CCmdTarget {
  public:
    COleObjectFactory(const CLSID& clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                      LPCWSTR lpszProgID);

    const CLSID& GetClassID() const { return m_clsid; }
    LPCWSTR GetProgID() const { return m_lpszProgID; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }
    // Always FALSE: there is no system to register with.
    BOOL IsRegistered() const { return FALSE; }
    // A new object of the factory's class, as a client's request would make it; nullptr when the
    // class cannot be made dynamically.
    CCmdTarget* CreateObject();

  protected:
    CLSID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    BOOL m_bMultiInstance;
    LPCWSTR m_lpszProgID;
};
