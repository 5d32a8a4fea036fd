/*
 * Finds out which generation a document belongs to by comparing its first 37 bytes with a table of
 * signatures. A file is first probed as a flat file; if that gives no known version, it is opened
 * as a compound file and the start of its "Contents" stream is compared in the same way. Negative
 * codes carry the reasons for failure through the whole path, and the conversion entry uses the
 * resulting code to decide whether there is anything to convert.
 */
#include "files/tal_version.h"

#include <cstring>
#include <iterator>
#include <string>

#include "files/convert95.h"
#include "files/version_storage.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/win/user.h"

int g_VerboseMode = 0;
HWND g_hVerboseParent = nullptr;

namespace {

#define TAL_SIGNATURE(v) "QUORVEL \xC5\xDA\xBA\xF1\xB3\xAA\xB7\xE7 " v " Document File\x07\x1A"

// In table order: the first entry that matches gives the code, 10 down to 3.
const char* const kSignatures[] = {
    TAL_SIGNATURE("8.00"), TAL_SIGNATURE("7.00"), TAL_SIGNATURE("6.00"), TAL_SIGNATURE("5.00"),
    TAL_SIGNATURE("4.50"), TAL_SIGNATURE("4.00"), TAL_SIGNATURE("3.00"), TAL_SIGNATURE("2.00"),
};
const int kNewestVersion = 10;
// Every signature must fill exactly 37 bytes plus its NUL, as the comparisons use that fixed
// length.
static_assert(sizeof(TAL_SIGNATURE("8.00")) == kTalSignatureLength + 1);

#undef TAL_SIGNATURE

// The first bytes of a file or stream; a file too short to hold a signature has none.
struct HeaderBuffer {
    // The extra byte stays 0, so the buffer is terminated even after a full 37-byte read.
    char bytes[kTalSignatureLength + 1] = {};
    void Fill(UINT nRead) {
        // A partial read is wiped entirely, which GetHeaderVersion then reports as foreign. The
        // short signature too is therefore recognised only in a file of at least 37 bytes.
        if (nRead < static_cast<UINT>(kTalSignatureLength)) std::memset(bytes, 0, sizeof bytes);
    }
};

int ReadFlatHeader(LPCWSTR path, HeaderBuffer& header) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return kTalVersionUnreadable;
    try {
        if (file.GetLength() != 0) header.Fill(file.Read(header.bytes, kTalSignatureLength));
    } catch (CException&) {
        file.Abort();
        return kTalVersionUnreadable;
    }
    // Abort closes the file without throwing, which suits a file that was only read.
    file.Abort();
    return 0;
}

int ReadContentsHeader(LPCWSTR path, HeaderBuffer& header) {
    IStorage* pStorage = OpenProbeStorage(path);
    // 0 means that no compound file could be opened, and lets the caller keep the code from the
    // flat probe.
    if (!pStorage) return 0;
    COleStreamFile stream;
    CFileException error;
    if (!stream.OpenStream(pStorage, u"Contents", CFile::modeRead | CFile::shareExclusive, &error)) {
        ReleaseStorage(pStorage);
        return error.m_cause == CFileException::fileNotFound ? kTalVersionNoContents : kTalVersionBadContents;
    }
    try {
        CArchive ar(&stream, CArchive::load, 4096);
        if (stream.GetLength() != 0) header.Fill(ar.Read(header.bytes, kTalSignatureLength));
        ar.Close();
        stream.Close();
    } catch (CException&) {
        // A failed read is not an error code here: the emptied header still returns 1 and ends up
        // as foreign.
        header = HeaderBuffer();
        stream.Abort();
    }
    ReleaseStorage(pStorage);
    return 1;
}

}  // namespace

const char* GetTalSignature(int version) {
    // The table runs from newest to oldest, so version 7 gives index 3, the "5.00" entry, and
    // version 3 gives index 7, the last. Version 2 falls outside and gives nullptr.
    int i = kNewestVersion - version;
    if (i < 0 || i >= static_cast<int>(std::size(kSignatures))) return nullptr;
    return kSignatures[i];
}

extern "C" {

void SetVerboseMode(int mode, HWND parent) {
    g_VerboseMode = mode;
    g_hVerboseParent = parent && IsWindow(parent) ? parent : nullptr;
}

int GetTalVersion(int version, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const char16_t* pszName = u"알수 없는 문서";
    switch (version) {
        case 2:
            pszName = u"텔비나루 1.0";
            break;
        case 3:
            pszName = u"텔비나루 2.0";
            break;
        case 4:
            pszName = u"텔비나루 3.0";
            break;
        case 5:
            pszName = u"텔비나루 4.0";
            break;
        case 6:
            pszName = u"텔비나루 95/4.5";
            break;
        case 7:
            pszName = u"텔비나루 7.0";
            break;
        case 8:
        case 9:
        case 10:
            pszName = u"텔비나루 상위버전";
            break;
        default:
            break;
    }
    int nLength = static_cast<int>(std::char_traits<char16_t>::length(pszName));
    // One place is kept for the NUL: an 8-character name in a buffer of 8 is cut to 7, while a
    // buffer of 9 holds it whole.
    int nCopy = nLength < size ? nLength : size - 1;
    std::memcpy(buffer, pszName, nCopy * sizeof(WCHAR));
    buffer[nCopy] = 0;
    return 1;
}

int GetHeaderVersion(const char* header) {
    if (!header || header[0] == 0) return kTalVersionForeign;
    char text[kTalSignatureLength + 1];
    // Copies 37 bytes whatever the text length, so the caller must supply that many readable
    // bytes.
    std::memcpy(text, header, kTalSignatureLength);
    text[kTalSignatureLength] = 0;
    size_t nLength = std::strlen(text);
    if (nLength < 4 && std::strcmp(text, "QZB") == 0) return kTalVersionFirst;
    // A NUL inside the 37 bytes rules out every long signature.
    if (nLength < static_cast<size_t>(kTalSignatureLength)) return kTalVersionForeign;
    // Ends by itself at version 2, for which there is no table entry.
    for (int version = kNewestVersion; GetTalSignature(version); version--)
        if (std::memcmp(text, GetTalSignature(version), kTalSignatureLength) == 0) return version;
    return kTalVersionForeign;
}

int GetTalFileVersion(LPCWSTR path) {
    HeaderBuffer flat;
    if (ReadFlatHeader(path, flat) != 0) return kTalVersionUnreadable;
    int version = GetHeaderVersion(flat.bytes);
    // A compound file matches no flat signature and arrives here as -3, so it goes on to the
    // storage probe.
    if (static_cast<short>(version) >= kTalVersionFirst) return version;
    // A current document is a compound file: its signature opens the "Contents" stream.
    HeaderBuffer contents;
    int nResult = ReadContentsHeader(path, contents);
    if (nResult == 0) return version;
    if (nResult < 0) return nResult;
    return GetHeaderVersion(contents.bytes);
}

int ConvertZodToTal97(LPCWSTR source, LPCWSTR target) {
    if (!target || target[0] == 0) return -3;
    int version = GetTalFileVersion(source);
    // Negative codes pass this test and end in the final -3, so an unreadable source is reported
    // the same as a foreign one.
    if (static_cast<short>(version) > kTalVersion95) return -4;  // nothing to convert
    if (version == kTalVersion95) return ConvertTal95ToTal97(source, target);
    return -3;
}

}  // extern "C"
