// The caret's jump between a note's reference in the body text and the start of its text.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/note_lookup.h"

namespace {

// Moves the caret between a note's reference in the body text and the line where the note's text
// starts. GoToNoteAtCaret reads the caret's place and picks the direction, JumpNoteReference turns
// a node into its counterpart, and GoToNoteNode searches for that target and hands it to
// ShowCaretAt. The search reports no result, so GoToNoteAtCaret compares the caret's place before
// and after to tell whether a jump happened.
void ShowCaretAt(TLTalOp* op, TLLine* line, WORD index) {
    TLCaret* caret = op->m_pCaret;
    if (!caret) return;
    caret->Hide();
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(line, index, CARET_SHOWN, TRUE, TRUE);
    caret->Show();
    op->ScrollToCaret(line, index, 0);
}

}  // namespace

// The subkind names the destination, not the origin: a mark leads to the note's first line, a
// reference to its node in the body text.
void TLTalOp::GoToNoteNode(BYTE subkind, WORD number) {
    if (!m_pDoc || !number) return;
    if (subkind == NOTE_FOOTNOTE_MARK || subkind == NOTE_ENDNOTE_MARK) {
        const BYTE kind = subkind == NOTE_FOOTNOTE_MARK ? NOTE_KIND_FOOTNOTE : NOTE_KIND_ENDNOTE;
        if (TLLine* line = FindNoteLine(m_pDoc, kind, number)) ShowCaretAt(this, line, 0);
        return;
    }
    if (subkind != NOTE_FOOTNOTE && subkind != NOTE_ENDNOTE) return;
    const WORD flag = subkind == NOTE_FOOTNOTE ? LF_FOOTNOTE : LF_ENDNOTE;
    // Endnote lines follow the body text in the same flow, so the first numbered line ends the
    // search for references.
    for (TLLine* line = m_pDoc->GetFirstTextLine(); line && !line->m_nNoteNumber; line = line->NextInFlow()) {
        if (!line->GetFlag(flag)) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            // Only the low 16 bits hold the note number; a footnote reference keeps its number on
            // the page above them, so 0x00020005 matches note 5.
            if (node->kind == NODE_NOTE && node->flags == subkind && WORD(node->value) == number) {
                ShowCaretAt(this, line, WORD(i));
                return;
            }
        }
    }
}

void TLTalOp::JumpNoteReference(TLLine* line, int index) {
    if (!line || index < 0 || index >= line->GetCharCount()) return;
    const TLCharNode* node = line->GetNodeAt(index);
    if (node->kind != NODE_NOTE) return;
    switch (node->flags) {
        case NOTE_FOOTNOTE:
            GoToNoteNode(NOTE_FOOTNOTE_MARK, WORD(node->value));
            break;
        case NOTE_FOOTNOTE_MARK:
            GoToNoteNode(NOTE_FOOTNOTE, line->m_nNoteNumber);
            break;
        case NOTE_ENDNOTE:
            GoToNoteNode(NOTE_ENDNOTE_MARK, WORD(node->value));
            break;
        case NOTE_ENDNOTE_MARK:
            GoToNoteNode(NOTE_ENDNOTE, line->m_nNoteNumber);
            break;
        default:
            break;
    }
}

int TLTalOp::GoToNoteAtCaret() {
    TLCaret* caret = m_pCaret;
    TLLine* line = caret ? caret->m_pLine : nullptr;
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!frame) return 0;
    if (line->m_nNoteNumber) {
        const BYTE subkind = frame->m_nKind == FRAME_FOOTNOTE ? NOTE_FOOTNOTE : NOTE_ENDNOTE;
        TLLine* before = line;
        GoToNoteNode(subkind, line->m_nNoteNumber);
        return caret->m_pLine != before ? 1 : 0;
    }
    if (frame->m_nKind != FRAME_BODY) return 0;
    const WORD at = caret->m_nIndex;
    auto isNote = [line](int i) {
        return i >= 0 && i < line->GetCharCount() && line->GetNodeAt(i)->kind == NODE_NOTE;
    };
    // The node at the caret wins over the one before it; at index 0 the fallback is -1, which
    // isNote rejects.
    const int index = isNote(at) ? at : at - 1;
    if (!isNote(index)) return 0;
    JumpNoteReference(line, index);
    return caret->m_pLine != line || caret->m_nIndex != at ? 1 : 0;
}
