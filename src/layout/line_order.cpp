#include <utility>

#include "layout/text_metrics.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"

namespace {

// 1 when line a comes after line b in b's list.
bool FollowsInList(const TLLine* a, const TLLine* b) {
    const TLLineList* list = b->m_pOwner;
    if (!list) return false;
    for (const TLLine* l = list->GetNext(b); l; l = list->GetNext(l)) {
        if (l == a) return true;
    }
    return false;
}

// 1 when line a comes after line b; -1 when that cannot be told.
int IsAfter(const TLLine* a, WORD indexA, const TLLine* b, WORD indexB) {
    const TLFrame* fa = a->GetFrame();
    const TLFrame* fb = b->GetFrame();
    if (!fa || !fb) return -1;
    if (fa == fb) {
        if (a == b) return indexA > indexB;
        const bool laidA = a->m_nY != -1, laidB = b->m_nY != -1;
        if (laidA && laidB && a->m_nY != b->m_nY) return a->m_nY > b->m_nY;
        if (laidB && !laidA) return 1;
        if (laidA && !laidB) return 0;
        return FollowsInList(a, b);
    }
    const TLPage* pa = fa->m_pPage;
    const TLPage* pb = fb->m_pPage;
    if (!pa || !pb) return -1;
    if (pa->GetPageNumber() != pb->GetPageNumber()) return pa->GetPageNumber() > pb->GetPageNumber();
    const TLFrameList* list = fa->m_nKind == FRAME_FOOTNOTE ? pa->m_pAreaFrames : pa->m_pBodyFrames;
    // Walking from a frame of another list would circle that list for ever.
    if (!list || fb->m_pOwnerList != list) return -1;
    for (const TLFrame* f = list->GetNext(fb); f; f = list->GetNext(f)) {
        if (f == fa) return 1;
    }
    return 0;
}

}  // namespace

namespace TE {

int OrderLinePositions(TLLine*& lineA, WORD& indexA, TLLine*& lineB, WORD& indexB) {
    if (!lineA || !lineB) return 0;
    if (IsAfter(lineA, indexA, lineB, indexB) != 1) return 0;
    std::swap(lineA, lineB);
    std::swap(indexA, indexB);
    return 1;
}

int OrderLines(TLLine*& lineA, TLLine*& lineB) {
    WORD a = 0, b = 0;
    return OrderLinePositions(lineA, a, lineB, b);
}

}  // namespace TE
