// The table of kernel object handles (files, processes) that CloseHandle closes.
#pragma once

#include <memory>

#include "platform/win/types.h"

// An object behind a handle; it lets go of what it holds when the last reference goes.
class CKernelObject {
  public:
    virtual ~CKernelObject() = default;
};

// A new handle for the object; never NULL nor INVALID_HANDLE_VALUE.
HANDLE AllocKernelHandle(std::shared_ptr<CKernelObject> pObject);
// The object behind the handle, or null for a handle that is not open.
std::shared_ptr<CKernelObject> LookupKernelHandle(HANDLE hObject);

template <class T>
std::shared_ptr<T> LookupKernelHandleAs(HANDLE hObject) {
    return std::dynamic_pointer_cast<T>(LookupKernelHandle(hObject));
}

// FALSE with ERROR_INVALID_HANDLE for a handle that is not open.
BOOL CloseHandle(HANDLE hObject);
