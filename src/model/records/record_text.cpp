/*
 * Converts between CString and the CP949 bytes kept in records, shortening on the way out when a
 * limit is given.
 */
#include "model/records/record_text.h"

#include <string_view>

#include "platform/win/codepage.h"

std::string ToRecordText(const CString& str, size_t maxBytes) {
    std::string bytes = WideToCp949(std::u16string_view(LPCWSTR(str), size_t(str.GetLength())));
    if (bytes.size() <= maxBytes) return bytes;
    // Walks from the start, as lead bytes are only recognisable in sequence: two 2-byte characters
    // with a limit of 3 keep 2 bytes.
    size_t keep = 0;
    while (keep < bytes.size()) {
        size_t len = IsDBCSLeadByte(BYTE(bytes[keep])) ? 2 : 1;
        if (keep + len > maxBytes) break;
        keep += len;
    }
    bytes.resize(keep);
    return bytes;
}

CString FromRecordText(const BYTE* bytes, size_t length) {
    if (!length) return CString();
    std::u16string wide = Cp949ToWide(reinterpret_cast<const char*>(bytes), length);
    return CString(wide.c_str(), int(wide.size()));
}
