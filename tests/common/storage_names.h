// The names of the elements (streams and storages) at the top of a storage.
#pragma once

#include <set>
#include <string>

#include "platform/ole/storage.h"

inline std::set<std::u16string> ElementNames(IStorage* storage) {
    std::set<std::u16string> names;
    IEnumSTATSTG* items = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &items)) || !items) return names;
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        names.insert(stat.pwcsName);
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
    return names;
}
