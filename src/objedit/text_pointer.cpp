// Pen input in text mode: press, drag, release and tap decide between placing the caret and
// selecting by drag.
#include "objedit/text_pointer.h"

#include "editing/highlight.h"
#include "layout/anchor_hit.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "tables/cell_zones.h"
#include "tables/table.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"

TLTextPointer g_TextPointer;
POINT g_ptAutoScroll = {0, 0};

namespace {

const UINT kTextPointerShift = 0x0004;
const UINT kTextPointerCtrl = 0x0008;

// The highlight of a column block being dragged lasts as long as the gesture, however it ends: the
// table engine may take the release, and the line it names may be gone by the next drawing.
struct TLDragHighlightEnd {
    TLDragHighlightEnd() = default;
    TLDragHighlightEnd(const TLDragHighlightEnd&) = delete;
    TLDragHighlightEnd& operator=(const TLDragHighlightEnd&) = delete;
    ~TLDragHighlightEnd() { g_SelectionHighlightState = TLBlockDragHighlight(); }
};

}  // namespace

BOOL TLTalOp::IsSameTextFlow(const TLFrame* a, const TLFrame* b) const {
    if (!a || !b) return FALSE;
    if (a == b) return TRUE;
    if (a->m_nKind == FRAME_BODY && b->m_nKind == FRAME_BODY) return TRUE;
    if (a->m_nKind == FRAME_FOOTNOTE && b->m_nKind == FRAME_FOOTNOTE) return TRUE;
    // Two cells of one table, in one part or in two parts of a table split over pages.
    if (a->m_nKind != FRAME_CELL || b->m_nKind != FRAME_CELL) return FALSE;
    TLFrame* table = GetCellTableFrame(const_cast<TLFrame*>(a));
    TLFrame* other = GetCellTableFrame(const_cast<TLFrame*>(b));
    if (!table || !other) return FALSE;
    if (table == other) return TRUE;
    const auto* part = dynamic_cast<const TLTable*>(table->m_pContent);
    const auto* otherPart = dynamic_cast<const TLTable*>(other->m_pContent);
    return part && otherPart && part->m_nLinkId > 0 && part->m_nLinkId == otherPart->m_nLinkId;
}

void TLTalOp::OnMouseDown(HDC hdc, BYTE& clickKind, int x, int y, UINT keyFlags) {
    TLCaret* caret = m_pCaret;
    TLTableOP* tables = m_pDoc ? m_pDoc->m_pTableOP.get() : nullptr;
    if (!hdc || !caret || !tables) return;
    tables->m_pOwner = this;
    TLTextPointer& tp = g_TextPointer;
    const POINT pt = {x, y};
    const auto askTables = [&](BYTE kind) {
        tp.tableResult = tables->OnMouseDown(hdc, m_pDoc, kind, x, y, keyFlags);
        return tp.tableResult;
    };
    const BOOL hitCell = tp.hitCell;
    switch (clickKind) {
        case CLICK_IDLE:
            askTables(CLICK_IDLE);
            return;
        case CLICK_PRESSED: {
            g_SelectionHighlightState = TLBlockDragHighlight();
            tp.tableResult = 1;
            g_nRememberedCaretX = -1;
            caret->m_ptRemembered = {-1, -1};
            tp.altHeld = FALSE;
            ForgetDropPosition();
            TLFrame* frame = HitTestAtScreenPoint(&pt);
            // A press on the selection takes hold of it to drag it; one whose field marks are not
            // balanced cannot be dragged and changes nothing.
            if (frame && caret->m_nState == CARET_SELECTION && caret->HasSelection() &&
                IsPointInSelection(frame, pt)) {
                BeginSelectionDrag(pt, keyFlags);
                return;
            }
            if (BeginCellBlockDrag(frame, pt, keyFlags)) return;
            tp.hitFrame = frame;
            tp.hitCell = frame && frame->m_nKind == FRAME_CELL;
            tp.anchoredHit = FALSE;
            tp.hostFrame = nullptr;
            // A press in the strip left of or above a table selects its rows or columns.
            if (!tp.hitCell && FindTableBesidePoint(this, &pt)) {
                tp.hitCell = TRUE;
                tp.inHitFrame = FALSE;
                if (!askTables(CLICK_PRESSED)) {
                    // The rest of the gesture goes to the table engine.
                    tp.mode = TEXT_POINTER_IDLE;
                    g_ptTrack = pt;
                    return;
                }
                tp.hitCell = FALSE;
            }
            if (frame && (frame->GetAnchoringMode() || frame->m_nKind == FRAME_CELL)) {
                tp.inHitFrame = TRUE;
                tp.hostFrame = TE::FindAnchorHostFrame(m_pDoc, frame);
                tp.anchoredHit = tp.hostFrame != nullptr;
            }
            if (tp.hitCell && !askTables(CLICK_PRESSED)) {
                g_ptTrack = pt;
                return;
            }
            if (tables->HasCurrentTable()) {
                if (tables->m_bBlock) {
                    // The highlight goes with the block.
                    tables->ClearBlock(nullptr);
                    caret->m_nState = CARET_OFF;
                }
                if (frame && !tp.hitCell) tables->ResetCurrentTable();
            }
            if (!frame) {
                // Out of every frame the table is left, with the drag tools it had armed.
                caret->SetFrame(nullptr);
                ClearSelection();
                tables->LeaveTable(nullptr);
                tp.mode = TEXT_POINTER_IDLE;
                g_ptTrack = pt;
                return;
            }
            caret->SetFrame(frame);
            if (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION) {
                if (!IsSameTextFlow(frame, caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr)) {
                    ClearSelection();
                } else if (keyFlags & kTextPointerShift) {
                    ShiftExtendSelect(hdc, pt);
                    tp.mode = TEXT_POINTER_SELECTING;
                    return;
                } else if (caret->m_nState == CARET_SELECTION) {
                    caret->UpdateMS();
                } else {
                    caret->Hide();
                }
            }
            caret->m_nState = CARET_OFF;
            caret->m_bColumnSel = FALSE;
            tp.mode = TEXT_POINTER_PRESSED;
            tp.altHeld = ::GetKeyState(VK_MENU) < 0;
            g_ptTrack = pt;
            return;
        }
        case CLICK_DRAGGING:
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                MoveSelectionDrag(hdc, pt, keyFlags);
            } else if (tp.mode == TEXT_POINTER_PRESSED) {
                if (hitCell) {
                    // A cell laid out for the first time: the caret starts at its text.
                    TLLine* first = tp.hitFrame->GetFirstLine();
                    if (first && first->m_nY == -1) {
                        caret->m_pLine = first;
                        caret->m_nIndex = 0;
                    }
                    if (tp.anchoredHit && IsSameTextFlow(HitTestAtScreenPoint(&pt), tp.hostFrame)) {
                        tp.inHitFrame = FALSE;
                        PlaceCaretAtClient(tp.hostFrame, g_ptTrack, FALSE);
                    } else {
                        askTables(CLICK_DRAGGING);
                        tp.mode = TEXT_POINTER_SELECTING;
                    }
                }
                if (tp.tableResult) {
                    BeginDragSelect(hdc, pt);
                    tp.mode = TEXT_POINTER_SELECTING;
                }
            } else if (tp.mode == TEXT_POINTER_SELECTING) {
                if (hitCell && !tp.anchoredHit) {
                    askTables(CLICK_DRAGGING);
                } else if (hitCell) {
                    TLFrame* under = HitTestAtScreenPoint(&pt);
                    if (tp.inHitFrame) {
                        if (IsSameTextFlow(under, tp.hostFrame)) {
                            // Out of the table into the text that holds it: the selection starts
                            // again there, from the press point.
                            tp.inHitFrame = FALSE;
                            PlaceCaretAtClient(tp.hostFrame, g_ptTrack, FALSE);
                            caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
                            tp.lastLine = caret->m_pLine;
                            tp.lastIndex = caret->m_nIndex;
                        } else {
                            askTables(CLICK_DRAGGING);
                        }
                    } else if (IsSameTextFlow(under, tp.hitFrame)) {
                        // Back into the table (its part on another page too): the selection in the
                        // text that holds it goes, and the caret stands at the press point again, so
                        // that the table engine puts away no selection of that text a second time.
                        InvertSelection(hdc, caret->m_pAnchorLine, tp.lastLine, caret->m_nAnchorIndex,
                                        tp.lastIndex);
                        tp.inHitFrame = TRUE;
                        PlaceCaretAtClient(tp.hitFrame, g_ptTrack, FALSE);
                        caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
                        tp.lastLine = caret->m_pLine;
                        tp.lastIndex = caret->m_nIndex;
                        askTables(CLICK_DRAGGING);
                    }
                }
                if (tp.tableResult) ExtendDragSelect(hdc, pt);
            } else {
                askTables(CLICK_DRAGGING);
            }
            return;
        case CLICK_RELEASED_AFTER_DRAG: {
            const TLDragHighlightEnd dragEnds;
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                EndSelectionDrag(hdc, pt, keyFlags);
                return;
            }
            if (tp.mode == TEXT_POINTER_IDLE) {
                if (hitCell) askTables(CLICK_RELEASED_AFTER_DRAG);
                return;
            }
            if (tp.mode != TEXT_POINTER_PRESSED && tp.mode != TEXT_POINTER_SELECTING) return;
            if (hitCell && (!tp.anchoredHit || tp.inHitFrame)) askTables(CLICK_RELEASED_AFTER_DRAG);
            if (!tp.tableResult) {
                tp.mode = TEXT_POINTER_IDLE;
                SyncCaretFrameState();
                return;
            }
            if ((keyFlags & kTextPointerCtrl) && caret->m_nState == CARET_SELECTION) {
                caret->NormalizeSelection();
                caret->SelectAll();
                return;
            }
            if (tp.mode == TEXT_POINTER_SELECTING) EndDragSelect(hdc, pt);
            tp.mode = TEXT_POINTER_IDLE;
            SyncCaretFrameState();
            return;
        }
        case CLICK_TAP:
            if (tp.mode == TEXT_POINTER_IDLE) {
                if (hitCell) askTables(CLICK_TAP);
                return;
            }
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                TapInSelection(pt);
                return;
            }
            if (hitCell && !askTables(CLICK_TAP)) {
                tp.mode = TEXT_POINTER_IDLE;
                SyncCaretFrameState();
                return;
            }
            if (caret->m_nState == CARET_SELECTION) caret->NormalizeSelection();
            if (tp.mode == TEXT_POINTER_PRESSED && caret->m_pFrame &&
                PlaceCaretAtClient(caret->m_pFrame, pt, TRUE))
                ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
            if (keyFlags & kTextPointerCtrl) caret->SelectAll();
            tp.mode = TEXT_POINTER_IDLE;
            SyncCaretFrameState();
            return;
        default:
            return;
    }
}
