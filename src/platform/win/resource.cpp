/*
 * Finds the program's resources by id in tables that the program hands over. Each Set function
 * empties its map and refills it with pointers into the caller's table, so a later call replaces
 * the earlier table and no text or record is copied. The Find functions return those pointers, or
 * nullptr for an unknown id.
 */
#include "platform/win/resource.h"

#include <unordered_map>

namespace {

std::unordered_map<UINT, const char16_t*>& StringMap() {
    static std::unordered_map<UINT, const char16_t*> map;
    return map;
}

// Each record type gets its own map, so a menu and a cursor may share an id.
template <typename T>
std::unordered_map<UINT, const T*>& TableMap() {
    static std::unordered_map<UINT, const T*> map;
    return map;
}

template <typename T>
void SetTable(const T* table, size_t count) {
    auto& map = TableMap<T>();
    map.clear();
    // If an id occurs twice, the last entry wins.
    for (size_t i = 0; i < count; ++i) map[table[i].id] = &table[i];
}

template <typename T>
const T* FindInTable(UINT id) {
    auto& map = TableMap<T>();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void SetResourceStrings(const ResString* table, size_t count) {
    auto& map = StringMap();
    map.clear();
    for (size_t i = 0; i < count; ++i) map[table[i].id] = table[i].text;
}

LPCWSTR FindResourceString(UINT id) {
    auto& map = StringMap();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buf, int cchMax) {
    LPCWSTR text = FindResourceString(id);
    // A missing string still leaves an empty, terminated buffer. With cchMax 5, "Options" is cut
    // to "Opti" and 4 is returned.
    if (!buf || cchMax <= 0) return 0;
    int n = 0;
    if (text)
        while (n < cchMax - 1 && text[n]) {
            buf[n] = text[n];
            ++n;
        }
    buf[n] = 0;
    return n;
}

void SetResourceMenus(const ResMenu* table, size_t count) {
    SetTable(table, count);
}
const ResMenu* FindResourceMenu(UINT id) {
    return FindInTable<ResMenu>(id);
}
void SetResourceAccelerators(const ResAccelTable* table, size_t count) {
    SetTable(table, count);
}
const ResAccelTable* FindResourceAccelerators(UINT id) {
    return FindInTable<ResAccelTable>(id);
}
void SetResourceCursors(const ResCursor* table, size_t count) {
    SetTable(table, count);
}
const ResCursor* FindResourceCursor(UINT id) {
    return FindInTable<ResCursor>(id);
}
