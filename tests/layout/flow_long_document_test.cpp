// Long documents under the typesetter. Laying out a long flow hands the runs the overflow carries on
// to the next page over whole: the pages must come out exactly as when every moved line is visited
// one by one (every line's page, frame, place, height, flags and text), over documents with long and
// short paragraphs, page and column breaks, columns, and text put in near the top after the first
// layout. A character typed into a paragraph lays out that paragraph and stops at its end when the
// paragraph keeps its lines, though the typed line splits off a line of its own; the pages are then
// those of laying the edited text out from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "layout/frame_flow.h"
#include "layout/typesetter.h"
#include "platform/win/scoped_override.h"

namespace {

// Paragraph p of words words: short ASCII words, each followed by a space, and the mark.
std::string HandoverParagraph(int p, int words) {
    std::string text;
    for (int w = 0; w < words; ++w) {
        const int length = 2 + (w * 7 + p) % 6;
        for (int k = 0; k < length; ++k) text += char('a' + (p * 5 + w * 3 + k) % 26);
        text += ' ';
    }
    return text + '\n';
}

TLLine* HandoverLine(const std::string& text, BYTE breakKind = 0) {
    TLLine* line = MakeLine(text.c_str());
    line->m_byFlags[0] |= LINE_PARA_START;
    if (breakKind) line->GetLastNode()->flags = breakKind;
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
    return line;
}

// A new document whose first body frame holds the paragraphs a builder adds, not laid out.
struct HandoverDoc {
    HandoverDoc() {
        doc.m_bAutoDelete = FALSE;
        TLPage* page = doc.m_pBodyPages->GetPage(1);
        doc.EnsurePageBodyFrames(page);
        doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
        body = page->GetFirstBodyFrame();
        lines = new TLLineList;
        body->SetLineList(lines);
    }
    CTalDoc doc;
    TLFrame* body = nullptr;
    TLLineList* lines = nullptr;
};

// Everything the layout decided about each line, in flow order, and the page count.
std::vector<std::string> HandoverLayout(CTalDoc& doc) {
    std::vector<std::string> out;
    for (int n = 1; n <= doc.m_pBodyPages->GetCount(); ++n) {
        TLPage* page = doc.m_pBodyPages->GetPage(n);
        int column = 0;
        for (TLFrame* f = page->GetFirstBodyFrame(); f; f = page->m_pBodyFrames->GetNext(f), ++column) {
            for (TLLine* l = f->GetFirstLine(); l; l = TLLine::GetNextInList(l)) {
                std::string row = std::to_string(n) + "/" + std::to_string(column) + " y" +
                                  std::to_string(l->m_nY) + " a" + std::to_string(l->m_nAscent) + " e" +
                                  std::to_string(l->m_nExtra);
                for (BYTE b : l->m_byFlags) row += " " + std::to_string(b);
                for (WORD w : l->m_nLayout) row += " " + std::to_string(w);
                out.push_back(row + " " + LineText(l));
            }
        }
    }
    out.push_back("pages " + std::to_string(doc.m_pBodyPages->GetCount()));
    return out;
}

struct HandoverCase {
    const char* name;
    std::function<void(HandoverDoc&)> build;
    // After the first layout, when set: an edit, and the line the layout goes on from.
    std::function<TLLine*(HandoverDoc&)> edit;
};

std::vector<std::string> LayOutHandoverCase(const HandoverCase& c, bool handOver) {
    const ScopedOverride mode(TE::g_bHandOverMovedRuns, handOver);
    HandoverDoc d;
    c.build(d);
    TE::ReformatFrom(&d.doc, d.lines->GetFirst());
    if (c.edit) {
        if (TLLine* from = c.edit(d)) TE::ReformatFrom(&d.doc, from);
    }
    return HandoverLayout(d.doc);
}

TEST(FlowHandover, PagesAreTheSameAsWhenEveryMovedLineIsVisited) {
    const HandoverCase cases[] = {
        {"long paragraphs",
         [](HandoverDoc& d) {
             for (int p = 0; p < 300; ++p) d.lines->AddTail(HandoverLine(HandoverParagraph(p, 60)));
         },
         nullptr},
        {"one-line and long paragraphs mixed",
         [](HandoverDoc& d) {
             for (int p = 0; p < 600; ++p)
                 d.lines->AddTail(HandoverLine(HandoverParagraph(p, p % 4 ? 3 : 140)));
         },
         nullptr},
        {"page and column breaks",
         [](HandoverDoc& d) {
             for (int p = 0; p < 400; ++p) {
                 const BYTE kind = p % 11 == 5 ? NODE_PAGE_BREAK : p % 13 == 7 ? NODE_COLUMN_BREAK : 0;
                 d.lines->AddTail(HandoverLine(HandoverParagraph(p, 5 + p % 30), kind));
             }
         },
         nullptr},
        {"two columns",
         [](HandoverDoc& d) {
             TLFrame* column = new TLFrame(FRAME_BODY);
             d.body->m_pPage->m_pBodyFrames->AddTail(column);
             column->SetPage(d.body->m_pPage, 0);
             RECT left = d.body->m_rect, right = d.body->m_rect;
             left.right = (d.body->m_rect.left + d.body->m_rect.right) / 2 - 200;
             right.left = left.right + 400;
             d.body->SetRect(&left, TRUE);
             column->SetRect(&right, TRUE);
             for (int p = 0; p < 300; ++p) d.lines->AddTail(HandoverLine(HandoverParagraph(p, 2 + p % 40)));
         },
         nullptr},
        {"paragraphs put in at the top of a laid-out document",
         [](HandoverDoc& d) {
             for (int p = 0; p < 300; ++p) d.lines->AddTail(HandoverLine(HandoverParagraph(p, 40)));
         },
         [](HandoverDoc& d) -> TLLine* {
             TLLine* first = d.lines->GetFirst();
             TLLine* put = nullptr;
             for (int p = 0; p < 40; ++p) {
                 TLLine* line = HandoverLine(HandoverParagraph(1000 + p, 50));
                 if (put)
                     d.lines->InsertAfter(put, line);
                 else
                     d.lines->InsertBefore(first, line);
                 put = line;
             }
             return d.lines->GetFirst();
         }},
    };
    for (const HandoverCase& c : cases) {
        const std::vector<std::string> visited = LayOutHandoverCase(c, false);
        const std::vector<std::string> handedOver = LayOutHandoverCase(c, true);
        ASSERT_GT(visited.size(), 100u) << c.name;
        EXPECT_EQ(handedOver, visited) << c.name;
    }
}

// The text of each paragraph of the body flow.
std::vector<std::string> HandoverParagraphTexts(CTalDoc& doc) {
    std::vector<std::string> paras(1);
    for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) {
        paras.back() += LineText(l);
        if (l->IsParaEnd()) paras.emplace_back();
    }
    paras.pop_back();
    return paras;
}

// Each line's page, baseline and text.
std::vector<std::string> HandoverPlaces(CTalDoc& doc) {
    std::vector<std::string> out;
    for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow())
        out.push_back(std::to_string(l->GetPage()->GetPageNumber()) + " y" + std::to_string(l->m_nY) + " " +
                      LineText(l));
    return out;
}

int HandoverLinesOf(TLLine* paraLine) {
    int n = 1;
    for (TLLine* l = TLLine::GetParaFirstLine(paraLine); l && !l->IsParaEnd(); l = l->NextInFlow()) ++n;
    return n;
}

TEST(FlowHandover, ATypedCharacterStopsAtItsParagraphsEnd) {
    int splitsSeen = 0;
    // Line k of the document gets a character typed two places from its start.
    for (int k = 3; k < 60; k += 2) {
        HandoverDoc d;
        for (int p = 0; p < 40; ++p) d.lines->AddTail(HandoverLine(HandoverParagraph(p, 40)));
        TE::ReformatFrom(&d.doc, d.lines->GetFirst());
        TLLine* line = d.doc.GetFirstTextLine();
        for (int i = 0; i < k; ++i) line = line->NextInFlow();
        if (line->IsParaEnd()) line = line->NextInFlow();
        for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow()) l->SetFlag(LF_CHANGED, 0);
        TLLine* paraEnd = TLLine::GetParaLastLine(line);
        TLLine* after = paraEnd->NextInFlow();
        const int linesBefore = HandoverLinesOf(line);
        const int countBefore = line->GetCharCount();

        line->EnsureNodes()->InsertAt(2, TLCharNode{NODE_CHAR, 0, 0, WORD('x')});
        line->SetFlag(LF_DIRTY, 1);
        TE::Reformat(&d.doc, line, line);

        // The same pages as laying the edited text out anew.
        HandoverDoc fresh;
        for (const std::string& text : HandoverParagraphTexts(d.doc))
            fresh.lines->AddTail(HandoverLine(text));
        TE::ReformatFrom(&fresh.doc, fresh.lines->GetFirst());
        ASSERT_EQ(HandoverPlaces(d.doc), HandoverPlaces(fresh.doc)) << "line " << k;

        if (HandoverLinesOf(line) != linesBefore) continue;
        // The typed line broke earlier and gave its end to a line of its own.
        if (line->GetCharCount() < countBefore) ++splitsSeen;
        for (TLLine* l = after; l && l != TLLine::GetParaLastLine(after)->NextInFlow(); l = l->NextInFlow())
            EXPECT_EQ(l->GetFlag(LF_CHANGED), 0) << "line " << k << ": " << LineText(l);
    }
    EXPECT_GT(splitsSeen, 0);
}

}  // namespace
