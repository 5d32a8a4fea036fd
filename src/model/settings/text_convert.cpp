/*
 * Converts text between 16-bit codes and CP949 bytes, and tests codes for word breaks against
 * fixed values and the character sets in the settings.
 */
#include "model/settings/text_convert.h"

#include "model/settings/app_env.h"
#include "platform/win/codepage.h"

namespace {

// The set ends at its first 0 or after size entries, so a completely filled one needs no
// terminator.
BOOL TextConvertInSet(const WORD* set, int size, WORD code) {
    for (int i = 0; i < size && set[i]; ++i) {
        if (set[i] == code) return TRUE;
    }
    return FALSE;
}

}  // namespace

BOOL IsWordBreakChar(WORD code, BOOL fixedOnly) {
    if (code == 9 || code == 10 || code == 32 || (code >= 128 && code <= 151)) return TRUE;
    if (fixedOnly) return FALSE;
    return TextConvertInSet(g_AppEnv.m_wHangingMarks, 16, code) ||
           TextConvertInSet(g_AppEnv.m_wLineStartSet, 32, code) ||
           TextConvertInSet(g_AppEnv.m_wLineEndSet, 32, code);
}

int KSTextToMultiByte(const WORD* codes, char* out) {
    if (!codes) return 0;
    int n = 0;
    for (; *codes; ++codes) {
        WORD code = *codes;
        if (code >> 8) {
            out[n++] = char(code >> 8);
            out[n++] = char(code);
        } else if (code == 10) {
            out[n++] = 13;
            out[n++] = 10;
        } else {
            // A single code from 128 to 255, such as a field code, has no byte form here and could
            // be read back as a lead byte, so it becomes a space.
            out[n++] = code < 128 ? char(code) : ' ';
        }
    }
    out[n] = 0;
    return n;
}

int MultiByteToKSText(WORD* out, const char* text) {
    if (!text || !*text) return 0;
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // A lead byte at the very end of the text has no follower and is kept as a single code,
        // which stops the loop from stepping over the terminator.
        if (IsDBCSLeadByte(p[0]) && p[1]) {
            out[n++] = WORD(p[0] << 8 | p[1]);
            ++p;
        } else if (p[0] == 13 && p[1] == 10) {
            out[n++] = 10;
            ++p;
        } else {
            out[n++] = p[0];
        }
    }
    out[n] = 0;
    return n;
}
