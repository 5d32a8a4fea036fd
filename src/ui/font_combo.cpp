#include "ui/font_combo.h"

#include <algorithm>
#include <vector>

#include "model/installed_fonts.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"

int FillFontComboBox(HWND hCombo, BOOL bHangul, BOOL bAll) {
    int nCount = 0, nVertical = 0;
    const TLFontEntry* faces =
        GetInstalledFaces(bHangul ? FONTLIST_HANGUL : FONTLIST_LATIN, &nCount, &nVertical);
    if (!faces) return 0;
    // The vertical faces sort last in the table.
    int nAdd = bAll ? nCount : nCount - nVertical;
    LRESULT nFirst = SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    if (nFirst < 0) nFirst = 0;
    for (int i = 0; i < nAdd; ++i) {
        SendMessageW(hCombo, CB_ADDSTRING, 0, LPARAM(faces[i].m_logFont.lfFaceName));
        SendMessageW(hCombo, CB_SETITEMDATA, WPARAM(nFirst + i), LPARAM(&faces[i]));
    }
    return std::max(nAdd, 0);
}

int SetFontComboDropWidth(HWND hCombo) {
    LRESULT nItems = SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    if (nItems <= 0) return 0;
    HDC hdc = GetDC(hCombo);
    HGDIOBJ hOldFont = SelectObject(hdc, HGDIOBJ(SendMessageW(hCombo, WM_GETFONT, 0, 0)));
    int nWidest = 0;
    std::vector<WCHAR> text;
    for (LRESULT i = 0; i < nItems; ++i) {
        LRESULT nLength = SendMessageW(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0);
        if (nLength < 0) continue;
        text.assign(size_t(nLength) + 1, 0);
        SendMessageW(hCombo, CB_GETLBTEXT, WPARAM(i), LPARAM(text.data()));
        SIZE size{};
        GetTextExtentExPointW(hdc, text.data(), int(nLength), 0, nullptr, nullptr, &size);
        nWidest = std::max(nWidest, int(size.cx));
    }
    if (hOldFont) SelectObject(hdc, hOldFont);
    ReleaseDC(hCombo, hdc);
    int nWidth = nWidest + GetSystemMetrics(SM_CXVSCROLL) + 2 * (GetSystemMetrics(SM_CXBORDER) + 10);
    SendMessageW(hCombo, CB_SETDROPPEDWIDTH, WPARAM(nWidth), 0);
    return nWidth;
}
