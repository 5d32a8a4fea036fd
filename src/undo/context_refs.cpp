#include "undo/context_refs.h"

#include <algorithm>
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
#include "model/document/line_end.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table.h"
#include "tables/table_op.h"

namespace {

// Looks in the document for the frames and lines the context names, judged by their addresses alone:
// a line the context still names may have been freed by the record just applied. The walk goes from
// the pages through each page's lists, the members of groups, the cells of tables and the frames
// anchored in any text found on the way. It starts at the pages the context stood on before the
// change and at those the view shows, where the context nearly always stands, and stops as soon as
// everything asked for is found; only what is not in the document costs the whole walk.
class ContextSearch {
  public:
    ContextSearch(TLTalOp* op, const std::vector<TLContextPage>& first)
        : m_op(op), m_doc(op->m_pDoc), m_first(first) {}

    void Want(const TLFrame* frame) {
        if (frame && !m_foundFrames.count(frame)) m_frames.insert(frame);
    }
    void WantLine(const TLLine* line) {
        if (line && !m_foundLines.count(line)) m_lines.insert(line);
    }

    bool Has(const TLFrame* frame) {
        if (!frame || m_foundFrames.count(frame)) return frame != nullptr;
        // Asked about a frame it was not told of (the context changed on the way): another walk.
        if (!m_frames.count(frame) || !m_walked) {
            Want(frame);
            Walk();
        }
        return m_foundFrames.count(frame) != 0;
    }
    bool HasLine(const TLLine* line) {
        if (!line || m_foundLines.count(line)) return line != nullptr;
        if (!m_lines.count(line) || !m_walked) {
            WantLine(line);
            Walk();
        }
        return m_foundLines.count(line) != 0;
    }

    // Looks for everything still wanted.
    void Walk() {
        m_walked = true;
        if (Done()) return;
        // The pages the context stood on, each with the one before it, where the anchor of a table
        // part or a text box on it may stand.
        std::vector<const TLPage*> walked;
        for (const TLContextPage& place : m_first) {
            TLPageArray* pages = place.master ? m_doc->m_pMasterPages.get() : m_doc->m_pBodyPages.get();
            for (const int number : {place.number, place.number - 1}) {
                TLPage* page = pages && number >= 1 && number <= int(pages->GetSize())
                                   ? pages->GetPage(number)
                                   : nullptr;
                if (!page || std::find(walked.begin(), walked.end(), page) != walked.end()) continue;
                walked.push_back(page);
                WalkPage(page);
            }
        }
        TLPageArray* current = m_doc->GetCurPageArray();
        for (TLPageArray* pages :
             {current, current == m_doc->m_pBodyPages.get() ? m_doc->m_pMasterPages.get()
                                                            : m_doc->m_pBodyPages.get()}) {
            const int count = pages ? int(pages->GetSize()) : 0;
            // The shown pages first.
            const int first = pages == current && m_op->m_nFirstPage >= 1 && m_op->m_nFirstPage <= count
                                  ? m_op->m_nFirstPage
                                  : 1;
            for (int k = 0; k < count && !Done(); ++k) {
                TLPage* page = pages->GetPage((first - 1 + k) % count + 1);
                if (page && std::find(walked.begin(), walked.end(), page) == walked.end()) WalkPage(page);
            }
        }
    }

  private:
    bool Done() const { return m_frames.empty() && m_lines.empty(); }

    void WalkPage(TLPage* page) {
        for (TLFrameList* list : {page->m_pObjectFrames, page->m_pBodyFrames, page->m_pAreaFrames})
            WalkList(list, 0);
    }

    void WalkList(TLFrameList* list, int depth) {
        if (!list) return;
        for (TLFrame* f = list->GetFirst(); f && !Done(); f = list->GetNext(f)) WalkFrame(f, depth);
    }

    void WalkFrame(TLFrame* frame, int depth) {
        if (!frame || depth > kMaxFrameNesting) return;
        if (m_frames.erase(frame)) m_foundFrames.insert(frame);
        TLLineList* lines = frame->GetLineList();
        if (lines && !m_lines.empty())
            for (const TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l))
                if (m_lines.erase(l)) m_foundLines.insert(l);
        if (Done()) return;
        if (frame->m_nKind == FRAME_GROUP) {
            if (frame->EnsureContent()) WalkList(frame->GetChildList(), depth + 1);
        } else if (frame->m_nKind == FRAME_TABLE) {
            for (TLFrame* cell : g_ObjectServices.GetCellTextFrames(frame)) WalkFrame(cell, depth + 1);
        } else if (IsTextFrameKind(frame)) {
            WalkAnchored(lines, depth + 1);
        }
    }

    void WalkAnchored(TLLineList* lines, int depth) {
        if (!lines || !m_doc->m_pAnchoredFrames) return;
        for (TLLine* line = lines->GetFirst(); line && !Done(); line = lines->GetNext(line)) {
            if (!line->MayContainAnchors()) continue;
            for (int i = 0; i < line->GetCharCount() && !Done(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (node->IsFrameAnchor()) WalkFrame(m_doc->FindAnchoredFrame(node->value), depth);
            }
        }
    }

    TLTalOp* m_op;
    CTalDoc* m_doc;
    const std::vector<TLContextPage>& m_first;
    bool m_walked = false;
    std::unordered_set<const TLFrame*> m_frames, m_foundFrames;  // still wanted, found
    std::unordered_set<const TLLine*> m_lines, m_foundLines;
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

std::vector<TLContextPage> NoteContextPages(TLTalOp* op) {
    std::vector<TLContextPage> pages;
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc) return pages;
    const auto note = [&](const TLFrame* frame) {
        const TLPage* page = frame ? frame->m_pPage : nullptr;
        const TLPageArray* array = page ? page->m_pPageArray : nullptr;
        if (!array || (array != doc->m_pBodyPages.get() && array != doc->m_pMasterPages.get())) return;
        const TLContextPage place{array == doc->m_pMasterPages.get(), page->GetPageNumber()};
        for (const TLContextPage& p : pages)
            if (p.master == place.master && p.number == place.number) return;
        pages.push_back(place);
    };
    if (const TLCaret* caret = op->m_pCaret) {
        if (caret->m_pLine) note(caret->m_pLine->GetFrame());
        if (caret->m_pAnchorLine) note(caret->m_pAnchorLine->GetFrame());
        note(caret->m_pFrame);
    }
    if (const TLTableOP* engine = doc->m_pTableOP.get(); engine && engine->HasCurrentTable()) {
        note(engine->m_pPart->m_pFrame);
        if (engine->m_pFirstPart) note(engine->m_pFirstPart->m_pFrame);
    }
    if (TLSelectionSet* sel = op->m_pSelection)
        for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) note(node->m_pFrame);
    return pages;
}

void KeepContextInDocument(TLTalOp* op, const std::vector<TLContextPage>& first) {
    if (!op || !op->m_pDoc) return;
    ContextSearch live(op, first);
    // Everything the context names, looked for in one walk.
    if (TLSelectionSet* sel = op->m_pSelection)
        for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node))
            live.Want(node->m_pFrame);
    if (TLTableOP* engine = op->m_pDoc->m_pTableOP.get(); engine && engine->HasCurrentTable()) {
        live.Want(engine->m_pPart ? engine->m_pPart->m_pFrame : nullptr);
        live.Want(engine->m_pFirstPart ? engine->m_pFirstPart->m_pFrame : nullptr);
    }
    if (const TLCaret* caret = op->m_pCaret) {
        live.WantLine(caret->m_pLine);
        live.WantLine(caret->m_pAnchorLine);
        live.Want(caret->m_pFrame);
    }
    WORD index = 0;
    live.WantLine(TLTalOp::GetDropPosition(&index, nullptr));
    live.WantLine(g_DragSourcePos.m_pLine);
    live.Walk();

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
    // A line that stayed may have given up text to the undo or redo: the caret and its anchor stand
    // no further in than its last position.
    if (TLCaret* caret = op->m_pCaret) {
        if (caret->m_pLine && caret->m_nIndex > LastCaretIndex(caret->m_pLine))
            caret->m_nIndex = LastCaretIndex(caret->m_pLine);
        if (caret->m_pAnchorLine && caret->m_nAnchorIndex > LastCaretIndex(caret->m_pAnchorLine))
            caret->m_nAnchorIndex = LastCaretIndex(caret->m_pAnchorLine);
    }
}
