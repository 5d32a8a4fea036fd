#include "model/base/char_widths.h"

#include "platform/win/gdi.h"

int GetCharWidths(HDC hdc, DWORD first, DWORD last, int* widths) {
    if (first > last) return 1;
    for (DWORD c = first;; ++c) {
        WCHAR ch = WCHAR(c);
        SIZE size{};
        GetTextExtentExPointW(hdc, &ch, 1, 0, nullptr, nullptr, &size);
        widths[c] = size.cx;
        if (c == last) break;
    }
    return 1;
}
