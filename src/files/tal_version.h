// The document format's generations: which one a file belongs to, their names, and the conversion of
// the generation before the current one. The five C functions are also the exports of the shared
// library libtalversion.so, for programs that ask a file's version without starting the editor.
#pragma once

#include "platform/win/types.h"

#define TAL_EXPORT __attribute__((visibility("default")))

// Version codes; callers compare the low 16 bits as a signed value.
enum : int {
    kTalVersionUnreadable = -1,   // the file cannot be opened or read
    kTalVersionForeign = -3,      // no signature matches
    kTalVersionNoContents = -4,   // compound file without a "Contents" stream
    kTalVersionBadContents = -5,  // "Contents" cannot be opened for another reason
    kTalVersionFirst = 2,         // the short signature "QZB"
    kTalVersion95 = 6,            // convertible to the current generation
    kTalVersionCurrent = 7,
};

// The length of a signature at the start of a flat file or of the "Contents" stream.
const int kTalSignatureLength = 37;

extern "C" {
// Sets the verbose settings that decide whether a conversion shows its progress window; the parent
// is kept only when it is a window.
TAL_EXPORT void SetVerboseMode(int mode, HWND parent);
// The generation's name, cut to `size` characters with its NUL; 0 without a buffer or room.
TAL_EXPORT int GetTalVersion(int version, LPWSTR buffer, int size);
// The version code of a 37-byte signature.
TAL_EXPORT int GetHeaderVersion(const char* header);
// The version code of a file: a flat file by its first bytes, a compound file by its "Contents".
TAL_EXPORT int GetTalFileVersion(LPCWSTR path);
// Converts the 95/4.5 document `source` into the new current document `target`: 1 converted, -3 no
// target or not a 95/4.5 document, -4 already current or later, else the conversion's failure.
TAL_EXPORT int ConvertZodToTal97(LPCWSTR source, LPCWSTR target);
}

extern int g_VerboseMode;
extern HWND g_hVerboseParent;

// The 37-byte signature of version codes 3 to 10, else nullptr.
const char* GetTalSignature(int version);
