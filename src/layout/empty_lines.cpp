// Lines that lost their last node go away, and lines whose text changed are marked for layout, split
// at the paragraph marks they hold.
#include "layout/frame_flow.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/line_watch.h"

namespace {

// The position a line that goes away hands on: the start of the next line, else the last node of the
// previous one. 0 when there is neither.
BOOL FindSuccessorPosition(TLLine* next, TLLine* prev, TLLine*& line, WORD& index) {
    if (next) {
        line = next;
        index = 0;
        return TRUE;
    }
    if (prev) {
        line = prev;
        index = WORD(prev->GetCharCount() > 0 ? prev->GetCharCount() - 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// The first kind-0 paragraph mark of the line, -1 when none.
int FindTextLineFeed(const TLLine* line) {
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND) return i;
    }
    return -1;
}

}  // namespace

namespace TE {

int DeleteEmptyLine(TLLine* line, TLCaret* caret, int bPull) {
    if (!line || line->GetCharCount() > 0) return 0;
    TLFrame* frame = line->GetFrame();
    if (!frame) return 0;
    TLLine* prev = line->PrevInFlow();
    TLLine* next = line->NextInFlow();
    TLLine* to = nullptr;
    WORD index = 0;

    if (caret && caret->m_nState != CARET_OFF) {
        if (caret->m_pLine == line) {
            if (FindSuccessorPosition(next, prev, to, index)) {
                caret->SetPosition(to, index, 255, 0, 1);
            } else {
                g_ErrorReporter.ShowUnexpectedError(kErrDeleteLineUnderCaret);
                caret->m_nState = CARET_OFF;
            }
        }
        if (caret->m_nState == CARET_SELECTION && caret->m_pAnchorLine == line) {
            if (FindSuccessorPosition(next, prev, to, index)) {
                caret->SetAnchor(to, index);
            } else {
                g_ErrorReporter.ShowUnexpectedError(kErrDeleteLineUnderAnchor);
                caret->m_nState = CARET_OFF;
            }
        }
    }
    // The line is deleted all the same: no pointer to it may stay behind.
    if (caret && caret->m_pAnchorLine == line) caret->SetAnchor(nullptr, 0);
    if (caret && caret->m_pLine == line) {
        caret->m_pLine = nullptr;
        caret->m_nIndex = 0;
    }
    if (g_DragSourcePos.m_pLine == line) {
        if (FindSuccessorPosition(next, prev, to, index)) {
            g_DragSourcePos.Set(to, index);
        } else {
            g_DragSourcePos.Clear();
        }
    }

    if (bPull && next && frame->GetLastLine() == line) {
        TLFrame* nextFrame = next->GetFrame();
        if (frame->m_nKind == FRAME_BODY) {
            TE::MergeFrameLines(frame, nextFrame);
        } else if (frame->m_nKind == FRAME_FOOTNOTE && g_bMovingNotes) {
            CTalDoc* doc = frame->GetDocument();
            if (doc && next->m_nNoteNumber <= doc->GetNoteLayoutMark()) TE::MergeFrameLines(frame, nextFrame);
        }
    }
    // Its text went to the line before, when the layout pulled it up.
    TLLineWatch::HandOver(line, prev ? prev : next);
    line->Delete();
    // A body frame whose last line went keeps no empty list, as one the flow empties, while the text
    // goes on in another frame.
    if ((prev || next) && frame->m_nKind == FRAME_BODY && frame->GetLineList() &&
        frame->GetLineList()->IsEmpty())
        frame->SetLineList(nullptr);
    return 1;
}

int DeleteEmptyLines(TLLine* line, TLCaret* caret, int bPull) {
    int deleted = 0;
    for (TLLine* cur = line; cur;) {
        TLLine* next = cur->NextInFlow();
        if (cur->GetCharCount() > 0) {
            if (cur != line) break;
        } else if (DeleteEmptyLine(cur, caret, bPull)) {
            deleted = 1;
        } else {
            break;
        }
        cur = next;
    }
    return deleted;
}

void InvalidateLinesFrom(CTalDoc* doc, TLFrame* frame, TLLine* line) {
    if (!frame || !line) return;
    frame->EnsureContent();
    TLLineList* list = frame->GetLineList();
    if (!list || line->m_pOwner != list) return;
    if (!doc) doc = frame->GetDocument();
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    ForgetMovedRuns();
    while (line) {
        TLLine* next = list->GetNext(line);
        if (line->GetCharCount() == 0) {
            DeleteEmptyLine(line, caret, 0);
            line = next;
            continue;
        }
        line->m_nY = -1;
        line->SetFlag(LF_DIRTY, 1);
        TLLine* prev = list->GetPrev(line);
        BYTE pos = (!prev || prev->IsParaEnd()) ? 1 : 0;
        const int lineFeed = FindTextLineFeed(line);
        if (lineFeed >= 0) pos |= 2;
        line->SetFlag(LF_PARAPOS, pos);
        // Text after a paragraph mark belongs to the next line: it starts the next paragraph.
        if (lineFeed >= 0 && lineFeed + 1 < line->GetCharCount())
            next = SplitLine(line, lineFeed + 1, next, caret);
        line = next;
    }
}

}  // namespace TE
