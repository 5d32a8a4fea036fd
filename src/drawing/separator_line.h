// The separator line of note and header/footer settings: a drawing line the model holds as a
// TLSeparatorLine (model/base/separator_line.h) and reaches through the object services.
#pragma once

#include "model/base/separator_line.h"

class CArchive;

// A new line with the default attributes.
TLSeparatorLine NewSeparatorLine();
void DeleteSeparatorLine(TLDrawLine* line);
// The line's records.
void SerializeSeparatorLine(TLDrawLine& line, CArchive& ar);
// The bytes the line's records take in a stream.
int GetSeparatorLineSize(const TLDrawLine& line);
