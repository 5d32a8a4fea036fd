#include "ui/dialog_hooks.h"

void InstallDialogHooks() {}
