/*
 * Turns a 95 table into a table record plus two parallel row-by-row lists, one of cell records and
 * one of cell frames. For each cell the record is built first, the frame is converted through the
 * callback, the cell's fill is put on the frame's shape, and the frame is widened if the finished
 * cell record asks for it. That order matters, because each step uses what the one before it left
 * in the frame or the record.
 */
#include "files/convert95_table.h"

#include <algorithm>
#include <cstdint>

#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_draw.h"
#include "files/rec_frame.h"
#include "files/rec_table.h"

namespace {

const DWORD kCellShapeTag95 = 0x11010B01;

// dpi of a + b, the sum taken in 64 bits and kept within int.
int DotsSum95(LONG a, LONG b) {
    return Dots95ToTwips(int(std::clamp<int64_t>(int64_t(a) + b, -INT32_MAX, INT32_MAX)));
}

// One 136-byte cell record from the 95 cell's words.
void ConvertCell95(TLRecBytes& dst, const TL95Cell& cell) {
    dst.Alloc(136);
    auto w = [&cell](int i) { return cell.Word(i); };
    auto set = [&dst](int i, DWORD v) { dst.SetDword(DWORD(4 * i), v); };
    // Sizes are the converted far edge minus the converted near edge, so neighbouring cells still
    // meet after rounding. A cell at 2 dots, 1 wide, runs from 10 to 14 twips and gets width 4;
    // converting the width alone would give 5 and overlap the next cell.
    const int x = Dots95ToTwips(w(0));
    const int y = Dots95ToTwips(w(1));
    set(0, DWORD(x));
    set(1, DWORD(y));
    set(3, DWORD(DotsSum95(w(0), w(3)) - int64_t(x)));
    set(2, DWORD(DotsSum95(w(1), w(2)) - int64_t(y)));
    // Five borders: colour, style and width from the 95 words, and the fixed 2.
    static const int kFrom[5] = {6, 10, 13, 16, 19};
    // Each border takes four dwords here but three words in the source. Index 9 lies between the
    // first two borders on both sides and is copied separately below.
    static const int kTo[5] = {5, 10, 14, 18, 22};
    for (int b = 0; b < 5; ++b) {
        set(kTo[b], SwapColour95(DWORD(w(kFrom[b]))));
        set(kTo[b] + 1, DWORD(w(kFrom[b] + 1)));
        set(kTo[b] + 2, DWORD(BorderWidthClass95(w(kFrom[b] + 2))));
        set(kTo[b] + 3, 2);
    }
    set(9, DWORD(w(9)));
    set(26, DWORD(w(22)));
    set(27, DWORD(w(23)));
    for (int i = 0; i < 4; ++i) set(28 + i, DWORD(w(24 + i)));
    // Reads dwords 27 and 29 back, so it must stay after the loop that fills 28 to 31.
    if (dst.Dword(108) == 1 && dst.Dword(116) == 0) set(27, 3);
    dst.SetByte(128, 0);
}

// The cell's look on its converted frame's template shape; a shape is made when the frame has none.
void ApplyCellLook95(TLRecFrame& frame, const TL95Cell& cell) {
    // The tag goes into the frame body as well as the new shape, so that the two agree.
    if (!frame.m_pShape) {
        frame.m_pShape = TLRecFrame::CreateShapeObject(kCellShapeTag95);
        if (!frame.m_pShape) return;
        frame.m_pShape->SetDefaults();
        if (frame.m_body.HasBody()) frame.m_body.SetDword(116, kCellShapeTag95);
    }
    TLRecDrawObj& shape = *frame.m_pShape;
    if (!shape.m_pen.HasBody()) shape.m_pen.Alloc(20);
    shape.m_pen.SetDword(0, 0);
    shape.m_pen.SetWord(12, 0);
    if (!shape.m_fill.HasBody()) shape.m_fill.Alloc(32);
    const DWORD fill = DWORD(cell.Word(5));
    // Only the low three bytes decide whether the fill is white; the fourth is ignored. The colour
    // itself is stored in either case.
    if ((fill & 0xFFFFFF) == 0xFFFFFF)
        shape.m_fill.SetWord(28, 0);
    else
        shape.m_fill.SetByte(30, 2);
    shape.m_fill.SetDword(20, SwapColour95(fill));
}

// Cells without a drawn edge (c27 of 0 or 2) are widened around their text: margins by dpi(4), the
// rectangle by dpi(12) on every side; the shape then spans the new rectangle from the origin.
void WidenCellFrame95(TLRecFrame& frame) {
    TLRecBytes& body = frame.m_body;
    if (!body.HasBody()) return;
    // In twips the margins grow by 19 and each side by 58, so a frame from 1000 to 3000 becomes
    // 942 to 3058.
    const int margin = Dots95ToTwips(4);
    const int grow = Dots95ToTwips(12);
    for (DWORD at : {56u, 60u, 64u, 68u}) body.SetDword(at, DWORD(LONG(body.Dword(at)) + margin));
    const LONG left = LONG(body.Dword(24)) - grow, top = LONG(body.Dword(28)) - grow;
    const LONG right = LONG(body.Dword(32)) + grow, bottom = LONG(body.Dword(36)) + grow;
    const LONG box[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i) body.SetDword(DWORD(24 + 4 * i), DWORD(box[i]));
    // The body holds the box twice, as a rectangle and as four corners, and both must describe the
    // same widened box.
    const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        body.SetDword(DWORD(72 + 8 * i), DWORD(corners[i].x));
        body.SetDword(DWORD(76 + 8 * i), DWORD(corners[i].y));
    }
    if (!frame.m_pShape) return;
    TLRecBytes& obj = frame.m_pShape->m_obj;
    if (!obj.HasBody()) obj.Alloc(76);
    const LONG width = right - left, height = bottom - top;
    const LONG rect[4] = {0, 0, width, height};
    for (int i = 0; i < 4; ++i) obj.SetDword(DWORD(4 + 4 * i), DWORD(rect[i]));
    const POINT shapeCorners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    for (int i = 0; i < 4; ++i) {
        obj.SetDword(DWORD(36 + 8 * i), DWORD(shapeCorners[i].x));
        obj.SetDword(DWORD(40 + 8 * i), DWORD(shapeCorners[i].y));
    }
}

}  // namespace

int BorderWidthClass95(LONG dots) {
    static const LONG kThresholds[11] = {0, 1, 2, 4, 6, 9, 11, 22, 34, 45, 56};
    if (dots >= 56) return 10;
    // Finds the last threshold not above dots: 7 lies between 6 and 9 and gives class 4, 55 gives
    // 9. Negative widths give 0.
    int i = 0;
    while (i < 9 && dots >= kThresholds[i + 1]) ++i;
    return dots < 0 ? 0 : i;
}

DWORD SwapColour95(DWORD colour) {
    // 0x112233 becomes 0x332211.
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

void ConvertTable95(TLRecTable& dst, TL95Table& table, TL95Page* page, const TL95ConvertFrame& convertFrame) {
    const BYTE* t = table.raw.data();
    // Without cells the table is empty: no rows and no columns.
    const bool cells = table.RowCount() > 0 && table.ColumnCount() > 0 && !table.rows.empty();
    const DWORD rows = cells ? DWORD(table.RowCount()) : 0;
    const DWORD columns = cells ? DWORD(table.ColumnCount()) : 0;
    TLRecBytes& rec = dst.m_table;
    rec.Alloc(68);
    // Copies up to the first zero byte and at most 31 bytes, which keeps clear of the dword at 32.
    for (DWORD i = 0; i < 31 && t[4 + i]; ++i) rec.SetByte(i, t[4 + i]);
    rec.SetDword(32, GetDw(t + 36));
    rec.SetDword(36, rows);
    rec.SetDword(40, columns);
    for (int i = 0; i < 4; ++i) rec.SetDword(DWORD(44 + 4 * i), DWORD(Dots95ToTwips(LongAt(t + 48 + 4 * i))));
    rec.SetDword(60, GetDw(t + 64));
    rec.SetDword(64, GetDw(t + 72));

    dst.m_cells.clear();
    dst.m_frames.clear();
    dst.m_cells.resize(size_t(rows) * columns);
    dst.m_frames.reserve(size_t(rows) * columns);
    for (DWORD r = 0; r < rows; ++r)
        for (DWORD c = 0; c < columns; ++c) {
            // A missing cell still gets an empty frame below, so that m_frames[i] keeps belonging
            // to m_cells[i].
            TL95Cell* cell = table.Cell(int(r), int(c));
            TLRecTable::Cell& out = dst.m_cells[size_t(r) * columns + c];
            auto frame = std::make_unique<TLRecFrame>();
            if (cell) {
                ConvertCell95(out.cell, *cell);
                // This changes the source frame, and must happen before the callback reads it.
                cell->frame->raw[49] = 1;
                convertFrame(*frame, *cell->frame, page);
                ApplyCellLook95(*frame, *cell);
                const DWORD edge = out.cell.Dword(108);
                if (edge == 0 || edge == 2) WidenCellFrame95(*frame);
            }
            dst.m_frames.push_back(std::move(frame));
        }
}
