// Dialogs made from templates: dialog units, lookup by number and name, and a password dialog's
// masked, limited edit.
#include <vector>

#include "dialog_test_support.h"
#include "res/resources.h"

namespace {

constexpr int kTemplateEdit = 570;

// Positions and sizes are in dialog units, so the tests map them to pixels before comparing.
const ResDialogItem kPasswordItems[] = {
    {WC_EDITW, u"", kTemplateEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 31, 3,
     120, 14},
    {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 156, 3, 40, 15},
    {WC_BUTTONW, u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 156, 21, 40, 15},
    {WC_STATICW, u"설정할 암호를 입력하십시오.\n4자~256자, 한글/영문/숫자/기호", 485, WS_VISIBLE, 31, 20, 120,
     16},
    {WC_STATICW, nullptr, 576, WS_VISIBLE | SS_ICON, 3, 3, 21, 20, 0, 41},
};
const ResDialog kPassword{252,
                          nullptr,
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                          0,
                          0,
                          199,
                          39,
                          u"암호 설정",
                          kPasswordItems,
                          std::size(kPasswordItems)};

// Notification codes from the edit, kept globally because the dialog procedure can't reach the
// fixture.
std::vector<UINT> g_notes;

INT_PTR PasswordProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        // The limit is set while the dialog is being initialized, before anything can be typed.
        SendDlgItemMessageW(hDlg, kTemplateEdit, EM_LIMITTEXT, 256, 0);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == kTemplateEdit) g_notes.push_back(HIWORD(wParam));
    return FALSE;
}

// Each test gets the password dialog shown, with the focus in its edit. Typing goes through the
// dialog to the edit, and the procedure collects the edit's notifications in g_notes.
class DialogTemplate : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        g_notes.clear();
        m_hDlg = CreateDialogIndirectParamW(nullptr, &kPassword, nullptr, PasswordProc, 0);
        ASSERT_NE(m_hDlg, nullptr);
        // The template has no WS_VISIBLE and a modeless dialog isn't shown without it, yet one
        // test reads pixels from the screen.
        ShowWindow(m_hDlg, SW_SHOW);
        m_hEdit = GetDlgItem(m_hDlg, kTemplateEdit);
        SetFocus(m_hEdit);
        Pump(m_hDlg);
    }

    HWND m_hDlg = nullptr;
    HWND m_hEdit = nullptr;
};

}  // namespace

TEST_F(DialogTemplate, ControlsLieWhereMapDialogRectPutsThem) {
    RECT client;
    GetClientRect(m_hDlg, &client);
    // The template's 199 by 39 units are the size of the client area; caption and frame are added
    // around it.
    RECT whole{0, 0, 199, 39};
    ASSERT_TRUE(MapDialogRect(m_hDlg, &whole));
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    for (const ResDialogItem& item : kPasswordItems) {
        // The right and bottom edges are mapped as x + cx and y + cy, so rounding applies to the
        // edges and not to the width and height.
        RECT expected{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(m_hDlg, &expected);
        RECT got = RectIn(m_hDlg, GetDlgItem(m_hDlg, item.id));
        EXPECT_TRUE(EqualRect(&expected, &got)) << item.id;
    }
    // 굴림 9 pt: a dialog unit is a quarter of the average character width and an eighth of the height.
    LONG base = GetDialogBaseUnits();
    // Four units across and eight down make exactly one base unit each way, with no rounding to
    // blur the comparison.
    RECT unit{0, 0, 4, 8};
    MapDialogRect(m_hDlg, &unit);
    EXPECT_EQ(unit.right, LOWORD(base));
    EXPECT_EQ(unit.bottom, HIWORD(base));
}

TEST_F(DialogTemplate, FoundByNumberAndByName) {
    const ResDialog named{0, u"HANJADIALOG", WS_POPUP, 0, 0, 10, 10, u"", nullptr, 0};
    const ResDialog table[] = {kPassword, named};
    // The table is used in place and not copied, as the pointers to its entries below show, so it
    // must live as long as it is the current one.
    SetResourceDialogs(table, std::size(table));
    EXPECT_EQ(FindResourceDialog(MAKEINTRESOURCEW(252)), &table[0]);
    EXPECT_EQ(FindResourceDialog(u"#252"), &table[0]);
    // Names are matched without regard to case.
    EXPECT_EQ(FindResourceDialog(u"HanjaDialog"), &table[1]);
    EXPECT_EQ(FindResourceDialog(u"nothing"), nullptr);
    HWND h = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(252), nullptr, PasswordProc, 0);
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(Text(h), u"암호 설정");
    // No entry has the number 253, and creating the dialog then fails with a null handle.
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(253), nullptr, PasswordProc, 0), nullptr);
    // Puts the regular resources back before the local table goes out of scope.
    TalLoadResources();
}

TEST_F(DialogTemplate, PasswordIsMaskedOnScreenAndReadBackInFull) {
    Type(m_hDlg, u"ab가c");
    // Only the display is masked; the window text is still what was typed.
    EXPECT_EQ(Text(m_hEdit), u"ab가c");
    EXPECT_EQ(SendMessageW(m_hEdit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    // The edit shows what an ordinary edit of the same size shows for four stars.
    RECT r = RectIn(m_hDlg, m_hEdit);
    HWND plain =
        CreateWindowExW(0, WC_EDITW, u"****", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left,
                        r.bottom + 4, r.right - r.left, r.bottom - r.top, m_hDlg, nullptr, nullptr, nullptr);
    // A control created directly doesn't get the dialog's font, and with another font the stars
    // would differ.
    SendMessageW(plain, WM_SETFONT, SendMessageW(m_hEdit, WM_GETFONT, 0, 0), FALSE);
    // Takes the caret out of the picture, which would otherwise show in the focused edit alone.
    SetFocus(nullptr);
    UpdateWindow(m_hDlg);
    RECT a, b;
    GetWindowRect(m_hEdit, &a);
    GetWindowRect(plain, &b);
    int differing = 0, inked = 0;
    for (int y = 0; y < a.bottom - a.top; ++y)
        for (int x = 0; x < a.right - a.left; ++x) {
            differing += Pixel(a.left + x, a.top + y) != Pixel(b.left + x, b.top + y);
            inked += Pixel(a.left + x, a.top + y) == RGB(0, 0, 0);
        }
    EXPECT_EQ(differing, 0);
    // Two blank edits would also match, so some black pixels are required.
    EXPECT_GT(inked, 20);
}

TEST_F(DialogTemplate, LimitCutsTypingPastingAndNeverHalfAPair) {
    std::u16string many(300, u'x');
    Type(m_hDlg, many.c_str());
    EXPECT_EQ(GetWindowTextLengthW(m_hEdit), 256);
    // Of the 300 letters 256 fit, and each of the other 44 is refused with its own EN_MAXTEXT.
    EXPECT_EQ(std::count(g_notes.begin(), g_notes.end(), UINT(EN_MAXTEXT)), 44);

    // A paste that would end between the halves of a pair stops before the pair.
    SetWindowTextW(m_hEdit, std::u16string(254, u'y').c_str());
    // There is room for two units. The z takes the first, leaving one for a pair that needs two.
    SendMessageW(m_hEdit, EM_SETSEL, 254, 254);
    SendMessageW(m_hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"z\U0001F600w"));
    std::u16string text = Text(m_hEdit);
    // 254 + 1 = 255: the w is left out too, although it would fit, because the paste ends at the
    // first character that doesn't.
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.back(), u'z');
}
