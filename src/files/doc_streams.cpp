// The document's streams: "Contents" with the header and properties, the "Attribute" stream of the
// document-wide tables, and one object in a named stream.
#include "model/document.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/ole_stream_file.h"

BOOL CTalDoc::ReadObjectStream(LPCWSTR name, CObject* obj) {
    if (!m_lpRootStg || !obj) return FALSE;
    COleStreamFile file;
    if (!file.OpenStream(m_lpRootStg, name, CFile::modeRead | CFile::shareExclusive)) return FALSE;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        obj->Serialize(ar);
        ar.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

void CTalDoc::Serialize(CArchive&) {}

BOOL CTalDoc::WriteAttributeStream() {
    return FALSE;
}

BOOL CTalDoc::ReadAttributeStream() {
    return FALSE;
}

BOOL CTalDoc::WriteObjectStream(LPCWSTR name, CObject* obj) {
    if (!m_lpRootStg || !obj) return FALSE;
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(m_lpRootStg, name,
                           CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError);
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = this;
    obj->Serialize(ar);
    ar.Close();
    return TRUE;
}

DWORD CTalDoc::CountStreams() const {
    if (!m_lpRootStg) return 0;
    IEnumSTATSTG* items = nullptr;
    if (FAILED(m_lpRootStg->EnumElements(0, nullptr, 0, &items)) || !items) return 0;
    DWORD n = 0;
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        if (stat.type == STGTY_STREAM) ++n;
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
    return n;
}
