// The document's de-duplicated table of character attributes. Nodes hold 16-bit indices into it;
// entries are never changed or removed while nodes refer to them.
#pragma once

#include "model/format/text_att.h"
#include "model/records/att_table.h"
#include "model/records/record_tags.h"
#include "res/string_ids.h"

#define TEXTATT_NO_INDEX ATTTABLE_NO_INDEX
#define TEXTATT_MAX_COUNT ATTTABLE_MAX_COUNT

struct TLTextAttRecords {
    static constexpr DWORD kArrayTag = TAG_TEXTATTARRAY;
    static constexpr DWORD kElementTag = TAG_TEXTATT;
    static constexpr DWORD kRecordSize = TEXTATT_RECORD_SIZE;
    static constexpr DWORD kElementBodySize = TEXTATT_RECORD_SIZE;
    static constexpr DWORD kArrayBodySize = 4 + TEXTATT_RECORD_SIZE;
    static constexpr UINT kReadFailure = IDS_ERR_READ_TEXTATT;
};

class TLTextAttArray : public TLAttTable<TLTextAttArray, TLTextAtt, TLTextAttRecords> {
    DECLARE_SERIAL(TLTextAttArray)
  public:
    // One element, equal to the default.
    TLTextAttArray();

    void Serialize(CArchive& ar) override { SerializeTable(ar, &m_attDefault); }
    const TLTextAtt& DefaultAtt() const { return m_attDefault; }

    TLTextAtt m_attDefault;
};
