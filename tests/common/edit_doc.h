// A document for the editing and undo tests: body frames of real size with ids, whose text the
// edits lay out again, and the caret bound to the document's context.
#pragma once

#include <string>

#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "undo/undo_manager.h"

struct EditDoc : TextDoc {
    TLFrame* Body(std::initializer_list<const char*> texts, bool continues = false) {
        TLFrame* body =
            AddFrame(AddPage()->m_pBodyFrames, doc.NewFrame(FRAME_BODY), MakeLines(texts, continues));
        body->m_rect = {0, 0, 12000, 16000};
        return body;
    }
    TLUndoManager* Undo() { return doc.m_pUndoManager.get(); }
    TLTalOp* Op() { return doc.m_pTalOp.get(); }
    TLCaret* Caret() { return doc.m_pCaret.get(); }
    // The caret at (line, index) of the body text, shown.
    TLCaret* Place(TLLine* line, int index) {
        Caret()->SetAnchor(nullptr, 0);
        Caret()->SetPosition(line, WORD(index), CARET_SHOWN, FALSE, FALSE);
        return Caret();
    }
    // A selection from (anchor line, index) to (caret line, index).
    TLCaret* Select(TLLine* anchor, int anchorIndex, TLLine* line, int index) {
        Place(anchor, anchorIndex);
        Caret()->SetAnchor(anchor, WORD(anchorIndex));
        Caret()->SetPosition(line, WORD(index), CARET_SELECTION, FALSE, FALSE);
        return Caret();
    }
    // The text of the whole body flow.
    std::string Text() {
        std::string s;
        for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) s += LineText(l);
        return s;
    }
    int TopCode() {
        const TLUndoEntry* top = Undo()->GetUndoTop();
        return top ? top->code : 0;
    }
};
