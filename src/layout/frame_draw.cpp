// Every frame draws itself: visibility, border or page form, then its content by kind.
#include "layout/frame_draw.h"

#include "drawing/draw_obj.h"
#include "layout/gdi_helpers.h"
#include "layout/text_frame_draw.h"
#include "layout/view_flags.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "model/settings/draw_scale.h"
#include "model/settings/page_form.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "shapes/template.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_paint.h"
#include "tables/table_row.h"

namespace {

// A dotted one-pixel outline including the right and bottom coordinates.
void DrawDottedOutline(HDC dc, const RECT* r, COLORREF colour) {
    // PS_DOT draws dots only at a pen width of 1, so a wider pen would turn this outline solid.
    HPEN pen = CreatePen(PS_DOT, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, r->left, r->top, nullptr);
    // LineTo leaves out its end pixel. Each corner is painted as the start of the next side, and
    // the last side ends on the pixel where the first one began.
    LineTo(dc, r->right, r->top);
    LineTo(dc, r->right, r->bottom);
    LineTo(dc, r->left, r->bottom);
    LineTo(dc, r->left, r->top);
    // The pen has to leave the DC before DeleteObject, which fails on an object that is still
    // selected.
    SelectObject(dc, old);
    DeleteObject(pen);
}

bool IsAreaKind(int kind) {
    return kind == FRAME_FOOTNOTE || kind == FRAME_HEADER || kind == FRAME_FOOTER;
}

// FF_NO_SHADOW reaches the shapes and drawing objects as mode 1. DrawInRect doesn't ask here: it
// passes mode 2 whatever the flag says.
int DrawModeOf(const TLFrame* frame) {
    return (frame->m_dwFlags & FF_NO_SHADOW) ? 1 : 0;
}

// Stands in for DrawBorder on a body frame. In print, a form without FORM_PRINT leaves nothing,
// while on screen a form that isn't shown still leaves a light grey outline of the column.
void DrawPageForm(CDC* pDC, CTalDoc* doc, const RECT* deviceRect) {
    TLFormInfo* form = doc->m_pFormInfo.get();
    if (!form) return;
    if (g_bPrinting) {
        if (form->m_wFlags & FORM_PRINT) form->DrawGrid(pDC, deviceRect);
    } else if (form->m_wFlags & FORM_SHOW) {
        form->DrawGrid(pDC, deviceRect);
    } else {
        DrawRectOutline(pDC->m_hDC, deviceRect, RGB(0xC0, 0xC0, 0xC0), 0, 0);
    }
}

}  // namespace

void TLFrame::Draw(CDC* pDC, TLDrawScale* scale) {
    if (!pDC || !pDC->m_hDC || !scale || !scale->m_pDoc) return;
    CTalDoc* doc = scale->m_pDoc;
    if (m_nKind == FRAME_HEADER && !scale->m_ViewOption.Get(VO_HEADERS)) return;
    if (m_nKind == FRAME_FOOTER && !scale->m_ViewOption.Get(VO_FOOTERS)) return;

    // The visibility test uses its own rectangle, widened by 40 on each side before the
    // conversion, so the margin scales with the zoom. The drawing below starts again from m_rect.
    RECT bound;
    GetBoundRect(&bound, 1);
    InflateRect(&bound, 40, 40);
    scale->TwipsToDeviceRect(&bound, true);
    // Frames outside the clipping region are skipped on screen only; in print each one is drawn.
    // For a group or table this return skips the children too.
    if (!g_bPrinting && !pDC->RectVisible(&bound)) return;

    RECT deviceRect = m_rect;
    scale->TwipsToDeviceRect(&deviceRect, true);
    const bool pageForm = (doc->m_dwFlags & DOC_PAGE_FORM) != 0;
    // Only deviceRect is shortened. The text still follows the frame's own rectangle, but the
    // outline and the overflow mark below use the shorter one.
    if (m_nKind == FRAME_BODY && !pageForm) TE::ClipColumnToAreas(pDC, scale, this, &deviceRect);
    // DrawBorder draws the shape without setting its scale, so this has to come first.
    if (m_pShape) m_pShape->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);

    if (m_nKind == FRAME_BODY && pageForm && !(doc->m_dwFlags & DOC_EDIT_MASTER))
        DrawPageForm(pDC, doc, &deviceRect);
    else
        DrawBorder(pDC, scale, &deviceRect);

    switch (m_nKind) {
        case FRAME_GROUP:
            // EnsureContent comes first because the child list is read from the content.
            if (EnsureContent() && GetChildList()) GetChildList()->DrawFrames(pDC, scale, -1);
            break;
        case FRAME_BODY:
        case FRAME_TEXTBOX:
        case FRAME_CELL:
        case FRAME_FOOTNOTE:
        case FRAME_HEADER:
        case FRAME_FOOTER: {
            TE::DrawTextFrame(pDC, scale, this);
            // A last line with m_nY at -1 has no place in the frame, so its text runs over. The
            // mark sits 12 device units in from the corner where the text ends: with right 500 and
            // bottom 300 it goes to 488, 288. Vertical text runs towards the left, so there it
            // starts at the left edge.
            TLLine* last = GetLastLine();
            if (scale->m_ViewOption.Get(VO_FRAME_OUTLINES) && !g_bPrinting && !g_bKeyInput && last &&
                last->m_nY == -1)
                DrawOverflowMark(pDC->m_hDC, m_bVertical ? deviceRect.left : deviceRect.right - 12,
                                 deviceRect.bottom - 12);
            if (IsAreaKind(m_nKind)) TE::DrawAreaSeparator(pDC, scale, this, 0, 0);
            // DrawBorder gives cells no dotted outline, and fast drawing bypasses DrawTableFrame,
            // so this grey frame makes the cell visible.
            if (m_nKind == FRAME_CELL && g_bFastDraw)
                FrameRect(pDC->m_hDC, &deviceRect, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
            break;
        }
        case FRAME_LINE:
        case FRAME_RECTANGLE:
        case FRAME_ROUNDRECT:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case FRAME_LINKER:
        case FRAME_TEXTART:
            if (TLDrawObj* obj = dynamic_cast<TLDrawObj*>(m_pContent)) {
                obj->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
                // The object gets m_rect, not deviceRect, and converts it with the scale set just
                // before.
                obj->DrawAt(pDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, scale,
                            DrawModeOf(this));
            }
            break;
        case FRAME_TABLE:
            if (g_bFastDraw)
                DrawTableCells(pDC, scale);
            else
                DrawTableFrame(pDC, scale, this);
            break;
        default:
            // Kinds 11 to 14 and 17 show only their border or shape.
            break;
    }
}

// Draws just the shape and the drawing object, in mode 2. There is no visibility test, outline,
// text or table here, and header and footer view options aren't consulted.
void TLFrame::DrawInRect(CDC* pDC, TLDrawScale* scale) {
    if (!pDC || !scale) return;
    if (m_pShape) {
        m_pShape->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
        m_pShape->DrawAt(pDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, scale, 2);
    }
    if (IsDrawingFrame(this)) {
        if (TLDrawObj* obj = dynamic_cast<TLDrawObj*>(m_pContent)) {
            obj->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
            obj->DrawAt(pDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, scale, 2);
        }
    }
}

void TLFrame::DrawBorder(CDC* pDC, TLDrawScale* scale, const RECT* deviceRect) {
    if (!pDC || !pDC->m_hDC || !scale || !deviceRect) return;
    // A right or bottom edge of exactly 0 suppresses the shape as well as the outline.
    if (deviceRect->right == 0 || deviceRect->bottom == 0) return;
    if (m_pShape) {
        // With template type 0 the code goes on, so the dotted outline can be added on top of the
        // shape.
        m_pShape->DrawAt(pDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, scale, DrawModeOf(this));
        // A template shape is the whole border.
        if (m_pShape->GetTemplateType() != 0) return;
    }
    if (!scale->m_ViewOption.Get(VO_FRAME_OUTLINES) || g_bPrinting || !IsTextFrameKind(this)) return;
    if (m_nKind == FRAME_CELL) return;
    COLORREF colour;
    if (m_nKind == FRAME_TEXTBOX)
        colour = g_AppEnv.GetDword((m_dwFlags & FF_SHAPE_TEXT_ALT) ? ENV_SHAPE_TEXT_COLOR_A
                                                                   : ENV_SHAPE_TEXT_COLOR_B);
    else
        colour = g_AppEnv.GetDword(ENV_FRAME_OUTLINE_COLOR);
    DrawDottedOutline(pDC->m_hDC, deviceRect, colour);
}

// The fast path for tables: each cell frame goes back through Draw, so a table nested in a cell is
// handled by the same recursion.
void TLFrame::DrawTableCells(CDC* pDC, TLDrawScale* scale) {
    if (m_nKind != FRAME_TABLE) return;
    TLTable* table = dynamic_cast<TLTable*>(EnsureContent());
    if (!table || table->m_nRows < 1 || !table->m_pRows) return;
    for (TLTableRow* row = TLTableRowList::GetFirst(table->m_pRows); row;
         row = TLTableRowList::GetNext(table->m_pRows, row)) {
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell;
             cell = TLTableRowList::GetFirstCellOf(row->m_pCells, cell)) {
            // A cell without a frame ends its own row only; the next row is still drawn.
            if (!cell->m_pFrame) break;
            // Cells in other merge states are covered by their owner, whose frame draws the merged
            // area once.
            if (cell->m_nMergeState == MERGE_NONE || cell->m_nMergeState == MERGE_OWNER)
                cell->m_pFrame->Draw(pDC, scale);
        }
    }
}

namespace TE {

void ClipColumnToAreas(CDC* pDC, TLDrawScale* scale, TLFrame* column, RECT* deviceRect) {
    if (!pDC || !scale || !column || !deviceRect || g_bPrinting) return;
    if (!scale->m_ViewOption.Get(VO_FRAME_OUTLINES) || !column->m_pPage) return;
    TLFrameList* areas = column->m_pPage->m_pAreaFrames;
    if (!areas) return;
    // Each area works on the rectangle the earlier ones left, so a header and a footnote area can
    // both shorten the same column.
    for (TLFrame* f = areas->GetFirst(); f; f = areas->GetNext(f)) {
        if (!IsAreaKind(f->m_nKind)) continue;
        RECT area;
        f->GetOuterRect(&area);
        scale->TwipsToDeviceRect(&area, true);
        RECT common;
        if (!IntersectRect(&common, &area, deviceRect)) continue;
        // The direction is the area's own, not the column's.
        const bool vertical = f->m_bVertical == 1;
        if (f->m_nKind == FRAME_HEADER) {
            // One unit is kept free between the outline and the area. A column from 100 to 900
            // with a header ending at 130 and a note area starting at 800 becomes 131 to 799. For
            // vertical text the header takes from the right edge and the other areas from the
            // left.
            if (!vertical && deviceRect->top < area.bottom) deviceRect->top = area.bottom + 1;
            if (vertical && deviceRect->right > area.left) deviceRect->right = area.left - 1;
        } else {
            if (!vertical && deviceRect->bottom > area.top) deviceRect->bottom = area.top - 1;
            if (vertical && deviceRect->left < area.right) deviceRect->left = area.right + 1;
        }
    }
}

}  // namespace TE
