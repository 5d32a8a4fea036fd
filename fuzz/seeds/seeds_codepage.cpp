// Code page 949 text both ways: Hangul, Hanja, symbols and ASCII; the first byte chooses the
// direction and the default character, as the harness reads it.
#include <string>

#include "platform/win/codepage.h"
#include "seeds/seed_writer.h"

namespace {

std::vector<BYTE> WithMode(BYTE mode, const void* data, size_t size) {
    std::vector<BYTE> bytes{mode};
    const BYTE* p = static_cast<const BYTE*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return bytes;
}

}  // namespace

void WriteCodePageSeeds(CSeedWriter& out) {
    const std::u16string text = u"가나다 한글 ABC 123 漢字 ㉠〈〉€ 똠방각하\r\n";
    const std::string bytes = WideToCp949(text);
    out.Write("codepage", "decode-text", WithMode(0, bytes.data(), bytes.size()));
    const std::string invalid = "a\xB0 \xC9\xA1z\x80\xFF\xB0\xA1\x81\x41";
    out.Write("codepage", "decode-invalid", WithMode(0, invalid.data(), invalid.size()));
    out.Write("codepage", "encode-text", WithMode(1, text.data(), text.size() * 2));
    const std::u16string odd = u"a\U0001F600b\u00E9\xDC00x\xD800";
    for (BYTE mode : {1, 5, 7})
        out.Write("codepage", "encode-unconvertible-" + std::to_string(mode),
                  WithMode(mode, odd.data(), odd.size() * 2));
}
