// Point questions of pen input in text: which selected line lies under a point, and which text
// position of a text frame.
#include "editing/caret_steps.h"
#include "layout/line_extents.h"
#include "layout/table_split.h"
#include "layout/text_metrics.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {

// Whether the client point lies in the selected span [from, to] of the line (0xFFFF: the line's
// start or end), drawn on the line's page.
BOOL IsPointOnLineSpan(const TLTalOp* op, TLLine* line, WORD from, WORD to, POINT pt) {
    TLFrame* frame = line->GetFrame();
    RECT r;
    if (!frame || !frame->m_pPage || !TE::GetLineSpanRect(op->m_pDoc, frame, line, from, to, &r))
        return FALSE;
    op->DocRectToScreen(frame->m_pPage, &r);
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// The line's last index a position may take: before its final paragraph mark.
WORD LastTextIndex(const TLLine* line) {
    const int count = line->GetCharCount();
    if (count > 0 && IsLineFeedNode(line->GetNodeAt(count - 1))) return WORD(count - 1);
    return WORD(count);
}

// The index of the line under x (frame twips along the line): the first position right of x, or
// the one before it when x is nearer to that; a tie goes right.
WORD IndexUnderX(CTalDoc* doc, TLLine* line, int x) {
    const WORD last = LastTextIndex(line);
    TLLine::GetCharX(doc, line, 0);  // lays stale positions out
    const int count = line->GetCharCount();
    if (line->m_XPos.GetSize() <= count) return 0;
    int i = 0;
    while (i <= count && int(line->m_XPos[i]) <= x) ++i;
    if (i > count) return last;
    if (i > 0 && x - int(line->m_XPos[i - 1]) < int(line->m_XPos[i]) - x) --i;
    return WORD(i < last ? i : last);
}

}  // namespace

TLLine* TLTalOp::FindSelectedLineAtPoint(const POINT* ptClient, TLLine* fromLine, WORD fromIndex,
                                         TLLine* toLine, WORD toIndex) {
    if (!fromLine || !toLine || !m_pCaret || !ptClient) return nullptr;
    if (fromLine == toLine && fromIndex == toIndex) return nullptr;
    // A selection made backwards is walked from its earlier end.
    TE::OrderLinePositions(fromLine, fromIndex, toLine, toIndex);
    if (fromLine->m_nY == -1) return nullptr;
    const POINT pt = *ptClient;

    if (m_pCaret->m_bColumnSel) {
        for (TLLine* line = fromLine; line; line = line->NextInFlow()) {
            WORD from = 0;
            WORD to = 0;
            m_pCaret->GetLineSelSpan(line, &from, &to);
            if (line->m_nY != -1 && IsPointOnLineSpan(this, line, from, to, pt)) return line;
            if (line == toLine) break;
        }
        return nullptr;
    }

    const auto shown = [this](TLLine* line) {
        TLFrame* frame = line->GetFrame();
        return frame && IsPageShown(frame->m_pPage);
    };
    if (fromLine == toLine)
        return shown(fromLine) && IsPointOnLineSpan(this, fromLine, fromIndex, toIndex, pt) ? fromLine
                                                                                            : nullptr;
    if (shown(fromLine) && IsPointOnLineSpan(this, fromLine, fromIndex, 0xFFFF, pt)) return fromLine;
    for (TLLine* line = fromLine->NextInFlow(); line && line != toLine; line = line->NextInFlow()) {
        if (line->m_nY == -1) break;
        if (shown(line) && IsPointOnLineSpan(this, line, 0xFFFF, 0xFFFF, pt)) return line;
    }
    if (shown(toLine) && IsPointOnLineSpan(this, toLine, 0xFFFF, toIndex, pt)) return toLine;
    return nullptr;
}

BOOL TLTalOp::TextPositionFromPoint(TLFrame* frame, POINT ptClient, TLPosition* pos, BOOL bAdjust) {
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first || !pos || first->m_nY == -1 || first->GetFlag(LF_DIRTY) || !frame->m_pPage) return FALSE;
    pos->Set(first, 0);
    int x = ptClient.x;
    int y = ptClient.y;
    ScreenToFrame(frame, &x, &y);
    const int width = frame->m_rect.right - frame->m_rect.left;
    const int height = frame->m_rect.bottom - frame->m_rect.top;
    int textWidth = width - frame->m_rcInset.right;
    if (frame->m_bVertical) {
        // Vertical lines run down and stack leftwards from the right edge.
        if (x > width) return TRUE;
        const int across = width - x;
        x = y;
        y = across;
        textWidth = height - frame->m_rcInset.bottom;
    } else if (y < 0) {
        return TRUE;
    }

    frame->EnsureContent();
    TLLineList* lines = frame->GetLineList();
    if (!lines) return TRUE;
    TLLine* line = nullptr;
    BOOL atEnd = FALSE;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
        if (l->m_nY == -1) {
            atEnd = line != nullptr;
            break;
        }
        line = l;
        // The lower half of the spacing below a line belongs to the next one.
        if (l->m_nY + TE::GetLineSpacing(m_pDoc, l, false) / 2 >= y) break;
        if (!lines->GetNext(l)) atEnd = TRUE;
    }
    if (!line || line->GetCharCount() == 0) return FALSE;
    WORD index;
    if (atEnd || x >= textWidth)
        index = LastTextIndex(line);
    else
        index = IndexUnderX(m_pDoc, line, x);
    pos->Set(line, index);

    if (TE::IsBetweenLinkedTables(m_pDoc, line, index)) {
        if (!bAdjust) return FALSE;
        if (index != 0) {
            if (TLLine* last = TE::GetLastLineOfTableRun(m_pDoc, line)) pos->Set(last, 1);
        } else if (TLLine* head = TE::GetFirstLineOfTableRun(m_pDoc, line)) {
            pos->Set(head, 0);
        }
    }
    const WORD bullets = CaretSteps::BulletEnd(pos->m_pLine);
    if (pos->m_nIndex < bullets) pos->Set(pos->m_pLine, bullets);
    return TRUE;
}
