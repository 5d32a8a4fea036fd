#include "ui/dialog_hooks.h"

#include "editing/page_setup.h"
#include "ui/dlg_page_setup.h"

void InstallDialogHooks() {
    g_pfnRunPageSetupSheet = &RunPageSetupSheet;
}
