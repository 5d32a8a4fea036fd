#include "model/format/dpen.h"

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDPen, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kPenSize = 20;

template <class Io>
void Fields(Io& io, TLDPen& pen) {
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

int TLDPen::GetWidthForStyle() const {
    switch (m_nStyle) {
        case 0:
            return 0;
        case 6:
            return 4;
        case 7:
        case 8:
            return 5;
        case 9:
            return 8;
        default:
            return m_nWidth;
    }
}

void TLDPen::CopyFrom(const TLDPen& src) {
    m_nStyle = src.m_nStyle;
    m_nWidth = src.m_nWidth;
    UpdateWidthParts();
    m_crLine = src.m_crLine;
    m_crSecond = src.m_crSecond;
    m_nPaintMode = src.m_nPaintMode;
    m_nAuxValue = src.m_nAuxValue;
}

void TLDPen::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DPEN);
    if (ar.IsStoring()) {
        block.AllocBody(kPenSize);
        TLFieldWriter out(block);
        Fields(out, *this);
        block.Write(ar);
        return;
    }
    block.Read(ar, kPenSize, IDS_ERR_READ_PEN);
    // The width parts are recomputed by the object before it paints.
    TLFieldReader in(block);
    Fields(in, *this);
}
