// Password digests from any bytes: a digest exactly when there are at least 4 bytes, the same one
// each time, its check byte the XOR of its bytes, and the check and compare calls agreeing with it.
#include <climits>
#include <cstring>

#include "files/password.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    const int len = size > size_t(INT_MAX) ? INT_MAX : int(size);
    BYTE digest[8];
    BYTE check = 0;
    std::memset(digest, 0xA5, sizeof digest);
    const BOOL bOk = ComputeDigest(data, len, digest, &check);
    FUZZ_CHECK(bOk == (len >= kMinPasswordLength));
    if (!bOk) {
        FUZZ_CHECK(!CheckPassword(data, len, check));
        return 0;
    }
    BYTE x = 0;
    for (BYTE b : digest) x ^= b;
    FUZZ_CHECK(x == check);

    BYTE again[8];
    std::memset(again, 0x5A, sizeof again);
    FUZZ_CHECK(ComputeDigest(data, len, again, nullptr));
    FUZZ_CHECK(CompareDigest(digest, again));
    FUZZ_CHECK(CheckPassword(data, len, check));
    FUZZ_CHECK(!CheckPassword(data, len, BYTE(check ^ 1)));
    FUZZ_CHECK(ComparePassword(data, len, digest));
    again[7] ^= 0x80;
    FUZZ_CHECK(!ComparePassword(data, len, again));
    return 0;
}
