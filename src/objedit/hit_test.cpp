// What lies under a point of the view: handles and vertices of selected frames, the selected text,
// frames in front of and behind the text, text frames, the overflow mark and guides.
#include <climits>
#include <cstdlib>

#include "layout/anchor_hit.h"
#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/settings/draw_scale.h"
#include "objedit/track_state.h"
#include "platform/afx/dc.h"
#include "shapes/template.h"
#include "tables/cell_zones.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// Quick reject distance around a frame, twips.
const int kFrameReject = 300;

// Tells an anchored frame from a floating one; the track code accepts both as a press on a frame.
BYTE FrameHitKind(const TLFrame* f) {
    return f->GetAnchoringMode() ? HIT_ANCHORED_FRAME : HIT_FRAME;
}

// A shape of template type 0 counts as none, and its frame is tested by its rectangle.
BOOL HasTemplateShape(const TLFrame* f) {
    return f->m_pShape && f->m_pShape->GetTemplateType() != 0;
}

// The shape's rectangle test at the view's resolution and zoom, with the point relative to the
// frame.
BOOL HitShapeRect(const TLTalOp* op, const TLFrame* f, const POINT* pt) {
    TLDrawScale scale;
    scale.m_nDpiX = int(op->m_nDpiX);
    scale.m_nDpiY = int(op->m_nDpiY);
    scale.m_nZoom = op->m_nZoom;
    return f->m_pShape->HitTestHandles(&scale, POINT{pt->x - f->m_rect.left, pt->y - f->m_rect.top});
}

}  // namespace

// Records in hit what lies under m_ptClient and returns TRUE if there is something. The order of
// the tests is the order of precedence: vertices, handles, selected text, frames and table zones,
// text frames, and guides last. The page and m_ptDoc are filled in even when nothing is hit,
// provided the point is on a page.
BOOL TLTalOp::HitTest(TLTrackState* hit) {
    // The tolerance is fixed as a length on screen and rounded to pixels: at 96 dpi, 68 * 96 /
    // 1440 = 4.53 gives 5. The document value derived from it is a global that the frame tests
    // below read, so it has to be set first.
    g_nHitTolerancePx = MulDiv(68, int(m_nDpiX), 1440);
    g_nHitTolerance = ScreenToDocX(g_nHitTolerancePx);
    hit->m_nHitIndex = -1;
    hit->m_nHitKind = HIT_NONE;
    hit->m_pPage = PageFromPoint(hit->m_ptClient.x, hit->m_ptClient.y, TRUE);
    if (!hit->m_pPage) return FALSE;
    TLPage* page = hit->m_pPage;
    hit->m_ptDoc = hit->m_ptClient;
    ScreenPointToDoc(page, &hit->m_ptDoc);
    const POINT pt = hit->m_ptDoc;

    // While points are edited, a vertex wins over a resize handle at the same place.
    if (m_nTool == TOOL_POINTS && HitTestSelectedVertices(hit) != -1) return TRUE;
    // In a drawing mode without a tool nothing counts as hit. The kind stays HIT_NONE, which makes
    // SetCursorForHitCode show the cursor of the mode.
    if (m_nTool == 0 && m_nMode != MODE_SELECT && m_nMode != MODE_TEXT) return FALSE;
    if (HitTestHandles(hit) != -1) return TRUE;

    // Tested ahead of the frames, or a point in the selected text would be reported as ordinary
    // text.
    if (m_nTool == 0 && m_nMode == MODE_TEXT && m_pCaret && m_pCaret->m_nState == CARET_SELECTION) {
        if (TLLine* line =
                FindSelectedLineAtPoint(&hit->m_ptClient, m_pCaret->m_pAnchorLine, m_pCaret->m_nAnchorIndex,
                                        m_pCaret->m_pLine, m_pCaret->m_nIndex)) {
            hit->m_nHitKind = HIT_SELECTED_TEXT;
            hit->m_pHitFrame = line->GetFrame();
            return TRUE;
        }
    }

    // The first pass takes object frames in front of the text, the second those behind it.
    TLFrame* f = FindFrameAtPoint(page, &pt, FALSE);
    if (!f) f = FindFrameAtPoint(page, &pt, TRUE);
    BOOL asObject = FALSE;
    if (f && f->m_nKind == FRAME_TABLE) {
        hit->m_pHitFrame = f;
        hit->m_nHitKind = FrameHitKind(f);
        if (HitTestTableFrame(hit)) return TRUE;
        // The table could not be examined by zones; asObject has it treated as a whole frame below
        // and not as a text frame.
        asObject = TRUE;
    }
    // The strips left of and above a table lie outside every frame; they select rows and columns.
    if (!f) {
        if (TLFrame* beside = FindTableBesidePoint(this, &hit->m_ptClient)) {
            hit->m_pHitFrame = beside;
            hit->m_nHitKind = FrameHitKind(beside);
            if (HitTestTableFrame(hit)) return TRUE;
        }
    }
    if (!f) f = FindTextFrameAt(page, &pt);
    if (f) {
        hit->m_pHitFrame = f;
        hit->m_nHitKind = FrameHitKind(f);
        if (asObject || !IsTextFrameKind(f)) {
            // Outside select mode a locked mode hides these frames: the code falls through to
            // HIT_NONE and returns FALSE before the guides.
            if (!(m_nMode != MODE_SELECT && IsModeLocked())) return TRUE;
        } else {
            // The mark sits in the corner of the frame, where the border test below would claim
            // it, so it comes first.
            if (IsOnOverflowMark(page, f, &pt)) {
                hit->m_nHitKind = HIT_OVERFLOW_MARK;
                return TRUE;
            }
            // On the border of a text box the kind set above stands, so the box is hit as a frame;
            // further in, the point may count as text.
            if (f->m_nKind == FRAME_TEXTBOX && HitTestShapeTextBorder(page, f, &pt)) return TRUE;
            if (m_nMode != MODE_TEXT && IsModeLocked()) {
                // With the mode locked to selecting, a text box is hit as a frame over its whole
                // area, and other text frames let the point through to the guides.
                if (m_nMode == MODE_SELECT && f->m_nKind == FRAME_TEXTBOX) return TRUE;
            } else {
                hit->m_nHitKind = f->m_bVertical ? HIT_TEXT_VERTICAL : HIT_TEXT;
                return TRUE;
            }
        }
    }

    // The attempts above may have left a frame kind behind, so it is cleared before the guides are
    // tried.
    hit->m_nHitKind = HIT_NONE;
    // Guides answer only in select mode and while unlocked. Where two cross, the horizontal one
    // wins. Their indexes count from 1, as TrackGuideLine expects.
    if (m_nMode != MODE_SELECT || m_ViewOption.Get(VO_GUIDES_LOCKED)) return FALSE;
    int index = page->FindHGuide(pt.y, g_nHitTolerance);
    if (index > 0) {
        hit->m_nHitIndex = index;
        hit->m_nHitKind = HIT_HGUIDE;
        return TRUE;
    }
    index = page->FindVGuide(pt.x, g_nHitTolerance);
    if (index > 0) {
        hit->m_nHitIndex = index;
        hit->m_nHitKind = HIT_VGUIDE;
        return TRUE;
    }
    return FALSE;
}

// Goes through the selection from its last frame and returns the first handle found on the hit
// page, or -1.
int TLTalOp::HitTestHandles(TLTrackState* hit) {
    if (!m_pSelection) return -1;
    const int tolerance = ScreenToDocX(3);
    for (TLSelectionNode* node = m_pSelection->GetLast(); node; node = m_pSelection->GetPrev(node)) {
        TLFrame* f = node->m_pFrame;
        if (!f || f->m_pPage != hit->m_pPage) continue;
        const int i = f->HitTestHandle(&hit->m_ptDoc, tolerance);
        if (i == -1) continue;
        hit->m_pHitFrame = f;
        hit->m_nHitIndex = i;
        // The handle index doubles as the hit kind, so kinds 1 to 8 mean resize handles.
        hit->m_nHitKind = BYTE(i);
        if (i >= 1 && i <= 8) {
            const RECT& r = f->m_rect;
            const LONG mx = (r.left + r.right) >> 1;
            const LONG my = (r.top + r.bottom) >> 1;
            // The point is moved onto the exact handle, so that a drag does not start a few pixels
            // off. Entry 0 is a filler, as handles count from 1. For a rectangle (100, 200, 500,
            // 400) both middles are 300, and handle 6 lies at (500, 300).
            const POINT at[9] = {
                {0, 0},      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                {mx, r.top}, {r.right, my},   {mx, r.bottom},   {r.left, my}};
            hit->m_ptDoc = at[i];
            hit->m_ptClient = hit->m_ptDoc;
            DocPointToScreen(hit->m_pPage, &hit->m_ptClient);
        }
        return i;
    }
    return -1;
}

// Like HitTestHandles, but the kind comes from the frame, and the reach is g_nHitTolerance, which
// HitTest has to set beforehand.
int TLTalOp::HitTestSelectedVertices(TLTrackState* hit) {
    if (m_nTool != TOOL_POINTS || m_nMode != MODE_SELECT || !m_pSelection) return -1;
    for (TLSelectionNode* node = m_pSelection->GetLast(); node; node = m_pSelection->GetPrev(node)) {
        TLFrame* f = node->m_pFrame;
        if (!f || f->m_pPage != hit->m_pPage) continue;
        const int i = f->HitTestVertex(&hit->m_ptDoc, g_nHitTolerance);
        if (i == -1) continue;
        hit->m_pHitFrame = f;
        hit->m_nHitIndex = i;
        hit->m_nHitKind = BYTE(f->GetVertexHitKind(i));
        return i;
    }
    return -1;
}

// FALSE means that the zones could not be examined, and the caller then decides what the table
// counts as. TRUE leaves a kind in hit, which is the plain frame kind where no zone was found.
BOOL TLTalOp::HitTestTableFrame(TLTrackState* hit) {
    TLTableOP* tables = SetActive();
    if (!tables) return FALSE;
    if (m_nMode != MODE_SELECT && IsModeLocked()) return FALSE;
    TLFrame* frame = hit->m_pHitFrame;
    // The content is a TLTable only in a frame of kind FRAME_TABLE, so the kind is checked before
    // the cast.
    TLTable* part =
        frame && frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
    TLCell* cell = nullptr;
    int pos[2] = {0, 0};
    const int zone =
        part ? HitTestTablePart(part, hit->m_ptDoc.x, hit->m_ptDoc.y, &cell, pos) : CELL_ZONE_NONE;
    hit->m_nHitKind = FrameHitKind(frame);
    if (zone == CELL_ZONE_NONE || !cell) return TRUE;
    const BOOL locked = part->m_bLocked != 0;
    switch (zone) {
        case CELL_ZONE_CELL_SELECT:
            hit->m_nHitKind = HIT_CELL_SELECT;
            break;
        case CELL_ZONE_COLUMN_SELECT:
            hit->m_nHitKind = HIT_TABLE_COLUMN;
            break;
        case CELL_ZONE_ROW_SELECT:
            hit->m_nHitKind = HIT_TABLE_ROW;
            break;
        case CELL_ZONE_COLUMN_BORDER:
            hit->m_nHitKind = locked ? HIT_COLUMN_BORDER_LOCKED : HIT_COLUMN_BORDER;
            break;
        case CELL_ZONE_ROW_BORDER:
            // A row border is also locked by its own cell, whereas a column border depends on the
            // table alone.
            hit->m_nHitKind = locked || cell->m_bLocked ? HIT_ROW_BORDER_LOCKED : HIT_ROW_BORDER;
            break;
        default:
            // Inside a cell an active merge or unmerge tool changes the kind; if both flags were
            // set, merge would win.
            hit->m_nHitKind = tables->m_bMergeTool     ? HIT_CELL_ALT1
                              : tables->m_bUnmergeTool ? HIT_CELL_ALT2
                                                       : HIT_CELL;
            break;
    }
    return TRUE;
}

// Lists are walked from the end, so the topmost frame is found first. A frame anchored in the text
// of the one found takes its place, which lets a picture inside a text box be hit rather than the
// box.
TLFrame* TLTalOp::FindFrameAtPoint(TLPage* page, const POINT* pt, BOOL bBack) {
    if (!page) return nullptr;
    if (TLFrameList* objects = page->m_pObjectFrames) {
        for (TLFrame* f = objects->GetLast(); f; f = objects->GetPrev(f)) {
            const BOOL back = (f->m_dwFlags & FF_BEHIND_TEXT) != 0;
            if (back != bBack || !IsPointInFrame(page, f, pt)) continue;
            TLFrame* inner = nullptr;
            if (f->m_nKind == FRAME_TEXTBOX)
                inner = TE::HitAnchoredFrame(m_pDoc, f, *pt);
            else if (f->m_nKind == FRAME_TABLE)
                inner = TE::HitAnchoredFrameInTable(m_pDoc, f, *pt);
            return inner ? inner : f;
        }
    }
    // Only the object list is divided by bBack. Area frames and frames anchored in the body text
    // are found in either pass, so in HitTest they come before an object frame behind the text.
    if (TLFrameList* areas = page->m_pAreaFrames) {
        for (TLFrame* f = areas->GetLast(); f; f = areas->GetPrev(f)) {
            if (!IsPointInFrame(page, f, pt)) continue;
            TLFrame* inner = TE::HitAnchoredFrame(m_pDoc, f, *pt);
            return inner ? inner : f;
        }
    }
    // A frame of any kind anchored in the body text: pictures and tables as well as text.
    return TE::HitAnchoredFrameOnPage(m_pDoc, page, *pt);
}

// Rejects distant points cheaply, then tests by kind. kFrameReject has to stay larger than the
// tolerance and the reach of a shape, or valid hits would be lost.
BOOL TLTalOp::IsPointInFrame(TLPage* page, TLFrame* frame, const POINT* pt) {
    const RECT& r = frame->m_rect;
    if (pt->x < r.left - kFrameReject || pt->x > r.right + kFrameReject || pt->y < r.top - kFrameReject ||
        pt->y > r.bottom + kFrameReject)
        return FALSE;
    // A group is hit only through its children, at any depth, so the gaps between them let the
    // point through. The content is ensured before the child list is read.
    if (frame->m_nKind == FRAME_GROUP) {
        frame->EnsureContent();
        TLFrameList* children = frame->GetChildList();
        if (!children) return FALSE;
        for (TLFrame* c = children->GetLast(); c; c = children->GetPrev(c))
            if (IsPointInFrame(page, c, pt)) return TRUE;
        return FALSE;
    }
    if (frame->m_nKind == FRAME_TEXTBOX && HasTemplateShape(frame)) {
        // The mark lies in the corner of the rectangle, which the shape itself need not cover, so
        // it is tested separately.
        if (IsOnOverflowMark(page, frame, pt)) return TRUE;
        return HitShapeRect(this, frame, pt);
    }
    // Other frames are hit up to the tolerance outside their edges: with left 1000 and t 75, from
    // x = 925.
    const int t = g_nHitTolerance;
    return pt->x >= r.left - t && pt->x <= r.right + t && pt->y >= r.top - t && pt->y <= r.bottom + t;
}

// Searches object, area and body frames in that order, each list from its end, and returns the
// innermost text frame.
TLFrame* TLTalOp::FindTextFrameAt(TLPage* page, const POINT* pt) {
    if (!page) return nullptr;
    for (TLFrameList* list : {page->m_pObjectFrames, page->m_pAreaFrames, page->m_pBodyFrames}) {
        if (!list) continue;
        for (TLFrame* f = list->GetLast(); f; f = list->GetPrev(f)) {
            TLFrame* found = FindFrameInFrameAt(page, f, pt);
            if (!found) continue;
            // A hidden header or footer ends the search with nothing; frames further down are not
            // tried.
            if ((found->m_nKind == FRAME_HEADER && !m_ViewOption.Get(VO_HEADERS)) ||
                (found->m_nKind == FRAME_FOOTER && !m_ViewOption.Get(VO_FOOTERS)))
                return nullptr;
            return found;
        }
    }
    return nullptr;
}

TLFrame* TLTalOp::FindFrameInFrameAt(TLPage* page, TLFrame* frame, const POINT* pt) {
    if (!frame) return nullptr;
    // A table: the text of the cell under the point (a merged area's through its owner).
    if (frame->m_nKind == FRAME_TABLE)
        return IsPointInFrame(page, frame, pt) ? FindCellFrameAtPoint(frame, nullptr, *pt) : nullptr;
    if (!IsTextFrameKind(frame)) return nullptr;
    // A line whose m_nY is -1 has no place in the frame. If that is already so for the first line,
    // the frame shows no text and cannot be hit as text.
    TLLine* first = frame->GetFirstLine();
    if (!first || first->m_nY == -1 || !IsPointInFrame(page, frame, pt)) return nullptr;
    return FindAnchoredFrameAt(page, frame, pt);
}

// Calls FindFrameInFrameAt for each frame anchored in the text, and that calls back here, so the
// search goes down to the deepest frame holding the point. If none does, the answer is textFrame
// itself.
TLFrame* TLTalOp::FindAnchoredFrameAt(TLPage* page, TLFrame* textFrame, const POINT* pt) {
    textFrame->EnsureContent();
    TLLineList* lines = textFrame->GetLineList();
    if (!lines || !m_pDoc) return textFrame;
    // The walk stops at the first line without a place, since what is anchored from there on is
    // not looked for.
    for (TLLine* line = lines->GetFirst(); line && line->m_nY != -1; line = lines->GetNext(line)) {
        if (!line->GetFlag(LF_ANCHOR) || !line->m_pNodes) continue;
        for (INT_PTR i = 0; i < line->m_pNodes->GetSize(); ++i) {
            const TLCharNode& node = line->m_pNodes->GetAt(i);
            if (!node.IsFrameAnchor()) continue;
            TLFrame* anchored = m_pDoc->FindAnchoredFrame(node.value);
            // A frame found as its own anchor is passed over, as it would recurse without end.
            if (!anchored || anchored == textFrame) continue;
            if (TLFrame* found = FindFrameInFrameAt(page, anchored, pt)) return found;
        }
    }
    return textFrame;
}

// The mark exists only where outlines are shown, outside printing, and when the last line found no
// place in the frame.
BOOL TLTalOp::IsOnOverflowMark(TLPage*, TLFrame* frame, const POINT* pt) const {
    switch (frame->m_nKind) {
        case FRAME_TEXTBOX:
        case FRAME_CELL:
        case FRAME_FOOTNOTE:
        case FRAME_HEADER:
        case FRAME_FOOTER:
            break;
        default:
            return FALSE;
    }
    if (!m_ViewOption.Get(VO_FRAME_OUTLINES) || g_bPrinting) return FALSE;
    TLLine* last = frame->GetLastLine();
    if (!last || last->m_nY != -1) return FALSE;
    // The mark is a square of 12 pixels inside the bottom right corner: with right 5000 and s 180,
    // x from 4820 to 5000.
    const int s = ScreenToDocX(12);
    const RECT& r = frame->m_rect;
    return pt->x >= r.right - s && pt->x <= r.right && pt->y >= r.bottom - s && pt->y <= r.bottom;
}

BOOL TLTalOp::HitTestShapeTextBorder(TLPage*, TLFrame* frame, const POINT* pt) const {
    if (m_nMode != MODE_SELECT && IsModeLocked()) return FALSE;
    if (HasTemplateShape(frame)) return HitShapeRect(this, frame, pt);
    const int t = g_nHitTolerance;
    // The band around each edge reaches t outwards but only half of that inwards, to leave more
    // room for the text. With left 1000 and t 70 it runs from 930 to 1035.
    const int h = int(unsigned(t) / 2);
    const RECT& r = frame->m_rect;
    const LONG x = pt->x;
    const LONG y = pt->y;
    const BOOL inX = x >= r.left - t && x <= r.right + t;
    const BOOL inY = y >= r.top - t && y <= r.bottom + t;
    return (inX && y >= r.top - t && y <= r.top + h) || (inX && y >= r.bottom - h && y <= r.bottom + t) ||
           (inY && x >= r.left - t && x <= r.left + h) || (inY && x >= r.right - h && x <= r.right + t);
}

// Finds just the text frame and records no hit. It does not set g_nHitTolerance, so the value of
// the last HitTest applies.
TLFrame* TLTalOp::HitTestAtScreenPoint(const POINT* ptClient) {
    TLPage* page = PageFromPoint(ptClient->x, ptClient->y, TRUE);
    if (!page) return nullptr;
    POINT pt = *ptClient;
    ScreenPointToDoc(page, &pt);
    return FindTextFrameAt(page, &pt);
}

// A mode of 0 only takes marks away and needs no point; any other value requires ptClient. The
// mode is read and not written.
TLFrame* TLTalOp::FindObjectFrameAt(TLPage* page, const POINT* ptClient, int* mode) {
    if (!page || !page->m_pObjectFrames || !mode || (*mode != 0 && !ptClient)) return nullptr;
    HDC hdc = GetDC();
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    const int tolerance = ScreenToDocX(3);
    POINT pt = {0, 0};
    if (*mode != 0) {
        pt = *ptClient;
        ScreenPointToDoc(page, &pt);
    }
    // From the top: the first shape under the point with a connection point under it is the
    // target. A shape under the point shows its connection points and highlights the one under it;
    // every other shape takes its marks away (all of them with mode 0).
    TLFrame* target = nullptr;
    TLFrameList* objects = page->m_pObjectFrames;
    for (TLFrame* f = objects->GetLast(); f; f = objects->GetPrev(f)) {
        TLTemplate* shape = f->m_pShape;
        if (!shape) continue;
        // Shapes keep their connection points relative to the frame, so the point is shifted by
        // its top left corner.
        POINT at = {pt.x - f->m_rect.left, pt.y - f->m_rect.top};
        if (*mode != 0 && !target && f->PtInFrame(&pt, tolerance) && HitShapeRect(this, f, &pt)) {
            shape->ShowHandles(dc, this, f);
            shape->ShowControlHandles(dc);
            shape->TrackHandle(dc, this, f, at.x, at.y, tolerance);
            // The loop runs on after a target is found: the shapes below it still have to lose
            // their marks, which the !target test above brings about.
            if (shape->FindHandle(&at, tolerance)) target = f;
            continue;
        }
        // No connection point lies this far away: the highlight goes.
        shape->TrackHandle(dc, this, f, INT_MIN / 2, INT_MIN / 2, tolerance);
        shape->HideHandles(dc, this, f);
        shape->HideControlHandles(dc);
    }
    if (hdc) ReleaseDC(hdc);
    return target;
}
