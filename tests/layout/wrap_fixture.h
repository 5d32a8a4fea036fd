// Documents for the run-around, anchor search and table-split tests: frames with flow settings on
// a page, frames anchored in text, and tables split into linked parts.
#pragma once

#include "common/table_frame.h"
#include "common/text_doc.h"
#include "model/document/run_around.h"

// Frame flags for a flow mode and an in-text layout.
inline DWORD FlowFlags(int mode, int layout = 0) {
    return DWORD(mode) << FRAME_FLOW_SHIFT | DWORD(layout) << FRAME_INTEXT_LAYOUT_SHIFT;
}

struct WrapDoc : TextDoc {
    // An object frame (a rectangle) on the page with the flow mode and outer margins.
    TLFrame* AddObject(TLPage* page, RECT rect, int mode, RECT margin = {0, 0, 0, 0}) {
        TLFrame* frame = doc.NewFrame(FRAME_RECTANGLE);
        frame->m_rect = rect;
        frame->m_rcMargin = margin;
        frame->m_dwFlags |= FlowFlags(mode);
        page->m_pObjectFrames->AddTail(frame);
        frame->m_pPage = page;
        return frame;
    }
    // A part of a linked table (rows of 500 + row index twips) anchored as the only node of a new
    // line appended to the frame.
    TLFrame* AddTablePart(TLFrame* body, int rows, int linkId, int titleRows = 0) {
        TLFrame* part = MakeTableFrame(rows, 2, linkId);
        part->m_nId = ++doc.m_nLastFrameId;
        TableOf(part)->m_nTitleRows = titleRows;
        TLLine* line = new TLLine;
        line->EnsureNodes();
        body->GetLineList()->AddTail(line);
        Anchor(line, 0, part);
        return part;
    }
};

// Lays a line out at y with the given ascent and extra height.
inline void Place(TLLine* line, int y, int ascent, int extra) {
    line->m_nY = y;
    line->m_nAscent = ascent;
    line->m_nExtra = extra;
}
