/*
 * Reads past four attribute records without keeping their data, and stores a dummy element under
 * the same tag instead.
 */
#include "model/legacy_records.h"
#include "model/record.h"
#include "model/stored_record.h"
#include "platform/afx/archive.h"

namespace {

void SerializePlaceholder(CArchive& ar, DWORD tag, DWORD size) {
    if (ar.IsStoring()) {
        WriteDummyElement(ar, tag);
        return;
    }
    // A local, so the data goes away on return; size matters only when loading.
    TLStoredRecord rec;
    rec.Read(ar, tag, size, 0);
}

}  // namespace

void TLRecAttrItemList::Serialize(CArchive& ar) {
    SerializePlaceholder(ar, 0x11010300, 4);
}

void TLRec11011E00::Serialize(CArchive& ar) {
    SerializePlaceholder(ar, 0x11011E00, 52);
}

void TLRec11011F00::Serialize(CArchive& ar) {
    SerializePlaceholder(ar, 0x11011F00, 4);
}

void TLRec11011100::Serialize(CArchive& ar) {
    SerializePlaceholder(ar, 0x11011100, 4);
}
