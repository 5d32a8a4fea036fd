// The open and save dialogs of the document commands, over the file-type table.
#include "shell/prompt_file_name.h"

#include "files/file_types.h"
#include "files/file_util.h"
#include "model/document/document.h"
#include "platform/afx/command_line.h"
#include "platform/afx/common_dialogs.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "shell/active_doc.h"

namespace {

// The folder of the document the user is working on; empty when it has not been saved.
CString ActiveDocumentFolder() {
    CTalDoc* pDoc = GetActiveDocument();
    return pDoc ? TLFileUtil::GetFolder(pDoc->GetPathName()) : CString();
}

}  // namespace

BOOL PromptFileName(short mode, CString& path, short& format, BYTE* result, LPCWSTR title) {
    if (result) *result = 0;
    const BOOL bOpen = mode != FILE_TYPE_SAVE;
    LPCWSTR lpszTitle = title ? title : FindResourceString(bOpen ? IDS_TITLE_OPEN : IDS_TITLE_SAVE);
    CString strTitle = lpszTitle ? lpszTitle : u"";

    // The given format is shown first; one the dialog does not list gives way to the document's.
    int position = FileTypeIndexByMask(format, mode);
    if (position < 0) position = FileTypeIndexByMask(0, mode);
    CString strDefExt = GetFileTypeDefExt(FileTypeIdByIndex(position, mode));
    CString strName = path;
    TLFileUtil::ReplaceExtension(strName, CString());

    const DWORD dwFlags = bOpen ? OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
                                : OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                                      OFN_OVERWRITEPROMPT;
    CFileDialog dlg(bOpen, strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(strDefExt), strName, dwFlags,
                    BuildFileFilter(mode));
    dlg.m_ofn.nFilterIndex = DWORD(position + 1);
    if (!strTitle.IsEmpty()) dlg.m_ofn.lpstrTitle = strTitle;
    // A name without a folder is looked for beside the open document; one never saved is saved
    // where the program was started.
    CString strFolder = ActiveDocumentFolder();
    if (strFolder.IsEmpty() && !bOpen) strFolder = GetStartFolder();
    if (!strFolder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = strFolder;
    BOOL bOK = bOpen ? GetOpenFileNameW(&dlg.m_ofn) : GetSaveFileNameW(&dlg.m_ofn);
    if (bOK) {
        format = FileTypeIdByIndex(int(dlg.m_ofn.nFilterIndex) - 1, mode);
        path = dlg.GetPathName();
    }
    return bOK;
}
