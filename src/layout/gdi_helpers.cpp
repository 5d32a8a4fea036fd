/*
 * Makes a temporary pen, brush or font for a drawing call, selects it, draws, puts the old one
 * back and only then deletes its own. Text goes through MakeFont and MeasureOn, with TextScope
 * holding the context's state while a string is drawn. Plain solid lines and outlines use GDI pens
 * directly, while other styles are built in two file-wide scratch objects, so one styled call must
 * finish before the next begins. Two lookup tables at the end translate line-style codes to list
 * positions and back, and must be changed together.
 */
#include "layout/gdi_helpers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "drawing/draw_obj.h"
#include "geometry/pattern_bits.h"
#include "layout/draw_helpers.h"
#include "model/base/mem_helpers.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/res_loaders.h"
#include "res/bitmap_ids.h"

namespace {

// Starts from the LOGFONT of the face found and lets FillLogFont put in the size and style. The
// height is clamped before the cast to WORD, which would otherwise wrap: 70000 becomes 65535
// instead of 4464, and -5 becomes 0 instead of 65531. The caller owns the font and must delete it.
HFONT MakeFont(int height, WORD style, WORD widthPercent, LPCWSTR face) {
    LOGFONTW lf = FindFaceOrDefault(face)->m_logFont;
    FillLogFont(&lf, WORD(std::clamp(height, 0, 0xFFFF)), style, widthPercent, 0);
    return CreateFontIndirectW(&lf);
}

// The font, text colour and background mode of one text output, restored and deleted at the end.
struct TextScope {
    TextScope(HDC dc, int height, WORD style, WORD widthPercent, LPCWSTR face, COLORREF color, int bkMode)
        : dc(dc), font(MakeFont(height, style, widthPercent, face)) {
        // Without a font the context is left untouched. The destructor makes the same test, so
        // there is nothing to undo, and callers check scope.font before they draw.
        if (!font) return;
        oldFont = SelectObject(dc, font);
        oldColor = SetTextColor(dc, color);
        oldMode = SetBkMode(dc, bkMode);
    }
    ~TextScope() {
        // Undoes the constructor in reverse. The font has to leave the context before
        // DeleteObject, since a GDI object must not be deleted while it is selected.
        if (!font) return;
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldColor);
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    // A copy would restore the context twice and delete the same font twice.
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

    HDC dc;
    HFONT font;
    HGDIOBJ oldFont = nullptr;
    COLORREF oldColor = 0;
    int oldMode = 0;
};

// Reads up to the terminating zero without a null check, so callers must rule out nullptr first.
int Length(LPCWSTR text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

// Square pen ends would overshoot a horizontal or vertical line by half the width at each end.
void ShortenForWidth(int* x1, int* y1, int* x2, int* y2, int width) {
    // Sloping lines and lines up to 1 wide stay as they are. For the others the ends are first put
    // in ascending order, so that adding half to the first and taking it from the second moves
    // both inwards: x from 50 to 10 at width 4 becomes 12 to 48.
    if (width <= 1 || (*x1 != *x2 && *y1 != *y2)) return;
    if (*x1 > *x2) std::swap(*x1, *x2);
    if (*y1 > *y2) std::swap(*y1, *y2);
    int half = width / 2;
    if (*y1 == *y2) {
        *x1 += half;
        *x2 -= half;
    } else {
        *y1 += half;
        *y2 -= half;
    }
}

// Measures with whatever font is selected in dc, so the font must be in place before the call. The
// size starts at zero, which makes a failed measurement count as width 0.
int MeasureOn(HDC dc, LPCWSTR text, WORD style) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, Length(text), &size);
    int width = size.cx;
    if (style & TS_ITALIC) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        width = std::max(0, width - int(tm.tmOverhang));
    }
    return width;
}

}  // namespace

int DrawTextExtentWithFont(LPCWSTR text, int height, WORD style, WORD widthPercent, LPCWSTR face) {
    if (!text || !*text) return 0;
    HFONT font = MakeFont(height, style, widthPercent, face);
    if (!font) return 0;
    // Measuring needs a context of its own because no caller's context is passed in. The font is
    // taken out again before both the context and the font are deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    int width = MeasureOn(dc, text, style);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return width;
}

void DrawTextWithFont(HDC dc, RECT* rect, LPCWSTR text, int height, UINT format, WORD style,
                      WORD widthPercent, COLORREF color, LPCWSTR face, int bkMode) {
    if (!dc || !rect || !text) return;
    TextScope scope(dc, height, style, widthPercent, face, color, bkMode);
    if (!scope.font) return;
    // The caller's rectangle is changed, so it can read the used area afterwards. The width can be
    // measured only now, with the font selected by scope. With height 20 and a text 80 wide, an
    // empty rectangle at (10, 5) becomes 10, 5, 90, 25.
    if (rect->right <= rect->left) rect->right = rect->left + MeasureOn(dc, text, style);
    if (rect->bottom <= rect->top) rect->bottom = rect->top + height;
    DrawTextW(dc, text, Length(text), rect, format | DT_NOCLIP);
}

void DrawLineWithPen(CDC* dc, int x1, int y1, int x2, int y2, int width, COLORREF color) {
    if (!dc || (x1 == x2 && y1 == y2)) return;
    // Works on this function's own copies of the coordinates, so the caller's values do not
    // change.
    ShortenForWidth(&x1, &y1, &x2, &y2, width);
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = SelectObject(dc->m_hDC, pen);
    MoveToEx(dc->m_hDC, x1, y1, nullptr);
    LineTo(dc->m_hDC, x2, y2);
    SelectObject(dc->m_hDC, old);
    DeleteObject(pen);
}

void DrawRectOutline(HDC dc, const RECT* rect, COLORREF color, int width, int penStyle) {
    if (!dc || !rect) return;
    HPEN pen = CreatePen(penStyle, width, color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush keeps the inside of the rectangle as it was. It is a stock object and needs
    // no deletion, unlike the pen.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The gaps of a thin styled pen take the pen colour too.
    bool thin = width < 2;
    // Only pens under 2 wide need the background changed. For wider ones the zeros are
    // placeholders, as the restoring block below runs under the same test.
    COLORREF oldBk = thin ? SetBkColor(dc, color) : 0;
    int oldMode = thin ? SetBkMode(dc, OPAQUE) : 0;
    Rectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
    if (thin) {
        SetBkMode(dc, oldMode);
        SetBkColor(dc, oldBk);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void FillRectPattern(HDC dc, int x1, int y1, int x2, int y2, signed char pattern, COLORREF color) {
    // -1 is "no fill"; numbers beyond the pattern table have no pattern to draw.
    if (!dc || !IsPatternIndex(pattern)) return;
    // The corners may come in either order. They are sorted first because the extra pixel added at
    // x2 and y2 below must lie on the far side: x from 10 to 4 is passed to Rectangle as 4 and 11
    // and fills columns 4 to 9.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    HBRUSH brush =
        pattern == 1 ? CreateSolidBrush(color) : CreatePatternIndexBrush(pattern, GdiIsPrinting(dc));
    if (!brush) return;
    // The text colour gives a pattern brush its foreground. The background colour is not set here,
    // so a caller that needs a certain one must set it on the context beforehand.
    COLORREF oldText = SetTextColor(dc, color);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Without a pen a rectangle leaves out its right column and bottom row: one more of each makes
    // the fill reach the given edges, so one-pixel strips show and neighbouring fills meet.
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetTextColor(dc, oldText);
    DeleteObject(brush);
}

// No pen is selected here, so width must be that of the caller's current pen for the shortening to
// fit. The context's current position moves to the line's end and is not restored.
void DrawLineSegment(CDC* dc, int x1, int y1, int x2, int y2, int width) {
    if (!dc || (x1 == x2 && y1 == y2)) return;
    ShortenForWidth(&x1, &y1, &x2, &y2, width);
    MoveToEx(dc->m_hDC, x1, y1, nullptr);
    LineTo(dc->m_hDC, x2, y2);
}

namespace {

// Reused by every styled line and rectangle: building a drawing object per border line would cost
// an allocation for each one. Reset before each use, so nothing carries over between callers.
TLDrawLine s_scratchLine;
TLDrawRectangle s_scratchRect;

// The points are device units already: the scale is the device's own at 100 percent, which sets
// the dash lengths.
void SetScratchPen(CDC* dc, TLDrawObj* obj, int style, int width, int cap, COLORREF color) {
    obj->SetScale(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY), 100);
    obj->m_pen.m_nStyle = style;
    // A width of 0 or less is raised to 1. The assignment stands before UpdateWidthParts so that
    // the parts are brought up to date with the new width, not with that of the previous line
    // drawn.
    obj->m_pen.m_nWidth = std::max(width, 1);
    obj->m_pen.UpdateWidthParts();
    obj->m_pen.m_crLine = color;
    obj->m_pen.m_nAuxValue = cap;
}

}  // namespace

void DrawStyledLine(CDC* dc, int x1, int y1, int x2, int y2, int style, int width, int cap, COLORREF color) {
    if (!dc) return;
    // This shortcut hands the width to CreatePen as given, without the minimum of 1 that
    // SetScratchPen applies; GDI itself draws a solid pen of width 0 one pixel wide.
    if (style == 1 && cap == 2) {
        DrawLineWithPen(dc, x1, y1, x2, y2, width, color);
        return;
    }
    s_scratchLine.Reset();
    POINT from{x1, y1}, to{x2, y2};
    s_scratchLine.BuildLine(&from, &to);
    SetScratchPen(dc, &s_scratchLine, style, width, cap, color);
    s_scratchLine.Draw(dc);
}

void DrawStyledRect(CDC* dc, const RECT* rect, int style, int width, int kind, COLORREF color) {
    if (!dc || !rect) return;
    if (style == 1 && kind == 1) {
        DrawRectOutline(dc->m_hDC, rect, color, width, PS_SOLID);
        return;
    }
    s_scratchRect.Reset();
    POINT from{rect->left, rect->top}, to{rect->right, rect->bottom};
    s_scratchRect.BuildRectangle(&from, &to);
    // Rectangles count kind one lower than lines count cap: kind 1 is stored as cap 2, the same
    // value that takes the direct path in DrawStyledLine.
    SetScratchPen(dc, &s_scratchRect, style, width, kind + 1, color);
    s_scratchRect.Draw(dc);
}

void ExtTextOutWithFont(HDC dc, RECT* rect, LPCWSTR text, int height, WORD style, WORD widthPercent,
                        COLORREF color, LPCWSTR face, int bkMode) {
    if (!dc || !rect || !text) return;
    TextScope scope(dc, height, style, widthPercent, face, color, bkMode);
    if (!scope.font) return;
    int width = MeasureOn(dc, text, style);
    if (rect->right <= rect->left) rect->right = rect->left + width;
    if (rect->bottom <= rect->top) rect->bottom = rect->top + height;
    // Centres by the measured width: left 10, right 110 and width 60 give x = 10 + 40 / 2 = 30. A
    // text wider than the rectangle sticks out on both sides, as no clipping is asked for; width
    // 140 gives x = -10.
    int x = rect->left + ((rect->right - rect->left) - width) / 2;
    ExtTextOutW(dc, x, rect->top, 0, nullptr, text, UINT(Length(text)), nullptr);
}

void DrawOverflowMark(HDC dc, int x, int y) {
    if (!dc) return;
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_OVERFLOW_MARK));
    if (!bitmap) return;
    HDC mem = CreateCompatibleDC(dc);
    if (mem) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        BitBlt(dc, x, y, OVERFLOW_MARK_SIZE, OVERFLOW_MARK_SIZE, mem, 0, 0, SRCCOPY);
        // The bitmap must leave the memory context before it is deleted. That deletion stands
        // outside the block so that it also happens when no memory context could be made.
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    DeleteObject(bitmap);
}

void DrawCrossMark(CDC* dc, int x, int y, int arm) {
    if (!dc) return;
    MoveToEx(dc->m_hDC, x - arm, y, nullptr);
    // LineTo leaves out its end pixel, so one more is added to keep both arms equal: x 10 with arm
    // 3 covers 7 to 13.
    LineTo(dc->m_hDC, x + arm + 1, y);
    MoveToEx(dc->m_hDC, x, y - arm, nullptr);
    LineTo(dc->m_hDC, x, y + arm + 1);
}

void DrawXorPolygons(HDC dc, const RECT* rect) {
    if (!dc || !rect) return;
    int old = SetROP2(dc, R2_XORPEN);
    DrawDottedRect(dc, rect);
    SetROP2(dc, old);
}

int LineStyleToListIndex(int style) {
    // Positions count from 1, and styles 1 and 2 change places: style 1 is at position 3 and style
    // 2 at position 2. An unknown style gets position 1, that of style 0.
    static const int kIndex[9] = {1, 3, 2, 4, 5, 6, 7, 8, 9};
    return style >= 0 && style < 9 ? kIndex[style] : 1;
}

int ListIndexToLineStyle(int index) {
    // The inverse of kIndex: position 3 gives back style 1. Slot 0 just fills the gap before the
    // first position and is not read, since the test starts at 1.
    static const int kStyle[10] = {0, 0, 2, 1, 3, 4, 5, 6, 7, 8};
    return index >= 1 && index <= 9 ? kStyle[index] : 0;
}

int GetMultiLineExtent(int penStyle) {
    switch (penStyle) {
        case 6:
            return 72;
        case 7:
        case 8:
            return 87;
        case 9:
            return 130;
        default:
            return 0;
    }
}
