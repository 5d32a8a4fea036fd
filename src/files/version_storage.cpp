/*
 * Opens, creates and inspects compound files, and can rebuild a "Contents" stream from the page
 * streams that are there. The checks all rest on one test, whether a named stream opens and has a
 * nonzero size. The rebuild counts the pages first, then writes a fixed header and four records
 * through an archive. A storage returned from here belongs to the caller, who gives it back with
 * ReleaseStorage.
 */
#include "files/version_storage.h"

#include <cstring>

#include "files/tal_version.h"
#include "model/records/record.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/ole_stream_file.h"

namespace {

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
void VersionStoragePutWord(BYTE* p, WORD w) {
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

void VersionStoragePutDword(BYTE* p, DWORD dw) {
    VersionStoragePutWord(p, WORD(dw));
    VersionStoragePutWord(p + 2, WORD(dw >> 16));
}

void WriteBodyRecord(CArchive& ar, DWORD tag, BYTE* body, DWORD size) {
    TLRecord rec = {};
    rec.tag = tag;
    rec.bodySize = size;
    // The record only borrows the caller's buffer, which has to live until WriteRecord returns.
    rec.body = body;
    WriteRecord(ar, &rec);
}

}  // namespace

IStorage* CreateConvertStorage(LPCWSTR path) {
    IStorage* pStorage = nullptr;
    // Opened in direct mode, without STGM_TRANSACTED, so changes are not held back until a Commit.
    if (FAILED(StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pStorage)))
        return nullptr;
    return pStorage;
}

void ReleaseStorage(IStorage* pStorage) {
    if (pStorage) pStorage->Release();
}

IStorage* OpenProbeStorage(LPCWSTR path) {
    IStorage* pStorage = nullptr;
    if (SUCCEEDED(
            StgOpenStorage(path, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pStorage)) &&
        pStorage)
        return pStorage;
    // The second attempt asks for less, so a file that cannot be written or shared exclusively may
    // still open for reading.
    pStorage = nullptr;
    if (SUCCEEDED(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &pStorage)))
        return pStorage;
    return nullptr;
}

int HasStreamData(IStorage* pStorage, LPCWSTR name) {
    if (!pStorage) return 0;
    IStream* pStream = nullptr;
    if (FAILED(pStorage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)) ||
        !pStream)
        return 0;
    STATSTG stat = {};
    // An empty stream counts as absent, and so does one whose size cannot be obtained.
    bool bData = SUCCEEDED(pStream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart != 0;
    pStream->Release();
    return bData ? 1 : 0;
}

int CountPageStreams(IStorage* pStorage) {
    int n = 0;
    for (;; n++) {
        CString name;
        name.Format(u"PAGE%d", n);
        // Stops at the first gap: with PAGE0, PAGE1 and PAGE3 holding data the result is 2.
        if (!HasStreamData(pStorage, name)) return n;
    }
}

int HasDocumentStreams(IStorage* pStorage) {
    for (LPCWSTR name : {u"PAGE0", u"MasterPAGE0", u"Attribute", u"Anchored Frame"})
        if (!HasStreamData(pStorage, name)) return 0;
    return 1;
}

int WriteMinimalContents(IStorage* pStorage) {
    int nPages = CountPageStreams(pStorage);
    // Tested before the stream is created, so a storage without pages keeps the "Contents" it has.
    if (nPages < 1) return 0;
    COleStreamFile stream;
    if (!stream.CreateStream(pStorage, u"Contents",
                             CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate))
        return 0;
    try {
        CArchive ar(&stream, CArchive::store, 4096);
        BYTE header[56] = {};
        // Version 7 lies within the signature table, so the pointer is not null. The NUL is not
        // copied, and the bytes not set below stay 0.
        std::memcpy(header, GetTalSignature(kTalVersionCurrent), kTalSignatureLength);
        VersionStoragePutWord(header + 42, 7);
        VersionStoragePutWord(header + 44, 7);
        ar.Write(header, sizeof header);

        BYTE properties[304] = {};
        VersionStoragePutDword(properties + 4, 32767);
        VersionStoragePutDword(properties + 12, DWORD(-1));
        WriteBodyRecord(ar, TAG_DOCPROPERTIES, properties, sizeof properties);
        BYTE items[4] = {};  // no items
        WriteBodyRecord(ar, TAG_CONTENT_ITEMS, items, sizeof items);
        BYTE count[4] = {};
        VersionStoragePutDword(count, 1);  // one master page
        // Both page arrays use the same tag, so only their order tells them apart: the master
        // count goes first, then the body count.
        WriteBodyRecord(ar, TAG_PAGEARRAY, count, sizeof count);
        VersionStoragePutDword(count, DWORD(nPages));
        WriteBodyRecord(ar, TAG_PAGEARRAY, count, sizeof count);
        // Closed inside the try block so that a failure while flushing the last bytes also returns
        // 0.
        ar.Close();
        stream.Close();
    } catch (CException&) {
        stream.Abort();
        return 0;
    }
    return 1;
}
