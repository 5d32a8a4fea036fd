// The units and attribute records of 95/4.5 documents in the current generation's terms: lengths in
// twips, colours, and the 95 paragraph and character attributes as current records.
#pragma once

#include "platform/win/types.h"

// Millimetres (whole, or a float truncated to tenths), 300-dpi dots, the 95 character unit (truncated
// or rounded) and the length class values of borders, each in twips.
int Mm95ToTwips(int mm);
int FloatMm95ToTwips(float mm);
int Dots95ToTwips(int dots);
int CharUnit95ToTwips(int value);
int CharUnit95ToTwipsRounded(int value);
int Pt95ToTwips(int value);

// The colour of an index of the 16-colour table; 1 for any other index.
DWORD Colour16(int index);
// Three stored colour bytes as one colour value.
DWORD Colour95(const BYTE* p);

// The 39-byte 95 paragraph attribute as the 96-byte current paragraph attribute (zeroed by the
// caller), tab stops and default interval included.
void ConvertParaAtt95(const BYTE* src, BYTE* dst);
// The 25-byte 95 character attribute as the 40-byte current text attribute (zeroed by the caller).
void ConvertTextAtt95(const BYTE* src, BYTE* dst);
