// A document whose table engine works through the document's own context, with table parts
// anchored in its body.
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
    // A part of rows x 2 cells anchored on a line of its own before the last line.
    TLFrame* AddPart(int rows, int linkId, TLLine* after) {
        TLFrame* part = MakeTableFrame(rows, 2, linkId);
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
