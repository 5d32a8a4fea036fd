#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/afx/common_dialogs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/file_dialog.h"
#include "platform/win/registry.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"

namespace {

const WCHAR kFilter[] = u"텔비 워드 (*.zod)\0*.zod\0텍스트 문서 (*.txt)\0*.txt\0모든 문서 (*.*)\0*.*\0";

class FileDialogs : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::string strTemplate = (std::filesystem::temp_directory_path() / "talfiledlg-XXXXXX").string();
        m_strRoot = mkdtemp(strTemplate.data());
        SetUserDataDir(m_strRoot + "/data");
        std::filesystem::create_directories(m_strRoot + "/data");
        std::filesystem::create_directories(m_strRoot + "/docs");
        SetUserDocumentsDir(m_strRoot + "/docs");
        SetFileDialogLastFolder(u"");
        m_docs = Utf8ToUtf16(m_strRoot + "/docs");
    }
    void TearDown() override {
        SetFileDialogLastFolder(u"");
        SetUserDocumentsDir("");
        SetUserDataDir("");
        std::filesystem::remove_all(m_strRoot);
        DialogTest::TearDown();
    }

    // A file (its folders made as needed) under the documents folder.
    void Touch(const std::string& name) {
        std::filesystem::path path = m_strRoot + "/docs/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    OPENFILENAMEW Ofn(DWORD nFilterIndex, DWORD flags, DWORD nMaxFile = MAX_PATH) {
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof(ofn);
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = nFilterIndex;
        ofn.lpstrFile = m_szFile;
        ofn.nMaxFile = nMaxFile;
        ofn.lpstrDefExt = u".zod";
        ofn.Flags = flags;
        return ofn;
    }

    std::string m_strRoot;
    std::u16string m_docs;
    WCHAR m_szFile[MAX_PATH]{};
};

constexpr DWORD kSave =
    OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr DWORD kOpen = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

// The chosen type comes back; a name without an extension gets the type's (or the default one).
TEST_F(FileDialogs, TypesAndExtensions) {
    Touch("plain");
    struct Case {
        bool bSave;
        DWORD nIndexIn;
        std::u16string name;
        DWORD nIndexAnswer;
        std::u16string path;  // relative to the documents folder
        DWORD nIndexOut;
    } cases[] = {
        {true, 2, u"x", 0, u"x.txt", 2},      {true, 2, u"x", 1, u"x.zod", 1},
        {true, 3, u"x", 0, u"x.zod", 3},      {true, 1, u"x.abc", 0, u"x.abc", 1},
        {false, 3, u"plain", 0, u"plain", 3},  // opening takes an existing name as typed
    };
    for (const Case& c : cases) {
        FileDialogRecorder rec;
        rec.QueueAnswer(c.name, c.nIndexAnswer);
        OPENFILENAMEW ofn = Ofn(c.nIndexIn, c.bSave ? kSave : kOpen);
        ASSERT_TRUE(c.bSave ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)) << Utf16ToUtf8(c.name);
        EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/" + c.path);
        EXPECT_EQ(ofn.nFilterIndex, c.nIndexOut);
        EXPECT_EQ(std::u16string(m_szFile + ofn.nFileOffset), c.path);
        ASSERT_EQ(rec.Requests().size(), 1u);
        const FileDialogRequest& r = rec.Requests()[0];
        EXPECT_EQ(r.nFilterIndex, c.nIndexIn);
        EXPECT_EQ(r.strFolder, m_docs);
        EXPECT_EQ(r.strDefExt, u"zod");
        ASSERT_EQ(r.filters.size(), 3u);
        EXPECT_EQ(r.filters[1].first, u"텍스트 문서 (*.txt)");
        EXPECT_EQ(r.filters[1].second, u"*.txt");
    }
}

// Saving over a file asks first; "No" keeps the dialog, which then takes the next name.
TEST_F(FileDialogs, OverwriteAsks) {
    Touch("x.zod");
    MessageBoxRecorder boxes;
    boxes.QueueResult(IDNO);
    FileDialogRecorder rec;
    rec.QueueAnswer(u"x");
    rec.QueueAnswer(u"y");
    OPENFILENAMEW ofn = Ofn(1, kSave);
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/y.zod");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"x.zod"), std::u16string::npos);
    EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    // "Yes" replaces it.
    boxes.QueueResult(IDYES);
    rec.QueueAnswer(u"x");
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/x.zod");
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

// Failures: a path longer than the buffer, a file that must exist, Cancel.
TEST_F(FileDialogs, RefusalsAndFailures) {
    MessageBoxRecorder boxes;
    FileDialogRecorder rec;
    rec.QueueAnswer(u"x");
    OPENFILENAMEW small = Ofn(1, kSave, 8);
    EXPECT_FALSE(GetSaveFileNameW(&small));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    EXPECT_EQ(size_t(m_szFile[0]), (m_docs + u"/x.zod").size() + 1);

    rec.QueueAnswer(u"missing");
    rec.QueueCancel();
    OPENFILENAMEW open = Ofn(1, kOpen);
    m_szFile[0] = 0;
    EXPECT_FALSE(GetOpenFileNameW(&open));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"missing.zod"), std::u16string::npos);

    OPENFILENAMEW bad = Ofn(1, kOpen);
    bad.lStructSize = 4;
    EXPECT_FALSE(GetOpenFileNameW(&bad));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

// The class library's dialog: '|' separates the filter's parts; the initial name's folder is
// where the dialog starts.
TEST_F(FileDialogs, ClassLibraryDialog) {
    std::filesystem::create_directories(m_strRoot + "/docs/sub");
    FileDialogRecorder rec;
    rec.QueueAnswer(u"x", 1);
    CFileDialog dlg(FALSE, u".zod", (m_docs + u"/sub/문서1").c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    u"텔비 워드 (*.zod)|*.zod|텍스트 문서 (*.txt)|*.txt||");
    dlg.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::u16string(dlg.GetPathName()), m_docs + u"/sub/x.zod");
    EXPECT_EQ(std::u16string(dlg.GetFileName()), u"x.zod");
    EXPECT_EQ(std::u16string(dlg.GetFileExt()), u"zod");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    ASSERT_EQ(rec.Requests().size(), 1u);
    EXPECT_EQ(rec.Requests()[0].strFolder, m_docs + u"/sub");
    EXPECT_EQ(rec.Requests()[0].strFileName, u"문서1");
    EXPECT_EQ(rec.Requests()[0].filters.size(), 2u);
}

std::vector<std::u16string> ListItems(HWND list) {
    std::vector<std::u16string> items;
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        WCHAR buf[64] = {};
        SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
        items.push_back(buf);
    }
    return items;
}

// The dialog on the screen lists the folders and the files of the type, ignoring case; the type
// can be changed; Enter takes the name typed.
TEST_F(FileDialogs, WindowListsAndAccepts) {
    for (const char* name : {"b.zod", "A.ZOD", "c.txt", ".hidden.zod"}) Touch(name);
    std::filesystem::create_directories(m_strRoot + "/docs/sub");
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    DialogDriver driver;
    std::vector<std::u16string> zod, txt;
    driver.Queue([&](HWND hDlg) {
        HWND list = GetDlgItem(hDlg, 1001);
        zod = ListItems(list);
        SendDlgItemMessageW(hDlg, 1003, CB_SETCURSEL, 1, 0);
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(1003, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDlg, 1003)));
        txt = ListItems(list);
        SetDlgItemTextW(hDlg, 1002, u"x");
        SetFocus(GetDlgItem(hDlg, 1002));
        DialogDriver::Key(VK_RETURN);
    });
    OPENFILENAMEW ofn = Ofn(1, kSave);
    ofn.hwndOwner = owner;
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ(zod, (std::vector<std::u16string>{u"[..]", u"[sub]", u"A.ZOD", u"b.zod"}));
    EXPECT_EQ(txt, (std::vector<std::u16string>{u"[..]", u"[sub]", u"c.txt"}));
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/x.txt");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_TRUE(IsWindowEnabled(owner));

    // A folder's name goes into it; Cancel gives nothing.
    driver.Queue([&](HWND hDlg) {
        SetDlgItemTextW(hDlg, 1002, u"sub");
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        PumpMessages();
        WCHAR folder[MAX_PATH] = {};
        GetDlgItemTextW(hDlg, 1000, folder, MAX_PATH);
        EXPECT_EQ(std::u16string(folder), m_docs + u"/sub");
        EXPECT_EQ(ListItems(GetDlgItem(hDlg, 1001)), std::vector<std::u16string>{u"[..]"});
        DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
    });
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // Headless with nothing to answer it, the dialog ends as cancelled.
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
}

// Nine rows do not fit the list: it shows its bar, and the wheel over it scrolls it while the name
// box keeps the focus.
TEST_F(FileDialogs, ListOfMoreFilesThanItShowsHasItsBarAndTakesTheWheel) {
    for (int i = 1; i <= 8; ++i) Touch("f" + std::to_string(i) + ".zod");
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    DialogDriver driver;
    bool bar = false, focusKept = false;
    LRESULT top = -1;
    driver.Queue([&](HWND hDlg) {
        HWND list = GetDlgItem(hDlg, 1001);
        bar = (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
        RECT r;
        GetWindowRect(list, &r);
        InputMouseWheel(-WHEEL_DELTA, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Pump(hDlg);
        top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        focusKept = GetFocus() == GetDlgItem(hDlg, 1002);
        DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
    });
    OPENFILENAMEW ofn = Ofn(1, kOpen);
    ofn.hwndOwner = owner;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_TRUE(bar);
    EXPECT_EQ(top, 3);
    EXPECT_TRUE(focusKept);
}

// The name box takes the desktop's editing keys: Ctrl+A over the offered name, then a new one,
// saves under the new name alone.
TEST_F(FileDialogs, CtrlAInTheNameBoxReplacesTheOfferedName) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    DialogDriver driver;
    driver.Queue([&](HWND hDlg) {
        ASSERT_EQ(GetFocus(), GetDlgItem(hDlg, 1002));
        InputKey(VK_CONTROL, TRUE);
        Key(hDlg, 'A');
        InputKey(VK_CONTROL, FALSE);
        Type(hDlg, u"new");
        DialogDriver::Key(VK_RETURN);
    });
    OPENFILENAMEW ofn = Ofn(1, kSave);
    ofn.hwndOwner = owner;
    const std::u16string offered = m_docs + u"/문서1";
    std::copy(offered.begin(), offered.end() + 1, m_szFile);
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/new.zod");
}

// Given no folder, a dialog starts where the last OK left the user, else in the documents folder;
// never in the program's data folder, even when that is the last one used.
TEST_F(FileDialogs, StartsInTheLastFolderElseTheDocuments) {
    const std::u16string data = Utf8ToUtf16(m_strRoot + "/data");
    std::filesystem::create_directories(m_strRoot + "/docs/old");
    struct Case {
        std::u16string last;
        std::u16string expected;
    } cases[] = {
        {u"", m_docs},
        {m_docs + u"/old", m_docs + u"/old"},
        {m_docs + u"/gone", m_docs},
        {data, m_docs},
        {data + u"/sub", m_docs},
    };
    std::filesystem::create_directories(m_strRoot + "/data/sub");
    for (const Case& c : cases) {
        SetFileDialogLastFolder(c.last);
        FileDialogRecorder rec;
        rec.QueueCancel();
        OPENFILENAMEW ofn = Ofn(1, kOpen);
        m_szFile[0] = 0;
        EXPECT_FALSE(GetOpenFileNameW(&ofn));
        ASSERT_EQ(rec.Requests().size(), 1u);
        EXPECT_EQ(rec.Requests()[0].strFolder, c.expected) << Utf16ToUtf8(c.last);
    }

    // OK keeps the chosen file's folder for the next dialog, also after a restart.
    SetFileDialogLastFolder(u"");
    Touch("old/a.zod");
    FileDialogRecorder rec;
    rec.QueueAnswer(u"old/a");
    OPENFILENAMEW ofn = Ofn(1, kOpen);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/old/a.zod");
    RegReloadStore();
    EXPECT_EQ(GetFileDialogLastFolder(), m_docs + u"/old");
    rec.QueueCancel();
    m_szFile[0] = 0;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(rec.Requests().back().strFolder, m_docs + u"/old");
}

// The documents folder: the variable, else the user-dirs file's line, else home when neither
// names a folder that exists.
TEST_F(FileDialogs, DocumentsFolderFromTheEnvironment) {
    SetUserDocumentsDir("");
    const std::string home = m_strRoot + "/home";
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/문서");
    std::filesystem::create_directories(m_strRoot + "/elsewhere");
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by a tool\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    << "XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n";
    struct Case {
        std::string env;
        std::string expected;
    } cases[] = {
        {"", home + "/문서"},
        {m_strRoot + "/elsewhere/", m_strRoot + "/elsewhere"},
        {m_strRoot + "/missing", home},
    };
    const char* oldHome = getenv("HOME");
    const char* oldDocs = getenv("XDG_DOCUMENTS_DIR");
    const char* oldConfig = getenv("XDG_CONFIG_HOME");
    std::string savedHome = oldHome ? oldHome : "", savedDocs = oldDocs ? oldDocs : "";
    std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    for (const Case& c : cases) {
        setenv("XDG_DOCUMENTS_DIR", c.env.c_str(), 1);
        EXPECT_EQ(GetUserDocumentsDir(), c.expected) << c.env;
    }
    // A line that is not in the file's form is passed over.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"rel/문서\"\n";
    setenv("XDG_DOCUMENTS_DIR", "", 1);
    EXPECT_EQ(GetUserDocumentsDir(), home);
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", savedDocs.c_str(), 1);
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

// Browsing with the keys: Down and Enter open a folder, ".." goes back up, the folder is shown
// above the list, and a name typed with a folder part gives the whole path. The dialog starts in
// the folder of the name it is given (the document's).
TEST_F(FileDialogs, WindowBrowsesWithTheKeys) {
    for (const char* name : {"a.zod", "b.zod", "c.txt", "alpha/d.zod", "beta/e.zod"}) Touch(name);
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    DialogDriver driver;
    std::vector<std::u16string> top, alpha;
    std::u16string inAlpha, backUp, tapped;
    driver.Queue([&](HWND hDlg) {
        top = ListItems(GetDlgItem(hDlg, 1001));
        Key(hDlg, VK_TAB, true);  // from the name to the list
        Key(hDlg, VK_DOWN);
        Key(hDlg, VK_DOWN);
        Key(hDlg, VK_RETURN);
        inAlpha = Text(GetDlgItem(hDlg, 1000));
        alpha = ListItems(GetDlgItem(hDlg, 1001));
        Key(hDlg, VK_DOWN);
        Key(hDlg, VK_RETURN);
        backUp = Text(GetDlgItem(hDlg, 1000));
        // A double tap on "[alpha]" opens it too; "[..]" in the list comes back.
        HWND list = GetDlgItem(hDlg, 1001);
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        POINT p{item.left + 4, (item.top + item.bottom) / 2};
        ClientToScreen(list, &p);
        for (int i = 0; i < 2; ++i) {
            InputMouseButton(VK_LBUTTON, TRUE, p.x, p.y);
            InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y);
        }
        Pump(hDlg);
        tapped = Text(GetDlgItem(hDlg, 1000));
        Key(hDlg, VK_DOWN);
        Key(hDlg, VK_RETURN);
        Key(hDlg, VK_TAB);  // to the name
        Type(hDlg, u"beta/e");
        DialogDriver::Key(VK_RETURN);
    });
    OPENFILENAMEW ofn = Ofn(1, kOpen);
    ofn.hwndOwner = owner;
    std::u16string start = m_docs + u"/a.zod";
    std::copy(start.begin(), start.end() + 1, m_szFile);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(top, (std::vector<std::u16string>{u"[..]", u"[alpha]", u"[beta]", u"a.zod", u"b.zod"}));
    EXPECT_EQ(inAlpha, m_docs + u"/alpha");
    EXPECT_EQ(alpha, (std::vector<std::u16string>{u"[..]", u"d.zod"}));
    EXPECT_EQ(backUp, m_docs);
    EXPECT_EQ(tapped, m_docs + u"/alpha");
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/beta/e.zod");

    // Saving starts where the open was left. A folder name typed with ".." climbs and leaves the
    // field empty; a folder opened from the list keeps the name typed, which OK then saves there.
    std::u16string started, climbed, nameAfterClimb, inBeta;
    driver.Queue([&](HWND hDlg) {
        started = Text(GetDlgItem(hDlg, 1000));
        SetDlgItemTextW(hDlg, 1002, u"../beta/../alpha/./");
        Key(hDlg, VK_RETURN);
        climbed = Text(GetDlgItem(hDlg, 1000));
        nameAfterClimb = Text(GetDlgItem(hDlg, 1002));
        Type(hDlg, u"보고서");
        Key(hDlg, VK_TAB, true);
        Key(hDlg, VK_DOWN);  // ".."
        Key(hDlg, VK_RETURN);
        for (int i = 0; i < 3; ++i) Key(hDlg, VK_DOWN);  // "[..]", "[alpha]", "[beta]"
        Key(hDlg, VK_RETURN);
        inBeta = Text(GetDlgItem(hDlg, 1000));
        Key(hDlg, VK_TAB);
        DialogDriver::Key(VK_RETURN);
    });
    ofn = Ofn(1, kSave);
    ofn.hwndOwner = owner;
    m_szFile[0] = 0;
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(started, m_docs + u"/beta");
    EXPECT_EQ(climbed, m_docs + u"/alpha");
    EXPECT_EQ(nameAfterClimb, u"");
    EXPECT_EQ(inBeta, m_docs + u"/beta");
    EXPECT_EQ(std::u16string(m_szFile), m_docs + u"/beta/보고서.zod");
}

}  // namespace
