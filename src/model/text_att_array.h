// The document's de-duplicated table of character attributes. Nodes hold 16-bit indices into it, so
// it never holds more than 65,535 entries; entries are never changed or removed while nodes refer
// to them.
#pragma once

#include "model/text_att.h"
#include "platform/afx/array.h"

class CArchive;

// What FindOrAdd gives when the table is full: an index beyond the table, which reads as the default.
#define TEXTATT_NO_INDEX 0xFFFF
#define TEXTATT_MAX_COUNT 0xFFFF

class TLTextAttArray : public CArray<TLTextAtt, const TLTextAtt&> {
    DECLARE_SERIAL(TLTextAttArray)
  public:
    // One element, equal to the default.
    TLTextAttArray();

    // Index of the byte-equal entry, appending a copy when there is none. A full table appends
    // nothing and gives TEXTATT_NO_INDEX.
    WORD FindOrAdd(const TLTextAtt* att);
    // The entry, or the default entry for an index beyond the table.
    const TLTextAtt& GetAtOrDefault(int nIndex) const;

    void Serialize(CArchive& ar) override;
    static void SerializeElement(TLTextAtt* att, CArchive& ar);

    TLTextAtt m_attDefault;
    UINT m_nLastHit;
};
