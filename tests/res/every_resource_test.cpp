/*
 * Keeps one table of expected resources and uses it twice. The first test loads each entry by the
 * means its kind needs and checks sizes, counts or hot spots. The second draws the icons, bitmaps,
 * toolbars and cursors onto one sheet and writes it as a PNG. A new resource added to the table is
 * thus both checked and, if it is a picture, drawn.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/png_io.h"
#include "platform/win/res_loaders.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/bitmap_ids.h"
#include "res/command_ids.h"
#include "res/cursor_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ranges.h"

namespace {

// The loading test prints these as numbers in its trace, so the order matters when reading a
// failure: 0 is String and 7 is Template.
enum class Kind { String, Menu, Accelerators, ToolBar, Cursor, Icon, Bitmap, Template };

// What a case expects, by kind: a bitmap's width, height and bits per pixel (0: any); a cursor's
// hot spot (-1: anywhere); a toolbar's buttons and separators; an icon's size.
struct Case {
    Kind kind;
    UINT id;
    const char16_t* name = nullptr;
    int a = 0, b = 0, c = 0;
};

// A name wins over the number, so entries that have one leave their id at 0.
LPCWSTR NameOf(const Case& c) {
    return c.name ? reinterpret_cast<LPCWSTR>(c.name) : MAKEINTRESOURCEW(c.id);
}

// Fixed entries come first, then whole id ranges. The range loops rely on ids being consecutive
// between their ends, so a gap would show up as a resource that fails to load.
std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {Kind::String, 1},
        {Kind::String, 2},
        {Kind::Menu, IDR_MAINFRAME},
        {Kind::Menu, IDR_RULER_UNITS},
        {Kind::Menu, IDR_RULER_TABS},
        {Kind::Accelerators, IDR_MAINFRAME},
        {Kind::ToolBar, IDR_TOOLBAR_STANDARD, nullptr, 17, 7},
        {Kind::ToolBar, IDR_TOOLBAR_TEXT, nullptr, 8, 4},
        {Kind::ToolBar, IDR_TOOLBAR_TABLE, nullptr, 13, 4},
        {Kind::ToolBar, IDR_TOOLBAR_DRAWING, nullptr, 17, 6},
        {Kind::Icon, IDI_APP, nullptr, 16},
        {Kind::Icon, IDI_APP, nullptr, 32},
        {Kind::Icon, IDI_PASSWORD_KEY, nullptr, 32},
        {Kind::Bitmap, IDB_OVERFLOW_MARK, nullptr, 12, 12, 1},
        {Kind::Bitmap, IDB_TRACK_PATTERN_0, nullptr, 8, 8, 1},
        {Kind::Bitmap, IDB_TRACK_PATTERN_1, nullptr, 8, 8, 1},
        {Kind::Bitmap, IDB_TRACK_PATTERN_OTHER, nullptr, 8, 8, 1},
        {Kind::Bitmap, IDB_PAPER_PORTRAIT},
        {Kind::Bitmap, IDB_PAPER_LANDSCAPE},
        {Kind::Bitmap, IDB_FONT_TYPES},
        {Kind::Bitmap, IDB_DROP_ARROW},
        {Kind::Bitmap, IDB_LINE_STYLES, nullptr, 48, 126, 1},
        {Kind::Bitmap, IDB_LINE_WIDTHS, nullptr, 56, 154, 1},
        {Kind::Bitmap, IDB_ARROW_HEADS, nullptr, 24, 252, 1},
        {Kind::Bitmap, IDB_SHADOWS, nullptr, 80, 80},
        {Kind::Bitmap, 0, IDB_FIND_ATTR_UP},
        {Kind::Bitmap, 0, IDB_FIND_ATTR_DOWN},
        {Kind::Bitmap, 0, IDB_FIND_ATTR_FOCUS},
        {Kind::Bitmap, 0, IDB_FIND_ATTR_DISABLED},
        {Kind::Template, IDD_CONVERT_PROGRESS},
        {Kind::Template, IDD_PASSWORD},
        {Kind::Template, IDD_PASSWORD95},
        {Kind::Template, IDD_ABOUT},
        {Kind::Cursor, IDCUR_IBEAM, nullptr, 15, 23},
        {Kind::Cursor, IDCUR_MOVE_ANCHORED, nullptr, 11, 10},
    };
    // Taking ids from the string tables themselves covers a newly added string without a change
    // here.
    for (auto part : {Strings0000(), Strings2000(), Strings2200(), Strings2300(), Strings4000()})
        for (const ResString& s : part) cases.push_back({Kind::String, s.id});
    for (UINT id = IDR_CONTEXT_SELECTION; id <= IDR_CONTEXT_OBJECT; ++id) cases.push_back({Kind::Menu, id});
    // This range includes the two cursors listed above with exact hot spots, so they occur twice.
    // The -1 marks the entries that skip the hot spot check.
    for (UINT id = IDCUR_FIRST_CURSOR; id <= IDCUR_LAST_CURSOR; ++id)
        cases.push_back({Kind::Cursor, id, nullptr, -1});
    // Ruler markers: the box, the two triangles, then the tab image and its five masks.
    for (UINT id = IDB_RULER_BOX_IMAGE; id <= IDB_RULER_BOX_MASK; ++id)
        cases.push_back({Kind::Bitmap, id, nullptr, 9, 6, 1});
    for (UINT id = IDB_RULER_DOWN_IMAGE; id <= IDB_RULER_UP_MASK; ++id)
        cases.push_back({Kind::Bitmap, id, nullptr, 9, 8, 1});
    for (UINT id = IDB_RULER_TAB_IMAGE; id <= IDB_RULER_TAB_BAR_MASK; ++id)
        cases.push_back({Kind::Bitmap, id, nullptr, 8, 6, 1});
    for (UINT id = IDB_BORDER_NONE; id <= IDB_BORDER_RIGHT; ++id) cases.push_back({Kind::Bitmap, id});
    return cases;
}

// The ASSERT only leaves this helper, so a missing bitmap is reported and the caller's loop goes
// on to the next entry. The width must be positive even where no size is given.
void ExpectBitmap(const Case& c) {
    HBITMAP bmp = LoadBitmapW(nullptr, NameOf(c));
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    GetObjectW(bmp, sizeof info, &info);
    EXPECT_GT(info.bmWidth, 0);
    if (c.a) {
        EXPECT_EQ(info.bmWidth, c.a);
    }
    if (c.b) {
        EXPECT_EQ(info.bmHeight, c.b);
    }
    if (c.c) {
        EXPECT_EQ(info.bmBitsPixel, c.c);
    }
    DeleteObject(bmp);
}

}  // namespace

// Every resource the program asks for by id is there, at its size.
TEST(Resources, EveryIdLoads) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.id);
        switch (c.kind) {
            case Kind::String: {
                char16_t buf[512];
                // The return value is the length copied, so an empty string fails as well as a
                // missing one.
                EXPECT_GT(LoadStringW(nullptr, c.id, reinterpret_cast<LPWSTR>(buf), 512), 0);
                break;
            }
            case Kind::Menu: {
                HMENU menu = LoadMenuW(nullptr, NameOf(c));
                ASSERT_NE(menu, nullptr);
                EXPECT_GT(GetMenuItemCount(menu), 0);
                DestroyMenu(menu);
                break;
            }
            case Kind::Accelerators:
                EXPECT_NE(LoadAcceleratorsW(nullptr, NameOf(c)), nullptr);
                break;
            // Items equal to 0 are separators and have no picture. The strip under the same id
            // holds one 16 x 15 image per button: the standard toolbar has 17 buttons and 7
            // separators, so 24 items but a strip 272 wide.
            case Kind::ToolBar: {
                const ResToolBar* bar = FindResourceToolBar(c.id);
                ASSERT_NE(bar, nullptr);
                int separators = 0;
                for (size_t i = 0; i < bar->count; ++i) separators += bar->items[i] == 0;
                EXPECT_EQ(int(bar->count) - separators, c.a);
                EXPECT_EQ(separators, c.b);
                ExpectBitmap({Kind::Bitmap, c.id, nullptr, 16 * c.a, 15});
                break;
            }
            case Kind::Cursor: {
                EXPECT_NE(LoadCursorW(reinterpret_cast<HINSTANCE>(1), NameOf(c)), nullptr);
                const ResCursor* cursor = FindResourceCursor(c.id);
                ASSERT_NE(cursor, nullptr);
                EXPECT_EQ(cursor->cx, 32);
                EXPECT_EQ(cursor->cy, 32);
                // The second number is used only when the first is not negative.
                if (c.a >= 0) {
                    EXPECT_EQ(cursor->xHotspot, c.a);
                    EXPECT_EQ(cursor->yHotspot, c.b);
                }
                break;
            }
            case Kind::Icon: {
                // Icons are square, so one number serves as both width and height. Without
                // LR_SHARED the handle belongs to the test, which destroys it below.
                HICON icon = static_cast<HICON>(LoadImageW(nullptr, NameOf(c), IMAGE_ICON, c.a, c.a, 0));
                ASSERT_NE(icon, nullptr);
                const ResIcon* res = FindResourceIcon(c.id, c.a, c.a);
                ASSERT_NE(res, nullptr);
                EXPECT_EQ(res->cx, c.a);
                DestroyIcon(icon);
                break;
            }
            case Kind::Bitmap:
                ExpectBitmap(c);
                break;
            case Kind::Template: {
                const ResDialog* dlg = FindResourceDialog(NameOf(c));
                ASSERT_NE(dlg, nullptr);
                EXPECT_GT(dlg->count, 0u);
                break;
            }
        }
    }
}

namespace {

// Places pictures left to right in rows on a grey sheet, each at twice its size.
class Sheet {
  public:
    static constexpr int kWidth = 900, kHeight = 1100, kScale = 2;
    // The bitmap starts with undefined content, so the whole sheet is filled before anything is
    // placed. The DC's first bitmap is kept in m_old for the destructor.
    Sheet() : m_bits(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)), m_dc(CreateCompatibleDC(nullptr)) {
        m_old = SelectObject(m_dc, m_bits);
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        FillRect(m_dc, &all, grey);
        DeleteObject(grey);
    }
    // The sheet's bitmap must leave the DC before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    ~Sheet() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bits);
    }
    // The top left corner of the next picture of cx x cy (before scaling).
    POINT Place(int cx, int cy) {
        // The wrap test uses the scaled width without the gap. A 32-wide cursor takes 64 pixels
        // and the next starts 70 further on, so twelve fit in a row: the last starts at 774 and a
        // thirteenth, at 844, would end at 908.
        if (m_x + cx * kScale > kWidth) NewRow();
        POINT at{m_x, m_y};
        m_x += cx * kScale + 6;
        // The tallest picture so far sets how far the next row moves down.
        m_rowHeight = std::max(m_rowHeight, cy * kScale);
        return at;
    }
    void NewRow() {
        m_x = 4;
        m_y += m_rowHeight + 6;
        m_rowHeight = 0;
    }
    // The source bitmap stays the caller's. It goes into a temporary DC and is taken out again, so
    // the caller can delete it straight after.
    void Bitmap(HBITMAP bmp) {
        BITMAP info{};
        GetObjectW(bmp, sizeof info, &info);
        POINT at = Place(info.bmWidth, info.bmHeight);
        HDC from = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(from, bmp);
        StretchBlt(m_dc, at.x, at.y, info.bmWidth * kScale, info.bmHeight * kScale, from, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
        SelectObject(from, old);
        DeleteDC(from);
    }
    // Cursors pixel by pixel: transparent stays grey, inverted shows mid-grey, the hot spot red.
    void Cursor(const ResCursor& c) {
        POINT at = Place(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Masks have four bytes a row with the highest bit leftmost: x 11 is the row's
                // second byte, bit 4.
                int i = y * 4 + x / 8, bit = 7 - x % 8;
                bool a = (c.andMask[i] >> bit) & 1, x1 = (c.xorMask[i] >> bit) & 1;
                // AND set with XOR clear leaves the background alone. Both set means invert; with
                // AND clear, XOR picks white or black.
                if (a && !x1) continue;
                COLORREF color = a ? RGB(127, 127, 127) : x1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
                if (x == int(c.xHotspot) && y == int(c.yHotspot)) color = RGB(255, 0, 0);
                RECT px{at.x + x * kScale, at.y + y * kScale, at.x + (x + 1) * kScale,
                        at.y + (y + 1) * kScale};
                HBRUSH brush = CreateSolidBrush(color);
                FillRect(m_dc, &px, brush);
                DeleteObject(brush);
            }
    }
    void Icon(HICON icon, int size) {
        POINT at = Place(size, size);
        DrawIconEx(m_dc, at.x, at.y, icon, size * kScale, size * kScale, 0, nullptr, DI_NORMAL);
    }
    bool Write(const char* file) {
        // The bitmap is out of the DC while its surface is read, then selected again so that later
        // drawing and the destructor find the usual state. A missing surface gives false, as does
        // a failed write.
        SelectObject(m_dc, m_old);
        const GdiSurface* surface = GdiGetBitmapSurface(m_bits);
        bool ok = surface && WriteSurfacePng(*surface, file);
        m_old = SelectObject(m_dc, m_bits);
        return ok;
    }

  private:
    HBITMAP m_bits;
    HDC m_dc;
    HGDIOBJ m_old;
    int m_x = 4, m_y = 4, m_rowHeight = 0;
};

}  // namespace

// A contact sheet of every picture (resources.png in the test's directory), for review: icons,
// bitmaps, toolbars, then cursors, a row for each kind.
TEST(Resources, ContactSheet) {
    Sheet sheet;
    std::vector<Case> cases = Cases();
    // The outer loop over kinds sets the order on the sheet, as the table mixes them.
    for (Kind kind : {Kind::Icon, Kind::Bitmap, Kind::ToolBar, Kind::Cursor}) {
        for (const Case& c : cases) {
            if (c.kind != kind) continue;
            if (kind == Kind::Icon) {
                HICON icon = static_cast<HICON>(LoadImageW(nullptr, NameOf(c), IMAGE_ICON, c.a, c.a, 0));
                ASSERT_NE(icon, nullptr);
                sheet.Icon(icon, c.a);
                DestroyIcon(icon);
            } else if (kind == Kind::Cursor) {
                if (c.a >= 0) continue;  // the loop over every cursor draws it
                const ResCursor* cursor = FindResourceCursor(c.id);
                ASSERT_NE(cursor, nullptr);
                sheet.Cursor(*cursor);
            } else {
                // A toolbar's id also names its strip of button images, so toolbars and plain
                // bitmaps share this path.
                HBITMAP bmp = LoadBitmapW(nullptr, NameOf(c));
                ASSERT_NE(bmp, nullptr);
                sheet.Bitmap(bmp);
                DeleteObject(bmp);
            }
        }
        // Starting a row here keeps the next kind from continuing beside this one.
        sheet.NewRow();
    }
    EXPECT_TRUE(sheet.Write("resources.png"));
}
