/*
 * Drives the rebar control through its window messages and checks how it lays out bands, reports
 * them back, and reacts to hiding and dragging. The fixture makes a borderless parent at the
 * screen origin; each test then builds a rebar in it and appends child windows as bands. Parent
 * and rebar both start at 0,0, so mouse positions and band edges can be compared as plain numbers.
 * The expected sizes come from the bands' minimum widths, a 5-pixel gripper header, and rows 24
 * pixels high with 2 pixels between them.
 */
#include <string>
#include <vector>

#include "platform/win/bars.h"
#include "platform/win/input.h"
#include "user_test_support.h"

namespace {

class Rebars : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        // The rebar class has to be registered before MakeRebar names it, or no window is created.
        RegisterBarClasses();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    }

    // CCS_NORESIZE keeps the control at the given width instead of stretching it to the parent's
    // 300 pixels, so a test can choose the exact pixel at which bands wrap. For a child window the
    // menu argument is the control id, which comes back as idFrom in notifications.
    HWND MakeRebar(int width, DWORD style = RBS_BANDBORDERS) {
        return CreateWindowExW(0, REBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | style, 0, 0,
                               width, 60, m_hParent, reinterpret_cast<HMENU>(0xE804), nullptr, nullptr);
    }

    // A band around a new child window of the logging class.
    HWND AddBand(HWND rebar, UINT fStyle, UINT cxMin, UINT cyMin, UINT cx = 0) {
        // The child starts under the rebar's parent; inserting the band moves it under the rebar,
        // so destroying the rebar destroys it too.
        HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hParent);
        REBARBANDINFOW rb{};
        rb.cbSize = sizeof(rb);
        rb.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
        rb.fStyle = fStyle;
        rb.hwndChild = child;
        rb.cxMinChild = cxMin;
        rb.cyMinChild = cyMin;
        rb.cx = cx;
        // Index -1 appends the band. A fatal ASSERT cannot be used here because the function
        // returns a value.
        EXPECT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, WPARAM(-1), reinterpret_cast<LPARAM>(&rb)));
        return child;
    }

    static RECT BandRect(HWND rebar, int i) {
        RECT r{};
        SendMessageW(rebar, RB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // Converts the two corners from screen to rebar coordinates, so the result can be compared
    // directly with BandRect.
    static RECT ChildRect(HWND rebar, HWND child) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, rebar, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HWND m_hParent = nullptr;
};

// cxMin is the child's minimum without the header. cx is the wanted width of the band; 0 leaves it
// at its minimum unless it ends its row.
struct BandSetup {
    UINT fStyle;
    UINT cxMin;
    UINT cx;
};

// Rows fill by the bands' minimums and wrap when the next minimum does not fit; in a row the
// bands are cut from the right down to their minimums, and the last one takes what is left.
TEST_F(Rebars, BandsKeepTheirMinimumsAndWrap) {
    constexpr UINT kNo = RBBS_NOGRIPPER, kGrip = RBBS_GRIPPERALWAYS;
    // For example, 135 + 5 + 100 fills 240 exactly, so one pixel less wraps. Two bands of 150
    // exceed 240 by 60, which the right one gives up, ending 90 wide. With 200 and 80 the right
    // one is already at its minimum, so the left one gives up the 40 and ends at 160.
    struct Case {
        const char* name;
        int width;
        std::vector<BandSetup> bands;
        std::vector<std::pair<int, int>> spans;  // left, right of each band
        int rows;
    } cases[] = {
        // A menu band and a toolbar band fitted to the width: a gripper header is 5 pixels.
        {"fitted", 240, {{kNo, 135, 135}, {kGrip, 100, 0}}, {{0, 135}, {135, 240}}, 1},
        {"wraps", 239, {{kNo, 135, 135}, {kGrip, 100, 0}}, {{0, 239}, {0, 239}}, 2},
        {"cut from the right", 240, {{kNo, 50, 150}, {kNo, 50, 150}}, {{0, 150}, {150, 240}}, 1},
        {"cut down to minimums", 240, {{kNo, 50, 200}, {kNo, 80, 80}}, {{0, 160}, {160, 240}}, 1},
        {"break", 240, {{kNo, 10, 0}, {kNo | RBBS_BREAK, 10, 0}}, {{0, 240}, {0, 240}}, 2},
        {"hidden takes nothing",
         240,
         {{kNo, 10, 50}, {kNo | RBBS_HIDDEN, 10, 0}, {kNo, 10, 0}},
         {{0, 50}, {0, 0}, {50, 240}},
         1},
    };
    for (const Case& c : cases) {
        HWND rebar = MakeRebar(c.width);
        std::vector<HWND> children;
        for (const BandSetup& b : c.bands) children.push_back(AddBand(rebar, b.fStyle, b.cxMin, 22, b.cx));
        EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), c.rows) << c.name;
        // A row is the 22-pixel child plus 2, and rows are 2 apart: one row gives 24, two give 50.
        EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), c.rows * 24 + (c.rows - 1) * 2) << c.name;
        for (size_t i = 0; i < c.bands.size(); ++i) {
            RECT r = BandRect(rebar, int(i));
            EXPECT_EQ(r.left, c.spans[i].first) << c.name << " band " << i;
            EXPECT_EQ(r.right, c.spans[i].second) << c.name << " band " << i;
            // A hidden band keeps its index but has an empty span, so the position checks on its
            // child do not apply.
            if (c.bands[i].fStyle & RBBS_HIDDEN) {
                EXPECT_FALSE(IsWindowVisible(children[i])) << c.name;
                continue;
            }
            // The child sits after the header, at least as wide as its minimum.
            RECT cr = ChildRect(rebar, children[i]);
            int header = (c.bands[i].fStyle & kGrip) ? 5 : 0;
            EXPECT_EQ(cr.left, r.left + header) << c.name << " band " << i;
            EXPECT_EQ(cr.right, r.right) << c.name << " band " << i;
            EXPECT_GE(cr.right - cr.left, int(c.bands[i].cxMin)) << c.name << " band " << i;
            EXPECT_EQ(cr.bottom - cr.top, 22) << c.name;
        }
        // Takes the band children with it, so the next case starts with an empty parent.
        DestroyWindow(rebar);
    }
}

// What a band is given is what it reports; the text is cut to the caller's buffer.
TEST_F(Rebars, BandInfoRoundTrips) {
    HWND rebar = MakeRebar(240);
    HWND child = Make(WS_CHILD, 0, 0, 10, 10, m_hParent);
    WCHAR text[] = u"글자 띠";
    REBARBANDINFOW in{};
    in.cbSize = sizeof(in);
    in.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID |
               RBBIM_IDEALSIZE | RBBIM_LPARAM;
    in.fStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;
    in.lpText = text;
    in.hwndChild = child;
    in.cxMinChild = 40;
    in.cyMinChild = 18;
    in.cx = 90;
    in.wID = 77;
    in.cxIdeal = 60;
    in.lParam = 1234;
    ASSERT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&in)));
    EXPECT_EQ(GetParent(child), rebar);
    // The child was made without WS_VISIBLE; inserting its band is what shows it.
    EXPECT_TRUE(IsWindowVisible(child));

    // Room for two characters and the NUL, so the four-character text comes back as its first two.
    WCHAR buf[3] = {u'x', u'x', u'x'};
    REBARBANDINFOW out{};
    out.cbSize = sizeof(out);
    out.fMask = in.fMask;
    out.lpText = buf;
    out.cch = 3;
    ASSERT_TRUE(SendMessageW(rebar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&out)));
    EXPECT_EQ(std::u16string(buf), u"글자");
    EXPECT_EQ(out.fStyle, in.fStyle);
    EXPECT_EQ(out.hwndChild, child);
    EXPECT_EQ(out.cxMinChild, 40u);
    EXPECT_EQ(out.cyMinChild, 18u);
    EXPECT_EQ(out.cx, 90u);
    EXPECT_EQ(out.wID, 77u);
    EXPECT_EQ(out.cxIdeal, 60u);
    EXPECT_EQ(out.lParam, 1234);
    EXPECT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(rebar, RB_IDTOINDEX, 77, 0), 0);

    // Only the fields of the mask change.
    REBARBANDINFOW size{};
    size.cbSize = sizeof(size);
    size.fMask = RBBIM_SIZE;
    size.cx = 120;
    // Not named in the mask, so it must be ignored: the read below still gives 40.
    size.cxMinChild = 999;
    ASSERT_TRUE(SendMessageW(rebar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&size)));
    out.fMask = RBBIM_SIZE | RBBIM_CHILDSIZE;
    SendMessageW(rebar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.cx, 120u);
    EXPECT_EQ(out.cxMinChild, 40u);
    // Only band 0 exists, so any higher index fails for reading and for writing.
    EXPECT_FALSE(SendMessageW(rebar, RB_GETBANDINFOW, 1, reinterpret_cast<LPARAM>(&out)));
    EXPECT_FALSE(SendMessageW(rebar, RB_SETBANDINFOW, 5, reinterpret_cast<LPARAM>(&size)));
}

// Hiding the band of the second row lowers the bar and tells the parent; showing it raises it.
TEST_F(Rebars, ShowingBandsChangesTheHeight) {
    HWND rebar = MakeRebar(240);
    AddBand(rebar, RBBS_NOGRIPPER, 200, 22);
    HWND second = AddBand(rebar, RBBS_GRIPPERALWAYS, 100, 22);
    // Beside the first band's 200 the second needs 100 + 5, which is 305 in all, so it falls to a
    // second row.
    ASSERT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), 24 + 2 + 24);
    std::vector<NMHDR> notes;
    // Set after the bands are in, so notifications from inserting them are not counted. The header
    // is copied because the pointer in lParam is good only while the message is handled.
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_NOTIFY && h == m_hParent) notes.push_back(*reinterpret_cast<NMHDR*>(lParam));
        return false;
    };
    ASSERT_TRUE(SendMessageW(rebar, RB_SHOWBAND, 1, FALSE));
    EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), 24);
    EXPECT_FALSE(IsWindowVisible(second));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, RBN_HEIGHTCHANGE);
    EXPECT_EQ(notes[0].hwndFrom, rebar);
    EXPECT_EQ(notes[0].idFrom, 0xE804u);
    ASSERT_TRUE(SendMessageW(rebar, RB_SHOWBAND, 1, TRUE));
    EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), 50);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(notes.size(), 2u);
}

// Dragging a gripper moves the border with the band before it, never past either minimum.
TEST_F(Rebars, GripperDragResizesNeighbours) {
    HWND rebar = MakeRebar(240);
    AddBand(rebar, RBBS_GRIPPERALWAYS, 50, 22);
    AddBand(rebar, RBBS_GRIPPERALWAYS, 50, 22);
    // With no wanted width the first band gets its minimum of 50 + 5, and the second takes the
    // rest.
    ASSERT_EQ(BandRect(rebar, 1).left, 55);
    // The press at 56 is one pixel right of the border at 55, and the drag keeps that offset, so
    // 96 gives 95. 300 stops at 240 - 55 = 185, which leaves the second band its minimum, and 0
    // stops at 55.
    struct Step {
        int x;
        int border;
    } steps[] = {{96, 95}, {300, 185}, {0, 55}};
    InputMouseButton(VK_LBUTTON, TRUE, 56, 5);
    for (const Step& s : steps) {
        InputMouseMove(s.x, 5);
        PumpMessages();
        EXPECT_EQ(BandRect(rebar, 0).right, s.border) << s.x;
        EXPECT_EQ(BandRect(rebar, 1).left, s.border) << s.x;
        EXPECT_EQ(BandRect(rebar, 1).right, 240) << s.x;
    }
    InputMouseButton(VK_LBUTTON, FALSE, 0, 5);
    PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    // A press on a band's body starts nothing.
    InputMouseButton(VK_LBUTTON, TRUE, 120, 5);
    // The second band's header covers 55 to 60, so the press at 120 is on its body and this move
    // must leave the border alone.
    InputMouseMove(150, 5);
    InputMouseButton(VK_LBUTTON, FALSE, 150, 5);
    PumpMessages();
    EXPECT_EQ(BandRect(rebar, 1).left, 55);
}

}  // namespace
