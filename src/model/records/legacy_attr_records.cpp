#include "model/records/legacy_records.h"

#include <memory>

#include "model/records/record.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"

namespace {

// Records that only appear inside the lists below.
const DWORD TAG_ATTR_ITEM_ENVELOPE = 0x11010301;
const DWORD TAG_ATTR_INDEX_ITEM = 0x11010302;
const DWORD TAG_CONTENT_ITEM = 0x11011101;

// Reads one block with the tag and checks it; a failed read throws CUserException without a message.
void ReadPast(CArchive& ar, DWORD tag, DWORD knownSize) {
    TLRecordBlock block(tag);
    block.Read(ar, knownSize, 0);
}

// Items of these types have nothing after their envelope.
class TLRecPlainItem : public TLRecAttrItem {
  public:
    void Serialize(CArchive&) override {}
};

// Items that are followed by one record whose tag is the item's type tag.
class TLRecTypedItem : public TLRecAttrItem {
  public:
    TLRecTypedItem(DWORD tag, DWORD bodySize) : m_dwTag(tag), m_nBodySize(bodySize) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) ReadPast(ar, m_dwTag, m_nBodySize);
    }

  private:
    DWORD m_dwTag;
    DWORD m_nBodySize;
};

// The index item: an index record (8-byte body; a non-zero 16-bit value at 6 says that a node record
// follows), then the node record.
class TLRecIndexItem : public TLRecAttrItem {
  public:
    void Serialize(CArchive& ar) override {
        if (!ar.IsLoading()) return;
        TLRecordBlock index(TAG_INDEXENTRY);
        index.Read(ar, 8, 0);
        if (index.GetWord(6)) ReadPast(ar, TAG_CHARNODES, 0);
    }
};

struct TypedItem {
    DWORD tag;
    DWORD bodySize;
};

const TypedItem kTypedItems[] = {
    {0x11010306, 8}, {0x11010307, 16}, {0x11010308, 8}, {0x1101030A, 4},
    {0x1101030B, 4}, {0x1101030D, 4},  {0x1101030E, 8}, {0x1101030F, 4},
};

}  // namespace

std::unique_ptr<TLRecAttrItem> TLRecAttrItemList::CreateItem(DWORD typeTag) {
    if (typeTag == TAG_ATTR_INDEX_ITEM) return std::make_unique<TLRecIndexItem>();
    for (const TypedItem& item : kTypedItems)
        if (item.tag == typeTag) return std::make_unique<TLRecTypedItem>(item.tag, item.bodySize);
    return std::make_unique<TLRecPlainItem>();
}

void TLRecAttrItemList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteDummyElement(ar, TAG_ATTR_ITEMS);
        return;
    }
    m_nItems = 0;
    TLRecordBlock list(TAG_ATTR_ITEMS);
    list.Read(ar, 4, 0);
    const DWORD count = list.GetDword(0);
    // Every envelope takes at least 13 bytes of the archive, so a hostile count ends soon at the
    // first envelope that cannot be read.
    for (DWORD i = 0; i < count; ++i) {
        TLRecordBlock envelope(TAG_ATTR_ITEM_ENVELOPE);
        envelope.Read(ar, 4, 0);
        CreateItem(envelope.GetDword(0))->Serialize(ar);
        m_nItems = i + 1;
    }
}

void TLRec11011E00::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        WriteDummyElement(ar, TAG_ATTR_RESERVED);
    else
        ReadPast(ar, TAG_ATTR_RESERVED, 52);
}

void TLRec11011F00::Serialize(CArchive& ar) {
    // The lengths in the variable part need no check: the block header gives its length.
    if (ar.IsStoring())
        WriteDummyElement(ar, TAG_ATTR_STRINGS);
    else
        ReadPast(ar, TAG_ATTR_STRINGS, 4);
}

void TLRec11011100::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteDummyElement(ar, TAG_CONTENT_ITEMS);
        return;
    }
    TLRecordBlock list(TAG_CONTENT_ITEMS);
    list.Read(ar, 4, 0);
    m_nItems = list.GetWord(0);
    for (WORD i = 0; i < m_nItems; ++i) ReadPast(ar, TAG_CONTENT_ITEM, 12);
}
