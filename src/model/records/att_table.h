// The document's de-duplicated attribute tables (text and paragraph attributes): find-or-add with a
// last-hit cache, a default entry for any index beyond the table, and their records: one array record
// (count and default entry) followed by one record per entry. Lines and nodes hold 16-bit indices, so a
// table never holds more than 65,535 entries.
#pragma once

#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/array.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"

#define ATTTABLE_MAX_COUNT 0xFFFF
// What FindOrAdd gives when the table is full: an index beyond the table, which reads as the default.
#define ATTTABLE_NO_INDEX 0xFFFF

// Derived names its attribute's default entry (DefaultAtt) and its record layout (a Traits type with
// kArrayTag, kElementTag, kRecordSize, kElementBodySize, kArrayBodySize and kReadFailure).
template <class Derived, class ATT, class Traits>
class TLAttTable : public CArray<ATT, const ATT&> {
  public:
    // Index of the byte-equal entry, appending a copy when there is none. A full table appends
    // nothing and gives ATTTABLE_NO_INDEX.
    WORD FindOrAdd(const ATT* att) {
        UINT n = UINT(this->GetSize());
        if (m_nLastHit < n && this->m_data[m_nLastHit].IsSame(*att)) return WORD(m_nLastHit);
        for (UINT i = 0; i < n; ++i) {
            if (this->m_data[i].IsSame(*att)) {
                m_nLastHit = i;
                return WORD(i);
            }
        }
        if (n >= ATTTABLE_MAX_COUNT) return ATTTABLE_NO_INDEX;
        this->Add(*att);
        m_nLastHit = n;
        return WORD(n);
    }

    // The entry, or the default entry for an index beyond the table.
    const ATT& GetAtOrDefault(int nIndex) const {
        return nIndex >= 0 && nIndex < this->GetSize() ? this->m_data[size_t(nIndex)]
                                                       : static_cast<const Derived*>(this)->DefaultAtt();
    }

    static void SerializeElement(ATT* att, CArchive& ar) {
        TLRecordBlock block(Traits::kElementTag);
        BYTE body[Traits::kRecordSize];
        if (ar.IsStoring()) {
            ATT::ToRecord(att, body);
            block.AllocBody(Traits::kElementBodySize);
            block.SetBytes(0, body, Traits::kRecordSize);
            block.Write(ar);
        } else {
            block.Read(ar, Traits::kElementBodySize, Traits::kReadFailure);
            block.GetBytes(0, body, Traits::kRecordSize);
            ATT::FromRecord(att, body);
        }
    }

    UINT m_nLastHit = 0;

  protected:
    void SerializeTable(CArchive& ar, ATT* def) {
        TLRecordBlock block(Traits::kArrayTag);
        BYTE body[Traits::kRecordSize];
        if (ar.IsStoring()) {
            ATT::ToRecord(def, body);
            block.AllocBody(Traits::kArrayBodySize);
            block.SetDword(0, DWORD(this->GetSize()));
            block.SetBytes(4, body, Traits::kRecordSize);
            block.Write(ar);
            for (INT_PTR i = 0; i < this->GetSize(); ++i) SerializeElement(&this->m_data[size_t(i)], ar);
            return;
        }
        block.Read(ar, Traits::kArrayBodySize, Traits::kReadFailure);
        DWORD n = block.GetDword(0);
        block.GetBytes(4, body, Traits::kRecordSize);
        ATT::FromRecord(def, body);
        // Indices are 16 bits, and every entry needs a record of its own in what is left: a header,
        // at least one body byte and the sum.
        const ULONGLONG kMinElementRecord = 14;
        if (n > ATTTABLE_MAX_COUNT || n * kMinElementRecord > ar.GetBytesLeft()) {
            FailRecordRead(Traits::kReadFailure);
        }
        this->RemoveAll();
        m_nLastHit = 0;
        for (DWORD i = 0; i < n; ++i) {
            ATT element;
            SerializeElement(&element, ar);
            this->Add(element);
        }
    }
};
