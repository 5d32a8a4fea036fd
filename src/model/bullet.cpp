/*
 * Stores a bullet set as raw records: the set record first, then one record for each level.
 * ReadRaw and WriteRaw move one record between the archive and a RawRecord, keeping the extra
 * bytes behind the fixed-size body, and Serialize puts the records in order. Only byte 1 of the
 * set body, the level count, is interpreted.
 */
#include "model/bullet.h"

#include <algorithm>

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLBullet, CObject, 0)

namespace {

const DWORD kSetTag = 0x11011001;
const DWORD kItemTag = 0x11011002;
const DWORD kSetBodySize = 56;
const DWORD kItemBodySize = 24;

void ReadRaw(CArchive& ar, DWORD tag, DWORD size, UINT idFailure, TLBullet::RawRecord& raw) {
    TLRecordBlock block(tag);
    block.Read(ar, size, idFailure);
    raw.body.resize(size);
    block.GetBytes(0, raw.body.data(), size);
    const BYTE* extra = block.Extra();
    // A null Extra() gives an empty range, which also clears extra bytes left from an earlier
    // read.
    raw.extra.assign(extra, extra + (extra ? block.ExtraSize() : 0));
}

void WriteRaw(CArchive& ar, DWORD tag, DWORD size, const TLBullet::RawRecord& raw) {
    TLRecordBlock block(tag);
    block.AllocBody(size);
    // A body shorter than the record is copied only as far as it goes, so an unfilled level can be
    // written too.
    block.SetBytes(0, raw.body.data(), DWORD(std::min<size_t>(raw.body.size(), size)));
    block.SetExtra(raw.extra.data(), DWORD(raw.extra.size()));
    block.Write(ar);
}

}  // namespace

TLBullet::TLBullet() : m_byLevelCount(0) {
    m_set.body.assign(kSetBodySize, 0);
}

TLBullet::~TLBullet() = default;

void TLBullet::Copy(const TLBullet& src) {
    if (this == &src) return;
    m_byLevelCount = src.m_byLevelCount;
    m_set = src.m_set;
    for (int i = 0; i < BULLET_MAX_LEVELS; ++i) m_items[i] = src.m_items[i];
}

void TLBullet::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The stored level count must announce exactly the level records that follow.
        RawRecord set = m_set;
        // Done on the local copy, so storing leaves m_set unchanged; the resize makes sure byte 1
        // exists.
        set.body.resize(kSetBodySize);
        set.body[1] = m_byLevelCount;
        WriteRaw(ar, kSetTag, kSetBodySize, set);
        for (int i = 0; i < m_byLevelCount; ++i) WriteRaw(ar, kItemTag, kItemBodySize, m_items[i]);
        return;
    }
    ReadRaw(ar, kSetTag, kSetBodySize, IDS_ERR_READ_BULLET, m_set);
    BYTE count = m_set.body[1];
    // A set has at most nine levels; more would be read into nothing.
    if (count > BULLET_MAX_LEVELS) {
        AfxMessageBox(IDS_ERR_READ_BULLET, MB_OK, UINT(-1));
        AfxThrowUserException();
    }
    // The count rises only after a level is read: if the third record throws, it stays at 2 and
    // covers just the complete levels.
    m_byLevelCount = 0;
    for (int i = 0; i < count; ++i) {
        ReadRaw(ar, kItemTag, kItemBodySize, IDS_ERR_READ_BULLETITEM, m_items[i]);
        m_byLevelCount = BYTE(i + 1);
    }
}
