// The dialog manager's keyboard: tab order, radio groups, the default button, Escape and mnemonics.
#include <vector>

#include "dialog_test_support.h"

namespace {

// The control numbers run on from 100, well clear of IDOK and IDCANCEL, which the same dialog
// uses.
enum : WORD { kFirst = 100, kDisabled, kHidden, kLabel, kName, kRadio1, kRadio2, kRadio3, kCheck };

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// The order of the entries is the tab order. WS_GROUP starts a group that runs to the next
// WS_GROUP, so the radio buttons form one group ended by the check box. The label must stay just
// before kName, because its mnemonic passes the focus to the next control.
const ResDialogItem kKeysItems[] = {
    {WC_EDITW, u"", kFirst, kTab | WS_GROUP | WS_BORDER, 4, 4, 60, 12},
    {WC_EDITW, u"", kDisabled, kTab | WS_DISABLED | WS_BORDER, 4, 20, 60, 12},
    {WC_EDITW, u"", kHidden, WS_TABSTOP | WS_BORDER, 4, 36, 60, 12},
    {WC_STATICW, u"이름(&N):", kLabel, WS_VISIBLE, 70, 4, 40, 10},
    {WC_EDITW, u"", kName, kTab | WS_BORDER, 110, 4, 60, 12},
    {WC_BUTTONW, u"하나", kRadio1, kTab | WS_GROUP | BS_AUTORADIOBUTTON, 70, 20, 40, 10},
    {WC_BUTTONW, u"둘", kRadio2, WS_VISIBLE | BS_AUTORADIOBUTTON, 70, 32, 40, 10},
    {WC_BUTTONW, u"셋", kRadio3, WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON, 70, 44, 40, 10},
    {WC_BUTTONW, u"켜기(&K)", kCheck, kTab | WS_GROUP | BS_AUTOCHECKBOX, 120, 20, 50, 10},
    {WC_BUTTONW, u"확인", IDOK, kTab | WS_GROUP | BS_DEFPUSHBUTTON, 70, 60, 40, 14},
    {WC_BUTTONW, u"취소", IDCANCEL, kTab, 120, 60, 40, 14},
};
const ResDialog kKeysDialog{0,
                            nullptr,
                            WS_POPUP | WS_CAPTION | WS_VISIBLE,
                            0,
                            0,
                            180,
                            80,
                            u"keys",
                            kKeysItems,
                            std::size(kKeysItems)};

// Global because the dialog procedure has no access to the fixture, so it must be emptied between
// tests.
std::vector<std::pair<int, int>> g_commands;  // id, code of the buttons' commands

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus. Nothing here closes the
// dialog, so tests can press OK and Cancel and go on using it.
INT_PTR KeysDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        g_commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return msg == WM_INITDIALOG;
}

// A modeless dialog made from the table above. Key, Type and Pump take its handle so that input
// passes through the dialog manager; the outcome is read from the focus, the button styles and
// g_commands.
class DialogKeys : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        g_commands.clear();
        m_hDlg = CreateDialogIndirectParamW(nullptr, &kKeysDialog, nullptr, KeysDlgProc, 0);
        ASSERT_NE(m_hDlg, nullptr);
        Pump(m_hDlg);
        // Cleared a second time to drop whatever creating the dialog and its first messages may
        // have recorded.
        g_commands.clear();
    }
    HWND Item(int id) const { return GetDlgItem(m_hDlg, id); }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }
    bool Clicked(int id) const {
        for (auto [cid, code] : g_commands)
            if (cid == id && code == BN_CLICKED) return true;
        return false;
    }
    bool IsDefault(int id) const {
        // The dialog manager marks the current default by changing the button's type, so the style
        // tells which one it is.
        return (GetWindowLongPtrW(Item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }

    HWND m_hDlg = nullptr;
};

}  // namespace

TEST_F(DialogKeys, TabSkipsDisabledHiddenAndNonTabStopItems) {
    ASSERT_EQ(FocusId(), kFirst);
    std::vector<int> forward;
    for (int i = 0; i < 7; ++i) {
        Key(m_hDlg, VK_TAB);
        forward.push_back(FocusId());
    }
    // No radio button is checked yet, so the group is entered at kRadio1, the one with WS_TABSTOP.
    // After IDCANCEL the order wraps to kFirst.
    EXPECT_EQ(forward, (std::vector<int>{kName, kRadio1, kCheck, IDOK, IDCANCEL, kFirst, kName}));
    std::vector<int> back;
    for (int i = 0; i < 3; ++i) {
        Key(m_hDlg, VK_TAB, true);
        back.push_back(FocusId());
    }
    EXPECT_EQ(back, (std::vector<int>{kFirst, IDCANCEL, IDOK}));
    // Tabbing into an edit selects its text.
    SetWindowTextW(Item(kName), u"abc");
    SetFocus(Item(kFirst));
    Key(m_hDlg, VK_TAB);
    // With null pointers the selection comes back packed, the start in the low word and the end in
    // the high word: 0 to 3 is the whole of "abc".
    EXPECT_EQ(SendMessageW(Item(kName), EM_GETSEL, 0, 0), MAKELONG(0, 3));
}

TEST_F(DialogKeys, ArrowsMoveWithinTheRadioGroupAndCheckTheButton) {
    SetFocus(Item(kRadio1));
    Key(m_hDlg, VK_DOWN);
    EXPECT_EQ(FocusId(), kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, kRadio2), BST_CHECKED);
    EXPECT_TRUE(Clicked(kRadio2));
    // The disabled button is passed over; the group wraps round.
    Key(m_hDlg, VK_DOWN);
    EXPECT_EQ(FocusId(), kRadio1);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, kRadio1), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, kRadio2), BST_UNCHECKED);
    // Up from the first button wraps to the last, kRadio3, which is disabled, and so goes on to
    // kRadio2.
    Key(m_hDlg, VK_UP);
    EXPECT_EQ(FocusId(), kRadio2);
    // The checked button is the group's tab stop.
    SetFocus(Item(kName));
    Key(m_hDlg, VK_TAB);
    // The template gives kRadio2 no WS_TABSTOP; checking it is what makes Tab stop there instead
    // of at kRadio1.
    EXPECT_EQ(FocusId(), kRadio2);
}

TEST_F(DialogKeys, EnterPressesTheDefaultButtonAndEscapeCancels) {
    SetFocus(Item(kName));
    Key(m_hDlg, VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, int>>{{IDOK, BN_CLICKED}}));
    g_commands.clear();
    Key(m_hDlg, VK_ESCAPE);
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));

    // A focused push button is the default while it has the focus.
    g_commands.clear();
    SetFocus(Item(kName));
    // Going backwards from kName, the first Tab reaches kFirst and the second wraps to IDCANCEL.
    Key(m_hDlg, VK_TAB, true);
    Key(m_hDlg, VK_TAB, true);
    ASSERT_EQ(FocusId(), IDCANCEL);
    EXPECT_TRUE(IsDefault(IDCANCEL));
    EXPECT_FALSE(IsDefault(IDOK));
    Key(m_hDlg, VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));
    // Tab wraps from IDCANCEL to the edit kFirst. With no push button focused, OK is the default
    // again.
    Key(m_hDlg, VK_TAB);
    EXPECT_TRUE(IsDefault(IDOK));

    // A disabled default button takes no Enter.
    g_commands.clear();
    EnableWindow(Item(IDOK), FALSE);
    SetFocus(Item(kName));
    Key(m_hDlg, VK_RETURN);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogKeys, MnemonicsReachLabelsAndButtons) {
    SetFocus(Item(IDOK));
    // A button doesn't take characters, so the bare letter serves as a mnemonic. It matches the
    // label's N in either case, and as a label can't take the focus, the edit after it does.
    Type(m_hDlg, u"n");
    EXPECT_EQ(FocusId(), kName);
    // In an edit a letter is text; Alt with the letter still reaches the control.
    Type(m_hDlg, u"k");
    EXPECT_EQ(FocusId(), kName);
    // Alt is held down around the key by hand, and must be released again or later keys would
    // count as Alt keys.
    InputKey(VK_MENU, TRUE);
    Key(m_hDlg, 'K');
    InputKey(VK_MENU, FALSE);
    Pump(m_hDlg);
    EXPECT_EQ(FocusId(), kCheck);
    // The mnemonic of a check box clicks it as well as moving the focus.
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, kCheck), BST_CHECKED);
}
