// The column dialog's preview of a column layout.
#include <cmath>

#include "layout/draw_helpers.h"
#include "model/settings/column_block.h"
#include "platform/win/gdi.h"
#include "platform/win/wsprintf.h"

// Draws each column of each group as a dotted rectangle with its number centred in it, from the
// rectangles GetColumnRects gives for the paper width. With no groups it draws nothing.
void TLColumn::DrawPreview(HDC dc, int paperWidth, int x0, int y0, float scale) const {
    const int groups = GetGroupCount();
    if (groups == 0) return;
    RECT rects[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    GetColumnRects(rects, paperWidth);
    // Scales before the origin is added: at scale 0.1, 1236 becomes 123.6, plus 0.5 is 124.1, cut
    // to 124.
    auto scaled = [scale](LONG v) { return LONG(std::trunc(double(float(v) * scale) + 0.5)); };
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < GetColumnCount(g); ++c) {
            const RECT& q = rects[g][c];
            RECT r = {scaled(q.left) + x0, scaled(q.top) + y0, scaled(q.right) + x0, scaled(q.bottom) + y0};
            DrawDottedRect(dc, &r);
            WCHAR number[8];
            wsprintfW(number, u"%d", int(m_nNumber[g][c]));
            DrawTextW(dc, number, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}
