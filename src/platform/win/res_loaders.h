// Loading the program's pictures: bitmaps, icons and images by id or by name, and drawing icons.
#pragma once

#include "platform/win/gdi_defs.h"
#include "platform/win/user_defs.h"

#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_DEFAULTSIZE 0x0040
#define LR_CREATEDIBSECTION 0x2000
#define LR_SHARED 0x8000

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

#define ICON_SMALL 0
#define ICON_BIG 1

// A new bitmap of the resource (the caller deletes it); null when there is none.
HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
// The icon at the system's icon size (SM_CXICON), shared: loaded once, never destroyed.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
// A bitmap, icon or cursor; cx and cy 0 keep the resource's size (LR_DEFAULTSIZE: the system's
// size for icons), else the picture is scaled. LR_SHARED hands out one icon per id and size.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);
// cx and cy 0 draw the icon at its own size (DI_DEFAULTSIZE: at the system's icon size).
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon);
// Destroys an icon made by LoadImageW without LR_SHARED; shared icons stay.
BOOL DestroyIcon(HICON hIcon);
struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;  // white where the screen shows through (or is inverted), black elsewhere
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;
// Copies of an icon's two bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
