// Moving lines between the frames of a text chain: overflow to the next column or page, and the
// pull-back of lines into a frame that has room again.
#include "layout/frame_flow.h"

#include <vector>

#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace {

TLLine* g_pFlowFront = nullptr;
// A list whose m_nMovedRunStamp equals it holds a run in the moved state past the loop's place.
uint64_t g_nMovedRunStamp = 1;

// A line that changes frames is laid out again from scratch there.
void MarkMoved(TLLine* line) {
    line->m_nY = 0;
    line->SetFlag(LF_DIRTY, 1);
}

bool IsInMovedState(const TLLine* line) {
    return line->m_nY == 0 && line->GetFlag(LF_DIRTY);
}

// The loop's line, or the line right after it (a page break in the loop's line moves that one).
bool IsAtFlowFront(TLLine* line) {
    return g_pFlowFront && (line == g_pFlowFront || line == g_pFlowFront->NextInFlow());
}

bool HoldsMovedRun(const TLLineList* list) {
    return g_pFlowFront && list->m_nMovedRunStamp == g_nMovedRunStamp;
}

// The run from line to the end of its body frame's list moves on to the next body frame, which is
// empty, without a visit to each of its lines: the loop has touched only the lines up to the first
// one with text after line, and every line past those still waits in the moved state. The flow's
// order stays as it was. False when that is not known, or the target holds lines.
bool HandOverMovedRun(TLLine* line, TLLineList* from, TLFrame* frame) {
    if (!TE::g_bHandOverMovedRuns || !IsAtFlowFront(line) || !HoldsMovedRun(from)) return false;
    TLFrame* source = from->m_pOwnerFrame;
    if (!source || source->m_nKind != FRAME_BODY || frame->m_nKind != FRAME_BODY ||
        TLFrame::GetNextLinkedFrame(source) != frame)
        return false;
    frame->EnsureContent();
    if (TLLineList* held = frame->GetLineList(); held && !held->IsEmpty()) return false;
    TLLine* touchedEnd = TLLine::GetNextNonEmptyLine(line);
    bool pastTouched = false;
    for (TLLine* l = line; l; l = from->GetNext(l)) {
        if (pastTouched && IsInMovedState(l)) break;
        MarkMoved(l);
        if (l == touchedEnd) pastTouched = true;
    }
    TLLineList* to = TE::EnsureLineList(frame);
    if (!to || !to->IsEmpty()) return false;
    from->HandOverTail(line, to);
    to->m_nMovedRunStamp = g_nMovedRunStamp;
    return true;
}

// A frame whose last line went elsewhere keeps no empty list.
void DropEmptyList(TLFrame* frame) {
    TLLineList* list = frame->GetLineList();
    if (list && list->IsEmpty()) frame->SetLineList(nullptr);
}

}  // namespace

TEFlowFront::TEFlowFront() : m_pOuter(g_pFlowFront) {
    g_pFlowFront = nullptr;
    TE::ForgetMovedRuns();
}

TEFlowFront::~TEFlowFront() {
    g_pFlowFront = m_pOuter;
    TE::ForgetMovedRuns();
}

void TEFlowFront::SetLine(TLLine* line) {
    g_pFlowFront = line;
}

namespace TE {

bool g_bHandOverMovedRuns = true;

TLLine* GetFlowFrontLine() {
    return g_pFlowFront;
}

void ForgetMovedRuns() {
    ++g_nMovedRunStamp;
}

TLLineList* EnsureLineList(TLFrame* frame) {
    frame->EnsureContent();
    TLLineList* list = frame->GetLineList();
    if (!list && IsTextFrameKind(frame)) {
        list = new TLLineList;
        frame->SetLineList(list);
    }
    return list;
}

int GetLineBreakKind(const TLLine* line) {
    auto kindOf = [](const TLCharNode* node) {
        if (!node || node->kind != NODE_CHAR || WORD(node->value) != CODE_LINEEND) return 0;
        if (node->flags == NODE_PAGE_BREAK) return 2;
        return node->flags == NODE_COLUMN_BREAK ? 1 : 0;
    };
    if (!line) return 0;
    if (int kind = kindOf(line->GetLastNode())) return kind;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        if (int kind = kindOf(line->GetNodeAt(i))) return kind;
    }
    return 0;
}

int MoveLinesToFrame(TLLine* line, TLFrame* frame) {
    if (!line || !line->m_pOwner || !frame || !IsTextFrameKind(frame)) return 0;
    TLLineList* from = line->m_pOwner;
    if (HandOverMovedRun(line, from, frame)) return 1;
    std::vector<TLLine*> moved;
    for (TLLine* l = line; l;) {
        TLLine* next = from->GetNext(l);
        from->Remove(l);
        MarkMoved(l);
        moved.push_back(l);
        l = next;
    }
    TLLineList* to = EnsureLineList(frame);
    const bool whole = to && to->IsEmpty();
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) to->AddHead(*it);
    // The loop's run now fills the body frame: the next move of it can hand it over.
    if (whole && IsAtFlowFront(line) && frame->m_nKind == FRAME_BODY) to->m_nMovedRunStamp = g_nMovedRunStamp;
    return 1;
}

int MergeFrameLines(TLFrame* dst, TLFrame* src) {
    TLLine* line = src ? src->GetFirstLine() : nullptr;
    if (!dst || !line || dst == src) return 0;
    while (line) {
        TLLineList* to = EnsureLineList(dst);
        if (!to) break;
        src->GetLineList()->Remove(line);
        to->AddTail(line);
        MarkMoved(line);
        if (src->m_nKind != FRAME_BODY || !src->GetLineList()->IsEmpty()) break;
        // An emptied body frame keeps no list (a page that stays for a note area saves none).
        DropEmptyList(src);
        // A page break keeps what follows it on the next page: no refill across it on one page.
        if (GetLineBreakKind(line) == 2 && dst->m_pPage == src->m_pPage) break;
        TLLine* next = line->NextInFlow();
        if (!next) break;
        dst = src;
        src = next->GetFrame();
        line = next;
        if (!src || src == dst) break;
    }
    return 1;
}

int MoveOverflowToNextFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line) {
    if (!frame || frame->m_nKind != FRAME_BODY || !line) return 0;
    TLFrame* next = TLFrame::GetNextLinkedFrame(frame);
    if (!next) return MoveOverflowToNextPage(doc, page, frame, line);
    if (!MoveLinesToFrame(line, next)) return 0;
    DropEmptyList(frame);
    return 1;
}

int MoveOverflowToNextPage(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line) {
    if (!frame || frame->m_nKind != FRAME_BODY || !line || !line->m_pOwner || g_bMovingNotes) return 0;
    if (!page || frame->m_pOwnerList != page->m_pBodyFrames) page = frame->m_pPage;
    if (!doc) doc = frame->GetDocument();
    TLFrame* last = page ? page->GetLastBodyFrame() : nullptr;
    TLFrame* target = last ? TLFrame::GetNextLinkedFrame(last) : nullptr;
    if (!target && page && doc) target = TLTalOp::AppendFlowPage(doc, page->GetPageNumber());
    TLLineList* to = target ? EnsureLineList(target) : nullptr;
    if (!to) {
        InvalidateLinesFrom(doc, frame, line);
        return 0;
    }
    // The later columns of this page follow the overflow, in their order, ahead of the target's lines.
    for (TLFrame* f = last; f && f != frame; f = page->m_pBodyFrames->GetPrev(f)) {
        if (TLLineList* lines = f->GetLineList()) {
            for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) MarkMoved(l);
            to->MoveListToHead(lines);
            f->SetLineList(nullptr);
        }
    }
    MoveLinesToFrame(line, target);
    DropEmptyList(frame);
    return 1;
}

int PullBackOverEmptyPages(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line) {
    if (!doc || !page || !frame || frame->m_nKind != FRAME_BODY || !line || g_bMovingNotes) return 0;
    TLPage* from = frame->m_pPage;
    TLPageArray* pages = page->m_pPageArray;
    if (!from || !pages || from->m_pPageArray != pages || frame->GetFirstLine() != line) return 0;
    const int number = page->GetPageNumber();
    if (from->GetPageNumber() <= number + 1) return 0;
    // Only a page the flow emptied takes the text back: every page in between has nothing at all, and
    // the text moves without objects of its own page. The footnotes of its page come along. The page
    // right after the break may still hold footnotes carried over from the text before it: its body
    // is empty all the same, and the text goes there after them.
    for (int n = number + 1; n < from->GetPageNumber(); ++n) {
        TLPage* between = pages->GetPage(n);
        if (!between) return 0;
        const bool bodyEmpty = !between->GetFirstLine() && !between->GetFirstObjectFrame();
        if (!between->IsEmpty(FALSE) && !(n == number + 1 && bodyEmpty)) return 0;
    }
    if (from->GetFirstObjectFrame() || from->GetLastBodyFrame() != frame) return 0;
    TLPage* to = pages->GetPage(number + 1);
    TLFrame* target = to ? to->GetFirstBodyFrame() : nullptr;
    if (!target || !IsTextFrameKind(target)) return 0;
    if (!MoveLinesToFrame(line, target)) return 0;
    DropEmptyList(frame);
    if (from->GetFirstNoteFrame()) {
        TE::ForgetMovedRuns();
        CarryFootnotesBack(from, to);
    }
    return 1;
}

}  // namespace TE
