// Holders of records that earlier releases wrote and the current one only reads past.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/types.h"

class CArchive;

// Record 0x11012000: an 8-byte fixed part.
class TLRec11012000 {
  public:
    TLRec11012000();
    ~TLRec11012000();
    TLRec11012000(const TLRec11012000&) = delete;
    TLRec11012000& operator=(const TLRec11012000&) = delete;

    // Loading replaces the held fixed part (a failed read throws CUserException, no message);
    // storing writes the held part as one block, or nothing when none is held.
    void Serialize(CArchive& ar);

    BYTE* m_pBody = nullptr;
    DWORD m_nSize = 8;
};

// Record 0x11012200: text-art settings of converted frames (48-byte fixed part and a variable part).
// Read and dropped; storing writes an empty 48-byte record.
class TLRec11012200 {
  public:
    void Init() { m_bRead = FALSE; }
    // A failed read throws CUserException without a message.
    void Serialize(CArchive& ar);
    void Free() { m_bRead = FALSE; }

    BOOL m_bRead = FALSE;
};

// The list record 0x11040000 of the earlier generation: the u32 at offset 4 counts the 0x11050000
// item records that follow it. The loaders read it and drop it; the image entries of converted
// documents keep it and write it back.
class TLRec11040000 {
  public:
    void Init() { Free(); }
    // Loading keeps the list's fixed part and its items (a failed read throws CUserException without
    // a message); storing writes the list (8 bytes, the count of the items held at 4), then each item
    // (4 bytes).
    void Serialize(CArchive& ar);
    void Free() {
        m_nItems = 0;
        m_list.clear();
        m_items.clear();
    }

    DWORD m_nItems = 0;
    std::vector<BYTE> m_list;                // the list's fixed part as read
    std::vector<std::vector<BYTE>> m_items;  // each item's fixed part
};

// The legacy page record 0x16000000 (69-byte fixed part) with its 0x11011802 items, counted by the
// u32 at offset 36. Read and dropped; storing writes the record alone, announcing no items.
class TLRec16000000 {
  public:
    // A failed read throws CUserException without a message.
    void Serialize(CArchive& ar);

    DWORD m_nItems = 0;
};

// One item of the attribute-item list 0x11010300. Earlier releases wrote a varying number of records
// after each item's envelope 0x11010301, chosen by the item's type tag; the holder of a type reads
// exactly those records, so that the list can be read past.
class TLRecAttrItem {
  public:
    virtual ~TLRecAttrItem() = default;
    // Loading reads the records that follow the envelope (a failed read throws CUserException
    // without a message); storing writes nothing, since no writer keeps these items.
    virtual void Serialize(CArchive& ar) = 0;
};

// The attribute-item list 0x11010300 (4-byte body: the 32-bit item count) that the "Attribute"
// loader reads after the styles. Every item is an envelope 0x11010301 whose first 32-bit value is
// the item's type tag, followed by the records of that type. Loading reads and checks each item
// and drops it; storing writes the empty placeholder.
class TLRecAttrItemList {
  public:
    void Init() { m_nItems = 0; }
    // A failed read throws CUserException without a message. Items are read one by one, so a count
    // beyond what the archive holds ends at the first item that cannot be read.
    void Serialize(CArchive& ar);
    void Free() { m_nItems = 0; }

    // The holder of an item type: typed items read one record of their own tag, the index item its
    // index record and nodes, every other type (plain items) nothing.
    static std::unique_ptr<TLRecAttrItem> CreateItem(DWORD typeTag);

    DWORD m_nItems = 0;  // items read by the last load
};

// Record 0x11011E00 (52-byte body), read after the table operations. Read and dropped; storing
// writes the empty placeholder. A failed read throws CUserException without a message.
class TLRec11011E00 {
  public:
    void Init() {}
    void Serialize(CArchive& ar);
    void Free() {}
};

// Record 0x11011F00 (4-byte body: a count n; the variable part opens with 2 x n 16-bit lengths and
// holds the strings they measure), read after 0x11011E00. Read and dropped; storing writes the
// empty placeholder. A failed read throws CUserException without a message.
class TLRec11011F00 {
  public:
    void Init() {}
    void Serialize(CArchive& ar);
    void Free() {}
};

// The item list 0x11011100 of "Contents" (4-byte body: a 16-bit count at 0), followed by that many
// records 0x11011101 (12-byte body). Read and dropped; storing writes the empty placeholder. A
// failed read throws CUserException without a message.
class TLRec11011100 {
  public:
    void Init() { m_nItems = 0; }
    void Serialize(CArchive& ar);
    void Free() { m_nItems = 0; }

    WORD m_nItems = 0;  // items announced by the last load
};
