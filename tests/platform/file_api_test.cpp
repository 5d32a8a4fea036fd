/*
 * Runs the Win32-style file calls, the class library's files and compound storage against real
 * files in a scratch folder. Device paths go in through the calls under test, while results are
 * mostly read back through native paths under m_strRoot and m_strData, so a mapping error shows up
 * as a missing or misplaced file. Failing calls are usually checked twice, by return value and
 * then by GetLastError, which has to be read before another call can overwrite it. The last test
 * leaves files alone and checks how the user folders are chosen from the environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/scoped_state.h"
#include "platform/afx/file.h"
#include "platform/ole/storage.h"
#include "platform/win/file_api.h"
#include "platform/win/path_map.h"
#include "platform/win/utf.h"
#include "user_dirs_fixture.h"

namespace {

// The helpers take native paths and use the standard library, so they neither go through the
// device path mapping nor touch the last error on purpose.
class FileApiTest : public UserDirsTest {
  protected:
    static std::string Read(const std::string& strPath) {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& strPath, const std::string& strBytes) {
        std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
    }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_strData))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare equal to a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileApiTest, DevicePathsMapIntoTheDataFolder) {
    // A leading backslash is optional, both slash kinds separate, and empty or "." parts vanish. A
    // ".." cancels the part before it by text alone: \a\..\b gives /b although no folder a exists.
    // In \a\..\..\etc\passwd the second ".." has nothing left to cancel, so the path is refused,
    // as is one that names only the root.
    struct Case {
        const char16_t* pszPath;
        const char* pszExpected;  // relative to the data folder; null: fails
    } cases[] = {
        {u"\\Tal99l.Env", "/Tal99l.Env"},
        {u"\\My Documents\\x.zod", "/My Documents/x.zod"},
        {u"TalCETemp", "/TalCETemp"},
        {u"\\a\\..\\b", "/b"},
        {u"\\a\\.\\b//c\\", "/a/b/c"},
        {u"\\문서\\보고서.zod", "/문서/보고서.zod"},
        {u"\\..\\x", nullptr},
        {u"\\a\\..\\..\\etc\\passwd", nullptr},
        {u"..\\..", nullptr},
        {u"\\", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszPath));
        std::string strNative;
        bool bDevice = false;
        BOOL bOk = MapDevicePath(c.pszPath, strNative, &bDevice);
        if (c.pszExpected == nullptr) {
            EXPECT_FALSE(bOk);
            // A refused path must also leave an error code, since callers report GetLastError
            // after a failure.
            EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
        } else {
            EXPECT_TRUE(bOk);
            EXPECT_TRUE(bDevice);
            EXPECT_EQ(m_strData + c.pszExpected, strNative);
        }
    }
    // A Linux path from the file dialog passes through as it is, backslashes and all.
    std::string strNative;
    // Starts as true so that the check below proves the call cleared it.
    bool bDevice = true;
    EXPECT_TRUE(MapDevicePath(u"/home/user/a\\b/../c.zod", strNative, &bDevice));
    EXPECT_EQ("/home/user/a\\b/../c.zod", strNative);
    EXPECT_FALSE(bDevice);
}

TEST_F(FileApiTest, ReadWriteSeekAndSize) {
    HANDLE hFile = CreateFileW(u"\\TalCETemp", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD cb = 0;
    EXPECT_TRUE(WriteFile(hFile, "hello world", 11, &cb, nullptr));
    EXPECT_EQ(11u, cb);
    EXPECT_EQ(11u, GetFileSize(hFile, nullptr));
    // Moving to 6 in an 11-byte file leaves 5 bytes, so the 16-byte read that follows succeeds
    // with a short count.
    EXPECT_EQ(6u, SetFilePointer(hFile, 6, nullptr, FILE_BEGIN));
    char buf[16] = {};
    EXPECT_TRUE(ReadFile(hFile, buf, sizeof buf, &cb, nullptr));
    EXPECT_EQ(5u, cb);
    EXPECT_EQ(std::string("world"), std::string(buf, cb));
    // At the end a read succeeds with nothing.
    EXPECT_TRUE(ReadFile(hFile, buf, sizeof buf, &cb, nullptr));
    EXPECT_EQ(0u, cb);
    // Two bytes back from the end is 11 - 2 = 9; the next move, 100 back from there, would land at
    // -91 and is refused.
    EXPECT_EQ(9u, SetFilePointer(hFile, -2, nullptr, FILE_END));
    EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(hFile, -100, nullptr, FILE_CURRENT));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NEGATIVE_SEEK), GetLastError());
    LONG lHigh = 0;
    EXPECT_EQ(5u, SetFilePointer(hFile, 5, &lHigh, FILE_BEGIN));
    // The file is cut at the current position, 5, which is why only "hello" is found at the end of
    // the test.
    EXPECT_TRUE(SetEndOfFile(hFile));
    EXPECT_TRUE(CloseHandle(hFile));
    // A closed handle must be recognised as stale, both by a second close and by the read below.
    EXPECT_FALSE(CloseHandle(hFile));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
    EXPECT_FALSE(ReadFile(hFile, buf, 1, &cb, nullptr));
    EXPECT_EQ("hello", Read(m_strData + "/TalCETemp"));
}

TEST_F(FileApiTest, CreationDispositionsAndErrors) {
    Write(m_strRoot + "/existing", "old contents");
    std::u16string strExisting = Utf8ToUtf16(m_strRoot + "/existing");
    auto Open = [](const std::u16string& strName, DWORD dwAccess, DWORD dwDisposition) {
        return CreateFileW(strName.c_str(), dwAccess, 0, nullptr, dwDisposition, 0, nullptr);
    };

    EXPECT_EQ(INVALID_HANDLE_VALUE, Open(strExisting, GENERIC_WRITE, CREATE_NEW));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), GetLastError());
    EXPECT_EQ(INVALID_HANDLE_VALUE, Open(u"\\missing", GENERIC_READ, OPEN_EXISTING));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // CREATE_ALWAYS makes the file but not its parent folder, and the error tells a missing folder
    // from a missing file.
    EXPECT_EQ(INVALID_HANDLE_VALUE, Open(u"\\no folder\\file", GENERIC_WRITE, CREATE_ALWAYS));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
    // The scratch folder itself exists, but a directory cannot be opened as a file.
    EXPECT_EQ(INVALID_HANDLE_VALUE, Open(Utf8ToUtf16(m_strRoot), GENERIC_READ, OPEN_EXISTING));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

    HANDLE hFile = Open(strExisting, GENERIC_READ, OPEN_ALWAYS);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    // OPEN_ALWAYS succeeds either way; the last error is what tells an existing file from one just
    // made, which reports ERROR_SUCCESS further down.
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    CloseHandle(hFile);
    EXPECT_EQ("old contents", Read(m_strRoot + "/existing"));

    hFile = Open(strExisting, GENERIC_WRITE, TRUNCATE_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    CloseHandle(hFile);
    EXPECT_EQ("", Read(m_strRoot + "/existing"));

    hFile = Open(u"\\fresh", GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
    CloseHandle(hFile);
}

TEST_F(FileApiTest, CopyDeleteMoveAndAttributes) {
    // An ofstream does not create missing folders, so the data folder has to exist before Write is
    // used.
    std::filesystem::create_directories(m_strData);
    Write(m_strData + "/doc.zod", "new");
    Write(m_strData + "/doc.bkg", "older backup");

    // The backup copy replaces an older one when asked to.
    EXPECT_TRUE(CopyFileW(u"\\doc.zod", u"\\doc.bkg", FALSE));
    EXPECT_EQ("new", Read(m_strData + "/doc.bkg"));
    Write(m_strData + "/doc.zod", "newer");
    // The source now differs from the backup, so the unchanged "new" below proves that the refused
    // copy wrote nothing.
    EXPECT_FALSE(CopyFileW(u"\\doc.zod", u"\\doc.bkg", TRUE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), GetLastError());
    EXPECT_EQ("new", Read(m_strData + "/doc.bkg"));
    EXPECT_FALSE(CopyFileW(u"\\none.zod", u"\\none.bkg", FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // The failed copy of a missing source must not leave an empty none.bkg behind.
    EXPECT_EQ((std::vector<std::string>{"doc.bkg", "doc.zod"}), DataFiles());

    // Unlike the copy with FALSE above, a move does not replace an existing target.
    EXPECT_FALSE(MoveFileW(u"\\doc.zod", u"\\doc.bkg"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_TRUE(MoveFileW(u"\\doc.zod", u"\\moved.zod"));
    EXPECT_EQ("newer", Read(m_strData + "/moved.zod"));

    EXPECT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\My Documents", nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesW(u"\\My Documents"));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), GetFileAttributesW(u"\\moved.zod"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"\\doc.zod"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // Deleting a file refuses a directory even when it is empty; RemoveDirectoryW is the call for
    // that.
    EXPECT_FALSE(DeleteFileW(u"\\My Documents"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    EXPECT_TRUE(DeleteFileW(u"\\moved.zod"));
    EXPECT_FALSE(DeleteFileW(u"\\moved.zod"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_TRUE(RemoveDirectoryW(u"\\My Documents"));
    // Nothing escapes the data folder.
    EXPECT_FALSE(DeleteFileW(u"\\..\\config\\talword\\registry.dat"));
}

// The class library's files and the compound files take device paths the same way.
TEST_F(FileApiTest, LibraryFilesAndStoragesUseTheMapping) {
    {
        // The inner block ends the file's life, which closes it before its contents are read back.
        CFile file(u"\\Tal99l.Env", CFile::modeCreate | CFile::modeWrite);
        file.Write("env", 3);
        // The object keeps the device path it was given, not the native one it was mapped to.
        EXPECT_EQ(u"\\Tal99l.Env", file.GetFilePath());
    }
    EXPECT_EQ("env", Read(m_strData + "/Tal99l.Env"));
    CFile::Rename(u"\\Tal99l.Env", u"\\Tal.ini");
    EXPECT_EQ("env", Read(m_strData + "/Tal.ini"));
    CFile::Remove(u"\\Tal.ini");
    CFile file;
    // Open reports a refused path by its return value, whereas the static Remove has no such
    // result and throws.
    EXPECT_FALSE(file.Open(u"\\..\\escape", CFile::modeCreate | CFile::modeWrite));
    EXPECT_THROW(CFile::Remove(u"..\\..\\x"), CFileException);

    IStorage* pStorage = nullptr;
    ASSERT_EQ(S_OK, StgCreateDocfile(u"\\TalCETemp", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     &pStorage));
    EXPECT_EQ(S_OK, pStorage->Commit(0));
    // The storage was opened for exclusive use, so it is released before the file is examined and
    // deleted.
    pStorage->Release();
    EXPECT_TRUE(std::filesystem::is_regular_file(m_strData + "/TalCETemp"));
    EXPECT_TRUE(DeleteFileW(u"\\TalCETemp"));
    EXPECT_EQ((std::vector<std::string>{}), DataFiles());
}

TEST_F(FileApiTest, TempPathAndModuleName) {
    WCHAR szPath[MAX_PATH];
    DWORD cch = GetTempPathW(MAX_PATH, szPath);
    ASSERT_GT(cch, 1u);
    EXPECT_EQ(u'/', szPath[0]);
    EXPECT_EQ(u'/', szPath[cch - 1]);
    // With too small a buffer the result is the size needed including the terminator, one more
    // than the length returned on success.
    EXPECT_EQ(cch + 1, GetTempPathW(1, szPath));

    cch = GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    ASSERT_GT(cch, 0u);
    EXPECT_NE(std::u16string::npos, std::u16string(szPath).find(u"test_platform"));
    WCHAR szShort[4];
    // Here a short buffer gives a cut name instead: the result equals the buffer size, and the
    // last of the four places holds the terminator.
    EXPECT_EQ(4u, GetModuleFileNameW(nullptr, szShort, 4));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(0, szShort[3]);
}

TEST_F(FileApiTest, TempFileNamesAreNewAndPrivate) {
    std::string strFolder = m_strRoot + "/";
    std::u16string strWide = Utf8ToUtf16(strFolder);
    WCHAR szFirst[MAX_PATH], szSecond[MAX_PATH];
    // Passing 0 lets the call pick a number and create the file, so the second call finds the
    // first name taken and must choose another.
    UINT nFirst = GetTempFileNameW(strWide.c_str(), u"talk", 0, szFirst);
    UINT nSecond = GetTempFileNameW(strWide.c_str(), u"talk", 0, szSecond);
    ASSERT_NE(0u, nFirst);
    ASSERT_NE(0u, nSecond);
    EXPECT_NE(std::u16string(szFirst), std::u16string(szSecond));
    std::string strFirst = Utf16ToUtf8(szFirst);
    EXPECT_EQ(0u, strFirst.rfind(strFolder + "tal", 0)) << strFirst;  // prefix cut to three letters
    EXPECT_EQ(".tmp", strFirst.substr(strFirst.size() - 4));
    auto perms = std::filesystem::status(strFirst).permissions();
    // The comparison is exact: the owner may read and write, and group and others get nothing.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, perms);
    EXPECT_EQ(0u, std::filesystem::file_size(strFirst));

    // A given number only forms the name.
    WCHAR szNamed[MAX_PATH];
    // The number is written in hexadecimal, so 0x1A gives x1A.tmp, and the same number is
    // returned.
    EXPECT_EQ(0x1Au, GetTempFileNameW(strWide.c_str(), u"x", 0x1A, szNamed));
    EXPECT_EQ(strFolder + "x1A.tmp", Utf16ToUtf8(szNamed));
    EXPECT_FALSE(std::filesystem::exists(Utf16ToUtf8(szNamed)));
}

TEST(UserDirs, FollowTheXdgRules) {
    // TAL_CONFIG_DIR wins and is used without adding talword; otherwise XDG_CONFIG_HOME counts
    // only if absolute, and $HOME/.config is the fallback. A trailing slash is dropped in either
    // variable.
    struct Case {
        const char* pszTalDir;
        const char* pszXdg;
        const char* pszExpected;
    } cases[] = {
        {nullptr, "/x/conf", "/x/conf/talword"},          {nullptr, "/x/conf/", "/x/conf/talword"},
        {nullptr, "relative", "/home/u/.config/talword"}, {nullptr, nullptr, "/home/u/.config/talword"},
        {"/override/", "/x/conf", "/override"},
    };
    // The test program points these at a scratch folder; they come back afterwards.
    const ScopedEnv home("HOME", "/home/u");
    ScopedEnv talConfig("TAL_CONFIG_DIR", nullptr);
    const ScopedEnv talData("TAL_DATA_DIR", nullptr);
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
    const ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
    for (const Case& c : cases) {
        // Null stands for an unset variable, and both are set on every pass so that no case
        // inherits the one before.
        talConfig.Set(c.pszTalDir);
        xdgConfig.Set(c.pszXdg);
        EXPECT_EQ(c.pszExpected, GetUserConfigDir());
    }
    talConfig.Set(nullptr);
    xdgConfig.Set(nullptr);
    EXPECT_EQ("/home/u/.local/share/talword", GetUserDataDir());
    SetUserDataDir("/set/by/test");
    EXPECT_EQ("/set/by/test", GetUserDataDir());
    // The folder set by hand is program state that the scoped variables do not restore, so it is
    // reset here for later tests.
    SetUserDataDir("");
}

}  // namespace
