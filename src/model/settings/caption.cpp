/*
 * Stores and loads caption settings and the list that owns them, each as a tagged record, and a
 * separate placement object as plain archive values. The list writes its count and then lets each
 * entry write its own record; loading deletes the held entries, reads the count and builds new
 * ones in the same order. One template lists the fixed fields for both directions, while the text
 * and its length are handled beside it.
 */
#include "model/settings/caption.h"

#include <memory>
#include <string>

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLCapEnv, CObject, VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(TLCapEnvArray, CObArray, VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(TLCaption, CObject, VERSIONABLE_SCHEMA)

namespace {

const DWORD kCaptionBodySize = 16;
const DWORD kCaptionListBodySize = 8;
// The least one stored entry can take, 29 bytes; the list's reader bounds its count with it.
const DWORD kCaptionMinRecord = 13 + kCaptionBodySize;

// The caption settings' fields; the text length at 4 sizes the variable part and is handled by
// each direction.
template <class Io>
void CaptionFields(Io& io, TLCapEnv& env) {
    io.U32(0, env.m_dwSpare);
    io.U8(6, env.m_byOption1);
    io.U8(7, env.m_byOption2);
    io.U16(8, env.m_wOption1);
    io.U16(10, env.m_wOption2);
    io.U8(12, env.m_dwOption);
    io.U8(13, env.m_byOption3);
    io.U8(14, env.m_byOption4);
}

}  // namespace

TLCapEnv::TLCapEnv()
    : m_dwSpare(0),
      m_byOption1(0),
      m_byOption2(0),
      m_wOption1(1),
      m_wOption2(0),
      m_dwOption(0),
      m_byOption3(0),
      m_byOption4(0) {}

TLCapEnv::~TLCapEnv() = default;

void TLCapEnv::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_CAPTION);
    if (ar.IsStoring()) {
        std::string text = ToRecordText(m_strText, 0xFFFF);
        block.AllocBody(kCaptionBodySize);
        TLFieldWriter out(block);
        CaptionFields(out, *this);
        block.SetWord(4, WORD(text.size()));
        block.SetExtra(text.data(), DWORD(text.size()));
        block.Write(ar);
        return;
    }
    block.Read(ar, kCaptionBodySize, IDS_ERR_READ_CAPENV);
    DWORD length = block.GetWord(4);
    if (length > block.ExtraSize()) FailRecordRead(IDS_ERR_READ_CAPENV);
    TLFieldReader in(block);
    CaptionFields(in, *this);
    // A length of 0 leaves m_strText alone, which is empty in the new entries the list makes.
    if (length) m_strText = FromRecordText(block.Extra(), length);
}

TLCapEnvArray::TLCapEnvArray() : m_dwSpare(0) {}

TLCapEnvArray::~TLCapEnvArray() {
    DeleteAll();
}

void TLCapEnvArray::DeleteAll() {
    // The array holds plain pointers and RemoveAll would only drop them, so the entries are
    // deleted first.
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetEntry(i);
    RemoveAll();
}

void TLCapEnvArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_CAPTIONARRAY);
    if (ar.IsStoring()) {
        block.AllocBody(kCaptionListBodySize);
        block.SetDword(0, m_dwSpare);
        block.SetWord(4, WORD(GetSize()));
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i) GetEntry(i)->Serialize(ar);
        return;
    }
    DeleteAll();
    block.Read(ar, kCaptionListBodySize, IDS_ERR_READ_CAPENVARRAY);
    DWORD n = block.GetWord(4);
    // A count of 1000 needs at least 29000 bytes still in the archive, so a damaged count is
    // refused before entries are created.
    if (ULONGLONG(n) * kCaptionMinRecord > ar.GetBytesLeft()) FailRecordRead(IDS_ERR_READ_CAPENVARRAY);
    m_dwSpare = block.GetDword(0);
    for (DWORD i = 0; i < n; ++i) {
        // Owned here until Add, so an entry whose read throws is freed.
        auto entry = std::make_unique<TLCapEnv>();
        entry->Serialize(ar);
        Add(entry.release());
    }
}

TLCaption::TLCaption() : m_byKind(8), m_dwSize(200), m_dwValue1(0), m_dwValue2(0) {}

void TLCaption::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_byKind << m_dwValue1 << m_dwValue2;
    } else {
        ar >> m_byKind >> m_dwValue1 >> m_dwValue2;
    }
}
