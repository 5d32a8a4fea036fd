/*
 * Stores the ui functions that run three dialogs in global function pointers; a second call stores
 * the same values again.
 */
#include "ui/dialog_hooks.h"

#include "editing/find_repl.h"
#include "editing/hanja_convert.h"
#include "editing/page_setup.h"
#include "ui/dlg_find.h"
#include "ui/dlg_hanja.h"
#include "ui/dlg_page_setup.h"

void InstallDialogHooks() {
    g_pfnCreateFindDialog = CreateFindDialog;
    g_pfnRunHanjaDialog = RunHanjaDialog;
    g_pfnRunPageSetupSheet = RunPageSetupSheet;
}
