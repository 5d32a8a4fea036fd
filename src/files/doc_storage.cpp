// Opening and saving the document: its compound file, the "Contents" stream, the backup copy and
// the choice of a name.
#include "model/document.h"

BOOL CTalDoc::OnOpenDocument(LPCWSTR) {
    return FALSE;
}

BOOL CTalDoc::OnSaveDocument(LPCWSTR) {
    return FALSE;
}

BOOL CTalDoc::DoSave(LPCWSTR, BOOL) {
    return FALSE;
}

void CTalDoc::WriteContents(CObject*) {}

void CTalDoc::ReadContents() {}
