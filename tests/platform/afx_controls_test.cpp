// Controls of the class library: a superclass of "edit" whose object lives from WM_CREATE to
// WM_DESTROY, notifications reflected to the control's own object, owner drawing by reflection,
// bitmap buttons, control texts as CString and the classes the library registers.
#include <string>
#include <vector>

#include "afx_test_support.h"
#include "platform/afx/bitmap_button.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/resource.h"
#include "res/resources.h"

namespace {

// The dialog template, the message maps and the tests share these control ids; kDrawn and kPicture
// also choose which member object AutoLoad or SubclassDlgItem attaches.
enum : WORD { kNum = 463, kSpin = 464, kDrawn = 465, kPicture = 466 };

// As the numeric edit does: a class of its own over "edit", an object per window.
WNDPROC g_pfnEdit = nullptr;
// Counts NumEdit objects through their constructor and destructor, so a test can see that closing
// the window also deleted the object.
int g_nLiving = 0;
// Records which side handled a notification or a draw; SetUp empties it, so the counts belong to
// one test.
std::vector<std::string> g_controlsLog;

class NumEdit : public CEdit {
  public:
    NumEdit() { ++g_nLiving; }
    ~NumEdit() override { --g_nLiving; }

  protected:
    // A void handler under ON_CONTROL_REFLECT counts as having handled the notification, so
    // EN_CHANGE goes no further and the dialog's own ON_EN_CHANGE stays silent.
    void OnChange() { g_controlsLog.push_back("edit swallows EN_CHANGE"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NumEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, &NumEdit::OnChange)
END_MESSAGE_MAP()

LRESULT NumEditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The object is made by the window itself, so a template that only names the class gets one
    // without the dialog subclassing anything.
    if (msg == WM_CREATE) (new NumEdit)->SubclassWindow(hWnd);
    if (msg == WM_DESTROY)
        if (auto* pEdit = dynamic_cast<NumEdit*>(CWnd::FromHandlePermanent(hWnd))) {
            // The window is detached before the delete; a CWnd destroyed while still attached
            // would try to destroy its window, which is already going down here.
            pEdit->UnsubclassWindow();
            delete pEdit;
        }
    // WM_CREATE and WM_DESTROY are passed on too, since the edit sets up and frees its own state
    // in them.
    return CallWindowProcW(g_pfnEdit, hWnd, msg, wParam, lParam);
}

// Builds "testnum" from a copy of the system edit class. SetUp runs this for each test: the
// procedure is always read from WC_EDITW, not from "testnum", so g_pfnEdit cannot become
// NumEditProc and call itself, and registering the name again still succeeds.
void RegisterNumEdit() {
    WNDCLASSW wc{};
    ASSERT_TRUE(GetClassInfoW(nullptr, WC_EDITW, &wc));
    g_pfnEdit = wc.lpfnWndProc;
    wc.style |= CS_GLOBALCLASS;
    wc.lpfnWndProc = NumEditProc;
    wc.lpszClassName = u"testnum";
    ASSERT_TRUE(AfxRegisterClass(&wc));
}

class Spin : public CSpinButtonCtrl {
  protected:
    // A result of 0 lets the position change go ahead; nonzero would refuse it.
    void OnDelta(NMHDR* pNMHDR, LRESULT* pResult) {
        g_controlsLog.push_back("spin delta " + std::to_string(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Spin, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, &Spin::OnDelta)
END_MESSAGE_MAP()

class Drawn : public CButton {
  public:
    // Entries are compared whole, so "draw" and "draw pushed" are counted separately.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        g_controlsLog.push_back(std::string("draw") + ((lpDIS->itemState & ODS_SELECTED) ? " pushed" : ""));
        HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(lpDIS->hDC, &lpDIS->rcItem, b);
        DeleteObject(b);
    }
};

// "testnum" has to be registered before this template is used. The caption "IDB_TEST" is not shown
// text: it is the base name from which the bitmap button finds its pictures.
const ResDialogItem kControlsItems[] = {
    {u"testnum", u"", kNum, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 60, 12},
    {UPDOWN_CLASSW, u"", kSpin, WS_VISIBLE, 66, 4, 10, 12},
    {WC_BUTTONW, u"", kDrawn, WS_VISIBLE | BS_OWNERDRAW, 4, 20, 30, 14},
    {WC_BUTTONW, u"IDB_TEST", kPicture, WS_VISIBLE | BS_OWNERDRAW, 40, 20, 30, 14},
    {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 80, 4, 40, 14},
};
const ResDialog kControlsTemplate{0,           nullptr,        WS_POPUP | WS_CAPTION,    0, 0, 130, 40,
                                  u"controls", kControlsItems, std::size(kControlsItems)};

// The handlers for the edit, the spin control and owner drawing are traps: each logs a "dialog
// ..." entry that the tests expect to find zero times, because the control's object should have
// taken the message first.
class ControlsDialog : public CDialog {
  public:
    ControlsDialog() { InitModalIndirect(&kControlsTemplate); }
    Spin m_spin;
    Drawn m_drawn;
    CBitmapButton m_picture;
    BOOL m_bLoaded = FALSE;

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The controls already exist when OnInitDialog runs, so they can be attached by id. The
        // numeric edit is missing here because it attached its own object in WM_CREATE.
        m_spin.SubclassDlgItem(kSpin, this);
        m_drawn.SubclassDlgItem(kDrawn, this);
        m_bLoaded = m_picture.AutoLoad(kPicture, this);
        return TRUE;
    }
    void OnNumChange() { g_controlsLog.push_back("dialog EN_CHANGE"); }
    void OnSpinDelta(NMHDR*, LRESULT*) { g_controlsLog.push_back("dialog delta"); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT lpDIS) {
        g_controlsLog.push_back("dialog draws");
        CWnd::OnDrawItem(0, lpDIS);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
ON_EN_CHANGE(kNum, &ControlsDialog::OnNumChange)
ON_NOTIFY(UDN_DELTAPOS, kSpin, &ControlsDialog::OnSpinDelta)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

const char* const kRedRows[] = {"RR", "RR"};
const char* const kGreenRows[] = {"GG", "GG"};
// AutoLoad adds a suffix to the caption: IDB_TEST gives IDB_TESTU for the raised picture, red, and
// IDB_TESTD for the pressed one, green.
const ResBitmap kControlsBitmaps[] = {
    {0, u"IDB_TESTU", 2, 2, 32, kRedRows, nullptr},
    {0, u"IDB_TESTD", 2, 2, 32, kGreenRows, nullptr},
};

class AfxControls : public AfxTest {
  protected:
    void SetUp() override {
        AfxTest::SetUp();
        g_controlsLog.clear();
        RegisterNumEdit();
        SetResourceBitmaps(kControlsBitmaps, std::size(kControlsBitmaps));
    }
    void TearDown() override {
        // Brings back the resource tables that SetUp replaced, so later tests don't see these
        // bitmaps.
        TalLoadResources();
        AfxTest::TearDown();
    }
    static int Count(const std::string& entry) {
        return static_cast<int>(std::count(g_controlsLog.begin(), g_controlsLog.end(), entry));
    }
};

}  // namespace

TEST_F(AfxControls, SuperclassedEditLivesWithItsWindowAndKeepsItsNotifications) {
    DialogDriver driver;
    ControlsDialog dlg;
    int nLivingWhileOpen = 0;
    driver.Queue([&](HWND hDlg) {
        nLivingWhileOpen = g_nLiving;
        SetFocus(GetDlgItem(hDlg, kNum));
        DialogDriver::Type(u"12");
        // The check runs as a later step, once the typed characters have been handled. hDlg is
        // captured by value because the outer lambda's parameter is gone by then.
        Script({[&, hDlg] {
            CString text;
            CWnd::FromHandle(hDlg)->GetDlgItemText(kNum, text);
            EXPECT_EQ(text, u"12");
            DialogDriver::Key(VK_ESCAPE);
        }});
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nLivingWhileOpen, 1);
    EXPECT_EQ(g_nLiving, 0);
    // One EN_CHANGE for each of the two characters typed.
    EXPECT_EQ(Count("edit swallows EN_CHANGE"), 2);
    EXPECT_EQ(Count("dialog EN_CHANGE"), 0);
}

TEST_F(AfxControls, NotificationsAndDrawingReachTheControlsObjectFirst) {
    DialogDriver driver;
    ControlsDialog dlg;
    driver.Queue([&](HWND hDlg) {
        DialogDriver::Click(GetDlgItem(hDlg, kSpin));
        Script({[hDlg] {
            SendDlgItemMessageW(hDlg, kDrawn, BM_SETSTATE, TRUE, 0);
            DialogDriver::Key(VK_ESCAPE);
        }});
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The sum accepts either arrow, but just one step.
    EXPECT_EQ(Count("spin delta 1") + Count("spin delta -1"), 1);
    EXPECT_EQ(Count("dialog delta"), 0);
    // The buttons draw themselves; the dialog's own handler never sees their items.
    EXPECT_GE(Count("draw"), 1);
    // BM_SETSTATE causes the one drawing with ODS_SELECTED; plain drawings depend on how often the
    // window is painted, so they only have a lower bound.
    EXPECT_EQ(Count("draw pushed"), 1);
    EXPECT_EQ(Count("dialog draws"), 0);
}

TEST_F(AfxControls, BitmapButtonLoadsItsImagesByItsCaption) {
    DialogDriver driver;
    ControlsDialog dlg;
    COLORREF up = 0, down = 0;
    SIZE size{};
    driver.Queue([&](HWND hDlg) {
        HWND h = GetDlgItem(hDlg, kPicture);
        RECT r;
        GetWindowRect(h, &r);
        // AutoLoad shrinks the button to its picture, so the template's 30 by 14 units become 2 by
        // 2 pixels.
        size = SIZE{r.right - r.left, r.bottom - r.top};
        // Forces pending painting, so the pixel read next is the button's and not what lay there
        // before.
        UpdateWindow(hDlg);
        up = Pixel(r.left, r.top);
        SendMessageW(h, BM_SETSTATE, TRUE, 0);
        down = Pixel(r.left, r.top);
    });
    dlg.DoModal();
    EXPECT_TRUE(dlg.m_bLoaded);
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 2);
    EXPECT_EQ(up, RGB(255, 0, 0));
    EXPECT_EQ(down, RGB(0, 255, 0));
}

TEST_F(AfxControls, ListTextsComeWholeAsCString) {
    HWND hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), CWnd::FromHandle(hParent), 1));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 100, 100, 200), CWnd::FromHandle(hParent), 2));
    // Long enough that a short fixed buffer would cut it.
    std::u16string longText(1000, u'긴');
    combo.AddString(longText.c_str());
    list.AddString(longText.c_str());
    CString a, b;
    combo.GetLBText(0, a);
    list.GetText(0, b);
    EXPECT_EQ(a.GetLength(), 1000);
    EXPECT_EQ(b, a);
    // The list has one item, so index 5 is out of range; the 1000 characters left in the string
    // must be cleared.
    combo.GetLBText(5, a);
    EXPECT_TRUE(a.IsEmpty());
}

TEST_F(AfxControls, LibraryClassesAreRegisteredOnceAndSystemClassesCopied) {
    for (LPCWSTR name : {WC_BUTTONW, WC_EDITW, WC_STATICW, WC_LISTBOXW, WC_COMBOBOXW, WC_SCROLLBARW,
                         UPDOWN_CLASSW, PROGRESS_CLASSW, TRACKBAR_CLASSW, WC_TABCONTROLW}) {
        WNDCLASSW wc{};
        // Only the first four characters are narrowed for the failure message; the shortest name,
        // "Edit", has exactly four.
        EXPECT_TRUE(GetClassInfoW(nullptr, name, &wc)) << std::string(name, name + 4);
        EXPECT_NE(wc.lpfnWndProc, nullptr);
    }
    // The generated name depends on the style and brush: equal arguments share one class,
    // different ones get another.
    LPCWSTR a = AfxRegisterWndClass(CS_SAVEBITS, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    LPCWSTR b = AfxRegisterWndClass(CS_SAVEBITS, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    LPCWSTR c = AfxRegisterWndClass(0);
    EXPECT_EQ(std::u16string(a), std::u16string(b));
    EXPECT_NE(std::u16string(a), std::u16string(c));
    WNDCLASSW wc{};
    ASSERT_TRUE(GetClassInfoW(nullptr, a, &wc));
    EXPECT_EQ(wc.style, UINT(CS_SAVEBITS));
    // A class registered twice is no failure.
    wc.lpszClassName = u"testnum";
    // SetUp has already registered "testnum", so this is the repeated registration.
    EXPECT_TRUE(AfxRegisterClass(&wc));
}

namespace {

// A parent that takes the program's value notification (code NM_CLICK) from its control.
class ValueParent : public CWnd {
  public:
    HWND m_hFrom = nullptr;
    LONG_PTR m_lValue = 0;

  protected:
    void OnValue(NMHDR* pNMHDR, LRESULT* pResult) {
        m_hFrom = pNMHDR->hwndFrom;
        // The cast holds because the NMHDR is the first member of NMVALUE.
        m_lValue = reinterpret_cast<NMVALUE*>(pNMHDR)->lValue;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ValueParent, CWnd)
ON_NOTIFY(NM_CLICK, 7, &ValueParent::OnValue)
END_MESSAGE_MAP()

}  // namespace

TEST_F(AfxControls, ValueNotificationCarriesTheWholeHandleAndValue) {
    ValueParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    HWND child = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    // The value -144000 does not fit in 16 bits, so it would arrive changed if it were packed into
    // half of a message parameter.
    NMVALUE nm{{child, static_cast<UINT_PTR>(GetWindowLongW(child, GWL_ID)), NM_CLICK}, -144000};
    SendMessageW(parent.m_hWnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(parent.m_hFrom, child);
    EXPECT_EQ(parent.m_lValue, -144000);
}
