// The pages of the selected frames brought up to date after the frames came back.
#include "layout/invalidate.h"
#include "model/context/selection_set.h"
#include "model/document/frame.h"
#include "model/document/page.h"

namespace {

// The run's frames announced and their page's run-around list rebuilt; the run ends empty.
void FlushRun(CTalDoc* doc, TLSelectionSet* run, TLPage* page) {
    TLLayout::InvalidateSelectedFrames(doc, run);
    if (page) page->RebuildRunAround();
    run->RemoveAll();
}

}  // namespace

void TLLayout::RefreshSelectedFramePages(CTalDoc* doc, TLSelectionSet* selection) {
    if (!doc || !selection || !selection->GetFirst()) return;
    TLSelectionSet run;
    TLPage* runPage = nullptr;
    bool severalPages = false;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        TLPage* page = frame ? frame->m_pPage : nullptr;
        if (run.GetFirst() && page != runPage) {
            FlushRun(doc, &run, runPage);
            severalPages = true;
        }
        runPage = page;
        run.Add(frame);
    }
    FlushRun(doc, &run, runPage);
    if (severalPages) {
        selection->RemoveAll();
        return;
    }
    // Emptying the run cleared the marks of frames that stay selected.
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame) node->m_pFrame->m_dwFlags |= FF_SELECTED;
}
