// The dialogs that lower folders run through hooks (the find dialog, the Hanja chooser, the page
// setup sheet) are installed here once at start-up.
#pragma once

void InstallDialogHooks();
