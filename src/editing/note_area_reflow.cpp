// Laying a page's text out again from a footnote reference, so that its notes find their place
// under it again.
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/scoped_override.h"

namespace {

bool RefersTo(const TLLine* line, WORD number) {
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        // InsertFootnote packs the page number into the high word and the note number into the low
        // one. Page 3, note 5 is stored as 196613, and the cast to WORD gives 5 back.
        if (node->kind == NODE_NOTE && node->flags == NOTE_FOOTNOTE && WORD(node->value) == number)
            return true;
    }
    return false;
}

// A reflow started by a reflow's own layout would not end.
bool g_bReflowingNotes = false;

}  // namespace

int TLTalOp::ReflowFromFootnoteRef(TLTalOp* op, TLPage* page, WORD number) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = page ? page->m_pPageArray : nullptr;
    // A call made while a reflow is running returns 0 at once and marks nothing.
    if (!doc || !pages || g_bReflowingNotes) return 0;
    TLLine* last = nullptr;
    // Pages without lines are passed over backwards. The page variable moves along, so the pending
    // page set below is the one where the last line was found.
    for (int n = page->GetPageNumber(); n >= 1 && !last; --n) {
        page = pages->GetPage(n);
        last = page->GetLastLine();
    }
    TLLine* ref = nullptr;
    // The search runs backwards through the text flow and may go on into earlier pages. The line
    // flag is tested first, which spares scanning the nodes of lines without a footnote.
    for (TLLine* l = last; l && !ref; l = l->PrevInFlow())
        if (l->GetFlag(LF_FOOTNOTE) && RefersTo(l, number)) ref = l;
    if (!ref) return 0;
    for (TLLine* l = ref; l; l = l->NextInFlow()) {
        l->SetFlag(LF_DIRTY, 1);
        if (l == last) break;
    }
    // Zero means no page is pending. The number is only ever lowered: 5 becomes 3 for page 3,
    // while 2 stays, as layout from there covers this page too.
    if (!doc->m_nPendingPage || doc->m_nPendingPage > page->GetPageNumber()) {
        doc->m_nPendingPage = page->GetPageNumber();
        if (TLLine* first = page->GetFirstLine()) first->SetFlag(LF_DIRTY, 1);
    }
    // The guard has to be up before the layout starts, and it falls back when the function
    // returns.
    const ScopedOverride reflowing(g_bReflowingNotes, true);
    ReformatAndRedraw(doc, ref, last, 0, nullptr);
    return 1;
}

void TLTalOp::ReflowFootnotesIfOverflow(CTalDoc* doc, TLFrame* frame, WORD number) {
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!doc || !last || !frame->m_pPage || !doc->m_pTalOp) return;
    const int size = frame->m_bVertical ? frame->m_rect.right - frame->m_rect.left
                                        : frame->m_rect.bottom - frame->m_rect.top;
    const int spacing = last->m_nAscent + last->m_nExtra;
    // The test is for spare room after the last line, more than one line of it. In a frame of 1000
    // with a line of 150, text ending at 800 leaves 200 and starts a reflow; text ending at 850
    // leaves exactly 150 and does not.
    if (size - TE::GetMaxLineBottom(frame, last) > spacing)
        ReflowFromFootnoteRef(doc->m_pTalOp.get(), frame->m_pPage, number);
}

// Here a line still waiting for layout is the trigger, whatever room the frame has left. Without a
// caret nothing happens.
void TLTalOp::ReflowFootnotesOfFrame(CTalDoc* doc, TLFrame* frame, WORD number) {
    if (!doc || !frame || !frame->m_pPage || !doc->m_pTalOp || !doc->m_pCaret) return;
    if (TE::FindFirstUnformattedLine(frame))
        ReflowFromFootnoteRef(doc->m_pTalOp.get(), frame->m_pPage, number);
}
