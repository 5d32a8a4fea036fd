// Holders of records that earlier releases wrote and the current one only reads past.
#pragma once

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
// Read and dropped.
class TLRec11012200 {
  public:
    void Init() { m_bRead = FALSE; }
    // Loading only; a failed read throws CUserException without a message.
    void Serialize(CArchive& ar);
    void Free() { m_bRead = FALSE; }

    BOOL m_bRead = FALSE;
};

// The list record 0x11040000 of the earlier generation: the u32 at offset 4 counts the 0x11050000
// item records that follow it. Read and dropped.
class TLRec11040000 {
  public:
    void Init() { m_nItems = 0; }
    // Loading only; a failed read throws CUserException without a message.
    void Serialize(CArchive& ar);
    void Free() { m_nItems = 0; }

    DWORD m_nItems = 0;
};

// The legacy page record 0x16000000 with its 0x11011802 items (counted by the u32 at offset 0).
// Read and dropped.
class TLRec16000000 {
  public:
    // Loading only; a failed read throws CUserException without a message.
    void Serialize(CArchive& ar);

    DWORD m_nItems = 0;
};

// The document-wide records the "Attribute" and "Contents" loaders read past: the attribute-item
// list 0x11010300 with its items, 0x11011E00, 0x11011F00, and the list 0x11011100 with its
// 0x11011101 items. Loading reads and checks them (a failed read throws CUserException without a
// message); storing writes the empty placeholder.
class TLRecAttrItemList {
  public:
    void Serialize(CArchive& ar);
};

class TLRec11011E00 {
  public:
    void Serialize(CArchive& ar);
};

class TLRec11011F00 {
  public:
    void Serialize(CArchive& ar);
};

class TLRec11011100 {
  public:
    void Serialize(CArchive& ar);
};
