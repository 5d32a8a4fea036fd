/*
 * Checks how a combo box is filled with installed font faces and how wide its list drops, against
 * a fake window and no real combo. The window procedure answers the combo messages from a
 * FakeCombo, which it reaches through a global pointer, and the tests preset or read that record
 * directly. The fixture therefore points the global at its record before it creates the window.
 * Expected values come from the font table and from measuring text independently.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/format/installed_fonts.h"
#include "platform/host/headless_host.h"
#include "platform/win/gdi.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "ui/font_combo.h"

#include "common/installed_faces.h"

namespace {

// A combo box as far as the font code talks to it.
struct FakeCombo {
    std::vector<std::u16string> items;
    std::vector<LPARAM> data;
    WPARAM droppedWidth = 0;
    HFONT font = nullptr;
};
FakeCombo* g_pCombo;

// Covers the messages below and leaves the rest to the default procedure. Indexes out of range get
// CB_ERR, as from a real combo.
LRESULT FontComboProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FakeCombo& c = *g_pCombo;
    switch (msg) {
        case CB_GETCOUNT:
            return LRESULT(c.items.size());
        case CB_ADDSTRING:
            c.items.push_back(reinterpret_cast<LPCWSTR>(lParam));
            c.data.push_back(0);
            // The new item's index, which the caller needs to attach the item data.
            return LRESULT(c.items.size() - 1);
        case CB_SETITEMDATA:
            if (wParam >= c.data.size()) return CB_ERR;
            c.data[wParam] = lParam;
            return 0;
        case CB_GETLBTEXTLEN:
            return wParam < c.items.size() ? LRESULT(c.items[wParam].size()) : CB_ERR;
        case CB_GETLBTEXT:
            if (wParam >= c.items.size()) return CB_ERR;
            c.items[wParam].copy(reinterpret_cast<LPWSTR>(lParam), c.items[wParam].size());
            // The copy adds no terminator, so it is written here. The length returned leaves it
            // out, and the caller's buffer needs room for one more character.
            reinterpret_cast<LPWSTR>(lParam)[c.items[wParam].size()] = 0;
            return LRESULT(c.items[wParam].size());
        case CB_SETDROPPEDWIDTH:
            c.droppedWidth = wParam;
            return LRESULT(wParam);
        case WM_GETFONT:
            return LRESULT(c.font);
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

class FontComboListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserResetForTests();
        m_prevHost = HostSet(std::make_unique<HeadlessHost>(320, 240));
        WNDCLASSW wc{};
        wc.lpfnWndProc = FontComboProc;
        wc.lpszClassName = u"FakeFontCombo";
        RegisterClassW(&wc);
        // Must precede CreateWindowExW: creation already sends messages, and the procedure
        // dereferences the pointer for each one.
        g_pCombo = &m_combo;
        m_hCombo = CreateWindowExW(0, u"FakeFontCombo", u"", WS_VISIBLE, 0, 0, 100, 20, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    void TearDown() override {
        // The windows go while the global still points at the record, in case a message reaches
        // the procedure.
        UserResetForTests();
        HostSet(std::move(m_prevHost));
        g_pCombo = nullptr;
    }

    FakeCombo m_combo;
    HWND m_hCombo = nullptr;
    std::unique_ptr<Host> m_prevHost;
};

}  // namespace

TEST_F(FontComboListTest, ListsTheTableWithEntriesAsItemData) {
    InstalledFacesScope faces({{u"굴림"}, {u"@굴림"}, {u"바탕"}, {u"Courier"}});
    // An item already present shifts the added ones by one, which would expose item data stored
    // under an index counted from zero.
    m_combo.items = {u"(이미 있는 항목)"};
    m_combo.data = {0};
    int nHangul = 0, nVertical = 0;
    const TLFontEntry* table = GetInstalledFaces(FONTLIST_HANGUL, &nHangul, &nVertical);
    ASSERT_EQ(nVertical, 1);

    // Without vertical faces the single @ face is left out, hence one less than the table's count.
    // With the item present before, the list again has nHangul entries.
    EXPECT_EQ(FillFontComboBox(m_hCombo, TRUE, FALSE), nHangul - 1);
    ASSERT_EQ(m_combo.items.size(), size_t(nHangul));
    for (int i = 0; i < nHangul - 1; ++i) {
        EXPECT_EQ(m_combo.items[i + 1], table[i].m_logFont.lfFaceName);
        EXPECT_EQ(m_combo.data[i + 1], LPARAM(&table[i]));  // indexes continue after the items present
    }
    for (const auto& item : m_combo.items) EXPECT_NE(item[0], u'@');

    m_combo.items.clear();
    m_combo.data.clear();
    EXPECT_EQ(FillFontComboBox(m_hCombo, TRUE, TRUE), nHangul);
    // The vertical face stands at the table's end, so the first nHangul - 1 entries are the
    // upright ones.
    EXPECT_EQ(m_combo.items.back(), u"@굴림");
}

TEST_F(FontComboListTest, DropWidthIsTheWidestItemInTheCombosFontPlusRoom) {
    // An empty list has no width to set.
    EXPECT_EQ(SetFontComboDropWidth(m_hCombo), 0);

    LOGFONTW lf{};
    lf.lfHeight = -14;
    std::u16string face = u"돋움";
    face.copy(lf.lfFaceName, face.size());
    m_combo.font = CreateFontIndirectW(&lf);
    const std::u16string longest = u"아주 긴 글꼴 이름";
    m_combo.items = {u"굴림", longest, u"Arial"};
    HDC hdc = CreateCompatibleDC(nullptr);
    // Measured in the combo's own font, since another font would give another width.
    HGDIOBJ old = SelectObject(hdc, m_combo.font);
    SIZE widest{};
    GetTextExtentPoint32W(hdc, longest.c_str(), int(longest.size()), &widest);
    SelectObject(hdc, old);
    DeleteDC(hdc);

    // Text, scroll bar, and a border plus ten pixels on each side. A text of 100, a bar of 16 and
    // a border of 1 give 100 + 16 + 22 = 138.
    int expected = widest.cx + GetSystemMetrics(SM_CXVSCROLL) + 2 * (GetSystemMetrics(SM_CXBORDER) + 10);
    EXPECT_EQ(SetFontComboDropWidth(m_hCombo), expected);
    EXPECT_EQ(m_combo.droppedWidth, WPARAM(expected));
    DeleteObject(m_combo.font);
}
