// The dialogs the editing engine runs: the find dialog, the Hanja chooser and the page setup sheet.
// The dialogs' code provides them (ui/dlg_find.h, ui/dlg_hanja.h, ui/dlg_page_setup.h).
#pragma once

#include "model/base/service.h"
#include "platform/win/types.h"

class CTalView;
class CWnd;
class TLFindRepl;
struct TLPageSetupRecord;

struct TLDialogServices {
    // Creates and shows the modeless find dialog for the engine; the dialog deletes itself when its
    // window goes and calls OnDialogClosed first.
    TLService<CWnd*(TLFindRepl*, CWnd*)> CreateFindDialog{"CreateFindDialog"};
    // Runs the Hanja chooser over the view for one syllable (UTF-16, 0-terminated) with its count
    // candidates; IDOK with the chosen Hanja written into result (zeroed before,
    // kHanjaResultLength units), else IDCANCEL.
    TLService<int(CTalView*, LPCWSTR, const WCHAR*, int, WCHAR*)> RunHanjaDialog{"RunHanjaDialog"};
    // Runs the page and column sheet on the record in the view, IDOK or IDCANCEL.
    TLService<int(CTalView*, TLPageSetupRecord*)> RunPageSetupSheet{"RunPageSetupSheet"};
};

extern TLDialogServices g_DialogServices;
