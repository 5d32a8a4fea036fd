// The document's de-duplicated table of paragraph attributes. Lines hold 16-bit indices into it;
// entries are never changed or removed while lines refer to them.
#pragma once

#include "model/format/para_att.h"
#include "model/records/att_table.h"
#include "model/records/record_tags.h"
#include "res/string_ids.h"

#define PARAATT_NO_INDEX ATTTABLE_NO_INDEX
#define PARAATT_MAX_COUNT ATTTABLE_MAX_COUNT

struct TLParaAttRecords {
    static constexpr DWORD kArrayTag = TAG_PARAATTARRAY;
    static constexpr DWORD kElementTag = TAG_PARAATT;
    static constexpr DWORD kRecordSize = PARAATT_RECORD_SIZE;
    static constexpr DWORD kElementBodySize = 96;
    static constexpr DWORD kArrayBodySize = 100;
    static constexpr UINT kReadFailure = IDS_ERR_READ_PARAATT;
};

class TLParaAttArray : public TLAttTable<TLParaAttArray, TLParaAtt, TLParaAttRecords> {
    DECLARE_SERIAL(TLParaAttArray)
  public:
    // One element, equal to the default.
    TLParaAttArray();

    void Serialize(CArchive& ar) override { SerializeTable(ar, &m_paraDefault); }
    const TLParaAtt& DefaultAtt() const { return m_paraDefault; }

    TLParaAtt m_paraDefault;
};
