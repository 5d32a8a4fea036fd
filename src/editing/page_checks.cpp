// What the page commands refuse: inserting a page where an endnote, a table or a field runs over the
// page edge, deleting pages holding notes or cut by such a run.
#include "editing/page_edit.h"
#include "model/base/error_reporter.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"

namespace {

// Bits of a line's second flag byte set by the typesetter on the lines where a table breaks.
constexpr BYTE kTableFromBefore = 0x02;  // first line going on with a table from the page before
constexpr BYTE kTableOnward = 0x04;      // last line of a table going on on the next page

bool ContinuesTable(const TLLine* line, BYTE bit) {
    return line && (line->m_byFlags[1] & bit);
}

bool IsFieldMarker(const TLCharNode* node) {
    return node && node->kind == NODE_FIELD && node->flags != 0;
}

// A field runs over from the line into the next one in the flow.
bool FieldCrosses(const TLLine* line) {
    const TLLine* next = line ? line->NextInFlow() : nullptr;
    return next && IsFieldMarker(line->GetLastNode()) && IsFieldMarker(next->GetFirstNode());
}

int PageChecksRefuse(UINT textId) {
    TalMessageBoxId(textId, 0, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// The message for the first note found in the page's text, 0 when it holds none.
UINT NoteRefusal(const TLPage* page) {
    TLFrameList* body = page->m_pBodyFrames;
    for (TLFrame* f = body ? body->GetFirst() : nullptr; f; f = body->GetNext(f)) {
        TLLineList* lines = f->GetLineList();
        for (TLLine* l = lines ? lines->GetFirst() : nullptr; l; l = lines->GetNext(l)) {
            if (l->GetFlag(LF_FOOTNOTE)) return IDS_ERR_DELETE_PAGE_FOOTNOTE;
            if (l->GetFlag(LF_ENDNOTE) || l->m_nNoteNumber) return IDS_ERR_DELETE_PAGE_ENDNOTE;
        }
    }
    return 0;
}

}  // namespace

int CanInsertPage(CTalDoc* doc, int pageNo, BOOL bBefore) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    const TLPage* page = pages ? pages->GetPage(pageNo) : nullptr;
    if (!page) return 0;
    if (!bBefore) {
        const TLLine* last = page->GetLastLine();
        if (!last) return 1;
        if (last->m_nNoteNumber) return PageChecksRefuse(IDS_ERR_INSERT_PAGE_ENDNOTE_AFTER);
        if (ContinuesTable(last, kTableOnward)) return PageChecksRefuse(IDS_ERR_INSERT_PAGE_TABLE_AFTER);
        if (FieldCrosses(last)) return PageChecksRefuse(IDS_ERR_INSERT_PAGE_FIELD_AFTER);
        return 1;
    }
    const TLLine* first = page->GetFirstLine();
    if (!first) return 1;
    const TLLine* before = first->PrevInFlow();
    if (before && first->m_nNoteNumber && before->m_nNoteNumber)
        return PageChecksRefuse(IDS_ERR_INSERT_PAGE_ENDNOTE_BEFORE);
    if (ContinuesTable(first, kTableFromBefore)) return PageChecksRefuse(IDS_ERR_INSERT_PAGE_TABLE_BEFORE);
    if (FieldCrosses(before)) return PageChecksRefuse(IDS_ERR_INSERT_PAGE_FIELD_BEFORE);
    return 1;
}

int CanDeletePages(CTalDoc* doc, int firstPage, int lastPage) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages) return 0;
    for (int n = firstPage; n <= lastPage; ++n) {
        const TLPage* page = pages->GetPage(n);
        if (!page) return 0;
        if (page->GetFirstNoteFrame()) return PageChecksRefuse(IDS_ERR_DELETE_PAGE_FOOTNOTE);
        const TLLine* first = page->GetFirstLine();
        const TLLine* last = page->GetLastLine();
        if (ContinuesTable(first, kTableFromBefore))
            return PageChecksRefuse(IDS_ERR_DELETE_PAGE_TABLE_BEFORE);
        if (ContinuesTable(last, kTableOnward)) return PageChecksRefuse(IDS_ERR_DELETE_PAGE_TABLE_AFTER);
        if (n == firstPage && first && FieldCrosses(first->PrevInFlow()))
            return PageChecksRefuse(IDS_ERR_DELETE_PAGE_FIELD_BEFORE);
        if (n == lastPage && FieldCrosses(last)) return PageChecksRefuse(IDS_ERR_DELETE_PAGE_FIELD_AFTER);
        if (const UINT note = NoteRefusal(page)) return PageChecksRefuse(note);
    }
    return 1;
}
