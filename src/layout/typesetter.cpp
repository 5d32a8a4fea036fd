#include "layout/typesetter.h"

#include "layout/frame_flow.h"
#include "layout/typeset_util.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"

int g_nLayoutPageNumber = 0;
BYTE g_bTextBoxGrown = 0;
BYTE g_bBulkEdit = 0;
BYTE g_bMovingNotes = 0;
BYTE g_bHoldEndnotes = 0;
WORD g_nNoteMoveCount = 0;

namespace TE {

namespace {

bool IsStopStatus(int status) {
    return status == TE_STOP || status == TE_STOPPED_EARLY;
}

// The first non-empty line from the given one on; the empty ones in front of it are deleted.
TLLine* SkipEmptyStart(CTalDoc* doc, TLLine* from) {
    if (from->GetCharCount() > 0) return from;
    TLLine* start = TLLine::GetNextNonEmptyLine(from);
    if (!start) return nullptr;
    DeleteEmptyLines(from, doc->m_pCaret.get(), 1);
    return start;
}

// The follow-up shared by Reformat and ReformatFrom; bFrom selects ReformatFrom's variants.
TLLine* FinishReflow(CTalDoc* doc, TLLine* start, TLLine* result, TLFrame* frame, TLPage* page,
                     TLPageArray* pages, int pageCount, bool bFrom) {
    if (frame->m_nKind == FRAME_BODY) {
        if (doc->m_dwFlags & 0x8) result = ApplyWidowOrphanControl(doc, start, result);
        // Every reference keeps its number on its page as the text moves, in either numbering: the
        // per-page number is stored whether or not it is shown.
        if (!g_bMovingNotes && doc->GetFootnoteCount() && result != start)
            RenumberFootnotesOver(start, result);
        NotifyPageCountChange(doc, pages, pageCount);
        return result;
    }
    if (frame->m_nKind == FRAME_TEXTBOX && (frame->m_dwFlags & FF_AUTO_HEIGHT)) {
        if (TLLine* unformatted = FindFirstUnformattedLine(frame)) {
            if (GrowTextBoxToPaper(page, frame))
                result = ReformatFrom(doc, unformatted);
            else if (bFrom)
                RefitShapeText(doc, page, frame);
        } else {
            FitTextBoxToText(page, frame);
        }
    }
    const bool aligned = GetVerticalAlign(frame) != 0 &&
                         (frame->m_nKind == FRAME_CELL ||
                          (frame->m_nKind == FRAME_TEXTBOX && !(frame->m_dwFlags & FF_AUTO_HEIGHT)));
    if (aligned) {
        TLLine* lastLine = frame->GetLastLine();
        if (!lastLine) {
            g_ErrorReporter.ShowUnexpectedError(bFrom ? kErrTypesetterFirst + 1 : kErrTypesetterFirst + 2);
            return nullptr;
        }
        if (lastLine->m_nY == -1) result = PullLinesUp(doc, frame);
        ApplyVerticalAlign(doc, frame);
    }
    return result;
}

// The lines ahead of the one being laid out are asked for from memory before they are needed, one
// step further each: the line three ahead, the node array of the line two ahead and the nodes of the
// next line. A long text is laid out faster than its lines and nodes come in from memory otherwise.
void PrefetchLinesAhead(const TLLine* line) {
    const TLLine* next = line->NextInFlow();
    if (!next) return;
    if (const TLCharNodeArray* nodes = next->m_pNodes) {
        const char* data = reinterpret_cast<const char*>(nodes->GetData());
        for (INT_PTR offset = 0; data && offset < nodes->GetSize() * INT_PTR(sizeof(TLCharNode));
             offset += 64)
            __builtin_prefetch(data + offset);
    }
    const TLLine* second = next->NextInFlow();
    if (!second) return;
    __builtin_prefetch(second->m_pNodes);
    if (const TLLine* third = second->NextInFlow()) __builtin_prefetch(third);
}

TLLine* Reflow(CTalDoc* doc, TLLine* from, TLLine* stop, bool bFrom) {
    TLPage* page = from->GetPage();
    if (!doc || !page) return nullptr;
    TLFrame* frame = from->m_pOwner->m_pOwnerFrame;
    TLPageArray* pages = GetPageArrayOf(doc, page);
    const int pageCount = GetPageCountOf(pages);

    TLLine* start = SkipEmptyStart(doc, from);
    if (!start) return nullptr;
    bool stopPassed = bFrom || !stop;
    TLLine* line = start;
    {
        TEFlowFront front;
        while (line) {
            if (!line->m_pNodes || line->GetCharCount() == 0) {
                g_ErrorReporter.ShowUnexpectedError(bFrom ? kErrTypesetterFirst : kErrTypesetterFirst + 11);
                return nullptr;
            }
            front.SetLine(line);
            PrefetchLinesAhead(line);
            const int status = FormatLine(doc, line, 1);
            if (line == stop) stopPassed = true;
            // A deferred rest ends the loop even before the stop line: the pending page takes it up
            // again from its top, the stop line with it. Waiting for the stop line would run to the end
            // of the flow whenever the typesetter had joined that line into another.
            if (line->m_nY == -1 || status == TE_STOPPED_EARLY || (stopPassed && IsStopStatus(status))) break;
            TLLine* next = line->NextInFlow();
            if (g_bHoldEndnotes && next && next->m_nNoteNumber && !line->m_nNoteNumber) break;
            line = next;
        }
    }
    // Run off the end of a body flow that started no later than the page where the layout had
    // stopped early: nothing of the flow is left waiting.
    if (!line && frame->m_nKind == FRAME_BODY && pages == doc->m_pBodyPages.get() &&
        doc->m_nPendingPage > 0 && page->GetPageNumber() <= doc->m_nPendingPage)
        doc->m_nPendingPage = 0;
    return FinishReflow(doc, start, line, frame, page, pages, pageCount, bFrom);
}

}  // namespace

TLLine* Reformat(CTalDoc* doc, TLLine* from, TLLine* stop) {
    return Reflow(doc, from, stop, false);
}

TLLine* ReformatFrom(CTalDoc* doc, TLLine* from) {
    return Reflow(doc, from, nullptr, true);
}

void ReformatFrame(CTalDoc* doc, TLFrame* frame) {
    if (TLLine* first = frame ? frame->GetFirstLine() : nullptr) Reformat(doc, first, nullptr);
}

TLLine* ContinueFrom(CTalDoc* doc, TLLine* line) {
    for (; line; line = line->NextInFlow()) {
        if (line->GetCharCount() == 0) {
            g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 10);
            return nullptr;
        }
        if (FormatLine(doc, line, 1) == TE_STOP) return line;
    }
    return nullptr;
}

TLLine* ApplyWidowOrphanControl(CTalDoc* doc, TLLine* from, TLLine* stop) {
    for (TLLine* line = from; line && line != stop; line = line->NextInFlow()) {
        if (line->GetFlag(LF_TABLERUN)) continue;
        TLFrame* frame = line->GetFrame();
        const BYTE pos = line->GetFlag(LF_PARAPOS);
        if (pos == 1) {
            // A paragraph's first line alone at the bottom of a frame goes to the next one.
            TLLine* next = line->NextInFlow();
            if (next && next->GetFrame() != frame && frame && frame->GetFirstLine() != line &&
                MoveLinesToFrame(line, next->GetFrame()))
                return ContinueFrom(doc, line);
        } else if (pos == 2 && frame && frame->GetFirstLine() == line) {
            // A paragraph's last line alone at the top of a frame takes its paragraph along.
            TLLine* prev = line->PrevInFlow();
            TLFrame* prevFrame = prev ? prev->GetFrame() : nullptr;
            if (!prevFrame || prevFrame == frame || prevFrame->GetFirstLine() == prev) continue;
            TLLine* paraFirst = TLLine::GetParaFirstLine(line);
            if (paraFirst && paraFirst->GetFrame() == prevFrame && prevFrame->GetFirstLine() != paraFirst &&
                MoveLinesToFrame(paraFirst, frame))
                return ContinueFrom(doc, paraFirst);
        }
    }
    return stop;
}

TLLine* FindFirstUnformattedLine(TLFrame* frame) {
    if (!frame) return nullptr;
    frame->EnsureContent();
    TLLineList* lines = frame->GetLineList();
    if (!lines) return nullptr;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line))
        if (line->m_nY == -1) return line;
    return nullptr;
}

}  // namespace TE
