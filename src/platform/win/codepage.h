// Conversions between UTF-16 and code page 949, the system code page of the device (Korean, Unified
// Hangul Code: KS X 1001 Wansung plus the extended syllables). They go through iconv, never through
// the process locale, so the result does not depend on how the program was started.
//
// Invalid code page 949 input (a byte that starts no character, a lead byte with a trail byte that
// makes no character, a lead byte cut off at the end) becomes U+FFFD, one per bad character; an
// ASCII byte after a lead byte is not swallowed, it is read again as itself. With
// MB_ERR_INVALID_CHARS such input makes the conversion fail instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/types.h"

// Both mean code page 949 here, as on the device.
#define CP_ACP 0
#define CP_OEMCP 1
// Korean Johab (KS X 1001 annex 3): read only, by MultiByteToWideChar.
#define CP_JOHAB 1361

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008

// Returns the units written, or with cchWideChar 0 the units needed; 0 on failure (unknown code page,
// bad arguments, buffer too small, invalid input under MB_ERR_INVALID_CHARS). A length of -1 reads up
// to and including the terminating NUL.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// Returns the bytes written, or with cbMultiByte 0 the bytes needed; 0 on failure. Characters that
// code page 949 cannot hold (and unpaired surrogates) become lpDefaultChar (one character of code
// page 949), or '?' when it is NULL; *lpUsedDefaultChar tells whether that happened.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// Lead bytes of code page 949 are 0x81 to 0xFE.
BOOL IsDBCSLeadByte(BYTE TestChar);
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

// The conversions above without buffers: invalid input becomes U+FFFD, unconvertible text '?'.
std::u16string Cp949ToWide(const char* text, size_t length);
std::u16string Cp949ToWide(std::string_view text);
std::string WideToCp949(std::u16string_view text);
