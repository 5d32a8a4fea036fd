// Writes HWP boxes for tests, seeds and benchmarks: the box information, one 27-byte record per cell
// and the cells' paragraph lists, then the caption list (empty lists as the word processor stores
// them: one empty paragraph, 289 bytes in 2.10 and 3.00).
#pragma once

#include <string>
#include <vector>

#include "common/hwp_writer.h"

namespace hwptest {

// One cell: its rectangle from the table's corner (HWP units), border kinds of the sides left,
// right, top and bottom, fill and diagonal, and its text.
struct BoxCell {
    int x = 0, y = 0, width = 0, height = 0;
    int borders[4] = {1, 1, 1, 1};
    int fillColor = 0;
    int fillRatio = 0;
    int diagonal = 0;
    std::vector<Para> text;

    std::string Bytes() const {
        std::string out;
        Put16(out, 0);
        Put16(out, fillColor);
        Put16(out, x);
        Put16(out, y);
        Put16(out, width);
        Put16(out, height);
        out.append(8, '\0');
        for (int b : borders) Put8(out, b);
        Put8(out, fillRatio);
        Put8(out, diagonal);
        Put8(out, 0);
        return out;
    }
};

// A list that holds one empty paragraph.
inline std::string EmptyParagraphList(int version) {
    return List({Para().End()}, version);
}

// A box: kind 0 table, 1 text box, 2 equation, 3 button; anchor kind 0 in the text, 1 from the
// paragraph, 2 from the page's margins, 3 from the paper; text-flow kind.
struct Box {
    int kind = 0;
    int anchor = 0;
    int flow = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::vector<BoxCell> cells;
    std::vector<Para> caption;  // empty: no caption
    int cellCountDelta = 0;     // a count that does not match the cells written
    bool emptyRect = false;     // the rectangle tested for being empty
    // The fields around the size at +18..+27 (left, right, top, bottom), each as written; -1: the
    // rectangle of the size.
    int rect[4] = {-1, -1, -1, -1};

    std::string Item(int version) const {
        std::string item = Para::Head(10);
        std::string info;
        info.append(8, '\0');
        Put8(info, anchor);
        Put8(info, flow);
        Put16(info, x);
        Put16(info, y);
        Put16(info, 0);
        Put16(info, 0);
        Put16(info, rect[0] >= 0 ? rect[0] : 0);
        Put16(info, rect[1] >= 0 ? rect[1] : emptyRect ? 0 : width);
        Put16(info, rect[2] >= 0 ? rect[2] : 0);
        Put32(info, rect[3] >= 0 ? uint32_t(rect[3]) : emptyRect ? 0 : uint32_t(height));
        info.append(14, '\0');
        Put16(info, width);
        Put16(info, height);
        Put16(info, caption.empty() ? 0 : 1);
        Put16(info, 0);
        Put16(info, 0);
        info.append(26, '\0');
        Put16(info, kind);
        Put16(info, int(cells.size()) + cellCountDelta);
        Put16(info, 0);
        item += info;
        for (const BoxCell& c : cells) item += c.Bytes();
        for (const BoxCell& c : cells) item += List(c.text, version);
        item += caption.empty() ? EmptyParagraphList(version) : List(caption, version);
        return item;
    }
};

// A text box on the paper at (x, y), of one cell holding the text, lined on every side.
inline Box TextBox(int x, int y, int width, int height, const std::vector<Para>& text) {
    Box box;
    box.kind = 1;
    box.anchor = 3;
    box.x = x;
    box.y = y;
    box.width = width;
    box.height = height;
    BoxCell inside;
    inside.text = text;
    box.cells = {inside};
    return box;
}

inline Para& AddBox(Para& para, const Box& box, int version) {
    return para.Special(box.Item(version), 4);
}

// A table of rows x columns equal cells (w x h HWP units), each holding its text.
inline Box GridTable(int rows, int columns, int w, int h, const std::vector<std::string>& texts = {}) {
    Box box;
    box.width = columns * w;
    box.height = rows * h;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            BoxCell cell;
            cell.x = c * w;
            cell.y = r * h;
            cell.width = w;
            cell.height = h;
            const size_t i = size_t(r * columns + c);
            cell.text = {Para().Text(i < texts.size() ? texts[i] : std::string()).End()};
            box.cells.push_back(cell);
        }
    }
    return box;
}

}  // namespace hwptest
