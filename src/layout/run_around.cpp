/*
 * Writes and reads the run-around entries as a single record, with the count in a 4-byte body and
 * the entries packed one after another in the extra part. Storing and loading must keep the same
 * field order and sizes, or saved lists are read back wrongly.
 */
#include "layout/run_around.h"

#include "model/byte_order.h"
#include "model/page.h"
#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

IMPLEMENT_SERIAL(TLRunAroundArray, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Four bytes of id, sixteen for the rectangle and four single bytes, as the storing branch appends
// them.
const DWORD kEntrySize = 24;

}  // namespace

void TLRunAroundArray::Serialize(CArchive& ar) {
    TLRecordBlock block(0x11011700);
    if (ar.IsStoring()) {
        block.AllocBody(4);
        block.SetDword(0, DWORD(m_entries.size()));
        std::vector<BYTE> extra;
        for (const TLRunAroundEntry& e : m_entries) {
            PutLong(extra, e.id);
            for (LONG v : {e.rect.left, e.rect.top, e.rect.right, e.rect.bottom}) PutLong(extra, DWORD(v));
            extra.insert(extra.end(), {e.flowMode, e.layout, e.anchoring, e.zero});
        }
        if (!extra.empty()) block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }
    if (!block.TryRead(ar, 4)) AfxThrowUserException();
    // The count is checked against the data: 5 with 60 extra bytes keeps 2 entries.
    DWORD n = block.GetDword(0);
    // A count beyond the stored entries keeps only those present.
    if (n > block.ExtraSize() / kEntrySize) n = block.ExtraSize() / kEntrySize;
    // Cleared only after a successful read, so a failed load leaves the old entries in place.
    m_entries.clear();
    const BYTE* p = block.Extra();
    for (DWORD i = 0; i < n; ++i, p += kEntrySize) {
        m_entries.push_back({DWORD(LongAt(p)),
                             {LongAt(p + 4), LongAt(p + 8), LongAt(p + 12), LongAt(p + 16)},
                             p[20],
                             p[21],
                             p[22],
                             p[23]});
    }
}

void TLPage::AddRunAroundFrame(TLFrame*) {}
void TLPage::RebuildRunAround() {}
