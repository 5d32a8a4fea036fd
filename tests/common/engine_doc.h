// A document whose table engine works through the document's own context, with table parts
// anchored in its body text.
#pragma once

#include "common/table_frame.h"
#include "model/context/tal_op.h"
#include "tables/table_op.h"

struct EngineDoc : TextDoc {
    EngineDoc() {
        page = AddPage();
        body = AddBody(page, {"ab\n"});
        body->m_rect = {1000, 1000, 9000, 15000};
        engine = doc.m_pTableOP.get();
        SetTableOpOwner(engine, doc.m_pTalOp.get());
    }
    // A part of rows x cols cells anchored on a line of its own after the given line.
    TLFrame* AddPart(int rows, int linkId, TLLine* after, int cols = 2) {
        TLFrame* part = MakeTableFrame(rows, cols, linkId);
        part->m_nId = ++doc.m_nLastFrameId;
        TLLine* line = new TLLine;
        line->EnsureNodes();
        body->GetLineList()->InsertAfter(after, line);
        Anchor(line, 0, part);
        part->SetPage(page, SETPAGE_CELLS);
        return part;
    }
    TLPage* page;
    TLFrame* body;
    TLTableOP* engine;
};
