#include "files/convert95.h"

// The 95/4.5 reader is not there yet: every conversion fails before the target is created, so a
// caller never finds a half-made document.
int ConvertTal95ToTal97(LPCWSTR, LPCWSTR) {
    return -1;
}
