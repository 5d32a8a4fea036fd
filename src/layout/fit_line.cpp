// Placing the line vertically in its frame: its rectangle, the free segments between the objects
// that text runs around, and moving it down until it fits.
#include <algorithm>

#include "layout/frame_flow.h"
#include "layout/line_segments.h"
#include "layout/table_split.h"
#include "layout/typeset_state.h"
#include "layout/typesetter.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/settings/page_form.h"

namespace {

// Without a form, a line that meets an object moves down in steps of 5 pt.
const int kFitStep = 100;

}  // namespace

int TETypesetter::GetLineRectInFrame(RECT* out) {
    if (!out) return 0;
    *out = {};
    if (!m_pFrame) return 0;
    const int height = m_nExtraHeight + m_nAscent;
    if (m_bVertical) {
        out->top = m_rcFrame.top + m_nStartX;
        out->bottom = out->top + m_nWidth;
        out->right = m_rcFrame.right - m_nGridOffset - m_nTop;
        out->left = out->right - height;
    } else {
        out->left = m_rcFrame.left + m_nStartX;
        out->right = out->left + m_nWidth;
        out->top = m_rcFrame.top + m_nGridOffset + m_nTop;
        out->bottom = out->top + height;
    }
    return 1;
}

void TETypesetter::SetSingleSegment(const RECT* box) {
    const int start = m_bVertical ? box->top : box->left;
    const int end = m_bVertical ? box->bottom : box->right;
    TE::MakeSingleSegment(m_Segments, start, end);
    m_SegStart[0] = start;
    m_SegWidth[0] = end - start;
    m_nSegmentCount = 1;
}

int TETypesetter::FindLineSegments(RECT* box, int bForce) {
    if (!box) return 0;
    if (m_bTableLine || m_nRunAroundState == 0 || m_nRunAroundState == 2) {
        SetSingleSegment(box);
        return 1;
    }
    int n =
        TE::GetLineSegments(m_Segments, m_pDoc, m_pPage, m_pFrame, m_pLine, box, m_pForm != nullptr, false);
    n = std::clamp(n, 0, TE_SEGMENT_SLOTS);
    for (int k = 0; k < n; ++k) {
        int start = 0, length = 0;
        TE::GetSegment(m_Segments, k, &start, &length);
        m_SegStart[k] = start;
        m_SegWidth[k] = length;
    }
    m_nSegmentCount = n;
    if (n == 0 && bForce) SetSingleSegment(box);
    return n;
}

int TETypesetter::FitLineVertically() {
    if (!m_pFrame || !m_pLineList || !m_pLine) return 0;
    if (m_nTop < 0) m_nTop = 0;
    if (m_nAscent + m_nExtraHeight < 1) m_nAscent = 1;
    const int topBefore = m_nTop;
    const bool body = m_pFrame->m_nKind == FRAME_BODY;
    TLLine* prev = m_pLineList->GetPrev(m_pLine);
    if (m_nBottomLimit <= m_nTop) {
        if (!body) {
            TE::InvalidateLinesFrom(m_pDoc, m_pFrame, m_pLine);
            return TE_STOP;
        }
        if (prev) return TE_OVERFLOW;
        m_nBottomLimit = m_nTop;
    }
    m_nSegmentIndex = 0;
    bool joined = false;
    RECT rc;
    for (;;) {
        GetLineRectInFrame(&rc);
        if (m_nBottomLimit <= m_nTop) break;
        const int n = FindLineSegments(&rc, 0);
        const int bottom = m_nTop + m_nExtraHeight + m_nAscent;
        if (n == 0) {
            if (bottom >= m_nBottomLimit) {
                if (m_bTableLine && m_bTableFirstTry) {
                    m_bTableFirstTry = 0;
                    const int room = m_nBottomLimit - m_nTop;
                    if (room > 0 && TE::SplitTableToRoom(this, room, 2)) {
                        if (!RemeasureHeights()) return TE_FAILED;
                        continue;
                    }
                }
                break;
            }
            const int next = m_pForm ? m_pForm->SnapY(m_nTop + 1) : m_nTop + kFitStep;
            // A form without a further row would hold the line here for ever.
            if (next <= m_nTop) break;
            m_nTop = next;
            continue;
        }
        int index = -1;
        for (int k = std::max(m_nSegmentIndex, 0); k < n && index < 0; ++k) {
            if (m_SegWidth[k] > 0) index = k;
        }
        if (index < 0 || bottom > m_nBottomLimit) {
            if (m_bTableLine && m_bTableFirstTry) {
                m_bTableFirstTry = 0;
                const int room = m_nBottomLimit - m_nTop;
                if (room > 0 && TE::SplitTableToRoom(this, room, 1)) {
                    if (!RemeasureHeights()) return TE_FAILED;
                    continue;
                }
                if (body && prev && TE::ContinuesTableRun(m_pDoc, prev, m_pLine)) return TE_OVERFLOW;
                TE::SplitTableToRoom(this, room, 2);
            }
            break;
        }
        m_nSegmentIndex = index;
        if (!m_bTableLine || !m_bTableFirstTry || joined) return TE_DONE;
        joined = true;
        const int room = m_nBottomLimit - m_nTop;
        if (room > 0 && TE::PullRowsIntoTable(this, room)) {
            if (!RemeasureHeights()) return TE_FAILED;
            continue;
        }
        return TE_DONE;
    }
    // The first line of a cell that holds frames placed in its text goes in even when the row is too
    // low for it: those frames need a place, and the row keeps the height it was given.
    const bool cellFrames = !prev && m_pFrame->m_nKind == FRAME_CELL && m_pLine->GetFlag(LF_ANCHOR) &&
                            m_pFrame->m_rect.bottom > m_pFrame->m_rect.top;
    if (!body && !cellFrames) {
        TE::InvalidateLinesFrom(m_pDoc, m_pFrame, m_pLine);
        return TE_STOP;
    }
    if (!cellFrames && (prev || !MayForceFirstLine())) return TE_OVERFLOW;
    // The first line of a page goes on it even when it does not fit.
    m_nTop = topBefore;
    m_nSegmentIndex = -1;
    for (int k = 0; k < m_nSegmentCount && m_nSegmentIndex < 0; ++k) {
        if (m_SegWidth[k] > 0) m_nSegmentIndex = k;
    }
    if (m_nSegmentIndex < 0) {
        GetLineRectInFrame(&rc);
        SetSingleSegment(&rc);
        m_nSegmentIndex = 0;
    }
    return TE_DONE;
}
