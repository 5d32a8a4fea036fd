// Pages inserted, deleted and pasted: the builders and the appliers.
#include "undo/page_undo.h"

#include <algorithm>

#include "layout/frame_flow.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"

namespace {

TLPageArray* CurPages(CTalDoc* doc) {
    return doc ? doc->GetCurPageArray() : nullptr;
}

// Pages count from 1, so the last valid number is GetSize() itself; the page array's RemoveAt
// counts from 0, hence the first - 1 in its callers.
bool RangeInside(const TLPageArray* pages, int first, int last) {
    return first >= 1 && first <= last && last <= pages->GetSize();
}

int RangeCount(const TLUndoPage* record) {
    return record->m_nLast - record->m_nFirst + 1;
}

// Whether the stored x positions still match the nodes. Most edits below patch m_XPos along with
// the nodes only in this case.
bool XPosValid(const TLLine* line) {
    return !line->GetFlag(LF_DIRTY) && line->GetFlag(LF_XPOSVALID);
}

bool IsPlainLineFeed(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && node->GetCode() == CODE_LINEEND;
}

// A page pointer that is set means the record has the page; nullptr means the page is in the
// document or was never taken.
bool HoldsPages(const TLUndoPage* record) {
    for (const TLPageItem& item : record->m_items)
        if (item.m_pPage) return true;
    return false;
}

// The test for nullptr matters: an item whose page is in the document holds nullptr too and would
// otherwise match a missing page.
bool AmongItems(const TLUndoPage* record, const TLPage* page) {
    if (!page) return false;
    for (const TLPageItem& item : record->m_items)
        if (item.m_pPage == page) return true;
    return false;
}

// The caret (or the anchor of its selection) standing on a page that leaves the document goes off,
// and a frame selection reaching one of its frames is cleared, so that nothing reaches into the
// pages while the record holds them.
void LeavePages(TLTalOp* op, const TLUndoPage* record) {
    TLCaret* caret = op->m_pDoc->m_pCaret.get();
    if (caret && caret->m_nState != CARET_OFF) {
        bool on = AmongItems(record, caret->GetCurrentPage());
        // A selection can start on a page that goes while its caret stands on one that stays, so
        // both ends are tested.
        if (!on && caret->m_nState == CARET_SELECTION && caret->m_pAnchorLine)
            on = AmongItems(record, caret->m_pAnchorLine->GetPage());
        if (on) caret->Deactivate();
    }
    TLSelectionSet* selection = op->m_pSelection;
    for (TLSelectionNode* node = selection ? selection->GetFirst() : nullptr; node;
         node = selection->GetNext(node)) {
        // One hit is enough: DeselectAll clears the whole selection, and the walk must not go on
        // through its old nodes.
        if (node->m_pFrame && AmongItems(record, node->m_pFrame->m_pPage)) {
            op->DeselectAll();
            break;
        }
    }
}

// The last text line of the nearest page before `page` that has one, with that page's number.
TLLine* LastLineBefore(const TLPageArray* pages, int page, int* number) {
    // The page may lie beyond the end once pages have been removed. With 4 pages left and page 7
    // asked for, min(7, 5) - 1 starts the search at page 4.
    for (int p = std::min<int>(page, int(pages->GetSize()) + 1) - 1; p >= 1; --p) {
        TLPage* before = pages->GetPage(p);
        if (TLLine* line = before ? before->GetLastLine() : nullptr) {
            if (number) *number = p;
            return line;
        }
    }
    return nullptr;
}

// The end markers of bookmarks reaching outside the cut pages stay in the text: at the end of the
// last text line before the pages, before its closing line feed. The record notes where they went.
void KeepMarkers(TLPageArray* pages, const TLCharNodeArray& markers, TLUndoPage* record) {
    int number = 0;
    TLLine* line = LastLineBefore(pages, record->m_nFirst, &number);
    if (!line) return;
    TLCharNodeArray* nodes = line->EnsureNodes();
    int at = int(nodes->GetSize());
    // Keeps the closing line feed as the last node, which is where the repair and page break
    // checks look for it. In a line of 10 nodes ending in a line feed, two markers go in at 9 and
    // 10 and the line feed moves to 11.
    if (at > 0 && IsTextLineFeed(&nodes->GetAt(at - 1))) --at;
    const INT_PTR count = markers.GetSize();
    nodes->InsertAt(at, &markers);
    // Each marker gets the x position of the node it is put before, so it takes no width and the
    // nodes after it keep their positions.
    if (XPosValid(line) && at < line->m_XPos.GetSize()) line->m_XPos.InsertAt(at, line->m_XPos[at], count);
    record->m_nMarkerPage = short(number);
    record->m_nMarkerIndex = WORD(at);
    record->m_nMarkerCount = WORD(count);
    // The line may have had markers of its own, so the old flag is kept for DropKeptMarkers to set
    // again.
    record->m_byMarkerFlag = line->GetFlag(LF_MARKER);
    line->SetFlag(LF_MARKER, 1);
}

// The line holding the markers the record kept, when they are still where they were put.
TLLine* KeptMarkersLine(const TLPageArray* pages, const TLUndoPage* record) {
    TLPage* page = pages->GetPage(record->m_nMarkerPage);
    TLLine* line = page ? page->GetLastLine() : nullptr;
    // Text edited since may have shortened the line or moved the markers. Only the kind and the
    // flags of the nodes are tested, not which bookmarks they belong to.
    if (!line || record->m_nMarkerIndex + record->m_nMarkerCount > line->GetCharCount()) return nullptr;
    for (int i = record->m_nMarkerIndex; i < record->m_nMarkerIndex + record->m_nMarkerCount; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node->kind != NODE_MARKER || node->flags == 0) return nullptr;
    }
    return line;
}

void DropKeptMarkers(TLLine* line, TLUndoPage* record) {
    const int at = record->m_nMarkerIndex;
    const int count = record->m_nMarkerCount;
    line->m_pNodes->RemoveAt(at, count);
    if (XPosValid(line) && at + count < line->m_XPos.GetSize()) line->m_XPos.RemoveAt(at, count);
    line->SetFlag(LF_MARKER, record->m_byMarkerFlag);
    // The count back at 0 is also what lets CutPages accept the record again.
    record->m_nMarkerPage = 0;
    record->m_nMarkerIndex = 0;
    record->m_nMarkerCount = 0;
    record->m_byMarkerFlag = 0;
}

// Whether the line still shows the delete command's repair: its last node is the line feed that
// repair changed or appended.
bool RepairReversible(const TLLine* line, DWORD repair) {
    if (repair == 0) return true;
    return line && IsPlainLineFeed(line->GetLastNode());
}

void ReverseRepair(TLLine* line, DWORD repair) {
    // Repair 1 switched the page break flag of the line feed one way or the other, so switching it
    // again undoes both cases. Repair 2 appended a line feed, which is taken off together with the
    // paragraph end.
    TLCharNode* node = line->GetLastNode();
    if (repair == 1) {
        node->flags = node->flags == NODE_PAGE_BREAK ? 0 : NODE_PAGE_BREAK;
    } else if (repair == 2) {
        const int count = line->GetCharCount();
        line->m_pNodes->RemoveAt(count - 1);
        line->SetParaEnd(FALSE);
        // The positions run one past the nodes: with 5 nodes, the last being the line feed, they
        // are numbered 0 to 5, and the one to remove is at 5, the count before the removal.
        if (XPosValid(line) && count < line->m_XPos.GetSize()) line->m_XPos.RemoveAt(count);
    }
}

// The line just before the text of page `page` in the flow, where the insert command marked its
// page break.
TLLine* LineBeforePageText(const TLPageArray* pages, int page) {
    // Found through the inserted page's own text, so it works only while that page is in the
    // document; nullptr when the page has no body text or nothing comes before it.
    TLPage* inserted = pages->GetPage(page);
    TLFrame* frame = inserted ? inserted->GetFirstBodyFrame() : nullptr;
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    return first ? first->PrevInFlow() : nullptr;
}

// Whether the line still ends with the page break the insert command made.
bool BreakMarkReversible(const TLLine* line, DWORD mark) {
    // Mark 1 changed the flags of a line feed that was already there, mark 2 appended one. An
    // appended one must also be a plain character node, since undoing it removes the node.
    if (mark == 0) return true;
    const TLCharNode* node = line ? line->GetLastNode() : nullptr;
    return IsTextLineFeed(node) && node->flags == NODE_PAGE_BREAK && (mark == 1 || node->kind == NODE_CHAR);
}

void ReverseBreakMark(TLLine* line, const TLUndoPage* record) {
    if (record->m_nBreakMark == 1) {
        line->GetLastNode()->flags = record->m_byBreakFlags;
    } else if (record->m_nBreakMark == 2) {
        const int count = line->GetCharCount();
        line->m_pNodes->RemoveAt(count - 1);
        line->SetParaEnd(FALSE);
        if (count < line->m_XPos.GetSize()) line->m_XPos.RemoveAt(count);
    }
    // From here on XPosValid answers no for this line, so later edits in these functions leave its
    // positions alone until the flag is cleared.
    line->SetFlag(LF_DIRTY, 1);
}

}  // namespace

TLLine* GetLastLineBeforePage(const TLPageArray* pages, int page) {
    return pages ? LastLineBefore(pages, page, nullptr) : nullptr;
}

// Gives 0 for nothing to do, 1 to switch the page break flag and 2 to append a line feed. A line
// without a closing line feed gives 2; one ending in a page break with no pages after it gives 1,
// as does one without the break when pages follow. A line feed of another node kind is left as it
// is.
int GetPageLineRepair(const TLLine* line, BOOL pagesFollow) {
    const TLCharNode* node = line ? line->GetLastNode() : nullptr;
    if (!node) return 0;
    if (!IsTextLineFeed(node)) return 2;
    if (node->kind != NODE_CHAR) return 0;
    if (node->flags == NODE_PAGE_BREAK) return pagesFollow ? 0 : 1;
    return pagesFollow ? 1 : 0;
}

// Tests the line again instead of relying on the stored repair number: a line that already ends in
// a line feed, or is full, gets no second one.
void MakePageLineRepair(TLLine* line, int repair, BOOL pagesFollow) {
    TLCharNode* node = line ? line->GetLastNode() : nullptr;
    if (!node) return;
    if (repair == 2) {
        if (IsTextLineFeed(node) || line->GetCharCount() >= MAX_LINE_NODES) return;
        line->EnsureNodes()->Add(
            TLCharNode{NODE_CHAR, BYTE(pagesFollow ? NODE_PAGE_BREAK : 0), 0, CODE_LINEEND});
        line->SetParaEnd(TRUE);
        const INT_PTR positions = line->m_XPos.GetSize();
        // The new line feed has no width, so its end position repeats the last one.
        if (XPosValid(line) && positions > 0) line->m_XPos.Add(line->m_XPos[positions - 1]);
    } else if (repair == 1 && IsPlainLineFeed(node)) {
        if (node->flags == NODE_PAGE_BREAK && !pagesFollow)
            node->flags = 0;
        else if (pagesFollow)
            node->flags = NODE_PAGE_BREAK;
    }
}

TLUndoPage::~TLUndoPage() {
    DeleteItems();
}

void TLUndoPage::DeleteItems() {
    // Pages given back to the document must have had their pointers cleared before this runs, or
    // they would be deleted while in use.
    for (TLPageItem& item : m_items) delete item.m_pPage;
    m_items.clear();
}

// The new pages stay in the document, so the items start without them; the first undo fills them
// in. The limit MAX_PAGES is tested here, but not whether the pages exist yet.
TLUndoPage* TLUndoManager::MakePageInsertRecord(CTalDoc* doc, int first, int last) {
    if (!doc || first < 1 || last < first || last > MAX_PAGES) return nullptr;
    TLUndoPage* record = new TLUndoPage;
    record->m_nFirst = short(first);
    record->m_nLast = short(last);
    for (int p = first; p <= last; ++p) record->m_items.push_back({short(p), nullptr});
    return record;
}

// Takes out the frames and bookmarks but leaves the pages in the page array. A caller must remove
// them from it straight after success, since until then the record and the array both refer to the
// same pages.
BOOL TLUndoManager::CutPages(CTalDoc* doc, int first, int last, TLUndoPage* record) {
    TLPageArray* pages = CurPages(doc);
    if (!pages || !record || !RangeInside(pages, first, last)) return FALSE;
    // A record holds one cut at a time.
    if (HoldsPages(record) || !record->m_frames.IsEmpty() || !record->m_bookmarks.IsEmpty() ||
        record->m_nMarkerCount)
        return FALSE;
    TLCharNodeArray markers, notes, anchors;
    for (int p = first; p <= last; ++p)
        TLTalOp::CollectSpecialNodesInPage(doc, pages->GetPage(p), &markers, &notes, &anchors);
    // Check what can fail before anything leaves the document.
    if (!TLHeldFrames::CanTake(doc, &anchors)) return FALSE;
    // Counts all markers, including those of bookmarks that will leave whole, so the test may
    // refuse a cut that would just fit but never lets the line grow past its limit.
    if (first > 1 && markers.GetSize()) {
        const TLLine* line = LastLineBefore(pages, first, nullptr);
        if (line && line->GetCharCount() + markers.GetSize() > MAX_LINE_NODES) return FALSE;
    }

    record->m_nFirst = short(first);
    record->m_nLast = short(last);
    record->m_items.clear();
    for (int p = first; p <= last; ++p) record->m_items.push_back({short(p), pages->GetPage(p)});
    record->m_frames.Take(doc, &anchors);
    // Taking the bookmarks strips their markers from the array, so what is left for KeepMarkers
    // are those of bookmarks reaching outside. On the first page there is no earlier line to put
    // them in.
    if (markers.GetSize()) record->m_bookmarks.Take(doc, &markers);
    if (first > 1 && markers.GetSize()) KeepMarkers(pages, markers, record);
    return TRUE;
}

// Sets the range only; the record of a paste gets its items when RemovePages cuts the pages.
BOOL TLUndoManager::SetPagePasteRange(CTalDoc* doc, int first, int last, TLUndoPage* record) {
    TLPageArray* pages = CurPages(doc);
    if (!pages || !record || !RangeInside(pages, first, last)) return FALSE;
    record->m_nFirst = short(first);
    record->m_nLast = short(last);
    return TRUE;
}

int TLUndoManager::UndoPageInsert(TLUndoManager*, TLTalOp* op, TLUndoPage* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = CurPages(doc);
    if (!pages || !record || !RangeInside(pages, record->m_nFirst, record->m_nLast)) return 0;
    if (int(record->m_items.size()) != RangeCount(record) || HoldsPages(record)) return 0;
    const int first = record->m_nFirst;
    // Looked up now because it is reached through the inserted page's text, and tested before
    // anything changes so that a refusal leaves the document as it was.
    TLLine* marked = record->m_nBreakMark ? LineBeforePageText(pages, first) : nullptr;
    if (!BreakMarkReversible(marked, record->m_nBreakMark)) return 0;
    // The items must be filled before LeavePages, which compares the caret's and the selected
    // frames' pages with them.
    for (int i = 0; i < RangeCount(record); ++i) record->m_items[i].m_pPage = pages->GetPage(first + i);
    LeavePages(op, record);
    // Footnotes the layout carried onto the new pages from the text before them stay in the document:
    // they go back to the page of their references, and the layout carries them on from there.
    if (TLPage* before = first > 1 ? pages->GetPage(first - 1) : nullptr)
        for (const TLPageItem& item : record->m_items) TE::CarryFootnotesBack(item.m_pPage, before);
    pages->RemoveAt(first - 1, RangeCount(record));
    // When the last pages went, numbering starts at the new last page: removing 4 and 5 of 5
    // leaves 3 pages and renumbers from 3.
    pages->Renumber(std::min<int>(first, int(pages->GetSize())));
    if (marked) ReverseBreakMark(marked, record);
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    return 1;
}

int TLUndoManager::RedoPageInsert(TLUndoManager*, TLTalOp* op, TLUndoPage* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = CurPages(doc);
    // The place may be just behind the last page, so first - 1 may equal the page count but not
    // exceed it.
    if (!pages || !record || record->m_nFirst < 1 || record->m_nFirst - 1 > pages->GetSize()) return 0;
    if (int(record->m_items.size()) != RangeCount(record) ||
        pages->GetSize() + RangeCount(record) > MAX_PAGES)
        return 0;
    int after = record->m_nFirst - 1;
    for (TLPageItem& item : record->m_items) {
        if (!item.m_pPage) continue;
        pages->InsertAfter(after++, item.m_pPage);
        // The document owns the page again. The emptied item stays in the list, because the next
        // undo needs one item for each page of the range.
        item.m_pPage = nullptr;
    }
    if (record->m_nBreakMark) {
        TLPage* page = pages->GetPage(record->m_nFirst);
        TLTalOp::MarkPageBreakBeforeFrame(doc, page ? page->GetFirstBodyFrame() : nullptr);
    }
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    return 1;
}

int TLUndoManager::RestorePages(TLUndoManager*, TLTalOp* op, TLUndoPage* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = CurPages(doc);
    if (!pages || !record) return 0;
    const int first = record->m_nFirst;
    if (first < 1 || first - 1 > pages->GetSize() || int(record->m_items.size()) != RangeCount(record) ||
        pages->GetSize() + RangeCount(record) > MAX_PAGES)
        return 0;
    // The text before the pages must still show what the cut and the command left there.
    TLLine* markersLine = record->m_nMarkerCount ? KeptMarkersLine(pages, record) : nullptr;
    if (record->m_nMarkerCount && !markersLine) return 0;
    // A repair was made only with a page before the range, so for a range starting at page 1 the
    // stored number is ignored.
    const DWORD repair = first > 1 ? record->m_nLineRepair : 0;
    TLLine* repairLine = repair ? LastLineBefore(pages, first, nullptr) : nullptr;
    if (!RepairReversible(repairLine, repair)) return 0;

    // A paste's later footnotes make room again before its pages come back.
    if (record->m_bPaste && record->m_nPastedFootnotes) {
        // With 2 pasted footnotes starting at number 3, those numbered 3 and up move on by 2,
        // leaving 3 and 4 to the pasted ones.
        ShiftFootnoteNumbers(doc, record->m_nFootnoteFirst, record->m_nPastedFootnotes);
        doc->m_pTypesetInfo->m_pFootnote->m_wCount =
            WORD(doc->m_pTypesetInfo->m_pFootnote->m_wCount + record->m_nPastedFootnotes);
    }
    int after = first - 1;
    for (TLPageItem& item : record->m_items) {
        if (!item.m_pPage) continue;
        pages->InsertAfter(after++, item.m_pPage);
        item.m_pPage = nullptr;
    }
    // CutPages builds the items anew. Until it does, their number no longer matches the range and
    // a second restore is refused.
    record->m_items.clear();
    if (record->m_bPaste && record->m_nBreakMark)
        MarkPastedPageBreak(LastLineBefore(pages, first, nullptr), nullptr);
    record->m_frames.PutBack(doc);
    record->m_bookmarks.PutBack(doc);
    // Undone in the opposite order to RemovePages, where the markers went in first and the repair
    // came after them; an appended line feed has to go while it is still the last node.
    if (repair) ReverseRepair(repairLine, repair);
    if (markersLine) DropKeptMarkers(markersLine, record);
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    return 1;
}

// Serves deleted pages as well as pasted ones; m_bPaste adds the steps for the page break and the
// footnote numbers.
int TLUndoManager::RemovePages(TLUndoManager*, TLTalOp* op, TLUndoPage* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = CurPages(doc);
    if (!pages || !record) return 0;
    const int first = record->m_nFirst;
    // A paste's page break before its pages must still be there to be taken back.
    const DWORD mark = record->m_bPaste ? record->m_nBreakMark : 0;
    TLLine* marked = mark ? LastLineBefore(pages, first, nullptr) : nullptr;
    if (!BreakMarkReversible(marked, mark)) return 0;
    // May still refuse, so nothing in the document is changed before it. It also fills the items
    // that LeavePages needs.
    if (!CutPages(doc, first, record->m_nLast, record)) return 0;
    LeavePages(op, record);
    pages->RemoveAt(first - 1, RangeCount(record));
    pages->Renumber(std::min<int>(first, int(pages->GetSize())));
    if (marked) ReverseBreakMark(marked, record);
    if (record->m_bPaste && record->m_nPastedFootnotes) {
        // The opposite of the shift in RestorePages: with 2 pasted footnotes from number 3, those
        // from 5 on move back by 2, so 5 becomes 3.
        ShiftFootnoteNumbers(doc, record->m_nFootnoteFirst + record->m_nPastedFootnotes,
                             -int(record->m_nPastedFootnotes));
        doc->m_pTypesetInfo->m_pFootnote->m_wCount =
            WORD(doc->m_pTypesetInfo->m_pFootnote->m_wCount - record->m_nPastedFootnotes);
    }
    // Runs after the removal, so a page now standing at first means that pages follow. Taking 3
    // and 4 out of 6 leaves 4 pages and 3 <= 4 holds; taking 5 and 6 leaves 4 and 5 <= 4 fails.
    if (record->m_nLineRepair && first > 1)
        MakePageLineRepair(LastLineBefore(pages, first, nullptr), int(record->m_nLineRepair),
                           first <= pages->GetSize());
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    return 1;
}
