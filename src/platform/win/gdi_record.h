// Recording of drawing calls as text lines: "Name(arg, arg, ...)".
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/win/gdi_dc.h"

struct GdiRecColor {
    COLORREF color;
};
struct GdiRecText {
    // Borrowed, not copied: the characters must live until the append returns.
    std::u16string_view text;
};
struct GdiRecHex {
    DWORD value;
};
struct GdiRecObject {
    const GdiObject* obj;
};
struct GdiRecRect {
    const RECT* rect;
};

void GdiRecAppend(std::string& line, long long v);
void GdiRecAppend(std::string& line, const char* s);
void GdiRecAppend(std::string& line, GdiRecColor c);
void GdiRecAppend(std::string& line, GdiRecText t);
void GdiRecAppend(std::string& line, GdiRecHex h);
void GdiRecAppend(std::string& line, GdiRecObject o);
void GdiRecAppend(std::string& line, GdiRecRect r);

// Appends one finished line to the DC's record, for example Name(3, null). While recording is off
// it returns before building any text, though the caller has still evaluated the arguments.
template <class... Args>
void GdiRecord(GdiDC* dc, const char* name, const Args&... args) {
    if (!dc->m_bRecording) return;
    std::string line = name;
    line += '(';
    bool first = true;
    auto add = [&](const auto& a) {
        if (!first) line += ", ";
        first = false;
        // Every integer type, bool included, is written in decimal through the long long overload.
        // A bare COLORREF or DWORD would be too, so wrap it to get colour or hex notation.
        if constexpr (std::is_integral_v<std::decay_t<decltype(a)>>)
            GdiRecAppend(line, static_cast<long long>(a));
        else
            GdiRecAppend(line, a);
    };
    (add(args), ...);
    (void)add;
    line += ")\n";
    dc->m_record += line;
}
