/*
 * Fills the three line-breaking sets when the global settings object is constructed, converting
 * literal text to KS codes by way of code page 949.
 */
#include "model/app_env.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/text_convert.h"
#include "platform/win/codepage.h"

TLAppEnv g_AppEnv;

namespace {

// Fills a table from text; the last entry always stays 0.
void FillSet(WORD* set, int size, const char16_t* text) {
    std::string bytes = WideToCp949(text);
    std::vector<WORD> codes(bytes.size() + 1);
    int n = MultiByteToKSText(codes.data(), bytes.c_str());
    // Clearing the whole table first leaves a 0 after the last mark, which ends the set.
    memset(set, 0, sizeof(WORD) * size_t(size));
    for (int i = 0; i < n && i < size - 1; ++i) set[i] = codes[size_t(i)];
}

}  // namespace

TLAppEnv::TLAppEnv() {
    FillSet(m_wHangingMarks, 16, u".,!?");
    FillSet(m_wLineStartSet, 32, u".,)]}>’”〕〉》」』】）＞］｝");
    FillSet(m_wLineEndSet, 32, u"`([{<‘“〔〈《「『【（＜［｛");
}
