// What the document files need of the folders above them: the HWP importer (hwp/hwp_import.h), and
// the shell's text-file import and file name dialog (shell/import_text_file.h,
// shell/prompt_file_name.h).
#pragma once

#include "model/base/service.h"
#include "platform/afx/cstring.h"
#include "platform/win/types.h"

class TLDocTemplate;

// Results of the HWP import.
enum TLHwpImportResult {
    HWP_IMPORT_FAILED = 0,  // nothing imported; the caller shows the open failure's message
    HWP_IMPORT_DONE = 1,
    HWP_IMPORT_REFUSED = 2,  // no HWP document: the importer has said so
};

struct TLFileServices {
    TLService<int(LPCWSTR)> ImportHwp{"ImportHwp"};
    TLService<BOOL(TLDocTemplate*, LPCWSTR)> ImportTextFile{"ImportTextFile"};
    TLService<BOOL(short, CString&, short&, BYTE*, LPCWSTR)> PromptFileName{"PromptFileName"};
};

extern TLFileServices g_FileServices;
