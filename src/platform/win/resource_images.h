// Bitmaps and icons of the program's resources, by number or by name.
#pragma once

#include <cstddef>

#include "platform/win/gdi.h"
#include "platform/win/user_defs.h"

// A bitmap resource: 0x00RRGGBB pixels, rows top first.
struct ResBitmap {
    UINT id;       // or 0
    LPCWSTR name;  // or null ("IDB_FR_FINDATTRU")
    int cx;
    int cy;
    const DWORD* pixels;
};
// Installs the bitmaps; the table must outlive every LoadBitmapW.
void SetResourceBitmaps(const ResBitmap* table, size_t count);

// A new bitmap the caller deletes; null when there is no such resource.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
