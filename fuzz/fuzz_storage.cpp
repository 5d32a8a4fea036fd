// Compound files from bytes: the check and libgsf's reading (libgsf must find nothing to complain
// about in what the check accepts), then every element walked, every stream opened and read to its
// end, and the page streams read as the document reader does. What was read writes back through
// libgsf and reads again to the same tree.
#include <memory>
#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "platform/afx/exceptions.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/docfile.h"
#include "platform/ole/glib_messages.h"
#include "platform/ole/stg_storage.h"
#include "platform/ole/storage.h"
#include "platform/win/wsprintf.h"
#include "support/fuzz_support.h"

namespace {

const DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

bool SameTree(const CStgNode& a, const CStgNode& b) {
    if (a.m_strName != b.m_strName || a.m_bStorage != b.m_bStorage || a.m_data != b.m_data ||
        a.m_children.size() != b.m_children.size())
        return false;
    for (auto ia = a.m_children.begin(), ib = b.m_children.begin(); ia != a.m_children.end(); ++ia, ++ib)
        if (ia->first != ib->first || !SameTree(*ia->second, *ib->second)) return false;
    return true;
}

void ReadStream(IStream* stream, ULONGLONG size) {
    BYTE chunk[4096];
    ULONGLONG total = 0;
    ULONG got = 0;
    while (stream->Read(chunk, sizeof(chunk), &got) == S_OK && got > 0) total += got;
    FUZZ_CHECK(total == size);
    LARGE_INTEGER middle;
    middle.QuadPart = LONGLONG(size / 2);
    FUZZ_CHECK(stream->Seek(middle, STREAM_SEEK_SET, nullptr) == S_OK);
    FUZZ_CHECK(stream->Read(chunk, 1, &got) == S_OK && got == (size > 0 ? 1u : 0u));
}

void Walk(IStorage* storage) {
    IEnumSTATSTG* items = nullptr;
    FUZZ_CHECK(storage->EnumElements(0, nullptr, 0, &items) == S_OK && items);
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        const std::u16string name = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        if (stat.type == STGTY_STREAM) {
            IStream* stream = nullptr;
            FUZZ_CHECK(storage->OpenStream(name.c_str(), nullptr, kReadMode, 0, &stream) == S_OK);
            ReadStream(stream, stat.cbSize.QuadPart);
            stream->Release();
        } else {
            IStorage* child = nullptr;
            FUZZ_CHECK(storage->OpenStorage(name.c_str(), nullptr, kReadMode, nullptr, 0, &child) == S_OK);
            Walk(child);
            child->Release();
        }
    }
    items->Release();
}

// The page streams present from number 0 upward, as many as the page-array record would name.
DWORD CountPageStreams(IStorage* storage, LPCWSTR prefix) {
    DWORD count = 0;
    for (; count < MAX_PAGES; ++count) {
        WCHAR name[32];
        wsprintfW(name, u"%sPAGE%d", prefix, int(count));
        IStream* stream = nullptr;
        if (storage->OpenStream(name, nullptr, kReadMode, 0, &stream) != S_OK) break;
        stream->Release();
    }
    return count;
}

void ReadPages(IStorage* storage) {
    CTalDoc doc;
    doc.SetStorage(storage);
    TLPageArray* arrays[2] = {doc.m_pMasterPages.get(), doc.m_pBodyPages.get()};
    LPCWSTR prefixes[2] = {u"Master", u""};
    for (int i = 0; i < 2; ++i) {
        memarchive::Bytes record;
        memarchive::PutDword(record, CountPageStreams(storage, prefixes[i]));
        memarchive::Loader in(memarchive::Block(TAG_PAGEARRAY, record));
        in.ar.m_pDocument = &doc;
        try {
            arrays[i]->Serialize(in.ar);
        } catch (CException&) {
            // The sound failure: the page array's message has been shown.
        }
    }
    // The pages as loaded write back, into a storage in memory.
    IStorage* target = nullptr;
    const DWORD createMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE;
    FUZZ_CHECK(StgCreateDocfile(nullptr, createMode, 0, &target) == S_OK);
    doc.SetStorage(target);
    try {
        memarchive::Store([&](CArchive& ar) {
            ar.m_pDocument = &doc;
            for (TLPageArray* pages : arrays) pages->Serialize(ar);
        });
    } catch (CException&) {
        // Refusing to write what cannot be written is sound too.
    }
    doc.SetStorage(nullptr);
    target->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    const std::vector<BYTE> bytes(data, data + size);
    auto docfile = std::make_shared<CDocfile>();
    docfile->m_grfMode = kReadMode;
    CGLibMessageWatch watch;
    const HRESULT hr = CompoundFileRead(bytes, docfile->m_root, docfile->m_nElements);
    // libgsf is only reached after the check, and the check promises it nothing to complain about.
    FUZZ_CHECK(!watch.Warned());
    if (FAILED(hr)) return 0;

    std::vector<BYTE> written;
    FUZZ_CHECK(CompoundFileBuild(docfile->m_root, written) == S_OK);
    CStgNode reread(docfile->m_root.m_strName, true);
    size_t elements = 0;
    FUZZ_CHECK(CompoundFileRead(written, reread, elements) == S_OK);
    FUZZ_CHECK(elements == docfile->m_nElements && SameTree(reread, docfile->m_root));

    IStorage* root = new CStgStorage(docfile, &docfile->m_root, kReadMode);
    Walk(root);
    ReadPages(root);
    root->Release();
    return 0;
}
