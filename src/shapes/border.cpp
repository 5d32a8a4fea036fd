// Borders: their paths scaled from the design grid, the attributes some types set, connection
// points, and fitting to a new rect.
#include <algorithm>
#include <cstdint>

#include "geometry/curve_flatten.h"
#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"
#include "platform/win/rect.h"
#include "shapes/border_paths.h"
#include "shapes/template_families.h"

namespace {

bool IsRoundedBorder(int type) {
    return type >= 30 && type <= 34;
}

// Design units to twips: trunc(v * size / grid) moved by the origin; a grid of 0 counts as 1.
LONG ScaleBorderCoordinate(LONG v, LONG size, int grid, LONG origin) {
    const double factor = double(size) / double(grid ? grid : 1);
    return ClampToInt(int64_t(TruncToInt(double(v) * factor)) + origin);
}

void ScaleBorderPath(TLPointArray& points, const TLBorderDesign& d, const RECT& r) {
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        points[i].x = ScaleBorderCoordinate(points[i].x, w, d.gridW, r.left);
        points[i].y = ScaleBorderCoordinate(points[i].y, h, d.gridH, r.top);
    }
}

// A connection point in its design grid with its side (1 top, 2 right, 3 bottom, 4 left).
struct BorderPort {
    int x, y, side;
};

// The four points (left, top, right, bottom) of the types with a fixed grid.
struct BorderPortRow {
    int firstType, lastType, gridW, gridH;
    int pts[4][2];
};

const BorderPortRow kBorderPorts[] = {
    {9, 9, 8, 4, {{1, 2}, {4, 0}, {7, 2}, {4, 4}}},
    {10, 10, 12, 8, {{0, 4}, {6, 0}, {11, 4}, {6, 8}}},
    {11, 11, 8, 8, {{0, 4}, {4, 0}, {8, 4}, {4, 8}}},
    {13, 13, 12, 8, {{0, 4}, {6, 0}, {11, 4}, {6, 8}}},
    {14, 14, 8, 5, {{0, 2}, {4, 0}, {8, 2}, {4, 4}}},
    {15, 15, 12, 6, {{0, 3}, {6, 1}, {12, 3}, {6, 6}}},
    {16, 16, 12, 6, {{0, 3}, {6, 0}, {12, 3}, {6, 6}}},
    {17, 17, 12, 8, {{0, 4}, {6, 1}, {12, 4}, {6, 7}}},
    {18, 19, 12, 8, {{0, 4}, {6, 0}, {12, 4}, {6, 8}}},
    {20, 20, 12, 8, {{1, 4}, {6, 0}, {11, 4}, {6, 8}}},
    {21, 21, 12, 8, {{0, 4}, {6, 0}, {12, 4}, {6, 8}}},
    {22, 22, 4, 4, {{0, 2}, {2, 0}, {4, 2}, {2, 4}}},
    {23, 23, 6, 4, {{0, 2}, {3, 0}, {6, 2}, {3, 4}}},
    {24, 24, 6, 2, {{0, 1}, {3, 0}, {6, 1}, {3, 2}}},
    {25, 25, 5, 4, {{0, 2}, {-1, -1}, {5, 2}, {-1, -1}}},
    {26, 26, 4, 4, {{1, 2}, {2, 0}, {3, 2}, {2, 4}}},
    {27, 27, 4, 4, {{0, 2}, {2, 1}, {4, 2}, {2, 3}}},
    {28, 28, 10, 9, {{0, 3}, {5, 0}, {10, 3}, {5, 9}}},
    {29, 29, 100, 100, {{0, 37}, {50, 0}, {100, 37}, {50, 77}}},
    {30, 35, 4, 4, {{0, 2}, {2, 0}, {4, 2}, {2, 4}}},
};

// The type's connection points in twips relative to the rect's corner; returns their count.
int BorderPorts(int type, LONG w, LONG h, BorderPort out[4]) {
    const int sides[4] = {4, 1, 2, 3};
    auto four = [&](POINT a, POINT b, POINT c, POINT d) {
        const POINT pts[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) out[i] = {pts[i].x, pts[i].y, sides[i]};
        return 4;
    };
    if (type >= 1 && type <= 5) return four({0, h / 2}, {w / 2, 0}, {w, h / 2}, {w / 2, h});
    if (type == 6) {
        out[0] = {0, h / 2, 4};
        out[1] = {w, h / 2, 2};
        return 2;
    }
    if (type == 7) {
        out[0] = {w / 2, 0, 1};
        out[1] = {w / 2, h, 3};
        return 2;
    }
    if (type == 8) {
        out[0] = {w / 2, h, 3};
        return 1;
    }
    if (type == 12) {
        const LONG s = std::min(w, h) / 2;
        return four({w / 2 - s, h / 2}, {w / 2, h / 2 - s}, {w / 2 + s, h / 2}, {w / 2, h / 2 + s});
    }
    for (const BorderPortRow& row : kBorderPorts) {
        if (type < row.firstType || type > row.lastType) continue;
        POINT pts[4];
        for (int i = 0; i < 4; ++i)
            pts[i] = {MulDiv(row.pts[i][0], w, row.gridW), MulDiv(row.pts[i][1], h, row.gridH)};
        return four(pts[0], pts[1], pts[2], pts[3]);
    }
    return 0;  // type 0 and types outside the family
}

// Empties the path and appends the type's stroke or fill path in design units.
TLBorderDesign DesignBorderPath(TLBorder& b, bool fill, TLPointArray& points, TLFlagList& flags) {
    points.RemoveAll();
    flags.RemoveAll();
    const RECT& r = b.m_rcLogical;
    return BuildBorderDesign(b, b.m_nType, r.right - r.left, r.bottom - r.top, b.m_bTightCorners, fill,
                             points, flags);
}

// The shadow, fill or pen that choosing the type sets.
void SetBorderAttributes(TLBorder& b) {
    const int type = b.m_nType;
    const COLORREF shade = b.m_shade.m_crShade;
    if (type == 1 || type == 30) {
        b.SetShade(shade, 2, 0, 0, 0);
    } else if (type == 2 || type == 31 || type == 3 || type == 32) {
        if (b.m_brush.m_nFillKind == 0) b.m_brush.SetFillKind(1);
        b.SetShade(shade, 2, (type == 2 || type == 31) ? 60 : -60, 60, 1);
    } else if (type == 4 || type == 33) {
        b.m_pen.m_nStyle = 3;
    } else if (type == 5 || type == 34) {
        b.m_pen.m_nStyle = 2;
    }
}

}  // namespace

void TLBorder::BuildShapeOutline() {
    const TLBorderDesign d = DesignBorderPath(*this, false, m_strokePoints, m_strokeFlags);
    if ((m_nType >= 1 && m_nType <= 8) || IsRoundedBorder(m_nType))
        ReversePoints(m_strokePoints.GetData(), int(m_strokePoints.GetSize()));
    SetBorderAttributes(*this);
    const RECT r = m_rcLogical;
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    m_rcTextBox = {ScaleBorderCoordinate(d.textBox.left, w, d.gridW, r.left),
                   ScaleBorderCoordinate(d.textBox.top, h, d.gridH, r.top),
                   ScaleBorderCoordinate(d.textBox.right, w, d.gridW, r.left),
                   ScaleBorderCoordinate(d.textBox.bottom, h, d.gridH, r.top)};
    ScaleBorderPath(m_strokePoints, d, r);
}

void TLBorder::BuildInnerOutline() {
    ScaleBorderPath(m_fillPoints, DesignBorderPath(*this, true, m_fillPoints, m_fillFlags), m_rcLogical);
}

void TLBorder::BuildConnectionPoints() {
    delete[] m_pConnPoints;
    m_pConnPoints = nullptr;
    m_nConnPoints = 0;
    std::fill(m_nSideCodes, m_nSideCodes + 4, 0);
    const RECT r = m_rcLogical;
    BorderPort ports[4];
    const int n = BorderPorts(m_nType, r.right - r.left, r.bottom - r.top, ports);
    if (!n) return;
    m_pConnPoints = new POINT[size_t(n)];
    m_nConnPoints = n;
    for (int i = 0; i < n; ++i) {
        m_pConnPoints[i] = {ClampToInt(int64_t(ports[i].x) + r.left),
                            ClampToInt(int64_t(ports[i].y) + r.top)};
        m_nSideCodes[i] = ports[i].side;
    }
}

namespace {

// Whether the border holds nothing beyond its rects and its fill: no stroke, hatch or extra points,
// no connection points or attachments, every cache empty.
bool HoldsOnlyFill(const TLBorder& b) {
    // The sizes are or-ed: one test for the lot, the common answer being that all are empty.
    const INT_PTR sizes = b.m_strokePoints.GetSize() | b.m_strokeFlags.GetSize() | b.m_hatchPoints.GetSize() |
                          b.m_hatchFlags.GetSize() | b.m_extraPoints.GetSize() | b.m_attachments.GetSize() |
                          b.m_backupStroke.GetSize() | b.m_backupFill.GetSize() | b.m_backupHatch.GetSize() |
                          b.m_scratch.GetSize() | b.m_curve.GetSize();
    const int codes = b.m_nSideCodes[0] | b.m_nSideCodes[1] | b.m_nSideCodes[2] | b.m_nSideCodes[3];
    return sizes == 0 && codes == 0 && b.m_nConnPoints == 0 && !b.m_pConnPoints && !b.m_pBackupConn;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the fill is the w x h rect's outline from the corner, as type 0 builds it.
bool FillsRectFromCorner(const TLBorder& b, LONG w, LONG h) {
    if (b.m_fillPoints.GetSize() != 4 || b.m_fillFlags.GetSize() != 4) return false;
    const POINT* p = b.m_fillPoints.GetData();
    const BYTE* f = b.m_fillFlags.GetData();
    return p[0].x == 0 && p[0].y == 0 && p[1].x == 0 && p[1].y == h && p[2].x == w && p[2].y == h &&
           p[3].x == w && p[3].y == 0 && f[0] == PF_MOVETO && f[1] == PF_LINETO && f[2] == PF_LINETO &&
           f[3] == PF_CLOSE;
}

}  // namespace

bool TLBorder::IsBuiltAt(LONG w, LONG h) const {
    // What Rebuild leaves for type 0: no stroke, the rect filled from its corner, the text box on
    // the rect, no connection points, no attachments and every cache empty.
    if (m_nType != 0) return false;
    const RECT rect = {0, 0, w, h};
    return SameRect(m_rcLogical, rect) && SameRect(m_rcTextBox, rect) && HoldsOnlyFill(*this) &&
           FillsRectFromCorner(*this, w, h);
}

bool TLBorder::ResizeIfPlain(LONG w, LONG h) {
    if (m_nType != 0 || !HoldsOnlyFill(*this)) return false;
    const RECT& r = m_rcLogical;
    const RECT none = {0, 0, 0, 0};
    const bool fresh =
        SameRect(r, none) && SameRect(m_rcTextBox, none) && !m_fillPoints.GetSize() && !m_fillFlags.GetSize();
    if (!fresh) {
        // Built at its own size, or it is not plain.
        if (r.left != 0 || r.top != 0 || !SameRect(m_rcTextBox, r) ||
            !FillsRectFromCorner(*this, r.right, r.bottom))
            return false;
        if (r.right == w && r.bottom == h) return true;
    }
    // Type 0 outlines nothing and fills its rect from the corner, its text box the rect.
    m_rcLogical = m_rcTextBox = {0, 0, w, h};
    const POINT corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    const BYTE flags[4] = {PF_MOVETO, PF_LINETO, PF_LINETO, PF_CLOSE};
    if (fresh) {
        m_fillPoints.SetSize(4);
        m_fillFlags.SetSize(4);
        std::copy(flags, flags + 4, m_fillFlags.GetData());
    }
    // A built border already holds four points and their flags.
    std::copy(corners, corners + 4, m_fillPoints.GetData());
    return true;
}

void TLBorder::FitToRect(const RECT& rect) {
    if (!IsRoundedBorder(m_nType)) {
        TLTemplate::FitToRect(rect);
        return;
    }
    // The corner radius stays: the outline is built again at the new size, and the attributes the
    // type sets when it is chosen give way to the user's.
    TLGrapAtt saved;
    GetGrapAtt(&saved);
    m_rcLogical = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    BuildShapeOutline();
    BuildInnerOutline();
    BuildConnectionPoints();
    ApplyGrapAtt(saved);
}

void TLBorder::CopyFromEx(const TLTemplate& src, int withAttachments) {
    TLTemplate::CopyFrom(src);
    if (withAttachments) m_attachments.Copy(src.m_attachments);
}
