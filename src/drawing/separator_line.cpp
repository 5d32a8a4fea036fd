#include "model/base/separator_line.h"

#include "drawing/draw_obj.h"

void TLDrawLineDeleter::operator()(TLDrawLine* line) const {
    delete line;
}

TLSeparatorLine NewSeparatorLine() {
    return TLSeparatorLine(new TLDrawLine);
}

void SerializeSeparatorLine(TLDrawLine& line, CArchive& ar) {
    line.Serialize(ar);
}

int GetSeparatorLineSize(const TLDrawLine& line) {
    return line.GetDataSize();
}
