// The bitmaps drawn at first load: paper orientations, border types, the picker panels' strips and
// the find dialog's attribute buttons.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/resource.h"
#include "res/bitmap_ids.h"
#include "res/resources_internal.h"

namespace {

// Draws dialog and picker pictures with GDI calls instead of storing them as pixel grids. The
// kDrawn table ties an id or a name, a size and a colour depth to a drawing function, and
// TalDrawnBitmaps appends those rows to the list that TalLoadBitmaps registers. The drawing
// functions share one signature, a device context with the picture's width and height, and build
// most shapes from this solid fill. It takes a width and a height, not a right and bottom edge.
// The brush lives only for the one call, so callers have nothing to release.
void BitmapsDrawnFill(HDC hdc, int x, int y, int cx, int cy, COLORREF color) {
    RECT r{x, y, x + cx, y + cy};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// A rectangle outlined in black and filled with a colour.
void Outlined(HDC hdc, int left, int top, int right, int bottom, COLORREF fill) {
    // The right and bottom edges are exclusive. A 12 x 12 box is filled black first, then its
    // inner 10 x 10 with the colour, which leaves a frame one pixel wide.
    BitmapsDrawnFill(hdc, left, top, right - left, bottom - top, RGB(0, 0, 0));
    BitmapsDrawnFill(hdc, left + 1, top + 1, right - left - 2, bottom - top - 2, fill);
}

// A negative height asks for the character height without internal leading, a positive one would
// mean the whole cell. The caller owns the font and must delete it after selecting it out.
HFONT SmallFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGUL_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, u"굴림");
}

// A sheet of paper with lines of text; portrait or landscape.
void DrawPaper(HDC hdc, int cx, int cy, bool portrait) {
    BitmapsDrawnFill(hdc, 0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
    // In the 32 x 32 picture the portrait sheet starts at (6, 2) and the landscape one at (2, 6).
    // The shadow, two pixels further on, ends exactly at the picture's bottom or right edge, so a
    // larger sheet would have its shadow cut off.
    int w = portrait ? 20 : 28, h = portrait ? 28 : 20;
    int left = (cx - w) / 2, top = (cy - h) / 2;
    // The shadow goes first; the sheet then covers all of it but a strip along the right and
    // bottom.
    BitmapsDrawnFill(hdc, left + 2, top + 2, w, h, RGB(128, 128, 128));
    Outlined(hdc, left, top, left + w, top + h, RGB(255, 255, 255));
    // Portrait gets seven lines, at y = 6, 9 and so on to 24; landscape gets four, from 10 to 19.
    for (int y = top + 4; y < top + h - 4; y += 3)
        BitmapsDrawnFill(hdc, left + 3, y, w - 6, 1, RGB(0, 0, 128));
}
void DrawPortrait(HDC hdc, int cx, int cy) {
    DrawPaper(hdc, cx, cy, true);
}
void DrawLandscape(HDC hdc, int cx, int cy) {
    DrawPaper(hdc, cx, cy, false);
}

// Border types: a block of 2 x 2 cells with the chosen sides black and the others light grey.
enum Side { kTop = 1, kBottom = 2, kLeftSide = 4, kRightSide = 8, kInnerH = 16, kInnerV = 32 };
// Sides is a mask of Side bits. As a template argument it leaves each variant an ordinary function
// with the signature kDrawn needs. A mask of 0 draws all six lines grey, 63 draws them all black.
template <int Sides>
void DrawBorderType(HDC hdc, int cx, int cy) {
    BitmapsDrawnFill(hdc, 0, 0, cx, cy, RGB(255, 255, 255));
    // For a width of 20 these are 2, 17 and 10, each the pixel of a line. The same values serve
    // for x and y, so the picture has to be square.
    const int lo = 2, hi = cx - 3, mid = cx / 2;
    // Chosen sides two pixels thick.
    auto line = [&](int side, int x, int y, int w, int h) {
        // A height of 1 marks a horizontal line, a width of 1 a vertical one. The second pixel is
        // added above or to the left: the top line at y = 2 becomes rows 1 and 2.
        if (Sides & side)
            BitmapsDrawnFill(hdc, x - (h == 1 ? 0 : 1), y - (w == 1 ? 0 : 1), w + (h == 1 ? 0 : 1),
                             h + (w == 1 ? 0 : 1), RGB(0, 0, 0));
        else
            BitmapsDrawnFill(hdc, x, y, w, h, RGB(160, 160, 160));
    };
    // Grey lines first, so black ones stay whole where they cross.
    for (int pass = 0; pass < 2; ++pass) {
        auto draw = [&](int side, int x, int y, int w, int h) {
            // Pass 0 lets through the sides that are not chosen, pass 1 the chosen ones, so each
            // side is drawn once.
            if (((Sides & side) != 0) == (pass == 1)) line(side, x, y, w, h);
        };
        // The length counts both end pixels: 17 - 2 + 1 = 16.
        draw(kTop, lo, lo, hi - lo + 1, 1);
        draw(kBottom, lo, hi, hi - lo + 1, 1);
        draw(kLeftSide, lo, lo, 1, hi - lo + 1);
        draw(kRightSide, hi, lo, 1, hi - lo + 1);
        draw(kInnerH, lo, mid, hi - lo + 1, 1);
        draw(kInnerV, mid, lo, 1, hi - lo + 1);
    }
}

// Line styles, one 14-pixel band each, a horizontal sample across the band's middle.
void DrawLineStyles(HDC hdc, int cx, int) {
    // The right end is exclusive: at a width of 48 the sample covers x = 3 to 44.
    const int from = 3, to = cx - 3;
    auto bar = [&](int y, int h) { BitmapsDrawnFill(hdc, from, y, to - from, h, RGB(0, 0, 0)); };
    auto dashes = [&](int y, const int* pattern, int n) {
        // The pattern alternates drawn and skipped lengths, so n must be even for the parity of i
        // to match. With 6, 2, 1, 2 a dash covers x = 3 to 8, a dot stands at 11 and the next dash
        // starts at 14. The minimum stops a last dash from passing the right end.
        for (int x = from, i = 0; x < to; x += pattern[i % n], ++i)
            if (i % 2 == 0) BitmapsDrawnFill(hdc, x, y, std::min(pattern[i % n], to - x), 1, RGB(0, 0, 0));
    };
    static const int kDash[] = {6, 3};
    static const int kDot[] = {1, 2};
    static const int kDashDot[] = {6, 2, 1, 2};
    static const int kDashDotDot[] = {6, 2, 1, 2, 1, 2};
    for (int item = 0; item < 9; ++item) {
        // Item 2, for example, has its middle at 35. The compound lines below stay within three
        // rows of it, well inside their band.
        int mid = item * 14 + 7;
        switch (item) {
            case 0:
                bar(mid, 1);
                break;
            case 1:
                dashes(mid, kDash, 2);
                break;
            case 2:
                dashes(mid, kDot, 2);
                break;
            case 3:
                dashes(mid, kDashDot, 4);
                break;
            case 4:
                dashes(mid, kDashDotDot, 6);
                break;
            case 5:
                bar(mid - 2, 1), bar(mid + 1, 1);
                break;
            case 6:
                bar(mid - 3, 3), bar(mid + 2, 1);
                break;
            case 7:
                bar(mid - 3, 1), bar(mid, 3);
                break;
            // Only item 8, the triple line, gets here.
            default:
                bar(mid - 3, 1), bar(mid, 1), bar(mid + 3, 1);
                break;
        }
    }
}

// Line widths: a hairline, then ten lines of growing thickness with their widths in mm.
void DrawLineWidths(HDC hdc, int, int) {
    // Thickness in pixels, indexed like the labels beside it; it grows with the width in mm but is
    // not to scale.
    static const int kThickness[] = {1, 1, 1, 2, 2, 3, 4, 6, 8, 10, 12};
    static const char16_t* const kLabels[] = {u"",  u"0.1", u"0.2", u"0.4", u"0.6", u"0.8",
                                              u"1", u"2",   u"3",   u"4",   u"5"};
    HFONT font = SmallFont(-9);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    for (int item = 0; item < 11; ++item) {
        int top = item * 14, h = kThickness[item];
        if (item == 0) {
            // The hairline is a row of single pixels at every second x, and it has no label.
            for (int x = 2; x < 54; x += 2) BitmapsDrawnFill(hdc, x, top + 7, 1, 1, RGB(0, 0, 0));
            continue;
        }
        // Half the thickness is taken off to centre the bar. The thickest, 12 pixels in the band
        // that starts at 140, covers rows 141 to 152 and still fits.
        BitmapsDrawnFill(hdc, 2, top + 7 - h / 2, 20, h, RGB(0, 0, 0));
        std::u16string label = std::u16string(kLabels[item]) + u"mm";
        TextOutW(hdc, 24, top + 2, label.c_str(), static_cast<int>(label.size()));
    }
    // The font has to be out of the device context before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
}

// Arrow heads: the right end of a line with head k.
enum class Head { kNone, kTriangle, kArrow, kCircle, kSquare, kBar };
// The filled flag chooses the brush for closed shapes; kBar is drawn black and kNone draws no
// head, whatever it says.
struct HeadLook {
    Head shape;
    bool filled;
    bool barBehind;  // a bar across the line behind the head
    bool stroke;     // a vertical stroke through the head
};
// The index is the band in the strip, so the order of the rows is the order of the choices in the
// picture.
const HeadLook kBitmapsDrawnHeads[18] = {
    {Head::kNone, false, false, false},     {Head::kTriangle, true, false, false},
    {Head::kTriangle, false, false, false}, {Head::kArrow, true, false, false},
    {Head::kArrow, false, false, false},    {Head::kCircle, true, false, false},
    {Head::kCircle, false, false, false},   {Head::kSquare, true, false, false},
    {Head::kSquare, false, false, false},   {Head::kBar, true, false, false},
    {Head::kTriangle, true, true, false},   {Head::kTriangle, false, true, false},
    {Head::kArrow, true, true, false},      {Head::kArrow, false, true, false},
    {Head::kCircle, true, false, true},     {Head::kCircle, false, false, true},
    {Head::kSquare, true, false, true},     {Head::kSquare, false, false, true},
};

// Draws each head first and its line second, because the shape decides where the line must stop.
// Pen and brushes are stock objects, which need no deletion, but the former ones are put back.
void DrawArrowHeads(HDC hdc, int cx, int) {
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    for (int k = 0; k < 18; ++k) {
        const HeadLook& look = kBitmapsDrawnHeads[k];
        const int mid = k * 14 + 7, right = cx - 2;
        HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(look.filled ? BLACK_BRUSH : WHITE_BRUSH));
        // The line runs up to this x, exclusive. Closed heads move it to their back, so that the
        // line does not show inside an unfilled one.
        int lineEnd = right;
        switch (look.shape) {
            case Head::kTriangle: {
                // With a width of 24, right is 22: the tip is at x = 22 and the back at 16.
                POINT pts[] = {{right, mid}, {right - 6, mid - 3}, {right - 6, mid + 3}};
                Polygon(hdc, pts, 3);
                lineEnd = right - 6;
                break;
            }
            case Head::kArrow: {
                // The third point is a notch in the back, and the line reaches into it.
                POINT pts[] = {{right, mid}, {right - 10, mid - 5}, {right - 7, mid}, {right - 10, mid + 5}};
                Polygon(hdc, pts, 4);
                lineEnd = right - 7;
                break;
            }
            case Head::kCircle:
                // Ellipse and Rectangle leave out the right and bottom edges, hence the extra
                // pixel; the circle is 9 x 9.
                Ellipse(hdc, right - 8, mid - 4, right + 1, mid + 5);
                lineEnd = right - 8;
                break;
            case Head::kSquare:
                Rectangle(hdc, right - 7, mid - 3, right + 1, mid + 4);
                lineEnd = right - 7;
                break;
            case Head::kBar:
                BitmapsDrawnFill(hdc, right - 1, mid - 5, 2, 11, RGB(0, 0, 0));
                break;
            case Head::kNone:
                break;
        }
        SelectObject(hdc, oldBrush);
        BitmapsDrawnFill(hdc, 0, mid, lineEnd, 1, RGB(0, 0, 0));
        if (look.barBehind) BitmapsDrawnFill(hdc, lineEnd - 3, mid - 5, 1, 11, RGB(0, 0, 0));
        // Comes last so that it stays visible over a filled or white head, projecting beyond it at
        // both ends.
        if (look.stroke) BitmapsDrawnFill(hdc, right - 4, mid - 6, 1, 13, RGB(0, 0, 0));
    }
    SelectObject(hdc, oldPen);
}

// Shadows: 4 x 4 pictures of 20 x 20, a box with its shadow towards each corner (columns) in four
// fills (rows).
void DrawShadows(HDC hdc, int cx, int cy) {
    BitmapsDrawnFill(hdc, 0, 0, cx, cy, RGB(255, 255, 255));
    // Offsets of the shadow from its box, by column: lower right, lower left, upper right, upper
    // left.
    static const POINT kToward[] = {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}};
    static const COLORREF kShade[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 128)};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // The box takes pixels 4 to 15 of its 20-pixel cell. Moved by three either way, the
            // shadow spans at most 1 to 18 and never touches a neighbour.
            int x = col * 20 + 4, y = row * 20 + 4;
            BitmapsDrawnFill(hdc, x + kToward[col].x, y + kToward[col].y, 12, 12, kShade[row]);
            Outlined(hdc, x, y, x + 12, y + 12, RGB(255, 255, 255));
        }
}

// The find dialog's attribute button: "가" over a red bar, the look of character attributes.
void DrawFindAttr(HDC hdc, int cx, int cy, bool down, bool focus, bool disabled) {
    RECT r{0, 0, cx, cy};
    BitmapsDrawnFill(hdc, 0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
    DrawEdge(hdc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A pressed button moves its letter and bar one pixel right and down along with the sunken
    // edge.
    int shift = down ? 1 : 0;
    HFONT font = SmallFont(-12);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, disabled ? RGB(128, 128, 128) : RGB(0, 0, 0));
    // Half of the 12-pixel font height is taken off to centre the letter; the count is 1 because
    // it is a single UTF-16 unit.
    TextOutW(hdc, cx / 2 - 6 + shift, 2 + shift, u"가", 1);
    SelectObject(hdc, old);
    DeleteObject(font);
    BitmapsDrawnFill(hdc, cx / 2 - 7 + shift, cy - 5 + shift, 14, 2,
                     disabled ? RGB(128, 128, 128) : RGB(255, 0, 0));
    // Drawn last, as DrawFocusRect inverts what is already there.
    if (focus) {
        RECT f{3, 3, cx - 3, cy - 3};
        DrawFocusRect(hdc, &f);
    }
}
void DrawFindAttrUp(HDC hdc, int cx, int cy) {
    DrawFindAttr(hdc, cx, cy, false, false, false);
}
void DrawFindAttrDown(HDC hdc, int cx, int cy) {
    DrawFindAttr(hdc, cx, cy, true, false, false);
}
void DrawFindAttrFocus(HDC hdc, int cx, int cy) {
    DrawFindAttr(hdc, cx, cy, false, true, false);
}
void DrawFindAttrDisabled(HDC hdc, int cx, int cy) {
    DrawFindAttr(hdc, cx, cy, false, false, true);
}

constexpr int kBorderSide = 20;
constexpr int kAttrCx = 24;
constexpr int kAttrCy = 18;

// These rows leave the pixel grid null and give a function, the reverse of the rows in kBitmaps.
// Border types must keep consecutive ids, since the cell attributes dialog adds the button number
// to IDB_BORDER_NONE. Strip heights are the item count times 14: 9 gives 126, 11 gives 154, 18
// gives 252. A change to a loop above needs the same change here.
const ResBitmap kDrawn[] = {
    {IDB_PAPER_PORTRAIT, nullptr, 32, 32, 32, nullptr, DrawPortrait},
    {IDB_PAPER_LANDSCAPE, nullptr, 32, 32, 32, nullptr, DrawLandscape},
    {IDB_BORDER_NONE + 0, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<0>},
    {IDB_BORDER_NONE + 1, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kInnerH | kInnerV>},
    {IDB_BORDER_NONE + 2, nullptr, kBorderSide, kBorderSide, 32, nullptr,
     DrawBorderType<kTop | kBottom | kLeftSide | kRightSide>},
    {IDB_BORDER_NONE + 3, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<63>},
    {IDB_BORDER_NONE + 4, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kInnerV>},
    {IDB_BORDER_NONE + 5, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kInnerH>},
    {IDB_BORDER_NONE + 6, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kTop>},
    {IDB_BORDER_NONE + 7, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kLeftSide>},
    {IDB_BORDER_NONE + 8, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kBottom>},
    {IDB_BORDER_RIGHT, nullptr, kBorderSide, kBorderSide, 32, nullptr, DrawBorderType<kRightSide>},
    {IDB_LINE_STYLES, nullptr, 48, 126, 1, nullptr, DrawLineStyles},
    {IDB_LINE_WIDTHS, nullptr, 56, 154, 1, nullptr, DrawLineWidths},
    {IDB_ARROW_HEADS, nullptr, 24, 252, 1, nullptr, DrawArrowHeads},
    {IDB_SHADOWS, nullptr, 80, 80, 4, nullptr, DrawShadows},
    {0, IDB_FIND_ATTR_UP, kAttrCx, kAttrCy, 32, nullptr, DrawFindAttrUp},
    {0, IDB_FIND_ATTR_DOWN, kAttrCx, kAttrCy, 32, nullptr, DrawFindAttrDown},
    {0, IDB_FIND_ATTR_FOCUS, kAttrCx, kAttrCy, 32, nullptr, DrawFindAttrFocus},
    {0, IDB_FIND_ATTR_DISABLED, kAttrCx, kAttrCy, 32, nullptr, DrawFindAttrDisabled},
};

}  // namespace

// Appends after whatever the vector holds. Nothing is drawn yet; the copied rows only carry
// pointers to the functions.
void TalDrawnBitmaps(std::vector<ResBitmap>* out) {
    out->insert(out->end(), std::begin(kDrawn), std::end(kDrawn));
}
