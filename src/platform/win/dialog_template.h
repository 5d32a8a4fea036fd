// Dialog templates as data: the program hands its table to the platform at start-up. Positions and
// sizes are in dialog units of the dialog's font (a quarter of the average character width, an
// eighth of the character height).
#pragma once

#include <cstddef>

#include "platform/win/user_defs.h"

struct ResDialogItem {
    LPCWSTR className;  // "button", "edit", "static", ... or a registered class of the program
    LPCWSTR text;       // the caption; for SS_ICON and SS_BITMAP statics the image's name, if any
    WORD id;
    DWORD style;  // WS_CHILD is implied
    short x, y, cx, cy;
    DWORD exStyle = 0;
    WORD imageId = 0;  // SS_ICON and SS_BITMAP statics: the image's resource number
};

struct ResDialog {
    UINT id;       // the number the program asks for, or 0
    LPCWSTR name;  // the name it asks for ("HANJADIALOG"), or null
    DWORD style;   // WS_POPUP | WS_CAPTION | DS_MODALFRAME ..., or WS_CHILD | DS_CONTROL for pages
    short x, y, cx, cy;
    LPCWSTR caption;
    const ResDialogItem* items;
    size_t count;
    LPCWSTR fontFace = nullptr;  // null: 굴림
    WORD pointSize = 9;
    DWORD exStyle = 0;
};

// Installs the templates; the table must outlive every dialog made from it.
void SetResourceDialogs(const ResDialog* table, size_t count);
// By number (MAKEINTRESOURCEW) or by name, case-insensitively; null when there is no such template.
const ResDialog* FindResourceDialog(LPCWSTR name);
