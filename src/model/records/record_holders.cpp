/*
 * Carries two records through loading and storing as raw buffers that the holders own and release
 * with free(). Loading reads into a temporary block and takes its buffers over. Storing differs:
 * the first record goes out as zeros whatever was held, the second from the held bytes.
 */
#include "model/records/record_holders.h"

#include <cstdlib>

#include "model/records/legacy_records.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

namespace {
const DWORD kFrameExtraSize = 24;
const DWORD kAttrHeaderSize = 76;
const DWORD kAttrHeaderCountOffset = 40;
}  // namespace

void TLFrameExtraRecord::Init() {
    m_pData = nullptr;
}

void TLFrameExtraRecord::Free() {
    std::free(m_pData);
    m_pData = nullptr;
}

void TLFrameExtraRecord::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FRAME_EXTRA);
    if (ar.IsLoading()) {
        if (!block.TryRead(ar, kFrameExtraSize)) return;
        // Only a successful read replaces the buffer held before.
        Free();
        m_pData = block.TakeBody();
    } else {
        block.AllocBody(kFrameExtraSize);
        block.Write(ar);
        Free();
        m_pData = block.TakeBody();
    }
}

void TLAttrHeaderRecord::Init() {
    body = nullptr;
    extra = nullptr;
    m_nExtraSize = 0;
    // Free deletes this object and leaves nullptr, after which Serialize skips the sub-record
    // until Init runs again.
    sub = new TLRec11012000;
}

void TLAttrHeaderRecord::Free() {
    std::free(extra);
    std::free(body);
    delete sub;
    body = extra = nullptr;
    sub = nullptr;
    m_nExtraSize = 0;
}

void TLAttrHeaderRecord::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        TLRecordBlock block(TAG_ATTR_END);
        if (!block.TryRead(ar, kAttrHeaderSize)) AfxThrowUserException();
        std::free(body);
        std::free(extra);
        m_nExtraSize = block.ExtraSize();
        body = block.TakeBody();
        extra = block.TakeExtra();
    } else if (body) {
        TLRecordBlock block(TAG_ATTR_END);
        block.AllocBody(kAttrHeaderSize);
        // A loaded body has at least 76 bytes, since a shorter one is zero-filled; bytes past 76
        // are not written.
        block.SetBytes(0, body, kAttrHeaderSize);
        if (extra) {
            // The variable part is announced by the count in the fixed part; write only what is held.
            DWORD count = block.GetDword(kAttrHeaderCountOffset);
            // Dividing the held size avoids overflow: a count of 0x20000001 times 8 would wrap to
            // 8 and pass.
            if (count > m_nExtraSize / 8) AfxThrowUserException();
            block.SetExtra(extra, count * 8);
        }
        block.Write(ar);
    }
    if (sub) sub->Serialize(ar);
}
