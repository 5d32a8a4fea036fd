// A page's column frames built again from its column block, its text carried over, and the check
// before a page gives up its body.
#include "editing/note_areas.h"
#include "editing/page_setup.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "res/string_ids.h"

namespace {

// Follows the frame's own line list, not the flow, so lines held by later frames stay unmarked.
void MarkLinesForLayout(TLFrame* frame) {
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
        line->SetFlag(LF_DIRTY, 1);
        line->m_nY = -1;
    }
}

bool HoldsNoteReference(const TLLine* line) {
    return line->m_nNoteNumber != 0 || line->GetFlag(LF_FOOTNOTE) || line->GetFlag(LF_ENDNOTE);
}

// A null line or one without a frame gives false, and so does a line in a frame of another kind on
// the same page.
bool LineOnPageBody(TLLine* line, const TLPage* page) {
    const TLFrame* frame = line ? line->GetFrame() : nullptr;
    return frame && frame->m_nKind == FRAME_BODY && frame->m_pPage == page;
}

}  // namespace

// The caller must have put the new column block into the page first, since the frames are built
// from it. Text ends up in the first column only; spreading it over the others is left to a later
// layout, which ApplyPageSetup starts with TE::Reformat.
void TLTalOp::RebuildPageColumns(TLPage* page) {
    if (!m_pDoc || !page || !page->m_pColumn || !page->m_pPaper) return;
    if (m_pDoc->m_dwFlags & DOC_EDIT_MASTER) return;
    TLFrameList* body = page->m_pBodyFrames;
    if (HasNoColumns(page->m_pColumn.get())) {
        DeselectAll();
        // The body's text goes with its frames: no caret or selection end may stay in it.
        TLCaret* caret = m_pCaret;
        // Both tests read the line's frame, so they have to come before the frames are removed.
        if (caret && (LineOnPageBody(caret->m_pLine, page) || LineOnPageBody(caret->m_pAnchorLine, page)))
            caret->Reset();
        body->RemoveAll();
        return;
    }

    if (!body->GetFirst()) {
        TLFrame* first = page->BuildColumnFrames();
        for (TLFrame* f = first; f; f = body->GetNext(f)) f->m_nId = ++m_pDoc->m_nLastFrameId;
        if (first) m_pDoc->CreateEmptyLineList(first);
    } else {
        // The old frames wait in a local list, so the body holds only new ones while ids are given
        // out and lines move.
        TLFrameList old;
        old.AppendList(body);
        TLFrame* first = page->BuildColumnFrames();
        if (!first) {
            // Columns that cannot be built leave the page as it was, text and all.
            body->AppendList(&old);
            return;
        }
        // Ids pass on in list order: old frames 5, 6 and 7 rebuilt as two columns leave 5 and 6 in
        // use; rebuilt as four, the last takes a fresh id.
        TLFrame* oldFrame = old.GetFirst();
        for (TLFrame* f = first; f; f = body->GetNext(f)) {
            if (oldFrame) {
                f->m_nId = oldFrame->m_nId;
                oldFrame = old.GetNext(oldFrame);
            } else {
                f->m_nId = ++m_pDoc->m_nLastFrameId;
            }
        }
        // Going through the old frames in order keeps the text in reading order.
        for (TLFrame* f = old.GetFirst(); f; f = old.GetNext(f)) first->TakeLines(f);
        if (!first->GetFirstLine()) m_pDoc->CreateEmptyLineList(first);
        // Marking the first frame is enough, as it now holds every line.
        MarkLinesForLayout(first);
    }

    MergeFootnoteAreasOfPage(page);
    FitHeaderFooterToPage(page, 3);
    if (page->GetFirstAreaFrame()) page->RebuildRunAround();
}

// Changes nothing on the page and shows at most one message, even when several reasons apply.
BOOL CanClearPageBody(TLPage* page) {
    if (!page) return FALSE;
    for (TLFrame* f = page->GetFirstBodyFrame(); f; f = page->m_pBodyFrames->GetNext(f)) {
        for (TLLine* line = f->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
            if (!HoldsNoteReference(line)) continue;
            TalMessageBoxId(IDS_ERR_ZERO_COLUMNS_NOTES, 0, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    // A later test overwrites an earlier one: with both a note frame and a table running in, the
    // table message is shown.
    UINT refusal = 0;
    if (page->GetFirstNoteFrame()) refusal = IDS_ERR_DELETE_PAGE_FOOTNOTE;
    const TLLine* first = page->GetFirstLine();
    const TLLine* last = page->GetLastLine();
    if (first && (first->GetFlag(LF_TABLERUN) & 0x2))
        refusal = IDS_ERR_ZERO_COLUMNS_TABLE_BEFORE;
    else if (last && (last->GetFlag(LF_TABLERUN) & 0x4))
        refusal = IDS_ERR_ZERO_COLUMNS_TABLE_AFTER;
    if (!refusal) return TRUE;
    TalMessageBoxId(refusal, 0, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
