/*
 * Exercises objects that exist once per process: the clipboard owner's window procedure with its
 * internal clip, the registered control classes, the modal about box and the factory for TLBasic
 * objects. The clipboard tests share a fixture that subclasses a hidden window, fills the
 * clipboard through Copy and then reads or empties it. Requests go first to the clipboard
 * procedure and, where it passes them on, to OwnerProc, which logs them. Copy clears that log
 * last, so Count sees only what a test causes afterwards. The remaining tests set up a host of
 * their own or need none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "platform/afx/wnd.h"
#include "platform/win/clipboard.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/global_memory.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"
#include "shell/basic_automation.h"
#include "shell/clipboard_owner.h"
#include "ui/dlg_about.h"
#include "ui/register_controls.h"

namespace {

// Messages that reached the owner window's own procedure, behind the clipboard procedure.
std::vector<UINT>* g_pOwnerLog = nullptr;

// Logs the three messages the tests count and gives every message default handling. The null check
// lets the window class outlive a fixture, since the log pointer is set only between SetUp and
// TearDown.
LRESULT OwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_pOwnerLog &&
        (message == WM_RENDERFORMAT || message == WM_DESTROYCLIPBOARD || message == WM_DESTROY))
        g_pOwnerLog->push_back(message);
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

class ClipboardOwner : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterClipboardFormats();
        g_pOwnerLog = &m_log;
        m_hOwner = MakeOwner();
        // From here the window's procedure is the clipboard one, and OwnerProc is kept in
        // g_pfnClipOwnerProc as the next in line.
        SubclassClipboardOwner(m_hOwner);
        ASSERT_EQ(g_pfnClipOwnerProc, &OwnerProc);
    }
    void TearDown() override {
        // A test may already have destroyed the owner. The window goes before the log pointer is
        // cleared, because its WM_DESTROY still reaches OwnerProc, and the pointer must be null
        // before m_log dies with the fixture.
        if (IsWindow(m_hOwner)) DestroyWindow(m_hOwner);
        g_pOwnerLog = nullptr;
        delete g_pInternalClip;
        g_pInternalClip = nullptr;
    }

    static HWND MakeOwner() {
        static constexpr LPCWSTR kClass = u"ProcObjectsOwner";
        WNDCLASSW wc{};
        // The class stays registered for the life of the process, so later fixtures and a second
        // owner within one test reuse it instead of registering the same name twice.
        if (!GetClassInfoW(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = OwnerProc;
            wc.lpszClassName = kClass;
            RegisterClassW(&wc);
        }
        return CreateWindowExW(0, kClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }

    // What the copy command leaves: every format announced for delayed rendering, then the clip.
    void Copy(BYTE nKind) {
        // A failed ASSERT here returns from Copy only; the calling test goes on.
        ASSERT_TRUE(OpenClipboard(m_hOwner));
        // Emptying makes m_hOwner the clipboard owner, the window that render requests are sent
        // to. It also tells the previous owner, whose procedure deletes the current clip, so the
        // new clip must be made after this call.
        ASSERT_TRUE(EmptyClipboard());
        // A null handle promises the format without data; the data is asked for with
        // WM_RENDERFORMAT when someone reads it.
        for (UINT nFormat : {UINT(g_cfTalData), UINT(CF_TEXT), UINT(CF_UNICODETEXT), UINT(CF_OEMTEXT),
                             UINT(CF_BITMAP), UINT(CF_DIB)})
            SetClipboardData(nFormat, nullptr);
        CloseClipboard();
        delete g_pInternalClip;
        g_pInternalClip = nullptr;
        // Kind 0 leaves the formats announced with no clip behind them.
        if (nKind) {
            g_pInternalClip = new TLClipData;
            g_pInternalClip->m_nKind = nKind;
            // A text clip holds 가 (KS 0xB0A1), a and a paragraph end.
            if (nKind == CLIP_TEXT || nKind == CLIP_COLUMN_TEXT) {
                TLLine* line = new TLLine;
                // Code 10 is the paragraph end and is rendered as \r\n, so these three nodes
                // become the five bytes B0 A1 61 0D 0A in CF_TEXT.
                for (DWORD code : {0xB0A1u, DWORD('a'), 10u})
                    line->EnsureNodes()->Add(TLCharNode{0, 0, 0, code});
                g_pInternalClip->m_pLines = new TLLineList;
                g_pInternalClip->m_pLines->AddTail(line);
            }
        }
        // Drops the WM_DESTROYCLIPBOARD that emptying sends when the owner already held the
        // clipboard from an earlier Copy.
        m_log.clear();
    }

    int Count(UINT message) const {
        int n = 0;
        for (UINT m : m_log) n += m == message;
        return n;
    }

    // Declared first, so the host exists before SetUp makes the window and is destroyed after the
    // other members.
    ScopedHost m_host{640, 480};
    HWND m_hOwner = nullptr;
    std::vector<UINT> m_log;
};

}  // namespace

TEST_F(ClipboardOwner, FormatsAreRegisteredOnceUnderTheirNames) {
    ASSERT_NE(g_cfTalData, 0);
    ASSERT_NE(g_cfObjectDescriptor, 0);
    const WORD cfTal = g_cfTalData;
    const WORD cfDescriptor = g_cfObjectDescriptor;
    // SetUp has registered the formats already; a second call must give the same identifiers.
    RegisterClipboardFormats();
    EXPECT_EQ(g_cfTalData, cfTal);
    EXPECT_EQ(g_cfObjectDescriptor, cfDescriptor);
    WCHAR szName[64] = {};
    GetClipboardFormatNameW(cfTal, szName, 64);
    EXPECT_EQ(std::u16string(szName), u"텔비나루 데이터");
    GetClipboardFormatNameW(cfDescriptor, szName, 64);
    EXPECT_EQ(std::u16string(szName), u"Object Descriptor");
}

// Tells three outcomes apart: data is rendered and the request stops there, the request is passed
// on to OwnerProc without data, or it is taken and yields nothing. For example, kind 2 renders
// CF_TEXT, passes CF_OEMTEXT on, and takes g_cfTalData without giving data. With no clip, even
// g_cfTalData is passed on.
TEST_F(ClipboardOwner, DelayedRenderingGivesTextOnlyForTextClips) {
    struct Case {
        BYTE kind;  // 0: no internal clip
        UINT format;
        bool bData;    // the request finds data
        bool bPassed;  // the owner's own procedure saw the request
    };
    const Case kCases[] = {
        {2, CF_TEXT, true, false},        {3, CF_TEXT, true, false},      {2, CF_UNICODETEXT, true, false},
        {3, CF_UNICODETEXT, true, false}, {1, CF_TEXT, false, true},      {1, CF_UNICODETEXT, false, true},
        {2, CF_OEMTEXT, false, true},     {1, g_cfTalData, false, false}, {2, g_cfTalData, false, false},
        {1, CF_BITMAP, false, false},     {1, CF_DIB, false, false},      {0, CF_TEXT, false, true},
        {0, g_cfTalData, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " format " << c.format);
        Copy(c.kind);
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Reading a promised format sends WM_RENDERFORMAT to the owner and waits for it, so the
        // log is complete when this returns.
        HANDLE hData = GetClipboardData(c.format);
        EXPECT_EQ(hData != nullptr, c.bData);
        EXPECT_EQ(Count(WM_RENDERFORMAT), c.bPassed ? 1 : 0);
        if (hData && c.format == CF_TEXT) {
            // The literal is split because a hex escape takes every hex digit that follows:
            // "\xA1a" would be read as one escape.
            EXPECT_STREQ(static_cast<const char*>(GlobalLock(hData)),
                         "\xB0\xA1"
                         "a\r\n");
            GlobalUnlock(hData);
        }
        if (hData && c.format == CF_UNICODETEXT) {
            EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(GlobalLock(hData))), u"가a\r\n");
            GlobalUnlock(hData);
        }
        CloseClipboard();
        // Rendering leaves the clip in place.
        EXPECT_EQ(g_pInternalClip != nullptr, c.kind != 0);
    }
}

TEST_F(ClipboardOwner, EmptyingTheClipboardAnywhereDeletesTheClip) {
    // The program's next copy.
    Copy(1);
    ASSERT_TRUE(OpenClipboard(m_hOwner));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(g_pInternalClip, nullptr);
    // The count shows that the message is also forwarded to OwnerProc after the clip is deleted,
    // not swallowed.
    EXPECT_EQ(Count(WM_DESTROYCLIPBOARD), 1);

    // Another window's copy.
    Copy(2);
    HWND hOther = ScopedHost::PlainWindow(10, 10);
    ASSERT_TRUE(OpenClipboard(hOther));
    // The old owner is told before ownership moves to hOther, so its clip goes although it did
    // nothing itself.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(g_pInternalClip, nullptr);
    EXPECT_EQ(Count(WM_DESTROYCLIPBOARD), 1);

    // Another program: text copied on the desktop.
    Copy(3);
    HostGet().SetClipboardText(u"바깥");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(g_pInternalClip, nullptr);
    EXPECT_EQ(Count(WM_DESTROYCLIPBOARD), 1);
}

TEST_F(ClipboardOwner, DestroyingTheOwnerPutsItsProcedureBack) {
    // The clipboard procedure must let WM_DESTROY through to OwnerProc and also clear the saved
    // pointer, or the next owner could not be subclassed afresh.
    DestroyWindow(m_hOwner);
    EXPECT_EQ(Count(WM_DESTROY), 1);
    EXPECT_EQ(g_pfnClipOwnerProc, nullptr);
    // A new owner window (a second start) is subclassed afresh.
    m_hOwner = MakeOwner();
    SubclassClipboardOwner(m_hOwner);
    EXPECT_EQ(g_pfnClipOwnerProc, &OwnerProc);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hOwner, GWLP_WNDPROC)), &RenderClipboardFormat);
}

TEST(ControlClasses, StartUpRegistersEveryClassOnItsSystemClass) {
    ScopedHost host(640, 480);
    struct Case {
        LPCWSTR name;
        LPCWSTR base;
    };
    const Case kCases[] = {
        {u"talfontcombo", WC_COMBOBOXW}, {u"talfontsize", WC_COMBOBOXW}, {u"talcolor", WC_BUTTONW},
        {u"talpattern", WC_BUTTONW},     {u"talarrow", WC_BUTTONW},      {u"tallinewidth", WC_BUTTONW},
        {u"tallinestyle", WC_BUTTONW},   {u"talshadow", WC_BUTTONW},     {u"talnum", WC_EDITW},
    };
    TLScreenInfo info;
    // Setting the instance registers the control classes, which is why the direct call after it is
    // the second one.
    info.SetInstance(nullptr);
    RegisterTalControls(nullptr);  // again: the classes stay as they are
    HWND hParent = ScopedHost::PlainWindow(200, 100);
    for (const Case& c : kCases) {
        // Narrows the UTF-16 name character by character, which is lossless because the names are
        // ASCII.
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        WNDCLASSW wc{}, base{};
        ASSERT_TRUE(GetClassInfoW(nullptr, c.name, &wc));
        ASSERT_TRUE(GetClassInfoW(nullptr, c.base, &base));
        // Each class has a procedure of its own in front of its system class's, for every process.
        EXPECT_NE(wc.lpfnWndProc, base.lpfnWndProc);
        EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
        HWND hCtl = CreateWindowExW(0, c.name, u"12", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, hParent, nullptr,
                                    nullptr, nullptr);
        EXPECT_NE(hCtl, nullptr);
        // Each window gets its control object.
        EXPECT_NE(CWnd::FromHandlePermanent(hCtl), nullptr);
    }
    // A numeric field takes text as an edit does.
    HWND hNum =
        CreateWindowExW(0, u"talnum", u"", WS_CHILD, 0, 0, 80, 20, hParent, nullptr, nullptr, nullptr);
    SetWindowTextW(hNum, u"3.5 cm");
    WCHAR szText[32] = {};
    GetWindowTextW(hNum, szText, 32);
    EXPECT_EQ(std::u16string(szText), u"3.5 cm");
    // "3.5 cm" has six characters. The answer to an edit message shows that unhandled messages
    // reach the system edit procedure.
    EXPECT_EQ(SendMessageW(hNum, EM_LINELENGTH, 0, 0), 6);
}

TEST(AboutBox, OpensModallyAndOkCloses) {
    ScopedHost host(640, 480);
    DialogDriver driver;
    std::u16string strName;
    // Queued before DoModal, which does not return until the dialog closes. The callback reads the
    // name before it clicks OK, while the controls still exist.
    driver.Queue([&](HWND hDlg) {
        WCHAR szText[64] = {};
        GetDlgItemTextW(hDlg, IDC_ABOUT_NAME, szText, 64);
        strName = szText;
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    TLDlgAbout dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ(strName, u"텔비 워드 CE");
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(BasicAutomation, FactoryExistsUnregisteredAndObjectsHoldTheApplication) {
    const CLSID& clsid = g_BasicFactory.GetClassID();
    EXPECT_EQ(clsid.Data1, 0x0694E141u);
    EXPECT_EQ(clsid.Data2, 0x0D41);
    EXPECT_EQ(clsid.Data3, 0x11D0);
    const BYTE kTail[8] = {0x8B, 0x4A, 0x00, 0x00, 0xF0, 0x61, 0x04, 0x74};
    EXPECT_EQ(std::memcmp(clsid.Data4, kTail, 8), 0);
    EXPECT_EQ(std::u16string(g_BasicFactory.GetProgID()), u"Tal.Basic");
    EXPECT_FALSE(g_BasicFactory.IsMultiInstance());
    EXPECT_FALSE(g_BasicFactory.IsRegistered());

    // Compared with a starting count, not zero, so locks held elsewhere in the process do not
    // matter. Creating an object adds one lock and deleting it gives that one back.
    const LONG nLocks = AfxOleGetLockCount();
    CCmdTarget* pObject = g_BasicFactory.CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(TLBasic)));
    EXPECT_EQ(AfxOleGetLockCount(), nLocks + 1);
    delete pObject;
    EXPECT_EQ(AfxOleGetLockCount(), nLocks);
}
