/*
 * Fills a dialog's combo box with the number style names of one kind, row by row, and reports the
 * count that kind has.
 */
#include "ui/number_format_combo.h"

#include "model/base/number_format.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"

int FillNumberFormatCombo(HWND hDialog, UINT controlId, int kind) {
    if (!hDialog) return 0;
    HWND hCombo = GetDlgItem(hDialog, int(controlId));
    const int count = GetNumberFormatNameCount(kind);
    for (int row = 0; row < count; ++row)
        SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetNumberFormatName(row)));
    return count;
}
