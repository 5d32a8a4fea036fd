/*
 * Holds the distances and separator settings of a header or footer and moves them to and from a
 * 20-byte record. The separator line is a separate object, created in Init and stored right behind
 * the block.
 */
#include "model/header_footer.h"

#include "model/mem_helpers.h"
#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLHeaderFooter, CObject, VERSIONABLE_SCHEMA | 0)

TLHeaderFooter::TLHeaderFooter() {
    Init();
}

TLHeaderFooter::~TLHeaderFooter() = default;

void TLHeaderFooter::Init() {
    // MulDiv rounds to the nearest whole number: 20 * 14400 / 254 = 1133.86 gives 1134. The gap
    // below becomes 57 and the length 2835.
    m_nDistance = DWORD(MulDiv(20, 14400, 254));
    m_nSeparatorGap = DWORD(MulDiv(1, 14400, 254));
    m_nSpareDistance = 0;
    m_nSeparatorLength = DWORD(MulDiv(50, 14400, 254));
    m_bSeparatorShown = 0;
    m_bFullWidth = 1;
    m_pSeparator = NewSeparatorLine();
}

void TLHeaderFooter::Serialize(CArchive& ar) {
    TLRecordBlock block(0x11011300);
    if (ar.IsStoring()) {
        block.AllocBody(20);
        block.SetDword(0, m_nDistance);
        block.SetDword(4, m_nSeparatorGap);
        block.SetDword(8, m_nSpareDistance);
        block.SetDword(12, m_nSeparatorLength);
        block.SetByte(16, BYTE(m_bSeparatorShown));
        block.SetByte(17, BYTE(m_bFullWidth));
        block.Write(ar);
    } else {
        block.Read(ar, 20, IDS_ERR_READ_HEADERFOOTER);
        m_nDistance = block.GetDword(0);
        m_nSeparatorGap = block.GetDword(4);
        m_nSpareDistance = block.GetDword(8);
        m_nSeparatorLength = block.GetDword(12);
        m_bSeparatorShown = block.GetByte(16);
        m_bFullWidth = block.GetByte(17);
    }
    // Runs in both directions and must stay after the block, as loading relies on the stored
    // order.
    SerializeSeparatorLine(*m_pSeparator, ar);
}

DWORD TLHeaderFooter::GetStoredSize() const {
    return 44 + DWORD(GetSeparatorLineSize(*m_pSeparator));
}
