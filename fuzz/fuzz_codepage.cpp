// Code page 949 both ways: every result agrees with the size query, a buffer one short fails, a
// length of -1 reads to the terminator and no further, and text that decodes strictly encodes back
// to the same bytes. The first byte chooses the direction and the default character.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "support/fuzz_support.h"

namespace {

void Decode(const char* bytes, int size) {
    for (DWORD flags : {DWORD(0), DWORD(MB_ERR_INVALID_CHARS)}) {
        const int n = MultiByteToWideChar(CP_ACP, flags, bytes, size, nullptr, 0);
        FUZZ_CHECK(n >= 0 && (n > 0 || flags || size == 0));
        if (n == 0) continue;
        std::unique_ptr<WCHAR[]> wide(new WCHAR[size_t(n)]);
        FUZZ_CHECK(MultiByteToWideChar(CP_ACP, flags, bytes, size, wide.get(), n) == n);
        // (A buffer of 0 would be a size query.)
        if (n > 1) FUZZ_CHECK(MultiByteToWideChar(CP_ACP, flags, bytes, size, wide.get(), n - 1) == 0);
        if (flags == 0) {
            FUZZ_CHECK(Cp949ToWide(bytes, size_t(size)) == std::u16string(wide.get(), size_t(n)));
        } else {
            // Valid text survives the way back unchanged.
            FUZZ_CHECK(WideToCp949(std::u16string_view(wide.get(), size_t(n))) ==
                       std::string(bytes, size_t(size)));
        }
    }
    // -1: up to and including the first NUL, in a block that ends there.
    const size_t length = strnlen(bytes, size_t(size));
    std::unique_ptr<char[]> terminated(new char[length + 1]);
    std::memcpy(terminated.get(), bytes, length);
    terminated[length] = '\0';
    const int n = MultiByteToWideChar(CP_ACP, 0, terminated.get(), -1, nullptr, 0);
    FUZZ_CHECK(n == MultiByteToWideChar(CP_ACP, 0, terminated.get(), int(length + 1), nullptr, 0));
}

void Encode(const WCHAR* wide, int units, LPCSTR defaultChar) {
    BOOL used = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, defaultChar, &used);
    FUZZ_CHECK(n > 0 || units == 0);
    if (n > 0) {
        std::unique_ptr<char[]> bytes(new char[size_t(n)]);
        BOOL usedAgain = FALSE;
        FUZZ_CHECK(WideCharToMultiByte(CP_ACP, 0, wide, units, bytes.get(), n, defaultChar, &usedAgain) == n);
        FUZZ_CHECK(used == usedAgain);
        if (n > 1)
            FUZZ_CHECK(
                WideCharToMultiByte(CP_ACP, 0, wide, units, bytes.get(), n - 1, defaultChar, nullptr) == 0);
        if (!defaultChar)
            FUZZ_CHECK(WideToCp949(std::u16string_view(wide, size_t(units))) ==
                       std::string(bytes.get(), size_t(n)));
    }
    size_t length = 0;
    while (length < size_t(units) && wide[length]) ++length;
    std::unique_ptr<WCHAR[]> terminated(new WCHAR[length + 1]);
    std::memcpy(terminated.get(), wide, length * sizeof(WCHAR));
    terminated[length] = 0;
    FUZZ_CHECK(
        WideCharToMultiByte(CP_ACP, 0, terminated.get(), -1, nullptr, 0, defaultChar, nullptr) ==
        WideCharToMultiByte(CP_ACP, 0, terminated.get(), int(length + 1), nullptr, 0, defaultChar, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (size < 1 || size > 65536) return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    if ((mode & 1) == 0) {
        std::unique_ptr<char[]> bytes(new char[size]);
        std::memcpy(bytes.get(), data, size);
        Decode(bytes.get(), int(size));
        return 0;
    }
    // Units in a block of their own, aligned and exactly as long as they are.
    const size_t units = size / 2;
    std::unique_ptr<WCHAR[]> wide(new WCHAR[units]);
    std::memcpy(wide.get(), data, units * sizeof(WCHAR));
    static const char* const kDefaults[] = {nullptr, "?", "\xA1\xDB", "\xB0"};
    Encode(wide.get(), int(units), kDefaults[(mode >> 1) & 3]);
    return 0;
}
