// Dropping dragged text: the checks that keep a drop out of the dragged text, the cut that takes
// the text out for a move (bookmarks reaching outside stay behind, notes go along) or the copy, and
// the insertion at the drop position.
#include <algorithm>
#include <functional>
#include <vector>

#include "editing/clip_insert.h"
#include "editing/relayout_frame.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/drag_source.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_walk.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "objedit/flow_offset.h"
#include "tables/relayout.h"
#include "undo/undo_manager.h"

namespace {

// The same bit as MK_CONTROL in Windows mouse messages. With it set the drop copies, without it
// the text is moved.
const UINT kDropKeyCtrl = 0x0008;

// The span of the line that the selection from (fromLine, fromIndex) to (toLine, toIndex) covers.
void DropSpanOfLine(TLCaret* caret, TLLine* line, TLLine* fromLine, TLLine* toLine, WORD fromIndex,
                    WORD toIndex, WORD* from, WORD* to) {
    // In a column selection each line has a span of its own, so the end indexes passed in are not
    // used.
    if (caret->m_bColumnSel) {
        caret->GetLineSelSpan(line, from, to);
        return;
    }
    *from = line == fromLine ? fromIndex : 0;
    *to = line == toLine ? toIndex : WORD(line->GetCharCount());
}

// Whether the selected text holds a footnote or an endnote reference.
bool SelectionHoldsNoteRefs(TLCaret* caret) {
    // The walk runs forward from the anchor, so the selection must already be normalized, as
    // DropText does before calling.
    TLLine* last = caret->m_pLine;
    for (TLLine* line = caret->m_pAnchorLine; line; line = line->NextInFlow()) {
        if (line == last && caret->m_nIndex == 0) break;
        // The line flags spare a scan of the nodes on lines without note references.
        if (line->GetFlag(LF_FOOTNOTE) || line->GetFlag(LF_ENDNOTE)) {
            WORD from = 0, to = 0;
            DropSpanOfLine(caret, line, caret->m_pAnchorLine, last, caret->m_nAnchorIndex, caret->m_nIndex,
                           &from, &to);
            for (int i = from; i < to; ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (node && node->kind == NODE_NOTE &&
                    (node->flags == NOTE_FOOTNOTE || node->flags == NOTE_ENDNOTE))
                    return true;
            }
        }
        if (line == last) break;
    }
    return false;
}

// Puts the number in the high and the low word: 3 becomes 0x00030003.
DWORD DropBothHalves(WORD number) {
    return DWORD(number) << 16 | number;
}

// The note references of the cut lines and the note lines taken out with them are numbered from 1
// in text order, as a clip's notes are.
void NumberCutNotes(TLLineList* lines, TLLineList* footnoteLines, TLLineList* endnoteLines) {
    // If the cut text refers to footnotes 4 and 5, the map becomes (4, 1) and (5, 2), and the note
    // lines numbered 4 and 5 are then set to 1 and 2. Footnotes and endnotes have separate maps
    // because the same number can occur in both.
    std::vector<std::pair<WORD, WORD>> footnotes, endnotes;  // old number, new number
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (!line->m_pNodes) continue;
        for (INT_PTR i = 0; i < line->m_pNodes->GetSize(); ++i) {
            TLCharNode& node = line->m_pNodes->ElementAt(i);
            if (node.kind != NODE_NOTE) continue;
            if (node.flags == NOTE_FOOTNOTE) {
                footnotes.emplace_back(WORD(node.value), WORD(footnotes.size() + 1));
                node.value = DropBothHalves(footnotes.back().second);
            } else if (node.flags == NOTE_ENDNOTE) {
                endnotes.emplace_back(WORD(node.value), WORD(endnotes.size() + 1));
                // An endnote reference takes the new number in its low word and keeps its high
                // word, whereas a footnote reference has both words replaced.
                node.value = (node.value & 0xFFFF0000) | endnotes.back().second;
            }
        }
    }
    // Each note line is looked up once by its old number. Replacing the numbers pair by pair over
    // the whole list could change a line twice, for example 3 to 2 and then 2 to 1.
    auto renumber = [](TLLineList* notes, const std::vector<std::pair<WORD, WORD>>& map, BYTE mark) {
        if (!notes) return;
        for (TLLine* line = notes->GetFirst(); line; line = notes->GetNext(line)) {
            const auto it = std::find_if(map.begin(), map.end(),
                                         [line](const auto& m) { return m.first == line->m_nNoteNumber; });
            // A note line without a reference in the cut text keeps its number.
            if (it == map.end()) continue;
            line->m_nNoteNumber = it->second;
            if (!line->m_pNodes) continue;
            for (INT_PTR i = 0; i < line->m_pNodes->GetSize(); ++i) {
                TLCharNode& node = line->m_pNodes->ElementAt(i);
                // The mark inside the note's own text carries the number too and has to agree with
                // the reference.
                if (node.kind == NODE_NOTE && node.flags == mark)
                    node.value = mark == NOTE_FOOTNOTE_MARK ? DropBothHalves(it->second)
                                                            : (node.value & 0xFFFF0000) | it->second;
            }
        }
    };
    renumber(footnoteLines, footnotes, NOTE_FOOTNOTE_MARK);
    renumber(endnoteLines, endnotes, NOTE_ENDNOTE_MARK);
}

// Bookmark markers of the cut lines whose partner stayed in the document leave the lines, in text
// order, to go back to where the text was.
void TakeLoneMarkers(TLLineList* lines, TLCharNodeArray* lone, TLCharNodeArray* noteRefs) {
    // Works in two passes, because the partner of a marker may stand on a later line and the ids
    // must be complete before one is judged. With ids 7, 9, 7 both markers of 7 stay in the cut
    // lines, and the single 9 moves to lone. The first pass also copies the note references for
    // RemoveNoteLines.
    std::vector<WORD> ids;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (!line->m_pNodes ||
            !(line->GetFlag(LF_MARKER) || line->GetFlag(LF_FOOTNOTE) || line->GetFlag(LF_ENDNOTE)))
            continue;
        for (INT_PTR i = 0; i < line->m_pNodes->GetSize(); ++i) {
            const TLCharNode& node = line->m_pNodes->ElementAt(i);
            // Markers whose flags are zero are neither counted here nor taken out below.
            if (node.kind == NODE_MARKER && node.flags) ids.push_back(WORD(node.value));
            if (node.kind == NODE_NOTE && (node.flags == NOTE_FOOTNOTE || node.flags == NOTE_ENDNOTE))
                noteRefs->Add(node);
        }
    }
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (!line->m_pNodes || !line->GetFlag(LF_MARKER)) continue;
        for (INT_PTR i = 0; i < line->m_pNodes->GetSize();) {
            // A copy rather than a reference, since the node may be removed from the array in this
            // step.
            const TLCharNode node = line->m_pNodes->ElementAt(i);
            if (node.kind == NODE_MARKER && node.flags &&
                std::count(ids.begin(), ids.end(), WORD(node.value)) < 2) {
                lone->Add(node);
                // The next node moves into index i, so i does not advance on this branch.
                line->m_pNodes->RemoveAt(i);
                line->SetFlag(LF_XPOSVALID, 0);
            } else {
                ++i;
            }
        }
    }
}

}  // namespace

// The range has to run forward from fromLine to toLine. An empty range is refused, and so is a
// drop inside the range or inside a frame anchored in it.
BOOL TLTalOp::IsDropPositionValid(TLLine* fromLine, TLLine* toLine, WORD fromIndex, WORD toIndex,
                                  TLLine* dropLine, WORD dropIndex, BOOL endsAllowed) {
    TLCaret* caret = m_pCaret;
    if (!caret || !fromLine || !toLine || !dropLine) return FALSE;
    if (fromLine == toLine && fromIndex == toIndex) return FALSE;
    // Tested before the walk, which counts both ends as inside. For a selection from 3 to 8 on one
    // line, 3 and 8 are accepted when endsAllowed is set and refused otherwise, while 5 is refused
    // either way.
    if (endsAllowed &&
        ((dropLine == fromLine && dropIndex == fromIndex) || (dropLine == toLine && dropIndex == toIndex)))
        return TRUE;
    for (TLLine* line = fromLine; line; line = line->NextInFlow()) {
        WORD from = 0, to = 0;
        DropSpanOfLine(caret, line, fromLine, toLine, fromIndex, toIndex, &from, &to);
        if (line == dropLine && dropIndex >= from && dropIndex <= to) return FALSE;
        if (line->MayContainAnchors()) {
            for (int i = from; i < to; ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (!node || !node->IsFrameAnchor()) continue;
                // A frame anchored in the dragged text belongs to what is dragged, so a drop
                // within it would put the text inside itself.
                TLFrame* frame = m_pDoc ? m_pDoc->FindAnchoredFrame(node->value) : nullptr;
                if (frame && IsLineInFrameTree(m_pDoc, frame, dropLine)) return FALSE;
            }
        }
        if (line == toLine) break;
    }
    return TRUE;
}

// Expects a normalized selection and returns a clip that the caller must delete. When the cut
// fails, the selection is set up again and null is returned. After a successful cut the caret
// stands where the text was, behind any bookmark markers put back there.
TLClipData* TLTalOp::CutSelectionForMove() {
    TLCaret* caret = m_pCaret;
    CTalDoc* doc = m_pDoc;
    if (!caret || !doc || caret->m_nState != CARET_SELECTION || !caret->m_pAnchorLine || !caret->m_pLine)
        return nullptr;
    // Both ends are copied first, since moving the caret overwrites the position it holds.
    TLLine* source = caret->m_pAnchorLine;
    const WORD sourceIndex = caret->m_nAnchorIndex;
    TLLine* last = caret->m_pLine;
    const WORD lastIndex = caret->m_nIndex;
    TLLineList* lines = new TLLineList;
    // The caret leaves the text before it goes.
    caret->SetPosition(source, sourceIndex, CARET_SHOWN, FALSE, FALSE);
    if (!CutTextRangeToLines(source, last, sourceIndex, lastIndex, lines)) {
        caret->SetAnchor(source, sourceIndex);
        caret->SetPosition(last, lastIndex, CARET_SELECTION, FALSE, FALSE);
        delete lines;
        return nullptr;
    }
    // The cut lines are pieces of paragraphs: only a line feed ends one.
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        line->SetFlag(LF_PARAPOS, 0);
        const TLCharNode* end = line->GetLastNode();
        if (end && end->kind == NODE_CHAR && end->GetCode() == CODE_LINEEND) line->SetParaEnd(TRUE);
    }
    TLCharNodeArray lone, noteRefs;
    TakeLoneMarkers(lines, &lone, &noteRefs);
    if (lone.GetSize()) {
        // The lone markers go in where the text was cut. LF_MARKER has to be set with them,
        // because scans such as TakeLoneMarkers skip lines without it, and the stored x positions
        // no longer fit the line.
        source->EnsureNodes()->InsertAt(sourceIndex, &lone);
        source->SetFlag(LF_MARKER, 1);
        source->SetFlag(LF_DIRTY, 1);
        source->SetFlag(LF_XPOSVALID, 0);
    }
    TLLineList* footnoteLines = nullptr;
    TLLineList* endnoteLines = nullptr;
    if (noteRefs.GetSize()) {
        footnoteLines = new TLLineList;
        endnoteLines = new TLLineList;
        WORD firstFootnote = 0, firstEndnote = 0;
        DWORD value = 0;
        RemoveNoteLines(doc, &noteRefs, &firstFootnote, &value, &firstEndnote, footnoteLines, endnoteLines);
        // Zero means that no footnote number was reported. Otherwise renumbering is needed only if
        // notes remain at or above it: with 2 and 3 taken out of five, three remain and the old 4
        // and 5 move up; with 4 and 5 taken out, three remain and nothing changes.
        if (firstFootnote && doc->GetFootnoteCount() >= firstFootnote)
            RenumberFootnotesFrom(source, nullptr, sourceIndex, firstFootnote, 0);
        if (firstEndnote && doc->GetEndnoteCount() >= firstEndnote)
            RenumberEndnotesFrom(source, nullptr, sourceIndex, firstEndnote);
        // Not just the source line but the rest of its flow is marked for layout, since the notes
        // taken out may have stood below any of these lines.
        for (TLLine* line = source; line; line = line->NextInFlow()) {
            line->m_nY = 0;
            line->SetFlag(LF_DIRTY, 1);
        }
        // Has to follow RemoveNoteLines, which fills the two lists, and matches their lines to the
        // references by the old numbers.
        NumberCutNotes(lines, footnoteLines, endnoteLines);
        // The loop runs over references, so setting notes to null clears the outer variables. With
        // copies, the clip below would receive pointers to deleted lists.
        for (TLLineList*& notes : {std::ref(footnoteLines), std::ref(endnoteLines)}) {
            if (notes->IsEmpty()) {
                delete notes;
                notes = nullptr;
            }
        }
    }
    TLClipData* clip = new TLClipData(CLIP_TEXT, nullptr, nullptr, nullptr, nullptr, lines, footnoteLines,
                                      endnoteLines, nullptr, nullptr, nullptr, nullptr, nullptr);
    clip->m_nCopyMode = CLIP_MODE_MOVE;
    // Steps over the markers put back: a cut at index 5 that left two of them puts the caret at 7.
    caret->SetPosition(source, WORD(sourceIndex + lone.GetSize()), CARET_SHOWN, FALSE, FALSE);
    doc->SetModifiedFlag(TRUE);
    return clip;
}

// Returns null when there is no selection or the copy fails; otherwise the caller owns the clip.
TLClipData* TLTalOp::CopySelectionForDrop() {
    TLCaret* caret = m_pCaret;
    if (!caret || caret->m_nState != CARET_SELECTION) return nullptr;
    TLClipData* clip = new TLClipData;
    if (!clip->CopySelection(caret)) {
        delete clip;
        return nullptr;
    }
    return clip;
}

// Returns 1 if the content was inserted and 0 if the drop was refused or failed. For text, both
// ends and the drop place are settled before the cut, because the cut and the layout after it can
// change the lines they refer to.
int TLTalOp::DropText(HDC, UINT* keyFlags, BOOL text, TLUndoTextMove* record) {
    CTalDoc* doc = m_pDoc;
    TLCaret* caret = m_pCaret;
    if (!doc || !caret) return 0;
    if ((doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) {
        ForgetDropPosition();
        return 0;
    }
    WORD dropIndex = 0;
    BOOL shown = FALSE;
    TLLine* dropLine = GetDropPosition(&dropIndex, &shown);
    // The remembered line is checked before it is used, as the text may have changed since the
    // position was stored.
    if (dropLine && !TLPosition(dropLine, dropIndex).IsValid()) {
        ForgetDropPosition();
        return 0;
    }
    if (!dropLine || !shown) return 0;
    HideDropCaret();
    TLFrame* dropFrame = dropLine->m_pOwner ? dropLine->GetFrame() : nullptr;
    if (!dropFrame) return 0;
    const BOOL copy = keyFlags && (*keyFlags & kDropKeyCtrl);
    if (!text) return DropInlineFrame(copy, record);

    if (caret->m_nState != CARET_SELECTION || !caret->m_pAnchorLine || !caret->m_pLine) return 0;
    caret->NormalizeSelection();
    TLLine* fromLine = caret->m_pAnchorLine;
    TLLine* toLine = caret->m_pLine;
    const WORD fromIndex = caret->m_nAnchorIndex;
    const WORD toIndex = caret->m_nIndex;
    // Text with note references can be moved only into body text that is not itself part of a
    // note. A copy is not held to this.
    const BOOL bodyTarget = dropFrame->m_nKind == FRAME_BODY && dropLine->m_nNoteNumber == 0;
    if ((!copy && !bodyTarget && SelectionHoldsNoteRefs(caret)) ||
        !IsDropPositionValid(fromLine, toLine, fromIndex, toIndex, dropLine, dropIndex, copy)) {
        // Refused: the caret goes where the pen let go, nothing moves.
        if (!record) caret->UpdateMS();
        caret->SetPosition(dropLine, dropIndex, CARET_SHOWN, TRUE, TRUE);
        caret->Show();
        ForgetDropPosition();
        return 0;
    }
    TLPosition drop(dropLine, dropIndex);
    drop.SkipFieldMarks();

    // Where the drop lands is counted in the flow, so that it holds across the cut and the layout of
    // the place the text left.
    TLLine* sourceFlow = TLLine::GetFirstLineOfFlow(fromLine);
    const bool sameFlow = TLLine::GetFirstLineOfFlow(drop.m_pLine) == sourceFlow;
    // Taken before the cut, while toLine and toIndex still describe the text in the flow.
    const DWORD toOffset = TextFlowOffset(toLine, toIndex);
    DWORD dropOffset = sameFlow ? TextFlowOffset(drop.m_pLine, drop.m_nIndex) : 0;

    // A drop redone from the history has no highlight on the screen to erase.
    const bool drawn = record == nullptr;
    if (drawn) caret->UpdateMS();
    TLClipData* clip = copy ? CopySelectionForDrop() : CutSelectionForMove();
    if (!clip) {
        // The highlight was erased before the attempt, so it is inverted again if the selection
        // still stands.
        if (drawn && caret->m_nState == CARET_SELECTION) caret->UpdateMS();
        ForgetDropPosition();
        return 0;
    }
    clip->m_nSourceDoc = doc->m_nSerialNo;
    if (!copy) {
        // The cut text, less the bookmark ends that stayed where it was, no longer stands before a
        // later drop.
        DWORD kept = 0;
        for (TLLine* l = clip->m_pLines->GetFirst(); l; l = clip->m_pLines->GetNext(l))
            kept += l->GetCharCount();
        // With text from 10 to 20 moved to 30 and one bookmark marker left behind, kept is 9 and
        // the drop offset becomes 21. A drop before the dragged text keeps its offset.
        if (sameFlow && dropOffset >= toOffset) dropOffset -= kept;
        // The cut may have taken the last line out of the document. Without an owner it cannot
        // bound the layout, and fromLine is used for both ends.
        RelayoutFrame(doc, fromLine, toLine->m_pOwner ? toLine : fromLine, CELL_FIT_REMOVED, 0, nullptr);
        // The drop is found again from its offset, as the layout may have moved the text to other
        // lines.
        if (sameFlow) TextFlowPosition(TLLine::GetFirstLineOfFlow(caret->m_pLine), dropOffset, &drop);
    }
    // InsertDroppedClip is given no position, so the adjusted one is stored first.
    SetDropPosition(drop.m_pLine, drop.m_nIndex);
    const BOOL inserted = InsertDroppedClip(clip, TRUE, copy, record);
    // A move that could not be inserted has already taken its text out and must put it back. A
    // failed copy has nothing to restore.
    if (!inserted && !copy) PutDroppedClipBack(clip);
    if (clip->m_pFootnoteLines || clip->m_pEndnoteLines) doc->UpdateAllViews(nullptr, 0, nullptr);
    caret->LoadCurrentAtt();
    // The column flag must not outlive the dragged block, or the next selection would be measured
    // by column spans.
    if (caret->m_bColumnSel) {
        caret->m_bColumnSel = FALSE;
        caret->SetPosition(caret->m_pLine, caret->m_nIndex, CARET_SHOWN, FALSE, FALSE);
        caret->Show();
    }
    // The clip is deleted here whether or not the insertion succeeded, so its lines must not be
    // used after this.
    delete clip;
    ForgetDropPosition();
    return inserted ? 1 : 0;
}
