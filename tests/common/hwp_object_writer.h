// Writes the objects of HWP documents for tests, seeds and benchmarks: pictures of each generation
// with their captions, lines, and the drawings of 3.00 with their object heads, blocks, points and
// text boxes. The items go into a paragraph with Para::Special (common/hwp_writer.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/hwp_writer.h"

namespace hwptest {

// Where an object stands: anchor kind, text-flow kind, offsets and size (HWP units).
struct Anchor {
    int kind = 3;
    int flow = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

inline void PutAt16(std::string& out, size_t at, int v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

// The origin of page-anchored objects in a written document: top and left margin, header length.
inline std::string WithDocOrigin(std::string file, int top, int left, int header) {
    PutAt16(file, 30 + 10, top);
    PutAt16(file, 30 + 14, left);
    PutAt16(file, 30 + 18, header);
    return file;
}

// The fields a picture's information and a line item share, at their offsets.
inline void PutAnchor(std::string& out, size_t base, const Anchor& a) {
    out[base + 8] = char(a.kind);
    out[base + 9] = char(a.flow);
    PutAt16(out, base + 10, a.x);
    PutAt16(out, base + 12, a.y);
    PutAt16(out, base + 42, a.width);
    PutAt16(out, base + 44, a.height);
}

// A picture (code 11): the information of the version's size, the further data (3.00; a drawing for
// picture kind 3), the caption list (empty unless given).
inline std::string PictureItem(int version, const Anchor& a, const std::string& further = {}, int kind = 0,
                               const std::vector<Para>& caption = {}) {
    std::string info(version == kV300 ? 348 : version == kV210 ? 156 : 124, '\0');
    PutAnchor(info, 0, a);
    if (!caption.empty()) PutAt16(info, 46, 1);
    if (version == kV300) {
        std::string length;
        Put32(length, uint32_t(further.size()));
        info.replace(0, 4, length);
        info[74] = char(kind);
    }
    return Para::Head(11) + info + (version == kV300 ? further : std::string()) + List(caption, version);
}

// A line (code 14): its anchor and box, the width at 78, shade ratio and colour index, the two
// text-flow margins.
inline std::string LineItem(const Anchor& a, int width, int shade, int color, int marginA = 0,
                            int marginB = 0) {
    std::string item = Para::Head(14);
    item.resize(92, '\0');
    PutAnchor(item, 0, a);
    PutAt16(item, 70, marginA);
    PutAt16(item, 72, marginB);
    PutAt16(item, 78, width);
    PutAt16(item, 80, shade);
    PutAt16(item, 82, color);
    return item;
}

// A length-prefixed block.
inline std::string Block(const std::string& bytes) {
    std::string out;
    Put32(out, uint32_t(bytes.size()));
    return out + bytes;
}

// A polygon's first block: the count (as given) and the points.
inline std::string PointBlock(const std::vector<std::pair<int, int>>& points, uint32_t count) {
    std::string out;
    Put32(out, count);
    for (const auto& [x, y] : points) {
        Put32(out, uint32_t(x));
        Put32(out, uint32_t(y));
    }
    return Block(out);
}

// One drawing object: its head and what follows it by kind.
struct DrawObject {
    int kind = 2;
    int links = 1;  // bit 0 a sibling follows, bit 1 children follow
    int x = 0, y = 0, width = 0, height = 0;
    int lineStyle = 0;
    uint32_t lineColor = 0;
    uint32_t lineWidth = 0;
    uint32_t fillColor = 0x10000000;
    uint32_t pattern = 0;
    uint32_t textFlags = 0;
    uint32_t headLength = 88;
    std::string first = Block("");   // kinds 1..7
    std::string second = Block("");  // kinds other than 0 and 6
    std::string list;                // kind 6: the paragraph list (its length written before it)
    int64_t listLength = -1;         // kind 6: as stated, -1 the list's own

    // An object of the kind with its links, offsets and size.
    static DrawObject Of(int kind, int links, int x, int y, int width, int height) {
        DrawObject o;
        o.kind = kind;
        o.links = links;
        o.x = x;
        o.y = y;
        o.width = width;
        o.height = height;
        return o;
    }

    std::string Bytes() const {
        std::string head;
        Put32(head, headLength);
        Put16(head, kind);
        Put16(head, links);
        head.append(8, '\0');
        Put32(head, uint32_t(width));
        Put32(head, uint32_t(height));
        Put32(head, uint32_t(x));
        Put32(head, uint32_t(y));
        head.append(16, '\0');
        Put16(head, lineStyle);
        head.append(10, '\0');
        Put32(head, lineColor);
        Put32(head, lineWidth);
        Put32(head, fillColor);
        Put32(head, pattern);
        head.append(12, '\0');
        Put32(head, textFlags);
        if (headLength > 88) head.append(headLength - 88, '\0');
        if (kind == 0) return head + std::string(8, '\0');
        if (kind == 6) {
            std::string out = head + first;
            Put32(out, uint32_t(listLength >= 0 ? listLength : int64_t(list.size())));
            return out + list;
        }
        return head + first + second;
    }
};

// A drawing's data: the head (count as given) and the objects.
inline std::string Drawing(const std::vector<DrawObject>& objects, uint32_t count = 1) {
    std::string out;
    Put32(out, 24);
    Put32(out, 0);
    Put32(out, count);
    out.append(16, '\0');
    for (const DrawObject& o : objects) out += o.Bytes();
    return out;
}

// A 3.00 picture item holding the drawing.
inline std::string DrawingItem(const Anchor& a, const std::vector<DrawObject>& objects) {
    return PictureItem(kV300, a, Drawing(objects), 3);
}

// A 3.00 paragraph list whose paragraph holds a drawing whose text box holds such a list, depth
// times, "z" innermost; written in one pass (a copy per level would take quadratic time).
inline std::string NestedTextBoxList(int depth) {
    const Anchor a{3, 0, 0, 0, 1000, 1000};
    DrawObject level;
    level.kind = 6;
    level.links = 0;
    level.width = 1000;
    level.height = 1000;
    const std::string item = DrawingItem(a, {level});
    const std::string paragraph = Para().Special(item, 4).End().Bytes(kV300);
    // The text box's list goes behind its stated length; the picture's further data and that
    // length are written for each level.
    const size_t itemAt = paragraph.size() - 2 - item.size();
    const size_t furtherAt = itemAt + 8;
    const size_t listAt = itemAt + 8 + 348 + 28 + 92 + 4 + 4;
    const std::string prefix = paragraph.substr(0, listAt);
    const std::string suffix = paragraph.substr(listAt) + ListEnd(kV300);
    const std::string innermost = List({Para().Text("z").End()}, kV300);
    std::vector<size_t> sizes(size_t(depth) + 1);
    sizes[size_t(depth)] = innermost.size();
    for (int i = depth - 1; i >= 0; --i)
        sizes[size_t(i)] = prefix.size() + sizes[size_t(i) + 1] + suffix.size();
    std::string out;
    out.reserve(sizes[0]);
    for (int i = 0; i < depth; ++i) {
        std::string p = prefix;
        const size_t inner = sizes[size_t(i) + 1];
        std::string further;
        Put32(further, uint32_t(28 + 92 + 4 + 4 + inner));
        p.replace(furtherAt, 4, further);
        std::string length;
        Put32(length, uint32_t(inner));
        p.replace(listAt - 4, 4, length);
        out += p;
    }
    out += innermost;
    for (int i = 0; i < depth; ++i) out += suffix;
    return out;
}

}  // namespace hwptest
