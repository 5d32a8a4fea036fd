// Splitting a line at a node and moving the head of a line to the line before it. The caret, the
// selection anchor and the drag source stay on the characters they were on.
#include "layout/frame_flow.h"
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {

// The nodes changed: the line must be laid out again and its x positions are stale.
void MarkReshaped(TLLine* line) {
    line->SetFlag(LF_DIRTY, 1);
    line->SetFlag(LF_XPOSVALID, 0);
}

// Where a position on the split line or on the receiving line goes when n nodes from index on move
// to the front of the receiving line. 0 when the position stays.
BOOL MapSplit(TLLine* line, int index, TLLine* next, int n, TLLine*& posLine, int& posIndex) {
    if (posLine == line && posIndex >= index) {
        posLine = next;
        posIndex -= index;
        return TRUE;
    }
    if (posLine == next && next) {
        posIndex += n;
        return TRUE;
    }
    return FALSE;
}

// Where a position goes when the first count nodes of line are appended to prev, which held p nodes.
BOOL MapHeadMove(TLLine* line, int count, TLLine* prev, int p, TLLine*& posLine, int& posIndex) {
    if (posLine != line) return FALSE;
    if (posIndex > count) {
        posIndex -= count;
    } else {
        posLine = prev;
        posIndex += p;
    }
    return TRUE;
}

template <class Map>
void MovePositions(TLCaret* caret, Map map) {
    if (caret && caret->m_nState != CARET_OFF) {
        TLLine* line = caret->m_pLine;
        int index = caret->m_nIndex;
        if (map(line, index)) caret->SetPosition(line, WORD(index), 255, 0, 1);
        if (caret->m_nState == CARET_SELECTION) {
            line = caret->m_pAnchorLine;
            index = caret->m_nAnchorIndex;
            if (map(line, index)) caret->SetAnchor(line, WORD(index));
        }
    }
    TLLine* line = g_DragSourcePos.m_pLine;
    int index = g_DragSourcePos.m_nIndex;
    if (line && map(line, index)) g_DragSourcePos.Set(line, WORD(index));
}

}  // namespace

namespace TE {

TLLine* SplitLine(TLLine* line, int index, TLLine* next, TLCaret* caret) {
    if (!line || !line->m_pNodes || line == next || index < 0 || index >= line->GetCharCount())
        return nullptr;
    const int count = line->GetCharCount();
    const int n = count - index;
    const bool made = !next;
    if (made) next = new TLLine;
    // The tail moves without being copied when it is the longer part.
    line->m_pNodes->MoveTailTo(index, next->EnsureNodes());
    if (made) {
        next->m_nParaAtt = line->m_nParaAtt;
        next->m_nStyleId = line->m_nStyleId;
        next->m_nNoteNumber = line->m_nNoteNumber;
        next->m_nLayout[0] = line->m_nLayout[0];
        next->m_nLayout[1] = line->m_nLayout[1];
        next->m_byFlags[2] = BYTE(line->m_byFlags[2] & 0xF0);
        if (line->m_pOwner) line->m_pOwner->InsertAfter(line, next);
    }
    MarkReshaped(line);
    MarkReshaped(next);
    MovePositions(caret, [&](TLLine*& l, int& i) { return MapSplit(line, index, next, n, l, i); });
    return next;
}

TLLine* MoveHeadToPreviousLine(TLLine* line, int count, TLLine* prev, TLCaret* caret) {
    if (!line || !prev || line == prev || count < 1 || count > line->GetCharCount()) return nullptr;
    TLCharNodeArray* dst = prev->EnsureNodes();
    const int p = int(dst->GetSize());
    dst->CopyNodes(line->m_pNodes, 0, count, TRUE);
    line->m_pNodes->RemoveAt(0, count);
    MarkReshaped(line);
    MarkReshaped(prev);
    MovePositions(caret, [&](TLLine*& l, int& i) { return MapHeadMove(line, count, prev, p, l, i); });
    return prev;
}

}  // namespace TE
