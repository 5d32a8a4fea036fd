// A template's flagged paths as polygons: one sub-path at a time into the scratch polygon, curve
// chains flattened into quadratic segments, the whole fill path as one polygon, and the backup of
// the paths while the shape is tracked or painted.
#include <algorithm>
#include <cstdint>

#include "geometry/curve_flatten.h"
#include "shapes/template.h"

namespace {

// The middle of two points, halves rounded toward minus infinity.
POINT PathMidpoint(POINT a, POINT b) {
    // Summed in 64 bits, so that two large coordinates cannot overflow: 3 and 0 give 1, -3 and 0
    // give -2.
    return {LONG((int64_t(a.x) + b.x) >> 1), LONG((int64_t(a.y) + b.y) >> 1)};
}

void CopyPathPoints(TLPointArray& to, const TLPointArray& from) {
    to.RemoveAll();
    to.Copy(from);
}

}  // namespace

void TLTemplate::AppendScratch(POINT p) {
    const INT_PTR n = m_scratch.GetSize();
    // Neighbouring curve segments share an end point; dropping the repeat keeps zero-length edges
    // out of the polygon.
    if (n && m_scratch[n - 1].x == p.x && m_scratch[n - 1].y == p.y) return;
    m_scratch.Add(p);
}

void TLTemplate::BuildPolySet(POINT p0, POINT p1, POINT p2) {
    TLBezierState state;
    const POINT control[3] = {p0, p1, p2};
    BezierToPolygon(state, control);
    for (INT_PTR i = 0; i < state.points.GetSize(); ++i) AppendScratch(state.points[i]);
}

// Flattens the chain in m_curve: the first and last points are its ends, the points between are
// controls, and the segments join at the middles of neighbouring controls. Five points give (p0,
// p1, mid p1p2), (mid p1p2, p2, mid p2p3) and (mid p2p3, p3, p4). Fewer than three points are no
// curve and go in as they are.
void TLTemplate::RecalcHandles() {
    const INT_PTR n = m_curve.GetSize();
    if (n < 3) {
        for (INT_PTR i = 0; i < n; ++i) AppendScratch(m_curve[i]);
        return;
    }
    const POINT* p = m_curve.GetData();
    if (n == 3) {
        BuildPolySet(p[0], p[1], p[2]);
        return;
    }
    BuildPolySet(p[0], p[1], PathMidpoint(p[1], p[2]));
    for (INT_PTR i = 2; i <= n - 3; ++i)
        BuildPolySet(PathMidpoint(p[i - 1], p[i]), p[i], PathMidpoint(p[i], p[i + 1]));
    BuildPolySet(PathMidpoint(p[n - 3], p[n - 2]), p[n - 2], p[n - 1]);
}

// Appends one sub-path, starting at *index, to the scratch polygon and moves *index to the first
// point not used. A second move-to ends the sub-path without being consumed, so the next call
// starts on it; a close is consumed.
void TLTemplate::BuildPathPolygon(const POINT* points, const BYTE* flags, int count, int* index) {
    if (!points || !flags || !index || *index < 0) return;
    int i = *index;
    // When resuming in the middle of the arrays, the flag before the start tells whether a curve
    // was running.
    BYTE state = i == 0 ? BYTE(PF_MOVETO) : flags[i - 1];
    bool movedTo = false;
    auto flushCurve = [&] {
        if (state == PF_CURVE) RecalcHandles();
        m_curve.RemoveAll();
    };
    for (; i < count; ++i) {
        const BYTE flag = flags[i];
        if (flag == PF_MOVETO) {
            flushCurve();
            if (movedTo) break;
            AppendScratch(points[i]);
            state = PF_MOVETO;
            movedTo = true;
        } else if (flag == PF_LINETO) {
            flushCurve();
            AppendScratch(points[i]);
            state = PF_LINETO;
        } else if (flag == PF_CURVE) {
            if (state != PF_CURVE) {
                m_curve.RemoveAll();
                // A chain that opens the path starts at its own first point.
                m_curve.Add(i > 0 ? points[i - 1] : points[i]);
                if (i > 0) m_curve.Add(points[i]);
            } else {
                m_curve.Add(points[i]);
            }
            state = PF_CURVE;
        } else if (flag == PF_CLOSE) {
            m_bClosed = 1;
            if (state == PF_CURVE) {
                m_curve.Add(points[i]);
                RecalcHandles();
                m_curve.RemoveAll();
            } else {
                AppendScratch(points[i]);
            }
            ++i;
            *index = i;
            return;
        }
    }
    // After a break at a move-to the chain is already empty, and flushing it again adds nothing.
    flushCurve();
    *index = i;
}

// Runs the sub-paths of the fill path together into one polygon. The caller must delete[] the
// result; an empty path gives nullptr and a count of 0.
POINT* TLTemplate::RebuildOutline(int* count) {
    *count = 0;
    m_scratch.RemoveAll();
    // The shorter array sets the limit, so a point without a flag is never read.
    const int n = int(std::min(m_fillPoints.GetSize(), m_fillFlags.GetSize()));
    for (int index = 0; index < n;) {
        const int before = index;
        BuildPathPolygon(m_fillPoints.GetData(), m_fillFlags.GetData(), n, &index);
        if (index == before) ++index;
    }
    POINT* out = nullptr;
    if (m_scratch.GetSize()) {
        *count = int(m_scratch.GetSize());
        out = new POINT[size_t(*count)];
        m_scratch.CopyTo(out, *count);
    }
    m_scratch.RemoveAll();
    return out;
}

// An empty fill path is built just for this call and emptied again afterwards, so the template
// does not keep it. The array belongs to the caller.
POINT* TLTemplate::TakePolygon(int* count) {
    if (m_fillPoints.GetSize()) return RebuildOutline(count);
    BuildInnerOutline();
    POINT* out = RebuildOutline(count);
    m_fillPoints.RemoveAll();
    m_fillFlags.RemoveAll();
    return out;
}

void TLTemplate::SaveState() {
    // A second save before the restore would replace the backup with points that tracking has
    // already moved.
    if (m_bStateSaved) return;
    TLDrawObj::SaveState();
    CopyPathPoints(m_backupStroke, m_strokePoints);
    CopyPathPoints(m_backupFill, m_fillPoints);
    CopyPathPoints(m_backupHatch, m_hatchPoints);
    delete[] m_pBackupConn;
    m_pBackupConn = nullptr;
    if (m_pConnPoints && m_nConnPoints > 0) {
        m_pBackupConn = new POINT[size_t(m_nConnPoints)];
        std::copy(m_pConnPoints, m_pConnPoints + m_nConnPoints, m_pBackupConn);
    }
}

void TLTemplate::RestoreState() {
    if (!m_bStateSaved) return;
    TLDrawObj::RestoreState();
    // Tracking moves points only: the counts are those of the backup.
    auto putBack = [](TLPointArray& to, TLPointArray& from) {
        // If the sizes differ, the current points stay, since the backup would no longer match
        // their flags; the backup is emptied either way.
        if (to.GetSize() == from.GetSize()) CopyPathPoints(to, from);
        from.RemoveAll();
    };
    putBack(m_strokePoints, m_backupStroke);
    putBack(m_fillPoints, m_backupFill);
    putBack(m_hatchPoints, m_backupHatch);
    if (m_pBackupConn && m_pConnPoints)
        std::copy(m_pBackupConn, m_pBackupConn + m_nConnPoints, m_pConnPoints);
    delete[] m_pBackupConn;
    m_pBackupConn = nullptr;
}
