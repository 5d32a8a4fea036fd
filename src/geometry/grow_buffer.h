// A list of points split into contours (first and last point index of each), as the importer of
// foreign documents collects polygons, with the walks around a contour that it needs.
#pragma once

#include "platform/win/types.h"

struct TLContour {
    int first;  // index of the contour's first point
    int last;   // and of its last point, inclusive
};

class TLGrowBuffer {
  public:
    enum Which { POINTS, CONTOURS };

    TLGrowBuffer() = default;
    ~TLGrowBuffer();
    TLGrowBuffer(const TLGrowBuffer&) = delete;
    TLGrowBuffer& operator=(const TLGrowBuffer&) = delete;

    // Resizes one array to count elements; storage comes in whole multiples of the growth step
    // (the array's own when step is not positive) and never shrinks, but for a count of 0, which
    // releases it. New elements are the caller's to set.
    void SetSize(Which which, int count, int step);
    // Makes the first contour holding the point index current: 1, or 0 when none holds it.
    int FindContour(int index);
    // The index of the point before or after index inside the current contour, wrapping around.
    int PrevPoint(int index) const;
    int NextPoint(int index) const;
    // 1 when the contour through the rightmost point of the range from..to (-1 for the last point)
    // runs clockwise as seen on the page; 0 otherwise or when no contour holds that point.
    int IsClockwise(int from, int to);
    // Removes the point and shifts the contours behind it; 0 when no contour holds it.
    int RemovePoint(int index);
    // Removes count points from first on (first + count must not pass the count); returns 1.
    int DeletePoints(int first, int count);

    POINT* Points() { return m_points.data; }
    int PointCount() const { return m_points.count; }
    int PointCapacity() const { return m_points.capacity; }
    TLContour* Contours() { return m_contours.data; }
    int ContourCount() const { return m_contours.count; }
    int ContourCapacity() const { return m_contours.capacity; }
    int CurrentContour() const { return m_nCurrent; }

  private:
    template <class T>
    struct Store {
        T* data = nullptr;
        int count = 0;
        int capacity = 0;
        int step = 10;
    };
    template <class T>
    static void Resize(Store<T>& store, int count, int step);

    Store<POINT> m_points;
    Store<TLContour> m_contours;
    int m_nCurrent = 0;
};
