// The templates of the document dialogs, one file each (dialog_*.cpp); TalLoadDialogs installs them
// beside the shell's.
#pragma once

#include "platform/win/ctl_defs.h"
#include "platform/win/dialog_template.h"
#include "res/dialog_ids.h"

constexpr DWORD kDocModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDocModelessStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDocPageStyle = WS_CHILD | WS_CAPTION;  // a property page

// Item styles the templates share.
constexpr DWORD kDocTabStop = WS_VISIBLE | WS_TABSTOP;  // a push button; the base of the fields
constexpr DWORD kDocEdit = kDocTabStop | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kDocCheck = kDocTabStop | BS_AUTOCHECKBOX;
constexpr DWORD kDocRadio = kDocTabStop | BS_AUTORADIOBUTTON;
constexpr DWORD kDocDropList = kDocTabStop | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kDocGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kDocLabel = WS_VISIBLE;
constexpr WORD kDocNoId = WORD(-1);  // an item the dialog does not address

extern const ResDialog kDlgCharSpacing;
extern const ResDialog kDlgFindReplace;
extern const ResDialog kDlgLineSpacing;
extern const ResDialog kDlgDeletePage;
extern const ResDialog kDlgPageSetupPaper;
extern const ResDialog kDlgPageSetupColumn;
extern const ResDialog kDlgFont;
extern const ResDialog kDlgParagraph;
extern const ResDialog kDlgMasterPage;
extern const ResDialog kDlgHdftApply;
extern const ResDialog kDlgHdftOption;
extern const ResDialog kDlgPrintProgress;
extern const ResDialog kDlgCopyPage;
extern const ResDialog kDlgPastePage;
extern const ResDialog kDlgPageNumber;
extern const ResDialog kDlgPageNumberEx;
extern const ResDialog kDlgMultiPage;
extern const ResDialog kDlgFormInfo;
extern const ResDialog kDlgHanja;
extern const ResDialog kDlgLineAttr;
extern const ResDialog kDlgLineWidth;
extern const ResDialog kDlgColor;
extern const ResDialog kDlgPenBrushPage;
extern const ResDialog kDlgBorderPage;
extern const ResDialog kDlgRunAroundPage;
extern const ResDialog kDlgTextFlow;
extern const ResDialog kDlgTableNew;
extern const ResDialog kDlgCellInsDel;
extern const ResDialog kDlgCellSplit;
extern const ResDialog kDlgCellSize;
extern const ResDialog kDlgCellAttr;

// Every template above, for the loader.
const ResDialog* const* TalDocDialogs(size_t* pCount);
