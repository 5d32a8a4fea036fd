/*
 * Writes and reads a list of document names as one record: a fixed body with the count and flag,
 * then a variable part with a table of 16-bit name lengths followed by the names. Reading checks
 * the sizes in full before it changes the object.
 */
#include "model/settings/book_bind_array.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLBookBindArray, CStringArray, VERSIONABLE_SCHEMA)

namespace {

const DWORD kBookBindArrayBodySize = 4;

}  // namespace

TLBookBindArray::TLBookBindArray() : m_byAttached(0) {}

void TLBookBindArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BOOKBINDARRAY);
    if (ar.IsStoring()) {
        // Count and lengths are 16 bits.
        const INT_PTR n = std::min<INT_PTR>(GetSize(), 0xFFFF);
        std::string extra;
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < n; ++i) {
            names.push_back(ToRecordText(GetAt(i), 0xFFFF));
            extra.push_back(char(names.back().size() & 0xFF));
            extra.push_back(char(names.back().size() >> 8));
        }
        // The length table has to be complete before the first name. Names of 3 and 300 bytes give
        // 03 00 2C 01 and then 303 bytes, 307 in all.
        for (const std::string& name : names) extra += name;
        block.AllocBody(kBookBindArrayBodySize);
        block.SetWord(0, WORD(n));
        block.SetByte(2, m_byAttached);
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }

    block.Read(ar, kBookBindArrayBodySize, IDS_ERR_READ_BOOKBIND);
    const DWORD n = block.GetWord(0);
    const BYTE* extra = block.Extra();
    const DWORD extraSize = block.ExtraSize();
    // The length table and every name must lie inside the extra part before anything changes.
    if (2 * n > extraSize) FailRecordRead(IDS_ERR_READ_BOOKBIND);
    // Cannot wrap: 65535 names of 65535 bytes with their table make 4294967295, the largest DWORD.
    DWORD total = 2 * n;
    for (DWORD i = 0; i < n; ++i) total += DWORD(extra[2 * i] | extra[2 * i + 1] << 8);
    if (total > extraSize) FailRecordRead(IDS_ERR_READ_BOOKBIND);
    m_byAttached = block.GetByte(2);
    SetSize(INT_PTR(n));
    const BYTE* text = extra + 2 * n;
    for (DWORD i = 0; i < n; ++i) {
        DWORD length = DWORD(extra[2 * i] | extra[2 * i + 1] << 8);
        SetAt(INT_PTR(i), FromRecordText(text, length));
        // Steps by stored bytes, not by the characters converted from them.
        text += length;
    }
}
