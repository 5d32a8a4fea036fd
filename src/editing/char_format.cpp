// Character formatting: a masked attribute change read from and written into the current target (the
// selected frames, the text selection, the caret's current attribute, or the default entry), node by
// node through the document's attribute table.
#include <utility>
#include <vector>

#include "editing/relayout_frame.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/scoped_override.h"
#include "tables/relayout.h"
#include "undo/att_undo.h"
#include "undo/undo_manager.h"

namespace {

constexpr int kErrNoFormInfo = 1000;

// Turns node attribute indices into the indices of the changed attributes. A run of equal indices
// costs one table lookup: the last source index and its result are kept.
class AttRewriter {
  public:
    // Keeps the pointers and copies nothing, so the table, change and mask must outlive the
    // rewriter.
    AttRewriter(TLTextAttArray* table, const TLTextAttChange* change, const DWORD* mask, BYTE sizeMode)
        : m_table(table), m_change(change), m_mask(mask), m_sizeMode(sizeMode) {}

    void Apply(TLCharNode* node) {
        if (!m_valid || node->attr != m_from) {
            // Works on a copy of the entry, because other nodes may share the index. The changed
            // copy gets an index of its own from FindOrAdd, and nodes outside the span keep the
            // old look.
            TLTextAtt att = m_table->GetAtOrDefault(node->attr);
            TLTextAtt::ApplyMasked(&att, &m_change->m_att, m_mask, m_sizeMode);
            m_from = node->attr;
            m_to = m_table->FindOrAdd(&att);
            m_valid = true;
        }
        node->attr = m_to;
    }
    void ApplySpan(TLLine* line, int from, int to) {
        for (int i = from; i < to; ++i) Apply(line->GetNodeAt(i));
    }

  private:
    TLTextAttArray* m_table;
    const TLTextAttChange* m_change;
    const DWORD* m_mask;
    BYTE m_sizeMode;
    // Needed because 0 is a possible attribute index: without it, a first node with index 0 would
    // match the initial m_from and be given m_to unset.
    bool m_valid = false;
    WORD m_from = 0;
    WORD m_to = 0;
};

// The selection's two ends in text order.
void OrderedSelection(const TLCaret* caret, TLLine** fromLine, WORD* fromIndex, TLLine** toLine,
                      WORD* toIndex) {
    *fromLine = caret->m_pAnchorLine;
    *fromIndex = caret->m_nAnchorIndex;
    *toLine = caret->m_pLine;
    *toIndex = caret->m_nIndex;
    // On one line the indices decide, on two lines the flow does. An anchor at 9 and a caret at 4
    // on the same line come out as 4 to 9.
    if ((*fromLine == *toLine && *fromIndex > *toIndex) ||
        (*fromLine != *toLine && !(*fromLine)->LeadsTo(*toLine))) {
        std::swap(*fromLine, *toLine);
        std::swap(*fromIndex, *toIndex);
    }
}

// The span [from, to) of a line that a selection from (first, firstIndex) to (last, lastIndex)
// covers; a column selection has its own span per line.
void LineSpan(TLCaret* caret, TLLine* line, TLLine* first, WORD firstIndex, TLLine* last, WORD lastIndex,
              int* from, int* to) {
    const int count = line->GetCharCount();
    if (caret->m_bColumnSel) {
        WORD a = 0, b = 0;
        caret->GetLineSelSpan(line, &a, &b);
        *from = a;
        *to = b;
    } else {
        *from = line == first ? firstIndex : 0;
        *to = line == last ? lastIndex : count;
    }
    // Keeps the span inside the line, and empty rather than reversed. With 10 nodes, 8 to 12
    // becomes 8 to 10, and 12 to 14 becomes 10 to 10.
    if (*to > count) *to = count;
    if (*from > *to) *from = *to;
}

// Folds the attributes of the plain text nodes of a line's span into the mask; false once it is empty.
// The rest of a line after a paragraph end is not text.
bool ReduceSpan(TLTextAttArray* table, TLLine* line, int from, int to, TLTextAtt* att, DWORD* mask,
                int* last) {
    for (int i = from; i < to; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        // A line feed at index 0 does not end the loop, so the only node of an empty paragraph can
        // still be counted.
        if (i > 0 && node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND) break;
        if (!TLCharNodeArray::IsPlainNode(node)) continue;
        // The caller owns the last index and passes it in again for the next line, so a run of
        // equal attributes that spans several lines is compared once.
        if (node->attr == *last) continue;
        *last = node->attr;
        TLTextAtt other = table->GetAtOrDefault(node->attr);
        if (TLTextAtt::ReduceMask(att, &other, mask) < 0) return false;
    }
    return true;
}

bool IsParaEndNode(const TLCharNode* node) {
    return node && node->GetCode() == CODE_LINEEND && IsTextCharNode(node);
}

// The line holds nothing but its paragraph's line feed.
bool IsEmptyParagraphLine(const TLLine* line) {
    return line && line->IsParaEnd() && line->GetCharCount() == 1 && IsParaEndNode(line->GetNodeAt(0));
}

// The manager when the change is to be recorded, else nullptr.
TLUndoManager* RecordingManager(CTalDoc* doc) {
    TLUndoManager* manager = doc->m_pUndoManager.get();
    return manager && manager->IsRecording(TRUE) ? manager : nullptr;
}

// Takes over the record: the manager holds it once AddUndo succeeds, otherwise it is deleted here.
// A missing or refused record resets the manager, so that no older step is left standing behind a
// change that was not recorded. Without a manager nothing happens, and the callers pass no record
// then.
void CharFormatPushRecord(TLUndoManager* manager, TLUndoCharAtt* record) {
    if (!manager) return;
    if (!record) {
        manager->Reset();
    } else if (!manager->AddUndo(UNDO_CHAR_ATT, record)) {
        delete record;
        manager->Reset();
    }
}

// In form mode the body text takes no size above the form's cell height.
void LimitSizesToForm(CTalDoc* doc, const TLCaret* caret, TLTextAttChange* change) {
    // Edits the change it is given, so the caller must pass a copy of its own. With a cell height
    // of 1200, a requested size of 1500 becomes 1200 and one of 1000 stays. Other frames than the
    // body, and states without a caret in the text, are left alone.
    if (!(doc->m_dwFlags & DOC_PAGE_FORM) || !(change->m_dwMask & (TAM_HANSIZE | TAM_LATSIZE))) return;
    if (caret->m_nState != CARET_SHOWN && caret->m_nState != CARET_SELECTION) return;
    const TLFrame* frame = caret->GetLineFrame();
    if (!frame || frame->m_nKind != FRAME_BODY) return;
    if (!doc->m_pFormInfo) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoFormInfo);
        return;
    }
    const LONG limit = doc->m_pFormInfo->m_nCellHeight;
    // A height of zero or less sets no limit; otherwise sizes would be cut to nothing.
    if (limit <= 0) return;
    if ((change->m_dwMask & TAM_HANSIZE) && change->m_att.m_wHanSize > limit)
        change->m_att.m_wHanSize = WORD(limit);
    if ((change->m_dwMask & TAM_LATSIZE) && change->m_att.m_wLatSize > limit)
        change->m_att.m_wLatSize = WORD(limit);
}

}  // namespace

// Fills in one base attribute: the caret's current one while the caret is in text, else that of
// the first plain node in the first selected frame, else the default entry. With bMerge, the mask
// the caller put in out->m_dwMask is then reduced over the selected text; without it the mask
// stays untouched.
void TLTalOp::GetCurCharAtt(TLTextAttChange* out, BOOL bMerge) {
    if (!out || !m_pCaret || !m_pSelection || !m_pTextAtts) return;
    TLFrame* first = m_pSelection->GetFirstFrame();
    const TLTextAtt* source = &m_pTextAtts->DefaultAtt();
    if (m_pCaret->m_nState == CARET_SHOWN || m_pCaret->m_nState == CARET_SELECTION) {
        source = &m_pCaret->m_CurrentAtt;
    } else if (first && first->GetLineList()) {
        TLLine* line = first->GetFirstLine();
        const TLCharNode* node = line ? line->GetFirstPlainNode() : nullptr;
        if (node) source = &m_pTextAtts->GetAtOrDefault(node->attr);
    }
    out->m_att = *source;
    if (!bMerge) return;

    TLTextAtt::ResetMixedState();
    // Selected frames take precedence over a text selection for the merge, although the base above
    // was taken from the caret first.
    if (!first) {
        if (m_pCaret->m_nState == CARET_SELECTION) MergeBlockCharAtt(m_pDoc, &out->m_att, &out->m_dwMask);
        return;
    }
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node))
        if (MergeFrameCharAtt(m_pDoc, node->m_pFrame, &out->m_att, &out->m_dwMask) < 0) break;
}

// Returns 0 when there is no text selection to read, -1 as soon as the mask is empty, and 1 when
// the whole selection was read. The caret is the document's own, not that of a calling context.
int TLTalOp::MergeBlockCharAtt(CTalDoc* doc, TLTextAtt* att, DWORD* mask) {
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    TLTextAttArray* table = doc ? doc->m_pTextAttArray.get() : nullptr;
    if (!caret || !table || !att || !mask || caret->m_nState != CARET_SELECTION || !caret->m_pLine ||
        !caret->m_pAnchorLine)
        return 0;
    TLLine *first, *last;
    WORD firstIndex, lastIndex;
    OrderedSelection(caret, &first, &firstIndex, &last, &lastIndex);
    // Node indices are WORDs, so -1 matches none of them and the first plain node is looked up.
    int lastAtt = -1;
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        int from, to;
        LineSpan(caret, line, first, firstIndex, last, lastIndex, &from, &to);
        if (!ReduceSpan(table, line, from, to, att, mask, &lastAtt)) return -1;
        if (line == last) break;
    }
    return 1;
}

// Same return values as MergeBlockCharAtt. The lines are followed with GetNextInList instead of
// the flow, and a frame without a line list returns 0, which does not stop the caller's loop.
int TLTalOp::MergeFrameCharAtt(CTalDoc* doc, TLFrame* frame, TLTextAtt* att, DWORD* mask) {
    TLTextAttArray* table = doc ? doc->m_pTextAttArray.get() : nullptr;
    if (!table || !frame || !att || !mask || !frame->GetLineList()) return 0;
    int lastAtt = -1;
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line))
        if (!ReduceSpan(table, line, 0, line->GetCharCount(), att, mask, &lastAtt)) return -1;
    return 1;
}

// Picks one target, in this order: selected frames, the caret's current attribute, the text
// selection, the default entry. A read-only document takes changes only during an import, and a
// mask without a TAM_ALL bit ends the call before anything is touched.
void TLTalOp::ApplyCharAtt(const TLTextAttChange* change, BOOL, BYTE sizeMode) {
    if (!change || !m_pCaret || !m_pSelection || !m_pDoc || !m_pTextAtts) return;
    if ((m_pDoc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    if (!(change->m_dwMask & TAM_ALL)) return;
    CWaitCursor wait;

    // The size limit is written into this copy, so the caller's change stays as it was.
    TLTextAttChange limited = *change;
    LimitSizesToForm(m_pDoc, m_pCaret, &limited);
    const DWORD mask = limited.m_dwMask;

    if (m_pSelection->GetFirstFrame()) {
        ApplyCharAttToFrames(&limited, &mask, sizeMode);
    } else if (m_pCaret->m_nState == CARET_SHOWN) {
        // Hidden before the attribute and the line can change, and shown again at the end of the
        // branch, after any relayout.
        m_pCaret->Hide();
        TLTextAtt att = m_pCaret->m_CurrentAtt;
        // This branch passes 0 and not sizeMode, for the current attribute as well as for the line
        // feed below.
        TLTextAtt::ApplyMasked(&att, &limited.m_att, &mask, 0);
        m_pCaret->SetCurrentAtt(&att);
        TLLine* line = m_pCaret->m_pLine;
        if (IsEmptyParagraphLine(line)) {
            // The empty paragraph shows its new size at once: its line feed takes the change, recorded
            // as an empty range whose paragraph end changed.
            TLCharNode* lineFeed = line->GetNodeAt(0);
            TLUndoManager* manager = RecordingManager(m_pDoc);
            TLUndoCharAtt* record =
                manager ? TLUndoManager::MakeCharAttRecord(m_pDoc, line, line, 0, 0) : nullptr;
            if (record) {
                record->m_bParaEnd = TRUE;
                // The old index has to be read here, since Apply replaces it in the node.
                record->m_nParaEndIndex = lineFeed->attr;
            }
            AttRewriter(m_pTextAtts, &limited, &mask, 0).Apply(lineFeed);
            CharFormatPushRecord(manager, record);
            // Decides between layout and paint: if the mask holds a bit that MaskHasAny reports,
            // the line is marked dirty and laid out again, otherwise it is only repainted.
            if (TLTextAtt::MaskHasAny(&mask)) {
                line->SetFlag(LF_DIRTY, 1);
                RelayoutFrame(m_pDoc, line, line, 0, 0, m_pView);
            } else {
                InvalidateLines(m_pDoc, line, line, 0, m_pView);
            }
        }
        m_pCaret->Show();
    } else if (m_pCaret->m_nState == CARET_SELECTION) {
        ApplyCharAttToBlock(&limited, &mask, sizeMode);
    } else {
        // The default entry as it was is kept: one step of the history.
        TLUndoManager* manager = RecordingManager(m_pDoc);
        // Made before the default entry is written to, because the record has to hold the old
        // values.
        TLUndoRecord* record = manager ? TLUndoManager::MakeDefaultCharAttRecord(m_pDoc) : nullptr;
        TLTextAtt::ApplyMasked(&m_pTextAtts->m_attDefault, &limited.m_att, &mask, sizeMode);
        if (manager) manager->AddUndoOrReset(UNDO_DEFAULT_CHAR_ATT, record);
    }
    // Reached from each of the four branches, so the document counts as modified even if the new
    // values equal the old ones.
    m_pDoc->SetModifiedFlag(TRUE);
}

// Works in a fixed order: record the old state, rewrite the nodes, hand over the record, then lay
// out or repaint. A column selection is given up at the end.
void TLTalOp::ApplyCharAttToBlock(const TLTextAttChange* change, const DWORD* mask, BYTE sizeMode) {
    TLCaret* caret = m_pCaret;
    if (!change || !mask || !caret || !m_pDoc || !m_pTextAtts || caret->m_nState != CARET_SELECTION ||
        !caret->m_pLine || !caret->m_pAnchorLine)
        return;
    TLLine *first, *last;
    WORD firstIndex, lastIndex;
    OrderedSelection(caret, &first, &firstIndex, &last, &lastIndex);

    TLUndoManager* manager = RecordingManager(m_pDoc);
    TLUndoCharAtt* record =
        manager ? TLUndoManager::MakeCharAttRecord(m_pDoc, first, last, firstIndex, lastIndex) : nullptr;
    // The formatting goes on without undo. Clearing the local pointer keeps CharFormatPushRecord
    // from resetting the manager a second time.
    if (manager && !record) {
        manager->Reset();
        manager = nullptr;
    }

    // One rewriter serves the whole selection, so its remembered index carries over from line to
    // line.
    AttRewriter rewrite(m_pTextAtts, change, mask, sizeMode);
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        int from, to;
        LineSpan(caret, line, first, firstIndex, last, lastIndex, &from, &to);
        rewrite.ApplySpan(line, from, to);
        if (line == last) break;
    }
    // A selection that stops just before its paragraph's line feed gives it the change too.
    TLCharNode* lineFeed = last->GetNodeAt(lastIndex);
    // For "abc" and its line feed the count is 4: a selection ending at 3 meets 3 + 1 == 4 and
    // includes the feed, one ending at 2 does not.
    if (last->IsParaEnd() && lastIndex + 1 == last->GetCharCount() && IsParaEndNode(lineFeed)) {
        if (record) {
            record->m_bParaEnd = TRUE;
            // The feed lies just outside the recorded range, so its old index is stored
            // separately.
            record->m_nParaEndIndex = lineFeed->attr;
        }
        // A second rewriter, because the feed takes the change with size mode 0 whatever mode the
        // selected text used.
        AttRewriter(m_pTextAtts, change, mask, 0).Apply(lineFeed);
    }
    CharFormatPushRecord(manager, record);

    // GetCurCharAtt starts from the caret's current attribute while text is selected, so it has to
    // follow the change.
    TLTextAtt::ApplyMasked(&caret->m_CurrentAtt, &change->m_att, mask, 0);
    if (TLTextAtt::MaskHasAny(mask)) {
        // Invalidated while the lines still have their old places; the relayout after this may
        // move them.
        TLLayout::InvalidateLineSpan(m_pDoc, first, last, 0, nullptr);
        for (TLLine* line = first; line; line = line->NextInFlow()) {
            line->SetFlag(LF_DIRTY, 1);
            if (line == last) break;
        }
        RelayoutFrame(m_pDoc, first, last, 0, 0, m_pView);
    } else {
        InvalidateLines(m_pDoc, first, last, 0, m_pView);
    }
    if (caret->m_bColumnSel) {
        caret->m_bColumnSel = FALSE;
        // Copied first, because SetAnchor clears the fields that SetPosition needs. The column
        // selection collapses to a plain caret at its anchor.
        TLLine* anchor = caret->m_pAnchorLine;
        const WORD anchorIndex = caret->m_nAnchorIndex;
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(anchor, anchorIndex, CARET_SHOWN, FALSE, FALSE);
        caret->Show();
    }
}

// Formats the whole text of each selected frame. The frames are invalidated before the change and,
// if the layout was redone, once more after it, so that both their old and new areas are painted.
void TLTalOp::ApplyCharAttToFrames(const TLTextAttChange* change, const DWORD* mask, BYTE sizeMode) {
    if (!change || !mask || !m_pDoc || !m_pSelection) return;
    TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
    // The record, the rewriting and the refit all use this one list, so they cover the same frames
    // in the same order.
    std::vector<TLFrame*> frames;
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node))
        frames.push_back(node->m_pFrame);
    // The frames' texts are kept whole before they change: one step of the history.
    TLUndoManager* manager = RecordingManager(m_pDoc);
    TLUndoRecord* record = manager ? TLUndoManager::MakeFramesCharAttRecord(m_pDoc, frames) : nullptr;
    bool changed = false;
    for (TLFrame* frame : frames)
        if (ApplyCharAttToFrame(m_pDoc, frame, change, mask, sizeMode)) changed = true;
    // The record goes to the manager only if at least one frame took the change. Otherwise it is
    // deleted, and no empty step enters the history; deleting a null record does nothing.
    if (changed && manager)
        manager->AddUndoOrReset(UNDO_FRAME_CHAR_ATT, record);
    else
        delete record;

    const bool relayout = TLTextAtt::MaskHasAny(mask);
    TE::RefitTextFrames(m_pDoc, frames, relayout);
    if (relayout) TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
}

// Returns 1 for a frame with a line list even if no node ends up with a different attribute, so
// the result says that the frame was processed, not that it looks different.
int TLTalOp::ApplyCharAttToFrame(CTalDoc* doc, TLFrame* frame, const TLTextAttChange* change,
                                 const DWORD* mask, BYTE sizeMode) {
    // A frame without a line list has no text to take the change (making it content here would turn
    // a bare drawing frame into a box).
    if (!doc || !frame || !change || !mask || !doc->m_pTextAttArray || !frame->GetLineList()) return 0;
    AttRewriter rewrite(doc->m_pTextAttArray.get(), change, mask, sizeMode);
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line))
        rewrite.ApplySpan(line, 0, line->GetCharCount());
    return 1;
}

// Rewrites the nodes from one position up to, but not including, the other. It neither records
// undo nor lays anything out: the lines are only marked dirty, and both tasks are left to the
// caller. The start must come before the end in the flow, because the walk only goes forward.
int TLTalOp::ApplyCharAttToRange(CTalDoc* doc, const TLPosition* from, const TLPosition* to,
                                 const TLTextAttChange* change, const DWORD* mask) {
    if (!doc || !from || !to || !from->m_pLine || !change || !mask || !doc->m_pTextAttArray) return 0;
    AttRewriter rewrite(doc->m_pTextAttArray.get(), change, mask, 0);
    for (TLLine* line = from->m_pLine; line; line = line->NextInFlow()) {
        const int count = line->GetCharCount();
        const int start = line == from->m_pLine ? from->m_nIndex : 0;
        // If to->m_pLine is null or is not met, each line is taken to its end and the walk runs to
        // the end of the flow.
        const int end = line == to->m_pLine ? to->m_nIndex : count;
        // An end index past the line is cut to its count: with 10 nodes, 3 to 15 becomes 3 to 10.
        // A start beyond the end changes nothing.
        rewrite.ApplySpan(line, start, end < count ? end : count);
        line->SetFlag(LF_DIRTY, 1);
        if (line == to->m_pLine) break;
    }
    return 1;
}
