/*
 * Checks how the application object stores its settings in the registry and how it turns program
 * arguments into a shell command. The profile tests write through the application or straight
 * through the registry calls and read back through the application, so both routes must agree on
 * key path and value format. SetRegistryKey has to come first, as it decides where the values go.
 * The command line test is a table in which each case gets a new application and a new
 * CCommandLineInfo.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "afx_test_support.h"
#include "platform/win/utf.h"

namespace {

using AfxProfileTest = AfxTest;

// Values live under HKEY_CURRENT_USER\Software\<registry key>\<section>, typed, and a value of the
// wrong type reads as the default.
TEST_F(AfxProfileTest, ValuesRoundTripUnderTheRegistryKey) {
    TestApp app;
    app.SetRegistryKey(u"QUORVEL\\TalWord");
    EXPECT_EQ(5u, app.GetProfileInt(u"Edit config", u"Missing", 5));
    EXPECT_EQ(CString(u"def"), app.GetProfileString(u"Edit config", u"Missing", u"def"));

    // The profile keeps an unsigned 32-bit number, so -3 comes back as UINT(-3), 4294967293.
    ASSERT_TRUE(app.WriteProfileInt(u"Edit config", u"Number", -3));
    ASSERT_TRUE(app.WriteProfileString(u"Edit config", u"강조점 입력", u"값"));
    BYTE data[] = {1, 2, 0, 255};
    ASSERT_TRUE(app.WriteProfileBinary(u"Edit config", u"Bullet_data", data, 4));
    // The reload between writing and reading makes the checks below cover what was stored.
    RegReloadStore();

    EXPECT_EQ(UINT(-3), app.GetProfileInt(u"Edit config", u"Number", 0));
    EXPECT_EQ(CString(u"값"), app.GetProfileString(u"Edit config", u"강조점 입력"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(u"Edit config", u"Bullet_data", &pData, &nBytes));
    // GetProfileBinary hands over a buffer that the caller must free with delete[]; the unique_ptr
    // takes it over here, and pData stays usable until the end of the test.
    std::unique_ptr<BYTE[]> owned(pData);
    EXPECT_EQ(std::vector<BYTE>(data, data + 4), std::vector<BYTE>(pData, pData + nBytes));
    EXPECT_EQ(7u, app.GetProfileInt(u"Edit config", u"강조점 입력", 7));
    EXPECT_EQ(CString(u"d"), app.GetProfileString(u"Edit config", u"Number", u"d"));

    HKEY hKey = nullptr;
    // Opens the section by its full path: the backslash in the registry key makes two nested
    // levels.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\QUORVEL\\TalWord\\Edit config", 0,
                                           KEY_READ, &hKey));
    RegCloseKey(hKey);

    // A null value deletes the one entry, so the next read falls back to its default of 9.
    ASSERT_TRUE(app.WriteProfileString(u"Edit config", u"Number", nullptr));
    EXPECT_EQ(9u, app.GetProfileInt(u"Edit config", u"Number", 9));
    // A null entry name deletes the whole section, including the string written earlier.
    ASSERT_TRUE(app.WriteProfileString(u"Edit config", nullptr, nullptr));
    EXPECT_EQ(CString(u""), app.GetProfileString(u"Edit config", u"강조점 입력"));
}

// A string stored without its terminating NUL (or with an odd byte) reads as far as it goes.
TEST_F(AfxProfileTest, StringsWithoutTerminatorAreRead) {
    TestApp app;
    app.SetRegistryKey(u"QUORVEL\\TalWord");
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\QUORVEL\\TalWord\\S", 0, nullptr,
                                             0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
    // UTF-16 little endian for "ab" plus half of a third character. Five bytes hold 5 / 2 = 2
    // whole units, so the stray 'c' is dropped and no terminator is found.
    BYTE raw[] = {'a', 0, 'b', 0, 'c'};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(hKey, u"v", 0, REG_SZ, raw, 5));
    RegCloseKey(hKey);
    EXPECT_EQ(CString(u"ab"), app.GetProfileString(u"S", u"v"));
}

TEST(AfxCommandLineTest, ArgumentsBecomeTheShellCommand) {
    // A relative file is taken from the folder the program was started in.
    const std::u16string here = Utf8ToUtf16(std::filesystem::current_path().string());
    // The arguments do not include the program name. A leading slash is ambiguous: "/p" is a
    // switch, while a longer path is a file. Relative names are joined to the start folder and
    // tidied, so "notes/../메모.txt" loses its "notes/.." part. With no file the command stays
    // FileNew.
    struct Case {
        std::vector<std::u16string> args;
        int nShellCommand;
        std::u16string file;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, u""},
        {{u"\\My Documents\\a.zod"}, CCommandLineInfo::FileOpen, u"\\My Documents\\a.zod"},
        // An absolute Linux path is a file, not a flag.
        {{u"/home/user/b.zod"}, CCommandLineInfo::FileOpen, u"/home/user/b.zod"},
        {{u"/p", u"c.zod"}, CCommandLineInfo::FilePrint, here + u"/c.zod"},
        {{u"notes/../메모.txt"}, CCommandLineInfo::FileOpen, here + u"/메모.txt"},
        {{u"-Embedding"}, CCommandLineInfo::FileNew, u""},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.SetCommandLineArgs(c.args);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.nShellCommand, info.m_nShellCommand);
        EXPECT_EQ(CString(c.file.c_str()), info.m_strFileName);
    }
}

}  // namespace
