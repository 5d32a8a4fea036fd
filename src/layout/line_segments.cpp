#include "layout/line_segments.h"

namespace {

TELineSegment g_Segments[TE_MAX_SEGMENTS + 1];

}  // namespace

namespace TE {

int GetLineSegments(CTalDoc*, TLPage*, TLFrame*, TLLine*, const RECT* box, bool, bool) {
    return MakeSingleSegment(box->left, box->right);
}

int MakeSingleSegment(int start, int end) {
    g_Segments[0] = {start, end};
    return 1;
}

int FindNextSegment(int count, int i) {
    for (; i >= 0 && i < count && i <= TE_MAX_SEGMENTS; ++i)
        if (g_Segments[i].end != g_Segments[i].start) return i;
    return -1;
}

int GetSegment(int i, int* start, int* length) {
    if (i < 0 || i > TE_MAX_SEGMENTS) return 0;
    *start = g_Segments[i].start;
    *length = g_Segments[i].end - g_Segments[i].start;
    return 1;
}

void ReflowPage(CTalDoc*, TLPage*) {}
void ReflowAroundInlineFrame(CTalDoc*, TLFrame*) {}

}  // namespace TE
