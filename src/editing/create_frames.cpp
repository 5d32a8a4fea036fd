// A text box or a table made from a rectangle the user drew, with the caret put inside it.
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

// The second flag byte's bits for the two options of a new text box.
constexpr DWORD kNewBoxFlagA = 0x1000;
constexpr DWORD kNewBoxFlagB = 0x2000;
// The text flows around the frame (bits 4-5 of the first flag byte).
constexpr DWORD kTextFlowBits = 0x30;

// The page's run-around list made anew and its body text reflowed around the frames.
void ReflowAround(CTalDoc* doc, TLPage* page) {
    page->RebuildRunAround();
    TE::ReflowPage(doc, page);
}

}  // namespace

TLFrame* TLTalOp::CreateTextFrame(TLPage* page, const RECT& rect, BOOL bFlagA, BOOL bFlagB) {
    if (!m_pDoc || !page || !page->m_pObjectFrames) return nullptr;
    TLFrame* frame = m_pDoc->NewFrame(FRAME_TEXTBOX);
    if (!frame) return nullptr;
    frame->m_rect = rect;
    frame->m_dwFlags = (frame->m_dwFlags & ~(kNewBoxFlagA | kNewBoxFlagB)) | (bFlagA ? kNewBoxFlagA : 0) |
                       (bFlagB ? kNewBoxFlagB : 0);
    m_pDoc->CreateEmptyLineList(frame);
    page->m_pObjectFrames->AddTail(frame);
    frame->SetPage(page, 0);
    if (TLLine* first = frame->GetFirstLine()) TE::ReformatFrom(m_pDoc, first);
    if (frame->m_dwFlags & kTextFlowBits) ReflowAround(m_pDoc, page);

    TLLayout::InvalidateFrame(m_pDoc, frame);
    SetViewTextEditMode();
    if (m_pCaret) {
        m_pCaret->SetToFrameStart(frame, FALSE);
        m_pCaret->Show();
    }
    m_pDoc->SetModifiedFlag(TRUE);
    return frame;
}

TLFrame* TLTalOp::CreateTable(TLPage* page, const RECT& rect) {
    TLTableOP* tables = SetActive();
    if (!m_pDoc || !tables || !page || tables->m_nNewRows < 1 || tables->m_nNewCols < 1) return nullptr;
    // A table drawn without a name asked for takes the next one.
    if (!tables->m_szNewName[0]) {
        WCHAR name[32] = {};
        int number = 0;
        tables->MakeTableName(name, &number);
    }
    TLFrame* frame =
        CreateTableFrameInRect(m_pDoc, page, tables->m_szNewName, tables->m_nNewNumber, rect.left, rect.top,
                               rect.right, rect.bottom, tables->m_nNewRows, tables->m_nNewCols);
    if (!frame || !frame->EnsureContent()) return frame;
    TLTable* part = static_cast<TLTable*>(frame->m_pContent);
    const TLCellDefaults defaults = GetCellDefaults();
    TLCellAttr record;
    InitTableCellAttributes(&record, &defaults);
    const int range[4] = {0, 0, part->m_nRows - 1, part->m_nCols - 1};
    part->ApplyCellLines(range, &record);
    if (frame->m_dwFlags & kTextFlowBits) ReflowAround(m_pDoc, page);
    TLLayout::InvalidateFrame(m_pDoc, frame);

    SetViewTextEditMode();
    if (tables->SetCurrentTable(part->m_nLinkId, frame, 0)) {
        TLCell* first = part->GetCell(0, 0);
        if (m_pCaret && first && first->m_pFrame) {
            m_pCaret->SetToFrameStart(first->m_pFrame, FALSE);
            m_pCaret->Show();
        }
        for (int& side : tables->m_Block) side = 0;
    }
    // The name was used: the next table drawn takes a new one.
    tables->m_szNewName[0] = 0;
    m_pDoc->SetModifiedFlag(TRUE);
    return frame;
}
