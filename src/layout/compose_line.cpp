// Composing the line: placing its nodes segment by segment (tabs, fields, manuscript cells),
// pulling text up from the following lines while there is room, and breaking it.
#include <algorithm>

#include "layout/frame_flow.h"
#include "layout/line_break.h"
#include "layout/table_split.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/format/para_att.h"

namespace {

// ComposePass: more nodes came up from the next line; the node loop goes on with them.
const int kPulled = -1;

// The characters that may share a manuscript cell in pairs. Capitals are not among them, so they
// start a new cell.
bool IsLowerDigitOrApostrophe(WORD code) {
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '\'';
}

bool ComposeLineIsDigit(WORD code) {
    return code >= '0' && code <= '9';
}

}  // namespace

// Saves the count, y and height the line has before ComposeLine pulls or splits nodes, and clears
// the flags of the earlier composition. Returns 0 without a line or nodes.
int TETypesetter::BeginLine() {
    if (!m_pLine || !m_pNodes) return 0;
    // A line laid out out of the reflow loop's order may be one of a run the loop moved on.
    if (m_pLine != TE::GetFlowFrontLine()) TE::ForgetMovedRuns();
    m_nOldCount = WORD(m_pNodes->GetSize());
    m_nOldY = m_pLine->m_nY;
    m_nOldHeight = m_pLine->m_nAscent + m_pLine->m_nExtra;
    m_pNextLine = TLLine::GetNextNonEmptyLine(m_pLine);
    m_nNextCount = m_pNextLine ? WORD(m_pNextLine->GetCharCount()) : 0;
    m_nNoteRangeFirst = m_nNoteRangeLast = 0;
    if (m_pLine->GetFlag(LF_FOOTNOTE)) m_pNodes->GetNoteNumberRange(&m_nNoteRangeFirst, &m_nNoteRangeLast);
    m_nFirstFootnote = m_nLastFootnote = 0;
    // The table-run links (flag 7) belong to the run, not to this composition.
    for (WORD flag = LF_ANCHOR; flag <= LF_NOTEMARK8; ++flag) {
        if (flag != LF_TABLERUN) m_pLine->SetFlag(flag, 0);
    }
    // CommitLine clears LF_DIRTY again; a composition that ends before that leaves the line
    // marked.
    m_pLine->SetFlag(LF_DIRTY, 1);
    m_pLine->SetFlag(LF_CHANGED, 1);
    return 1;
}

// Runs ComposePass until a pass asks for no restart, and returns that pass's status. The line must
// have nodes, a positive width and a valid current segment, otherwise the result is TE_FAILED.
int TETypesetter::ComposeLine(int bPull) {
    if (!m_pNodes || !m_pDoc || !m_pParaAtt || m_nWidth <= 0 || m_nSegmentCount <= 0 || m_nSegmentIndex < 0 ||
        m_nSegmentIndex >= m_nSegmentCount)
        return TE_FAILED;
    m_pPulledFrom = nullptr;
    m_bPullStopped = 0;
    // Kept so that RefitAfterPull can put the line back at this height when pulled text has to
    // leave it.
    m_nTopBeforePull = m_nTop;
    m_nBreakIndex = int(m_pNodes->GetSize());
    // Each new pass follows a pull that made the line taller and moved it: the nodes are placed anew.
    for (;;) {
        int restart = 0;
        // Once RefitAfterPull has sent nodes back, pulling stays off; otherwise the next pass
        // would bring the same nodes up again.
        const int status = ComposePass(bPull && !m_bPullStopped, &restart);
        if (!restart) return status;
    }
}

// Places the nodes from left to right through the segments. r is the width used in the current
// segment, and m_XPos[i + 1] the end of node i relative to the frame's origin. A pass ends at a
// line end, when no more text comes up, or in BreakLine once the last segment is full. With
// *pRestart set the positions are void and the pass must be repeated.
int TETypesetter::ComposePass(int bPull, int* pRestart) {
    *pRestart = 0;
    TLLine* prev = m_pLine->PrevInFlow();
    // The first line of a paragraph is no continuation, so its leading spaces keep their width.
    const bool continuation = prev && !prev->IsParaEnd();
    const int frameOrigin = m_bVertical ? m_rcFrame.top : m_rcFrame.left;
    const int firstSegment = m_nSegmentIndex;
    int i0 = 0;
    int halfOpen = 0;
    for (int seg = firstSegment; seg < m_nSegmentCount; ++seg) {
        const bool lastSegment = seg == m_nSegmentCount - 1;
        const int segStart = m_SegStart[seg] - frameOrigin;
        const int segWidth = m_SegWidth[seg];
        int count = int(m_pNodes->GetSize());
        if (seg == firstSegment && !m_bGridMode && continuation) {
            // Spaces that carry a wrapped line over take no room at its start.
            for (;;) {
                int k = i0;
                for (; k < count && TE::IsTextCode(&m_pNodes->GetAt(k), CODE_SPACE); ++k) {
                    m_Advances[k] = m_Spacings[k] = 0;
                    m_XPos[k] = DWORD(segStart);
                }
                if (k < count) break;
                // The line holds nothing but spaces so far, so the whole next line is brought up
                // and the search for a first visible node starts again.
                m_XPos[count] = DWORD(segStart);
                TLLine* next = TLLine::GetNextNonEmptyLine(m_pLine);
                if (!next) {
                    m_nBreakIndex = count;
                    return TE_DONE;
                }
                const int heightBefore = m_nAscent + m_nExtraHeight;
                if (TE::MoveHeadToPreviousLine(next, next->GetCharCount(), m_pLine, m_pCaret) != m_pLine)
                    return TE_FAILED;
                m_pPulledFrom = next;
                if (!MeasureNodes(count)) return TE_FAILED;
                if (m_nAscent + m_nExtraHeight > heightBefore)
                    return RefitAfterPull(heightBefore, count, bPull, pRestart);
                count = int(m_pNodes->GetSize());
            }
        }
        // Replaces the end position that the previous segment left for this node, moving the node
        // to the start of its new segment.
        m_XPos[i0] = DWORD(segStart);
        int r = 0;
        int i = i0;
        bool full = false;
        for (; i < count; ++i) {
            const TLCharNode node = m_pNodes->GetAt(i);
            r += int(m_Spacings[i]) + int(m_Advances[i]);
            m_XPos[i + 1] = DWORD(segStart + r);
            if (node.kind == NODE_FIELD && TE::IsFieldStart(&node)) {
                WORD fieldCount = 0;
                const int w = MeasureField(i, &fieldCount);
                if (r + w > segWidth) {
                    // With i left on the field's start, the field moves to the next segment as a
                    // whole, or BreakLine breaks in front of it.
                    full = true;
                    // A field that starts the line stays on it whole; the break falls behind it.
                    if (lastSegment && m_XPos[0] == m_XPos[i]) {
                        r += w;
                        i = std::min(i + int(fieldCount), count - 1);
                    }
                    break;
                }
                r += w;
                if (fieldCount > 0) {
                    // The loop goes on with the field's last node, which adds its own width again:
                    // nothing for an end control, a letter when the field ends in the next line.
                    i += fieldCount - 1;
                    // For a field start at 5 with three nodes behind it, i becomes 7 and the width
                    // of node 8 is taken off; the loop then steps to 8 and adds it back.
                    r -= int(m_Spacings[i + 1]) + int(m_Advances[i + 1]);
                }
                continue;
            }
            if (!TLCharNodeArray::IsPlainNode(&node)) {
                // An open half cell is skipped, so that the node begins at the next cell. A node
                // without width leaves the half open for what follows.
                if (m_bGridMode && halfOpen && m_Advances[i] != 0) {
                    m_XPos[i] += m_nHalfCell;
                    m_XPos[i + 1] += m_nHalfCell;
                    r += m_nHalfCell;
                    halfOpen = 0;
                }
            } else if (node.GetCode() == CODE_LINEEND) {
                // Nodes behind the line end are split off first, because HandleHardBreak acts on
                // the line that follows.
                if (i + 1 < count) TE::SplitLine(m_pLine, i + 1, nullptr, m_pCaret);
                TLCaret::WrapPastLineEnd(m_pCaret, m_pLine);
                if (m_pFrame->m_nKind == FRAME_BODY) HandleHardBreak(i);
                m_nBreakIndex = i + 1;
                return TE_DONE;
            } else if (node.GetCode() == CODE_TAB && !m_bGridMode) {
                // Tab stops count from the frame's origin, while r counts from the segment's
                // start, hence the segStart added here and taken off below.
                const int p = m_pParaAtt->GetNextTabPos(segStart + r, segStart + segWidth);
                int kind = TAB_LEFT;
                // A position that matches no stop of the paragraph is treated as a left tab.
                for (int t = 0; t < PA_TABCOUNT; ++t) {
                    if (m_pParaAtt->m_wTabPos[t] && m_pParaAtt->m_wTabPos[t] == p) {
                        kind = m_pParaAtt->m_byTabKind[t];
                        break;
                    }
                }
                if (kind > TAB_DECIMAL) kind = TAB_LEFT;
                const int d = std::max(0, p - r - segStart);
                int limit = d;
                // A centred run spreads equally both ways, so the narrower side sets its limit:
                // 500 before the stop and 300 behind it allow a run of 600.
                if (kind == TAB_CENTER) limit = 2 * std::max(0, std::min(d, segStart + segWidth - p));
                int runWidth = 0;
                const int run = kind == TAB_LEFT ? 0 : MeasureTabRun(i, kind, limit, &runWidth);
                int end = r + d;
                // With the segment at 0, a stop at 3000 and a run of 800, the run starts at 2200
                // for a right tab and at 2600 for a centred one.
                if (kind == TAB_RIGHT || kind == TAB_DECIMAL) end = r + d - runWidth;
                if (kind == TAB_CENTER) end = p - runWidth / 2 - segStart;
                // A stop that lies before the current position must not move the text backwards;
                // the tab then has no width.
                end = std::max(end, r);
                m_Advances[i] = DWORD(end - r);
                NoteMeasured(i);
                r = end;
                m_XPos[i + 1] = DWORD(segStart + r);
                // The aligned run is placed here in one go, and i moves past it, so that the
                // margin check below sees the end of the run.
                for (int k = i + 1; k <= i + run; ++k) {
                    r += int(m_Spacings[k]) + int(m_Advances[k]);
                    m_XPos[k + 1] = DWORD(segStart + r);
                }
                i += run;
            } else if (m_bGridMode) {
                ApplyGridCell(i, &r, &halfOpen);
            }
            if (r >= segWidth) {
                full = true;
                break;
            }
            // The nodes have run out before the margin, so the room left is offered to the
            // following text.
            if (i == count - 1) {
                const int status = PullFromNextLine(i, segWidth - r, seg, bPull, pRestart);
                if (status == kPulled) {
                    count = int(m_pNodes->GetSize());
                    continue;
                }
                if (!*pRestart && status == TE_DONE) m_nBreakIndex = count;
                return status;
            }
        }
        // In a segment before the last, the line's final node is not counted as fitting but moves
        // on. Otherwise the next segment would have no node to place, and no text would be pulled
        // up behind it.
        if (full && r == segWidth && (lastSegment || i != count - 1)) {
            // The node ends exactly at the margin: it fits.
            ++i;
            // BreakLine puts hanging nodes at m_XPos[i + 1], so the end of the first node that
            // does not fit is needed too.
            if (i < count)
                m_XPos[i + 1] = m_XPos[i] + (m_bGridMode ? DWORD(m_nHalfCell >> 1) : m_Advances[i]);
        }
        if (lastSegment && (full || i != count - 1)) return BreakLine(i);
        // The next segment goes on with the first node not placed in this one.
        i0 = std::min(i, count);
    }
    return TE_FAILED;
}

// Decides how many nodes of the next line come up behind node i, the line's last, and moves them.
// Returns kPulled when the pass can simply go on, TE_DONE when nothing came up, and otherwise a
// failure or the result of RefitAfterPull.
int TETypesetter::PullFromNextLine(int i, int room, int seg, int bPull, int* pRestart) {
    if (m_bTableLine && TE::NextLineContinuesTable(m_pDoc, m_pLine)) return TE_DONE;
    if (!bPull) return TE_DONE;
    TLLine* next = TLLine::GetNextNonEmptyLine(m_pLine);
    if (!next) return TE_DONE;
    // Text that does not fit this segment may still fit a later one, so their widths count as room
    // as well.
    for (int k = seg + 1; k < m_nSegmentCount; ++k) room += m_SegWidth[k];
    const bool rules = (m_pDoc->m_dwFlags & DOC_LINE_BREAK_RULES) != 0;
    const bool protect = (m_pParaAtt->m_byParaFlags & (PA_ENGPROTECT | PA_HANPROTECT)) != 0;
    const bool lastIsBreak = TLCharNodeArray::IsBreakNode(&m_pNodes->GetAt(i), FALSE);
    int n = 0;
    if (TE::GetNodeWidth(m_pDoc, next, 0) > room) {
        // Only the rest of a word split at this line's end comes up; the break then takes it down.
        if ((rules || protect) && !lastIsBreak && !TLCharNodeArray::IsBreakNode(next->GetNodeAt(0), FALSE))
            n = CountNodesThatFit(next, room, 0, 1);
    } else {
        // The break settings choose how CountNodesThatFit counts; under word protection it also
        // matters whether the line may already end behind its last node.
        const int mode = rules ? 4 : protect ? (lastIsBreak ? 2 : 4) : 0;
        n = CountNodesThatFit(next, room, 0, mode);
    }
    if (n == 0) return TE_DONE;
    const int heightBefore = m_nAscent + m_nExtraHeight;
    const int firstPulled = int(m_pNodes->GetSize());
    if (TE::MoveHeadToPreviousLine(next, n, m_pLine, m_pCaret) != m_pLine) return TE_FAILED;
    m_pPulledFrom = next;
    // Measured from the first pulled node on, since the nodes before it are already placed.
    if (!MeasureNodes(i + 1)) return TE_FAILED;
    if (m_nAscent + m_nExtraHeight > heightBefore)
        return RefitAfterPull(heightBefore, firstPulled, bPull, pRestart);
    return kPulled;
}

// Called when pulled nodes have made the line taller. If the taller line fits, a new pass is
// requested. If it overflows and pulling is allowed, the nodes from the first too tall one on go
// back and the line is fitted again.
int TETypesetter::RefitAfterPull(int heightBefore, int firstPulled, int bPull, int* pRestart) {
    int status = FitLineVertically();
    if (status == TE_DONE) {
        *pRestart = 1;
        return TE_DONE;
    }
    if (status != TE_OVERFLOW || !bPull) return status == TE_STOP ? TE_STOP : TE_FAILED;
    // The pulled text made the line too tall for the frame: the first node that did goes back.
    const int count = int(m_pNodes->GetSize());
    // With an earlier height of 300 and pulled heights of 300, 300 and 450, the first two nodes
    // stay and the third goes back with whatever follows it.
    int k = firstPulled;
    while (k < count && int(m_Heights[k]) <= heightBefore) ++k;
    // No single node is taller than the line was, so there is no point at which to split.
    if (k >= count) return TE_FAILED;
    TE::SplitLine(m_pLine, k, m_pPulledFrom, m_pCaret);
    // The first attempt may have moved the line; top and measurements must describe the shorter
    // line again before the second fit.
    m_nTop = m_nTopBeforePull;
    if (!MeasureNodes(0)) return TE_FAILED;
    m_bPullStopped = 1;
    status = FitLineVertically();
    if (status == TE_DONE) {
        *pRestart = 1;
        return TE_DONE;
    }
    return status == TE_STOP ? TE_STOP : TE_FAILED;
}

// Moves node i to the manuscript cells. *halfOpen says that the first half of a cell is taken and
// the second still free; it carries over from node to node. The node's end and *r move together,
// so that the margin check stays true to the positions.
void TETypesetter::ApplyGridCell(int i, int* r, int* halfOpen) {
    const WORD code = m_pNodes->GetAt(i).GetCode();
    const WORD prevCode = m_pNodes->GetPrevCode(i);
    const int half = m_nHalfCell;
    auto moveEnd = [&](int by) {
        m_XPos[i + 1] += DWORD(by);
        *r += by;
    };
    if (IsLowerDigitOrApostrophe(code)) {
        // Two narrow characters share one cell.
        if (m_Advances[i] != 0) *halfOpen = !*halfOpen;
    } else if (code == '.' || code == ',') {
        if (!*halfOpen) {
            const WORD nextCode = m_pNodes->GetNextCode(i);
            // In "12.5" the digits 1 and 2 fill one cell, and the point opens the next, which the
            // 5 closes. A mark in another setting is widened by half a cell instead.
            if (ComposeLineIsDigit(prevCode) &&
                (ComposeLineIsDigit(nextCode) || nextCode == CODE_SPACE || nextCode == CODE_LINEEND))
                *halfOpen = 1;
            else
                moveEnd(half);
        } else {
            *halfOpen = 0;
            // Behind a narrow character the mark simply fills the second half; behind another node
            // it skips that half and starts a new cell.
            if (!IsLowerDigitOrApostrophe(prevCode)) {
                m_XPos[i] += DWORD(half);
                moveEnd(m_nCellPitch);
            }
        }
    } else if (code == CODE_SPACE) {
        if (!*halfOpen) {
            moveEnd(half);
        } else {
            *halfOpen = 0;
            // Behind a point or comma the space fills the open half. In "a b" it leaves the half
            // beside the a empty and takes the next cell.
            if (prevCode != '.' && prevCode != ',') {
                m_XPos[i] += DWORD(half);
                moveEnd(m_nCellPitch);
            }
        }
    } else if (*halfOpen) {
        *halfOpen = 0;
        m_XPos[i] += DWORD(half);
        moveEnd(half);
    }
}

// Ends the line at node i, the first that does not fit. The break is first adjusted for hanging
// marks, break rules, word protection and fields, then the nodes behind it are split off. Returns
// TE_SPLIT_TABLE when a table line's rest begins with a table anchor.
int TETypesetter::BreakLine(int i) {
    const int count = int(m_pNodes->GetSize());
    const DWORD docFlags = m_pDoc->m_dwFlags;
    const bool rules = (docFlags & DOC_LINE_BREAK_RULES) != 0;
    const bool protect = (m_pParaAtt->m_byParaFlags & (PA_ENGPROTECT | PA_HANPROTECT)) != 0;
    int b;
    if (i <= 0) {
        // The first node stays even when it is wider than the line, with what may hang after it.
        const int n = TE::CountHangingNodes(m_pNodes, 1, 1);
        for (int k = 1; k <= n + 1 && k <= count; ++k) {
            if (k < count) m_Advances[k] = m_Spacings[k] = 0;
            m_XPos[k] = m_XPos[1];
        }
        b = n + 1;
    } else {
        // A mark allowed to hang is kept on the line past the margin, and the search for a break
        // starts behind it.
        if (i < count && (docFlags & DOC_HANGING_PUNCT) && CanHangPunctuation(i)) {
            ++i;
            if (i < count)
                m_XPos[i + 1] = m_XPos[i] + (m_bGridMode ? DWORD(m_nHalfCell >> 1) : m_Advances[i]);
        }
        const int n = TE::CountHangingNodes(m_pNodes, i, 1);
        if (n == 0) {
            b = i;
            // The rules are tried only with at least two nodes in front of the break and one
            // behind it. Word protection then starts from the break they chose.
            if (1 < i && i < count && rules) b = ApplyLineBreakRules(i);
            if (1 < b && b < count && protect) b = ApplyWordProtection(b);
        } else {
            // Spaces and marks past the margin stay on the line and take no room.
            for (int k = i + 1; k <= i + n && k <= count; ++k) {
                if (k < count) m_Advances[k] = m_Spacings[k] = 0;
                m_XPos[k] = m_XPos[i + 1];
            }
            b = i + n;
        }
    }
    b = std::min(b, count);
    // A field is never broken: the break moves in front of it, or behind it when it starts the line.
    if (b < count && TE::IsFieldNode(&m_pNodes->GetAt(b))) {
        // Comes after the other adjustments, as they can put the break inside a field. A break at
        // 0 would leave the line empty, so the field then stays whole.
        b = TE::FindFieldStart(m_pNodes, b);
        if (b == 0) b = TE::FindFieldEnd(m_pNodes, b);
    }
    if (b >= count && count > 0 && !TE::IsTextCode(&m_pNodes->GetAt(count - 1), CODE_LINEEND)) {
        // A full line whose paragraph goes on with nothing but spaces and its end: they hang past
        // the margin here, as they would if the paragraph had been composed in one piece, so that
        // the layout does not depend on where earlier edits left the lines' ends.
        TLLine* next = TLLine::GetNextNonEmptyLine(m_pLine);
        const int n = next && !(m_bTableLine && TE::NextLineContinuesTable(m_pDoc, m_pLine))
                          ? TE::CountHangingNodes(next->m_pNodes, 0, 0)
                          : 0;
        // The next line must consist entirely of hanging nodes: if it holds two spaces and its
        // line end, n has to be 3. A single other character leaves it where it is.
        if (n > 0 && n == next->GetCharCount() && TE::IsTextCode(next->GetNodeAt(n - 1), CODE_LINEEND)) {
            const int heightBefore = m_nAscent + m_nExtraHeight;
            if (TE::MoveHeadToPreviousLine(next, n, m_pLine, m_pCaret) != m_pLine || !MeasureNodes(count))
                return TE_FAILED;
            if (m_nAscent + m_nExtraHeight > heightBefore) {
                // The pulled end would make the line taller: it stays where it was.
                TE::SplitLine(m_pLine, count, next, m_pCaret);
                if (!MeasureNodes(0)) return TE_FAILED;
            } else {
                for (int k = count; k <= count + n; ++k) {
                    if (k < count + n) m_Advances[k] = m_Spacings[k] = 0;
                    m_XPos[k] = m_XPos[count];
                }
                b = count + n;
            }
        }
    }
    m_nBreakIndex = b;
    if (b < int(m_pNodes->GetSize())) {
        // m_pPulledFrom is the line the last nodes came up from, or null when none did.
        TLLine* rest = TE::SplitLine(m_pLine, b, m_pPulledFrom, m_pCaret);
        if (m_bTableLine && rest && rest->GetCharCount() > 0) {
            const TLCharNode* first = rest->GetNodeAt(0);
            const TLFrame* table = first->IsFrameAnchor() ? m_pDoc->FindAnchoredFrame(first->value) : nullptr;
            if (table && table->m_nKind == FRAME_TABLE) return TE_SPLIT_TABLE;
        }
    }
    // The line end can have come onto the line as a hanging node or with the pulled end above, so
    // the pass has not handled it yet.
    if (b > 0 && b <= m_pLine->GetCharCount() && TE::IsTextCode(m_pLine->GetNodeAt(b - 1), CODE_LINEEND)) {
        TLCaret::WrapPastLineEnd(m_pCaret, m_pLine);
        // A line feed hanging past the margin still breaks the column or page it ends.
        if (m_pFrame->m_nKind == FRAME_BODY) HandleHardBreak(b - 1);
    }
    return TE_DONE;
}

// Counts the nodes behind a tab that are to be aligned at its stop, and sums their widths. The run
// ends at the next tab or line end, or before the node that would exceed room. For a left tab it
// is empty.
int TETypesetter::MeasureTabRun(int tabIndex, int kind, int room, int* width) {
    int sum = 0, n = 0;
    if (m_pNodes && kind != TAB_LEFT) {
        const int count = int(m_pNodes->GetSize());
        for (int k = tabIndex + 1; k < count; ++k) {
            const TLCharNode& node = m_pNodes->GetAt(k);
            if (TE::IsTextCode(&node, CODE_TAB) || TE::IsTextCode(&node, CODE_LINEEND)) break;
            // In "12.50" the run is the two digits, so the point itself begins at the stop.
            if (kind == TAB_DECIMAL && TE::IsTextCode(&node, '.')) break;
            const int w = int(m_Spacings[k]) + int(m_Advances[k]);
            if (sum + w > room) break;
            sum += w;
            ++n;
        }
    }
    if (width) *width = sum;
    return n;
}

// Sums the widths of the nodes behind a field's start and sets their end positions. *count leaves
// out the start itself. The caller must have set m_XPos[index + 1], since the positions build on
// it.
int TETypesetter::MeasureField(int index, WORD* count) {
    if (count) *count = 0;
    if (!m_pNodes || index < 0 || index >= m_pNodes->GetSize()) return 0;
    const TLCharNode start = m_pNodes->GetAt(index);
    if (!TE::IsFieldStart(&start)) return 0;
    const int total = int(m_pNodes->GetSize());
    int w = 0;
    WORD n = 0;
    for (int k = index + 1; k < total; ++k) {
        const TLCharNode& node = m_pNodes->GetAt(k);
        if (node.kind != NODE_FIELD || !node.flags) break;
        ++n;
        const int step = int(m_Spacings[k]) + int(m_Advances[k]);
        w += step;
        m_XPos[k + 1] = m_XPos[k] + DWORD(step);
        // An end whose value differs from the start's belongs to another field and is passed over.
        // Without a matching end, the field runs to the last field node in a row.
        if (TE::IsFieldEnd(&node) && node.value == start.value) break;
    }
    if (count) *count = n;
    return w;
}

// Sends the text behind a line end to where its break flag wants it. The line must already end
// there, because the next line in the flow is taken as the text behind the break.
int TETypesetter::HandleHardBreak(int lineFeedIndex) {
    if (!m_pLine || !m_pNodes || lineFeedIndex < 0 || lineFeedIndex >= m_pNodes->GetSize()) return 0;
    const BYTE flags = m_pNodes->GetAt(lineFeedIndex).flags;
    const int pageNumber = m_pPage ? m_pPage->GetPageNumber() : 0;
    if (TLLine* next = m_pLine->NextInFlow()) TE::DeleteEmptyLines(next, m_pCaret, 1);
    // Looked up again, as the first one may have been among the empty lines deleted.
    TLLine* next = m_pLine->NextInFlow();
    if (!next) {
        // Nothing follows in the flow, so the empty pages behind this one go, whatever kind of
        // line end this is.
        TE::DeleteEmptyPagesFrom(m_pDoc, pageNumber + 1);
        return 1;
    }
    TLFrame* nextFrame = next->GetFrame();
    if (flags & NODE_PAGE_BREAK) {
        if (nextFrame && nextFrame->m_pPage == m_pPage) {
            // The footnotes are looked up and carried over first, while the text they belong to is
            // still on this page.
            if (const WORD n = TE::FindFirstFootnoteOnPage(m_pDoc, m_pPage, nextFrame, next))
                TE::CarryFootnotesToNextPage(m_pDoc, m_pPage, n);
            TE::MoveOverflowToNextPage(m_pDoc, m_pPage, nextFrame, next);
        } else if (nextFrame) {
            // The text is already on another page, so only empty pages in between are closed up.
            TE::PullBackOverEmptyPages(m_pDoc, m_pPage, nextFrame, next);
        }
    } else if (flags & NODE_COLUMN_BREAK) {
        // Text already in another frame has obeyed the column break; it is moved only while still
        // in this one, again after its footnotes.
        if (nextFrame == m_pFrame) {
            if (const WORD n = TE::FindFirstFootnoteFrom(m_pDoc, m_pFrame, next))
                TE::MoveFootnotesWithOverflow(m_pDoc, m_pPage, m_pFrame, n);
            TE::MoveOverflowToNextFrame(m_pDoc, m_pPage, m_pFrame, next);
        }
    }
    return 1;
}
