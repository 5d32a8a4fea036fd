// Inserting pages: a new page copying a page of its side, the page break that ties it into the text,
// and the command that does both with undo.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "editing/header_footer_frames.h"
#include "editing/page_edit.h"
#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "undo/page_undo.h"
#include "undo/undo_manager.h"

namespace {

// The page a new page copies, so that it gets the layout of its own side: in a double-sided document
// the page two before or after its place (master page 2 for a new page 2), else the page it goes by.
TLPage* TemplatePage(CTalDoc* doc, TLPageArray* pages, int pageNo, BOOL bBefore) {
    if (!doc->m_pPagination || !doc->m_pPagination->m_byDoubleSided) return pages->GetPage(pageNo);
    if (bBefore) return pages->GetPage(pageNo);
    if (pageNo == 1) return doc->m_pMasterPages ? doc->m_pMasterPages->GetPage(2) : nullptr;
    return pages->GetPage(pageNo - 1);
}

// The first body line on the page holding footnote references, with the first and last number it
// refers to.
TLLine* FirstFootnoteReferenceLine(const TLPage* page, WORD* first, WORD* last) {
    for (TLLine* line = page->GetFirstLine(); line && line->GetPage() == page; line = line->NextInFlow()) {
        if (!line->GetFlag(LF_FOOTNOTE)) continue;
        *first = *last = 0;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->kind != NODE_NOTE || node->flags != NOTE_FOOTNOTE) continue;
            if (!*first) *first = WORD(node->value);
            *last = WORD(node->value);
        }
        if (*first) return line;
    }
    return nullptr;
}

// The notes of the page after a new one are laid out again under their references.
void ReflowNotesOfPage(CTalDoc* doc, const TLPage* page) {
    if (!page || !page->GetFirstNoteFrame()) return;
    WORD first = 0, last = 0;
    if (TLLine* line = FirstFootnoteReferenceLine(page, &first, &last))
        TLTalOp::ReflowFootnotesOnPages(doc, line->GetFrame(), line, first, last);
}

// The ids of the page's frames, ascending: the order a new page's frames take them.
std::vector<DWORD> PageFrameIds(const TLPage* page) {
    std::vector<DWORD> ids;
    for (const TLFrameList* list : {page->m_pBodyFrames, page->m_pAreaFrames, page->m_pObjectFrames}) {
        for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
            if (f->m_nId) ids.push_back(f->m_nId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Whether a kept page has the paper, columns and master page a new page copying the template gets.
bool IsLikeTemplate(const TLPage* kept, const TLPage* source) {
    const TLPaperSize& a = *kept->m_pPaper;
    const TLPaperSize& b = *source->m_pPaper;
    if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight || a.m_nKind != b.m_nKind ||
        a.m_bLandscape != b.m_bLandscape || a.m_wMarkFlags != b.m_wMarkFlags ||
        std::memcmp(&a.m_rcLengths, &b.m_rcLengths, sizeof(RECT)) != 0)
        return false;
    BYTE keptBlock[COLUMN_BLOCK_SIZE], sourceBlock[COLUMN_BLOCK_SIZE];
    kept->m_pColumn->ToBytes(keptBlock);
    source->m_pColumn->ToBytes(sourceBlock);
    return std::memcmp(keptBlock, sourceBlock, COLUMN_BLOCK_SIZE) == 0 &&
           kept->m_nMasterIndex == source->m_nMasterIndex &&
           (kept->m_dwFlags & PF_MASTER_APPLIES) == (source->m_dwFlags & PF_MASTER_APPLIES);
}

}  // namespace

TLFrame* TLTalOp::InsertPage(CTalDoc* doc, int pageNo, BOOL bBefore) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || pageNo < 1 || !pages->GetPage(pageNo) || pages->GetSize() >= MAX_PAGES) return nullptr;
    TLPage* source = TemplatePage(doc, pages, pageNo, bBefore);
    if (!source) return nullptr;

    TLPage* page = new TLPage;
    page->m_pPaper->CopyFrom(*source->m_pPaper);
    BYTE block[COLUMN_BLOCK_SIZE];
    source->m_pColumn->ToBytes(block);
    page->m_pColumn->FromBytes(block);
    if (!bBefore && (doc->m_dwFlags & DOC_MERGE_COLUMNS)) page->m_pColumn->MergeGroups();
    page->m_nMasterIndex = source->m_nMasterIndex;
    page->m_dwFlags = (page->m_dwFlags & ~DWORD(PF_MASTER_APPLIES)) | (source->m_dwFlags & PF_MASTER_APPLIES);
    // A block without columns gives no frame for the text: nothing is inserted.
    if (!page->BuildColumnFrames()) {
        delete page;
        return nullptr;
    }
    TLFrameList* frames = page->m_pBodyFrames;
    for (TLFrame* frame = frames->GetFirst(); frame; frame = frames->GetNext(frame))
        frame->m_nId = doc->TakeFrameId();

    if (bBefore)
        pages->InsertBefore(pageNo, page);
    else
        pages->InsertAfter(pageNo, page);
    const int number = page->GetPageNumber();
    CopyHeaderFooterToPage(doc, number, source, 3);
    if (doc->m_pPagination && doc->m_pPagination->m_byDoubleSided) MirrorFollowingPages(doc, number + 1);
    return page->GetFirstBodyFrame();
}

TLFrame* TLTalOp::AppendFlowPage(CTalDoc* doc, int pageNo) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    TLPage* kept = doc && pages == doc->m_pBodyPages.get() ? doc->TakeDroppedPage() : nullptr;
    if (!kept) return InsertPage(doc, pageNo, FALSE);
    if (!pages || pageNo < 1 || !pages->GetPage(pageNo) || pages->GetSize() >= MAX_PAGES) {
        delete kept;
        return nullptr;
    }
    TLPage* source = TemplatePage(doc, pages, pageNo, FALSE);
    // Undo may have brought a frame with one of the page's ids back meanwhile: no id is given twice.
    std::vector<DWORD> ids = PageFrameIds(kept);
    const bool idsFree = std::none_of(ids.begin(), ids.end(), [doc](DWORD id) {
        return id > doc->m_nLastFrameId || TE::FindFrameById(doc, id);
    });
    if (idsFree && source && IsLikeTemplate(kept, source)) {
        pages->InsertAfter(pageNo, kept);
        const int number = kept->GetPageNumber();
        if (doc->m_pPagination && doc->m_pPagination->m_byDoubleSided) MirrorFollowingPages(doc, number + 1);
        return kept->GetFirstBodyFrame();
    }
    // Paper or columns changed since: a new page, with the kept page's ids while they are free.
    delete kept;
    if (!idsFree) ids.clear();
    doc->m_frameIdSupply = std::move(ids);
    TLFrame* frame = InsertPage(doc, pageNo, FALSE);
    doc->m_frameIdSupply.clear();
    return frame;
}

int TLTalOp::InsertNewPage(int pageNo, BOOL bBefore) {
    CTalDoc* doc = m_pDoc;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || !CanInsertPage(doc, pageNo, bBefore)) return 0;
    TLFrame* frame = InsertPage(doc, pageNo, bBefore);
    if (!frame) return 0;
    const int number = bBefore ? pageNo : pageNo + 1;
    int breakMark = 0;
    BYTE breakFlags = 0;
    if (!(doc->m_dwFlags & DOC_EDIT_MASTER)) {
        doc->CreateEmptyLineList(frame, TRUE);
        breakMark = MarkPageBreakBeforeFrame(doc, frame, &breakFlags);
    }
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    ReflowNotesOfPage(doc, pages->GetPage(number + 1));

    // Nothing is recorded while recording is off, and the history stays as it is.
    TLUndoManager* manager = GetUndoManager();
    if (!manager || !manager->IsRecording(TRUE)) return number;
    TLUndoPage* record = TLUndoManager::MakePageInsertRecord(doc, number, number);
    if (record) {
        record->m_nBreakMark = DWORD(breakMark);
        record->m_byBreakFlags = breakFlags;
    }
    // Without a record the history no longer matches the page numbers.
    if (!record || !manager->AddUndo(UNDO_INSERT_PAGES, record)) {
        delete record;
        manager->Reset();
    }
    return number;
}

int TLTalOp::MarkPageBreakBeforeFrame(CTalDoc* doc, TLFrame* frame, BYTE* oldFlags) {
    TLLine* first = doc && frame ? frame->GetFirstLine() : nullptr;
    TLLine* line = first ? first->PrevInFlow() : nullptr;
    TLCharNode* last = line ? line->GetLastNode() : nullptr;
    if (!last) return 0;
    if (IsTextCharNode(last) && last->GetCode() == CODE_LINEEND) {
        if (last->flags == NODE_PAGE_BREAK) return 0;
        if (oldFlags) *oldFlags = last->flags;
        last->flags = NODE_PAGE_BREAK;
        line->SetFlag(LF_DIRTY, 1);
        return 1;
    }
    if (line->GetCharCount() >= MAX_LINE_NODES) return 0;
    line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, NODE_PAGE_BREAK, last->attr, CODE_LINEEND});
    line->SetParaEnd(TRUE);
    line->SetFlag(LF_DIRTY, 1);
    return 2;
}
