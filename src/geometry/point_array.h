// The growable arrays of shape geometry: points, 32-bit integers, path-flag bytes and (key, value)
// pairs. Each starts empty with grow-by 10 and serialises as a count and the raw elements.
#pragma once

#include "platform/afx/array.h"
#include "platform/afx/in_place_store.h"
#include "platform/win/types.h"

// Path flags, one per point of a path.
enum TLPointFlag {
    PF_CLOSE = 1,
    PF_LINETO = 2,
    PF_CURVE = 4,
    PF_MOVETO = 6,
};

// Up to four points, a rectangle's outline, are held in the array itself.
class TLPointArray : public CArray<POINT, POINT, TLInPlaceStore<POINT, 4>> {
  public:
    TLPointArray() { SetSize(0, 10); }
    void Serialize(CArchive& ar) override;

    // Copies min(count, n) points into buf; nothing when either is 0 or less.
    void CopyTo(POINT* buf, int n) const;
    // x += trunc(dy * a), y += trunc(dx * b) about (ox, oy).
    void ShearAbout(int ox, int oy, double a, double b);
    // Turns about (cx, cy) by angle radians; results truncate toward zero.
    void RotateAbout(int cx, int cy, double angle);
    // Twips to device pixels in place.
    void ScalePercent(int zoom, int dpiX, int dpiY);
};

class TLIntArray : public CArray<int, int> {
  public:
    TLIntArray() { SetSize(0, 10); }
    void Serialize(CArchive& ar) override;
};

// Up to eight flags are held in the list itself.
class TLFlagList : public CArray<BYTE, BYTE, TLInPlaceStore<BYTE, 8>> {
  public:
    TLFlagList() { SetSize(0, 10); }
    void Serialize(CArchive& ar) override;
};

struct TLPair {
    DWORD key;    // in templates: the identifier of a connector's frame
    DWORD value;  // the side it is attached with
};

class TLPairArray : public CArray<TLPair, TLPair> {
  public:
    TLPairArray() { SetSize(0, 10); }
    void Serialize(CArchive& ar) override;

    INT_PTR Add(DWORD key, DWORD value) { return CArray::Add(TLPair{key, value}); }
    // Where the first pair with the key stands; -1 when there is none.
    INT_PTR Find(DWORD key) const;
    // The value of the first pair with the key; 0 (never a side) when there is none.
    DWORD Lookup(DWORD key) const;
    // Removes the first pair with the key; 0 when there is none.
    int RemoveKey(DWORD key);
    void Copy(const TLPairArray& src) { CArray::Copy(src); }
};
