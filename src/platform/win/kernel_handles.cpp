/*
 * Maps opaque handle values to shared objects through one process-wide table guarded by its mutex.
 * Allocation stores a reference under a fresh number, lookup hands out a further reference, and
 * closing takes the entry out. An object that a caller has looked up therefore outlives a close
 * until that reference goes too.
 */
#include "platform/win/kernel_handles.h"

#include <map>
#include <mutex>

#include "platform/win/last_error.h"

namespace {

struct HandleTable {
    std::mutex mutex;
    std::map<uintptr_t, std::shared_ptr<CKernelObject>> objects;
    // Multiples of 4 as on the platform, well away from small integers and -1.
    uintptr_t nNext = 0x10000;
};

HandleTable& KernelHandlesTable() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE AllocKernelHandle(std::shared_ptr<CKernelObject> pObject) {
    HandleTable& table = KernelHandlesTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    uintptr_t nHandle = table.nNext;
    // Numbers grow and are not taken back on close, so a stale handle is not found instead of
    // naming a newer object: 0x10000, 0x10004, 0x10008.
    table.nNext += 4;
    table.objects[nHandle] = std::move(pObject);
    return reinterpret_cast<HANDLE>(nHandle);
}

std::shared_ptr<CKernelObject> LookupKernelHandle(HANDLE hObject) {
    HandleTable& table = KernelHandlesTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(hObject));
    return it == table.objects.end() ? nullptr : it->second;
}

BOOL CloseHandle(HANDLE hObject) {
    std::shared_ptr<CKernelObject> pObject;
    {
        HandleTable& table = KernelHandlesTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.objects.find(reinterpret_cast<uintptr_t>(hObject));
        if (it == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        pObject = std::move(it->second);
        table.objects.erase(it);
    }
    // Released outside the lock: closing may take a while.
    pObject.reset();
    return TRUE;
}
