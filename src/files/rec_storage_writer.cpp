#include "files/rec_storage_writer.h"

#include <cstring>
#include <memory>

#include "files/rec_document.h"
#include "files/tal_file.h"
#include "files/tal_version.h"
#include "model/document/ole_item.h"
#include "model/records/record.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/ole_exception.h"
#include "platform/afx/ole_stream_file.h"

namespace {

const UINT kRecHeaderSize = 56;
const DWORD kRecPropsSize = 304;
const DWORD kRecPropHasForm = 300;
const int kRecStreamBuf = 4096;

// The save storage for embedded objects, cleared on every way out of the writer.
struct SaveStorageScope {
    explicit SaveStorageScope(IStorage* storage) { g_pSaveStorage = storage; }
    ~SaveStorageScope() { g_pSaveStorage = nullptr; }
    SaveStorageScope(const SaveStorageScope&) = delete;
    SaveStorageScope& operator=(const SaveStorageScope&) = delete;
};

void CreateRecStream(IStorage* storage, COleStreamFile& file, LPCWSTR name) {
    if (!storage) AfxThrowUserException();
    CFileException error;
    if (file.CreateStream(storage, name, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                          &error))
        return;
    if (error.m_cause == CFileException::fileNotFound) AfxThrowArchiveException(CArchiveException::badSchema);
    AfxThrowFileException(error.m_cause, error.m_lOsError);
}

void CommitRecStorage(IStorage* storage) {
    const HRESULT hr = storage->Commit(STGC_ONLYIFCURRENT);
    if (FAILED(hr)) AfxThrowOleException(hr);
}

CTalFile& StreamFileOf(TLRecDocument& doc) {
    if (!doc.m_pStreamFile) doc.m_pStreamFile = std::make_unique<CTalFile>();
    return *doc.m_pStreamFile;
}

// One compressed stream: create, start the coder without a key, write, close. The storage is
// committed once, when the whole document is written: each commit rewrites the whole file (a failed
// one leaves the file as it was), and a commit after every page stream made a long document's
// conversion grow with the square of its pages. A conversion that fails leaves a target that its
// caller deletes, committed or not.
template <class Fn>
void WriteCodedStream(TLRecDocument& doc, LPCWSTR name, Fn write) {
    CTalFile& file = StreamFileOf(doc);
    CreateRecStream(doc.m_pStorage, file, name);
    std::unique_ptr<CArchive> ar;
    try {
        ar = std::make_unique<CArchive>(&file, CArchive::store | CArchive::bNoFlushOnDelete, kRecStreamBuf);
        if (!file.BeginCompress(TRUE, nullptr, 0)) {
            // A stream the loader reads as compressed is never written plain.
            AfxMessageBox(u"압축 저장 루틴을 초기화 할 수 없습니다.", MB_OK);
            AfxThrowUserException();
        }
        write(*ar);
        ar->Close();
        file.Close();
    } catch (...) {
        if (ar) ar->Abort();
        file.Abort();
        throw;
    }
}

}  // namespace

void WriteAttributeStream(TLRecDocument& doc) {
    WriteCodedStream(doc, u"Attribute", [&doc](CArchive& ar) { doc.SerializeAttributes(ar); });
}

int WriteObjectStream(TLRecDocument& doc, LPCWSTR name, TLRecObject* obj) {
    if (!obj) return 0;
    WriteCodedStream(doc, name, [obj](CArchive& ar) { obj->Serialize(ar); });
    return 1;
}

void TLRecPageArray::Serialize(CArchive& ar, LPCWSTR prefix) {
    if (!m_count.HasBody()) m_count.Alloc(4);
    m_count.SetDword(0, DWORD(m_pages.size()));
    m_count.Store(ar, TAG_PAGEARRAY, 4, TLRecExtra::None());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CString name;
        name.Format(u"%sPAGE%d", prefix, int(i));
        if (!m_pDoc || !WriteObjectStream(*m_pDoc, name, m_pages[i].get())) AfxThrowUserException();
    }
}

void WriteConvertedStorage(TLRecDocument& doc) {
    SaveStorageScope scope(doc.m_pStorage);
    if (doc.m_props.size() < kRecPropsSize) AfxThrowUserException();
    COleStreamFile contents;
    CreateRecStream(doc.m_pStorage, contents, u"Contents");
    CArchive ar(&contents, CArchive::store | CArchive::bNoFlushOnDelete, kRecStreamBuf);
    try {
        BYTE header[kRecHeaderSize] = {};
        std::memcpy(header, GetTalSignature(kTalVersionCurrent), kTalSignatureLength);
        header[42] = 7;
        header[44] = 7;
        ar.Write(header, kRecHeaderSize);

        TLRecord props = {};
        props.tag = TAG_DOCPROPERTIES;
        props.bodySize = kRecPropsSize;
        props.body = doc.m_props.data();
        WriteRecord(ar, &props);
        if (doc.m_props[kRecPropHasForm]) {
            const ULONGLONG grid = 4ULL * (ULONGLONG(doc.m_formInfo.Word(64)) + doc.m_formInfo.Word(66));
            doc.m_formInfo.Store(ar, TAG_FORMINFO, 68, TLRecExtra::Length(grid));
        }

        WriteAttributeStream(doc);
        WriteDummyElement(ar, TAG_CONTENT_ITEMS);
        doc.m_masterPages.Serialize(ar, u"Master");
        doc.m_bodyPages.Serialize(ar, u"");
        WriteObjectStream(doc, u"Anchored Frame", doc.m_pAnchored.get());
        ar.Close();
        contents.Close();
        CommitRecStorage(doc.m_pStorage);
    } catch (...) {
        ar.Abort();
        contents.Abort();
        throw;
    }
}
