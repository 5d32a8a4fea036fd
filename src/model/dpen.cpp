/*
 * Holds a drawing pen and its 20-byte record. The half width, odd part and dash unit derive from
 * m_nWidth in UpdateWidthParts. The constructor and CopyFrom refresh them but loading does not, so
 * that method has to run after a load before they are used.
 */
#include "model/dpen.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDPen, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kPenSize = 20;
}

TLDPen::TLDPen()
    : m_nStyle(1), m_nWidth(6), m_crLine(0x000000), m_crSecond(0xFFFFFF), m_nPaintMode(2), m_nAuxValue(0) {
    UpdateWidthParts();
}

// Width 7 gives half 3, odd part 1 and dash unit 6. Width 1 is set apart because halving it would
// give a half width of 0. The dash unit reaches 23 at width 40 and stays at 24 above that.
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

// Styles 0 and 6 to 9 have a fixed width and ignore m_nWidth.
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
        block.SetLong(0, m_nWidth);
        block.SetDword(4, m_crLine);
        block.SetDword(8, m_crSecond);
        block.SetWord(12, WORD(m_nStyle));
        block.SetWord(14, WORD(m_nAuxValue));
        block.SetByte(16, BYTE(m_nPaintMode));
        block.Write(ar);
        return;
    }
    block.Read(ar, kPenSize, IDS_ERR_READ_PEN);
    // The width parts are recomputed by the object before it paints.
    m_nWidth = block.GetLong(0);
    m_crLine = block.GetDword(4);
    m_crSecond = block.GetDword(8);
    m_nStyle = block.GetWord(12);
    m_nAuxValue = block.GetWord(14);
    // The byte is read back as signed, so a paint mode stored as -1 does not return as 255.
    m_nPaintMode = static_cast<signed char>(block.GetByte(16));
}
