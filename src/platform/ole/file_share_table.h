// Sharing modes of the compound files this process has open, so that an exclusive open really is.
#pragma once

#include <string>

#include "platform/ole/ole_types.h"

class CFileShareLock {
  public:
    CFileShareLock() = default;
    CFileShareLock(const CFileShareLock&) = delete;
    CFileShareLock& operator=(const CFileShareLock&) = delete;
    ~CFileShareLock() { Unlock(); }

    // STG_E_SHAREVIOLATION when the access or sharing of grfMode clashes with an open of the same
    // file (by resolved path).
    HRESULT Lock(const std::string& strPath, DWORD grfMode);
    void Unlock();
    bool IsLocked() const { return !m_strPath.empty(); }

  private:
    std::string m_strPath;
    DWORD m_grfMode = 0;
};
