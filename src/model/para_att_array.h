// The document's de-duplicated table of paragraph attributes. Lines hold 16-bit indices into it, so
// it never holds more than 65,535 entries; entries are never changed or removed while lines refer
// to them.
#pragma once

#include "model/para_att.h"
#include "platform/afx/array.h"

class CArchive;

// What FindOrAdd gives when the table is full: an index beyond the table, which reads as the default.
#define PARAATT_NO_INDEX 0xFFFF
#define PARAATT_MAX_COUNT 0xFFFF

class TLParaAttArray : public CArray<TLParaAtt, const TLParaAtt&> {
    DECLARE_SERIAL(TLParaAttArray)
  public:
    // One element, equal to the default.
    TLParaAttArray();

    // Index of the byte-equal entry, appending a copy when there is none. A full table appends
    // nothing and gives PARAATT_NO_INDEX.
    WORD FindOrAdd(const TLParaAtt* att);
    // The entry, or the default entry for an index beyond the table.
    const TLParaAtt& GetAtOrDefault(int nIndex) const;

    void Serialize(CArchive& ar) override;
    static void SerializeElement(TLParaAtt* att, CArchive& ar);

    TLParaAtt m_paraDefault;
    UINT m_nLastHit;
};
