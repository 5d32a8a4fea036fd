// Rectangles joined plainly: an empty rectangle counts like any other, where the platform's
// UnionRect passes it over.
#pragma once

#include <algorithm>

#include "platform/win/types.h"

// Grows *out to take r in.
inline void UniteRect(RECT* out, const RECT& r) {
    out->left = std::min(out->left, r.left);
    out->top = std::min(out->top, r.top);
    out->right = std::max(out->right, r.right);
    out->bottom = std::max(out->bottom, r.bottom);
}

// The union of rectangles added one by one, the first taken as it is; {0, 0, 0, 0} while none is.
struct TLRectUnion {
    RECT rect = {0, 0, 0, 0};
    bool any = false;

    void Add(const RECT& r) {
        if (any)
            UniteRect(&rect, r);
        else
            rect = r;
        any = true;
    }
};
