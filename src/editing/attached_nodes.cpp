// Collecting the nodes that hang other objects on a text: bookmark markers, note references and the
// anchors of frames placed in the text. Deleting text, deleting pages and the clipboard use them.
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "tables/table.h"
#include "tables/table_cell.h"

namespace {

// Walks lines and frames recursively and adds the matching nodes in the order it meets them. A
// null array still lets its kind of node set found, so a caller can ask just whether there is one.
// found is a flag of 0 or 1, not a count.
struct Collector {
    CTalDoc* doc;
    TLCharNodeArray* markers;
    TLCharNodeArray* notes;
    TLCharNodeArray* anchors;
    int found = 0;

    void Lines(TLLineList* lines) {
        if (!lines) return;
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            for (int i = 0; i < line->GetCharCount(); ++i) Node(*line->GetNodeAt(i));
        }
    }
    void Node(const TLCharNode& node) {
        if (node.IsFrameAnchor()) {
            found = 1;
            if (anchors) anchors->Add(node);
            // The frame's own text may hang further objects.
            TLFrameList* anchored = doc ? doc->m_pAnchoredFrames.get() : nullptr;
            // The anchor is added before the nodes inside its frame. Without a document, or when
            // the id is not found, the anchor still counts but no frame is searched for it.
            if (TLFrame* frame = anchored ? anchored->FindById(node.value) : nullptr) Frame(frame);
        } else if (node.kind == NODE_MARKER && node.flags) {
            found = 1;
            if (markers) markers->Add(node);
        } else if (node.kind == NODE_NOTE && (node.flags == 1 || node.flags == 4)) {
            found = 1;
            if (notes) notes->Add(node);
        }
    }
    void Frame(TLFrame* frame) {
        if (!frame) return;
        // A table is searched cell by cell, row after row, a frame with a child list through its
        // children alone, and other frames through their lines. If the cast below fails, table is
        // null and the loop does not run.
        if (frame->m_nKind == FRAME_TABLE) {
            TLTable* table = dynamic_cast<TLTable*>(frame->m_pContent);
            for (int r = 0; table && r < table->m_nRows; ++r)
                for (int c = 0; c < table->m_nCols; ++c)
                    if (TLCell* cell = table->GetCell(r, c)) Frame(cell->m_pFrame);
        } else if (TLFrameList* children = frame->GetChildList()) {
            FrameList(children);
        } else {
            Lines(frame->GetLineList());
        }
    }
    void FrameList(TLFrameList* list) {
        for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) Frame(f);
    }
};

}  // namespace

int TLTalOp::CollectSpecialNodesInLines(CTalDoc* doc, TLLineList* lines, TLCharNodeArray* markers,
                                        TLCharNodeArray* notes, TLCharNodeArray* anchors) {
    Collector c{doc, markers, notes, anchors};
    c.Lines(lines);
    return c.found;
}

int TLTalOp::CollectSpecialNodesInFrame(CTalDoc* doc, TLFrame* frame, TLCharNodeArray* markers,
                                        TLCharNodeArray* notes, TLCharNodeArray* anchors) {
    Collector c{doc, markers, notes, anchors};
    c.Frame(frame);
    return c.found;
}

int TLTalOp::CollectSpecialNodesInPage(CTalDoc* doc, TLPage* page, TLCharNodeArray* markers,
                                       TLCharNodeArray* notes, TLCharNodeArray* anchors) {
    if (!page) return 0;
    Collector c{doc, markers, notes, anchors};
    // The order of these three calls is the order in which the nodes land in the arrays.
    c.FrameList(page->m_pBodyFrames);
    c.FrameList(page->m_pObjectFrames);
    c.FrameList(page->m_pAreaFrames);
    return c.found;
}

int TLTalOp::CollectSpecialNodesInSelection(CTalDoc* doc, TLSelectionSet* selection, TLCharNodeArray* markers,
                                            TLCharNodeArray* notes, TLCharNodeArray* anchors) {
    if (!selection) return 0;
    Collector c{doc, markers, notes, anchors};
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        // A selected frame that is neither a table nor has a line list is left out here, although
        // Frame itself would walk its children.
        if (frame && (frame->m_nKind == FRAME_TABLE || frame->GetLineList())) c.Frame(frame);
    }
    return c.found;
}
