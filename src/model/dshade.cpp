/*
 * Holds a shade's colour, kind, offsets and shown flag, and stores them in a 12-byte record. The
 * pen style, stroke width, width parts and dash unit are not in the record, so loading leaves them
 * at the values they had.
 */
#include "model/dshade.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDShade, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kShadeSize = 12;
}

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
    if (ar.IsStoring()) {
        block.AllocBody(kShadeSize);
        block.SetDword(0, m_crShade);
        block.SetShort(4, m_nOffsetX);
        block.SetShort(6, m_nOffsetY);
        block.SetByte(8, BYTE(m_nKind));
        block.SetByte(9, BYTE(m_bShown));
        block.Write(ar);
        return;
    }
    block.Read(ar, kShadeSize, IDS_ERR_READ_SHADE);
    m_crShade = block.GetDword(0);
    m_nOffsetX = block.GetShort(4);
    m_nOffsetY = block.GetShort(6);
    // Sign-extended, so a negative kind survives the trip through one byte.
    m_nKind = static_cast<signed char>(block.GetByte(8));
    m_bShown = block.GetByte(9);
}
