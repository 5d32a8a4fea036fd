// Passwords as the dialog hands them to the digest: code page 949 bytes of ASCII and Hangul, the
// longest the dialog takes, and one too short.
#include <string>

#include "platform/win/codepage.h"
#include "seeds/seed_writer.h"

namespace {

std::vector<BYTE> Cp949Bytes(const std::u16string& text) {
    const std::string bytes = WideToCp949(text);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

void WritePasswordSeeds(CSeedWriter& out) {
    out.Write("password", "ascii", Cp949Bytes(u"abcd"));
    out.Write("password", "hangul", Cp949Bytes(u"텔비나루"));
    out.Write("password", "short", Cp949Bytes(u"abc"));
    std::u16string longest;
    for (int i = 0; i < 256; ++i) longest += char16_t(0xAC00 + i);
    out.Write("password", "longest", Cp949Bytes(longest));
}
