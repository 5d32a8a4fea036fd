// The conversion of a read 95/4.5 document: its tree into the record model, and the record model
// into the target compound file.
#pragma once

#include "platform/ole/storage.h"

class CREAD95;
class TLConvertProgress;
struct TL95Document;
struct TLRecDocument;

// Properties, document-wide attributes, anchored frames, master pages, body pages and page form,
// in that order. Failures throw.
void ConvertDocument95toDocument97(TL95Document& doc, TLRecDocument& rec);
// The read document converted and written into storage (committed once at the end), the progress
// at 70 after converting and 90 after writing. Failures throw; what was written stays.
void WriteDoc97(CREAD95& reader, IStorage* storage, TLConvertProgress* progress);
