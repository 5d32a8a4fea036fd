// Text import into a new document. Inserting text at the caret is not there yet: an empty file
// imports as the empty document, any text fails with the open failure's message.
#include "files/doc_template.h"
#include "files/importers.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

BOOL ImportTextFile(TLDocTemplate* pTemplate, LPCWSTR path) {
    if (!pTemplate) return FALSE;
    if (!pTemplate->OpenDocumentFile(nullptr) || pTemplate->KeptOldDocument()) return FALSE;
    CFile file;
    ULONGLONG nLength = 0;
    BOOL bRead = file.Open(path, CFile::modeRead | CFile::shareDenyNone);
    if (bRead) {
        try {
            nLength = file.GetLength();
        } catch (CException&) {
            bRead = FALSE;
        }
        file.Abort();
    }
    if (!bRead) {
        AfxMessageBox(IDS_ERR_READ_FILE);
        return FALSE;
    }
    if (nLength == 0) return TRUE;
    AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
    return FALSE;
}
