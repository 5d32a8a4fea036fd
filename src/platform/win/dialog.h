// The dialog manager: dialogs made from templates laid out in dialog units, modal and modeless,
// keyboard navigation between their controls, and the helpers that reach a dialog's items.
#pragma once

#include "platform/win/dialog_template.h"
#include "platform/win/user_defs.h"

// Modeless dialogs. The template is found by number (MAKEINTRESOURCEW) or by name; null when it does
// not exist or WM_INITDIALOG's creation failed.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, const ResDialog* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
inline HWND CreateDialogW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParamW(instance, templateName, parent, proc, 0);
}
// Modal dialogs: the owner is disabled while the dialog's own loop runs; the result is what
// EndDialog was given, -1 when the dialog could not be made. WM_QUIT ends the loop with IDCANCEL
// (the quit goes on to the outer loop), and so does a loop that can get no input (a headless host
// with nothing scripted).
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const ResDialog* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParamW(instance, templateName, parent, proc, 0);
}
// Ends a modal dialog's loop (a child dialog ends the dialog it sits in); a modeless dialog only
// remembers the result.
BOOL EndDialog(HWND hDlg, INT_PTR result);
// Whether EndDialog was called for the dialog, and with what.
BOOL GetDialogEndResult(HWND hDlg, INT_PTR* result);
LRESULT DefDlgProcW(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Keys for the dialog: Tab and Shift+Tab between tab stops, arrows within a group, Enter for the
// default button, Escape for Cancel, mnemonics. A message for the dialog or its controls is
// translated and dispatched here and TRUE returned; others give FALSE.
BOOL IsDialogMessageW(HWND hDlg, LPMSG msg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous);

// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND hDlg, LPRECT rect);
LONG GetDialogBaseUnits();

BOOL SetDlgItemTextW(HWND hDlg, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND hDlg, int id, LPWSTR buf, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);
BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageW(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// One message for a modal loop of the program's own: 1 a message, 0 WM_QUIT (posted again, so that
// the outer loop ends too), -1 no input can ever come.
int ModalGetMessage(LPMSG msg);
