// Rendering throughput: one typeset A4 page of dense Hangul text drawn at 96 dpi and 100 % zoom into
// a memory surface, as a paint of the view does it.
#include <benchmark/benchmark.h>

#include "support/page_render.h"

#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

// Paragraphs of Hangul syllables (CP949 codes) with a space every few syllables, enough to fill
// the page's body.
void FillWithHangul(TLFrame* body) {
    TLLineList* lines = new TLLineList;
    WORD code = 0xB0A1;
    for (int para = 0; para < 40; ++para) {
        TLLine* line = new TLLine;
        TLCharNodeArray* nodes = line->EnsureNodes();
        for (int i = 0; i < 160; ++i) {
            if (i % 6 == 5) {
                nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_SPACE});
                continue;
            }
            nodes->Add(TLCharNode{NODE_CHAR, 0, 0, code});
            code = WORD((code & 0xFF) >= 0xFE ? ((code & 0xFF00) + 0x1A1) : code + 1);
            if (code > 0xC8FE) code = 0xB0A1;
        }
        nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
        line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
        line->m_nY = -1;
        line->SetFlag(LF_DIRTY, 1);
        lines->AddTail(line);
    }
    body->SetLineList(lines);
}

void RenderHangulPage(benchmark::State& state) {
    CTalDoc doc;
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    doc.EnsurePageBodyFrames(page);
    TLFrame* body = page->GetFirstBodyFrame();
    if (!body) {
        state.SkipWithError("no body frame");
        return;
    }
    // The new document's empty line goes: the caret standing in it is turned off first.
    doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
    FillWithHangul(body);
    TE::Reformat(&doc, body->GetFirstLine(), nullptr);
    int lines = 0, glyphs = 0;
    for (TLLine* l = body->GetFirstLine(); l; l = body->GetLineList()->GetNext(l)) {
        if (l->m_nY <= 0) continue;
        ++lines;
        glyphs += l->GetCharCount();
    }
    if (lines == 0) {
        state.SkipWithError("the page was not typeset");
        return;
    }

    RenderPageLoop(state, doc, page);
    state.counters["lines"] = lines;
    state.counters["chars"] = glyphs;
}
BENCHMARK(RenderHangulPage)->Unit(benchmark::kMillisecond);

}  // namespace
