// The texts of fields: page numbers, dates and times, note numbers. All texts are CP949 and end with
// NUL; every output is bounded by its size.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

class CTalDoc;
class TLPage;
struct TLCharNode;
struct TLTextAtt;

// Room of a note number text, terminator included.
#define NOTE_NUMBER_SIZE 30

namespace TE {

// Width of a field node's text.
int FormatFieldText(CTalDoc* doc, TLPage* page, const TLTextAtt* att, const TLCharNode* node);
void FormatPageField(CTalDoc* doc, int pageNumber, WORD fieldCode, char* out, size_t outSize);
void FormatNoteNumber(CTalDoc* doc, DWORD value, char* out, size_t outSize, BYTE subkind);
int IsNoteRefRaised(CTalDoc* doc, const TLCharNode* node);
void FormatDateTimeField(WORD fieldCode, BYTE flag, BYTE a, BYTE b, BYTE c, char* out, size_t outSize);

}  // namespace TE
