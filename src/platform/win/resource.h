// The program's resources as data: the program hands its tables to the platform at start-up, so the
// platform never includes the program's headers.
#pragma once

#include <cstddef>

#include "platform/win/user_defs.h"

struct ResString {
    UINT id;
    const char16_t* text;
};

// Installs the string table; the table must outlive every lookup. Entries need not be sorted.
void SetResourceStrings(const ResString* table, size_t count);

// The text of a string id, or nullptr when the table has no such string.
LPCWSTR FindResourceString(UINT id);

// Copies string id into buf (at most cchMax - 1 units and a terminator); returns the units copied,
// 0 when the string does not exist.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buf, int cchMax);

// Menus: items in order; an item with MF_POPUP opens a submenu whose items follow it, and MF_END
// marks the last item of each level.
struct ResMenuItem {
    UINT flags;
    UINT id;
    const char16_t* text;
};
struct ResMenu {
    UINT id;
    const ResMenuItem* items;
    size_t count;
};
// Installs the menus; the tables must outlive every LoadMenuW.
void SetResourceMenus(const ResMenu* table, size_t count);
const ResMenu* FindResourceMenu(UINT id);

struct ResAccelTable {
    UINT id;
    const ACCEL* entries;
    size_t count;
};
void SetResourceAccelerators(const ResAccelTable* table, size_t count);
const ResAccelTable* FindResourceAccelerators(UINT id);

// Cursors: one bit per pixel, rows top first, (cx + 7) / 8 bytes a row. A pixel with AND 1 and XOR 0
// is transparent, AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1 inverts.
struct ResCursor {
    UINT id;
    int cx;
    int cy;
    int xHotspot;
    int yHotspot;
    const BYTE* andMask;
    const BYTE* xorMask;
};
void SetResourceCursors(const ResCursor* table, size_t count);
const ResCursor* FindResourceCursor(UINT id);
