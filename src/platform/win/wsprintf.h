// wsprintf-style formatting into UTF-16 buffers, and the format engine that CString::Format shares.
//
// Conversions: %d %i %u %x %X %c %s %S %% with the flags '-' and '0', a width and a precision, and the
// size prefixes 'l' and 'h'. As on the device, %s and %ls take a wide string and %S and %hs a narrow
// one (read as code page 949); %c takes a wide character. 'l' does not widen an integer: LONG and
// DWORD are 32 bits here as there, so %ld reads the same int as %d. A NULL string prints "(null)".
// An unknown conversion prints its letter and takes no argument.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

#include "platform/win/types.h"

// The format engine: appends fmt, formatted with args, to out, growing it as needed.
void AppendFormatV(std::u16string& out, LPCWSTR fmt, va_list args);

// Writes at most cch units including the terminating NUL, which is always written (when cch > 0).
// Returns the units written without the NUL, or -1 when the text was cut short or cch < 1.
int wvnsprintfW(LPWSTR buf, int cch, LPCWSTR fmt, va_list args);

// wsprintfW writes at most 1024 units including the NUL, the limit the platform documents for it,
// and returns the units written without the NUL.
#define WSPRINTF_LIMIT 1024

int WnsprintfImpl(LPWSTR buf, int cch, LPCWSTR fmt, ...);
int WsprintfImpl(LPWSTR buf, LPCWSTR fmt, ...);

// An object passed through "..." is copied bit by bit or by hidden reference, so a string class would
// arrive as garbage: pass its LPCWSTR instead. These templates reject such arguments when compiling.
template <typename... Args>
inline constexpr bool kVarargsSafe = (std::is_trivially_copyable_v<std::decay_t<Args>> && ...);

template <typename... Args>
int wnsprintfW(LPWSTR buf, int cch, LPCWSTR fmt, const Args&... args) {
    static_assert(kVarargsSafe<Args...>, "pass strings as LPCWSTR or LPCSTR");
    return WnsprintfImpl(buf, cch, fmt, args...);
}

template <typename... Args>
int wsprintfW(LPWSTR buf, LPCWSTR fmt, const Args&... args) {
    static_assert(kVarargsSafe<Args...>, "pass strings as LPCWSTR or LPCSTR");
    return WsprintfImpl(buf, fmt, args...);
}
