#include "files/password.h"

BOOL ComputeDigest(const BYTE*, int len, BYTE digest[8], BYTE* check) {
    if (len < 4) return FALSE;
    for (int i = 0; i < 8; ++i) digest[i] = 0;
    if (check) *check = 0;
    return TRUE;
}

BOOL PromptPassword(BYTE*, BYTE, const std::function<BOOL(const BYTE*)>&) {
    return FALSE;
}
