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
