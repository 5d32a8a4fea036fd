#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "ui/number_format_combo.h"

namespace {

// The window procedure is a plain function without a fixture pointer, so it reaches m_items
// through this. It must be set before the combo receives a string.
std::vector<std::u16string>* g_pItems;

// A combo box as far as the number style list talks to it.
LRESULT NumberFormatComboProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == CB_ADDSTRING) {
        g_pItems->push_back(reinterpret_cast<LPCWSTR>(lParam));
        // The index of the new item, which is what a combo box answers to CB_ADDSTRING.
        return LRESULT(g_pItems->size() - 1);
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

class NumberFormatComboTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserResetForTests();
        m_prevHost = HostSet(std::make_unique<HeadlessHost>(320, 240));
        WNDCLASSW wc{};
        wc.lpfnWndProc = NumberFormatComboProc;
        wc.lpszClassName = u"FakeNumberCombo";
        RegisterClassW(&wc);
        WNDCLASSW dc{};
        dc.lpfnWndProc = DefWindowProcW;
        dc.lpszClassName = u"FakeNumberDialog";
        RegisterClassW(&dc);
        g_pItems = &m_items;
        m_hDialog = CreateWindowExW(0, u"FakeNumberDialog", u"", WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        CreateWindowExW(0, u"FakeNumberCombo", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_hDialog,
                        reinterpret_cast<HMENU>(INT_PTR(628)), nullptr, nullptr);
    }
    void TearDown() override {
        UserResetForTests();
        HostSet(std::move(m_prevHost));
        g_pItems = nullptr;
    }

    std::vector<std::u16string> m_items;
    HWND m_hDialog = nullptr;
    std::unique_ptr<Host> m_prevHost;
};

}  // namespace

TEST_F(NumberFormatComboTest, KindChoosesHowManyNamesInListOrder) {
    EXPECT_EQ(3, FillNumberFormatCombo(m_hDialog, 628, 2));
    EXPECT_EQ((std::vector<std::u16string>{u"1, 2, 3, 4, ...", u"A, B, C, D, ...", u"a, b, c, d, ..."}),
              m_items);

    // The procedure just appends, so the list is emptied by hand before the next kind is counted.
    m_items.clear();
    EXPECT_EQ(7, FillNumberFormatCombo(m_hDialog, 628, 0));
    ASSERT_EQ(7u, m_items.size());
    EXPECT_EQ(u"가,나,다,라, ...", m_items[3]);
    EXPECT_EQ(u"번호 없음", m_items[6]);

    m_items.clear();
    EXPECT_EQ(0, FillNumberFormatCombo(nullptr, 628, 0));
    EXPECT_TRUE(m_items.empty());
}
