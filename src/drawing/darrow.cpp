/*
 * Stores an arrow head as one tagged record, with DarrowFields as the single list of fields and
 * their offsets in it.
 */
#include "drawing/darrow.h"

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDArrow, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
// The last field is one byte at offset 26, so the 28th byte has no field.
const DWORD kArrowSize = 28;

template <class Io>
void DarrowFields(Io& io, TLDArrow& arrow) {
    io.I32(0, arrow.m_ptTip.x);
    io.I32(4, arrow.m_ptTip.y);
    io.I32(8, arrow.m_ptPrev.x);
    io.I32(12, arrow.m_ptPrev.y);
    io.I32(16, arrow.m_nLength);
    io.I32(20, arrow.m_nWidth);
    io.U16(24, arrow.m_nStyle);
    io.U8(26, arrow.m_bSized);
}

}  // namespace

TLDArrow::TLDArrow()
    : m_ptTip{0, 0},
      m_ptPrev{0, 0},
      m_nLength(50),
      m_nWidth(40),
      m_fLengthFactor(1618.034f),
      m_fWidthFactor(1000.0f),
      m_nStyle(0),
      m_bSized(0) {}

// m_fLengthFactor and m_fWidthFactor keep the target's values; the record has no place for them
// either.
void TLDArrow::CopyFrom(const TLDArrow& src) {
    m_ptTip = src.m_ptTip;
    m_ptPrev = src.m_ptPrev;
    m_nLength = src.m_nLength;
    m_nWidth = src.m_nWidth;
    m_nStyle = src.m_nStyle;
    m_bSized = src.m_bSized;
}

void TLDArrow::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DARROW);
    SerializeFields(ar, block, kArrowSize, IDS_ERR_READ_ARROW, [this](auto& io) { DarrowFields(io, *this); });
}
