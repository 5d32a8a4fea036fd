/*
 * Holds a shadow's colour, pattern kind, offsets and shown flag and moves them to and from a
 * fixed-size record through one field list for both directions. The painter's working values are
 * not in the record.
 */
#include "model/format/dshade.h"

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDShade, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kShadeSize = 12;

template <class Io>
void DshadeFields(Io& io, TLDShade& shade) {
    io.U32(0, shade.m_crShade);
    io.I16(4, shade.m_nOffsetX);
    io.I16(6, shade.m_nOffsetY);
    io.I8(8, shade.m_nKind);
    // An int in memory but one byte in the record, so values above 255 do not survive storing.
    io.U8(9, shade.m_bShown);
}

}  // namespace

// A new shadow is mid-grey, has no offset and is not shown.
TLDShade::TLDShade()
    : m_crShade(0x808080),
      m_nKind(2),
      m_nOffsetX(0),
      m_nOffsetY(0),
      m_bShown(0),
      m_nPenStyle(0),
      m_nStrokeWidth(0),
      m_nHalfWidth(0),
      m_nOddPart(0),
      m_nDashUnit(1) {}

void TLDShade::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DSHADE);
    SerializeFields(ar, block, kShadeSize, IDS_ERR_READ_SHADE, [this](auto& io) { DshadeFields(io, *this); });
}
