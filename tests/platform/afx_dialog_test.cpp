// The class library's dialogs: modal runs driven by scripts, modeless dialogs that delete
// themselves, data exchange that refuses a value, the focused control's PreTranslateMessage before
// the dialog manager, and reflected notifications.
#include <algorithm>
#include <string>
#include <vector>

#include "afx_test_support.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dlg_data.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"

namespace {

enum : WORD { kNumber = 463, kOther = 464 };

// Item order is the tab order: the number edit comes first and so gets the focus when the dialog
// starts, then kOther, OK and Cancel. BS_DEFPUSHBUTTON on IDOK is what makes Enter in an edit act
// as OK.
const ResDialogItem kDialogItems[] = {
    {WC_EDITW, u"", kNumber, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 4, 4, 60, 12},
    {WC_EDITW, u"", kOther, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 4, 20, 60, 12},
    {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 4, 40, 14},
    {WC_BUTTONW, u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 70, 20, 40, 14},
};
const ResDialog kDialogTemplate{0,
                                nullptr,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                0,
                                0,
                                120,
                                40,
                                u"대화 상자",
                                kDialogItems,
                                std::size(kDialogItems)};

// A control that keeps Tab for itself, as the program's combo boxes do.
class TabTaker : public CEdit {
  public:
    int m_nTabs = 0;
    // TRUE marks the message as consumed, so the dialog manager never sees this Tab and the focus
    // stays put. Everything else returns FALSE and goes on to the normal handling.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB) return FALSE;
        ++m_nTabs;
        return TRUE;
    }
};

class NumberDialog : public CDialog {
  public:
    NumberDialog() { InitModalIndirect(&kDialogTemplate); }
    int m_nValue = 5;
    TabTaker m_taker;
    std::vector<std::string> m_log;

  protected:
    // Runs in both directions: the initial UpdateData(FALSE) fills the edit from m_nValue, and OK
    // reads it back with UpdateData(TRUE). The range check must directly follow the DDX_Text of
    // its field, because a failure puts the focus on the control exchanged last. DDX_Control ties
    // m_taker to its edit on the first pass, before any key can reach it.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kOther, m_taker);
        DDX_Text(pDX, kNumber, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 1, 255);
    }
    // Logged before the base call, which performs the first data exchange.
    BOOL OnInitDialog() override {
        m_log.push_back("init");
        return CDialog::OnInitDialog();
    }
};

// Deletes itself when its window goes, as the program's modeless find dialog does.
class Modeless : public CDialog {
  public:
    explicit Modeless(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    ~Modeless() override { m_pLog->push_back("deleted"); }
    // DestroyWindow leads to PostNcDestroy, which deletes the object, yet the next line still
    // reads m_pLog. The handler therefore depends on the library holding back the deletion until
    // it has returned; the order of the two log entries shows whether it did.
    void OnCancel() override {
        DestroyWindow();
        m_pLog->push_back("cancel returns");
    }

  protected:
    // Because of this delete, an instance must come from new and must not be touched by its
    // creator once the window is destroyed.
    void PostNcDestroy() override { delete this; }
    std::vector<std::string>* m_pLog;
};

using AfxDialog = AfxTest;

}  // namespace

TEST_F(AfxDialog, ModalRunShowsTheValueAndTakesItBackOnEnter) {
    DialogDriver driver;
    NumberDialog dlg;
    // DoModal blocks until the dialog ends, so the input has to be queued before the call.
    driver.Queue([](HWND hDlg) {
        EXPECT_EQ(GetDlgItemInt(hDlg, kNumber, nullptr, TRUE), 5u);
        SetDlgItemInt(hDlg, kNumber, 42, TRUE);
        DialogDriver::Key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 42);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"init"}));
    // After the run neither the dialog nor its member control may keep a handle to a destroyed
    // window.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_taker.m_hWnd, nullptr);
    // Nothing to drive it: cancelled, the value untouched.
    NumberDialog idle;
    EXPECT_EQ(idle.DoModal(), IDCANCEL);
    EXPECT_EQ(idle.m_nValue, 5);
    // WM_QUIT cancels it too and stays for the application's loop.
    NumberDialog quit;
    driver.Queue([](HWND) { PostQuitMessage(3); });
    EXPECT_EQ(quit.DoModal(), IDCANCEL);
    MSG msg;
    // Besides checking that the quit message survived, PM_REMOVE takes it off the queue, so it
    // cannot end a later message loop.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(AfxDialog, TheFocusedControlSeesTabBeforeTheDialog) {
    DialogDriver driver;
    NumberDialog dlg;
    int nFocusAfterTab = 0;
    driver.Queue([&](HWND hDlg) {
        SetFocus(GetDlgItem(hDlg, kOther));
        DialogDriver::Key(VK_TAB);
        // The focus is read in a further step so that the Tab has gone through the dialog's
        // message loop first. Escape then ends the run with IDCANCEL.
        Script({[&] {
            nFocusAfterTab = GetDlgCtrlID(GetFocus());
            DialogDriver::Key(VK_ESCAPE);
        }});
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_taker.m_nTabs, 1);
    // Had the dialog manager handled the Tab, the focus would be on the next tab stop, IDOK.
    EXPECT_EQ(nFocusAfterTab, kOther);
}

TEST_F(AfxDialog, RefusedValueShowsABoxFocusesTheEditAndKeepsTheDialog) {
    MessageBoxRecorder boxes;
    DialogDriver driver;
    NumberDialog dlg;
    bool bOpen = false;
    DWORD dwSel = 0;
    int nFocus = 0;
    driver.Queue([&](HWND hDlg) {
        SetDlgItemTextW(hDlg, kNumber, u"300");
        // Moves the focus away from the number edit, so finding it there later proves that the
        // refusal put it back.
        SetFocus(GetDlgItem(hDlg, kOther));
        DialogDriver::Key(VK_RETURN);
        Script({[&, hDlg] {
            bOpen = IsWindowVisible(hDlg);
            nFocus = GetDlgCtrlID(GetFocus());
            // EM_GETSEL packs the selection start into the low word and the end into the high
            // word. A refused field is selected whole, so the three characters of "300" give
            // MAKELONG(0, 3).
            dwSel = static_cast<DWORD>(SendDlgItemMessageW(hDlg, kNumber, EM_GETSEL, 0, 0));
            SetDlgItemTextW(hDlg, kNumber, u"abc");
            DialogDriver::Key(VK_RETURN);
        }});
    });
    // The second Enter is refused as well and no script is left after it, so the run ends as
    // cancelled, like the idle dialog in the first test.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(nFocus, kNumber);
    EXPECT_EQ(dwSel, DWORD(MAKELONG(0, 3)));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"1에서 255 사이의 정수를 입력하십시오.");
    EXPECT_EQ(boxes.Boxes()[1].text, u"정수를 입력하십시오.");
    // Exchanged before it was checked, as the library does; the text that is no number is not.
    EXPECT_EQ(dlg.m_nValue, 300);
}

TEST_F(AfxDialog, ModelessDialogIsDeletedAfterItsOwnHandlerReturns) {
    std::vector<std::string> log;
    auto* pDlg = new Modeless(&log);
    // The template has no WS_VISIBLE, so the window is created hidden and needs the ShowWindow
    // below.
    ASSERT_TRUE(pDlg->CreateIndirect(&kDialogTemplate));
    // The handle is copied now because pDlg dangles once the dialog has deleted itself; afterwards
    // only hDlg and the log may be used.
    HWND hDlg = pDlg->m_hWnd;
    ShowWindow(hDlg, SW_SHOW);
    SetFocus(GetDlgItem(hDlg, kNumber));
    // Its keys come through the application's walk: Escape is Cancel.
    DialogDriver::Key(VK_ESCAPE);
    MSG msg;
    // PeekMessageW returns FALSE on an empty queue, so the loop drains what is pending and stops
    // without a WM_QUIT.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // With no window to stop at, the walk offers the message to the focused control and then
        // to each parent in turn. A message taken on the way must not be dispatched again.
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_EQ(log, (std::vector<std::string>{"cancel returns", "deleted"}));
}

TEST_F(AfxDialog, CenteredOnItsOwnerAndKeptOnTheScreen) {
    HWND hOwner = Make(WS_POPUP | WS_VISIBLE, 200, 100, 100, 100);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kDialogTemplate, CWnd::FromHandle(hOwner)));
    RECT r;
    dlg.CenterWindow();
    dlg.GetWindowRect(&r);
    // Centred on the owner's centre (250, 150), then pushed back onto the 320 x 240 screen.
    LONG w = r.right - r.left, h = r.bottom - r.top;
    // The upper limit is the screen size less the dialog size. Were the dialog 180 wide, centring
    // would give 250 - 90 = 160, and the limit 320 - 180 = 140 would win. std::clamp needs the
    // lower bound not to exceed the upper, so the dialog has to fit on the screen.
    EXPECT_EQ(r.left, std::clamp<LONG>(250 - w / 2, 0, 320 - w));
    EXPECT_EQ(r.top, std::clamp<LONG>(150 - h / 2, 0, 240 - h));
    // This dialog lives on the stack and does not delete itself, so its window is destroyed before
    // the object goes out of scope.
    dlg.DestroyWindow();
}
