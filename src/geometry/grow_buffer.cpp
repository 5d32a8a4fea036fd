/*
 * Holds two growable arrays, the points and the inclusive index ranges that divide them into
 * contours, and walks or edits the points by contour. FindContour selects the current contour, and
 * PrevPoint and NextPoint wrap inside it, so a walk needs a successful FindContour first. SetSize
 * treats the arrays separately; keeping the ranges in line with the points is the caller's task.
 */
#include "geometry/grow_buffer.h"

#include <algorithm>

TLGrowBuffer::~TLGrowBuffer() {
    delete[] m_points.data;
    delete[] m_contours.data;
}

template <class T>
void TLGrowBuffer::Resize(Store<T>& store, int count, int step) {
    if (step > 0) store.step = step;
    if (count <= 0) {
        delete[] store.data;
        store = Store<T>{nullptr, 0, 0, store.step};
        return;
    }
    if (count > store.capacity) {
        // Rounds up to a multiple of the step, 23 with step 10 giving 30. The sum needs 64 bits
        // for counts near the int limit.
        const long long rounded = (static_cast<long long>(count) + store.step - 1) / store.step * store.step;
        const int capacity = int(std::min<long long>(rounded, 0x7FFFFFFF));
        T* grown = new T[size_t(capacity)];
        std::copy(store.data, store.data + store.count, grown);
        delete[] store.data;
        store.data = grown;
        store.capacity = capacity;
    }
    store.count = count;
}

void TLGrowBuffer::SetSize(Which which, int count, int step) {
    if (which == POINTS)
        Resize(m_points, count, step);
    else
        Resize(m_contours, count, step);
}

int TLGrowBuffer::FindContour(int index) {
    for (int c = 0; c < m_contours.count; ++c) {
        if (m_contours.data[c].first <= index && index <= m_contours.data[c].last) {
            m_nCurrent = c;
            return 1;
        }
    }
    return 0;
}

int TLGrowBuffer::PrevPoint(int index) const {
    // The current contour may be gone after the contour array was shrunk; the index then comes
    // back unchanged.
    if (m_nCurrent >= m_contours.count) return index;
    const TLContour& c = m_contours.data[m_nCurrent];
    return index > c.first ? index - 1 : c.last;
}

int TLGrowBuffer::NextPoint(int index) const {
    if (m_nCurrent >= m_contours.count) return index;
    const TLContour& c = m_contours.data[m_nCurrent];
    return index < c.last ? index + 1 : c.first;
}

// At an extreme point of a contour the turn between its two edges has the contour's own direction,
// so the range should cover the contour. For (0,0), (10,0), (10,10), (0,10) the vertex is (10,0),
// the cross product is -100 and the result is 1. The call also changes the current contour.
int TLGrowBuffer::IsClockwise(int from, int to) {
    if (from < 0) from = 0;
    if (to < 0 || to >= m_points.count) to = m_points.count - 1;
    if (from > to) return 0;
    int v = from;
    for (int i = from + 1; i <= to; ++i)
        if (m_points.data[i].x > m_points.data[v].x) v = i;
    if (!FindContour(v)) return 0;
    const POINT pv = m_points.data[v];
    const TLContour& c = m_contours.data[m_nCurrent];
    // Step past points equal to the vertex, at most once round the contour.
    auto walk = [&](bool forward) {
        int i = v;
        for (int n = c.last - c.first + 1; n > 0; --n) {
            i = forward ? NextPoint(i) : PrevPoint(i);
            const POINT p = m_points.data[i];
            if (p.x != pv.x || p.y != pv.y) break;
        }
        return m_points.data[i];
    };
    const POINT prev = walk(false);
    const POINT next = walk(true);
    const double cross = double(prev.x - double(pv.x)) * (double(next.y) - pv.y) -
                         (double(next.x) - pv.x) * (double(prev.y) - pv.y);
    return cross < 0 ? 1 : 0;
}

// The contours must be stored in point order, as all those after the current one move down by one.
// Removing point 2 from 0..3 and 4..7 leaves 0..2 and 3..6; a contour of one point becomes an
// empty range that no index matches.
int TLGrowBuffer::RemovePoint(int index) {
    if (!FindContour(index)) return 0;
    m_contours.data[m_nCurrent].last -= 1;
    for (int c = m_nCurrent + 1; c < m_contours.count; ++c) {
        m_contours.data[c].first -= 1;
        m_contours.data[c].last -= 1;
    }
    return DeletePoints(index, 1);
}

// The contour ranges stay as they are; RemovePoint adjusts them itself. A range outside the list
// changes nothing and still returns 1.
int TLGrowBuffer::DeletePoints(int first, int count) {
    if (first < 0 || count <= 0 || first + count > m_points.count) return 1;
    std::copy(m_points.data + first + count, m_points.data + m_points.count, m_points.data + first);
    m_points.count -= count;
    return 1;
}
