// What may be deleted: the checks on a selection and on the node at the caret, and the selections
// made in place of a deletion (a note reference or an anchored frame is selected by the first key
// press and deleted by the next).
#include <utility>

#include "editing/caret_steps.h"
#include "editing/delete_text.h"
#include "layout/table_split.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"

namespace {

BOOL IsReadOnlyDoc(const CTalDoc* doc) {
    return !g_bImporting && (doc->m_dwFlags & DOC_READ_ONLY);
}

// Calls fn(line, from, to) for every line span of [from, to) along the flow; false when the flow
// ends before the to line.
template <class Fn>
bool ForEachSpan(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex, Fn fn) {
    for (TLLine* line = from; line; line = line->NextInFlow()) {
        const int start = line == from ? fromIndex : 0;
        const int stop = line == to ? toIndex : line->GetCharCount();
        fn(line, start, stop);
        if (line == to) return true;
    }
    return false;
}

// Whether to follows from (or is from) along the flow.

// The selection's two ends in text order.
void OrderedEnds(const TLCaret* caret, TLLine** from, WORD* fromIndex, TLLine** to, WORD* toIndex) {
    *from = caret->m_pAnchorLine;
    *fromIndex = caret->m_nAnchorIndex;
    *to = caret->m_pLine;
    *toIndex = caret->m_nIndex;
    if ((*from == *to && *fromIndex > *toIndex) || (*from != *to && !(*from)->LeadsTo(*to))) {
        std::swap(*from, *to);
        std::swap(*fromIndex, *toIndex);
    }
}

BOOL DeleteChecksRefuse(UINT textId, UINT captionId) {
    TalMessageBoxId(textId, captionId, MB_OK | MB_ICONSTOP);
    return FALSE;
}

}  // namespace

BOOL FieldMarksBalanced(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex) {
    int open = 0;
    bool closedUnopened = false;
    const bool reached = ForEachSpan(from, fromIndex, to, toIndex, [&](TLLine* line, int start, int stop) {
        for (int i = start; i < stop && i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->kind != NODE_FIELD) continue;
            if (node->flags & FIELD_START) ++open;
            if (node->flags & FIELD_END) {
                if (open == 0)
                    closedUnopened = true;
                else
                    --open;
            }
        }
    });
    return reached && open == 0 && !closedUnopened;
}

BOOL StaysInOneText(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex) {
    if (from->m_nNoteNumber != to->m_nNoteNumber) return FALSE;
    bool mark = false;
    ForEachSpan(from, fromIndex, to, toIndex, [&](TLLine* line, int start, int stop) {
        TLCharNodeArray* nodes = line->m_pNodes;
        if (!mark && nodes &&
            (nodes->FindNode(start, stop, NODE_NOTE, NOTE_FOOTNOTE_MARK) >= 0 ||
             nodes->FindNode(start, stop, NODE_NOTE, NOTE_ENDNOTE_MARK) >= 0))
            mark = true;
    });
    return mark ? FALSE : TRUE;
}

BOOL TLCaret::SelectionHasNode(BYTE kind, BYTE flags) const {
    if (!m_pLine) return FALSE;
    if (m_nState == CARET_SHOWN) {
        const TLCharNode* node = m_pLine->GetNodeAt(m_nIndex);
        return node && node->kind == kind && node->flags == flags;
    }
    if (m_nState != CARET_SELECTION || !m_pAnchorLine) return FALSE;
    TLLine *from, *to;
    WORD fromIndex, toIndex;
    OrderedEnds(this, &from, &fromIndex, &to, &toIndex);
    bool found = false;
    ForEachSpan(from, fromIndex, to, toIndex, [&](TLLine* line, int start, int stop) {
        if (!found && line->m_pNodes && line->m_pNodes->FindNode(start, stop, kind, flags) >= 0) found = true;
    });
    return found;
}

BOOL TLCaret::CanDeleteSelection() {
    CTalDoc* doc = CaretSteps::DocOf(this);
    if (!doc || m_nState != CARET_SELECTION || !m_pLine || !m_pAnchorLine) return FALSE;
    if (IsReadOnlyDoc(doc)) return FALSE;
    TLLine *from, *to;
    WORD fromIndex, toIndex;
    OrderedEnds(this, &from, &fromIndex, &to, &toIndex);
    if (!FieldMarksBalanced(from, fromIndex, to, toIndex)) return FALSE;
    if (m_pAnchorLine->m_nNoteNumber == 0) return TRUE;
    // In a note area the notes' own numbers go only with their references in the body.
    const TLFrame* frame = m_pAnchorLine->GetFrame();
    const int kind = frame ? frame->m_nKind : 0;
    const bool twoNotes = m_pAnchorLine->m_nNoteNumber != m_pLine->m_nNoteNumber;
    if (SelectionHasNode(NODE_NOTE, NOTE_ENDNOTE_MARK) || (kind == FRAME_BODY && twoNotes))
        return DeleteChecksRefuse(IDS_ERR_DELETE_ENDNOTE_ITEM, IDS_ENDNOTE);
    if (SelectionHasNode(NODE_NOTE, NOTE_FOOTNOTE_MARK) || (kind == FRAME_FOOTNOTE && twoNotes))
        return DeleteChecksRefuse(IDS_ERR_DELETE_FOOTNOTE_ITEM, IDS_FOOTNOTE);
    return TRUE;
}

void TLCaret::SelectOneNode() {
    if (!m_pLine) return;
    Hide();
    SetAnchor(m_pLine, m_nIndex);
    m_bColumnSel = FALSE;
    SetPosition(m_pLine, WORD(m_nIndex + 1), CARET_SELECTION, FALSE, FALSE);
    UpdateMS();
}

void TLCaret::SelectAnchorNode(const TLCharNode* node) {
    CTalDoc* doc = CaretSteps::DocOf(this);
    if (!doc || !node) return;
    TLFrame* frame = TLCharNodeArray::GetAnchoredFrame(node, doc);
    if (!frame) return;
    // Between two parts of one split table there is nothing to select.
    if (frame->m_nKind == FRAME_TABLE && (TE::IsBetweenLinkedTables(doc, m_pLine, m_nIndex) ||
                                          TE::IsBetweenLinkedTables(doc, m_pLine, m_nIndex + 1)))
        return;
    SelectOneNode();
}

BOOL TLCaret::CheckDeleteAtCaret() {
    if (!m_pLine) return FALSE;
    TLLine* line = m_pLine;
    const TLCharNode* node = line->GetNodeAt(m_nIndex);
    if (!node) return FALSE;
    if (m_nIndex == line->GetCharCount() - 1) {
        // The flow's final node stays, and a note's text does not run into the next note.
        TLLine* next = line->NextInFlow();
        if (!next || next->m_nNoteNumber != line->m_nNoteNumber) return FALSE;
        // A paragraph does not join a numbered one through its number: the number is selected,
        // and the next key deletes it with the line feed.
        if (line->GetCharCount() > 1 && node->kind == NODE_CHAR && node->GetCode() == CODE_LINEEND &&
            CaretSteps::IsBulletText(next->GetNodeAt(next->GetBulletNodeCount()))) {
            SelectBulletRun(next);
            return FALSE;
        }
    }
    switch (node->kind) {
        case NODE_MARKER:
            return FALSE;
        case NODE_NOTE:
            MessageBeep(0);
            SelectOneNode();
            return FALSE;
        case NODE_ANCHOR:
            MessageBeep(0);
            SelectAnchorNode(node);
            return FALSE;
        default:
            return TRUE;
    }
}

void TLCaret::SelectBulletRun(TLLine* next) {
    if (!m_pLine || !next) return;
    Hide();
    SetAnchor(m_pLine, m_nIndex);
    m_bColumnSel = FALSE;
    SetPosition(next, CaretSteps::BulletEnd(next), CARET_SELECTION, FALSE, FALSE);
    UpdateMS();
}
