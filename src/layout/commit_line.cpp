// Making a composed line final: its y and heights, alignment, the frames placed in it, its x
// positions, and pulling the next frame's first line back when this line ends its frame.
#include <algorithm>

#include "layout/frame_flow.h"
#include "layout/grid_cells.h"
#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/table_split.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "layout/typeset_util.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/para_att.h"
#include "model/format/text_att_array.h"

// Writes the composed result from the typesetter into the line: y, ascent and extra height first,
// then the box width and alignment, then the anchored frames, and last the x positions. The order
// matters, because the frames are placed from the line's y and ascent and from m_XPos. Afterwards
// it looks past the line: empty lines behind it go, and if it is the last of its frame, lines of
// the next frame may be merged in. Returns 0 when there is nothing to commit.
int TETypesetter::CommitLine() {
    if (!IsReady() || !m_pLine || m_pLine->GetCharCount() == 0 || !ScanLineContent()) return 0;
    TLLine* line = m_pLine;
    const int count = line->GetCharCount();

    line->SetFlag(LF_DIRTY, 0);
    line->m_nY = m_nTop + m_nGridOffset + m_nAscent;
    line->m_nAscent = m_nAscent;
    line->m_nExtra = m_nExtraHeight;

    // Comes before the alignment because it renews m_nStartX and m_nWidth for the narrower box.
    if (m_bBoxGrown) ShrinkAutoWidthBox();
    // Characters on a paper form sit inside their cells; other lines take the paragraph's alignment.
    if (m_bGridMode)
        TE::PlaceGridChars(this);
    else if (m_pParaAtt && (m_pParaAtt->m_byParaFlags & PA_ALIGNMASK))
        AlignLine();
    if (line->GetFlag(LF_ANCHOR)) PlaceAnchoredFrames();

    // A line of n characters has n + 1 positions, the last being the end of its last character;
    // positions the typesetter lacks become 0.
    line->m_XPos.SetSize(count + 1);
    const int have = std::min(count + 1, int(m_XPos.GetSize()));
    const DWORD* from = m_XPos.GetData();
    DWORD* to = line->m_XPos.GetData();
    std::copy(from, from + have, to);
    std::fill(to + have, to + count + 1, DWORD(0));
    line->SetFlag(LF_XPOSVALID, 1);

    TLLine* next = line->NextInFlow();
    if (next && next->GetCharCount() == 0) TE::DeleteEmptyLines(next, m_pCaret, 1);

    // Pull-back: a body column or note area whose last line this is takes back the first line of
    // the next frame; that line moves on again when it does not fit.
    TLFrame* frame = m_pFrame;
    if (!m_pLineList || m_pLineList->GetLast() != line) return 1;
    if (frame->m_nKind != FRAME_BODY && frame->m_nKind != FRAME_FOOTNOTE) return 1;
    // Fetched again, since the deletion above may have removed the line found before.
    next = line->NextInFlow();
    if (!next) return 1;
    // Notes are pulled back only while notes are being moved, and only up to the layout mark.
    if (frame->m_nKind == FRAME_FOOTNOTE &&
        (!g_bMovingNotes || next->m_nNoteNumber > m_pDoc->GetNoteLayoutMark()))
        return 1;
    TLFrame* nextFrame = next->GetFrame();
    if (!nextFrame) return 0;

    if (frame->m_nKind == FRAME_BODY) {
        const TLCharNode* lastNode = line->GetLastNode();
        if (lastNode && lastNode->kind == NODE_CHAR && lastNode->GetCode() == CODE_LINEEND) {
            if (lastNode->flags == NODE_PAGE_BREAK) return 1;
            if (lastNode->flags == NODE_COLUMN_BREAK) {
                // Text behind a column break may not join this frame, so it is gathered in the
                // next column instead, unless it is there already.
                TLFrame* column = TLFrame::GetNextSibling(frame);
                if (!column || column == nextFrame) return 1;
                TE::MergeFrameLines(column, nextFrame);
                return 1;
            }
        }
        // With 300 left below the line and a first node 400 high, the next line stays where it is,
        // unless FindMultiRowTable finds a table in it and bit 4 of this line's table-run flag is
        // clear.
        if (!line->GetFlag(LF_FOOTNOTE) && nextFrame == TLFrame::GetNextLinkedFrame(frame)) {
            const int room = TE::GetRoomBelow(m_pDoc, m_pPage, frame, line->m_nY);
            if (room > 0 && room < TE::GetNodeHeight(m_pDoc, next, 0)) {
                if (line->GetFlag(LF_TABLERUN) & 4) return 1;
                if (!TE::FindMultiRowTable(m_pDoc, next)) return 1;
            }
        }
    }
    TE::MergeFrameLines(frame, nextFrame);
    return 1;
}

// Moves each frame anchored in the line to its place on the page. Along the line the place comes
// from the anchor's x position, across it from the baseline mode. CommitLine must have set the
// line's y and ascent before.
void TETypesetter::PlaceAnchoredFrames() {
    if (!m_pDoc || !m_pLine || !m_pFrame) return;
    const int count = m_pLine->GetCharCount();
    const int y = m_pLine->m_nY;
    const int A = m_pLine->m_nAscent;
    const int mode = m_pParaAtt ? m_pParaAtt->m_byBaseline : 0;
    for (INT_PTR k = 0; k < m_AnchorIndices.GetSize(); ++k) {
        const int index = m_AnchorIndices[k];
        if (index >= count || index >= m_XPos.GetSize()) continue;
        TLFrame* frame = m_pDoc->FindAnchoredFrame(m_pLine->GetNodeAt(index)->value);
        if (!frame) continue;
        const RECT& margin = frame->m_rcMargin;
        const bool inlined = frame->IsInlinePlaced();
        int left, top;
        if (!m_bVertical) {
            int h = frame->GetHeight(FALSE);
            left = m_rcFrame.left + int(m_XPos[index]) + margin.left;
            const int baseline = m_rcFrame.top + y;
            // An inline frame taller than the ascent is placed as if exactly that tall, so margins
            // aside it starts at the top of the ascent.
            if (inlined && h > A) h = A;
            const bool fitsAscent = !inlined || h <= A;
            // Middle: with the baseline at 1000, an ascent of 400 and a height of 200, top is 700,
            // so the frame spans 700 to 900 around the ascent's middle, 800.
            if (mode == 2)
                top = baseline - (h + A) / 2;
            else if (mode == 3)
                top = fitsAscent ? baseline - A + margin.top : baseline - A;
            else
                top = fitsAscent ? baseline - margin.bottom - h : baseline - h;
        } else {
            const int w = frame->GetWidth(FALSE);
            top = m_rcFrame.top + int(m_XPos[index]) + margin.top;
            // In vertical text y counts leftwards from the frame's right edge, and the ascent lies
            // to the right of b.
            const int b = m_rcFrame.right - y;
            if (!inlined || w <= A) {
                if (mode == 2)
                    left = b + (A - w) / 2;
                else if (mode == 3)
                    left = b - margin.right - w + A;
                else
                    left = b + margin.left;
            } else {
                // An inline frame wider than the ascent keeps its right edge at b + A and sticks
                // out to the left.
                left = b - w + A;
            }
        }
        TLTalOp::MoveFrameToPage(m_pDoc, m_pPage, frame, left, top, 1);
    }
}

// Draws the far edge of a grown box in to the end of its text. Works on the first line of the list
// only, and leaves the box as it is when the text would need the same width or more.
void TETypesetter::ShrinkAutoWidthBox() {
    if (!m_bBoxGrown || !m_pFrame || !m_pLine || !m_pLineList || m_pLineList->GetFirst() != m_pLine) return;
    const int count = m_pLine->GetCharCount();
    if (count < 1 || m_XPos.GetSize() < count + 1) return;
    int end = int(m_XPos[count]) + (m_pParaAtt ? m_pParaAtt->m_nRight : 0);
    // A line of one node gets the larger of the two character sizes on top, so that the box does
    // not close up around it.
    if (count == 1 && m_pTextAtts) {
        const TLTextAtt& att = m_pTextAtts->GetAtOrDefault(m_pLine->GetNodeAt(0)->attr);
        end += std::max(att.m_wHanSize, att.m_wLatSize);
    }
    RECT rc = m_pFrame->m_rect;
    if (!m_bVertical) {
        const int right = m_rcFrame.left + end + m_pFrame->m_rcInset.right;
        if (right >= rc.right) return;
        rc.right = right;
    } else {
        const int bottom = m_rcFrame.top + end + m_pFrame->m_rcInset.bottom;
        if (bottom >= rc.bottom) return;
        rc.bottom = bottom;
    }
    m_pFrame->SetRect(&rc, TRUE);
    // The cached rectangle, start and width still describe the wider box and must follow it before
    // the line is aligned.
    m_rcFrame = m_pFrame->m_rect;
    TE::GetLineAvailWidth(m_pDoc, m_pFrame, m_pLine, &m_nStartX, &m_nWidth, 0);
}
