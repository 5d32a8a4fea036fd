// A bullet or numbering set, as far as styles need it: owned by a style, deep-copied with it, and
// stored after the style's record.
//
// Minimal for now: the set keeps its set record and its level records as read, without interpreting
// them; the levels, their texts and the set table come with the bullets and numbering.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

#define BULLET_MAX_LEVELS 9

class TLBullet : public CObject {
    DECLARE_SERIAL(TLBullet)
  public:
    TLBullet();
    ~TLBullet() override;

    void Copy(const TLBullet& src);
    int GetLevelCount() const { return m_byLevelCount; }
    // The set record, then one record per level.
    void Serialize(CArchive& ar) override;

    struct RawRecord {
        std::vector<BYTE> body;
        std::vector<BYTE> extra;
    };

    BYTE m_byLevelCount;
    RawRecord m_set;  // 56-byte body; the level count is its byte 1
    RawRecord m_items[BULLET_MAX_LEVELS];
};
