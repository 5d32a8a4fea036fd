// Writing a converted document's record model into its compound file, stream by stream, so that the
// ordinary open reads it like a document the editor saved.
#pragma once

#include "platform/win/types.h"

struct TLRecDocument;
class TLRecObject;

// Writes "Contents", "Attribute", the master and body page streams and "Anchored Frame" into the
// document's storage and commits it once at the end. Every failure throws (user, archive, file or OLE
// exception); the streams written before stay. The save storage that embedded objects use is set while it
// runs only.
void WriteConvertedStorage(TLRecDocument& doc);
// The "Attribute" stream, compressed without a key.
void WriteAttributeStream(TLRecDocument& doc);
// The stream name holding obj, compressed without a key; 0 without writing anything when obj is
// null, else 1.
int WriteObjectStream(TLRecDocument& doc, LPCWSTR name, TLRecObject* obj);
