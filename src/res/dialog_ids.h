// Identifiers of the shell's dialog templates and of their controls.
//
// House rules for designed templates: font 굴림 9 pt, 7 DLU margins, 40 x 15 buttons at the top
// right (as in the password dialog), edits 14 high, check and radio boxes 10 high, labels left of
// their field, the program's custom controls by class name ("talnum" ...), OK 1 and Cancel 2.
#pragma once

#define IDD_CONVERT_PROGRESS 130
#define IDC_CONVERT_PROGRESS_BAR 1001
#define IDC_CONVERT_PROGRESS_TEXT 1002

#define IDD_PASSWORD 252
#define IDC_PASSWORD_PROMPT 485
#define IDC_PASSWORD_EDIT 570
#define IDC_PASSWORD_ICON 576

#define IDD_ABOUT 2418
#define IDC_ABOUT_NAME 1000
#define IDC_ABOUT_VERSION 1001
#define IDC_ABOUT_ICON 1002

#define IDD_PASSWORD95 20944
#define IDC_PASSWORD95_EDIT 1000

// Icons: the program's, and the key of the password dialogs.
#define IDI_APP 1
#define IDI_PASSWORD_KEY 41

// The document dialogs (one template file each, dialog_*.cpp). Their control ids are in the
// dialog's own ids header beside its template.
#define IDD_CHAR_SPACING 205
#define IDD_FIND_REPLACE 208
#define IDD_LINE_SPACING 211
#define IDD_LINE_WIDTH 212
#define IDD_TABLE_NEW 213
#define IDD_DELETE_PAGE 214
#define IDD_TEXT_FLOW 218
#define IDD_PAGE_SETUP_PAPER 219
#define IDD_COLOR 220
#define IDD_PAGE_SETUP_COLUMN 221
#define IDD_FONT 222
#define IDD_PARAGRAPH 223
#define IDD_CELL_INSDEL 227
#define IDD_CELL_SPLIT 228
#define IDD_CELL_SIZE 229
#define IDD_MASTER_PAGE 235
#define IDD_HDFT_APPLY 236
#define IDD_HDFT_OPTION 237
#define IDD_LINE_ATTR 238
#define IDD_PRINT_PROGRESS 242
#define IDD_COPY_PAGE 243
#define IDD_PASTE_PAGE 244
#define IDD_PAGE_NUMBER 247
#define IDD_CELL_ATTR 250
#define IDD_PEN_BRUSH_PAGE 253
#define IDD_BORDER_PAGE 254
#define IDD_PAGE_NUMBER_EX 261
#define IDD_RUN_AROUND_PAGE 262
#define IDD_MULTI_PAGE 264
#define IDD_FORM_INFO 429
#define IDD_HANJA_NAME u"HANJADIALOG"
