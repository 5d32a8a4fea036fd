// A set of handles drawn together: diamonds for the points of a shape or a connector, or squares.
#pragma once

#include "platform/win/types.h"

struct TLHandleEntry {
    POINT point;  // client pixels
    RECT rect;    // cleared
    int kind;
};

class TLHandleArray {
  public:
    // Styles: 1 blue diamonds, 2 cyan diamonds, any other value black squares.
    enum { STYLE_BLUE = 1, STYLE_CYAN = 2 };

    TLHandleArray() = default;
    virtual ~TLHandleArray() { RemoveAll(); }
    TLHandleArray(const TLHandleArray&) = delete;
    TLHandleArray& operator=(const TLHandleArray&) = delete;

    // Frees the entries and makes count cleared ones.
    void SetSize(int count);
    void SetPoints(const POINT* points, int count, int kind);
    void RemoveAll();
    // Every handle moved by (dx, dy), in XOR (bXor) or copied.
    void Draw(HDC hdc, BOOL bXor, int dx, int dy) const;

    int GetCount() const { return m_nCount; }
    const TLHandleEntry& operator[](int i) const { return m_pEntries[i]; }

    int m_nStyle = 0;
    int m_nHalfSize = 3;

  private:
    TLHandleEntry* m_pEntries = nullptr;
    int m_nCount = 0;
};
