// Combo boxes in a dialog: the drop-down list and its keys, the text limit, owner-drawn items of
// their own heights, and the colour messages of both parts.
#include <vector>

#include "dialog_test_support.h"

namespace {

enum : WORD { kEditCombo = 10, kListCombo = 11 };

// The first combo has an edit field; the second is a plain drop-down list whose items the dialog
// measures and draws, with CBS_HASSTRINGS so that it still stores their text. The two buttons are
// there to show whether Enter and Escape get through to the dialog.
const ResDialogItem kComboboxItems[] = {
    {WC_COMBOBOXW, u"", kEditCombo, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 4,
     4, 80, 60},
    {WC_COMBOBOXW, u"", kListCombo,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 90, 4,
     80, 60},
    {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 80, 40, 14},
    {WC_BUTTONW, u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 50, 80, 40, 14},
};
const ResDialog kComboboxDialog{0,   nullptr,        WS_POPUP | WS_VISIBLE,    0, 0, 180, 100,
                                u"", kComboboxItems, std::size(kComboboxItems)};

// The dialog procedure is a plain function without access to the fixture, so what it receives is
// gathered here for the tests to read.
struct Seen {
    std::vector<std::pair<int, int>> commands;  // id, code
    std::vector<int> measured;                  // item ids asked for of the owner-drawn combo
    std::vector<int> drawnField;
    std::vector<int> drawnList;
    HWND colorEdit = nullptr;
    HWND colorList = nullptr;
} g_seen;

// Records what the combos ask and report, and answers just enough for them to work: item heights
// for the owner-drawn combo, and FALSE for the colour messages, which leaves the default colours.
INT_PTR ComboboxDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            // TRUE lets the dialog give the focus to its first tab stop, the edit combo, before
            // SetUp clears the commands. A later SetFocus on that combo then adds no CBN_SETFOCUS
            // to the codes.
            return TRUE;
        case WM_COMMAND:
            g_seen.commands.push_back({LOWORD(wParam), HIWORD(wParam)});
            return TRUE;
        case WM_MEASUREITEM: {
            auto mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (mis->CtlType != ODT_COMBOBOX || mis->CtlID != kListCombo) return FALSE;
            g_seen.measured.push_back(static_cast<int>(mis->itemID));
            // An id of -1 stands for the selection field, whose height is left as it came in.
            // Items 0, 1 and 2 get 10, 20 and 30, so a wrong index shows up as a wrong height.
            if (mis->itemID != static_cast<UINT>(-1)) mis->itemHeight = 10 + 10 * mis->itemID;
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // ODS_COMBOBOXEDIT marks drawing in the selection field; without it the item belongs
            // to the open list.
            if (dis->CtlType == ODT_COMBOBOX)
                (dis->itemState & ODS_COMBOBOXEDIT ? g_seen.drawnField : g_seen.drawnList)
                    .push_back(static_cast<int>(dis->itemID));
            return TRUE;
        }
        case WM_CTLCOLOREDIT:
            g_seen.colorEdit = reinterpret_cast<HWND>(lParam);
            return FALSE;
        case WM_CTLCOLORLISTBOX:
            g_seen.colorList = reinterpret_cast<HWND>(lParam);
            return FALSE;
    }
    return FALSE;
}

// Each test starts with a fresh dialog, three strings in the edit combo and the first one
// selected. The owner-drawn combo starts empty, and tests that need it fill it themselves.
class Combo : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Must come before the dialog is created, because the owner-drawn combo asks for the
        // height of its selection field during creation.
        g_seen = Seen();
        m_hDlg = CreateDialogIndirectParamW(nullptr, &kComboboxDialog, nullptr, ComboboxDlgProc, 0);
        ASSERT_NE(m_hDlg, nullptr);
        m_hCombo = GetDlgItem(m_hDlg, kEditCombo);
        for (LPCWSTR s : {u"하나", u"둘", u"셋"})
            SendMessageW(m_hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendMessageW(m_hCombo, CB_SETCURSEL, 0, 0);
        Pump(m_hDlg);
        // Forgets the notifications of the setup, so the tests see the codes of their own input.
        // The measured ids are kept on purpose for the height test.
        g_seen.commands.clear();
    }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(m_hCombo, msg, wParam, lParam);
    }
    // Picks out the codes of one control in the order they came, so one combo's sequence can be
    // compared without the other controls' commands in between.
    std::vector<int> Codes(int id) const {
        std::vector<int> codes;
        for (auto [cid, code] : g_seen.commands)
            if (cid == id) codes.push_back(code);
        return codes;
    }

    HWND m_hDlg = nullptr;
    HWND m_hCombo = nullptr;
};

}  // namespace

TEST_F(Combo, ExtendedUiOpensOnDownAndEnterTakesTheHighlightedItem) {
    // With the extended interface Down opens a closed list and leaves the selection alone, which
    // is why the index is still 0 after the first key.
    Send(CB_SETEXTENDEDUI, TRUE);
    SetFocus(m_hCombo);
    Key(m_hDlg, VK_DOWN);
    ASSERT_TRUE(Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(CB_GETCURSEL), 0);
    Key(m_hDlg, VK_DOWN);
    EXPECT_EQ(Send(CB_GETCURSEL), 1);  // while the list is open, the highlighted item
    g_seen.commands.clear();
    Key(m_hDlg, VK_RETURN);
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Codes(kEditCombo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_TRUE(Codes(IDOK).empty());
    EXPECT_EQ(Text(m_hCombo), u"둘");
    // Escape puts the selection back; neither key reaches the dialog while the list is open.
    Key(m_hDlg, VK_DOWN);
    // The first Down opens the list at item 1 and this one moves the highlight to item 2, so
    // Escape has a change to undo.
    Key(m_hDlg, VK_DOWN);
    g_seen.commands.clear();
    Key(m_hDlg, VK_ESCAPE);
    EXPECT_EQ(Codes(kEditCombo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    EXPECT_TRUE(Codes(IDCANCEL).empty());
    // Closed, Enter is the dialog's again.
    Key(m_hDlg, VK_RETURN);
    // IDOK is the default button, so an Enter that the combo does not take arrives as its click.
    EXPECT_EQ(Codes(IDOK), (std::vector<int>{BN_CLICKED}));
}

TEST_F(Combo, WithoutExtendedUiDownSelectsAndF4Opens) {
    SetFocus(m_hCombo);
    // The list is closed and the extended interface is off, so Down moves the selection from 0 to
    // 1 at once and reports it.
    Key(m_hDlg, VK_DOWN);
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    EXPECT_EQ(Codes(kEditCombo), (std::vector<int>{CBN_SELCHANGE}));
    Key(m_hDlg, VK_F4);
    EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
    // A click outside the list closes it without a choice.
    RECT r;
    // The Cancel button serves as a point outside the list; the check afterwards is that item 1 is
    // still selected.
    GetWindowRect(GetDlgItem(m_hDlg, IDCANCEL), &r);
    InputMouseButton(VK_LBUTTON, TRUE, r.left + 2, r.top + 2);
    InputMouseButton(VK_LBUTTON, FALSE, r.left + 2, r.top + 2);
    Pump(m_hDlg);
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
}

TEST_F(Combo, PointerOpensTheListAndChoosesAnItem) {
    HWND list = GetDlgItem(m_hDlg, kListCombo);
    for (LPCWSTR s : {u"가", u"나", u"다"}) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    RECT r;
    GetWindowRect(list, &r);
    InputMouseButton(VK_LBUTTON, TRUE, r.left + 5, r.top + 5);
    InputMouseButton(VK_LBUTTON, FALSE, r.left + 5, r.top + 5);
    Pump(m_hDlg);
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    // Items 10, 20 and 30 pixels high under the combo: the middle of the second is 15 down.
    int y = r.bottom + 1 + 10 + 10;
    // Measured from one pixel below the combo, item 0 takes the first 10 pixels and item 1 the
    // next 20, from 10 to 30. A point 20 down is therefore in the middle of item 1.
    InputMouseMove(r.left + 5, y);
    InputMouseButton(VK_LBUTTON, TRUE, r.left + 5, y);
    InputMouseButton(VK_LBUTTON, FALSE, r.left + 5, y);
    Pump(m_hDlg);
    EXPECT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
    // This combo did not have the focus, so the click first reports CBN_SETFOCUS. The selection
    // change comes last, after the list has closed.
    EXPECT_EQ(Codes(kListCombo),
              (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

// The open list of more items than it shows has its bar, and the wheel over it scrolls it.
TEST_F(Combo, OpenListOfManyItemsShowsItsBarAndTakesTheWheel) {
    // With the three strings from SetUp this makes 23 items, more than the list shows.
    for (int i = 0; i < 20; ++i) Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"항목"));
    SetFocus(m_hCombo);
    Key(m_hDlg, VK_F4);
    ASSERT_TRUE(Send(CB_GETDROPPEDSTATE));
    // Fixes the starting point, so the top index after the wheel depends on the wheel alone.
    Send(CB_SETTOPINDEX, 0);
    UpdateWindow(m_hDlg);
    RECT list{};
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    // Half a bar width in from the right edge, less one pixel for the frame, is the middle of the
    // scroll bar. A colour other than the window background there shows that something is drawn.
    const int barX = list.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, midY = (list.top + list.bottom) / 2;
    EXPECT_NE(Pixel(barX, midY), GetSysColor(COLOR_WINDOW));
    InputMouseWheel(-WHEEL_DELTA, (list.left + list.right) / 2, midY);
    Pump(m_hDlg);
    // One notch towards the user scrolls three lines, from 0 to 3, and must not close the list.
    EXPECT_EQ(Send(CB_GETTOPINDEX), 3);
    EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
}

// The scroll styles of a combo box are its list's: the closed box shows no bar beside its arrow.
TEST_F(Combo, ClosedBoxesShowNoScrollBar) {
    for (int id : {kEditCombo, kListCombo}) {
        HWND combo = GetDlgItem(m_hDlg, id);
        RECT window{}, client{};
        ASSERT_TRUE(GetWindowRect(combo, &window));
        ASSERT_TRUE(GetClientRect(combo, &client));
        // A scroll bar of the window itself would take its width from the client area, so equal
        // widths mean there is none, although both combos are made with WS_VSCROLL.
        EXPECT_EQ(client.right, window.right - window.left) << id;
    }
}

TEST_F(Combo, TextLimitHolds) {
    Send(CB_LIMITTEXT, 130);
    SetFocus(m_hCombo);
    // Types ten characters more than the limit; the extra ones must be dropped.
    Type(m_hDlg, std::u16string(140, u'a').c_str());
    EXPECT_EQ(GetWindowTextLengthW(m_hCombo), 130);
    EXPECT_EQ(Send(CB_LIMITTEXT, 10), TRUE);
    // The drop-down list has no edit field to limit, so the message fails there.
    EXPECT_EQ(SendDlgItemMessageW(m_hDlg, kListCombo, CB_LIMITTEXT, 10, 0), CB_ERR);
}

TEST_F(Combo, OwnerDrawnVariableAsksTheHeightOfEveryItem) {
    HWND list = GetDlgItem(m_hDlg, kListCombo);
    EXPECT_EQ(g_seen.measured, (std::vector<int>{-1}));  // the selection field, at creation
    for (LPCWSTR s : {u"가", u"나", u"다"}) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Each item is asked for once, as it is added, and not again for the items before it.
    EXPECT_EQ(g_seen.measured, (std::vector<int>{-1, 0, 1, 2}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageW(list, CB_GETITEMHEIGHT, i, 0), 10 + 10 * i);
    // Selected before the list opens, so the field must show item 2 while the list draws its three
    // items once each, in order.
    SendMessageW(list, CB_SETCURSEL, 2, 0);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages();
    // Stops the test here if nothing was drawn, because back() on an empty vector is undefined.
    ASSERT_FALSE(g_seen.drawnField.empty());
    EXPECT_EQ(g_seen.drawnField.back(), 2);
    EXPECT_EQ(g_seen.drawnList, (std::vector<int>{0, 1, 2}));
}

TEST_F(Combo, EditAndListColoursAreAskedOfTheDialog) {
    Send(CB_SHOWDROPDOWN, TRUE);
    PumpMessages();
    ASSERT_NE(g_seen.colorEdit, nullptr);
    ASSERT_NE(g_seen.colorList, nullptr);
    // The edit field is a child of the combo, yet its colour message reached the dialog, so the
    // combo has to pass it on. The list is a window of its own, and the handle given is not the
    // combo's.
    EXPECT_EQ(GetParent(g_seen.colorEdit), m_hCombo);
    EXPECT_NE(g_seen.colorList, m_hCombo);
    EXPECT_TRUE(IsWindowVisible(g_seen.colorList));
    // Long lists stay within their height and scroll.
    for (int i = 0; i < 2000; ++i) Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"항목"));
    // The 2000 new items come on top of the three from SetUp.
    EXPECT_EQ(Send(CB_GETCOUNT), 2003);
}
