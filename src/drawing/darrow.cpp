#include "drawing/darrow.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDArrow, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kArrowSize = 28;
}

TLDArrow::TLDArrow()
    : m_ptTip{0, 0},
      m_ptPrev{0, 0},
      m_nLength(50),
      m_nWidth(40),
      m_fLengthFactor(1618.034f),
      m_fWidthFactor(1000.0f),
      m_nStyle(0),
      m_bSized(0) {}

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
    if (ar.IsStoring()) {
        block.AllocBody(kArrowSize);
        block.SetLong(0, m_ptTip.x);
        block.SetLong(4, m_ptTip.y);
        block.SetLong(8, m_ptPrev.x);
        block.SetLong(12, m_ptPrev.y);
        block.SetLong(16, m_nLength);
        block.SetLong(20, m_nWidth);
        block.SetWord(24, WORD(m_nStyle));
        block.SetByte(26, BYTE(m_bSized));
        block.Write(ar);
        return;
    }
    block.Read(ar, kArrowSize, IDS_ERR_READ_ARROW);
    m_ptTip = {block.GetLong(0), block.GetLong(4)};
    m_ptPrev = {block.GetLong(8), block.GetLong(12)};
    m_nLength = block.GetLong(16);
    m_nWidth = block.GetLong(20);
    m_nStyle = block.GetWord(24);
    m_bSized = block.GetByte(26);
}
