// Item styles of the page dialogs' templates.
#pragma once

#include "platform/win/ctl_defs.h"

constexpr DWORD kPageButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kPageDefButton = kPageButton | BS_DEFPUSHBUTTON;
constexpr DWORD kPageRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kPageCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPageLabel = WS_VISIBLE;
constexpr DWORD kPageEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER;
// An up-down control placed right after its field: it takes the field as its buddy and shows its
// position there.
constexpr DWORD kPageSpin =
    WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
