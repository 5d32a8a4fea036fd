#include "drawing/draw_obj.h"

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDrawObj, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
const DWORD kDrawObjSize = 76;
}

void TLDrawObj::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_DRAWOBJ);
    const LONG* rect = &m_rcLogical.left;
    if (ar.IsStoring()) {
        block.AllocBody(kDrawObjSize);
        block.SetWord(0, m_nObjKind);
        for (int i = 0; i < 4; ++i) {
            block.SetLong(4 + 4 * DWORD(i), rect[i]);
            block.SetLong(20 + 4 * DWORD(i), rect[i]);
        }
        block.SetDword(68, DWORD(m_points.size()));
        std::vector<BYTE> extra;
        for (const POINT& p : m_points) {
            for (LONG v : {p.x, p.y})
                for (int i = 0; i < 4; ++i) extra.push_back(BYTE(DWORD(v) >> (8 * i)));
        }
        if (!extra.empty()) block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }
    block.Read(ar, kDrawObjSize, IDS_ERR_READ_DRAWOBJ);
    m_nObjKind = block.GetWord(0);
    LONG* out = &m_rcLogical.left;
    for (int i = 0; i < 4; ++i) out[i] = block.GetLong(4 + 4 * DWORD(i));
    // The count comes from the file: only the points the extra part holds are taken.
    DWORD n = block.GetDword(68);
    if (n > block.ExtraSize() / 8) n = block.ExtraSize() / 8;
    m_points.clear();
    const BYTE* e = block.Extra();
    auto at = [e](DWORD off) {
        return LONG(DWORD(e[off]) | DWORD(e[off + 1]) << 8 | DWORD(e[off + 2]) << 16 |
                    DWORD(e[off + 3]) << 24);
    };
    for (DWORD i = 0; i < n; ++i) m_points.push_back({at(8 * i), at(8 * i + 4)});
}

void TLDrawObj::BuildLine(const POINT* from, const POINT* to) {
    m_points = {*from, *to};
    m_rcLogical = {from->x, from->y, to->x, to->y};
}

void TLDrawObj::BuildRectangle(const POINT* from, const POINT* to) {
    m_rcLogical = {from->x, from->y, to->x, to->y};
    m_points = {*from, {to->x, from->y}, *to, {from->x, to->y}};
}

void TLDrawObj::BuildRoundRect(const POINT* from, const POINT* to, int radius) {
    BuildRectangle(from, to);
    m_nCornerRadius = radius;
}

void TLDrawObj::SetPen(int style, int width, COLORREF color, COLORREF color2, int value1, int value2) {
    m_nPenStyle = style;
    m_nPenWidth = width;
    m_crPen = color;
    m_crPen2 = color2;
    m_nPenValue1 = value1;
    m_nPenValue2 = value2;
}

POINT TLDrawObj::GetStartPoint() const {
    return m_points.empty() ? POINT{m_rcLogical.left, m_rcLogical.top} : m_points.front();
}

POINT TLDrawObj::GetEndPoint() const {
    return m_points.empty() ? POINT{m_rcLogical.right, m_rcLogical.bottom} : m_points.back();
}

POINT* TLDrawObj::CopyPoints(int* count) const {
    *count = int(m_points.size());
    if (m_points.empty()) return nullptr;
    POINT* copy = new POINT[m_points.size()];
    for (size_t i = 0; i < m_points.size(); ++i) copy[i] = m_points[i];
    return copy;
}

RECT* TLDrawObj::DrawRoundedCaps(RECT* out) const {
    *out = m_rcLogical;
    return out;
}

void TLDrawObj::GetGrapAtt(TLGrapAtt* out) const {
    *out = {m_nPenStyle, m_nPenWidth, m_crPen, m_crPen2, m_nFillKind, m_nShadeX, m_nShadeY};
}

void TLDrawObj::ApplyGrapAtt(const TLGrapAtt* att) {
    m_nPenStyle = att->penStyle;
    m_nPenWidth = att->penWidth;
    m_crPen = att->penColor;
    m_crPen2 = att->penColor2;
    m_nFillKind = att->fillKind;
    m_nShadeX = att->shadeX;
    m_nShadeY = att->shadeY;
}
