/*
 * Checks that bitmaps and icons are built correctly from resource tables in which one letter
 * stands for one pixel. The Loaders fixture installs the small tables defined here and gives each
 * test a bitmap to draw on, then puts the program's own tables back so that later tests do not see
 * these. Results are turned back into letters by Pixels and Row, so the expected strings read like
 * the tables.
 */
#include <string>

#include "platform/win/res_loaders.h"
#include "platform/win/resource.h"
#include "res/resources.h"
#include "user_test_support.h"

namespace {

const char* const kColour[] = {"#oR.", "gbY^"};
const char* const kMono[] = {"#o#o", "oo##"};
const char* const kIcon16[] = {
    "RRRRRRRRRRRRRRRR", "R..............R", "R..............R", "R..............R",
    "R..............R", "R..............R", "R..............R", "R..............R",
    "R..............R", "R..............R", "R..............R", "R..............R",
    "R..............R", "R..............R", "R..............R", "RRRRRRRRRRRRRRRR",
};
// Left half blue, right half transparent, bottom-right corner inverting.
const char* const kIcon2[] = {"BB..", "BB..", "BB^^", "BB^^"};

// Fills a single row, one pixel high, at cy / 2. For the 5 by 5 entry that is row 2, the "#####"
// in the expected pixels.
void DrawCross(HDC hdc, int cx, int cy) {
    RECT r{0, cy / 2, cx, cy / 2 + 1};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// An entry is looked up by number or, where the number is 0, by name. Its pixels come from rows of
// letters or, where those are null, from a drawing function.
const ResBitmap kResLoadersBitmaps[] = {
    {7, nullptr, 4, 2, 24, kColour, nullptr},
    {8, nullptr, 4, 2, 1, kMono, nullptr},
    {0, u"IDB_FR_FINDATTRU", 4, 2, 24, kColour, nullptr},
    {9, nullptr, 5, 5, 24, nullptr, DrawCross},
};
const ResIcon kIcons[] = {
    {1, 16, 16, kIcon16},
    {41, 4, 4, kIcon2},
};

class Loaders : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        SetResourceBitmaps(kResLoadersBitmaps, std::size(kResLoadersBitmaps));
        SetResourceIcons(kIcons, std::size(kIcons));
        m_hdc = CreateCompatibleDC(nullptr);
        m_hbm = CreateBitmap(40, 40, 1, 32, nullptr);
        m_hOld = SelectObject(m_hdc, m_hbm);
    }
    void TearDown() override {
        // The bitmap has to leave the device context before it can be deleted, so the old object
        // is selected back first.
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
        TalLoadResources();  // the program's tables again
        UserTest::TearDown();
    }

    // The pixels of a bitmap, one character each: '#' black, 'o' white, 'R' red and so on.
    static std::string Pixels(HBITMAP hbm) {
        BITMAP bm{};
        GetObjectW(hbm, sizeof(bm), &bm);
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, hbm);
        std::string s;
        for (int y = 0; y < bm.bmHeight; ++y) {
            if (y) s += '|';
            for (int x = 0; x < bm.bmWidth; ++x) s += Letter(GetPixel(hdc, x, y));
        }
        SelectObject(hdc, old);
        DeleteDC(hdc);
        return s;
    }
    // Reverses ResPixelColor by trying each letter until one gives the same colour. The button
    // face is tested first, so it wins if a letter has that colour too; '?' marks a colour no
    // letter stands for.
    static char Letter(COLORREF c) {
        if (c == GetSysColor(COLOR_BTNFACE)) return '.';
        for (char l : std::string("#oRrGgBbYyCcMmSs")) {
            COLORREF k = 0;
            if (ResPixelColor(l, &k) && k == c) return l;
        }
        return '?';
    }
    std::string Row(int y, int x0, int n) {
        std::string s;
        for (int x = x0; x < x0 + n; ++x) s += Letter(GetPixel(m_hdc, x, y));
        return s;
    }

    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(Loaders, BitmapsByIdOrNameEachANewCopy) {
    struct Case {
        LPCWSTR name;
        int bpp;
        const char* pixels;  // nullptr: no such bitmap
    } cases[] = {
        {MAKEINTRESOURCEW(7), 32, "#oR.|gbY."},  // '.' is the button face; a bitmap cannot invert
        {MAKEINTRESOURCEW(8), 1, "#o#o|oo##"},
        {u"idb_fr_findattru", 32, "#oR.|gbY."},
        {MAKEINTRESOURCEW(9), 32, "ooooo|ooooo|#####|ooooo|ooooo"},
        {MAKEINTRESOURCEW(10), 0, nullptr},
        {u"IDB_NONE", 0, nullptr},
    };
    for (const Case& c : cases) {
        HBITMAP a = LoadBitmapW(nullptr, c.name);
        if (!c.pixels) {
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr) << c.pixels;
        BITMAP bm{};
        GetObjectW(a, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmBitsPixel, c.bpp) << c.pixels;
        EXPECT_EQ(Pixels(a), c.pixels);
        HBITMAP b = LoadBitmapW(nullptr, c.name);
        // Both copies are alive here, so different handles mean two separate bitmaps, and each is
        // deleted by its owner.
        EXPECT_NE(a, b);
        EXPECT_TRUE(DeleteObject(a));
        EXPECT_TRUE(DeleteObject(b));
    }
    // Scaled on loading.
    auto scaled = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(7), IMAGE_BITMAP, 8, 4, 0));
    // Doubling both sides turns each source pixel into a 2 by 2 block, so "#oR." becomes
    // "##ooRR.." on two rows.
    EXPECT_EQ(Pixels(scaled), "##ooRR..|##ooRR..|ggbbYY..|ggbbYY..");
    DeleteObject(scaled);
}

TEST_F(Loaders, IconsPickTheirSizeAndDrawOverTheScreen) {
    HICON big = LoadIconW(nullptr, MAKEINTRESOURCEW(1));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1)), big);  // shared
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(2)), nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(big, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    // The resource is 16 by 16, but LoadIconW scales it to the system's icon size.
    EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo hands out copies of the two bitmaps, which the caller has to delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // A size of 0 without LR_DEFAULTSIZE keeps the 4 by 4 of the resource.
    auto small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(41), IMAGE_ICON, 0, 0, 0));
    ASSERT_NE(small, nullptr);
    PatBlt(m_hdc, 0, 0, 40, 40, WHITENESS);
    RECT grey{0, 0, 40, 1};
    // Row 0 is grey and the rest white, so a pixel that lets the screen through can be told from
    // one painted white.
    FillRect(m_hdc, &grey, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ASSERT_TRUE(DrawIconEx(m_hdc, 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL));
    // The transparent part keeps the screen; the inverting part turns white to black.
    EXPECT_EQ(Row(0, 0, 5), "BBsss");
    EXPECT_EQ(Row(2, 0, 5), "BB##o");
    // Drawn twice as large; the mask alone.
    ASSERT_TRUE(DrawIconEx(m_hdc, 10, 10, small, 8, 8, 0, nullptr, DI_NORMAL));
    // At double size, row 11 shows source row (11 - 10) / 2 = 0 and row 15 shows source row 2, the
    // first with inverting pixels.
    EXPECT_EQ(Row(11, 10, 8), "BBBBoooo");
    EXPECT_EQ(Row(15, 10, 8), "BBBB####");
    ASSERT_TRUE(DrawIconEx(m_hdc, 30, 30, small, 0, 0, 0, nullptr, DI_MASK));
    // The mask draws opaque pixels black and transparent ones white, without the blue.
    EXPECT_EQ(Row(30, 30, 4), "##oo");
    EXPECT_TRUE(DestroyIcon(small));
    EXPECT_FALSE(DrawIconEx(m_hdc, 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(DestroyIcon(big));  // shared icons stay
    EXPECT_TRUE(DrawIconEx(m_hdc, 0, 0, big, 16, 16, 0, nullptr, DI_NORMAL));
}

TEST_F(Loaders, WindowsKeepTheirIcons) {
    HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60);
    auto small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_SHARED));
    ASSERT_NE(small, nullptr);
    // WM_SETICON returns the icon it replaces: none the first time, and the small one when it is
    // cleared below.
    EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
    // Posted, as the main frame does it, and shown in the caption.
    PostMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // A posted message takes effect only once the queue is pumped.
    PumpMessages();
    // Red is the outline colour of kIcon16, so it shows that the icon was drawn.
    EXPECT_EQ(Pixel(5, 3), RGB(255, 0, 0));
}

}  // namespace
