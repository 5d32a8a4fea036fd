// The paragraph attribute the formatting commands start from, and the alignment and spacing states
// the view shows: common values of the target, or the mixed marks.
#include <climits>

#include "editing/para_format_target.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"

namespace {

const int kErrNoSelection = 2054;
// Alignment is read as masked bits of a flag byte and cannot be negative, so -1 never collides
// with a real one.
const int kMixedAlign = -1;
const int kParaFormatStateMixedSpacing = -100;

// A caret that is off does not count, even if it still has a line; callers then fall back to
// selected frames or the defaults.
bool HasCaretText(const TLCaret* caret) {
    return caret && caret->m_pLine && (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION);
}

// The first selected frame holding text lines, nullptr when none.
TLFrame* FirstSelectedTextKindFrame(const TLSelectionSet* selection) {
    // The frame returned may have no lines, so callers must be ready for a null first line.
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame && IsTextFrameKind(node->m_pFrame)) return node->m_pFrame;
    return nullptr;
}

// The value every line of the frame's own list shares, mixed when they differ or there is no line.
template <class Get>
int CommonOverLines(TLLine* first, TLLine* last, bool ownList, int mixed, Get get) {
    // Takes the first line's value and stops at the first line that differs: 200, 200, 300 gives
    // the mixed mark at the third. A null `last` means running to the end of the chain, and
    // `ownList` picks which chain is followed.
    if (!first) return mixed;
    const int value = get(first);
    for (TLLine* line = first; line; line = ownList ? TLLine::GetNextInList(line) : line->NextInFlow()) {
        if (get(line) != value) return mixed;
        // Tested after the comparison, so that the last line counts too.
        if (line == last) break;
    }
    return value;
}

// The character spacing all selected characters share, mixed when they differ, kNoCharacters when
// the selection holds none.
const int kNoCharacters = INT_MIN;
// Spacing is a short, so INT_MIN cannot be mistaken for a real value. `any` keeps the first
// character from being compared with the mark that `value` starts with.
int SelectionCharSpacing(TLTalOp* op) {
    int value = kParaFormatStateMixedSpacing;
    bool any = false;
    bool mixed = false;
    ForEachSelectedSpan(
        op->m_pCaret, GetOrderedSelection(op->m_pCaret), [&](TLLine* line, WORD from, WORD to) {
            // The callback returns nothing and so cannot end the walk; once `mixed` is set, this
            // test makes the remaining spans cost almost nothing.
            for (WORD i = from; !mixed && i < to && i < line->GetCharCount(); ++i) {
                const int space = op->m_pTextAtts->GetAtOrDefault(line->GetNodeAt(i)->attr).m_nCharSpace;
                if (any && space != value) mixed = true;
                value = space;
                any = true;
            }
        });
    if (mixed) return kParaFormatStateMixedSpacing;
    return any ? value : kNoCharacters;
}

}  // namespace

// Fills the record in two stages: values from the caret, or from the defaults without one, then,
// if bMerge is set, a reduction to what the selection has in common. When a needed object is
// missing, `out` stays untouched, so its old contents must not be taken for an answer.
void TLTalOp::GetCurrentParaAtt(TLParaAttChange* out, BOOL bMerge) {
    if (!out || !m_pDoc || !m_pParaAtts || !m_pTextAtts) return;
    // All bits start set; the merge methods take away those whose values differ.
    out->m_dwMask = PAM_ALL;
    if (HasCaretText(m_pCaret)) {
        out->m_att = m_pParaAtts->GetAtOrDefault(m_pCaret->m_pLine->m_nParaAtt);
        out->m_nCharSpace = m_pCaret->m_CurrentAtt.m_nCharSpace;
        out->m_nWordSpace = m_pCaret->m_CurrentAtt.m_nWordSpace;
    } else {
        out->m_att = m_pParaAtts->DefaultAtt();
        out->m_nCharSpace = m_pTextAtts->DefaultAtt().m_nCharSpace;
        out->m_nWordSpace = m_pTextAtts->DefaultAtt().m_nWordSpace;
    }
    // The setters stop here, since they replace the mask with their own field anyway.
    if (!bMerge) return;
    const bool frames = m_pSelection && m_pSelection->GetCount() > 0;
    const BYTE state = m_pCaret ? m_pCaret->m_nState : BYTE(CARET_OFF);
    // In select mode the caret's state plays no part. In text and table mode a text selection
    // comes first, and frames count just when no caret is shown; a shown caret keeps the values
    // read above.
    if (m_nMode == MODE_SELECT) {
        if (frames) MergeFramesParaAtt(out);
    } else if (m_nMode == MODE_TEXT || m_nMode == MODE_TABLE) {
        if (state == CARET_SELECTION) {
            MergeBlockParaAtt(out);
        } else if (state != CARET_SHOWN && frames) {
            MergeFramesParaAtt(out);
        }
    }
}

void TLTalOp::MergeBlockParaAtt(TLParaAttChange* change) {
    TLCaret* caret = m_pCaret;
    if (!caret || caret->m_nState != CARET_SELECTION || !caret->m_pLine || !caret->m_pAnchorLine) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoSelection);
        return;
    }
    // The anchor supplies the values that all lines and characters are compared with. Any position
    // in the selection would do, because a field that differs anywhere loses its bit.
    change->m_att = m_pParaAtts->GetAtOrDefault(caret->m_pAnchorLine->m_nParaAtt);
    const TLTextAtt& start = m_pTextAtts->GetAtOrDefault(
        TLCaret::GetNodeAttIndex(caret->m_pAnchorLine->m_pNodes, caret->m_nAnchorIndex));
    change->m_nCharSpace = start.m_nCharSpace;
    change->m_nWordSpace = start.m_nWordSpace;
    const TLSelectedRange range = GetOrderedSelection(caret);
    for (TLLine* line = range.fromLine; line; line = line->NextInFlow()) {
        // A negative result means that no field is left in common, so reading further lines could
        // not change the answer.
        if (TLParaAttChange::ReduceMask(change, &m_pParaAtts->GetAtOrDefault(line->m_nParaAtt)) < 0) return;
        if (line == range.toLine) break;
    }
    // The walk over single characters is the costly part and is left out once no spacing bit
    // remains.
    if (!(change->m_dwMask & PAM_SPACING)) return;
    // An int, so that -1 equals no WORD index and the first character is always compared. After
    // that, neighbours with the same index are skipped.
    int previous = -1;
    bool empty = false;
    ForEachSelectedSpan(caret, range, [&](TLLine* line, WORD from, WORD to) {
        for (WORD i = from; !empty && i < to && i < line->GetCharCount(); ++i) {
            const WORD index = line->GetNodeAt(i)->attr;
            if (index == previous) continue;
            previous = index;
            const TLTextAtt& att = m_pTextAtts->GetAtOrDefault(index);
            empty = TLParaAttChange::ReduceSpacing(change, att.m_nCharSpace, att.m_nWordSpace) < 0;
        }
    });
}

void TLTalOp::MergeFramesParaAtt(TLParaAttChange* change) {
    TLFrame* firstFrame = FirstSelectedTextKindFrame(m_pSelection);
    TLLine* firstLine = firstFrame ? firstFrame->GetFirstLine() : nullptr;
    // Without a first line the record keeps the values GetCurrentParaAtt gave it, with its full
    // mask.
    if (!firstLine) return;
    change->m_att = m_pParaAtts->GetAtOrDefault(firstLine->m_nParaAtt);
    const TLTextAtt& start = m_pTextAtts->GetAtOrDefault(TLCaret::GetNodeAttIndex(firstLine->m_pNodes, 0));
    change->m_nCharSpace = start.m_nCharSpace;
    change->m_nWordSpace = start.m_nWordSpace;
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame || !IsTextFrameKind(frame)) continue;
        for (TLLine* line = frame->GetFirstLine(); line; line = line->NextInFlow()) {
            // Leaves the whole method, not just this frame: with nothing left in common, further
            // frames cannot add anything.
            if (TLParaAttChange::ReduceMask(change, &m_pParaAtts->GetAtOrDefault(line->m_nParaAtt)) < 0)
                return;
            // The characters up to the paragraph end; a line holding only its line feed counts that.
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* n = line->GetNodeAt(i);
                if (i > 0 && n->kind == NODE_CHAR && n->GetCode() == CODE_LINEEND) break;
                const TLTextAtt& att = m_pTextAtts->GetAtOrDefault(n->attr);
                if (TLParaAttChange::ReduceSpacing(change, att.m_nCharSpace, att.m_nWordSpace) < 0) return;
            }
        }
    }
}

// The state is computed once and then read from the cache until ValidFormatStates hands back an
// empty entry. The mixed mark is cached like any other value.
int TLTalOp::GetParaAlignState() {
    TLFormatStateCache& kept = ValidFormatStates();
    if (!kept.m_align) kept.m_align = ComputeParaAlignState();
    return *kept.m_align;
}

int TLTalOp::ComputeParaAlignState() {
    auto align = [this](TLLine* line) {
        return m_pParaAtts->GetAtOrDefault(line->m_nParaAtt).m_byParaFlags & PA_ALIGNMASK;
    };
    const bool frames = m_pSelection && m_pSelection->GetCount() > 0;
    // Selected frames come before the caret. If frames are selected but none holds text, the
    // defaults at the end answer, whereas ComputeLineSpacing reports mixed in that case.
    if (!frames && HasCaretText(m_pCaret)) {
        if (IsCaretInFormBody(this, 2)) return 0;
        const TLSelectedRange range = GetOrderedSelection(m_pCaret);
        return CommonOverLines(range.fromLine, range.toLine, false, kMixedAlign, align);
    }
    if (frames) {
        TLFrame* frame = FirstSelectedTextKindFrame(m_pSelection);
        // Follows the frame's own line list to its end and looks at the first text frame alone;
        // other selected frames do not make the state mixed.
        if (frame) return CommonOverLines(frame->GetFirstLine(), nullptr, true, kMixedAlign, align);
    }
    return m_pParaAtts->DefaultAtt().m_byParaFlags & PA_ALIGNMASK;
}

// For frames, the first character of the first selected text box or cell answers for the whole
// selection, so this path never reports mixed. A text selection is compared character by
// character.
int TLTalOp::GetCharSpacing() {
    const bool frames = m_pSelection && m_pSelection->GetCount() > 0;
    if (frames) {
        for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
            TLFrame* frame = node->m_pFrame;
            if (!frame || (frame->m_nKind != FRAME_TEXTBOX && frame->m_nKind != FRAME_CELL)) continue;
            TLLine* line = frame->GetFirstLine();
            // An empty or missing line has no node to read, so the index for "none" is looked up
            // instead.
            const WORD index =
                line && line->GetCharCount() ? line->GetNodeAt(0)->attr : WORD(ATTTABLE_NO_INDEX);
            return m_pTextAtts->GetAtOrDefault(index).m_nCharSpace;
        }
    } else if (HasCaretText(m_pCaret)) {
        if (IsCaretInFormBody(this, 2)) return 0;
        if (m_pCaret->m_nState == CARET_SELECTION) {
            // Just this branch is cached, as it walks all the selected characters; the others read
            // a single attribute.
            TLFormatStateCache& kept = ValidFormatStates();
            if (!kept.m_charSpacing) kept.m_charSpacing = SelectionCharSpacing(this);
            // kNoCharacters is cached too but must not reach the caller: a selection without
            // characters falls through to the caret's attribute.
            if (*kept.m_charSpacing != kNoCharacters) return *kept.m_charSpacing;
        }
        return m_pCaret->m_CurrentAtt.m_nCharSpace;
    }
    return m_pTextAtts->DefaultAtt().m_nCharSpace;
}

// Keeps its result in the same cache as the alignment, in an entry of its own.
int TLTalOp::GetLineSpacing() {
    TLFormatStateCache& kept = ValidFormatStates();
    if (!kept.m_lineSpacing) kept.m_lineSpacing = ComputeLineSpacing();
    return *kept.m_lineSpacing;
}

int TLTalOp::ComputeLineSpacing() {
    auto spacing = [this](TLLine* line) {
        return int(m_pParaAtts->GetAtOrDefault(line->m_nParaAtt).m_nLineSpace);
    };
    const bool frames = m_pSelection && m_pSelection->GetCount() > 0;
    if (frames) {
        TLFrame* frame = FirstSelectedTextKindFrame(m_pSelection);
        // When no selected frame holds text, the null first line makes CommonOverLines return the
        // mixed mark.
        return CommonOverLines(frame ? frame->GetFirstLine() : nullptr, nullptr, true,
                               kParaFormatStateMixedSpacing, spacing);
    }
    if (HasCaretText(m_pCaret)) {
        if (IsCaretInFormBody(this, 1)) return 0;
        const TLSelectedRange range = GetOrderedSelection(m_pCaret);
        // With a selection the lines from its start to its end are compared, both included, along
        // the text flow and so across frame borders.
        return CommonOverLines(range.fromLine, range.toLine, false, kParaFormatStateMixedSpacing, spacing);
    }
    return m_pParaAtts->DefaultAtt().m_nLineSpace;
}
