// Holders of two records that are read and written whole but never interpreted.
#pragma once

#include "platform/win/types.h"

class CArchive;
class TLRec11012000;

// Record 0x11060000 after some frames: 24 bytes, always written as zeros.
struct TLFrameExtraRecord {
    TLFrameExtraRecord() { Init(); }
    ~TLFrameExtraRecord() { Free(); }
    TLFrameExtraRecord(const TLFrameExtraRecord&) = delete;
    TLFrameExtraRecord& operator=(const TLFrameExtraRecord&) = delete;

    void Init();
    void Free();
    // Loading ignores a failed read (the holder stays empty); header errors still throw.
    void Serialize(CArchive& ar);

    BYTE* m_pData = nullptr;  // 24 bytes, or nullptr
};

// Record 0x20000000 that ends the attribute stream, and the 8-byte record 0x11012000 after it.
struct TLAttrHeaderRecord {
    TLAttrHeaderRecord() { Init(); }
    ~TLAttrHeaderRecord() { Free(); }
    TLAttrHeaderRecord(const TLAttrHeaderRecord&) = delete;
    TLAttrHeaderRecord& operator=(const TLAttrHeaderRecord&) = delete;

    void Init();
    void Free();
    // Loading: a failed read throws CUserException without a message.
    void Serialize(CArchive& ar);

    BYTE* body = nullptr;  // the fixed part (at least 76 bytes), or nullptr
    TLRec11012000* sub = nullptr;
    BYTE* extra = nullptr;  // 8-byte entries, as many as the u32 at offset 40 of the fixed part
    DWORD m_nExtraSize = 0;
};
