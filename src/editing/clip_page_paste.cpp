// Page paste: a copy of the page clip goes into the document before or after a page, its frames
// with new ids, its footnotes numbered into the document's, and page breaks at both seams so that
// the pasted pages keep their own text.
#include "editing/clip_page_steps.h"
#include "layout/typesetter.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/msgbox.h"
#include "undo/page_undo.h"
#include "undo/undo_manager.h"

namespace {

TLLine* FirstBodyLine(TLPageArray* pages) {
    for (int n = 1; n <= pages->GetSize(); ++n)
        if (TLLine* line = pages->GetPage(n)->GetFirstLine()) return line;
    return nullptr;
}

TLLine* LastBodyLine(TLPageArray* pages) {
    for (int n = int(pages->GetSize()); n >= 1; --n)
        if (TLLine* line = pages->GetPage(n)->GetLastLine()) return line;
    return nullptr;
}

TLFrame* FindById(TLFrameList* list, DWORD id) {
    return id ? list->FindById(id) : nullptr;
}

// New ids for the frames of the clip pages, in the order the copy met their anchored frames: body,
// object and area frames of each page. A body column and its note area keep each other's id.
void RemapPageFrames(CTalDoc* doc, TLClipData* clip) {
    TLPageArray* pages = clip->m_pPages;
    TLFrame* cursor = clip->m_pAnchoredFrames ? clip->m_pAnchoredFrames->GetFirst() : nullptr;
    for (int n = 1; n <= pages->GetSize(); ++n) {
        TLPage* page = pages->GetPage(n);
        clip->m_bMainText = 1;
        cursor = clip->RemapFrameList(doc, page->m_pBodyFrames, cursor);
        for (TLFrame* body = page->m_pBodyFrames->GetFirst(); body;
             body = page->m_pBodyFrames->GetNext(body)) {
            TLFrame* area = FindById(page->m_pAreaFrames, body->m_nLinkedId);
            if (area && area->m_nKind == FRAME_FOOTNOTE) area->m_nLinkedId = body->m_nId;
        }
        clip->m_bMainText = 0;
        cursor = clip->RemapFrameList(doc, page->m_pObjectFrames, cursor);
        cursor = clip->RemapFrameList(doc, page->m_pAreaFrames, cursor);
        for (TLFrame* area = page->m_pAreaFrames->GetFirst(); area;
             area = page->m_pAreaFrames->GetNext(area)) {
            TLFrame* body =
                area->m_nKind == FRAME_FOOTNOTE ? FindById(page->m_pBodyFrames, area->m_nLinkedId) : nullptr;
            if (body) body->m_nLinkedId = area->m_nId;
        }
    }
}

bool IsPageBreakLineFeed(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && node->GetCode() == CODE_LINEEND &&
           node->flags == NODE_PAGE_BREAK;
}

void AppendLineFeed(TLLine* line, BYTE flags) {
    if (line->GetCharCount() >= MAX_LINE_NODES) return;
    line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, flags, 0, CODE_LINEEND});
    line->m_byFlags[0] |= LINE_PARA_END;
}

// The end of the last pasted line: a page break when text follows the pasted pages, a plain
// paragraph end when they end the document.
void CloseLastPastedLine(TLLine* last) {
    TLCharNode* node = last->GetLastNode();
    const bool textFollows = last->NextInFlow() != nullptr;
    if (IsPageBreakLineFeed(node)) {
        if (!textFollows) node->flags = 0;
    } else if (IsTextLineFeed(node)) {
        if (textFollows && node->kind == NODE_CHAR) node->flags = NODE_PAGE_BREAK;
    } else {
        AppendLineFeed(last, textFollows ? NODE_PAGE_BREAK : 0);
    }
    last->SetFlag(LF_DIRTY, 1);
}

void RecordPaste(CTalDoc* doc, int first, int last, TLUndoPage* record) {
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (!manager) {
        delete record;
        return;
    }
    // Without a record the history no longer matches the page numbers.
    if (!manager->IsRecording(TRUE) || !TLUndoManager::SetPagePasteRange(doc, first, last, record) ||
        !manager->AddUndo(UNDO_PASTE_PAGES, record)) {
        delete record;
        manager->Reset();
    }
}

}  // namespace

int TLClipData::PastePages(CTalDoc* doc, int page, BOOL bBefore) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    const TLClipData* clip = g_ScreenInfo.m_pPageClip;
    if (!pages || !clip || !clip->m_pPages || page < 1 || page > pages->GetSize()) return 0;
    const int count = int(clip->m_pPages->GetSize());
    if (count < 1) return 0;
    if (pages->GetSize() + count > MAX_PAGES) {
        MessageBeep(0);
        return 0;
    }
    CWaitCursor wait;
    if (doc->m_pTalOp) TE::FormatToPage(doc->m_pTalOp.get(), page);

    TLClipData* copy = new TLClipData;
    copy->CopyFrom(clip);
    copy->m_nCopyMode = CLIP_MODE_PAGES;
    TLPageArray* clipPages = copy->m_pPages;
    const int first = bBefore ? page : page + 1;
    const int last = first + count - 1;
    TLLine* firstLine = FirstBodyLine(clipPages);
    TLLine* lastLine = LastBodyLine(clipPages);

    const TLClipFootnotes notes = PrepareClipNotes(clipPages, firstLine, lastLine);
    const BOOL bodyPages = pages == doc->m_pBodyPages.get();
    const int footnotes = bodyPages ? notes.GetCount() : 0;
    const int firstFootnote =
        footnotes ? JoinClipFootnotes(doc, clipPages, firstLine, lastLine, notes, first) : 0;

    RemapPageFrames(doc, copy);
    if (copy->m_pAnchoredFrames && doc->m_pAnchoredFrames)
        doc->m_pAnchoredFrames->AppendList(copy->m_pAnchoredFrames);

    for (int i = 1; i <= count; ++i) {
        if (bBefore)
            pages->InsertBefore(page, clipPages->GetPage(count + 1 - i));
        else
            pages->InsertAfter(page + i - 1, clipPages->GetPage(i));
    }

    TLUndoPage* record = new TLUndoPage;
    record->m_bPaste = TRUE;
    record->m_nPastedFootnotes = WORD(footnotes);
    record->m_nFootnoteFirst = WORD(firstFootnote);
    // The seam before: the text before the pasted pages ends with a page break.
    if (TLLine* before = GetLastLineBeforePage(pages, first))
        record->m_nBreakMark = DWORD(MarkPastedPageBreak(before, &record->m_byBreakFlags));
    // The seam after.
    if (lastLine) CloseLastPastedLine(lastLine);
    RecordPaste(doc, first, last, record);

    if (footnotes && firstLine) TLTalOp::RenumberFootnotesFrom(firstLine, nullptr, 0, firstFootnote, 0);

    clipPages->RemoveAll();
    copy->ReleaseAttributeTables();
    delete copy;
    if (notes.firstMarked) TE::Reformat(doc, notes.firstMarked, notes.lastMarked);
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    return count;
}
