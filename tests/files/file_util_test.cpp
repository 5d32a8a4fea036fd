/*
 * Checks how TLFileUtil edits paths, makes temporary files and keeps string lists in the
 * application profile. The path tests run tables of inputs, mixing both kinds of slash, and
 * compare the return value as well as the text. The temporary file test works on real files and
 * removes them itself. The profile test saves and loads lists through a live application object,
 * then alters single entries through that object to see how loading copes. Its steps share one
 * profile and one list, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_util.h"
#include "platform/afx/win_app.h"
#include "platform/win/file_api.h"
#include "platform/win/utf.h"

namespace {

// SaveStringList and LoadStringList are given no application, so one of these has to be alive
// while they run. SetRegistryKey comes before any profile call because it decides where the
// entries are kept.
struct ProfileApp : CWinApp {
    ProfileApp() : CWinApp(u"FileUtilTest") { SetRegistryKey(u"QUORVEL\\TalWord"); }
};

// GetNext returns the current item and moves pos on, which becomes null after the last; an empty
// list starts at null. Comparing the vectors checks order as well as content.
std::vector<CString> Items(const CStringList& list) {
    std::vector<CString> items;
    for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
    return items;
}

}  // namespace

// An empty extension takes the dot away too, and a name that only begins with a dot has no
// extension: ".zod" with "bkg" becomes ".zod.bkg".
TEST(FileUtil, ReplaceExtensionWorksOnTheLastComponent) {
    struct Case {
        const char16_t* pszPath;
        const char16_t* pszExt;
        const char16_t* pszExpected;
    };
    const Case cases[] = {
        {u"C:\\문서\\보고서.zod", u"bkg", u"C:\\문서\\보고서.bkg"},
        {u"/home/kim/report.zod", u".bkg", u"/home/kim/report.bkg"},
        {u"report", u".zod", u"report.zod"},
        {u"report", u"old.zod", u"report.zod"},  // only the part after the last dot
        {u"report.zod", u"", u"report"},
        {u"report", u"", u"report"},
        {u"a.b.zod", u"bkg", u"a.b.bkg"},
        // A dot in a folder name is not the file's extension: the backup stays in the folder.
        {u"C:\\ver1.5\\readme", u"bkg", u"C:\\ver1.5\\readme.bkg"},
        {u"/home/kim/v2.0/readme", u"bkg", u"/home/kim/v2.0/readme.bkg"},
        {u"C:\\ver1.5/readme", u"", u"C:\\ver1.5/readme"},
        {u"/home/kim/.profile", u"bkg", u"/home/kim/.profile.bkg"},
        {u".zod", u"bkg", u".zod.bkg"},
        {u"\\TalCETemp", u"zod", u"\\TalCETemp.zod"},
    };
    for (const Case& c : cases) {
        CString path = c.pszPath;
        // The path is edited in place, and the result is 1 even where nothing changes, as for
        // "report" with an empty extension.
        EXPECT_EQ(1, TLFileUtil::ReplaceExtension(path, c.pszExt)) << Utf16ToUtf8(c.pszPath);
        EXPECT_EQ(CString(c.pszExpected), path) << Utf16ToUtf8(c.pszPath);
    }
    // With no name to extend the call reports 0, and the path must not turn into ".bkg".
    CString empty;
    EXPECT_EQ(0, TLFileUtil::ReplaceExtension(empty, u"bkg"));
    EXPECT_TRUE(empty.IsEmpty());
}

// The size counts the terminator: "plain" into 5 gives "plai" plus NUL and still returns 1, so a
// cut name is not reported to the caller.
TEST(FileUtil, GetFileNameTakesTheLastComponentAndFitsTheBuffer) {
    struct Case {
        const char16_t* pszPath;
        int nSize;
        int nResult;
        const char16_t* pszExpected;  // null: the buffer is untouched
    };
    const Case cases[] = {
        {u"C:\\문서\\보고서.zod", 16, 1, u"보고서.zod"},
        {u"/home/kim/report.zod", 16, 1, u"report.zod"},
        {u"C:\\dir/sub\\name", 16, 1, u"name"},
        {u"\\TalCETemp", 16, 1, u"TalCETemp"},
        {u"plain", 16, 1, u"plain"},
        {u"plain", 6, 1, u"plain"},  // exactly fits with its NUL
        {u"plain", 5, 1, u"plai"},
        {u"/x/plain", 1, 1, u""},
        {u"plain", 0, 0, nullptr},
        {u"plain", -3, 0, nullptr},
        {u"C:\\dir\\", 16, 0, nullptr},
        {u"/home/", 16, 0, nullptr},
        {u"", 16, 0, nullptr},
    };
    for (const Case& c : cases) {
        WCHAR buffer[20];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(c.nResult, TLFileUtil::GetFileName(c.pszPath, buffer, c.nSize)) << Utf16ToUtf8(c.pszPath);
        if (c.pszExpected) {
            std::u16string expected = c.pszExpected;
            EXPECT_EQ(expected, std::u16string(buffer)) << Utf16ToUtf8(c.pszPath);
            // In the cases that fill the given size, this is the first element beyond it: for
            // "plain" with size 5, index 5.
            EXPECT_EQ(u'#', buffer[expected.size() + 1]) << "wrote past the terminator";
        } else {
            EXPECT_EQ(u'#', buffer[0]) << Utf16ToUtf8(c.pszPath);
        }
    }
    WCHAR buffer[4] = {u'#'};
    EXPECT_EQ(0, TLFileUtil::GetFileName(nullptr, buffer, 4));
    EXPECT_EQ(0, TLFileUtil::GetFileName(u"name", nullptr, 4));
}

TEST(FileUtil, TempConvertPathIsANewPrivateFileInTheTempFolder) {
    CString first, second;
    ASSERT_EQ(1, TLFileUtil::GetTempConvertPath(first));
    // The first file still exists here, so the second call has to come up with another name.
    ASSERT_EQ(1, TLFileUtil::GetTempConvertPath(second));
    EXPECT_NE(first, second);
    WCHAR szFolder[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, szFolder));
    for (const CString& path : {first, second}) {
        std::string strPath = Utf16ToUtf8(static_cast<LPCWSTR>(path));
        // rfind from position 0 can match only at the start, so 0 means the path begins with the
        // temporary folder.
        EXPECT_EQ(0u, strPath.rfind(Utf16ToUtf8(szFolder), 0)) << strPath;
        EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                  std::filesystem::status(strPath).permissions());
        // The file already exists when its path is returned, and removing it is left to the
        // caller.
        EXPECT_TRUE(DeleteFileW(path));
    }
}

TEST(FileUtil, StringListsRoundTripThroughTheProfile) {
    ProfileApp app;
    CStringList saved;
    // The empty string in the middle must survive as an item and not end the list.
    for (const char16_t* psz : {u"첫째", u"", u"third one"}) saved.AddTail(psz);
    TLFileUtil::SaveStringList(saved, u"SearchStr");
    EXPECT_EQ(3u, app.GetProfileInt(u"SearchStr", u"ItemCount", -1));

    CStringList loaded;
    // Loading replaces what the list held; if it appended, this item would show up in the
    // comparison.
    loaded.AddTail(u"stale");
    TLFileUtil::LoadStringList(loaded, u"SearchStr");
    EXPECT_EQ(Items(saved), Items(loaded));

    // A shorter list governs reading; the old entries stay but are not read.
    CStringList one;
    one.AddTail(u"only");
    TLFileUtil::SaveStringList(one, u"SearchStr");
    TLFileUtil::LoadStringList(loaded, u"SearchStr");
    EXPECT_EQ(std::vector<CString>{CString(u"only")}, Items(loaded));
    EXPECT_EQ(CString(u"third one"), app.GetProfileString(u"SearchStr", u"2"));

    // Absent entries read as empty strings; a section that is not there gives an empty list.
    app.WriteProfileInt(u"ReplaceStr", u"ItemCount", 2);
    // Entries are keyed by their index from 0, so "1" is the second item and "0" is left absent.
    app.WriteProfileString(u"ReplaceStr", u"1", u"second");
    TLFileUtil::LoadStringList(loaded, u"ReplaceStr");
    EXPECT_EQ((std::vector<CString>{CString(), CString(u"second")}), Items(loaded));
    TLFileUtil::LoadStringList(loaded, u"NoSuchSection");
    EXPECT_EQ(0, loaded.GetCount());

    // A damaged count reads nothing or a bounded list, never hangs.
    app.WriteProfileInt(u"ReplaceStr", u"ItemCount", -5);
    TLFileUtil::LoadStringList(loaded, u"ReplaceStr");
    EXPECT_EQ(0, loaded.GetCount());
    // The count is the largest int; the check accepts any list of up to 1000 items.
    app.WriteProfileInt(u"ReplaceStr", u"ItemCount", 0x7FFFFFFF);
    TLFileUtil::LoadStringList(loaded, u"ReplaceStr");
    EXPECT_LE(loaded.GetCount(), 1000);
}
