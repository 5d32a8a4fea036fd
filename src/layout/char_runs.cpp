// ASCII runs: which characters go into one text-output call, and their integer advances.
#include <algorithm>

#include "layout/char_render.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/settings/draw_scale.h"

namespace {

const int kMaxRun = 254;

}  // namespace

namespace TE {

int CountAsciiRun(TLCharNodeArray* nodes, WORD start, WORD count) {
    if (!nodes || start >= nodes->GetSize()) return 0;
    const TLCharNode& first = nodes->GetAt(start);
    int limit = std::min<int>({int(start) + count, int(nodes->GetSize()), int(start) + kMaxRun});
    int i = start;
    for (; i < limit; ++i) {
        const TLCharNode& node = nodes->GetAt(i);
        WORD code = node.GetCode();
        // Old-Hangul nodes hold jamo numbers, not a code, whatever their low byte says.
        if (!IsTextCharNode(&node) || node.kind == NODE_CHAR7 || node.attr != first.attr || code < 33 ||
            code > 127)
            break;
    }
    return i - start;
}

void ComputeRunAdvances(TLDrawScale* scale, WORD start, WORD n, const CDWordArray& xpos, int* out) {
    if (!scale || !out) return;
    n = WORD(std::min<int>(n, kMaxRun));
    float f = float(scale->m_nZoom * scale->m_nDpiX) * (1.0f / 144000);
    // Positions the line does not have repeat its last one.
    auto offset = [&](int k) -> int {
        INT_PTR size = xpos.GetSize();
        if (size == 0) return 0;
        INT_PTR i = std::min<INT_PTR>(start + k, size - 1);
        INT_PTR s = std::min<INT_PTR>(start, size - 1);
        return int(xpos[i]) - int(xpos[s]);
    };
    float p[kMaxRun + 1];
    for (int k = 0; k <= n; ++k) p[k] = float(offset(k)) * f;
    int x = 0;
    for (int k = 0; k < n; ++k) {
        int d = int(p[k + 1] - p[k] + 0.5f);
        x += d;
        int e = int(p[k + 1] - float(x));
        if (e) {
            d += e;
            x += e;
        }
        out[k] = d;
    }
}

}  // namespace TE
