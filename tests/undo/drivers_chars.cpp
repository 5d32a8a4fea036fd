// Character edits as the keys and the Hanja command make them: one primitive call per key with
// undo, the caret placed as the command leaves it, the text laid out again after every key.
#include <cstring>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "undo/text_range_undo.h"
#include "undo_drivers.h"

namespace undodrv {

namespace {

// The caret at (line, index), then the text laid out from the line; the caret follows the layout.
TLCaret* PlaceAndLayOut(CTalDoc* doc, TLLine* line, WORD index) {
    TLCaret* caret = doc->m_pCaret.get();
    caret->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
    TLLine* next = line->NextInFlow();
    TLTalOp::ReformatAndRedraw(doc, line, next ? next : line, 0, 0);
    return caret;
}

bool IsLineFeed(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND;
}

// One key's removal of the node at (line, index); a line feed joins the paragraphs.
bool RemoveOne(CTalDoc* doc, TLLine* line, WORD index, int direction) {
    const bool joins = IsLineFeed(line->GetNodeAt(index));
    if (!TLTalOp::DeleteChars(doc, line, index, 1, direction, TRUE)) return false;
    if (joins) GiveJoinedLinesParaAtt(line, index);
    return true;
}

}  // namespace

bool Type(CTalDoc* doc, TLLine* line, WORD index, const char* text) {
    if (!doc || !line || !text) return false;
    for (const char* p = text; *p; ++p) {
        const WORD attr = index > 0 && line->GetNodeAt(index - 1) ? line->GetNodeAt(index - 1)->attr : 0;
        const TLCharNode node{NODE_CHAR, 0, attr, DWORD(BYTE(*p))};
        if (!TLTalOp::InsertChars(doc, line, index, &node, TRUE)) return false;
        TLCaret* caret = PlaceAndLayOut(doc, line, WORD(index + 1));
        line = caret->m_pLine;
        index = caret->m_nIndex;
    }
    return true;
}

bool DeleteForward(CTalDoc* doc, TLLine* line, WORD index, int count) {
    if (!doc || !line) return false;
    for (int i = 0; i < count; ++i) {
        if (!RemoveOne(doc, line, index, 1)) return false;
        TLCaret* caret = PlaceAndLayOut(doc, line, index);
        line = caret->m_pLine;
        index = caret->m_nIndex;
    }
    return true;
}

bool DeleteBackward(CTalDoc* doc, TLLine* line, WORD index, int count) {
    if (!doc || !line) return false;
    // A place past the line's end is in a line further down the flow, where the caret would be.
    while (index > line->GetCharCount()) {
        index = WORD(index - line->GetCharCount());
        line = line->NextInFlow();
        if (!line) return false;
    }
    for (int i = 0; i < count; ++i) {
        while (index == 0) {
            line = line->PrevInFlow();
            if (!line) return false;
            index = WORD(line->GetCharCount());
        }
        --index;
        if (!RemoveOne(doc, line, index, 0)) return false;
        TLCaret* caret = PlaceAndLayOut(doc, line, index);
        line = caret->m_pLine;
        index = caret->m_nIndex;
    }
    return true;
}

bool InsertString(TLTalOp* op, const char* text) {
    if (!op || !text) return false;
    op->DoInsertString(text, int(strlen(text)), TRUE);
    return true;
}

bool ReplaceWithHanja(CTalDoc* doc, TLLine* line, WORD index, WORD count, const std::vector<WORD>& codes) {
    if (!doc || !line || index >= line->GetCharCount()) return false;
    const WORD attr = line->GetNodeAt(index)->attr;
    TLCharNodeArray nodes;
    for (WORD code : codes) nodes.Add(TLCharNode{NODE_CHAR, 0, attr, code});
    if (!TLTalOp::ReplaceCharsWithNodes(doc, line, index, count, &nodes, TRUE, FALSE)) return false;
    doc->m_pCaret->SetPosition(line, WORD(index + codes.size()), CARET_SHOWN, FALSE, FALSE);
    TLTalOp::ReformatAndRedraw(doc, line, line, 0, 0);
    return true;
}

}  // namespace undodrv
