// Runs of lines that hold the anchors of the parts of one table split over pages.
#include "layout/table_split.h"
#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/table.h"

namespace {

// Walks along a chain of lines stop here: a damaged chain of frames must not loop.
const int kMaxRunSteps = 100000;

// The table frame anchored by the node, or nullptr.
TLFrame* TableOf(CTalDoc* doc, const TLCharNode* node) {
    if (!doc || !node || !node->IsFrameAnchor()) return nullptr;
    TLFrame* frame = doc->FindAnchoredFrame(node->value);
    return frame && frame->m_nKind == FRAME_TABLE ? frame : nullptr;
}

// Either node may be null or not anchor a table; TableOf then gives nullptr, and the comparison
// returns 0.
int LinkedNodes(CTalDoc* doc, const TLCharNode* a, const TLCharNode* b) {
    return TE::IsSameLinkedTable(TableOf(doc, a), TableOf(doc, b));
}

}  // namespace

namespace TE {

int IsSameLinkedTable(TLFrame* a, TLFrame* b) {
    if (!a || !b || a->m_nKind != FRAME_TABLE || b->m_nKind != FRAME_TABLE) return 0;
    // A link id of 0 means the table is not split, so two such tables do not match even though
    // their ids are equal.
    if (a->GetTableLinkId() != b->GetTableLinkId() || a->GetTableLinkId() == 0) return 0;
    // Rows only move between parts of one grid, whatever a damaged id says.
    const TLTable* ta = static_cast<const TLTable*>(a->m_pContent);
    const TLTable* tb = static_cast<const TLTable*>(b->m_pContent);
    return ta->m_nCols == tb->m_nCols;
}

// Tests the gap just before index. At the edges of the line the neighbour comes from the flow:
// index 0 looks at the previous line's last node, and index equal to the character count at the
// next line's first node.
int IsBetweenLinkedTables(CTalDoc* doc, TLLine* line, int index) {
    if (!doc || !line || index < 0 || index > line->GetCharCount()) return 0;
    const TLCharNode* before = nullptr;
    if (index > 0) {
        before = line->GetNodeAt(index - 1);
    } else if (TLLine* prev = line->PrevInFlow()) {
        before = prev->GetLastNode();
    }
    const TLCharNode* at = nullptr;
    if (index < line->GetCharCount()) {
        at = line->GetNodeAt(index);
    } else if (TLLine* next = line->NextInFlow()) {
        at = next->GetFirstNode();
    }
    return LinkedNodes(doc, before, at);
}

// The run goes on only if the last node of one line and the first node of the next anchor parts of
// the same table. The part on prevLine is returned; null lines end the run.
TLFrame* ContinuesTableRun(CTalDoc* doc, TLLine* prevLine, TLLine* line) {
    if (!doc || !prevLine || !line) return nullptr;
    TLFrame* table = TableOf(doc, prevLine->GetLastNode());
    return IsSameLinkedTable(table, TableOf(doc, line->GetFirstNode())) ? table : nullptr;
}

TLFrame* NextLineContinuesTable(CTalDoc* doc, TLLine* line) {
    if (!doc || !line) return nullptr;
    TLFrame* last = nullptr;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        TLFrame* table = TableOf(doc, line->GetNodeAt(i));
        if (!table) continue;
        // Two parts can stand on one line, and then the second is the answer. Nodes that anchor no
        // table are skipped, so they do not separate the parts.
        if (IsSameLinkedTable(last, table)) return table;
        last = table;
    }
    if (!last) return nullptr;
    // The last table on this line is compared with the first one found on the next line that has
    // text.
    TLLine* next = TLLine::GetNextNonEmptyLine(line);
    TLFrame* first = next ? next->FindAnchoredTable(doc, TRUE) : nullptr;
    return IsSameLinkedTable(last, first) ? first : nullptr;
}

// For lines A, B and C holding parts of one table, C leads back to A. A line outside a run is
// returned unchanged, and null stays null.
TLLine* GetFirstLineOfTableRun(CTalDoc* doc, TLLine* line) {
    for (int steps = 0; line && steps < kMaxRunSteps; ++steps) {
        TLLine* prev = line->PrevInFlow();
        if (!ContinuesTableRun(doc, prev, line)) break;
        line = prev;
    }
    return line;
}

TLLine* GetLastLineOfTableRun(CTalDoc* doc, TLLine* line) {
    for (int steps = 0; line && steps < kMaxRunSteps; ++steps) {
        TLLine* next = line->NextInFlow();
        if (!ContinuesTableRun(doc, line, next)) break;
        line = next;
    }
    return line;
}

int GetLastAnchorOfLinkedTable(CTalDoc* doc, TLPage* page, TLFrame* frame, DWORD linkId, TLPosition& out) {
    // The signed test rejects 0 and ids with the top bit set.
    if (!doc || !frame || !frame->GetAnchoringMode() || LONG(linkId) <= 0) return 0;
    // The given page is searched first, and the wider search runs only when that fails; out is
    // filled by whichever succeeds.
    if (!GetAnchorPositionInPageOne(doc, page, frame->m_nId, &out, ANCHOR_SEARCH_PAGE) &&
        !GetAnchorPositionInPage(doc, frame->m_nId, &out, ANCHOR_SEARCH_ALL))
        return 0;
    TLFrame* host = out.IsValid() ? out.GetFrame() : nullptr;
    // Outside the body the frame's own anchor position is the result, with no walk.
    if (!host || host->m_nKind != FRAME_BODY) return 1;
    for (int steps = 0; steps < kMaxRunSteps; ++steps) {
        // Each step is tried on a copy, so out stays on the last matching anchor when the node
        // before it belongs to something else. Any other node between two parts ends the walk.
        TLPosition probe = out;
        TLFrame* table = TableOf(doc, probe.GetPrevNode(TRUE));
        if (!table || table->GetTableLinkId() != linkId) break;
        out = probe;
    }
    return 1;
}

// Returns the first match in character order; tables with a single row are passed over.
TLFrame* FindMultiRowTable(CTalDoc* doc, TLLine* line) {
    if (!doc || !line) return nullptr;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        TLFrame* table = TableOf(doc, line->GetNodeAt(i));
        if (table && table->m_pContent && static_cast<TLTable*>(table->m_pContent)->m_nRows > 1) return table;
    }
    return nullptr;
}

}  // namespace TE
