// The contact sheet: every simple shape painted under a range of pens, paint modes, fills, shadows
// and arrow heads at 100 and 200 percent, one cell each, written as PNG files beside the test
// program for review. Each cell carries named probes that check what must be seen in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "drawing/paint_canvas.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/png_io.h"

namespace {

// Cells of 100 x 70 pixels at 100 percent (96 dpi, 15 twips to the pixel); the shape's box lies
// 10 pixels in from the left, top and right and 20 from the bottom, which leaves room for shadows.
constexpr int kCellW = 1500, kCellH = 1050;
constexpr RECT kShapeBox = {150, 150, 1350, 900};
constexpr COLORREF kLine = RGB(0, 0, 255), kSecond = RGB(255, 0, 0), kFace = RGB(255, 255, 0),
                   kPattern = RGB(0, 160, 0), kShadow = RGB(128, 0, 128), kPaper = RGB(224, 224, 224);
constexpr int kThinPen = 15, kThickPen = 113;  // 1 pixel and 2 mm

struct SheetShape {
    int kind;
    bool open;  // the polygon row's open form (arrow heads)
};

std::unique_ptr<TLDrawObj> SheetMake(SheetShape s) {
    const RECT& b = kShapeBox;
    const POINT lt{b.left, b.top}, rb{b.right, b.bottom};
    std::unique_ptr<TLDrawObj> obj;
    switch (s.kind) {
        case DRAW_LINE: {
            obj = std::make_unique<TLDrawLine>();
            const POINT from{b.left, (b.top + b.bottom) / 2}, to{b.right, (b.top + b.bottom) / 2};
            obj->BuildLine(&from, &to);
            break;
        }
        case DRAW_RECTANGLE:
            obj = std::make_unique<TLDrawRectangle>();
            obj->BuildRoundRect(&lt, &rb, 0);
            obj->m_nObjKind = DRAW_RECTANGLE;
            break;
        case DRAW_ROUNDRECT:
            obj = std::make_unique<TLDrawRoundRect>();
            obj->BuildRoundRect(&lt, &rb, 200);
            break;
        case DRAW_ARC:
            obj = std::make_unique<TLDrawArc>();
            obj->BuildArc(&lt, &rb);
            break;
        case DRAW_PIE: {
            obj = std::make_unique<TLDrawPie>();
            const POINT centre{b.left + 150, b.bottom}, from{b.right - 300, b.bottom},
                to{b.left + 150, b.top};
            obj->BuildPie(&from, &to, &centre);
            break;
        }
        case DRAW_ELLIPSE:
            obj = std::make_unique<TLDrawEllipse>();
            obj->BuildEllipse(&b);
            break;
        default: {
            obj = std::make_unique<TLDrawPoly>();
            const POINT pts[5] = {{b.left, b.bottom},
                                  {b.left + 150, b.top},
                                  {b.right - 300, b.top + 75},
                                  {b.right, b.bottom - 150},
                                  {(b.left + b.right) / 2, b.bottom}};
            obj->BuildPoly(pts, s.open ? 4 : 5);
            obj->SetClosed(s.open ? 0 : 1);
            break;
        }
    }
    obj->SetPen(1, kThinPen, kLine, kSecond, 2, 0);
    obj->SetBrush(0, kPattern, kFace, 2);
    return obj;
}

// Where a probe looks, in device pixels of the cell, and what it wants to see there.
enum class Want { Colour, Painted, Blank, Either };
struct Probe {
    std::string name;
    POINT at;
    Want want;
    COLORREF colour = 0, other = 0;
};

struct Cell {
    std::string name;
    SheetShape shape;
    COLORREF paper = kWhite;  // what the cell is painted on
    std::function<void(TLDrawObj&)> setup;
    // The probes for the cell's device box (the shape's box in pixels) at the scale s (1 or 2).
    std::function<std::vector<Probe>(const RECT& box, int s, TLDrawObj& obj)> probes;
};

bool IsClosedKind(SheetShape s) {
    return s.kind == DRAW_RECTANGLE || s.kind == DRAW_ROUNDRECT || s.kind == DRAW_PIE ||
           s.kind == DRAW_ELLIPSE || (s.kind == DRAW_POLY && !s.open);
}

// A point inside the shape: the average of its device polygon's corners (the shapes are convex).
POINT Inside(TLDrawObj& obj, const TLDrawScale& scale, const RECT& cell) {
    int count = 0;
    POINT* polygon = obj.ScaleToRect(&count, &scale, cell);
    long long x = 0, y = 0;
    for (int i = 0; i < count; ++i) {
        x += polygon[i].x;
        y += polygon[i].y;
    }
    delete[] polygon;
    return count ? POINT{int(x / count), int(y / count)} : POINT{0, 0};
}

// The middle of the top edge (rectangle row) or of the line (line row).
POINT EdgeMiddle(const RECT& box, SheetShape s) {
    return {(box.left + box.right) / 2, s.kind == DRAW_LINE ? (box.top + box.bottom) / 2 : box.top};
}

std::vector<Cell> SheetCells() {
    std::vector<Cell> cells;
    const SheetShape rows[8] = {{0, false}, {1, false}, {2, false}, {3, false},
                                {4, false}, {5, false}, {6, false}, {6, true}};
    for (const SheetShape& row : rows) {
        const std::string kind = row.open ? "open polygon" : "kind " + std::to_string(row.kind);
        // Pens 0-9, thin and 2 mm.
        for (int width : {kThinPen, kThickPen}) {
            for (int style = 0; style <= 9; ++style) {
                Cell c;
                c.name = kind + ", pen " + std::to_string(style) + (width == kThinPen ? " thin" : " 2 mm");
                c.shape = row;
                c.setup = [style, width](TLDrawObj& o) { o.SetPen(style, width, kLine, kSecond, 2, 0); };
                c.probes = [row, style, width](const RECT& box, int s, TLDrawObj&) {
                    std::vector<Probe> p;
                    if (row.kind != DRAW_LINE && row.kind != DRAW_RECTANGLE) return p;
                    const POINT m = EdgeMiddle(box, row);
                    if (style == 0) {
                        p.push_back({"no line", m, Want::Blank});
                    } else if (style >= 6) {
                        // The bands across the edge: the outer ones in the line colour, the inner in
                        // the second (the thick-thin style's first two bands are both line bands).
                        const int n = style == 6 ? 4 : style == 9 ? 8 : 5;
                        p.push_back({"outer band", POINT{m.x, m.y - n / 2}, Want::Colour, kLine});
                        p.push_back({"inner band", POINT{m.x, m.y - n / 2 + (style == 7 ? 2 : 1)},
                                     Want::Colour, kSecond});
                    } else if (style == 1) {
                        p.push_back({"line colour", m, Want::Colour, kLine});
                    } else if (row.kind == DRAW_LINE) {
                        // Every dash pattern starts with a dash.
                        p.push_back({"first dash", POINT{box.left, m.y}, Want::Colour, kLine});
                    }
                    (void)s;
                    return p;
                };
                cells.push_back(c);
            }
        }
        // Paint modes of a 2 mm pen.
        for (int mode : {1, 2, 5}) {
            Cell c;
            c.name = kind + ", mode " + std::to_string(mode);
            c.shape = row;
            c.setup = [mode](TLDrawObj& o) {
                o.SetPen(1, kThickPen, kLine, kSecond, static_cast<signed char>(mode), 0);
            };
            c.probes = [row, mode](const RECT& box, int, TLDrawObj&) {
                std::vector<Probe> p;
                if (row.kind != DRAW_LINE && row.kind != DRAW_RECTANGLE) return p;
                const POINT m = EdgeMiddle(box, row);
                if (mode == 5)
                    p.push_back({"pattern", m, Want::Either, kLine, kSecond});
                else
                    p.push_back({"solid", m, Want::Colour, mode == 1 ? kSecond : kLine});
                return p;
            };
            cells.push_back(c);
        }
        // Fills: pattern bytes 0, 1, 2, 5, a gradation (kind 8) and the special fill (21).
        struct FillCase {
            const char* name;
            int kind;
            signed char byte;
            Want want;
            COLORREF colour;
        };
        const FillCase fills[] = {
            {"fill byte 0", 1, 0, Want::Blank, 0},         {"fill byte 1", 1, 1, Want::Colour, kFace},
            {"fill byte 2", 1, 2, Want::Colour, kPattern}, {"fill byte 5", 1, 5, Want::Either, kPattern},
            {"fill kind 8", 8, 2, Want::Blank, 0},         {"fill kind 21", 21, 2, Want::Blank, 0}};
        for (const FillCase& f : fills) {
            Cell c;
            c.name = kind + ", " + f.name;
            c.shape = row;
            c.setup = [f](TLDrawObj& o) {
                o.SetBrush(f.kind, kPattern, kFace, f.byte);
                if (f.kind == 21) o.SetSpecialFill(TRUE);
            };
            c.probes = [row, f](const RECT&, int, TLDrawObj&) {
                std::vector<Probe> p;
                if (IsClosedKind(row)) p.push_back({"interior", POINT{-1, -1}, f.want, f.colour, kFace});
                return p;
            };
            cells.push_back(c);
        }
        // Shadows of kinds 1 and 2 under solid, dashed and triple pens.
        for (int pen : {1, 3, 9}) {
            for (int shadow : {1, 2}) {
                Cell c;
                c.name = kind + ", shadow " + std::to_string(shadow) + " pen " + std::to_string(pen);
                c.shape = row;
                c.setup = [pen, shadow](TLDrawObj& o) {
                    o.SetPen(pen, 57, kLine, kSecond, 2, 0);
                    o.SetBrush(1, kPattern, kFace, 1);
                    o.SetShade(kShadow, static_cast<signed char>(shadow), 120, 120, 1);
                };
                c.paper = kPaper;
                c.probes = [row, shadow](const RECT& box, int s, TLDrawObj&) {
                    std::vector<Probe> p;
                    // Below the bottom edge by half the offset: the shadow alone. Shadow kind 1 of a
                    // shape of its own fill is white (its fill and line take the white second colour),
                    // kind 2 the shadow colour.
                    if (row.kind == DRAW_RECTANGLE || row.kind == DRAW_ROUNDRECT)
                        p.push_back({"shadow at the offset",
                                     POINT{(box.left + box.right) / 2, box.bottom + 6 * s}, Want::Colour,
                                     shadow == 1 ? kWhite : kShadow});
                    return p;
                };
                cells.push_back(c);
            }
        }
        // Arrow heads at the end of lines, arcs and open polygons.
        if (row.kind == DRAW_LINE || row.kind == DRAW_ARC || row.open) {
            for (int style = 1; style <= 17; ++style) {
                Cell c;
                c.name = kind + ", arrow " + std::to_string(style);
                c.shape = row;
                c.setup = [style](TLDrawObj& o) {
                    o.SetPen(1, 57, kLine, kSecond, 2, 0);
                    o.SetArrowStyles(0, style);
                };
                c.probes = [row, style](const RECT& box, int, TLDrawObj& obj) {
                    std::vector<Probe> p;
                    if (row.kind != DRAW_LINE) return p;
                    const int len = obj.m_arrowEnd.m_nLength;
                    const int y = (box.top + box.bottom) / 2;
                    const int tip = box.right;
                    const bool hollow = style == 9 || (style < 9 ? style % 2 == 0 : style % 2 == 1);
                    if (style == 9) {
                        p.push_back({"bar at the tip", POINT{tip, y - 2}, Want::Colour, kLine});
                        p.push_back({"line to the tip", POINT{tip - 3, y}, Want::Colour, kLine});
                        return p;
                    }
                    // 0 triangle, 1 notched triangle, 2 circle, 3 square.
                    const int shape = (style < 9 ? style - 1 : style - 10) / 2;
                    // Beside the tip, clear of the bar of the circles and squares.
                    POINT inside{tip + 2, y};
                    if (shape == 0) inside.x = tip - len * 2 / 3;
                    if (shape == 1) inside.x = tip - len * 35 / 100;
                    p.push_back({hollow ? "hollow head" : "solid head", inside, Want::Colour,
                                 hollow ? kSecond : kLine});
                    if (shape == 0 || shape == 1)
                        p.push_back({"line ends at the head", POINT{tip - len - 3, y}, Want::Colour, kLine});
                    return p;
                };
                cells.push_back(c);
            }
        }
    }
    return cells;
}

bool ProbeHolds(const Probe& p, COLORREF seen) {
    switch (p.want) {
        case Want::Colour:
            return seen == p.colour;
        case Want::Painted:
            return seen != kWhite;
        case Want::Blank:
            return seen == kWhite;
        case Want::Either:
            return seen == p.colour || seen == p.other;
    }
    return false;
}

std::string PixelName(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

}  // namespace

TEST(ContactSheet, EveryShapeUnderEveryAttribute) {
    const std::vector<Cell> cells = SheetCells();
    constexpr int kColumns = 16;
    const int rows = int(cells.size() + kColumns - 1) / kColumns;
    for (int zoom : {100, 200}) {
        const int s = zoom / 100;
        const int cellW = kCellW * s / 15, cellH = kCellH * s / 15;
        PaintCanvas c(false, kColumns * cellW, rows * cellH);
        TLDrawScale scale;
        scale.m_nDpiX = scale.m_nDpiY = 96;
        scale.m_nZoom = zoom;
        scale.m_nOriginX = scale.m_nOriginY = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            const RECT frame{int(i % kColumns) * kCellW, int(i / kColumns) * kCellH, 0, 0};
            RECT cellRect{frame.left, frame.top, frame.left + kCellW, frame.top + kCellH};
            if (cell.paper != kWhite) {
                RECT paper = cellRect;
                scale.TwipsToDeviceRect(&paper, true);
                HBRUSH brush = CreateSolidBrush(cell.paper);
                FillRect(c.dc.m_hDC, &paper, brush);
                DeleteObject(brush);
            }
            auto obj = SheetMake(cell.shape);
            cell.setup(*obj);
            obj->SetScale(96, 96, zoom);
            obj->DrawAt(&c.dc, frame.left, frame.top, frame.left + kCellW, frame.top + kCellH, &scale, 0);
            RECT box = kShapeBox;
            OffsetRect(&box, frame.left, frame.top);
            scale.TwipsToDeviceRect(&box, true);
            for (Probe p : cell.probes(box, s, *obj)) {
                if (p.at.x < 0) {
                    obj->SetScale(96, 96, zoom);
                    p.at = Inside(*obj, scale, cellRect);
                }
                const COLORREF seen = c.Pixel(p.at.x, p.at.y);
                EXPECT_TRUE(ProbeHolds(p, seen)) << zoom << "%: " << cell.name << ": " << p.name << " at ("
                                                 << p.at.x << ", " << p.at.y << ") is " << PixelName(seen);
            }
        }
        GdiSurface* surface = GdiGetSurface(c.dc.m_hDC);
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(WriteSurfacePng(*surface, "drawing_sheet_" + std::to_string(zoom) + ".png"));
    }
}
