// The drawing interface: device contexts on 32-bit surfaces, drawing objects, regions and text.
#pragma once

#include "platform/win/gdi_defs.h"

// Objects.
HGDIOBJ GetStockObject(int index);
// Returns the handle that was selected before, so the caller can put it back when done. A region
// goes to the clip instead and yields the result type of SelectClipRgn cast to a handle, which
// must never be selected again. For the other kinds, null means the selection did not change.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
// Takes away the handle only: a DC that has the object selected can go on drawing with it. Stock
// objects report success and stay, and a DC handle is refused because DeleteDC has bitmaps to
// release first.
BOOL DeleteObject(HGDIOBJ obj);
DWORD GetObjectType(HGDIOBJ obj);
int GetObjectW(HGDIOBJ obj, int size, LPVOID out);
// Answers for OBJ_PEN, OBJ_BRUSH, OBJ_FONT and OBJ_BITMAP, and gives null for other types. A DC
// made on an outside surface has no bitmap, so it gives null for OBJ_BITMAP as well.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// Accepts one plane at 1 or 32 bits per pixel and returns null for any other format. The pixels
// are copied, so the caller keeps its buffer; null bits mean that no pixels are copied in.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// On success *bits points into memory that the bitmap owns, so it must not be used once the bitmap
// is gone. On failure *bits is null.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, LPVOID* bits, HANDLE section,
                         DWORD offset);
// Copies the pixels into a 32-bit bitmap. bitsSize has to cover every row, each padded to 4 bytes,
// or the call returns null.
HBITMAP CreateDIBitmapFromBits(const BITMAPINFO* bmi, LPCVOID bits, size_t bitsSize);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Device contexts.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Returns the new depth, 1 for the first save, which is the number RestoreDC takes to come back to
// this state. Zero means failure.
int SaveDC(HDC hdc);
// Restoring a level also drops it and the levels saved after it, so the same number cannot be
// restored twice in a row.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT prev);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT prev);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT prev);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT prev);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out);
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT prev);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out);

// Clipping.
int SelectClipRgn(HDC hdc, HRGN rgn);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, LPRECT out);
BOOL RectVisible(HDC hdc, const RECT* r);
BOOL PtVisible(HDC hdc, int x, int y);

// Lines and shapes.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polygons);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// The brush may also be a system colour index plus one, cast to a handle; FrameRect and FillRgn
// take it too.
int FillRect(HDC hdc, const RECT* r, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* r, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* r);
// Inverts pixels, so the same call with the same origin and clip removes the rectangle again.
BOOL DrawFocusRect(HDC hdc, const RECT* r);
BOOL DrawEdge(HDC hdc, LPRECT r, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC hdc, LPRECT r, UINT type, UINT state);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

// Block transfers.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// Extents of opposite sign mirror the picture. Scaling picks one source pixel for each destination
// pixel and does not average.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                DWORD rop);

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* r);
BOOL EqualRgn(HRGN a, HRGN b);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, LPRECT out);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL InvertRgn(HDC hdc, HRGN rgn);

// Text.
HFONT CreateFontIndirectW(const LOGFONTW* lf);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* r, LPCWSTR text, UINT count, const INT* dx);
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT r, UINT format);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm);
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths);
int GetTextFaceW(HDC hdc, int count, LPWSTR face);
int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam);
// The families EnumFontFamiliesW reports, with a null TEXTMETRICW: no font file is opened for them.
int EnumFontFamilyNamesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam);
int EnumFontsW(HDC hdc, LPCWSTR face, FONTENUMPROCW proc, LPARAM lParam);
