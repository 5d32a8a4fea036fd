// Blocks of text: cutting a range into lines, deleting it with what hangs on it, inserting lines
// and strings at the caret.
#include "editing/cell_block_clear.h"
#include "editing/relayout_frame.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_primitives.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "res/string_ids.h"
#include "tables/table_op.h"
#include "undo/held_objects.h"
#include "undo/undo_manager.h"

namespace {

constexpr int kErrInsertEmptyLine = 1207;
constexpr int kErrInsertBeyondLine = 1208;

// A copy of the line holding only its nodes [from, to), to be laid out again.
TLLine* CopyLinePart(const TLLine* line, int from, int to) {
    TLLine* part = new TLLine(*line);
    TLCharNodeArray* nodes = part->EnsureNodes();
    const int count = int(nodes->GetSize());
    if (to < count) nodes->RemoveAt(to, count - to);
    if (from > 0) nodes->RemoveAt(0, from);
    part->m_XPos.RemoveAll();
    part->SetFlag(LF_XPOSVALID, 0);
    part->SetFlag(LF_DIRTY, 1);
    return part;
}

void RemoveNodes(TLLine* line, int from, int to) {
    if (to > from) line->m_pNodes->RemoveAt(from, to - from);
    line->m_XPos.RemoveAll();
    line->SetFlag(LF_XPOSVALID, 0);
    line->SetFlag(LF_DIRTY, 1);
}

bool TextBlocksEndsWithLineFeed(const TLLine* line) {
    const TLCharNode* last = line->GetLastNode();
    return last && TLCharNodeArray::IsPlainNode(last) && last->GetCode() == CODE_LINEEND;
}

// The paragraph bits as the typesetter derives them, so that positions counted by paragraphs are
// right before the text is laid out: a line feed ends a paragraph, a line after an end starts one.
// Covers first..last and the line after last.
void SetParaBits(TLLine* first, TLLine* last) {
    TLLine* stop = last && last->NextInFlow() ? last->NextInFlow() : last;
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        TLLine* prev = line->PrevInFlow();
        BYTE pos = (!prev || prev->IsParaEnd()) ? 1 : 0;
        if (TextBlocksEndsWithLineFeed(line)) pos |= 2;
        line->SetFlag(LF_PARAPOS, pos);
        if (line == stop) break;
    }
}

// Whether to follows from (or is from) along the text flow.

TLCaret* CaretOf(const TLTalOp* op) {
    if (op->m_pCaret) return op->m_pCaret;
    return op->m_pDoc ? op->m_pDoc->m_pCaret.get() : nullptr;
}

// The attribute of the node before the caret, else of the line's first node, else 0.
WORD CaretAttribute(const TLCaret* caret) {
    const TLLine* line = caret->m_pLine;
    if (!line || !line->GetCharCount()) return 0;
    const int at = caret->m_nIndex > 0 ? caret->m_nIndex - 1 : 0;
    return line->GetNodeAt(at < line->GetCharCount() ? at : line->GetCharCount() - 1)->attr;
}

}  // namespace

int TLTalOp::CutTextRangeToLines(TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex, TLLineList* dest) {
    if (!from || !to || !dest) return 0;
    if (from == to) {
        if (fromIndex >= toIndex || toIndex > from->GetCharCount()) return 0;
        dest->AddTail(CopyLinePart(from, fromIndex, toIndex));
        RemoveNodes(from, fromIndex, toIndex);
        return 1;
    }
    // The whole range is checked first: a failed cut leaves the text as it was.
    if (fromIndex > from->GetCharCount() || toIndex > to->GetCharCount() || !from->LeadsTo(to)) return 0;
    const int fromCount = from->GetCharCount();
    if (fromIndex < fromCount) {
        dest->AddTail(CopyLinePart(from, fromIndex, fromCount));
        RemoveNodes(from, fromIndex, fromCount);
    }
    for (TLLine* line = from->NextInFlow(); line != to;) {
        TLLine* next = line->NextInFlow();
        TLLineList* owner = line->m_pOwner;
        owner->Remove(line);
        // A body frame whose every line goes keeps no empty list, as one the flow empties (a page
        // that stays for a note area or an object is saved the same either way).
        TLFrame* frame = owner->m_pOwnerFrame;
        if (owner->IsEmpty() && frame && frame->m_nKind == FRAME_BODY) frame->SetLineList(nullptr);
        line->m_nY = 0;
        line->SetFlag(LF_DIRTY, 1);
        line->SetFlag(LF_XPOSVALID, 0);
        dest->AddTail(line);
        line = next;
    }
    if (toIndex > 0) {
        dest->AddTail(CopyLinePart(to, 0, toIndex));
        RemoveNodes(to, 0, toIndex);
    }
    SetParaBits(from, to);
    return 1;
}

int TLTalOp::DeleteTextBlock(CTalDoc* doc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex) {
    if (!doc || !from || !to) return 0;
    // Unrecorded, the deletion moves text that records of the history point at.
    if (TLUndoManager* manager = doc->m_pUndoManager.get()) manager->Reset();
    TLLineList cut;
    if (!CutTextRangeToLines(from, to, fromIndex, toIndex, &cut)) return 0;
    TLCharNodeArray markers, notes, anchors;
    CollectSpecialNodesInLines(doc, &cut, &markers, &notes, &anchors);
    if (anchors.GetSize()) {
        TLHeldFrames frames;  // deleted with it
        frames.Take(doc, &anchors);
    }
    if (markers.GetSize()) {
        TLHeldBookmarks enclosed;  // deleted with it
        enclosed.Take(doc, &markers);
        if (markers.GetSize()) {
            from->EnsureNodes()->InsertAt(fromIndex, &markers);
            from->SetFlag(LF_DIRTY, 1);
        }
    }
    if (notes.GetSize()) {
        WORD firstFootnote = 0, firstEndnote = 0;
        DWORD value = 0;
        RemoveNoteLines(doc, &notes, &firstFootnote, &value, &firstEndnote, nullptr, nullptr);
        TLCaret* caret = doc->m_pCaret.get();
        if (firstFootnote) {
            if (doc->GetFootnoteCount() >= firstFootnote) {
                RenumberFootnotesFrom(from, nullptr, fromIndex, firstFootnote, 0);
                for (TLLine* line = from; line; line = line->NextInFlow()) {
                    line->m_nY = 0;
                    line->SetFlag(LF_DIRTY, 1);
                    if (line->GetFlag(LF_FOOTNOTE)) break;
                }
            } else if (caret) {
                caret->m_nPendingFootnote = WORD(firstFootnote - 1);
            }
        }
        if (firstEndnote) {
            if (doc->GetEndnoteCount() >= firstEndnote)
                RenumberEndnotesFrom(from, nullptr, fromIndex, firstEndnote);
            if (caret) caret->m_nPendingEndnote = WORD(firstEndnote - 1);
        }
    }
    doc->SetModifiedFlag(TRUE);
    return 1;
}

int TLTalOp::InsertLineList(TLLineList* lines, BOOL relayout, int, int mode) {
    TLCaret* caret = CaretOf(this);
    if (!m_pDoc || !lines || lines->IsEmpty() || !caret || caret->m_nState != CARET_SHOWN || !caret->m_pLine)
        return 0;
    caret->Hide();
    TLLine* line = caret->m_pLine;
    const WORD index = caret->m_nIndex;
    TLLine* first = line;
    TLLine* last = line;
    if (lines->GetCount() == 1) {
        TLLine* src = lines->GetFirst();
        if (!src->GetCharCount()) {
            g_ErrorReporter.ShowUnexpectedError(kErrInsertEmptyLine);
            return 0;
        }
        if (line->GetCharCount() < index) {
            g_ErrorReporter.ShowUnexpectedError(kErrInsertBeyondLine);
            return 0;
        }
        const int count = src->GetCharCount();
        line->EnsureNodes()->InsertAt(index, src->m_pNodes);
        src->m_pNodes->RemoveAll();
        line->SetFlag(LF_DIRTY, 1);
        SetParaBits(line, line);
        caret->SetPosition(line, WORD(index + count), CARET_SHOWN, FALSE, TRUE);
    } else {
        if (line->GetCharCount() < index) {
            g_ErrorReporter.ShowUnexpectedError(kErrInsertBeyondLine);
            return 0;
        }
        TLLine* newFirst = lines->GetFirst();
        TLLine* newLast = lines->GetLast();
        for (TLLine* l = newFirst; l; l = lines->GetNext(l)) {
            l->m_nParaAtt = line->m_nParaAtt;
            l->m_nStyleId = line->m_nStyleId;
            l->m_nNoteNumber = line->m_nNoteNumber;
            l->SetFlag(LF_DIRTY, 1);
        }
        line->m_pOwner->InsertListAt(line, index, lines);
        line->SetFlag(LF_DIRTY, 1);
        if (index == 0) {
            first = newFirst;
            SetParaBits(newFirst, line);
        } else {
            last = newLast;
            SetParaBits(line, newLast);
        }
        caret->SetPosition(newLast, WORD(newLast->GetCharCount()), CARET_SHOWN, FALSE, TRUE);
    }
    if (relayout) {
        RelayoutFrame(m_pDoc, first, last, 1, mode, m_pView);
        caret->Show();
        ScrollToCaret(caret->m_pLine, caret->m_nIndex, mode);
    }
    m_pDoc->SetModifiedFlag(TRUE);
    return 1;
}

namespace {

// Text pasted over a cell block replaces the block's text: its cells are emptied (one undoable
// change) and the caret goes into its first cell.
void PasteOverCellBlock(TLTalOp* op) {
    TLTableOP* tables = op->m_pDoc->m_pTableOP.get();
    if (!tables || !tables->HasCurrentTable() || !tables->m_bBlock) return;
    tables->m_pOwner = op;
    const int top = tables->m_Block[0], left = tables->m_Block[1];
    ClearCellBlockRecorded(tables);
    tables->SetCaretToCell(top, left);
}

}  // namespace

void TLTalOp::DoInsertString(const char* text, int length, BOOL undo) {
    if (!text || !*text || length <= 0 || !m_pDoc) return;
    // An import builds its document through here whatever the document's flags say.
    if (!g_bImporting && (m_pDoc->m_dwFlags & DOC_READ_ONLY)) return;
    TLCaret* caret = CaretOf(this);
    if (!caret) return;
    if (caret->m_nState != CARET_SHOWN && caret->m_nState != CARET_SELECTION) PasteOverCellBlock(this);
    if (caret->m_nState != CARET_SHOWN && caret->m_nState != CARET_SELECTION) {
        m_nMode = MODE_TEXT;
        DeselectAll();
        m_nPrevTool = m_nTool;
        m_nTool = 0;
        // The caret the text had before frames were selected; without one, the document's end.
        caret->RestoreAfterLayout();
        if (caret->m_nState != CARET_SHOWN)
            if (TLLine* last = GetDocumentLastLine(m_pDoc)) {
                const int count = last->GetCharCount();
                caret->SetPosition(last, WORD(count > 0 ? count - 1 : 0), CARET_SHOWN, FALSE, FALSE);
            }
        if (caret->m_nState != CARET_SHOWN) {
            g_ErrorReporter.MessageBoxF(IDS_ERR_NO_INPUT_POSITION);
            return;
        }
    }
    TLUndoManager* manager = m_pDoc->m_pUndoManager.get();
    BOOL recording = manager && manager->IsRecording(undo);
    TLLineList* lines = SplitTextIntoLines(text, length, CaretAttribute(caret));
    if (caret->m_nState == CARET_SELECTION) {
        caret->UpdateMS();
        caret->DeleteSelectedText(recording);
    }
    caret->Hide();
    if (recording) {
        TLFrame* frame = caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
        recording = manager->RecordInsertLines(m_pDoc, frame, caret->m_pLine, caret->m_nIndex, lines);
    }
    if (!recording && manager) manager->Reset();
    InsertLineList(lines, TRUE, 0, 4);
    delete lines;
}
