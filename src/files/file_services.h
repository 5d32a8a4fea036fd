// What the document files need of the folders above them: the HWP importer (hwp/hwp_import.h), and
// the shell's text-file import and file name dialog (shell/import_text_file.h,
// shell/prompt_file_name.h).
#pragma once

#include "model/base/service.h"
#include "platform/afx/cstring.h"
#include "platform/win/types.h"

class TLDocTemplate;

struct TLFileServices {
    TLService<BOOL(LPCWSTR)> ImportHwp{"ImportHwp"};
    TLService<BOOL(TLDocTemplate*, LPCWSTR)> ImportTextFile{"ImportTextFile"};
    TLService<BOOL(short, CString&, short&, BYTE*, LPCWSTR)> PromptFileName{"PromptFileName"};
};

extern TLFileServices g_FileServices;
