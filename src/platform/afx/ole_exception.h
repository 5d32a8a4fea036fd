// The exception of a failed structured-storage call.
#pragma once

#include "platform/afx/exceptions.h"
#include "platform/win/types.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
  public:
    explicit COleException(HRESULT sc = S_OK) : m_sc(sc) {}

    HRESULT m_sc;  // the call's result code
};

[[noreturn]] void AfxThrowOleException(HRESULT sc);
