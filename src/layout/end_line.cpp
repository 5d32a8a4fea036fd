// After a line is committed: carrying footnotes along, and whether typesetting goes on with the next
// line (6), stops because nothing below changed (7) or stops early for waiting input or because the
// rest lies past the shown pages (8).
#include <algorithm>

#include "layout/frame_flow.h"
#include "layout/line_segments.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "layout/typeset_util.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"

namespace {

int PageNumberOf(const TLLine* line) {
    const TLPage* page = line ? line->GetPage() : nullptr;
    return page ? page->GetPageNumber() : 0;
}

// Whether the line after a paragraph's last line, in the same frame and untouched since it was laid
// out, would be laid out at the place it has: its top from the line above it, as the composer
// finds it, gives its baseline. Nothing here reaches lines that wrap around objects.
bool StaysBelowParagraphEnd(CTalDoc* doc, TLFrame* frame, TLLine* line, TLLine* next) {
    if (!line->IsParaEnd() || !(line->GetFlag(LF_PARAPOS) & 2) || line->m_nExtra != 0 ||
        line->GetFlag(LF_ANCHOR) || !doc->m_pParaAttArray)
        return false;
    if (next->GetFlag(LF_DIRTY) || !next->GetFlag(LF_XPOSVALID) || next->GetFlag(LF_ANCHOR) ||
        next->m_pOwner != line->m_pOwner || line->m_pOwner->GetPrev(next) != line ||
        line->m_nY >= next->m_nY || TE::GetMaxLineBottom(frame, line) > line->m_nY)
        return false;
    const TLParaAtt& att = doc->m_pParaAttArray->GetAtOrDefault(next->m_nParaAtt);
    const int floor = std::max(0, int(line->m_nY - line->m_nAscent));
    const int top =
        std::max(int(line->m_nY + TE::GetLineSpacing(doc, line, false) + att.m_wSpaceBefore), floor);
    return top + next->m_nAscent == next->m_nY;
}

}  // namespace

int TETypesetter::EndLine() {
    if (!m_pDoc || !m_pLine || !m_pFrame) return TE_FAILED;
    if (m_nNoteRangeFirst && !m_nFirstFootnote)
        TE::CarryFootnotesToNextPage(m_pDoc, m_pPage, m_nNoteRangeFirst);
    if (!m_nFirstFootnote) {
        if (!g_bBulkEdit && !m_bTableLine && !TE::GetVerticalAlign(m_pFrame)) return DecideContinuation();
        return TE_NEXT;
    }
    TE::ForgetMovedRuns();
    if (!TLTalOp::ReflowFootnotesOnPages(m_pDoc, m_pFrame, m_pLine, m_nFirstFootnote, m_nLastFootnote))
        return TE_FAILED;
    return TE_NEXT;
}

int TETypesetter::DecideContinuation() {
    TLLine* line = m_pLine;
    TLLine* next = line ? line->NextInFlow() : nullptr;
    if (!next) return TE_STOP;
    const bool body = m_pFrame->m_nKind == FRAME_BODY;
    const int pageNo = m_pPage ? m_pPage->GetPageNumber() : 0;

    if (g_bMovingNotes && m_pFrame->m_nKind == FRAME_FOOTNOTE)
        return next->m_nNoteNumber <= g_nNoteMoveCount ? TE_NEXT : TE_STOP;

    // Nothing below changes when this line kept its place and height and ends its paragraph, and
    // the next line is the one laid out before.
    if (line->m_nY == m_nOldY && line->m_nAscent + line->m_nExtra == m_nOldHeight &&
        (line->GetFlag(LF_PARAPOS) & 2) && line->m_nExtra == 0 && !next->GetFlag(LF_DIRTY) &&
        next->GetFlag(LF_XPOSVALID) && next->GetCharCount() == m_nNextCount && next == m_pNextLine &&
        line->m_nY < next->m_nY && TE::GetMaxLineBottom(m_pFrame, line) <= line->m_nY) {
        if (body && m_pDoc->m_nPendingPage && m_pDoc->m_nPendingPage < pageNo) m_pDoc->m_nPendingPage = 0;
        return TE_STOP;
    }
    // The same when lines split or joined above: this line is another one than the next followed
    // before, but it ends its paragraph where the next line expects a paragraph to end.
    if (!m_bGridMode && !m_bVertical && !m_nRunAroundState &&
        StaysBelowParagraphEnd(m_pDoc, m_pFrame, line, next)) {
        if (body && m_pDoc->m_nPendingPage && m_pDoc->m_nPendingPage < pageNo) m_pDoc->m_nPendingPage = 0;
        return TE_STOP;
    }

    auto stopEarly = [&]() {
        if (body) m_pDoc->m_nPendingPage = short(pageNo);
        next->SetFlag(LF_DIRTY, 1);
        return TE_STOPPED_EARLY;
    };

    TLLine* caretLine = nullptr;
    TLCaret* caret = m_pCaret;
    if (caret && (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION)) {
        caretLine = caret->m_pLine;
        if (!caretLine || !caretLine->GetPage()) return TE_NEXT;
    }

    if (TLCaret::IsInputPending()) {
        if (caretLine == line) return stopEarly();
        if (caretLine) {
            if (caretLine == next) return TE_NEXT;
            const int caretPage = PageNumberOf(caretLine);
            if (caretPage > pageNo) return TE_NEXT;
            if (caretPage < pageNo) return stopEarly();
            if (!body) {
                // Typing before this line in the same frame: this line already follows the edit.
                TLLineList* lines = m_pLineList;
                for (TLLine* l = lines ? lines->GetFirst() : nullptr; l; l = lines->GetNext(l)) {
                    if (l == caretLine) {
                        next->SetFlag(LF_DIRTY, 1);
                        return TE_STOPPED_EARLY;
                    }
                    if (l == line) return TE_NEXT;
                }
                return TE_NEXT;
            }
            TLLine* pageLast = m_pPage->GetLastLine();
            for (TLLine* l = m_pPage->GetFirstLine(); l; l = l->NextInFlow()) {
                if (l == pageLast || l == line) break;
                if (l == caretLine) return stopEarly();
            }
        }
    }

    // Beyond the shown pages the rest waits for FormatToPage, which takes this page again from its
    // top. Text pushed down from above (lines moved to the head of later frames, or old lines whose
    // place is taken) waits too: requiring the next line to lie below this one would carry every
    // push through to the end of the document.
    int first = 0, last = 0;
    if (body && m_pDoc->GetShownPageRange(first, last) && last < pageNo && next->m_nY != -1)
        return stopEarly();
    return TE_NEXT;
}
