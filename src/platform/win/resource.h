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

// Pictures: bitmaps, icons and the toolbars' button images.
//
// A picture is given as rows of characters, one a pixel: '.' transparent, '#' black, 'o' white and
// the other colours of the 16-colour palette as letters, bright in capitals and dark in lower case:
// 'R'/'r' red/maroon, 'G'/'g' lime/green, 'B'/'b' blue/navy, 'Y'/'y' yellow/olive, 'C'/'c'
// aqua/teal, 'M'/'m' fuchsia/purple, 'S'/'s' silver/grey. Icons also know '^' (inverts the screen).
// A bitmap has no transparency: its '.' pixels take the button face colour, on which pictures of
// buttons and bars are drawn.
bool ResPixelColor(char c, COLORREF* color);

struct ResBitmap {
    UINT id;               // for a numbered bitmap
    const char16_t* name;  // for a named one (matched without regard to case), else null
    int cx;
    int cy;
    int bitsPerPixel;                       // 1: a one-bit bitmap ('#' black, 'o' white); else colour
    const char* const* rows;                // cy rows of cx characters, or null
    void (*draw)(HDC hdc, int cx, int cy);  // without rows: paints the bitmap, white at first, once
};
void SetResourceBitmaps(const ResBitmap* table, size_t count);
const ResBitmap* FindResourceBitmap(LPCWSTR name);

// One image of an icon; an icon of several sizes has an entry for each, under the same id.
struct ResIcon {
    UINT id;
    int cx;
    int cy;
    const char* const* rows;
};
void SetResourceIcons(const ResIcon* table, size_t count);
// The image of icon id nearest in size to cx x cy (the first one when cx is 0), or null.
const ResIcon* FindResourceIcon(UINT id, int cx, int cy);

// A toolbar: its buttons' command ids in order (0 for a separator); the images are the bitmap of
// the same id, one cxImage x cyImage image for each button, side by side.
struct ResToolBar {
    UINT id;
    int cxImage;
    int cyImage;
    const UINT* items;
    size_t count;
};
void SetResourceToolBars(const ResToolBar* table, size_t count);
const ResToolBar* FindResourceToolBar(UINT id);
