// Global and local memory blocks as the platform hands them out: fixed blocks whose handle is the
// pointer, and movable blocks behind a handle that GlobalLock turns into a pointer. The clipboard
// keeps its data in such blocks.
#pragma once

#include "platform/win/types.h"

typedef ULONG_PTR SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GMEM_SHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// NULL with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's memory; NULL with ERROR_INVALID_HANDLE for a handle that is no block.
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count is back to 0 (last error ERROR_SUCCESS then), as on the platform.
BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for; 0 for a handle that is no block.
SIZE_T GlobalSize(HGLOBAL hMem);
// NULL on success, the handle when it is no block.
HGLOBAL GlobalFree(HGLOBAL hMem);

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
HLOCAL LocalFree(HLOCAL hMem);
SIZE_T LocalSize(HLOCAL hMem);
LPVOID LocalLock(HLOCAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
