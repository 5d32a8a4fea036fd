// Block arrows: building the outline from the key points and sizes, keeping the key points through
// rebuilds, fitting to a new rect.
#include <algorithm>
#include <cstdint>

#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"
#include "shapes/block_arrow_table.h"
#include "shapes/template_families.h"

namespace {

// x or y of the rect's size, stretched from `from` to `to`; unchanged when from is 0.
int StretchArrowLength(int v, LONG to, LONG from) {
    return from ? MulDiv(v, to, from) : v;
}

// Coordinate times the 0-or-1 factor of an empty side, moved by the rect's corner.
LONG PlaceArrowCoordinate(LONG v, LONG size, LONG origin) {
    return ClampToInt(int64_t(size ? v : 0) + origin);
}

}  // namespace

void TLBlockArrow::Reset() {
    TLTemplate::Reset();
    m_keptKeys.RemoveAll();
    m_nKeyType = -1;
    m_rcKeys = {0, 0, 0, 0};
}

void TLBlockArrow::ClearExtraPoints() {
    if (m_extraPoints.GetSize()) m_keptKeys.Copy(m_extraPoints);
    TLTemplate::ClearExtraPoints();
}

bool TLBlockArrow::PrepareKeyPoints() {
    const int need = BlockArrowKeyCount(m_nType);
    if (!need) return false;
    if (m_extraPoints.GetSize() >= need) return true;
    const LONG w = m_rcLogical.right - m_rcLogical.left;
    const LONG h = m_rcLogical.bottom - m_rcLogical.top;
    const LONG keyW = m_rcKeys.right - m_rcKeys.left;
    const LONG keyH = m_rcKeys.bottom - m_rcKeys.top;
    // Key points made for this type come back, stretched from the rect they were made for.
    if (m_keptKeys.GetSize() >= need && m_nKeyType == m_nType && keyW && keyH) {
        m_extraPoints.Copy(m_keptKeys);
        for (INT_PTR i = 0; i < m_extraPoints.GetSize(); ++i) {
            m_extraPoints[i].x = StretchArrowLength(m_extraPoints[i].x, w, keyW);
            m_extraPoints[i].y = StretchArrowLength(m_extraPoints[i].y, h, keyH);
        }
        for (int i = 0; i < 6; ++i)
            m_nArrowParams[i] = StretchArrowLength(m_nArrowParams[i], i % 2 ? h : w, i % 2 ? keyH : keyW);
        return true;
    }
    POINT keys[4];
    BlockArrowDefaults(m_nType, w, h, keys, m_nArrowParams);
    m_extraPoints.RemoveAll();
    for (int i = 0; i < need; ++i) m_extraPoints.Add(keys[i]);
    return true;
}

void TLBlockArrow::BuildShapeOutline() {
    m_strokePoints.RemoveAll();
    m_strokeFlags.RemoveAll();
    if (!PrepareKeyPoints()) return;
    m_keptKeys.RemoveAll();
    m_nKeyType = m_nType;
    m_rcKeys = m_rcLogical;

    TLArrowMeasures m{};
    for (int i = 0; i < BlockArrowKeyCount(m_nType); ++i) m.keys[i] = m_extraPoints[i];
    std::copy(m_nArrowParams, m_nArrowParams + 6, m.params);
    const int* p = m_nArrowParams;
    m.hx = MulDiv(p[5], p[0], p[3]);
    m.hy = MulDiv(p[4], p[1], p[2]);

    POINT points[kMaxArrowPoints];
    int count = 0;
    RECT box;
    BlockArrowOutline(m_nType, m, points, &count, &box);
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);

    // A rect without width (or height) collapses every x (or y) onto its edge.
    const RECT& r = m_rcLogical;
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    m_rcTextBox = {PlaceArrowCoordinate(box.left, w, r.left), PlaceArrowCoordinate(box.top, h, r.top),
                   PlaceArrowCoordinate(box.right, w, r.left), PlaceArrowCoordinate(box.bottom, h, r.top)};
    for (int i = 0; i < count; ++i) {
        m_strokePoints.Add(
            POINT{PlaceArrowCoordinate(points[i].x, w, r.left), PlaceArrowCoordinate(points[i].y, h, r.top)});
        m_strokeFlags.Add(BYTE(i == 0 ? PF_MOVETO : i == count - 1 ? PF_CLOSE : PF_LINETO));
    }
}

void TLBlockArrow::BuildInnerOutline() {
    if (!m_strokePoints.GetSize()) BuildShapeOutline();
    m_fillPoints.Copy(m_strokePoints);
    m_fillFlags.Copy(m_strokeFlags);
}

int TLBlockArrow::FitArrowToRect(const RECT& rect) {
    if (!m_strokePoints.GetSize()) return 0;
    LONG w = m_rcLogical.right - m_rcLogical.left;
    LONG h = m_rcLogical.bottom - m_rcLogical.top;
    if (!w) w = 1;
    if (!h) h = 1;
    const float fx = float(rect.right - rect.left) / float(w);
    const float fy = float(rect.bottom - rect.top) / float(h);
    for (int i = 0; i < 6; ++i)
        m_nArrowParams[i] = TruncToInt(double(float(m_nArrowParams[i]) * (i % 2 ? fy : fx)));
    TLTemplate::FitToRect(rect);
    // The key points were mapped with the outline: they belong to the new rect now.
    m_keptKeys.RemoveAll();
    m_nKeyType = m_nType;
    m_rcKeys = m_rcLogical;
    BuildShapeOutline();
    BuildInnerOutline();
    return 1;
}

void TLBlockArrow::CopyFrom(const TLTemplate& src) {
    TLTemplate::CopyFrom(src);
    const TLBlockArrow* a = dynamic_cast<const TLBlockArrow*>(&src);
    if (!a) {
        // The auxiliary points of another family are no key points.
        m_keptKeys.RemoveAll();
        m_nKeyType = -1;
        return;
    }
    if (this == a) return;
    std::copy(a->m_nArrowParams, a->m_nArrowParams + 6, m_nArrowParams);
    m_keptKeys.Copy(a->m_keptKeys);
    m_nKeyType = a->m_nKeyType;
    m_rcKeys = a->m_rcKeys;
}
