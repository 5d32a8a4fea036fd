// Typesetting a run of changed lines and announcing what changed on screen.
#include <cstring>
#include <vector>

#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_watch.h"

namespace {

// A paragraph longer than this is not compared line by line.
const int kComparedLines = 32;

// What a laid-out line is drawn from, taken before a relayout: after it, a line that compares equal
// looks the same on screen.
struct DrawnLine {
    const TLLine* line = nullptr;
    const void* owner = nullptr;
    LONG y = 0, ascent = 0, extra = 0;
    WORD paraAtt = 0, styleId = 0, noteNumber = 0;
    WORD layout[3] = {};
    BYTE flags[4] = {};
    std::vector<TLCharNode> nodes;
    std::vector<DWORD> xpos;

    explicit DrawnLine(const TLLine* l)
        : line(l),
          owner(l->m_pOwner),
          y(l->m_nY),
          ascent(l->m_nAscent),
          extra(l->m_nExtra),
          paraAtt(l->m_nParaAtt),
          styleId(l->m_nStyleId),
          noteNumber(l->m_nNoteNumber) {
        std::memcpy(layout, l->m_nLayout, sizeof(layout));
        l->GetDrawnFlags(flags);
        if (l->m_pNodes)
            nodes.assign(l->m_pNodes->GetData(), l->m_pNodes->GetData() + l->m_pNodes->GetSize());
        xpos.assign(l->m_XPos.GetData(), l->m_XPos.GetData() + l->m_XPos.GetSize());
    }

    bool Same(const TLLine* l) const {
        BYTE now[4];
        l->GetDrawnFlags(now);
        const INT_PTR count = l->m_pNodes ? l->m_pNodes->GetSize() : 0;
        return l == line && l->m_pOwner == owner && l->m_nY == y && l->m_nAscent == ascent &&
               l->m_nExtra == extra && l->m_nParaAtt == paraAtt && l->m_nStyleId == styleId &&
               l->m_nNoteNumber == noteNumber && std::memcmp(l->m_nLayout, layout, sizeof(layout)) == 0 &&
               std::memcmp(now, flags, sizeof(flags)) == 0 && count == INT_PTR(nodes.size()) &&
               (count == 0 ||
                std::memcmp(l->m_pNodes->GetData(), nodes.data(), nodes.size() * sizeof(TLCharNode)) == 0) &&
               l->m_XPos.GetSize() == INT_PTR(xpos.size()) &&
               (xpos.empty() ||
                std::memcmp(l->m_XPos.GetData(), xpos.data(), xpos.size() * sizeof(DWORD)) == 0);
    }
};

// The laid-out lines after first to the end of its paragraph; empty when the paragraph is long or
// not laid out.
std::vector<DrawnLine> LinesAfter(TLLine* first) {
    std::vector<DrawnLine> out;
    if (!first || first->m_nY == -1 || first->IsParaEnd()) return out;
    for (TLLine* line = first->NextInFlow(); line; line = line->NextInFlow()) {
        if (line->m_nY == -1 || int(out.size()) == kComparedLines) return {};
        out.emplace_back(line);
        if (line->IsParaEnd()) return out;
    }
    return {};
}

// The last line from start to changed that differs from how it was drawn: the lines after it in
// the paragraph were laid out again but came out as they were. changed when any line in between
// is new, gone or elsewhere.
TLLine* LastRedrawnLine(TLLine* start, TLLine* changed, const std::vector<DrawnLine>& before) {
    if (before.empty() || !changed) return changed;
    TLLine* last = start;
    size_t k = 0;
    for (TLLine* line = start->NextInFlow(); line; line = line->NextInFlow()) {
        if (k == before.size() || before[k].line != line) return changed;
        if (!before[k++].Same(line)) last = line;
        if (line == changed) return last;
    }
    return changed;
}

// Where a body frame's last laid-out line stood before a relayout. When it stands there after it, no
// line of the frame moved past where the typesetter stopped, and the frame's rest needs no redraw.
struct FrameEnd {
    const TLFrame* frame = nullptr;
    const TLLine* line = nullptr;
    LONG y = -1, extra = 0;

    FrameEnd(const TLLine* first, const TLLine* last) {
        const TLFrame* f = first->GetFrame();
        if (!f || !last || f != last->GetFrame() || f->m_nKind != FRAME_BODY || f->m_pShape) return;
        const TLLine* end = f->GetLastLine();
        if (!end || end->m_nY == -1) return;
        frame = f, line = end, y = end->m_nY, extra = end->m_nExtra;
    }
    bool Kept(const TLLine* start, const TLLine* changed) const {
        return frame && start && changed && start->GetFrame() == frame && changed->GetFrame() == frame &&
               frame->GetLastLine() == line && line->m_nY == y && line->m_nExtra == extra;
    }
};

}  // namespace

void TLTalOp::ReformatAndRedraw(CTalDoc* doc, TLLine* first, TLLine* last, int flags, CTalView* view) {
    if (!doc || !first) return;
    TLLine* start = first->GetCharCount() == 0 ? TLLine::GetNextNonEmptyLine(first) : first;
    if (!start) start = first;
    if (flags & RR_MOVED) TLLayout::InvalidateLineSpan(doc, first, last, 0, nullptr);
    const LONG yBefore = first->m_nY;
    const FrameEnd frameEnd(first, last);
    // A change inside one line whose paragraph reflows: the lines after it that come out as they
    // were are not drawn again.
    const bool compare = first == last && start == first && !(flags & RR_MOVED);
    const std::vector<DrawnLine> before = compare ? LinesAfter(first) : std::vector<DrawnLine>();
    // Callers also use this after the frames around the text changed, when the nodes did not.
    first->SetFlag(LF_DIRTY, 1);
    // The layout may pull the text of the start up into the line before it and delete it.
    const TLLineWatch startWatch(start);
    TLLine* changed = first == last ? TE::ReformatFrom(doc, first) : TE::Reformat(doc, first, last);
    if (startWatch.Get() != start) {
        start = startWatch.Get();
        if (!start) {
            doc->UpdateAllViews(nullptr);
            doc->SetModifiedFlag(TRUE);
            return;
        }
        flags |= RR_MOVED;
    }
    if (start->m_nY != -1 && yBefore != -1 && start->m_nY < yBefore) flags |= RR_MOVED;
    if (!(flags & RR_MOVED) && start->m_nY == yBefore) changed = LastRedrawnLine(start, changed, before);
    // Lines that moved within a frame whose end stayed put: their old places were announced above
    // and their new ones are announced now; below the last changed line nothing moved.
    if ((flags & RR_MOVED) && start->m_nY == yBefore && frameEnd.Kept(start, changed)) flags &= ~RR_MOVED;
    InvalidateLines(doc, start, changed, flags, view);
    doc->SetModifiedFlag(TRUE);
}
