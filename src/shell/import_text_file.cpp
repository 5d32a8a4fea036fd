// Text import: a new document takes the file's bytes as CP949 text at its caret.
#include <memory>
#include <new>

#include "files/doc_template.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"
#include "shell/active_doc.h"
#include "shell/import_text_file.h"

namespace {

// The largest text file taken; a larger one fails as an allocation would.
const ULONGLONG kMaxTextFile = 64ull * 1024 * 1024;

}  // namespace

BOOL ImportTextFile(TLDocTemplate* pTemplate, LPCWSTR path) {
    if (!pTemplate) return FALSE;
    // Only a document made new here takes the text: after Cancel at the save prompt the template
    // keeps the old one, which must stay as it was.
    const DWORD before = g_ScreenInfo.m_nDocCounter;
    if (!pTemplate->OpenDocumentFile(nullptr) || g_ScreenInfo.m_nDocCounter == before) return FALSE;

    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        AfxMessageBox(IDS_ERR_READ_FILE);
        return FALSE;
    }
    ULONGLONG nLength = 0;
    std::unique_ptr<char[]> buffer;
    try {
        nLength = file.GetLength();
        if (nLength > kMaxTextFile) {
            file.Abort();
            AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
            return FALSE;
        }
        buffer.reset(new (std::nothrow) char[size_t(nLength) + 1]());
        if (!buffer) {
            file.Abort();
            AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
            return FALSE;
        }
        // A file that changed length since it was measured gives what could be read.
        nLength = file.Read(buffer.get(), UINT(nLength));
        file.Close();
    } catch (CException&) {
        file.Abort();
        AfxMessageBox(IDS_ERR_READ_FILE);
        return FALSE;
    }

    // An empty file leaves the new document empty, and counts as opened.
    if (nLength == 0) return TRUE;
    CTalDoc* doc = GetActiveDocument();
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    TLTalOp* op = caret ? caret->m_pOp : nullptr;
    if (!op) {
        AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
        return FALSE;
    }
    op->DoInsertString(buffer.get(), int(nLength), FALSE);
    return TRUE;
}
