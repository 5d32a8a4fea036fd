/*
 * Holds a line's style, width and colours, stores them in a fixed-size record and derives the
 * values used for painting from the width. Those derived parts are not stored, so UpdateWidthParts
 * must run after loading or after any change of m_nWidth.
 */
#include "model/format/dpen.h"

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDPen, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kPenSize = 20;

template <class Io>
void DpenFields(Io& io, TLDPen& pen) {
    io.I32(0, pen.m_nWidth);
    io.U32(4, pen.m_crLine);
    io.U32(8, pen.m_crSecond);
    io.U16(12, pen.m_nStyle);
    io.U16(14, pen.m_nAuxValue);
    io.I8(16, pen.m_nPaintMode);
}

}  // namespace

TLDPen::TLDPen()
    : m_nStyle(1), m_nWidth(6), m_crLine(0x000000), m_crSecond(0xFFFFFF), m_nPaintMode(2), m_nAuxValue(0) {
    UpdateWidthParts();
}

// Width 7 gives half 3 and odd part 1; width 1 is special so that the half does not become 0. The
// dash unit grows with the width, 6 at width 6 and 23 at width 40, and stays at 24 above that.
void TLDPen::UpdateWidthParts() {
    if (m_nWidth == 1) {
        m_nHalfWidth = 1;
        m_nOddPart = 0;
    } else {
        m_nHalfWidth = m_nWidth / 2;
        m_nOddPart = m_nWidth % 2;
    }
    m_nDashUnit = m_nWidth > 40 ? 24 : 3 + m_nWidth / 2;
}

int TLDPen::GetLineWidth(bool thick) const {
    switch (m_nStyle) {
        case 0:
            return 0;
        case 6:
            return thick ? 16 : 4;
        case 7:
        case 8:
            return thick ? 17 : 5;
        case 9:
            return thick ? 18 : 8;
        default:
            return m_nWidth;
    }
}

void TLDPen::CopyFrom(const TLDPen& src) {
    *this = src;
    // The source's parts may be stale: a loaded pen works them out only before it paints.
    UpdateWidthParts();
}

void TLDPen::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DPEN);
    // A loaded pen's width parts are recomputed by the object before it paints.
    SerializeFields(ar, block, kPenSize, IDS_ERR_READ_PEN, [this](auto& io) { DpenFields(io, *this); });
}
