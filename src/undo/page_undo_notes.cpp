// What a page paste changes outside the pasted pages: the page break of the text line before them and
// the numbers of the footnotes after them. The paste makes these changes, and its undo and redo
// reverse and repeat them.
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "undo/page_undo.h"

namespace {

// The node's note number (its low half) moved by delta when it is from `from` on.
bool ShiftNoteValue(TLCharNode* node, int from, int delta) {
    const int number = WORD(node->value);
    if (number < from) return false;
    node->value = (node->value & 0xFFFF0000u) | WORD(number + delta);
    return true;
}

void ShiftLines(TLFrame* frame, BYTE subkind, int from, int delta) {
    TLLineList* lines = frame->GetLineList();
    for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line)) {
        const bool noteLine = subkind == NOTE_FOOTNOTE_MARK;
        if (noteLine && line->m_nNoteNumber >= from) line->m_nNoteNumber = WORD(line->m_nNoteNumber + delta);
        if (!noteLine && !line->GetFlag(LF_FOOTNOTE)) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            TLCharNode* node = line->GetNodeAt(i);
            if (node->kind == NODE_NOTE && node->flags == subkind && ShiftNoteValue(node, from, delta))
                line->SetFlag(LF_CHANGED, 1);
        }
    }
}

}  // namespace

int MarkPastedPageBreak(TLLine* line, BYTE* oldFlags) {
    TLCharNode* last = line ? line->GetLastNode() : nullptr;
    if (!last) return 0;
    if (IsTextCharNode(last) && last->GetCode() == CODE_LINEEND) {
        if (last->kind == NODE_CHAR && last->flags == NODE_PAGE_BREAK) return 0;
        if (oldFlags) *oldFlags = last->flags;
        last->flags = NODE_PAGE_BREAK;
        line->SetFlag(LF_DIRTY, 1);
        return 1;
    }
    if (line->GetCharCount() >= MAX_LINE_NODES) return 0;
    line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, NODE_PAGE_BREAK, 0, CODE_LINEEND});
    line->m_byFlags[0] |= LINE_PARA_END;
    line->SetFlag(LF_DIRTY, 1);
    return 2;
}

void ShiftFootnoteNumbers(CTalDoc* doc, int from, int delta) {
    TLPageArray* pages = doc ? doc->m_pBodyPages.get() : nullptr;
    if (!pages || !delta) return;
    for (int n = 1; n <= pages->GetSize(); ++n) {
        TLPage* page = pages->GetPage(n);
        for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f; f = page->m_pBodyFrames->GetNext(f))
            ShiftLines(f, NOTE_FOOTNOTE, from, delta);
        for (TLFrame* f = page->m_pAreaFrames->GetFirst(); f; f = page->m_pAreaFrames->GetNext(f))
            if (f->m_nKind == FRAME_FOOTNOTE) ShiftLines(f, NOTE_FOOTNOTE_MARK, from, delta);
    }
}
