// Cursors: the standard ones and the program's own resources, the current cursor, its visibility
// and the pointer position.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/cursor.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"

namespace {

// State behind every cursor call. m_shapes owns the shapes and decides which handles are valid,
// while m_loaded maps an id to its handle so that a second LoadCursorW returns the same one.
// Changes to m_hCurrent or m_nShowCount reach the screen through ShowOnHost.
struct CursorState {
    std::map<HCURSOR, std::unique_ptr<CursorShape>> m_shapes;
    std::map<ULONG_PTR, HCURSOR> m_loaded;  // standard ids and resource ids, loaded once
    HCURSOR m_hCurrent = nullptr;
    int m_nShowCount = 0;
    POINT m_pos{0, 0};
};

CursorState& Cursors() {
    static CursorState state;
    return state;
}

// An id outside these ranges is looked up as a program resource by LoadCursorW, even when the
// instance is null.
bool IsStandardId(ULONG_PTR id) {
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32650 && id != 32647);
}

HCURSOR CursorRegister(std::unique_ptr<CursorShape> shape) {
    // The shape's address is the handle: unique while it lives, and checked against the table.
    HCURSOR h = reinterpret_cast<HCURSOR>(shape.get());
    Cursors().m_shapes.emplace(h, std::move(shape));
    return h;
}

void ShowOnHost() {
    CursorState& c = Cursors();
    // A negative count hides the cursor by passing null, while m_hCurrent is kept for when it is
    // shown again.
    HostGet().SetCursorShape(c.m_nShowCount >= 0 ? c.m_hCurrent : nullptr);
}

}  // namespace

const CursorShape* CursorGetShape(HCURSOR cursor) {
    auto& shapes = Cursors().m_shapes;
    auto it = shapes.find(cursor);
    return it == shapes.end() ? nullptr : it->second.get();
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
    bool standard = !instance && IsStandardId(id);
    // Ids fit in 16 bits, so the extra bit keeps the two kinds apart: standard 32512 has key
    // 32512, a resource with the same number has 98048.
    ULONG_PTR key = standard ? id : (id | 0x10000);
    CursorState& c = Cursors();
    if (auto it = c.m_loaded.find(key); it != c.m_loaded.end()) return it->second;
    auto shape = std::make_unique<CursorShape>();
    if (standard) {
        shape->m_nStandard = static_cast<int>(id);
        shape->m_cx = shape->m_cy = 32;
    } else {
        const ResCursor* res = FindResourceCursor(static_cast<UINT>(id));
        if (!res || res->cx <= 0 || res->cy <= 0 || res->cx > 256 || res->cy > 256 || !res->andMask ||
            !res->xorMask)
            return nullptr;
        // One bit per pixel, each row rounded up to whole bytes: 33 by 32 takes 5 * 32 = 160 bytes
        // in each mask.
        size_t bytes = static_cast<size_t>((res->cx + 7) / 8) * static_cast<size_t>(res->cy);
        shape->m_cx = res->cx;
        shape->m_cy = res->cy;
        // A hotspot outside the image is moved to its nearest edge.
        shape->m_xHot = std::clamp(res->xHotspot, 0, res->cx - 1);
        shape->m_yHot = std::clamp(res->yHotspot, 0, res->cy - 1);
        shape->m_and.assign(res->andMask, res->andMask + bytes);
        shape->m_xor.assign(res->xorMask, res->xorMask + bytes);
    }
    HCURSOR h = CursorRegister(std::move(shape));
    c.m_loaded[key] = h;
    return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
    CursorState& c = Cursors();
    // An unknown handle changes nothing; null is accepted and means no cursor.
    if (cursor && !CursorGetShape(cursor)) return c.m_hCurrent;
    HCURSOR prev = c.m_hCurrent;
    c.m_hCurrent = cursor;
    if (prev != cursor) ShowOnHost();
    return prev;
}

HCURSOR GetCursor() {
    return Cursors().m_hCurrent;
}

int ShowCursor(BOOL show) {
    CursorState& c = Cursors();
    bool was = c.m_nShowCount >= 0;
    c.m_nShowCount += show ? 1 : -1;
    // The host hears only of a crossing between -1 and 0. Two hides from 0 reach -2 with one call,
    // and it takes two shows to bring the cursor back.
    if (was != (c.m_nShowCount >= 0)) ShowOnHost();
    return c.m_nShowCount;
}

BOOL SetCursorPos(int x, int y) {
    GdiSurface& s = UserScreen();
    // The inner max keeps the upper bound from dropping below 0 on an empty screen, where clamp
    // would be undefined.
    x = std::clamp(x, 0, std::max(s.m_cx - 1, 0));
    y = std::clamp(y, 0, std::max(s.m_cy - 1, 0));
    HostGet().WarpPointer(x, y);
    // The pointer moved: the window under it hears of it as of any move.
    InputMouseMove(x, y);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
    if (!pt) return FALSE;
    *pt = Cursors().m_pos;
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    // Loaded cursors are shared and live as long as the process.
    return CursorGetShape(cursor) ? TRUE : FALSE;
}

void CursorSetPosition(int x, int y) {
    Cursors().m_pos = POINT{x, y};
}

// Shapes and loaded handles stay, so a handle obtained before the reset remains valid.
void CursorResetForTests() {
    CursorState& c = Cursors();
    c.m_hCurrent = nullptr;
    c.m_nShowCount = 0;
    c.m_pos = POINT{0, 0};
}
