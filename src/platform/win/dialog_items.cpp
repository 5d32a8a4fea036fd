// Reaching a dialog's items: texts, numbers, check states, and dialog units.
#include <string>

#include "platform/win/dialog_internal.h"

BOOL MapDialogRect(HWND hDlg, LPRECT rect) {
    DlgData* d = DlgDataOf(hDlg);
    if (!d || !rect) return FALSE;
    *rect = DlgMapRect(d->m_base, *rect);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured on the first call and kept for the life of the process.
    static SIZE base = DlgBaseUnits(CtlDialogFont());
    return MAKELONG(base.cx, base.cy);
}

BOOL SetDlgItemTextW(HWND hDlg, int id, LPCWSTR text) {
    HWND h = GetDlgItem(hDlg, id);
    return h ? SetWindowTextW(h, text) : FALSE;
}

UINT GetDlgItemTextW(HWND hDlg, int id, LPWSTR buf, int cchMax) {
    // Emptied first, so a missing control leaves an empty string instead of old contents.
    if (buf && cchMax > 0) buf[0] = 0;
    HWND h = GetDlgItem(hDlg, id);
    return h ? static_cast<UINT>(GetWindowTextW(h, buf, cchMax)) : 0;
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
    std::u16string text;
    // The same bits give -1 when signed and 4294967295 when not. The 64-bit value can also be
    // negated for the smallest int.
    long long v = isSigned ? static_cast<long long>(static_cast<int>(value)) : static_cast<long long>(value);
    bool negative = v < 0;
    unsigned long long u =
        negative ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
    // Runs at least once, so that zero is written as "0".
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u);
    if (negative) text.insert(text.begin(), u'-');
    return SetDlgItemTextW(hDlg, id, text.c_str());
}

// Returns 0 for failure as well as for a real zero; only translated tells them apart.
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND h = GetDlgItem(hDlg, id);
    if (!h) return 0;
    int n = GetWindowTextLengthW(h);
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    GetWindowTextW(h, text.data(), n + 1);
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    // A sign is accepted only for signed numbers, so "-5" read as unsigned fails at the digit
    // test.
    if (isSigned && i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return 0;
    unsigned long long v = 0;
    // The negative range reaches one further than the positive. Testing after each digit stops v
    // long before 64 bits could overflow.
    unsigned long long limit = isSigned ? (negative ? 0x80000000ULL : 0x7FFFFFFFULL) : 0xFFFFFFFFULL;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + static_cast<unsigned>(text[i] - u'0');
        if (v > limit) return 0;
    }
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    // The string still includes its terminator, hence the test for 0. Spaces may follow the
    // number, but "12a" fails as a whole.
    if (i < text.size() && text[i] != 0) return 0;
    if (translated) *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND h = GetDlgItem(hDlg, id);
    if (!h) return FALSE;
    SendMessageW(h, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    HWND h = GetDlgItem(hDlg, id);
    return h ? static_cast<UINT>(SendMessageW(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId) {
    // Both ends are included and ids without a control are skipped. A checkId outside the range
    // clears every button in it.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND h = GetDlgItem(hDlg, id)) SendMessageW(h, BM_SETCHECK, id == checkId ? BST_CHECKED : 0, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND h = GetDlgItem(hDlg, id);
    return h ? SendMessageW(h, msg, wParam, lParam) : 0;
}
