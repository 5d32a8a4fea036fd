/*
 * Throws COleException by value, so handlers catch a reference, not a pointer.
 */
#include "platform/afx/ole_exception.h"

IMPLEMENT_DYNAMIC(COleException, CException)

void AfxThrowOleException(HRESULT sc) {
    throw COleException(sc);
}
