#include "undo/context_refs.h"

#include <unordered_set>

#include "model/base/object_services.h"
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table.h"
#include "tables/table_op.h"

namespace {

// The frames of the document, found from its pages: each page's lists, the members of groups, the
// cells of tables and the frames anchored in any text found on the way.
class DocumentFrames {
  public:
    explicit DocumentFrames(CTalDoc* doc) : m_doc(doc) {
        for (TLPageArray* pages : {doc->m_pMasterPages.get(), doc->m_pBodyPages.get()}) {
            if (!pages) continue;
            for (int n = 1; n <= int(pages->GetSize()); ++n) {
                TLPage* page = pages->GetPage(n);
                if (!page) continue;
                for (TLFrameList* list : {page->m_pObjectFrames, page->m_pBodyFrames, page->m_pAreaFrames})
                    AddList(list);
            }
        }
    }

    bool Has(const TLFrame* frame) const { return m_frames.count(frame) != 0; }
    // The line is in the line list of a frame of the document. Judged by its address alone: a
    // line the context still names may have been freed by the record just applied.
    bool HasLine(const TLLine* line) const { return m_lines.count(line) != 0; }

  private:
    void AddList(TLFrameList* list) {
        if (!list) return;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) AddFrame(f);
    }

    void AddFrame(TLFrame* frame) {
        if (!frame || !m_frames.insert(frame).second) return;
        if (const TLLineList* lines = frame->GetLineList())
            for (const TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) m_lines.insert(l);
        if (frame->m_nKind == FRAME_GROUP) {
            if (frame->EnsureContent()) AddList(frame->GetChildList());
        } else if (frame->m_nKind == FRAME_TABLE) {
            for (TLFrame* cell : g_ObjectServices.GetCellTextFrames(frame)) AddFrame(cell);
        } else if (IsTextFrameKind(frame)) {
            AddAnchored(frame->GetLineList());
        }
    }

    void AddAnchored(TLLineList* lines) {
        if (!lines || !m_doc->m_pAnchoredFrames) return;
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            if (!line->MayContainAnchors()) continue;
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (node->IsFrameAnchor()) AddFrame(m_doc->FindAnchoredFrame(node->value));
            }
        }
    }

    CTalDoc* m_doc;
    std::unordered_set<const TLFrame*> m_frames;
    std::unordered_set<const TLLine*> m_lines;
};

}  // namespace

void LetGoOfContextRefs(TLTalOp* op, const std::function<bool(const TLFrame*)>& frameGoing,
                        const std::function<bool(const TLLine*)>& lineGoing, TLLine* home) {
    if (!op || !op->m_pDoc) return;
    CTalDoc* doc = op->m_pDoc;
    // The table engine first: leaving a table may still look at its cells and the caret in them.
    if (TLTableOP* engine = doc->m_pTableOP.get(); engine && engine->HasCurrentTable()) {
        const TLFrame* part = engine->m_pPart ? engine->m_pPart->m_pFrame : nullptr;
        const TLFrame* first = engine->m_pFirstPart ? engine->m_pFirstPart->m_pFrame : nullptr;
        if ((part && frameGoing(part)) || (first && frameGoing(first))) engine->LeaveTable(nullptr);
    }
    if (TLCaret* caret = op->m_pCaret) {
        const bool lineGone = (caret->m_pLine && lineGoing(caret->m_pLine)) ||
                              (caret->m_pAnchorLine && lineGoing(caret->m_pAnchorLine));
        if (lineGone) {
            if (!home || lineGoing(home)) home = doc->GetFirstTextLine();
            const BYTE was = caret->m_nState;
            // The system caret goes; a selection's marking goes with the repaint of what left.
            if (was == CARET_SHOWN) caret->Hide();
            if (home) {
                const BYTE state = was == CARET_SELECTION ? BYTE(CARET_SHOWN) : was;
                caret->SetPosition(home, 0, state, FALSE, FALSE);
                caret->m_pAnchorLine = home;
                caret->m_nAnchorIndex = 0;
            } else {
                caret->Reset();
            }
        } else if (caret->m_pFrame && frameGoing(caret->m_pFrame)) {
            caret->SetFrame(caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr);
        }
    }
    WORD index = 0;
    if (TLLine* drop = TLTalOp::GetDropPosition(&index, nullptr); drop && lineGoing(drop))
        TLTalOp::ForgetDropPosition();
    if (g_DragSourcePos.m_pLine && lineGoing(g_DragSourcePos.m_pLine)) g_DragSourcePos.Clear();
}

void KeepContextInDocument(TLTalOp* op) {
    if (!op || !op->m_pDoc) return;
    const DocumentFrames live(op->m_pDoc);
    if (TLSelectionSet* sel = op->m_pSelection) {
        for (TLSelectionNode* node = sel->GetFirst(); node;) {
            TLSelectionNode* next = sel->GetNext(node);
            if (node->m_pFrame && !live.Has(node->m_pFrame)) {
                node->m_pFrame->m_dwFlags &= ~DWORD(FF_SELECTED);
                sel->Unlink(node);
                delete node;
            }
            node = next;
        }
    }
    LetGoOfContextRefs(
        op, [&](const TLFrame* frame) { return !live.Has(frame); },
        [&](const TLLine* line) { return !live.HasLine(line); }, nullptr);
}
