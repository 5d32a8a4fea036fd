// Changing the paragraph attribute of whole paragraphs, with the character and word spacing their
// characters carry: at the caret's paragraphs (recorded for undo), in the selected frames, or as the
// document's defaults.
#include "editing/para_format_target.h"
#include "editing/relayout_frame.h"
#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/base/open_flags.h"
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
#include "platform/afx/wait_cursor.h"
#include "platform/win/scoped_override.h"
#include "tables/relayout.h"
#include "undo/att_undo.h"
#include "undo/undo_manager.h"

namespace {

// The stored value (step 0), or the target's own one point up (1) or down (any other step).
short Stepped(short own, short value, BYTE step) {
    // With step 0 the given value replaces the old one; otherwise it is ignored and the target's
    // own value moves by 20. An own value of 100 becomes 120 with step 1 and 80 with step 2.
    if (step == 0) return value;
    return short(step == 1 ? own + 20 : own - 20);
}

// Maps attribute indices a run at a time: equal neighbours cost one lookup.
template <class Map>
struct RunCache {
    explicit RunCache(Map map) : m_map(map) {}
    WORD operator()(WORD old) {
        // Just the last pair is remembered, so the indices 5, 5, 7, 5 cost three lookups. m_valid
        // is needed because m_old starts as 0, which is also a possible index: without it a first
        // index of 0 would come back unmapped.
        if (!m_valid || old != m_old) {
            m_old = old;
            m_new = m_map(old);
            m_valid = true;
        }
        return m_new;
    }
    // The lambdas given here capture by reference, so a cache must not outlive the method that
    // builds it.
    Map m_map;
    bool m_valid = false;
    WORD m_old = 0;
    WORD m_new = 0;
};

// Adds the record, or clears the history when it could not be built.
void ParaFormatPushRecord(TLUndoManager* manager, int code, TLUndoRecord* record) {
    // Older records describe the text before a change that could not be recorded. Undoing them
    // over that gap would work on text they do not match, so the history goes.
    if (!record) {
        manager->Reset();
    } else if (!manager->AddUndo(code, record)) {
        // A record that AddUndo refuses still belongs to this function; an accepted one must not
        // be touched again.
        delete record;
    }
}

}  // namespace

// `out` and `source` may be the same object, as they are for the caret's attribute: each field is
// read before it is written. Stepping starts from the source's own spacing, so characters with
// different spacing keep their difference.
void TLTalOp::ApplySpacingChange(TLTextAtt* out, const TLTextAtt* source, const TLParaAttChange* change,
                                 BYTE step) {
    *out = *source;
    if (change->m_dwMask & PAM_CHARSPACE)
        out->m_nCharSpace = Stepped(source->m_nCharSpace, change->m_nCharSpace, step);
    if (change->m_dwMask & PAM_WORDSPACE)
        out->m_nWordSpace = Stepped(source->m_nWordSpace, change->m_nWordSpace, step);
}

// Lines share attributes by index, so the entry is copied, changed and looked up again; lines
// outside the change keep the old entry. The indent is then held to the left edge: with a left of
// 200, an indent of -300 becomes -200.
WORD TLTalOp::MapParaAttIndex(const TLParaAttChange* change, WORD oldIndex, BYTE step) {
    TLParaAtt att = m_pParaAtts->GetAtOrDefault(oldIndex);
    const TLParaAtt& src = change->m_att;
    const DWORD mask = change->m_dwMask;
    // ApplyMasked works on a change record, so the attribute travels through one. The character
    // and word spacing bits are masked out because ApplySpacingChange handles them on the
    // characters.
    TLParaAttChange merged{};
    merged.m_att = att;
    // The line spacing goes by step; the other fields are copied as they are.
    TLParaAtt::ApplyMasked(&merged, change, mask & ~DWORD(PAM_LINESPACE | PAM_SPACING));
    att = merged.m_att;
    if (mask & PAM_LINESPACE) att.m_nLineSpace = Stepped(att.m_nLineSpace, src.m_nLineSpace, step);
    // A hanging first line never starts left of the paragraph's edge.
    if (att.m_nIndent < -att.m_nLeft) att.m_nIndent = short(-att.m_nLeft);
    return m_pParaAtts->FindOrAdd(&att);
}

// Selected frames take the change before the caret does. Without them it goes to the caret's
// paragraphs, or, when the caret is off, to the document's defaults.
void TLTalOp::ApplyParaAtt(const TLParaAttChange* change, BOOL, BYTE step) {
    if (!change || !m_pDoc || !m_pCaret || !m_pSelection || !m_pParaAtts || !m_pTextAtts) return;
    if ((m_pDoc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    // A change that names no known field ends here, so the document is not marked as modified for
    // nothing.
    if (!(change->m_dwMask & PAM_ALL)) return;
    CWaitCursor wait;
    if (m_pSelection->GetCount() == 0) {
        if (m_pCaret->m_nState == CARET_SHOWN || m_pCaret->m_nState == CARET_SELECTION) {
            ApplyParaAttToCaretParagraphs(change, step);
        } else if (m_pCaret->m_nState == CARET_OFF) {
            *m_pDoc->GetDefaultParaAtt() = change->m_att;
            // The defaults take the whole record, whatever its mask and step say. A caller must
            // therefore fill every field first, as the setters below do through GetCurrentParaAtt.
            TLTextAtt* text = m_pDoc->GetDefaultTextAtt();
            text->m_nCharSpace = change->m_nCharSpace;
            text->m_nWordSpace = change->m_nWordSpace;
        }
    } else {
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
        ApplyParaAttToFrames(change, step);
        // The new layout can change what the frames cover, so they are invalidated again after it
        // as well as before.
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
    }
    m_pDoc->SetModifiedFlag(TRUE);
}

// Works in a fixed order: settle the range, change the characters' spacing, change the lines'
// paragraph attribute, lay out, then bring the caret back. Each undo record is built before the
// step that overwrites what it keeps.
void TLTalOp::ApplyParaAttToCaretParagraphs(const TLParaAttChange* change, BYTE step) {
    TLCaret* caret = m_pCaret;
    const BYTE state = caret->m_nState;
    if (!caret->m_pLine || (state != CARET_SHOWN && state != CARET_SELECTION)) return;
    if (state == CARET_SELECTION) {
        caret->UpdateMS();
    } else {
        caret->Hide();
        // The anchor is put on the caret, so that an anchor left from earlier cannot widen the
        // range read next.
        caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
    }
    const TLSelectedRange range = GetOrderedSelection(caret);
    // A paragraph attribute belongs to whole paragraphs, so the range grows to their first and
    // last lines even when a few characters are selected.
    TLLine* first = TLLine::GetParaFirstLine(range.fromLine);
    TLLine* last = TLLine::GetParaLastLine(range.toLine);
    if (!first || !last) return;
    const DWORD mask = change->m_dwMask;
    TLUndoManager* manager = m_pDoc->m_pUndoManager.get();
    const bool recording = manager && manager->IsRecording(TRUE);

    if (mask & PAM_SPACING) {
        // The characters' spacing is kept first, so that undo gives it back.
        if (recording) {
            // The record must cover all characters that `spread` will change. An ordinary
            // selection is kept from its exact start to its exact end. A plain caret changes whole
            // paragraphs, and a column selection takes a piece of each line, so both are kept as
            // full lines from index 0 to the last line's character count.
            TLLine* startLine = state == CARET_SHOWN || caret->m_bColumnSel ? first : range.fromLine;
            TLLine* endLine = state == CARET_SHOWN || caret->m_bColumnSel ? last : range.toLine;
            const WORD startIndex =
                startLine == range.fromLine && state == CARET_SELECTION && !caret->m_bColumnSel
                    ? range.fromIndex
                    : 0;
            const WORD endIndex = endLine == range.toLine && state == CARET_SELECTION && !caret->m_bColumnSel
                                      ? range.toIndex
                                      : WORD(endLine->GetCharCount());
            ParaFormatPushRecord(
                manager, UNDO_CHAR_ATT,
                TLUndoManager::MakeCharAttRecord(m_pDoc, startLine, endLine, startIndex, endIndex));
        }
        RunCache spaced([&](WORD old) {
            TLTextAtt att;
            ApplySpacingChange(&att, &m_pTextAtts->GetAtOrDefault(old), change, step);
            return m_pTextAtts->FindOrAdd(&att);
        });
        auto spread = [&](TLLine* line, WORD from, WORD to) {
            // A line without nodes has no characters to change.
            if (!line->m_pNodes) return;
            // The second bound stops at the line's real end when the span reaches past it.
            for (WORD i = from; i < to && i < line->GetCharCount(); ++i) {
                TLCharNode* node = line->GetNodeAt(i);
                node->attr = spaced(node->attr);
            }
            line->SetFlag(LF_DIRTY, 1);
        };
        if (state == CARET_SHOWN) {
            // The caret's own attribute changes too, so that text typed next has the same spacing
            // as the paragraph around it.
            ApplySpacingChange(&caret->m_CurrentAtt, &caret->m_CurrentAtt, change, step);
            for (TLLine* line = first; line; line = line == last ? nullptr : line->NextInFlow())
                spread(line, 0, WORD(line->GetCharCount()));
        } else {
            // With a selection the spacing goes to the selected characters alone, while the
            // paragraph attribute below still goes to the full paragraphs.
            ForEachSelectedSpan(caret, range, spread);
        }
    }

    // A pure spacing change, such as the one from SetCharSpacing, skips this block and so adds no
    // paragraph record.
    if (mask & PAM_ALL & ~DWORD(PAM_SPACING)) {
        if (recording) {
            // The record ends at the index of the last character: 12 characters give 11, and an
            // empty line gives 0 instead of -1.
            const int count = last->GetCharCount();
            ParaFormatPushRecord(
                manager, UNDO_PARA_ATT,
                TLUndoManager::MakeParaAttRecord(m_pDoc, first, last, 0, WORD(count > 0 ? count - 1 : 0)));
        }
        RunCache mapped([&](WORD old) { return MapParaAttIndex(change, old, step); });
        for (TLLine* line = first; line; line = line == last ? nullptr : line->NextInFlow()) {
            line->m_nParaAtt = mapped(line->m_nParaAtt);
            line->SetFlag(LF_DIRTY, 1);
        }
    }

    // Vertical spacing moves the line after the paragraphs too.
    TLLine* relayoutLast = last;
    // The following line must be both flagged and inside the range given to RelayoutFrame.
    if ((mask & PAM_VERTICAL) && last->NextInFlow()) {
        relayoutLast = last->NextInFlow();
        relayoutLast->SetFlag(LF_DIRTY, 1);
    }
    // Cell text gets no layout here while tables are being imported; ApplyParaAttToFrames makes
    // the same exception.
    TLFrame* frame = first->GetFrame();
    if (!(frame && frame->m_nKind == FRAME_CELL && g_bImportingTables))
        RelayoutFrame(m_pDoc, first, relayoutLast, 0, RR_MOVED, m_pView);

    // A column selection is not kept after the layout: its flag is cleared and the caret stands at
    // the anchor as a plain caret. An ordinary selection stays.
    if (state == CARET_SELECTION && caret->m_bColumnSel) {
        caret->m_bColumnSel = FALSE;
        caret->SetPosition(caret->m_pAnchorLine, caret->m_nAnchorIndex, CARET_SHOWN, TRUE, FALSE);
        caret->Show();
    } else if (state == CARET_SELECTION) {
        caret->UpdateMS();
    } else {
        caret->Show();
    }
}

// Runs over the selection twice: first all attributes are changed, then the frames are laid out.
// Unlike the caret's path it changes all characters of the lines it visits and builds no undo
// record.
void TLTalOp::ApplyParaAttToFrames(const TLParaAttChange* change, BYTE step) {
    const DWORD mask = change->m_dwMask;
    RunCache mapped([&](WORD old) { return MapParaAttIndex(change, old, step); });
    RunCache spaced([&](WORD old) {
        TLTextAtt att;
        ApplySpacingChange(&att, &m_pTextAtts->GetAtOrDefault(old), change, step);
        return m_pTextAtts->FindOrAdd(&att);
    });
    bool changed = false;
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        // A frame whose content cannot be had is passed over; the others still change.
        if (!frame || !frame->EnsureContent() || !IsTextFrameKind(frame)) continue;
        // A frame without lines has nothing to change and does not count, so a selection of empty
        // frames leaves the undo history alone.
        changed = changed || frame->GetFirstLine() != nullptr;
        for (TLLine* line = frame->GetFirstLine(); line; line = line->NextInFlow()) {
            if (mask & PAM_ALL & ~DWORD(PAM_SPACING)) line->m_nParaAtt = mapped(line->m_nParaAtt);
            if ((mask & PAM_SPACING) && line->m_pNodes) {
                for (int i = 0; i < line->GetCharCount(); ++i) {
                    TLCharNode* n = line->GetNodeAt(i);
                    n->attr = spaced(n->attr);
                }
            }
            line->SetFlag(LF_DIRTY, 1);
        }
    }
    // As with characters: frame text changed without a record leaves no history before it, unless
    // recording is off, which leaves the history alone.
    TLUndoManager* manager = m_pDoc->m_pUndoManager.get();
    if (changed && manager && manager->IsRecording(TRUE)) manager->Reset();

    // Every changed text frame is laid out again as one bulk edit; cell text by the table layout.
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        // The kind is tested again because the first pass skipped other frames without taking them
        // out of the selection.
        TLLine* first = frame && IsTextFrameKind(frame) ? frame->GetFirstLine() : nullptr;
        if (!first) continue;
        if (frame->m_nKind == FRAME_CELL) {
            if (!g_bImportingTables)
                RelayoutCellFrame(m_pDoc, frame, first, nullptr, CELL_FIT_BOTH, 0, nullptr);
        } else {
            TE::Reformat(m_pDoc, first, nullptr);
        }
        TLLayout::InvalidateFrame(m_pDoc, frame);
    }
}

void TLTalOp::SetParaAlign(BYTE align) {
    // A larger value could reach bits outside the alignment mask and change other paragraph flags
    // when it is merged in below.
    if (align > PA_DISTRIBUTEALL) return;
    TLParaAttChange change;
    // Fills the fields this command does not set with the current values, which matters when the
    // change goes to the document's defaults. The mask set below keeps those fields from being
    // applied to text.
    GetCurrentParaAtt(&change, FALSE);
    change.m_att.m_byParaFlags = BYTE((change.m_att.m_byParaFlags & ~PA_ALIGNMASK) | align);
    change.m_dwMask = PAM_ALIGN;
    ApplyParaAtt(&change, FALSE, 0);
}

// For text, `spacing` counts with step 0 alone; any other step moves each line from its own
// spacing, so lines of 200 and 300 become 220 and 320 with step 1.
void TLTalOp::SetLineSpacing(short spacing, BYTE step) {
    TLParaAttChange change;
    GetCurrentParaAtt(&change, FALSE);
    change.m_att.m_nLineSpace = spacing;
    change.m_dwMask = PAM_LINESPACE;
    ApplyParaAtt(&change, FALSE, step);
}

// One value serves both character and word spacing. With a step, each of the two moves from its
// own old value, so they need not end up equal.
void TLTalOp::SetCharSpacing(short spacing, BYTE step) {
    TLParaAttChange change;
    GetCurrentParaAtt(&change, FALSE);
    change.m_nCharSpace = spacing;
    change.m_nWordSpace = spacing;
    change.m_dwMask = PAM_SPACING;
    ApplyParaAtt(&change, FALSE, step);
}
