// Long documents for the benchmarks: page 1's body frame emptied and filled with paragraphs of the
// sample text, laid out or not.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "paragraph_text.h"

// One paragraph of Hangul and Latin words in one line, not laid out yet.
inline TLLine* MakeSampleParagraph(int seed) {
    TLLine* line = new TLLine;
    FillParagraph(line->EnsureNodes(), seed, 60);
    line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
    return line;
}

// The first body frame's lines replaced by an empty list, which is returned.
inline TLLineList* EmptyFirstBodyFrame(CTalDoc* doc) {
    TLPage* page = doc->m_pBodyPages->GetPage(1);
    doc->EnsurePageBodyFrames(page);
    // The new document's empty line goes: the caret standing in it is turned off first.
    doc->m_pCaret->SetToFrameStart(nullptr, FALSE);
    TLLineList* lines = new TLLineList;
    page->GetFirstBodyFrame()->SetLineList(lines);
    return lines;
}

// Paragraphs laid out a hundred at a time until the document has the pages asked for. Each hundred
// goes to the end of the text, in the last page's body frame (appended to page 1's frame they would
// come before the text of every later page, and each hundred would flow through the whole document).
inline void FillPages(CTalDoc* doc, int pages) {
    TLLineList* lines = EmptyFirstBodyFrame(doc);
    for (int p = 0; int(doc->m_pBodyPages->GetCount()) < pages;) {
        TLLine* from = nullptr;
        for (int k = 0; k < 100; ++k, ++p) {
            TLLine* line = MakeSampleParagraph(p);
            lines->AddTail(line);
            if (!from) from = line;
        }
        TE::ReformatFrom(doc, from);
        TLFrame* last = doc->m_pBodyPages->GetPage(int(doc->m_pBodyPages->GetCount()))->GetLastBodyFrame();
        if (last && last->GetLineList()) lines = last->GetLineList();
    }
}

// The nodes of the body text.
inline int64_t CountNodes(CTalDoc* doc) {
    int64_t count = 0;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        count += line->GetCharCount();
    return count;
}

// The line to type into on page n: its second line (a line inside a paragraph), nullptr when the page
// has none with a few characters.
inline TLLine* TypingLineOfPage(CTalDoc* doc, int n) {
    TLPage* page = doc->m_pBodyPages->GetPage(n);
    TLLine* line = page ? page->GetFirstLine() : nullptr;
    if (line && line->NextInFlow()) line = line->NextInFlow();
    return line && line->GetCharCount() >= 8 ? line : nullptr;
}

// The layout of a sample paragraph repeats with its seed every this many paragraphs: the word kinds
// every 3, the word lengths every 5, the Latin letters every 26.
constexpr int kSampleParagraphPeriod = 3 * 5 * 26;

// The line to type into near the middle of a document of sample paragraphs: the second line of the
// paragraph whose seed is the multiple of the period nearest the middle, so that documents of any
// length are typed into the same text. nullptr when there is no such line.
inline TLLine* TypingLineNearMiddle(CTalDoc* doc) {
    std::vector<TLLine*> starts;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        if (line->IsParaStart()) starts.push_back(line);
    const int half = int(starts.size()) / 2;
    const int k =
        std::max(1, (half + kSampleParagraphPeriod / 2) / kSampleParagraphPeriod) * kSampleParagraphPeriod;
    if (k >= int(starts.size())) return nullptr;
    TLLine* line = starts[size_t(k)]->NextInFlow();
    return line && !line->IsParaStart() && line->GetCharCount() >= 8 ? line : nullptr;
}

// A document of the given number of body pages, each with one body frame of lines lines holding the
// codes, not laid out.
inline std::unique_ptr<CTalDoc> MakeLinedDocument(int pages, int lines, const std::vector<DWORD>& codes) {
    auto doc = std::make_unique<CTalDoc>();
    TLPageArray* body = doc->m_pBodyPages.get();
    body->DeleteAll();
    for (int p = 0; p < pages; ++p) {
        TLPage* page = new TLPage;
        body->Add(page);
        page->m_pPageArray = body;
        page->m_nPageNumber = short(p + 1);
        TLLineList* list = new TLLineList;
        for (int i = 0; i < lines; ++i) {
            TLLine* line = new TLLine;
            TLCharNodeArray* nodes = line->EnsureNodes();
            for (DWORD code : codes) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, code});
            list->AddTail(line);
        }
        TLFrame* frame = new TLFrame(FRAME_BODY);
        page->m_pBodyFrames->AddTail(frame);
        frame->SetPage(page, 0);
        frame->SetLineList(list);
    }
    return doc;
}
