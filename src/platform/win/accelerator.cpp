// Accelerator tables: keys that become WM_COMMAND before they are translated.
#include <map>
#include <memory>
#include <vector>

#include "platform/win/resource.h"
#include "platform/win/user.h"

namespace {

struct AccelTables {
    // Owns the tables; each key is the address of the vector it maps to.
    std::map<HACCEL, std::unique_ptr<std::vector<ACCEL>>> m_tables;
    // Handles of tables loaded from resources, by resource id. They point into m_tables and own
    // nothing.
    std::map<UINT, HACCEL> m_loaded;
};

AccelTables& AcceleratorTables() {
    static AccelTables tables;
    return tables;
}

// Looks the handle up instead of casting it back, so an unknown or destroyed one gives null and is
// not dereferenced.
const std::vector<ACCEL>* TableOf(HACCEL accel) {
    auto& t = AcceleratorTables().m_tables;
    auto it = t.find(accel);
    return it == t.end() ? nullptr : it->second.get();
}

HACCEL AcceleratorRegister(std::vector<ACCEL> entries) {
    auto table = std::make_unique<std::vector<ACCEL>>(std::move(entries));
    // Taken before the move below empties the pointer. The vector itself does not move, so the
    // handle stays valid until its entry is erased.
    HACCEL h = reinterpret_cast<HACCEL>(table.get());
    AcceleratorTables().m_tables.emplace(h, std::move(table));
    return h;
}

}  // namespace

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    AccelTables& t = AcceleratorTables();
    // Loading the same id again returns the same handle, so the resource is copied once.
    if (auto it = t.m_loaded.find(id); it != t.m_loaded.end()) return it->second;
    const ResAccelTable* res = FindResourceAccelerators(id);
    if (!res || !res->entries || res->count == 0) return nullptr;
    HACCEL h = AcceleratorRegister(std::vector<ACCEL>(res->entries, res->entries + res->count));
    t.m_loaded[id] = h;
    return h;
}

HACCEL CreateAcceleratorTableW(const ACCEL* accels, int count) {
    if (!accels || count <= 0) return nullptr;
    return AcceleratorRegister(std::vector<ACCEL>(accels, accels + count));
}

BOOL DestroyAcceleratorTable(HACCEL accel) {
    AccelTables& t = AcceleratorTables();
    // Loaded tables are shared for the life of the process.
    for (auto& [id, h] : t.m_loaded)
        if (h == accel) return TRUE;
    // Erasing frees the entries; an unknown handle, or one destroyed before, gives FALSE.
    return t.m_tables.erase(accel) ? TRUE : FALSE;
}

int CopyAcceleratorTableW(HACCEL accel, LPACCEL out, int count) {
    const std::vector<ACCEL>* table = TableOf(accel);
    if (!table) return 0;
    // Without a buffer the result is the number of entries, so a caller can size one and call
    // again.
    if (!out) return static_cast<int>(table->size());
    int n = std::min<int>(count, static_cast<int>(table->size()));
    for (int i = 0; i < n; ++i) out[i] = (*table)[static_cast<size_t>(i)];
    return n;
}

int TranslateAcceleratorW(HWND hWnd, HACCEL accel, LPMSG msg) {
    const std::vector<ACCEL>* table = TableOf(accel);
    if (!table || !msg || !IsWindow(hWnd)) return 0;
    UINT m = msg->message;
    bool key = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    bool chr = m == WM_CHAR || m == WM_SYSCHAR;
    if (!key && !chr) return 0;
    // GetKeyState returns a negative value while a key is down.
    BYTE mods = (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
                (GetKeyState(VK_MENU) < 0 ? FALT : 0);
    for (const ACCEL& a : *table) {
        if (a.fVirt & FVIRTKEY) {
            if (!key || a.key != msg->wParam) continue;
            // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
            if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != mods) continue;
        } else {
            if (!chr || a.key != msg->wParam) continue;
            // Shift and Ctrl are not compared for character entries, since they have already
            // shaped the character; only Alt must agree.
            if ((a.fVirt & FALT) != (mods & FALT)) continue;
        }
        // The high word of 1 marks the command as coming from an accelerator. The handler runs
        // before this returns and may destroy the table, so the loop must not go on to another
        // entry afterwards.
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
