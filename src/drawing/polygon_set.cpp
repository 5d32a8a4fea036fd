/*
 * Splits a flagged point path into figures and stores them flat: one shared point list, a length
 * per figure and the group ends. BuildFromPath calls ExtractFigure repeatedly, and both advance
 * the same index.
 */
#include "drawing/polygon_set.h"

#include "geometry/curve_flatten.h"

TLPolySet::TLPolySet() : m_nFigures(0) {}

void TLPolySet::BuildFromPath(const POINT* points, const BYTE* flags, int count) {
    m_points.SetSize(0, -1);
    m_counts.SetSize(0, -1);
    m_closings.SetSize(0, -1);
    m_nFigures = 0;
    int i = 0;
    while (points && flags && i < count) {
        const INT_PTR before = m_points.GetSize();
        ExtractFigure(points, flags, count, &i);
        m_counts.Add(int(m_points.GetSize() - before));
        // ExtractFigure consumes at least one point, so i - 1 is valid and is the last point it
        // took. If only the second of two figures closes, m_closings holds just 2.
        if (flags[i - 1] & 1) m_closings.Add(int(m_counts.GetSize()));
        ++m_nFigures;
    }
    if (m_closings.IsEmpty()) m_closings.Add(int(m_counts.GetSize()));
}

void TLPolySet::ExtractFigure(const POINT* points, const BYTE* flags, int count, int* index) {
    POINT curve[3];
    // Curve points wait here until there are three; a shorter remainder adds nothing.
    int buffered = 0;
    bool moveSeen = false;
    for (int& i = *index; i < count; ++i) {
        const BYTE flag = flags[i];
        if (flag & 1) {
            m_points.Add(points[i]);
            ++i;
            return;
        }
        if (flag == 2) {
            m_points.Add(points[i]);
        } else if (flag == 4) {
            curve[buffered++] = points[i];
            if (buffered == 3) {
                TLBezierState state;
                BezierToPolygon(state, curve);
                m_points.Append(state.points);
                buffered = 0;
            }
        } else if (flag == 6) {
            // A second move-to starts the next figure.
            if (moveSeen) return;
            m_points.Add(points[i]);
            moveSeen = true;
        }
    }
}
