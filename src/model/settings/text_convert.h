// Conversion between code sequences (16-bit codes as stored in nodes, 0-terminated, a line end as the
// single code 10) and CP949 byte text (line ends as CR LF, 0-terminated), and the word-break test.
#pragma once

#include "platform/win/types.h"

// Tab, line end, space and the field codes 128 to 151; unless fixedOnly, also the settings' hanging
// marks and the characters that may not begin or end a line.
BOOL IsWordBreakChar(WORD code, BOOL fixedOnly);

// Bytes written, the final 0 not counted. out needs room for two bytes per code plus one.
int KSTextToMultiByte(const WORD* codes, char* out);
// Codes written, the final 0 not counted. out needs room for one code per byte plus one.
int MultiByteToKSText(WORD* out, const char* text);
