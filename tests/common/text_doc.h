// Small documents for the text model tests: pages with body frames, text boxes and frames anchored
// in the text, built from ASCII lines in which a final '\n' is the paragraph mark.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

inline TLLine* MakeLine(const char* text) {
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    for (const char* p = text; *p; ++p) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, BYTE(*p)});
    size_t n = strlen(text);
    if (n && text[n - 1] == '\n') line->m_byFlags[0] |= LINE_PARA_END;
    return line;
}

// Lines in a new list; the first line starts a paragraph unless it continues one.
inline TLLineList* MakeLines(std::initializer_list<const char*> texts, bool continues = false) {
    TLLineList* list = new TLLineList;
    bool start = !continues;
    for (const char* text : texts) {
        TLLine* line = MakeLine(text);
        if (start) line->m_byFlags[0] |= LINE_PARA_START;
        start = line->IsParaEnd();
        list->AddTail(line);
    }
    return list;
}

// The text of a line, one char per node code (non-characters as '#').
inline std::string LineText(const TLLine* line) {
    std::string s;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        s += TLCharNodeArray::IsPlainNode(node) ? char(node->GetCode()) : '#';
    }
    return s;
}

// Builds the pages of a document from text lines. The pages are the builder's own: the one a new
// document has goes, and the caret standing in its text is turned off.
struct TextPages {
    explicit TextPages(CTalDoc& target) : doc(target) {
        doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
        doc.m_pBodyPages->DeleteAll();
    }
    CTalDoc& doc;

    TLPage* AddPage() {
        TLPage* page = new TLPage;
        doc.m_pBodyPages->InsertAfter(int(doc.m_pBodyPages->GetSize()), page);
        return page;
    }
    TLFrame* AddFrame(TLFrameList* list, TLFrame* frame, TLLineList* lines) {
        list->AddTail(frame);
        frame->SetPage(list->m_pOwnerPage    ? list->m_pOwnerPage
                       : list->m_pOwnerFrame ? list->m_pOwnerFrame->m_pPage
                                             : nullptr,
                       0);
        frame->SetLineList(lines);
        return frame;
    }
    TLFrame* AddBody(TLPage* page, std::initializer_list<const char*> texts, bool continues = false) {
        return AddFrame(page->m_pBodyFrames, new TLFrame(FRAME_BODY), MakeLines(texts, continues));
    }
    TLFrame* AddTextBox(TLPage* page, std::initializer_list<const char*> texts) {
        return AddFrame(page->m_pObjectFrames, doc.NewFrame(FRAME_TEXTBOX), MakeLines(texts));
    }
    TLFrame* AddNoteArea(TLPage* page, std::initializer_list<const char*> texts, bool continues = false) {
        return AddFrame(page->m_pAreaFrames, doc.NewFrame(FRAME_FOOTNOTE), MakeLines(texts, continues));
    }
    // A frame placed at index of line: its anchor node goes into the line.
    TLFrame* Anchor(TLLine* line, int index, TLFrame* frame) {
        frame->m_dwFlags |= 0x100;
        TLCharNode node{NODE_ANCHOR, 0, 0, 0};
        TLCharNodeArray::AttachFrame(&node, &doc, frame);
        frame->m_pPage = line->GetPage();
        line->EnsureNodes()->InsertAt(index, node);
        line->SetFlag(LF_ANCHOR, 1);
        return frame;
    }
    // A text box anchored at index of line.
    TLFrame* AddAnchored(TLLine* line, int index, std::initializer_list<const char*> texts) {
        TLFrame* frame = doc.NewFrame(FRAME_TEXTBOX);
        frame->SetLineList(MakeLines(texts));
        return Anchor(line, index, frame);
    }
};

struct OwnDoc {
    CTalDoc m_ownDoc;
};

// A document of its own, built by TextPages.
struct TextDoc : OwnDoc, TextPages {
    TextDoc() : TextPages(m_ownDoc) {}
};

// Two body pages, a text box on page 2 and a text box anchored between c and d:
//   page 1 body:  "ab" "c#d\n" "ef\n"    (the first paragraph runs over two lines)
//   page 2 body:  "gh\n"                 page 2 objects: "T1\n"
//   anchored:     "xy\n"
struct SampleDoc : TextDoc {
    SampleDoc() {
        p1 = AddPage();
        p2 = AddPage();
        body1 = AddBody(p1, {"ab", "cd\n", "ef\n"});
        body2 = AddBody(p2, {"gh\n"});
        box = AddTextBox(p2, {"T1\n"});
        ab = body1->GetFirstLine();
        cd = ab->NextInFlow();
        ef = cd->NextInFlow();
        gh = body2->GetFirstLine();
        t1 = box->GetFirstLine();
        anchored = AddAnchored(cd, 1, {"xy\n"});
        xy = anchored->GetFirstLine();
    }
    TLPage *p1, *p2;
    TLFrame *body1, *body2, *box, *anchored;
    TLLine *ab, *cd, *ef, *gh, *t1, *xy;
};
