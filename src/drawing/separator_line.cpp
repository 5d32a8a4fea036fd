/*
 * Wraps creating, deleting, serializing and measuring a TLDrawLine in plain functions, keeping its
 * full definition out of the header.
 */
#include "drawing/separator_line.h"

#include "drawing/draw_obj.h"

TLSeparatorLine NewSeparatorLine() {
    return TLSeparatorLine(new TLDrawLine);
}

void DeleteSeparatorLine(TLDrawLine* line) {
    delete line;
}

void SerializeSeparatorLine(TLDrawLine& line, CArchive& ar) {
    line.Serialize(ar);
}

int GetSeparatorLineSize(const TLDrawLine& line) {
    return line.GetDataSize();
}
