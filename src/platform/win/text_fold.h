// Case folding for names that the platform compares without regard to case (registry keys and
// values, clipboard format names). ASCII letters only, as outside any locale.
#pragma once

#include <string>
#include <string_view>

inline std::u16string FoldCaseAscii(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& ch : folded) {
        if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    return folded;
}
