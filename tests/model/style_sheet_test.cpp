/*
 * Checks that style sheets are written, read back and found in the right folder. Writing takes the
 * styles in use from a list and puts a fixed header before them; reading replaces the list and
 * marks what it got as base styles. Both go through the same path rule, which falls back to a
 * default file name and to the configuration folder. The helpers keep the disk and the environment
 * as they were, so the tests do not affect each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/bullet.h"
#include "model/style_att_array.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/utf.h"
#include "res/string_ids.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder, removed with what it holds.
struct TempDir {
    // mkdtemp replaces the six X in the buffer it is given, so it needs a writable string of its
    // own.
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "talstyXXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    // The slash at the end matters: the path rule drops whatever follows the last separator, which
    // would otherwise be the folder's own name.
    CString Folder() const { return CString(Utf8ToUtf16(path.string() + "/").c_str()); }
    fs::path path;
};

// Sets or unsets an environment variable and puts it back afterwards.
struct EnvScope {
    // The old value is copied before setenv runs, since that call may invalidate the pointer from
    // getenv. The name is kept as a pointer and must outlive the object; a literal does.
    EnvScope(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char* m_name;
    // Empty if the variable was not set, which is different from set to an empty text: the
    // destructor then unsets it again.
    std::optional<std::string> m_old;
};

std::u16string Path(LPCWSTR fileName, LPCWSTR folder) {
    return std::u16string(LPCWSTR(GetStyleSheetPath(fileName, folder)));
}

}  // namespace

TEST(StyleSheet, WrittenStylesReadBackFlaggedAsStyleSheetStyles) {
    TempDir dir;
    TLStyleAttArray list;
    auto* custom = new TLStyleAtt;
    custom->m_strName = u"인용";
    custom->m_strHanFace = u"궁서";
    custom->m_byStyleFlags = STYLE_KEEP;
    custom->m_textAtt.m_crText = 0x0000FF;
    custom->m_dwTextMask = TAM_TEXTCOLOR;
    custom->m_wLinkStyle = 2;
    custom->m_pBullet = new TLBullet;
    list.AddStyle(custom, FALSE);
    // AddStyle has put a copy into the list, so this object still belongs to the test. Add on the
    // next line stores the pointer itself.
    delete custom;
    list.Add(new TLStyleAtt);  // flags 0: not written
    list.GetStyle(32)->m_strName = u"임시";
    list.GetStyle(32)->m_wId = 33;
    ASSERT_EQ(list.WriteStyleSheet(u"MY.STY", dir.Folder()), 1);

    std::ifstream file(dir.path / "MY.STY", std::ios::binary);
    std::string header(40, '\0');
    file.read(header.data(), 40);
    // The header has a fixed 40 bytes: 31 characters, filled up with zeros.
    EXPECT_EQ(header, std::string("QUORVEL TalRiv Style Sheet 7.00") + std::string(9, '\0'));

    TLStyleAttArray read;
    ASSERT_EQ(read.ReadStyleSheet(u"MY.STY", dir.Folder()), 1);
    // The 31 styles of a new list and the custom one. The style with flags 0 at index 32 is
    // missing.
    ASSERT_EQ(read.GetSize(), 32);
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        // The custom style was written with STYLE_KEEP; reading gives it the same flag as the
        // others.
        EXPECT_EQ(read.GetStyle(i)->m_byStyleFlags, STYLE_BASE) << i;
        EXPECT_EQ(read.GetStyle(i)->m_strName, list.GetStyle(i)->m_strName) << i;
        EXPECT_EQ(read.GetStyle(i)->m_wId, list.GetStyle(i)->m_wId) << i;
        EXPECT_TRUE(read.GetStyle(i)->m_textAtt.IsSame(list.GetStyle(i)->m_textAtt)) << i;
        EXPECT_TRUE(read.GetStyle(i)->m_paraAtt.IsSame(list.GetStyle(i)->m_paraAtt)) << i;
        EXPECT_EQ(read.GetStyle(i)->m_dwParaMask, list.GetStyle(i)->m_dwParaMask) << i;
    }
    const TLStyleAtt* back = read.FindByName(u"인용");
    EXPECT_EQ(back->m_wId, 32);
    EXPECT_EQ(back->m_strHanFace, u"궁서");
    EXPECT_EQ(back->m_dwTextMask, DWORD(TAM_TEXTCOLOR));
    EXPECT_EQ(back->m_wLinkStyle, 2);
    EXPECT_NE(back->m_pBullet, nullptr);
}

TEST(StyleSheet, MissingFilesAndOldHeaders) {
    TempDir dir;
    MessageBoxRecorder rec;
    TLStyleAttArray list;
    // A missing file is no error for the user: the result is 0, without a box, and the list keeps
    // its styles.
    EXPECT_EQ(list.ReadStyleSheet(u"NONE.STY", dir.Folder()), 0);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(list.GetSize(), 31);

    std::ofstream(dir.path / "OLD.STY", std::ios::binary)
        << std::string("QUORVEL TalRiv Style Sheet 4.50") << std::string(100, '\0');
    // The answer has to be queued before the reading, which asks its question right away. The
    // second box needs none.
    rec.QueueResult(IDYES);
    EXPECT_EQ(list.ReadStyleSheet(u"OLD.STY", dir.Folder()), 0);
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ASK_CONVERT_OLD_STYLESHEET));
    EXPECT_EQ(rec.Boxes()[0].type, UINT(MB_YESNO));
    EXPECT_EQ(rec.Boxes()[1].text, u"Not Implemented Yet!");
    ASSERT_EQ(list.GetSize(), 31);
    // Agreeing to the conversion still reads nothing: the list has its 31 styles, none of them
    // marked as used.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        EXPECT_EQ(list.GetStyle(i)->m_byStyleFlags & STYLE_USED, 0) << i;
    EXPECT_EQ(list.GetStyle(0)->m_byStyleFlags, STYLE_BASE);
}

TEST(StyleSheet, UnwritableFileShowsTheMessage) {
    TempDir dir;
    MessageBoxRecorder rec;
    TLStyleAttArray list;
    // A folder named by the caller is not created, unlike the default one, so writing fails here.
    CString missing = dir.Folder() + u"no/such/";
    EXPECT_EQ(list.WriteStyleSheet(u"A.STY", missing), 0);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_SAVE_STYLESHEET));
}

TEST(StyleSheet, PathRule) {
    EXPECT_EQ(Path(u"A.STY", u"/data/styles/"), u"/data/styles/A.STY");
    // Only the part up to the last separator counts as the folder, so the path of a settings file
    // will do.
    EXPECT_EQ(Path(nullptr, u"/data/talword.ini"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"", u"/data/"), u"/data/TAL70.STY");
    // Names from a settings file stay inside the folder.
    EXPECT_EQ(Path(u"../A.STY", u"/data/"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"sub/A.STY", u"/data/"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"..\\A.STY", u"/data/"), u"/data/TAL70.STY");
    // No separator at all leaves no folder, and the current one is used.
    EXPECT_EQ(Path(u"A.STY", u"relative"), u"./A.STY");
    // Without a folder: the user's configuration folder.
    EnvScope config("TAL_CONFIG_DIR", "/cfg/talword");
    EXPECT_EQ(Path(nullptr, nullptr), u"/cfg/talword/TAL70.STY");
    // An empty folder counts as none, the same as a null pointer.
    EXPECT_EQ(Path(u"B.STY", u""), u"/cfg/talword/B.STY");
}

TEST(StyleSheet, TheDefaultFolderIsCreatedForWriting) {
    TempDir dir;
    // Two levels that do not exist yet, both to be created. The temporary string ends with this
    // statement, but setenv has copied it by then.
    EnvScope config("TAL_CONFIG_DIR", (dir.path / "config" / "talword").c_str());
    TLStyleAttArray list;
    ASSERT_EQ(list.WriteStyleSheet(nullptr, nullptr), 1);
    EXPECT_TRUE(fs::exists(dir.path / "config" / "talword" / "TAL70.STY"));
    TLStyleAttArray read;
    EXPECT_EQ(read.ReadStyleSheet(nullptr, nullptr), 1);
    // A new list writes all of its 31 styles.
    EXPECT_EQ(read.GetSize(), 31);
}
