/*
 * Lays out one line on a grid of fixed cells, where a character's advance comes from its class and
 * not from its glyph. MeasureGridLine stores advances and heights in the shared TETypesetter until
 * the line is full, then has ComputeCellOffset work out the vertical shift from the ascent.
 * PlaceGridChars comes later: it needs those advances, and m_XPos already holding the cell starts,
 * and moves each glyph to its place inside its cell.
 */
#include "layout/grid_cells.h"

#include <algorithm>

#include "layout/field_text.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "model/base/mem_helpers.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"

namespace {

// Capitals are left out on purpose of the test: 'a' takes a half cell, 'A' a full one.
bool IsHalfWidth(WORD code) {
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '\'';
}

bool GridCellsIsDigit(WORD code) {
    return code >= '0' && code <= '9';
}

bool IsCapital(WORD code) {
    return code >= 'A' && code <= 'Z';
}

bool IsLower(WORD code) {
    return code >= 'a' && code <= 'z';
}

bool IsStopOrComma(WORD code) {
    return code == '.' || code == ',';
}

bool IsOpenBracket(WORD code) {
    return code == '(' || code == '{' || code == '[' || code == '<';
}

bool IsCloseBracket(WORD code) {
    return code == ')' || code == '}' || code == ']' || code == '>';
}

// A super- or subscript letter or digit after a capital shares the capital's cell (H2O, Km²).
bool IsScriptAfterCapital(const TLTextAtt& att, WORD code, WORD prevCode) {
    return (att.m_wStyle & TS_SCRIPT) && IsHalfWidth(code) && IsCapital(prevCode);
}

// With m_nCellPitch 20 and m_nHalfCell 10, a double-byte character or a capital advances 20, a
// small letter, digit, stop or space 10, and a tab 40. The script test applies just to half-width
// codes, so a subscript 2 after H adds nothing.
int CellAdvance(const TETypesetter& s, const TLTextAtt& att, WORD code, WORD prevCode) {
    if (att.TakesNoAdvance()) return 0;
    if (code > 0xFF) return s.m_nCellPitch;
    if (IsHalfWidth(code)) return IsScriptAfterCapital(att, code, prevCode) ? 0 : s.m_nHalfCell;
    if (IsStopOrComma(code) || code == CODE_SPACE) return s.m_nHalfCell;
    if (code == CODE_TAB) return 2 * s.m_nCellPitch;
    if (code == CODE_LINEEND) return 0;
    return s.m_nCellPitch;
}

// In m_nSmallestHeight 0 means that no height has been noted yet, so nodes without height must not
// be entered as the minimum.
void NoteHeight(TETypesetter& s, int height) {
    if (height != 0 && (s.m_nSmallestHeight == 0 || height < s.m_nSmallestHeight))
        s.m_nSmallestHeight = height;
}

// The width the glyph takes on the page: fields show their formatted text.
int GlyphWidth(const TETypesetter& s, const TLCharNode& node, const TLTextAtt& att) {
    if (node.kind == NODE_CHAR && (node.flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE)))
        return TE::FormatFieldText(s.m_pDoc, s.m_pPage, &att, &node);
    return TE::MeasureChar(s.m_pDoc, &att, node.GetCode(), &node);
}

// A glyph wider than its space starts at the cell's left edge instead of reaching back into the
// previous cell: cell 20 and glyph 26 give -3, which becomes 0.
int Positive(int offset) {
    return offset > 0 ? offset : 0;
}

}  // namespace

namespace TE {

// Returns 0 for missing state, a start beyond the nodes or an anchor whose frame is not found, and
// 1 otherwise. A start equal to the node count is accepted: the loop is skipped and the totals are
// still worked out.
int MeasureGridLine(TETypesetter* state, WORD fromIndex) {
    if (!state || !state->m_pNodes || !state->m_pTextAtts || !state->m_pDoc) return 0;
    TETypesetter& s = *state;
    const int count = int(s.m_pNodes->GetSize());
    s.SizeMeasures(count);
    const int from = fromIndex;
    if (from > count) return 0;
    int x = 0;
    // Measuring from node 0 starts the totals afresh. A later start continues a line, so the
    // totals of the earlier call are kept and the width used so far is read from m_XPos, which
    // must be valid at that node.
    if (from == 0) {
        s.m_bTableLine = 0;
        s.m_nSmallestHeight = 0;
        s.m_nTallestText = 0;
        s.m_nTallestObject = 0;
    } else {
        x = int(s.m_XPos[from]) - s.m_nStartX;
    }
    int attIndex = -1;
    const TLTextAtt* att = nullptr;
    for (int i = from; i < count; ++i) {
        const TLCharNode& node = s.m_pNodes->GetAt(i);
        // Neighbouring characters usually share attributes, so the lookup is repeated only where
        // the index changes.
        if (node.attr != attIndex) {
            attIndex = node.attr;
            att = &s.m_pTextAtts->GetAtOrDefault(attIndex);
        }
        const int h = std::max<int>(att->m_wHanSize, att->m_wLatSize);
        int advance = 0, height = 0;
        if (node.IsFrameAnchor()) {
            TLFrame* frame = s.m_pDoc->FindAnchoredFrame(node.value);
            // Gives up before the totals and the cell offset are worked out, so the line's state
            // is incomplete after a result of 0.
            if (!frame) return 0;
            advance = frame->GetWidth(TRUE);
            height = frame->GetHeight(TRUE);
            // An inline frame is kept apart from the text, so that it does not raise the ascent;
            // its surplus goes to m_nExtraHeight. Other anchored frames count like text.
            if (frame->IsInlinePlaced())
                s.m_nTallestObject = std::max(s.m_nTallestObject, height);
            else
                s.m_nTallestText = std::max(s.m_nTallestText, height);
            if (frame->m_nKind == FRAME_TABLE) s.m_bTableLine = 1;
            NoteHeight(s, height);
        } else if (node.kind == NODE_NOTE && node.flags) {
            advance = s.m_nCellPitch;
            height = h;
            s.m_nTallestText = std::max(s.m_nTallestText, height);
            NoteHeight(s, height);
        } else if (TLCharNodeArray::IsPlainNode(&node)) {
            const WORD code = node.GetCode();
            advance = CellAdvance(s, *att, code, s.m_pNodes->GetPrevCode(i));
            height = h;
            // A line end in larger type does not make the line taller: after text of height 200, a
            // line end of 400 is entered as 200. Alone on the line it keeps its own height.
            if (code == CODE_LINEEND && i > 0 && s.m_nSmallestHeight != 0 && s.m_nSmallestHeight < h)
                height = s.m_nSmallestHeight;
            s.m_nTallestText = std::max(s.m_nTallestText, height);
            NoteHeight(s, height);
        }
        // Kinds of node not handled above are stored with advance and height 0, so that no stale
        // measure remains.
        s.m_Advances[i] = DWORD(advance);
        s.m_Spacings[i] = 0;
        s.m_Heights[i] = DWORD(height);
        s.NoteMeasured(i);
        x += advance;
        // A line that is exactly full goes on. With width 100 and cells of 20, five nodes reach
        // 100 and the sixth, at 120, ends the loop; it keeps its own measures, and those after it
        // are cleared.
        if (x > s.m_nWidth) {
            // The rest cannot be on this line; it is measured again where it goes.
            s.ClearMeasures(i + 1, count);
            break;
        }
    }
    // A line with a single node must not end up without extent: a lone line end gets advance 1,
    // and a height of 0 becomes 1. NoteMeasured is repeated because the loop is skipped when
    // measuring starts at node 1.
    if (count == 1) {
        s.NoteMeasured(0);
        const TLCharNode& only = s.m_pNodes->GetAt(0);
        if (TLCharNodeArray::IsPlainNode(&only) && only.GetCode() == CODE_LINEEND && s.m_Advances[0] == 0)
            s.m_Advances[0] = 1;
        if (s.m_Heights[0] == 0) s.m_nSmallestHeight = s.m_nTallestText = int(s.m_Heights[0] = 1);
    }
    s.m_nSmallestHeight = std::max(s.m_nSmallestHeight, 1);
    // A line with nothing but inline frames has no text height and borrows the smallest one: a
    // single frame of 300 gives ascent 300 and no extra height. Text of 200 beside that frame
    // gives ascent 200 and extra height 100.
    if (s.m_nTallestText == 0) s.m_nTallestText = s.m_nSmallestHeight;
    s.m_nAscent = s.m_nTallestText;
    s.m_nExtraHeight = std::max(0, s.m_nTallestObject - s.m_nTallestText);
    // Reads m_nAscent, so it has to follow the assignment above.
    ComputeCellOffset(state);
    return 1;
}

// The result depends on m_nTop as well as on the ascent, so it holds only for the line's present
// position and must be worked out again when the line moves.
void ComputeCellOffset(TETypesetter* state) {
    if (!state) return;
    state->m_nGridOffset = 0;
    if (!state->m_pForm) return;
    const int cell = state->m_pForm->m_nCellHeight;
    const int height = state->m_nAscent;
    if (height < cell) {
        // Centres the line in the cell, rounding up: cell 15 and height 10 give 3.
        state->m_nGridOffset = (cell - height + 1) / 2;
    } else if (height > cell) {
        // A line taller than a cell is pushed down until its bottom is at seven eighths of a row.
        // For cell 320 that is 280: an offset in the row of 100 gives a shift of 180, while 280 or
        // more gives none.
        const int bottom = MulDiv(cell, 7, 8);
        const int d = state->m_pForm->GetOffsetInRow(state->m_nTop + height);
        if (d < bottom) state->m_nGridOffset = bottom - d;
    }
}

// Adds to the positions in m_XPos, so it must run once for each time they are set; a second run
// would shift the glyphs again.
void PlaceGridChars(TETypesetter* state) {
    if (!state || !state->m_pNodes || !state->m_pTextAtts || !state->m_pForm) return;
    TETypesetter& s = *state;
    const TLCharNodeArray& nodes = *s.m_pNodes;
    // m_XPos has one entry more than there are nodes. The last one, the end of the line, is not
    // moved.
    const int count = std::min<int>(int(nodes.GetSize()), int(s.m_XPos.GetSize()) - 1);
    const int cell = s.m_nCellPitch;
    const int half = s.m_nHalfCell;
    // An eighth of the cell height, used as the small margin at a cell's edge.
    const int e = int(s.m_pForm->m_nCellHeight) >> 3;
    // Two half-width characters share one cell. This is true while the first of them has been
    // placed and the second is still to come.
    bool pairing = false;
    int prevGlyph = 0;
    for (int i = 0; i < count; ++i) {
        const TLCharNode& node = nodes.GetAt(i);
        const int advance = i < int(s.m_Advances.GetSize()) ? int(s.m_Advances[i]) : 0;
        int offset = 0;
        int glyph = 0;
        if (node.IsFrameAnchor()) {
            if (advance != 0) pairing = false;
        } else if (node.kind == NODE_NOTE && node.flags) {
            offset = e;
            pairing = false;
        } else if (!TLCharNodeArray::IsPlainNode(&node)) {
            if (advance != 0) pairing = false;
        } else {
            const TLTextAtt& att = s.m_pTextAtts->GetAtOrDefault(node.attr);
            const WORD code = node.GetCode();
            const WORD prev = nodes.GetPrevCode(i);
            const WORD next = nodes.GetNextCode(i);
            glyph = GlyphWidth(s, node, att);
            if (code == CODE_LINEEND) {
                offset = e;
            } else if (advance == 0) {
                if (i > 0 && IsScriptAfterCapital(att, code, prev)) {
                    // Sits directly against the capital, whose position already includes its
                    // offset: a capital at 103 with a glyph 12 wide puts the script at 115. The
                    // continue is needed because the position is final and must not get an offset
                    // added.
                    s.m_XPos[i] = s.m_XPos[i - 1] + DWORD(prevGlyph);
                    prevGlyph = glyph;
                    continue;
                }
                offset = e;
            } else if (IsStopOrComma(code)) {
                offset = e;
                // A stop or comma completes an open pair. Otherwise, after a digit and before a
                // digit or space, it opens one: in 10.5 the 1 and 0 form a pair, and the stop
                // forms the next with the 5.
                if (pairing)
                    pairing = false;
                else if (GridCellsIsDigit(prev) && (GridCellsIsDigit(next) || next == CODE_SPACE))
                    pairing = true;
            } else if (IsHalfWidth(code)) {
                if (pairing) {
                    offset = Positive((half - glyph) / 2);
                    pairing = false;
                } else {
                    const bool alone = !IsHalfWidth(prev) && !IsHalfWidth(next) && !IsStopOrComma(next) &&
                                       next != CODE_LINEEND;
                    // A lone character is centred in a full cell: cell 20 and glyph 6 give 7. The
                    // first of a pair moves half a margin towards its partner: half cell 10, glyph
                    // 6 and margin 2 give 3, where the second one gets 2.
                    offset = alone ? Positive((cell - glyph) / 2) : Positive((half - glyph + e) / 2);
                    pairing = true;
                }
            } else {
                // Closing brackets stay near the left edge, by the text they end. Opening brackets
                // and capitals before a small letter go to the right, by the text they begin: cell
                // 20, glyph 8 and margin 2 give 10.
                if (code == CODE_SPACE)
                    offset = pairing && IsStopOrComma(prev) ? e : (cell - glyph) / 2;
                else if (IsCloseBracket(code))
                    offset = e;
                else if (IsOpenBracket(code) || (IsCapital(code) && IsLower(next)))
                    offset = Positive(cell - glyph - e);
                else
                    offset = Positive((cell - glyph) / 2);
                // These characters break off an open pair, so the next half-width character starts
                // a new one.
                pairing = false;
            }
        }
        s.m_XPos[i] += DWORD(offset);
        prevGlyph = glyph;
    }
}

}  // namespace TE
