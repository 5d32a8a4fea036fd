#include "layout/para_borders.h"

#include <algorithm>

namespace TE {

void DrawParagraphShading(CDC*, TLDrawScale*, TLFrame*) {}
void DrawParagraphBorders(CDC*, TLDrawScale*, TLFrame*) {}

}  // namespace TE

void UnionRectNoCheck(RECT* out, const RECT* a, const RECT* b) {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
}
