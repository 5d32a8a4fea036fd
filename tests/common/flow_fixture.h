// Text documents for the frame-flow tests: pages with one or more body columns holding lines built
// from ASCII text (tests/common/text_doc.h), and the caret of the document.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "platform/afx/geometry.h"

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// The texts of the frame's lines in order.
inline std::vector<std::string> FrameTexts(const TLFrame* frame) {
    std::vector<std::string> texts;
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line))
        texts.push_back(LineText(line));
    return texts;
}

// Every line of the frame laid out at some baseline and clean, as after a typesetting pass.
inline void MarkLaidOut(TLFrame* frame) {
    int y = 200;
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line), y += 300) {
        line->m_nY = y;
        line->SetFlag(LF_DIRTY, 0);
    }
}

struct FlowDoc : TextDoc {
    TLCaret& caret = *doc.m_pCaret;

    FlowDoc() { g_DragSourcePos.Clear(); }
    ~FlowDoc() { g_DragSourcePos.Clear(); }

    void PutCaret(TLLine* line, WORD index, BYTE state = CARET_SHOWN) {
        caret.m_nState = state;
        caret.m_pLine = line;
        caret.m_nIndex = index;
    }
    void PutAnchor(TLLine* line, WORD index) {
        caret.m_pAnchorLine = line;
        caret.m_nAnchorIndex = index;
    }
};
