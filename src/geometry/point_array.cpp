/*
 * Stores and loads the geometry arrays and transforms point lists in place. Storing writes the
 * count, then all elements in one block. Loading checks the count against the bytes left and reads
 * into a temporary vector before the array is resized, so an archive that ends early throws while
 * the old contents are still intact. The pair operations all search through Find.
 */
#include "geometry/point_array.h"

#include <cmath>
#include <vector>

#include "model/base/mem_helpers.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

namespace {

// Reads the count and checks that count * width raw bytes are still there before sizing.
INT_PTR ReadCheckedCount(CArchive& ar, size_t width) {
    const unsigned long long count = ar.ReadCount();
    // Without this test a damaged count would request a huge vector before the read could fail;
    // 1,000 points need 8,000 bytes still to come.
    if (count * width > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
    return INT_PTR(count);
}

void WriteLongs(CArchive& ar, const LONG* values, size_t count) {
    std::vector<BYTE> raw(count * 4);
    // Shifting the bytes out, lowest first, fixes the stored order whatever the machine uses:
    // 0x01020304 becomes 04 03 02 01.
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) raw[4 * i + k] = BYTE(DWORD(values[i]) >> (8 * k));
    if (!raw.empty()) ar.Write(raw.data(), UINT(raw.size()));
}

void ReadLongs(CArchive& ar, LONG* values, size_t count) {
    std::vector<BYTE> raw(count * 4);
    if (!raw.empty() && ar.Read(raw.data(), UINT(raw.size())) != raw.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (size_t i = 0; i < count; ++i)
        values[i] = LONG(DWORD(raw[4 * i]) | DWORD(raw[4 * i + 1]) << 8 | DWORD(raw[4 * i + 2]) << 16 |
                         DWORD(raw[4 * i + 3]) << 24);
}

}  // namespace

void TLPointArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        // Coordinates alternate, so (1, 2), (3, 4) is stored as 1, 2, 3, 4; loading takes them
        // from 2i and 2i + 1.
        std::vector<LONG> v;
        for (const POINT& p : m_data) {
            v.push_back(p.x);
            v.push_back(p.y);
        }
        WriteLongs(ar, v.data(), v.size());
        return;
    }
    const INT_PTR n = ReadCheckedCount(ar, 8);
    std::vector<LONG> v(size_t(n) * 2);
    ReadLongs(ar, v.data(), v.size());
    // The -1 leaves the array's growth step as it was.
    SetSize(n, -1);
    for (INT_PTR i = 0; i < n; ++i) m_data[size_t(i)] = {v[size_t(2 * i)], v[size_t(2 * i + 1)]};
}

void TLPointArray::CopyTo(POINT* buf, int n) const {
    if (n <= 0 || m_data.empty()) return;
    const size_t count = std::min(m_data.size(), size_t(n));
    std::copy(m_data.begin(), m_data.begin() + count, buf);
}

void TLPointArray::ShearAbout(int ox, int oy, double a, double b) {
    for (POINT& p : m_data) {
        // Both offsets are taken before either coordinate is written, since y must be computed
        // from the old x. About the origin with a = 0.5 and b = 0, (10, 5) moves to x = 12, from
        // 12.5.
        const double dx = double(p.x) - ox;
        const double dy = double(p.y) - oy;
        p.x = LONG(dy * a + dx) + ox;
        p.y = LONG(dx * b + dy) + oy;
    }
}

void TLPointArray::RotateAbout(int cx, int cy, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (POINT& p : m_data) {
        const double dx = double(p.x) - cx;
        const double dy = double(p.y) - cy;
        // A quarter turn about the origin takes (10, 0) to (0, 10), clockwise where y grows
        // downward. The offset is truncated before the centre is added back, so fractions are lost
        // toward the centre and repeated small turns can shrink a shape.
        p.x = LONG(dx * c - dy * s) + cx;
        p.y = LONG(dx * s + dy * c) + cy;
    }
}

void TLPointArray::ScalePercent(int zoom, int dpiX, int dpiY) {
    // Zoom is a percentage and 1440 is the number of twips to an inch. At 150 percent and 96 dpi
    // the factor is 144, so 1440 twips become 144 pixels. The factor itself drops its fraction: 33
    // percent gives 31, not 31.68.
    const int fx = zoom * dpiX / 100;
    const int fy = zoom * dpiY / 100;
    for (POINT& p : m_data) {
        p.x = MulDiv(p.x, fx, 1440);
        p.y = MulDiv(p.y, fy, 1440);
    }
}

void TLIntArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        std::vector<LONG> v(m_data.begin(), m_data.end());
        WriteLongs(ar, v.data(), v.size());
        return;
    }
    const INT_PTR n = ReadCheckedCount(ar, 4);
    std::vector<LONG> v(static_cast<size_t>(n));
    ReadLongs(ar, v.data(), v.size());
    SetSize(n, -1);
    std::copy(v.begin(), v.end(), m_data.begin());
}

void TLFlagList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        // Flags are single bytes and need no byte order, so they go out directly.
        if (!m_data.empty()) ar.Write(m_data.data(), UINT(m_data.size()));
        return;
    }
    const INT_PTR n = ReadCheckedCount(ar, 1);
    std::vector<BYTE> v(static_cast<size_t>(n));
    if (n && ar.Read(v.data(), UINT(n)) != UINT(n)) AfxThrowArchiveException(CArchiveException::endOfFile);
    SetSize(n, -1);
    std::copy(v.begin(), v.end(), m_data.begin());
}

void TLPairArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        std::vector<LONG> v;
        for (const TLPair& p : m_data) {
            // The casts to LONG and back keep all 32 bits, so keys above 0x7FFFFFFF survive
            // storing and loading.
            v.push_back(LONG(p.key));
            v.push_back(LONG(p.value));
        }
        WriteLongs(ar, v.data(), v.size());
        return;
    }
    const INT_PTR n = ReadCheckedCount(ar, 8);
    std::vector<LONG> v(size_t(n) * 2);
    ReadLongs(ar, v.data(), v.size());
    SetSize(n, -1);
    for (INT_PTR i = 0; i < n; ++i)
        m_data[size_t(i)] = {DWORD(v[size_t(2 * i)]), DWORD(v[size_t(2 * i + 1)])};
}

INT_PTR TLPairArray::Find(DWORD key) const {
    for (size_t i = 0; i < m_data.size(); ++i)
        if (m_data[i].key == key) return INT_PTR(i);
    return -1;
}

DWORD TLPairArray::Lookup(DWORD key) const {
    const INT_PTR i = Find(key);
    // A stored value of 0 looks the same as a missing key; Find tells them apart.
    return i < 0 ? 0 : m_data[size_t(i)].value;
}

int TLPairArray::RemoveKey(DWORD key) {
    const INT_PTR i = Find(key);
    if (i < 0) return 0;
    // Later pairs with the same key stay, and the next of them is then what Find returns.
    RemoveAt(i, 1);
    return 1;
}
