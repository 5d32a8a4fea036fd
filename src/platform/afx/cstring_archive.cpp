// CString in an archive, in the class library's stored form: a length prefix (one byte below 0xFF,
// else 0xFF and a WORD below 0xFFFE, else 0xFF 0xFFFF and a DWORD), preceded by the marker 0xFF
// 0xFFFE for UTF-16 text. Text without the marker is CP949.
#include <string>

#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/win/codepage.h"

namespace {

void WriteLength(CArchive& ar, DWORD nLength) {
    if (nLength < 0xFF) {
        ar << BYTE(nLength);
    } else if (nLength < 0xFFFE) {
        ar << BYTE(0xFF) << WORD(nLength);
    } else {
        ar << BYTE(0xFF) << WORD(0xFFFF) << DWORD(nLength);
    }
}

// The length and whether the text is UTF-16.
DWORD ReadLength(CArchive& ar, bool& bUnicode) {
    bUnicode = false;
    for (;;) {
        BYTE b;
        ar >> b;
        if (b < 0xFF) return b;
        WORD w;
        ar >> w;
        if (w == 0xFFFE) {
            // The marker may come only once.
            if (bUnicode) AfxThrowArchiveException(CArchiveException::generic);
            bUnicode = true;
            continue;
        }
        if (w < 0xFFFF) return w;
        DWORD d;
        ar >> d;
        return d;
    }
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CString& str) {
    ar << BYTE(0xFF) << WORD(0xFFFE);
    DWORD n = DWORD(str.GetLength());
    WriteLength(ar, n);
    LPCWSTR p = str;
    for (DWORD i = 0; i < n; ++i) ar << WORD(p[i]);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
    bool bUnicode;
    DWORD n = ReadLength(ar, bUnicode);
    ULONGLONG bytes = ULONGLONG(n) * (bUnicode ? 2 : 1);
    if (bytes > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
    if (bUnicode) {
        std::u16string text(n, u'\0');
        for (DWORD i = 0; i < n; ++i) {
            WORD w;
            ar >> w;
            text[i] = char16_t(w);
        }
        str = CString(text.data(), int(n));
    } else {
        std::string bytesIn(n, '\0');
        if (ar.Read(bytesIn.data(), n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
        std::u16string text = Cp949ToWide(bytesIn.data(), bytesIn.size());
        str = CString(text.data(), int(text.size()));
    }
    return ar;
}
