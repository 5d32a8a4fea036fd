// Objects on the pages of long documents for the benchmarks: a rectangle and a text box floating on
// every page, and small tables in the text of every so many pages.
#pragma once

#include <vector>

#include "bench_doc.h"
#include "drawing/draw_obj.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table_op.h"

// A rectangle floating on the page, at the end of its object list.
inline TLFrame* AddRectangle(CTalDoc& doc, TLPage* page, const RECT& r) {
    TLFrame* frame = doc.NewFrame(FRAME_RECTANGLE);
    frame->SetRect(&r, TRUE);
    page->AddObjectFrame(frame);
    frame->m_pContent = TLFrame::CreateContent(FRAME_RECTANGLE);
    const POINT lt = {0, 0};
    const POINT rb = {r.right - r.left, r.bottom - r.top};
    static_cast<TLDrawObj*>(frame->m_pContent)->BuildRectangle(&lt, &rb);
    return frame;
}

// A rectangle and a text box of one paragraph floating on every page.
inline void AddPageFrames(CTalDoc& doc) {
    for (int n = 1; n <= doc.m_pBodyPages->GetCount(); ++n) {
        TLPage* page = doc.m_pBodyPages->GetPage(n);
        AddRectangle(doc, page, RECT{8000, 2000, 9000, 3000});
        TLFrame* box = doc.NewFrame(FRAME_TEXTBOX);
        const RECT b = {8000, 4000, 10000, 6000};
        box->SetRect(&b, TRUE);
        page->AddObjectFrame(box);
        TLLineList* lines = new TLLineList;
        lines->AddTail(MakeSampleParagraph(n));
        box->SetLineList(lines);
    }
}

// A table of 4 x 3 cells at the start of the first line of page first and of every every-th page
// after it, each made as the New Table command makes it at the caret. Their numbers in page order;
// empty when one could not be made.
inline std::vector<int> AddTables(CTalDoc& doc, int first, int every) {
    std::vector<int> numbers;
    TLTalOp* op = doc.m_pTalOp.get();
    for (int n = first; op && n <= doc.m_pBodyPages->GetCount(); n += every) {
        TLLine* line = doc.m_pBodyPages->GetPage(n)->GetFirstLine();
        if (!line) return {};
        doc.m_pCaret->SetPosition(line, 0, CARET_SHOWN, FALSE, FALSE);
        TLTableOP* engine = op->SetActive();
        WCHAR name[32] = {};
        int number = 0;
        engine->MakeTableName(name, &number);
        engine->m_nNewRows = 4;
        engine->m_nNewCols = 3;
        engine->CreateTable(&doc, 1);
        if (!engine->ActivateTable(number)) return {};
        engine->LeaveTable(nullptr);
        numbers.push_back(number);
    }
    return numbers;
}
