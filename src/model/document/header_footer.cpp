/*
 * Gives a header or footer area its default settings, copies them and stores them. Construction
 * goes through Init, which also makes the separator line, so that storing and measuring can use
 * the line without a null test. The fixed fields go into one record and the separator line follows
 * it.
 */
#include "model/document/header_footer.h"

#include <utility>

#include "model/base/mem_helpers.h"
#include "model/base/object_services.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLHeaderFooter, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Loading and storing share this list, so their offsets cannot drift apart.
template <class Io>
void HeaderFooterFields(Io& io, TLHeaderFooter& hf) {
    io.U32(0, hf.m_nDistance);
    io.U32(4, hf.m_nSeparatorGap);
    io.U32(8, hf.m_nSpareDistance);
    io.U32(12, hf.m_nSeparatorLength);
    io.U8(16, hf.m_bSeparatorShown);
    io.U8(17, hf.m_bFullWidth);
}

}  // namespace

TLHeaderFooter::TLHeaderFooter() {
    Init();
}

TLHeaderFooter::~TLHeaderFooter() = default;

void TLHeaderFooter::Init() {
    // The first factor is in millimetres, rounded by MulDiv: 20 gives 1134, 1 gives 57 and 50
    // gives 2835.
    m_nDistance = DWORD(MulDiv(20, 14400, 254));
    m_nSeparatorGap = DWORD(MulDiv(1, 14400, 254));
    m_nSpareDistance = 0;
    m_nSeparatorLength = DWORD(MulDiv(50, 14400, 254));
    m_bSeparatorShown = 0;
    m_bFullWidth = 1;
    m_pSeparator = g_ObjectServices.NewSeparatorLine();
}

void TLHeaderFooter::CopyFrom(const TLHeaderFooter& src) {
    if (&src == this) return;
    m_nDistance = src.m_nDistance;
    m_nSeparatorGap = src.m_nSeparatorGap;
    m_nSpareDistance = src.m_nSpareDistance;
    m_nSeparatorLength = src.m_nSeparatorLength;
    m_bSeparatorShown = src.m_bSeparatorShown;
    m_bFullWidth = src.m_bFullWidth;
    if (src.m_pSeparator) {
        // If the copy fails, the present separator stays, which keeps the pointer from becoming
        // null.
        if (TLSeparatorLine separator = g_ObjectServices.CopySeparatorLine(*src.m_pSeparator))
            m_pSeparator = std::move(separator);
    }
}

void TLHeaderFooter::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_HEADERFOOTER);
    SerializeFields(ar, block, 20, IDS_ERR_READ_HEADERFOOTER,
                    [this](auto& io) { HeaderFooterFields(io, *this); });
    g_ObjectServices.SerializeSeparatorLine(*m_pSeparator, ar);
}

DWORD TLHeaderFooter::GetStoredSize() const {
    return 44 + DWORD(g_ObjectServices.GetSeparatorLineSize(*m_pSeparator));
}
