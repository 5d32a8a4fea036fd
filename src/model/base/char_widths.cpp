#include "model/base/char_widths.h"

#include <algorithm>

#include "platform/win/gdi.h"

int GetCharWidths(HDC hdc, DWORD first, DWORD last, int* widths) {
    if (first > last) return 1;
    // Codes of the basic plane are measured in one call, each as the extent of itself alone; a device
    // context that measures nothing gives widths of 0.
    if (last <= 0xFFFF) {
        if (!GetCharWidth32W(hdc, first, last, widths + first))
            std::fill(widths + first, widths + last + 1, 0);
        return 1;
    }
    for (DWORD c = first;; ++c) {
        WCHAR ch = WCHAR(c);
        SIZE size{};
        GetTextExtentExPointW(hdc, &ch, 1, 0, nullptr, nullptr, &size);
        widths[c] = size.cx;
        if (c == last) break;
    }
    return 1;
}
