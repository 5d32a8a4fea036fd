#include "layout/gdi_helpers.h"

#include <algorithm>
#include <utility>

#include "model/font_array.h"
#include "model/installed_fonts.h"
#include "model/text_att.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

HFONT MakeFont(int height, WORD style, WORD widthPercent, LPCWSTR face) {
    LOGFONTW lf = FindFaceOrDefault(face)->m_logFont;
    FillLogFont(&lf, WORD(std::clamp(height, 0, 0xFFFF)), style, widthPercent, 0);
    return CreateFontIndirectW(&lf);
}

int Length(LPCWSTR text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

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
    HFONT font = MakeFont(height, style, widthPercent, face);
    if (!font) return;
    HGDIOBJ oldFont = SelectObject(dc, font);
    COLORREF oldColor = SetTextColor(dc, color);
    int oldMode = SetBkMode(dc, bkMode);
    if (rect->right <= rect->left) rect->right = rect->left + MeasureOn(dc, text, style);
    if (rect->bottom <= rect->top) rect->bottom = rect->top + height;
    DrawTextW(dc, text, Length(text), rect, format | DT_NOCLIP);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void DrawLineWithPen(CDC* dc, int x1, int y1, int x2, int y2, int width, COLORREF color) {
    if (!dc || (x1 == x2 && y1 == y2)) return;
    if (width > 1 && (x1 == x2 || y1 == y2)) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        int half = width / 2;
        if (y1 == y2) {
            x1 += half;
            x2 -= half;
        } else {
            y1 += half;
            y2 -= half;
        }
    }
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = SelectObject(dc->m_hDC, pen);
    MoveToEx(dc->m_hDC, x1, y1, nullptr);
    LineTo(dc->m_hDC, x2, y2);
    SelectObject(dc->m_hDC, old);
    DeleteObject(pen);
}

void DrawRectOutline(HDC, const RECT*, COLORREF, int, int) {}
void FillRectPattern(HDC, int, int, int, int, signed char, COLORREF) {}
void DrawLineSegment(CDC*, int, int, int, int, int) {}
void DrawStyledLine(CDC*, int, int, int, int, int, int, int, COLORREF) {}
void DrawStyledRect(CDC*, const RECT*, int, int, int, COLORREF) {}
void ExtTextOutWithFont(HDC, RECT*, LPCWSTR, int, WORD, WORD, COLORREF, LPCWSTR, int) {}
void DrawOverflowMark(HDC, int, int) {}
void DrawCrossMark(CDC*, int, int, int) {}
void DrawXorPolygons(HDC, const RECT*) {}
int LineWidthIndexToTwips(int) {
    return 0;
}
int LineWidthTwipsToIndex(int) {
    return 0;
}
int LineStyleToListIndex(int) {
    return 1;
}
int ListIndexToLineStyle(int) {
    return 0;
}
int GetMultiLineExtent(int) {
    return 0;
}
