// The spin button with auto-repeat and the image grid: what a press, the repeat timer and a release
// tell the parent, and how the grid lays out its cells, hits them and marks the chosen one.
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "ui/image_grid.h"
#include "ui/spin_button.h"
#include "ui_test.h"

namespace {

COLORREF ClientPixel(HWND h, int x, int y) {
    HDC hdc = GetDC(h);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(h, hdc);
    return c;
}

POINT ToScreen(HWND h, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(h, &pt);
    return pt;
}

class SpinButton : public UiTest {
  protected:
    void SetUp() override {
        MakeDialog(nullptr, 0);
        ASSERT_TRUE(m_spin.Create(CWnd::FromHandle(Dialog()), 77, CRect(10, 10, 30, 50)));
        Pump();
    }
    void Button(bool down, int x, int y) {
        POINT pt = ToScreen(m_spin.m_hWnd, x, y);
        InputMouseButton(VK_LBUTTON, down, pt.x, pt.y);
        Pump();
    }
    void Move(int x, int y) {
        POINT pt = ToScreen(m_spin.m_hWnd, x, y);
        InputMouseMove(pt.x, pt.y);
        Pump();
    }
    void Wait(DWORD ms) {
        m_clock.Advance(ms);
        Pump();
    }
    std::vector<LONG_PTR> Values() const {
        std::vector<LONG_PTR> out;
        for (const UiNotice& n : m_notices) {
            EXPECT_EQ(n.id, 77u);
            EXPECT_EQ(n.hwndFrom, m_spin.m_hWnd);
            out.push_back(n.value);
        }
        return out;
    }

    ManualClock m_clock;
    CTalSpinButton m_spin;
};

}  // namespace

TEST_F(SpinButton, RepeatsEvery200MsOnlyWhilePressedAndInside) {
    // Upper half held: nothing at the press, one value per 200 ms.
    Button(true, 10, 5);
    EXPECT_EQ(m_spin.GetState() & CTalSpinButton::kInside, DWORD(CTalSpinButton::kInside));
    EXPECT_TRUE(Values().empty());
    Wait(199);
    EXPECT_TRUE(Values().empty());
    Wait(1);
    Wait(200);
    EXPECT_EQ(Values(), (std::vector<LONG_PTR>{1, 1}));
    // Outside: the timer runs on but tells nothing, and the edge is flat.
    Move(50, 5);
    EXPECT_EQ(m_spin.GetState() & (CTalSpinButton::kInside | CTalSpinButton::kFlat),
              DWORD(CTalSpinButton::kFlat));
    Wait(400);
    EXPECT_EQ(Values().size(), 2u);
    // Back in over the lower half: raised again, the lower value.
    Move(10, 35);
    EXPECT_EQ(m_spin.GetState() & (CTalSpinButton::kInside | CTalSpinButton::kFlat),
              DWORD(CTalSpinButton::kInside));
    Wait(200);
    // The release over the button tells once more; then the timer is gone.
    Button(false, 10, 35);
    EXPECT_EQ(Values(), (std::vector<LONG_PTR>{1, 1, 0, 0}));
    EXPECT_EQ(m_spin.GetState(), 0u);
    EXPECT_FALSE(KillTimer(m_spin.m_hWnd, CTalSpinButton::kRepeatTimer));
    Wait(1000);
    EXPECT_EQ(Values().size(), 4u);
}

TEST_F(SpinButton, ReleaseOutsideTellsNothingAndAPressOwnsTimer100) {
    Button(true, 10, 35);
    EXPECT_EQ(GetCapture(), m_spin.m_hWnd);
    Move(10, 80);
    Button(false, 10, 80);
    EXPECT_TRUE(Values().empty());
    EXPECT_NE(GetCapture(), m_spin.m_hWnd);
    Wait(1000);
    EXPECT_TRUE(Values().empty());

    Button(true, 10, 5);
    EXPECT_TRUE(KillTimer(m_spin.m_hWnd, 100));
    Button(false, 10, 5);
    EXPECT_EQ(Values(), (std::vector<LONG_PTR>{1}));
}

TEST_F(SpinButton, FaceBitmapIsCentredAndTheEdgeFollowsThePress) {
    // A 4 x 4 red face in a 20 x 40 client area sits at (8, 18).
    HDC screen = GetDC(nullptr);
    HBITMAP face = CreateCompatibleBitmap(screen, 4, 4);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, face);
    RECT all{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(mem, &all, red);
    DeleteObject(red);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    m_spin.SetBitmap(face);
    UpdateWindow(m_spin.m_hWnd);
    RECT rc;
    GetClientRect(m_spin.m_hWnd, &rc);
    const int x = (rc.right - 4) / 2, y = (rc.bottom - 4) / 2;
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, x, y), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, x + 3, y + 3), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, x - 1, y), GetSysColor(COLOR_BTNFACE));
    // Raised: the highlight along the top left; pressed: a flat face-coloured frame.
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    Button(true, 10, 5);
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, 0, 0), GetSysColor(COLOR_BTNFACE));
    Button(false, 10, 5);
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // A new face replaces the old one.
    m_spin.SetBitmap(nullptr);
    UpdateWindow(m_spin.m_hWnd);
    EXPECT_EQ(ClientPixel(m_spin.m_hWnd, x, y), GetSysColor(COLOR_BTNFACE));
}

namespace {

// The owner of a grid: records the commands it gets.
class GridOwner : public CWnd {
  public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back({LOWORD(wParam), HWND(lParam)});
        return TRUE;
    }
    std::vector<std::pair<UINT, HWND>> m_commands;
};

// A strip of n square images of side s, image i filled with the colour colours[i].
HBITMAP MakeStrip(int side, const std::vector<COLORREF>& colours) {
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, side * int(colours.size()), side);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, strip);
    for (size_t i = 0; i < colours.size(); ++i) {
        RECT r{int(i) * side, 0, int(i + 1) * side, side};
        HBRUSH b = CreateSolidBrush(colours[i]);
        FillRect(mem, &r, b);
        DeleteObject(b);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return strip;
}

class ImageGrid : public UiTest {
  protected:
    void SetUp() override {
        LPCWSTR cls = AfxRegisterWndClass(0);
        ASSERT_TRUE(
            m_owner.CreateEx(0, cls, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    }
    void TearDown() override { m_owner.DestroyWindow(); }
    void Click(CTalImageGrid& grid, POINT client) {
        POINT pt = ToScreen(grid.m_hWnd, client.x, client.y);
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        Pump();
    }
    static POINT Centre(const CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    GridOwner m_owner;
};

const std::vector<COLORREF> kColours = {RGB(0, 255, 0), RGB(0, 0, 128), RGB(255, 255, 0), RGB(128, 0, 128),
                                        RGB(0, 128, 128)};

}  // namespace

TEST_F(ImageGrid, LaysOutCentredSquaresFromTheClientArea) {
    struct Case {
        int columns, images, cx, cy;
    };
    for (const Case& c : {Case{2, 5, 120, 200}, Case{5, 5, 200, 60}, Case{3, 4, 90, 90}}) {
        CTalImageStripGrid grid;
        ASSERT_TRUE(grid.Create(&m_owner, 5, CRect(0, 0, c.cx, c.cy)));
        grid.SetImages(MakeStrip(8, std::vector<COLORREF>(kColours.begin(), kColours.begin() + c.images)),
                       c.columns);
        UpdateWindow(grid.m_hWnd);
        RECT rc;
        GetClientRect(grid.m_hWnd, &rc);
        const int w = rc.right - 6, h = rc.bottom - 6;
        const int rows = (c.images + c.columns - 1) / c.columns;
        const int side = std::min(w / c.columns, h / rows);
        EXPECT_EQ(grid.GetRows(), rows) << c.columns;
        EXPECT_EQ(grid.GetCellSide(), side) << c.columns;
        const CRect first = grid.CellRect(0), last = grid.CellRect(c.images - 1);
        EXPECT_EQ(first.left, 3 + (w - side * c.columns) / 2) << c.columns;
        EXPECT_EQ(first.top, 3 + (h - side * rows) / 2) << c.columns;
        EXPECT_EQ(last.top, first.top + (rows - 1) * side) << c.columns;
        // Every image sits in the middle of its cell on the menu colour.
        for (int i = 0; i < c.images; ++i) {
            const POINT mid = Centre(grid.CellRect(i));
            EXPECT_EQ(ClientPixel(grid.m_hWnd, mid.x, mid.y), kColours[size_t(i)]) << i;
        }
        const POINT mid0 = Centre(first);
        EXPECT_EQ(ClientPixel(grid.m_hWnd, mid0.x - 6, mid0.y), GetSysColor(COLOR_MENU));
    }
}

TEST_F(ImageGrid, HitsCellsAndTellsTheOwnerOfANewChoiceOnly) {
    CTalImageStripGrid grid;
    ASSERT_TRUE(grid.Create(&m_owner, 9, CRect(0, 0, 120, 200)));
    grid.SetImages(MakeStrip(8, kColours), 2);  // five images in three rows: the sixth cell is none
    UpdateWindow(grid.m_hWnd);
    const CRect c0 = grid.CellRect(0), c5 = grid.CellRect(5);
    struct HitCase {
        POINT pt;
        int cell;
    };
    for (const HitCase& hc :
         {HitCase{Centre(c0), 0}, HitCase{{c0.right, c0.top}, 1}, HitCase{{c0.right - 1, c0.bottom}, 2},
          HitCase{Centre(grid.CellRect(4)), 4}, HitCase{Centre(c5), -1}, HitCase{{c0.left - 1, c0.top}, -1},
          HitCase{{c0.left, c0.top - 1}, -1}})
        EXPECT_EQ(grid.HitTest(CPoint(hc.pt.x, hc.pt.y)), hc.cell) << hc.pt.x << "," << hc.pt.y;

    // The chosen cell is framed in red, the others in black.
    const CRect c3 = grid.CellRect(3);
    Click(grid, Centre(c3));
    EXPECT_EQ(grid.GetSelected(), 3);
    EXPECT_EQ(grid.GetSelectedValue(), 3);
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0], std::make_pair(9u, grid.m_hWnd));
    UpdateWindow(grid.m_hWnd);
    EXPECT_EQ(ClientPixel(grid.m_hWnd, Centre(c3).x, c3.top + 2), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(grid.m_hWnd, Centre(c0).x, c0.top + 2), RGB(0, 0, 0));
    EXPECT_EQ(ClientPixel(grid.m_hWnd, Centre(c3).x, c3.top), GetSysColor(COLOR_BTNFACE));
    // The same cell again, or no cell, tells nothing.
    Click(grid, Centre(c3));
    Click(grid, Centre(c5));
    Click(grid, {1, 1});
    EXPECT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(grid.GetSelected(), 3);
    // Another cell moves the red frame.
    Click(grid, Centre(c0));
    EXPECT_EQ(m_owner.m_commands.size(), 2u);
    UpdateWindow(grid.m_hWnd);
    EXPECT_EQ(ClientPixel(grid.m_hWnd, Centre(c0).x, c0.top + 2), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(grid.m_hWnd, Centre(c3).x, c3.top + 2), RGB(0, 0, 0));
}

TEST_F(ImageGrid, PagesShowTheirOwnImagesAndLeaveTheRestEmpty) {
    CTalImagePageGrid grid;
    ASSERT_TRUE(grid.Create(&m_owner, 4, CRect(0, 0, 120, 120)));
    grid.SetColumns(3);
    grid.AddPage(MakeStrip(8, kColours), 5, 0);
    grid.AddPage(MakeStrip(8, {RGB(255, 0, 255), RGB(0, 0, 255)}), 2, 301);
    EXPECT_EQ(grid.GetCellCount(), 5);
    grid.SetPage(1);
    UpdateWindow(grid.m_hWnd);
    const POINT c1 = Centre(grid.CellRect(1)), c3 = Centre(grid.CellRect(3));
    EXPECT_EQ(ClientPixel(grid.m_hWnd, c1.x, c1.y), RGB(0, 0, 255));
    EXPECT_EQ(ClientPixel(grid.m_hWnd, c3.x, c3.y), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(grid.CellValue(1), 1);
    EXPECT_EQ(grid.CellValue(2), -1);
    // An empty cell cannot be chosen; an image gives its value over all pages.
    Click(grid, c3);
    EXPECT_EQ(grid.GetSelected(), -1);
    EXPECT_TRUE(m_owner.m_commands.empty());
    Click(grid, c1);
    EXPECT_EQ(grid.GetSelectedPageValue(), 302);
    EXPECT_EQ(m_owner.m_commands.size(), 1u);
    // Another page drops the choice.
    grid.SetPage(0);
    EXPECT_EQ(grid.GetSelected(), -1);
    UpdateWindow(grid.m_hWnd);
    EXPECT_EQ(ClientPixel(grid.m_hWnd, c3.x, c3.y), kColours[3]);
}
