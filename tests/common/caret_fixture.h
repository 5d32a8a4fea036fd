// Documents for the caret tests: body lines laid out by hand, every character `step` twips wide, so
// that moves and hit positions do not depend on fonts.
#pragma once

#include <initializer_list>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/format/text_att_array.h"

// Lays the line out at baseline y with even character widths.
inline void PlaceLine(TLLine* line, int y, int step = 100, int ascent = 250) {
    line->m_XPos.RemoveAll();
    for (int i = 0; i <= line->GetCharCount(); ++i) line->m_XPos.Add(DWORD(i * step));
    line->m_nY = y;
    line->m_nAscent = ascent;
    line->m_nExtra = 50;
    line->SetFlag(LF_DIRTY, 0);
    line->SetFlag(LF_XPOSVALID, 1);
}

// One body frame on one page holding the lines, each laid out 300 twips below the one before.
struct CaretDoc : TextDoc {
    explicit CaretDoc(std::initializer_list<const char*> texts, bool vertical = false) {
        page = AddPage();
        body = AddBody(page, texts);
        body->m_bVertical = vertical ? 1 : 0;
        body->m_rect = {1000, 1000, 10000, 14000};
        int y = 300;
        for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), y += 300)
            PlaceLine(line, y);
        caret = doc.m_pCaret.get();
        g_nRememberedCaretX = -1;
        g_bExtendingSelection = FALSE;
    }
    TLLine* Line(int n) const {
        TLLine* line = body->GetFirstLine();
        while (n-- > 0 && line) line = line->NextInFlow();
        return line;
    }
    void Put(int line, int index) { caret->SetPosition(Line(line), WORD(index), CARET_SHOWN, TRUE, FALSE); }
    // Line number and index of the caret.
    std::pair<int, int> At() const { return {LineNumber(caret->m_pLine), caret->m_nIndex}; }
    std::pair<int, int> AnchorAt() const { return {LineNumber(caret->m_pAnchorLine), caret->m_nAnchorIndex}; }
    int LineNumber(const TLLine* target) const {
        int n = 0;
        for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), ++n)
            if (line == target) return n;
        return -1;
    }

    TLPage* page;
    TLFrame* body;
    TLCaret* caret;
};
