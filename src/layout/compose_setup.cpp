// The composer's first steps: the context of the line, its room and top, the bottom it may reach,
// and the widening of a one-line auto-width text box.
#include <algorithm>

#include "layout/frame_flow.h"
#include "layout/grid_cells.h"
#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/table_split.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/settings/page_form.h"
#include "model/settings/paper_size.h"
#include "shapes/template.h"

namespace {

const int kMinGridColumns = 2;

bool IsInlineObjectFrame(CTalDoc* doc, const TLCharNode& node) {
    if (!node.IsFrameAnchor()) return false;
    const TLFrame* frame = doc->FindAnchoredFrame(node.value);
    return frame && frame->IsInlinePlaced();
}

int CountFrames(const TLFrameList* list) {
    return list ? list->GetCount() : 0;
}

// Whether measuring the line only measures: no frame or note it asks about, no field text it
// formats, no paragraph mark before its end at which it would be split.
bool MeasuresWithoutEffects(const TLCharNodeArray& nodes) {
    const INT_PTR count = nodes.GetSize();
    const TLCharNode* data = nodes.GetData();
    for (INT_PTR i = 0; i < count; ++i) {
        const TLCharNode& node = data[i];
        if (node.IsFrameAnchor() || node.kind == NODE_NOTE) return false;
        if (!TLCharNodeArray::IsPlainNode(&node)) continue;
        if (node.kind == NODE_CHAR && (node.flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE))) return false;
        if (node.GetCode() == CODE_LINEEND && i + 1 < count) return false;
    }
    return true;
}

}  // namespace

int TETypesetter::Setup(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line) {
    if (!doc || !page || !frame || !line) return 0;
    m_pDoc = doc;
    m_pPage = page;
    m_pFrame = frame;
    m_pLine = line;
    m_pCaret = doc->m_pCaret.get();
    frame->EnsureContent();
    m_pLineList = frame->GetLineList();
    m_pNodes = line->m_pNodes;
    if (!m_pCaret || !m_pLineList || !m_pNodes || m_pNodes->GetSize() == 0) return 0;
    if (TLLine* prev = m_pLineList->GetPrev(line); prev && prev->m_nY == -1) {
        TE::InvalidateLinesFrom(doc, frame, line);
        return 0;
    }
    m_pTextAtts = doc->m_pTextAttArray.get();
    if (!doc->m_pParaAttArray) return 0;
    // Read only: the table is never changed in place.
    m_pParaAtt = const_cast<TLParaAtt*>(&doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt));
    RECT rc = frame->m_rect;
    if (rc.left > rc.right || rc.top > rc.bottom) {
        rc = {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
        frame->SetRect(&rc, TRUE);
    }
    m_rcFrame = rc;
    m_bVertical = frame->m_bVertical;
    m_pForm = nullptr;
    m_bGridMode = 0;
    m_nGridOffset = 0;
    m_nCellPitch = 0;
    m_nHalfCell = 0;
    if (frame->m_nKind == FRAME_BODY && (doc->m_dwFlags & DOC_PAGE_FORM) && doc->m_pFormInfo) {
        m_pForm = doc->m_pFormInfo.get();
        if (m_pForm->m_wColumns >= kMinGridColumns) {
            m_bGridMode = 1;
            m_nCellPitch = m_pForm->m_nCellWidth;
            m_nHalfCell = m_nCellPitch >> 1;
        }
    }
    return 1;
}

int TETypesetter::IsReady() const {
    return m_pDoc && m_pPage && m_pFrame && m_pLine && m_pLineList && m_pNodes && m_pTextAtts && m_pParaAtt &&
           m_pNodes->GetSize() > 0;
}

int TETypesetter::PrepareLine() {
    if (!IsReady()) return 0;
    GrowAutoWidthBox();
    if (!TE::GetLineAvailWidth(m_pDoc, m_pFrame, m_pLine, &m_nStartX, &m_nWidth, 1) || m_nWidth == 0) {
        TE::InvalidateLinesFrom(m_pDoc, m_pFrame, m_pLine);
        return 0;
    }
    m_nTop = ComputeLineTop();
    // A frame other than the body with no room even for its first line, as the collapsed frame of a
    // cell covered by a merge: the line goes unplaced as the vertical fit would leave it, unmeasured.
    if (m_pFrame->m_nKind != FRAME_BODY && !m_bGridMode && !m_pLineList->GetPrev(m_pLine) &&
        ComputeBottomLimit() <= std::max(m_nTop, 0) && MeasuresWithoutEffects(*m_pNodes)) {
        TE::InvalidateLinesFrom(m_pDoc, m_pFrame, m_pLine);
        return 0;
    }
    if (!MeasureNodes(0)) return 0;
    if (m_bTableLine && m_pFrame->m_nKind == FRAME_BODY &&
        TE::SeparateLinkedParts(m_pDoc, m_pLine, m_pCaret) && !MeasureNodes(0))
        return 0;
    // A table continued from the line above sits below that table's part. Such a table is the
    // line's first node: the rest of a long line is not searched for one.
    TLLine* prev = m_pLineList->GetPrev(m_pLine);
    if (prev && m_pLine->MayContainAnchors() && TE::ContinuesTableRun(m_pDoc, prev, m_pLine)) {
        m_nTop += prev->m_nExtra;
        if (m_bGridMode) {
            m_nTop = m_pForm->SnapY(m_nTop);
            TE::ComputeCellOffset(this);
        }
    }
    ScanRunAroundState();
    m_nBottomLimit = ComputeBottomLimit();
    return 1;
}

int TETypesetter::ComputeLineTop() {
    if (!m_pLine || !m_pLineList || !m_pFrame) return 0;
    TLLine* prev = m_pLineList->GetPrev(m_pLine);
    const int floor = prev ? std::max(0, int(prev->m_nY - prev->m_nAscent)) : 0;
    int top;
    if (m_bGridMode && m_pForm) {
        if (prev) {
            top = m_pForm->SnapY(prev->m_nY);
        } else {
            top = m_pForm->m_yPositions.GetSize() ? int(m_pForm->m_yPositions[0]) : 0;
            const int header = TE::GetHeaderIntrusion(m_pPage, m_pFrame);
            if (header > 0) top = std::max(top, m_pForm->SnapY(header));
        }
    } else if (prev) {
        top = prev->m_nY + TE::GetLineSpacing(m_pDoc, prev, false);
        if (prev->IsParaEnd() && m_pParaAtt) top += m_pParaAtt->m_wSpaceBefore;
    } else {
        top = m_bVertical ? m_pFrame->m_rcInset.right : m_pFrame->m_rcInset.top;
        if (!(m_pFrame->m_dwFlags & FF_VALIGN_MASK) && m_pParaAtt) top += m_pParaAtt->m_wSpaceBefore;
        if (m_pFrame->m_nKind == FRAME_BODY) top = std::max(top, TE::GetHeaderIntrusion(m_pPage, m_pFrame));
    }
    return std::max(top, floor);
}

int TETypesetter::ComputeBottomLimit() {
    if (!m_pFrame) return 0;
    int limit;
    if (m_bGridMode && m_pForm && m_pForm->m_wRows > 0 &&
        m_pForm->m_yPositions.GetSize() >= m_pForm->m_wRows) {
        limit = int(m_pForm->m_yPositions[m_pForm->m_wRows - 1]) + m_pForm->m_nCellHeight;
        if (const TLFrame* footer = m_pPage ? m_pPage->GetFooterFrame() : nullptr) {
            const int pass = m_rcFrame.top + limit - footer->m_rect.top;
            if (pass > 0) limit -= pass;
        }
    } else if (m_bVertical) {
        limit = m_pFrame->GetWidth(FALSE) - m_pFrame->m_rcInset.right;
        if (m_pFrame->m_nKind == FRAME_BODY) limit -= TE::GetBodyOverflow(m_pPage, m_pFrame);
    } else {
        limit = m_pFrame->GetHeight(FALSE) - m_pFrame->m_rcInset.bottom;
        if (m_pFrame->m_nKind == FRAME_BODY) limit -= TE::GetBodyOverflow(m_pPage, m_pFrame);
    }
    return std::max(limit, 0);
}

void TETypesetter::ScanRunAroundState() {
    m_nRunAroundState = 0;
    if (!m_pFrame || !m_pPage || !m_pLineList) return;
    // The page's objects wrap only the body; objects placed in text push lines aside in any frame.
    if (m_pFrame->m_nKind == FRAME_BODY && m_pPage->m_pRunAround &&
        !m_pPage->m_pRunAround->m_entries.empty()) {
        const int entries = int(m_pPage->m_pRunAround->m_entries.size());
        m_nRunAroundState = entries != CountFrames(m_pPage->m_pAreaFrames) ? 1 : 2;
    }
    // An object anchored in a line above may hang down into this one.
    for (TLLine* l = m_pLineList->GetFirst(); l && l != m_pLine; l = m_pLineList->GetNext(l)) {
        if (l->GetFlag(LF_DIRTY) || l->m_nY == -1) break;
        if (l->m_nExtra <= 0 || !l->m_pNodes) continue;
        bool holdsObject = false;
        for (INT_PTR k = 0; k < l->m_pNodes->GetSize() && !holdsObject; ++k)
            holdsObject = IsInlineObjectFrame(m_pDoc, l->m_pNodes->GetAt(k));
        if (holdsObject && m_nTop < l->m_nY + l->m_nExtra) {
            m_nRunAroundState |= 4;
            break;
        }
    }
}

int TETypesetter::MayForceFirstLine() {
    if (m_nRunAroundState == 0) return 1;
    if (m_nRunAroundState & 1) return 0;
    if (!(m_nRunAroundState & 2)) return 1;
    // Only a header and a footer are wrapped: the first line may overlap them.
    const int entries = m_pPage && m_pPage->m_pRunAround ? int(m_pPage->m_pRunAround->m_entries.size()) : 0;
    if (entries != 1 && entries != 2) return 0;
    int headers = 0, footers = 0;
    const TLFrameList* areas = m_pPage->m_pAreaFrames;
    for (TLFrame* f = areas ? areas->GetFirst() : nullptr; f; f = areas->GetNext(f)) {
        if (f->m_nKind == FRAME_HEADER)
            ++headers;
        else if (f->m_nKind == FRAME_FOOTER)
            ++footers;
        else
            return 0;
    }
    if (entries == 1) return (headers > 0) != (footers > 0);
    return headers > 0 && footers > 0;
}

void TETypesetter::GrowAutoWidthBox() {
    if (!m_pFrame || !m_pLineList || m_pFrame->m_nKind != FRAME_TEXTBOX ||
        !(m_pFrame->m_dwFlags & FF_AUTO_WIDTH))
        return;
    if (m_pFrame->m_pShape && m_pFrame->m_pShape->GetTemplateType() != 0) return;
    if (m_pLineList->GetCount() != 1 || m_pLineList->GetFirst() != m_pLine) return;
    RECT limit{};
    if (m_pFrame->GetAnchoringMode()) {
        // The box may grow to the frame whose text holds its anchor.
        TLPosition anchor;
        if (!TE::GetAnchorPositionInPageOne(m_pDoc, m_pFrame->m_pPage, m_pFrame->m_nId, &anchor,
                                            ANCHOR_SEARCH_PAGE) ||
            !anchor.m_pLine)
            return;
        const TLFrame* host = anchor.m_pLine->GetFrame();
        if (!host) return;
        limit = host->m_rect;
    } else {
        if (!m_pPage || !m_pPage->m_pPaper) return;
        limit = {0, 0, m_pPage->m_pPaper->m_nWidth, m_pPage->m_pPaper->m_nHeight};
    }
    RECT rc = m_pFrame->m_rect;
    if (m_bVertical) {
        if (rc.bottom > limit.bottom) return;
        rc.bottom = limit.bottom;
    } else {
        if (rc.right > limit.right) return;
        rc.right = limit.right;
    }
    m_bBoxGrown = 1;
    m_pDoc->UpdateAllViews(nullptr, 0, m_pFrame);
    m_pFrame->SetRect(&rc, TRUE);
    m_rcFrame = m_pFrame->m_rect;
}
