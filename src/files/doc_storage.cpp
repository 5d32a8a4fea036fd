// The document's compound file: opening it and reading "Contents", writing "Contents" and
// committing, the move to a new file on Save As, and the temporary file of a document without one.
#include <string>
#include <vector>

#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/ole/storage.h"
#include "platform/win/shell.h"

namespace {

const WCHAR kContents[] = u"Contents";
const DWORD kOpenReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
const DWORD kOpenRead = STGM_READ | STGM_SHARE_DENY_WRITE;

[[noreturn]] void ThrowStorageError(HRESULT hr, LPCWSTR name) {
    AfxThrowFileException(COleStreamFile::ResultToException(hr), LONG(hr), name);
}

// The failure to open or create "Contents": a file without one is no document of ours.
[[noreturn]] void ThrowStreamError(const CFileException& error) {
    if (error.m_cause == CFileException::fileNotFound) AfxThrowArchiveException(CArchiveException::badSchema);
    AfxThrowFileException(error.m_cause, error.m_lOsError);
}

// Whichever step of a save failed, the report names the file this save writes: not the document's
// own path, which a Save As leaves as it was until it succeeds.
void NameFailedFile(CException& e, LPCWSTR path) {
    if (e.IsKindOf(RUNTIME_CLASS(CFileException))) static_cast<CFileException&>(e).m_strFileName = path;
    if (e.IsKindOf(RUNTIME_CLASS(CArchiveException))) static_cast<CArchiveException&>(e).m_strFileName = path;
}

BOOL DocStorageIsEmptyFile(LPCWSTR path) {
    CFile file;
    return file.Open(path, CFile::modeRead | CFile::shareDenyNone) && file.GetLength() == 0;
}

// The page number of a stream named prefix followed by a number as the page array writes it ("%d");
// -1 for any other name.
int PageStreamNumber(const std::u16string& name, const std::u16string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::u16string digits = name.substr(prefix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == u'0')) return -1;
    int number = 0;
    for (char16_t ch : digits) {
        if (ch < u'0' || ch > u'9') return -1;
        number = number * 10 + (ch - u'0');
    }
    return number;
}

// Pages beyond the current counts were saved before into this file; they would only take room.
void DestroySurplusPageStreams(IStorage* root, int masterCount, int bodyCount) {
    std::vector<std::u16string> surplus;
    IEnumSTATSTG* items = nullptr;
    HRESULT hr = root->EnumElements(0, nullptr, 0, &items);
    if (FAILED(hr) || !items) ThrowStorageError(FAILED(hr) ? hr : E_FAIL, nullptr);
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        std::u16string name = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        if (stat.type != STGTY_STREAM) continue;
        int master = PageStreamNumber(name, u"MasterPAGE");
        int body = PageStreamNumber(name, u"PAGE");
        if (master >= masterCount || body >= bodyCount) surplus.push_back(name);
    }
    items->Release();
    for (const std::u16string& name : surplus) {
        hr = root->DestroyElement(name.c_str());
        if (FAILED(hr)) ThrowStorageError(hr, nullptr);
    }
}

// Opens the document file at path, writable when it can be. An empty file becomes a compound file;
// any other file keeps its bytes and is refused.
HRESULT OpenDocStorage(LPCWSTR path, IStorage** storage) {
    *storage = nullptr;
    HRESULT hr = StgOpenStorage(path, nullptr, kOpenReadWrite, nullptr, 0, storage);
    if (FAILED(hr) || !*storage) hr = StgOpenStorage(path, nullptr, kOpenRead, nullptr, 0, storage);
    if ((FAILED(hr) || !*storage) && DocStorageIsEmptyFile(path))
        hr = StgCreateDocfile(path, kOpenReadWrite | STGM_CONVERT, 0, storage);
    if (SUCCEEDED(hr) && !*storage) hr = E_FAIL;
    return hr;
}

// A load's span: the views keep off the contents from the moment they are dropped until the load has
// ended, and the password accepted before it serves this load only, however it ends.
class LoadScope {
  public:
    explicit LoadScope(CTalDoc& doc) : m_doc(doc) { m_doc.HoldViews(TRUE); }
    ~LoadScope() {
        m_doc.ForgetAcceptedPassword();
        m_doc.HoldViews(FALSE);
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    CTalDoc& m_doc;
};

}  // namespace

BOOL CTalDoc::LetGoOfFile(LPCWSTR path) {
    if (!m_lpRootStg || !path || !*path) return FALSE;
    // The document keeps every other open out of its file: an open refused for sharing is one of the
    // document's own file.
    IStorage* probe = nullptr;
    const HRESULT hr = StgOpenStorage(path, nullptr, kOpenRead, nullptr, 0, &probe);
    if (probe) probe->Release();
    if (hr != STG_E_SHAREVIOLATION) return FALSE;
    ReleaseStorage();
    return TRUE;
}

void CTalDoc::TakeBackFile(LPCWSTR path) {
    // A file gone meanwhile leaves the document without one: its next save writes a new file.
    if (!m_lpRootStg && FAILED(OpenDocStorage(path, &m_lpRootStg))) m_lpRootStg = nullptr;
}

BOOL CTalDoc::OnOpenDocument(LPCWSTR lpszPathName) {
    if (!OpenStorage(lpszPathName)) return FALSE;
    // The caret's line and frame belonged to the contents the file replaced: it lets go of them.
    m_pCaret->Reset();
    m_dwFlags &= ~DWORD(DOC_CHANGED);
    SetModifiedFlag(FALSE);
    SHAddToRecentDocs(SHARD_PATHW, lpszPathName);
    return TRUE;
}

BOOL CTalDoc::OpenStorage(LPCWSTR path) {
    // A file that is refused before the load leaves the document and its storage as they were.
    IStorage* storage = nullptr;
    if (path) {
        BOOL bReleasedOwn = FALSE;
        try {
            HRESULT hr = OpenDocStorage(path, &storage);
            if (hr == STG_E_SHAREVIOLATION && m_lpRootStg) {
                // The file is the one this document holds open.
                ReleaseStorage();
                bReleasedOwn = TRUE;
                hr = OpenDocStorage(path, &storage);
            }
            if (FAILED(hr)) ThrowStorageError(hr, path);
            CheckBeforeLoad(storage);
        } catch (CException& e) {
            if (storage) storage->Release();
            // The document goes on with the file it held.
            if (bReleasedOwn && FAILED(OpenDocStorage(path, &m_lpRootStg))) m_lpRootStg = nullptr;
            ForgetAcceptedPassword();
            ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            return FALSE;
        }
    }
    LoadScope scope(*this);
    if (path) {
        DeleteContents();
        ReleaseStorage();
        m_lpRootStg = storage;
    }
    // Until the load completes the contents are neither the old document nor the file.
    SetModifiedFlag(TRUE);
    BOOL bResult = FALSE;
    try {
        if (!m_lpRootStg) ThrowStorageError(E_FAIL, path);
        ReadContents();
        SetModifiedFlag(FALSE);
        bResult = TRUE;
    } catch (CException& e) {
        DeleteContents();
        ReleaseStorage();
        if (!path) throw;
        ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    }
    return bResult;
}

void CTalDoc::ReadContents() {
    COleStreamFile file;
    CFileException openError;
    if (!file.OpenStream(m_lpRootStg, kContents, CFile::modeRead | CFile::shareExclusive, &openError) &&
        !file.CreateStream(m_lpRootStg, kContents,
                           CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate))
        ThrowStreamError(openError);
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    ar.m_pDocument = this;
    try {
        // An empty "Contents" leaves the document as a new one.
        if (file.GetLength() != 0) Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException&) {
        ar.Abort();
        file.Abort();
        DeleteContents();
        throw;
    }
}

void CTalDoc::WriteContents(CObject* obj) {
    COleStreamFile file;
    CFileException createError;
    if (!file.CreateStream(m_lpRootStg, kContents,
                           CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &createError))
        ThrowStreamError(createError);
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    ar.m_pDocument = this;
    try {
        if (obj)
            obj->Serialize(ar);
        else
            Serialize(ar);
        ar.Close();
        file.Close();
        if (!obj)
            DestroySurplusPageStreams(m_lpRootStg, int(m_pMasterPages->GetCount()),
                                      int(m_pBodyPages->GetCount()));
        // Everything reaches the file in this one commit: a save that failed before it leaves the
        // file as it was. The save names the file it writes in its report.
        HRESULT hr = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
        if (FAILED(hr)) ThrowStorageError(hr, nullptr);
    } catch (CException&) {
        ar.Abort();
        file.Abort();
        throw;
    }
}

BOOL CTalDoc::SaveToStorage(LPCWSTR path) {
    // The file keeps the layout it is given, and opening it lays nothing out: the pages the early
    // stop left are laid out first.
    TE::FormatToEnd(this);
    if (path) m_bSameAsLoad = m_strPathName == path;
    // A document without a file gets one even when the name is its own.
    const BOOL bNewFile = path && (!m_bSameAsLoad || !m_lpRootStg);
    IStorage* oldStorage = m_lpRootStg;
    BOOL bResult = FALSE;
    try {
        if (bNewFile) {
            IStorage* storage = nullptr;
            HRESULT hr = StgCreateDocfile(path, kOpenReadWrite | STGM_CREATE, 0, &storage);
            if (FAILED(hr) || !storage) ThrowStorageError(FAILED(hr) ? hr : E_FAIL, path);
            m_lpRootStg = storage;
        }
        WriteContents(nullptr);
        if (path) {
            SetModifiedFlag(FALSE);
            // The document goes on with the new file.
            if (bNewFile && oldStorage) oldStorage->Release();
        }
        bResult = TRUE;
    } catch (CException& e) {
        if (bNewFile) {
            if (m_lpRootStg && m_lpRootStg != oldStorage) m_lpRootStg->Release();
            m_lpRootStg = oldStorage;
        }
        m_bSameAsLoad = m_bRemember = TRUE;
        if (!path) throw;
        NameFailedFile(e, path);
        ReportSaveLoadException(path, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
    m_bSameAsLoad = m_bRemember = TRUE;
    return bResult;
}

void CTalDoc::NewTempStorage(LPCWSTR name) {
    CString strName = (name && *name) ? CString(name) : GetPathName();
    IStorage* oldStorage = m_lpRootStg;
    m_lpRootStg = nullptr;
    IStorage* storage = nullptr;
    HRESULT hr = StgCreateDocfile(nullptr, kOpenReadWrite | STGM_CREATE | STGM_DELETEONRELEASE, 0, &storage);
    if (FAILED(hr) || !storage) {
        m_lpRootStg = oldStorage;
        ThrowStorageError(FAILED(hr) ? hr : E_FAIL, strName);
    }
    m_lpRootStg = storage;
    if (oldStorage) oldStorage->Release();
    SetPathName(strName, TRUE);
    m_strPathName.Empty();
}

void CTalDoc::CloseStorage() {
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CDocument::OnCloseDocument();
    if (m_lpRootStg) m_lpRootStg->Release();
    m_lpRootStg = nullptr;
    if (bAutoDelete) delete this;
}
