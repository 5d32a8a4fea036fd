// The template of the print progress dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Lays out a small modal dialog with a status text, a progress bar and a cancel button. The text
// starts empty and has its own id so that code can fill it. Esc and the caption's close box also
// arrive as IDCANCEL, so one handler covers all three.
const ResDialogItem kPrintProgressItems[] = {
    {u"static", u"", IDC_PRINT_TEXT, kPageLabel, 7, 7, 140, 8},
    {PROGRESS_CLASSW, u"", IDC_PRINT_PROGRESS, WS_VISIBLE | WS_BORDER, 7, 20, 140, 10},
    {u"button", u"취소", IDCANCEL, kPageDefButton, 153, 7, 40, 15},
};

}  // namespace

// 37 is the bar's bottom edge (20 + 10) plus 7.
const ResDialog kDlgPrintProgress = {IDD_PRINT_PROGRESS,
                                     nullptr,
                                     kDocModalStyle,
                                     0,
                                     0,
                                     200,
                                     37,
                                     u"인쇄",
                                     kPrintProgressItems,
                                     std::size(kPrintProgressItems)};
