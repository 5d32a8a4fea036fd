// Typing into a paragraph that reflows paints only what changed: after every key the screen is the
// one a full repaint gives, whether the lines after the typed one came out as they were or rewrapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/hint_view.h"
#include "common/view_fixture.h"
#include "common/view_pixels.h"
#include "layout/line_extents.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace {

// Paragraphs of short words, each one line until laid out.
TLLine* ReflowRedrawParagraph(const std::string& text) {
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    for (char c : text) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, BYTE(c)});
    nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
    line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
    return line;
}

class ReflowRedraw : public ViewTest {
  protected:
    void OpenText() {
        TLPage* page = doc.m_pBodyPages->GetPage(1);
        doc.EnsurePageBodyFrames(page);
        doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
        TLLineList* lines = new TLLineList;
        page->GetFirstBodyFrame()->SetLineList(lines);
        std::string words;
        for (int w = 0; w < 90; ++w)
            words += std::string("ab cde fghi jk lmnop ").substr(size_t(w % 5) * 3, 2 + w % 4) + " ";
        for (int p = 0; p < 3; ++p) lines->AddTail(ReflowRedrawParagraph(words));
        TE::ReformatFrom(&doc, lines->GetFirst());
        view.Open(&doc, 600, 440);
        ASSERT_TRUE(view);
        SetFocus(view->m_hWnd);
        op = view->GetTalOp();
        ASSERT_TRUE(op && op->m_pCaret);
        PumpMessages();
    }
    // The view's client area as shown, the caret hidden.
    std::vector<uint32_t> Shown() { return ShownClientPixels(view->m_hWnd); }
    std::vector<uint32_t> Repainted() {
        view->Invalidate(TRUE);
        PumpMessages();
        return Shown();
    }

    CTalDoc doc;
    TLTalOp* op = nullptr;
};

TEST_F(ReflowRedraw, EveryKeyLeavesTheScreenAFullRepaintGives) {
    OpenText();
    TLLine* first = doc.GetFirstTextLine();
    ASSERT_TRUE(first && first->NextInFlow() && first->NextInFlow()->NextInFlow());
    struct Case {
        const char* name;
        int line;   // of the first paragraph
        int index;  // where the caret stands
        const char16_t* keys;
    };
    // Letters inside a line with room; letters until a word wraps to the next line and beyond; spaces
    // that let a word break; Backspaces that pull words back up; a key on the paragraph's last line.
    const Case cases[] = {
        {"inside a line", 1, 3, u"xy"},
        {"until a word wraps", 1, 5, u"qqqqqqqqqqqqqqqqqqqq"},
        {"spaces break a word", 2, 4, u"  "},
        {"Backspaces pull words back", 1, 8, u"\b\b\b\b\b\b\b\b\b\b\b\b"},
        {"a new paragraph", 2, 2, u"\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLLine* line = doc.GetFirstTextLine();
        for (int n = 0; n < c.line && line; ++n) line = line->NextInFlow();
        ASSERT_TRUE(line && line->GetCharCount() > c.index);
        op->m_pCaret->SetPosition(line, WORD(c.index), CARET_SHOWN, TRUE, FALSE);
        op->m_pCaret->Show();
        PumpMessages();
        for (const char16_t* k = c.keys; *k; ++k) {
            PostMessageW(view->m_hWnd, WM_CHAR, WPARAM(*k), 1);
            PumpMessages();
            const std::vector<uint32_t> typed = Shown();
            ASSERT_EQ(typed, Repainted()) << "after key " << int(k - c.keys);
        }
    }
}

// A Backspace inside a paragraph that keeps its lines repaints that paragraph and nothing below it;
// Backspaces that take the paragraph's last line away also repaint the text that moved up.
TEST_F(ReflowRedraw, BackspaceRepaintsWhatChangedAndWhatMovedUp) {
    OpenText();
    HintView hints;
    doc.AddView(&hints);
    TLLine* first = doc.GetFirstTextLine();
    TLLine* paraLast = first;
    while (paraLast && !paraLast->IsParaEnd()) paraLast = paraLast->NextInFlow();
    ASSERT_TRUE(paraLast && paraLast != first && paraLast != first->NextInFlow());
    RECT paragraph;
    ASSERT_TRUE(TE::GetLineRedrawRect(&doc, paraLast->GetFrame(), paraLast, &paragraph));

    op->m_pCaret->SetPosition(first->NextInFlow(), 8, CARET_SHOWN, TRUE, FALSE);
    op->m_pCaret->Show();
    PumpMessages();
    hints.rects.clear();
    PostMessageW(view->m_hWnd, WM_CHAR, WPARAM(u'\b'), 1);
    PumpMessages();
    ASSERT_FALSE(hints.rects.empty());
    for (const HintView::PageRect& r : hints.rects) EXPECT_LE(r.rect.bottom, paragraph.bottom);
    const std::vector<uint32_t> typed = Shown();
    EXPECT_EQ(typed, Repainted());

    // The caret after the last character of the paragraph's last line, whose characters all go.
    const int count = paraLast->GetCharCount() - 1;
    ASSERT_GT(count, 0);
    op->m_pCaret->SetPosition(paraLast, WORD(count), CARET_SHOWN, TRUE, FALSE);
    op->m_pCaret->Show();
    PumpMessages();
    TLLine* secondPara = paraLast->NextInFlow();
    ASSERT_TRUE(secondPara);
    const LONG secondY = secondPara->m_nY;
    for (int k = 0; k < count; ++k) {
        PostMessageW(view->m_hWnd, WM_CHAR, WPARAM(u'\b'), 1);
        PumpMessages();
        const std::vector<uint32_t> shown = Shown();
        ASSERT_EQ(shown, Repainted()) << "after Backspace " << k;
    }
    EXPECT_LT(secondPara->m_nY, secondY);
    doc.RemoveView(&hints);
}

}  // namespace
