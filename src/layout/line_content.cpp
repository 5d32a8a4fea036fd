// What a composed line holds: its flags, the anchors and spaces the alignment and placement use,
// its heights and its links to the parts of a table split over lines.
#include "layout/grid_cells.h"
#include "layout/table_split.h"
#include "layout/typeset_state.h"
#include "layout/typeset_util.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/text_att_array.h"

namespace {

TLFrame* AnchoredFrameAt(CTalDoc* doc, const TLLine* line, int index) {
    const TLCharNode* node = line ? line->GetNodeAt(index) : nullptr;
    return node && node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
}

// Both nodes anchor parts of one table split over lines.
bool LinksTableParts(CTalDoc* doc, const TLLine* a, int ia, const TLLine* b, int ib) {
    TLFrame* fa = AnchoredFrameAt(doc, a, ia);
    TLFrame* fb = AnchoredFrameAt(doc, b, ib);
    return fa && fb && fa->m_nKind == FRAME_TABLE && fb->m_nKind == FRAME_TABLE &&
           TE::IsSameLinkedTable(fa, fb);
}

// Opens a measuring pass: StartHeights once, AddHeight for the nodes, then EndHeights. The zeros
// set here mean "nothing seen yet" to the other two.
void StartHeights(TETypesetter& st) {
    st.m_bTableLine = 0;
    st.m_nSmallestHeight = 0;
    st.m_nTallestText = 0;
    st.m_nTallestObject = 0;
}

// A height of 0 is left out of the smallest height, where 0 means unset. Frames placed inline are
// kept apart as objects; a frame anchored here but placed otherwise counts with the text.
void AddHeight(TETypesetter& st, int height, const TLFrame* anchored) {
    if (height && (!st.m_nSmallestHeight || height < st.m_nSmallestHeight)) st.m_nSmallestHeight = height;
    if (anchored && anchored->IsInlinePlaced()) {
        if (height > st.m_nTallestObject) st.m_nTallestObject = height;
    } else if (height > st.m_nTallestText) {
        st.m_nTallestText = height;
    }
}

// Text of 200 beside an object of 500 gives an ascent of 200 and an extra height of 300. With the
// object alone, the smallest height of 500 stands in for the text, so the ascent is 500 and the
// extra 0. A line without heights gets an ascent of 1.
void EndHeights(TETypesetter& st) {
    if (!st.m_nSmallestHeight) st.m_nSmallestHeight = 1;
    if (!st.m_nTallestText) st.m_nTallestText = st.m_nSmallestHeight;
    st.m_nAscent = st.m_nTallestText;
    st.m_nExtraHeight = st.m_nTallestObject > st.m_nTallestText ? st.m_nTallestObject - st.m_nTallestText : 0;
}

int HeightAt(const TETypesetter& st, int i) {
    return i < st.m_Heights.GetSize() ? int(st.m_Heights[i]) : 0;
}

}  // namespace

// Reads the line's nodes once and takes their advances and heights from the measures made before,
// so the line must be measured first. Flags, index lists, footnote range and heights all come from
// this one pass; 0 means that document, line or nodes are missing and nothing was touched.
int TETypesetter::ScanLineContent() {
    if (!m_pDoc || !m_pLine || !m_pNodes) return 0;
    TLLine* line = m_pLine;
    const int count = line->GetCharCount();
    // The x positions are not cut down to the line: the next line is measured into them, and
    // growing them back to the rest of a long paragraph would cost its length at every line.
    StartHeights(*this);
    ClearIndices();
    m_nFirstFootnote = m_nLastFootnote = 0;
    // The content flags are gathered here and set once at the end.
    BYTE anchor = 0, marker = 0, footnote = 0, endnote = 0, field = 0, charStyle = 0, mark2 = 0, mark8 = 0;

    TLLine* prev = line->PrevInFlow();
    // Bit 1 says the line starts a paragraph, bit 2 that it holds the line end; a paragraph of one
    // line gets 3.
    BYTE paraPos = !prev || prev->IsParaEnd() ? 1 : 0;

    const TLTextAtt* att = nullptr;
    int attIndex = -1;
    // Nothing below adds or removes nodes: the line's array is read in place.
    const TLCharNode* nodes = count ? line->m_pNodes->GetData() : nullptr;
    // The measures are read in place too, as far as they reach.
    const int advanceCount = int(m_Advances.GetSize());
    const int heightCount = int(m_Heights.GetSize());
    const DWORD* advances = m_Advances.GetData();
    const DWORD* heights = m_Heights.GetData();
    for (int i = 0; i < count; ++i) {
        const TLCharNode* node = &nodes[i];
        // Neighbouring characters mostly share an attribute, so it is looked up again just when
        // the index changes.
        if (node->attr != attIndex && m_pTextAtts) {
            attIndex = node->attr;
            att = &m_pTextAtts->GetAtOrDefault(attIndex);
        }
        TLFrame* anchored = nullptr;
        if (node->IsFrameAnchor()) {
            anchored = m_pDoc->FindAnchoredFrame(node->value);
            if (anchored) {
                m_AnchorIndices.Add(WORD(i));
                anchor = 1;
                if (anchored->m_nKind == FRAME_TABLE) m_bTableLine = 1;
            }
        } else if (node->kind == NODE_FIELD && node->flags) {
            field = 1;
            // Field controls without text leave the loop here, so their heights do not count
            // towards the line.
            if (!(node->flags & FIELD_TEXT)) continue;
        }
        if (TLCharNodeArray::IsPlainNode(node)) {
            const WORD code = node->GetCode();
            if (code == CODE_LINEEND) paraPos |= 2;
            // Spaces without an advance are left out of the list.
            if (code == CODE_SPACE && i < advanceCount && advances[i]) m_SpaceIndices.Add(WORD(i));
            if (att && att->m_wCharStyle) charStyle = 1;
        } else if (node->kind == NODE_MARKER && node->flags) {
            marker = 1;
        } else if (node->kind == NODE_NOTE) {
            switch (node->flags) {
                case NOTE_FOOTNOTE:
                    footnote = 1;
                    // The first note number found is kept while the last is overwritten: notes 5,
                    // 6 and 7 leave 5 and 7.
                    if (!m_nFirstFootnote) m_nFirstFootnote = WORD(node->value);
                    m_nLastFootnote = WORD(node->value);
                    break;
                case 0x02:
                    mark2 = 1;
                    break;
                case NOTE_ENDNOTE:
                    endnote = 1;
                    break;
                case 0x08:
                    mark8 = 1;
                    break;
            }
        }
        AddHeight(*this, i < heightCount ? int(heights[i]) : 0, anchored);
    }
    line->SetFlag(LF_ANCHOR, anchor);
    line->SetFlag(LF_MARKER, marker);
    line->SetFlag(LF_FOOTNOTE, footnote);
    line->SetFlag(LF_ENDNOTE, endnote);
    line->SetFlag(LF_FIELD, field);
    line->SetFlag(LF_CHARSTYLE, charStyle);
    line->SetFlag(LF_NOTEMARK2, mark2);
    line->SetFlag(LF_NOTEMARK8, mark8);
    line->SetFlag(LF_PARAPOS, paraPos);
    EndHeights(*this);
    // The cell offset is worked out from the line's height, so this must follow EndHeights.
    if (m_bGridMode) TE::ComputeCellOffset(this);

    // Bit 1 marks a line with a table, bit 2 one whose first node continues a table ending the
    // line before, bit 4 one whose last node is continued in the line after. The middle part of a
    // table split over three lines gets 7. Empty lines between the parts are passed over.
    BYTE links = 0;
    if (m_bTableLine) {
        links = 1;
        TLLine* before = TLLine::GetPrevNonEmptyLine(line);
        if (before && LinksTableParts(m_pDoc, before, before->GetCharCount() - 1, line, 0)) links |= 2;
        TLLine* after = TLLine::GetNextNonEmptyLine(line);
        if (after && LinksTableParts(m_pDoc, line, count - 1, after, 0)) links |= 4;
    }
    line->SetFlag(LF_TABLERUN, links);
    return 1;
}

// Gathers the line heights again without touching flags or index lists. Table frames are asked for
// their present size; other nodes keep their stored height. A missing anchored frame returns 0
// before EndHeights, so the totals are then unfinished.
int TETypesetter::RemeasureHeights() {
    if (!m_pDoc || !m_pLine) return 0;
    StartHeights(*this);
    const int count = m_pLine->GetCharCount();
    for (int i = 0; i < count; ++i) {
        const TLCharNode* node = m_pLine->GetNodeAt(i);
        TLFrame* anchored = nullptr;
        if (node->IsFrameAnchor()) {
            anchored = m_pDoc->FindAnchoredFrame(node->value);
            if (!anchored) return 0;
            if (anchored->m_nKind == FRAME_TABLE && i < m_Heights.GetSize()) {
                // In vertical text the lines stand side by side, so a frame's width takes the part
                // of its height.
                m_Heights[i] = DWORD(m_bVertical ? anchored->GetWidth(FALSE) : anchored->GetHeight(FALSE));
                NoteMeasured(i);
                m_bTableLine = 1;
            }
        }
        AddHeight(*this, HeightAt(*this, i), anchored);
    }
    EndHeights(*this);
    return 1;
}
