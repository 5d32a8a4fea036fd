// Every dialog template the program ships, made on a headless screen: each control a user works
// shows, takes a tap at its centre, overlaps no other such control and lies inside the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "dialog_script.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/png_io.h"
#include "platform/win/user.h"
#include "res/dialog_paragraph_ids.h"
#include "res/dialogs_doc.h"
#include "res/font_ids.h"
#include "ui/register_controls.h"

namespace {

INT_PTR DialogLayoutsProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

std::u16string ClassOf(HWND h) {
    char16_t buf[64] = {};
    GetClassNameW(h, reinterpret_cast<LPWSTR>(buf), 64);
    std::u16string s(buf);
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

// A control a user works: visible, enabled, neither a label nor a group box's frame.
bool IsWorked(HWND h) {
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
    const std::u16string cls = ClassOf(h);
    if (cls == u"static") return false;
    if (cls == u"button" && (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) return false;
    return true;
}

bool IsOwnerDrawn(HWND h) {
    return ClassOf(h) == u"button" && (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsOrInside(HWND hit, HWND ctl) {
    return hit == ctl || IsChild(ctl, hit);
}

// Presses and lifts the pointer at a screen point and says which window the press went to; the
// input is taken off the queue unhandled.
HWND PressTarget(POINT pt) {
    InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    MSG msg{};
    HWND target = nullptr;
    if (PeekMessageW(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) target = msg.hwnd;
    InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    while (PeekMessageW(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCLBUTTONUP, PM_REMOVE)) {
    }
    return target;
}

// Every dialog as shown, side by side in rows on one picture for review, written beside the test
// program (in the build folder).
class DialogContactSheet {
  public:
    void Add(HWND dlg) {
        RECT r;
        GetWindowRect(dlg, &r);
        const GdiSurface& screen = HostGet().Screen();
        GdiSurface tile;
        tile.Allocate(r.right - r.left, r.bottom - r.top, 0xFFFFFFu);
        for (int y = 0; y < tile.m_cy; ++y)
            for (int x = 0; x < tile.m_cx; ++x)
                if (screen.Contains(r.left + x, r.top + y))
                    tile.Row(y)[x] = screen.Row(r.top + y)[r.left + x];
        m_tiles.push_back(std::move(tile));
    }

    bool Write() const {
        constexpr int kWidth = 2000, kGap = 8;
        std::vector<POINT> at;
        int x = kGap, y = kGap, rowHeight = 0;
        for (const GdiSurface& t : m_tiles) {
            if (x > kGap && x + t.m_cx + kGap > kWidth) x = kGap, y += rowHeight + kGap, rowHeight = 0;
            at.push_back(POINT{x, y});
            x += t.m_cx + kGap;
            rowHeight = std::max(rowHeight, t.m_cy);
        }
        GdiSurface sheet;
        sheet.Allocate(kWidth, y + rowHeight + kGap, 0x808080u);
        for (size_t i = 0; i < m_tiles.size(); ++i)
            for (int ty = 0; ty < m_tiles[i].m_cy; ++ty)
                for (int tx = 0; tx < m_tiles[i].m_cx; ++tx)
                    if (sheet.Contains(at[i].x + tx, at[i].y + ty))
                        sheet.Row(at[i].y + ty)[at[i].x + tx] = m_tiles[i].Row(ty)[tx];
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        return WriteSurfacePng(sheet, (folder / "dialogs_contact_sheet.png").string());
    }

  private:
    std::vector<GdiSurface> m_tiles;
};

class DialogLayouts : public ::testing::Test {
  protected:
    DialogLayouts() : m_host(1024, 768) { RegisterTalControls(nullptr); }

    // The dialog made from a template, shown and painted; a page gets a plain owner window.
    // A page goes into its sheet without its caption, as here.
    HWND Make(const ResDialog* tpl) {
        m_template = *tpl;
        HWND parent = nullptr;
        if (m_template.style & WS_CHILD) {
            parent = ScopedHost::PlainWindow(1000, 740);
            m_template.style &= ~WS_CAPTION;
        }
        HWND h = CreateDialogIndirectParamW(nullptr, &m_template, parent, DialogLayoutsProc, 0);
        if (!h) return nullptr;
        ShowWindow(h, SW_SHOW);
        RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        return h;
    }

    ScopedHost m_host;
    ResDialog m_template{};
};

}  // namespace

TEST_F(DialogLayouts, EveryControlShowsAndTakesTapsWithoutOverlaps) {
    size_t count = 0;
    const ResDialog* const* docDialogs = TalDocDialogs(&count);
    std::vector<const ResDialog*> all(docDialogs, docDialogs + count);
    for (UINT id : {IDD_CONVERT_PROGRESS, IDD_PASSWORD, IDD_ABOUT, IDD_PASSWORD95})
        all.push_back(FindResourceDialog(MAKEINTRESOURCEW(id)));
    DialogContactSheet sheet;
    for (const ResDialog* tpl : all) {
        ASSERT_NE(tpl, nullptr);
        SCOPED_TRACE(testing::Message() << "dialog " << tpl->id);
        HWND dlg = Make(tpl);
        ASSERT_NE(dlg, nullptr);
        sheet.Add(dlg);
        RECT client;
        GetClientRect(dlg, &client);
        std::vector<HWND> worked;
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (IsWorked(c)) worked.push_back(c);
        for (size_t i = 0; i < worked.size(); ++i) {
            HWND c = worked[i];
            SCOPED_TRACE(testing::Message() << "control " << GetDlgCtrlID(c));
            RECT r;
            GetWindowRect(c, &r);
            RECT inDlg = r;
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&inDlg), 2);
            EXPECT_TRUE(inDlg.left >= client.left && inDlg.top >= client.top && inDlg.right <= client.right &&
                        inDlg.bottom <= client.bottom)
                << "outside the client area";
            const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            EXPECT_TRUE(IsOrInside(WindowFromPoint(centre), c)) << "centre hit-tests elsewhere";
            EXPECT_TRUE(IsOrInside(PressTarget(centre), c)) << "a press at the centre goes elsewhere";
            // What an owner-drawn control shows is drawn by its dialog's own code, not run here.
            if (!IsOwnerDrawn(c)) {
                EXPECT_TRUE(ShowsMoreThanFace(r)) << "shows nothing";
            }
            for (size_t j = i + 1; j < worked.size(); ++j) {
                HWND other = worked[j];
                RECT o, both;
                GetWindowRect(other, &o);
                EXPECT_FALSE(IntersectRect(&both, &r, &o)) << "overlaps control " << GetDlgCtrlID(other);
            }
        }
        DestroyWindow(dlg);
    }
    EXPECT_TRUE(sheet.Write());
}

// A tap inside a group box reaches the control it frames: a check box toggles, a radio is chosen.
TEST_F(DialogLayouts, TapsInsideGroupBoxesReachTheirControls) {
    struct Case {
        const ResDialog* tpl;
        int id;
        UINT want;
    };
    const Case cases[] = {
        {&kDlgFont, IDC_FONT_BOLD, BST_CHECKED},
        {&kDlgParagraph, IDC_PARA_CENTER, BST_CHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.tpl->id);
        HWND dlg = Make(c.tpl);
        ASSERT_NE(dlg, nullptr);
        HWND item = GetDlgItem(dlg, c.id);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(SendMessageW(item, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        RECT r;
        GetWindowRect(item, &r);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        InputMouseButton(VK_LBUTTON, TRUE, x, y);
        InputMouseButton(VK_LBUTTON, FALSE, x, y);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageW(dlg, &msg)) DispatchMessageW(&msg);
        EXPECT_EQ(SendMessageW(item, BM_GETCHECK, 0, 0), c.want);
        DestroyWindow(dlg);
    }
}

// A radio button reads as one: a round frame with its corners left blank, and a dot once chosen.
TEST_F(DialogLayouts, RadioButtonsAreRoundWithADot) {
    HWND dlg = Make(&kDlgParagraph);
    ASSERT_NE(dlg, nullptr);
    HWND radio = GetDlgItem(dlg, IDC_PARA_LEFT);
    ASSERT_NE(radio, nullptr);
    const int box = 13;  // the mark's size
    for (UINT check : {BST_UNCHECKED, BST_CHECKED}) {
        SCOPED_TRACE(testing::Message() << "check " << check);
        SendMessageW(radio, BM_SETCHECK, check, 0);
        UpdateWindow(radio);
        RECT r;
        GetWindowRect(radio, &r);
        const int top = r.top + (r.bottom - r.top - box) / 2, left = r.left;
        HDC hdc = GetDC(nullptr);
        EXPECT_EQ(GetPixel(hdc, left, top), GetSysColor(COLOR_BTNFACE)) << "corner";
        EXPECT_EQ(GetPixel(hdc, left + box - 1, top + box - 1), GetSysColor(COLOR_BTNFACE)) << "corner";
        EXPECT_EQ(GetPixel(hdc, left, top + box / 2), GetSysColor(COLOR_WINDOWFRAME)) << "rim";
        EXPECT_EQ(GetPixel(hdc, left + box / 2, top), GetSysColor(COLOR_WINDOWFRAME)) << "rim";
        EXPECT_EQ(GetPixel(hdc, left + box / 2, top + box / 2),
                  GetSysColor(check ? COLOR_WINDOWTEXT : COLOR_WINDOW))
            << "centre";
        EXPECT_EQ(GetPixel(hdc, left + 2, top + box / 2), GetSysColor(COLOR_WINDOW)) << "inside";
        ReleaseDC(nullptr, hdc);
    }
    DestroyWindow(dlg);
}
