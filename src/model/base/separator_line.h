// The separator line that note and header/footer settings own is a drawing object. The model holds
// it through these, which the drawing code defines (drawing/separator_line.cpp), so that the settings
// need no drawing header; the copy is defined with the other content copies (model/document/content_copy.h).
#pragma once

#include <memory>

class CArchive;
class TLDrawLine;

struct TLDrawLineDeleter {
    void operator()(TLDrawLine* line) const;
};
using TLSeparatorLine = std::unique_ptr<TLDrawLine, TLDrawLineDeleter>;

// A new line with the default attributes.
TLSeparatorLine NewSeparatorLine();
// The line's records.
void SerializeSeparatorLine(TLDrawLine& line, CArchive& ar);
// The bytes the line's records take in a stream.
int GetSeparatorLineSize(const TLDrawLine& line);
