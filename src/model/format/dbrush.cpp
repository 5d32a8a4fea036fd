/*
 * Holds a fill and moves it to and from its record. The scalar fields go through one field list
 * shared by reading and writing, while the colour list travels as a variable part whose length is
 * also kept in the fixed part. The fill kind and the GRADF_COLORLIST flag belong together: the
 * flag decides whether GetColorList answers with the list or with the two plain colours. Both
 * SetFillKind and loading bring the flag into line with high kinds.
 */
#include "model/format/dbrush.h"

#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDBrush, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kBrushSize = 32;

// The brush's fields; the colour count at 16 sizes the variable part and is handled by each
// direction.
template <class Io>
void DbrushFields(Io& io, TLDBrush& brush) {
    io.I32(0, brush.m_nAngle);
    io.I32(4, brush.m_nCenterX);
    io.I32(8, brush.m_nCenterY);
    io.U16(12, brush.m_wSteps);
    io.U8(14, brush.m_bFlags);
    io.U8(15, brush.m_bSpare);
    io.U32(20, brush.m_crPattern);
    io.U32(24, brush.m_crFace);
    // The kind is an int in memory but takes 16 bits in the record.
    io.U16(28, brush.m_nFillKind);
    io.I8(30, brush.m_nPattern);
}

}  // namespace

TLDBrush::TLDBrush()
    : m_nFillKind(FILL_NONE),
      m_nPattern(2),
      m_crPattern(0x000000),
      m_crFace(0xFFFFFF),
      m_nAngle(0),
      m_nCenterX(50),
      m_nCenterY(50),
      m_wSteps(30),
      m_bFlags(GRADF_OPTION),
      m_bSpare(0),
      m_nBands(36),
      m_nWork{0, 0, 0} {}

TLDBrush::~TLDBrush() {
    m_colors.SetSize(0, -1);
    m_workColors.SetSize(0, -1);
}

// A kind over the colour list is not kept as given: 18 becomes kind 2 with the flag set.
// FILL_SPECIAL (21) stays 21 with the flag cleared, like the kinds below 17.
void TLDBrush::SetFillKind(int kind) {
    if (kind >= 17 && kind != FILL_SPECIAL) {
        m_nFillKind = 2;
        m_bFlags |= GRADF_COLORLIST;
    } else {
        m_nFillKind = kind;
        m_bFlags &= BYTE(~GRADF_COLORLIST);
    }
}

// The painter's scratch, m_workColors and m_nWork, is not copied and keeps its old contents.
void TLDBrush::CopyFrom(const TLDBrush& src) {
    if (this == &src) return;
    m_nFillKind = src.m_nFillKind;
    m_nPattern = src.m_nPattern;
    m_crPattern = src.m_crPattern;
    m_crFace = src.m_crFace;
    m_nAngle = src.m_nAngle;
    m_nCenterX = src.m_nCenterX;
    m_nCenterY = src.m_nCenterY;
    m_nBands = src.m_nBands;
    m_wSteps = src.m_wSteps;
    m_bFlags = src.m_bFlags;
    m_bSpare = src.m_bSpare;
    if (src.m_colors.GetSize())
        m_colors.Copy(src.m_colors);
    else
        m_colors.SetSize(0, -1);
}

// Whatever out held is dropped. With the flag set but no colours stored, the result is still the
// pattern and face colours, so the caller gets at least two entries.
void TLDBrush::GetColorList(TLIntBuffer& out) const {
    out.SetSize(0, 10);
    if ((m_bFlags & GRADF_COLORLIST) && m_colors.GetSize()) {
        out.Copy(m_colors);
        return;
    }
    out.Add(int(m_crPattern));
    out.Add(int(m_crFace));
}

void TLDBrush::SetColorList(const TLIntBuffer& list) {
    m_colors.SetSize(0, 10);
    if (list.GetSize()) m_colors.Copy(list);
}

void TLDBrush::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DBRUSH);
    SerializeFields(
        ar, block, kBrushSize, IDS_ERR_READ_BRUSH, [this](auto& io) { DbrushFields(io, *this); },
        [&] {
            // The count goes into the gap that DbrushFields leaves at 16; loading compares it with
            // the size of the variable part.
            block.SetLong(16, m_colors.GetSize());
            const int n = m_colors.GetSize();
            if (!n) return;
            // Each colour is stored low byte first, whatever the machine's byte order: 0x00112233
            // becomes 33 22 11 00.
            BYTE* extra = new BYTE[size_t(n) * 4];
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 4; ++k) extra[4 * i + k] = BYTE(DWORD(m_colors.GetAt(i)) >> (8 * k));
            block.SetExtra(extra, DWORD(n) * 4);
            delete[] extra;
        });
    if (ar.IsStoring()) return;
    // Three colours need exactly 12 bytes of variable part; 13 bytes fail the remainder test
    // below, and 16 the count test.
    const DWORD count = block.GetDword(16);
    // Stored kinds 17 and above are gradations over the colour list; the special fill is none.
    if (m_nFillKind >= 17 && m_nFillKind != FILL_SPECIAL) m_bFlags |= GRADF_COLORLIST;
    if (!block.ExtraSize()) return;
    // The list takes no more colours than the variable part holds; a count that disagrees with it
    // is a damaged record.
    if (count != block.ExtraSize() / 4 || block.ExtraSize() % 4) {
        FailRecordRead(IDS_ERR_READ_BRUSH);
    }
    m_colors.SetSize(int(count), 10);
    const BYTE* e = block.Extra();
    for (DWORD i = 0; i < count; ++i)
        m_colors.m_pData[i] = int(DWORD(e[4 * i]) | DWORD(e[4 * i + 1]) << 8 | DWORD(e[4 * i + 2]) << 16 |
                                  DWORD(e[4 * i + 3]) << 24);
}
