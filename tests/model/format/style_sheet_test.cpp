/*
 * Round-trips style sheets through TLStyleAttArray: one array is written to a scratch folder, a
 * second one reads the file, and the two are compared style by style. The other tests cover files
 * that are missing, old or unwritable, with MessageBoxRecorder standing in for the user, and the
 * way GetStyleSheetPath joins a name and a folder. A new array already holds 31 styles, so added
 * ones start at index 31, and the counts and indices below depend on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/scoped_state.h"
#include "common/scratch_dir.h"
#include "model/format/bullet.h"
#include "model/format/style_att_array.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/utf.h"
#include "res/string_ids.h"

namespace fs = std::filesystem;

namespace {

// The folder as the style sheet functions take it, with a final '/'.
CString Folder(const ScratchDir& dir) {
    return CString(dir.Name("").c_str());
}

// Copies the result into a std::u16string within the same expression, so the text outlives the
// temporary it came from.
std::u16string Path(LPCWSTR fileName, LPCWSTR folder) {
    return std::u16string(LPCWSTR(GetStyleSheetPath(fileName, folder)));
}

}  // namespace

TEST(StyleSheet, WrittenStylesReadBackFlaggedAsStyleSheetStyles) {
    ScratchDir dir;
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
    // The entry made by AddStyle is still compared further down, so it must not depend on this
    // object.
    delete custom;
    list.Add(new TLStyleAtt);  // flags 0: not written
    // Index 32 is the flagless style: the 31 initial styles take 0 to 30 and the custom one takes
    // 31. Ids run one ahead of the index, hence 33 here and 32 for the custom style.
    list.GetStyle(32)->m_strName = u"임시";
    list.GetStyle(32)->m_wId = 33;
    ASSERT_EQ(list.WriteStyleSheet(u"MY.STY", Folder(dir)), 1);

    std::ifstream file(dir.Path("MY.STY"), std::ios::binary);
    std::string header(40, '\0');
    file.read(header.data(), 40);
    // The text is 31 characters long, and nine zero bytes fill the header up to 40.
    EXPECT_EQ(header, std::string("QUORVEL TalRiv Style Sheet 7.00") + std::string(9, '\0'));

    TLStyleAttArray read;
    ASSERT_EQ(read.ReadStyleSheet(u"MY.STY", Folder(dir)), 1);
    // 33 styles were in the list, and the one with flags 0 was left out of the file.
    ASSERT_EQ(read.GetSize(), 32);
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        // Flags are checked against a constant, not against the written style, because reading
        // sets them to STYLE_BASE.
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
    ScratchDir dir;
    MessageBoxRecorder rec;
    TLStyleAttArray list;
    EXPECT_EQ(list.ReadStyleSheet(u"NONE.STY", Folder(dir)), 0);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(list.GetSize(), 31);

    std::ofstream(dir.Path("OLD.STY"), std::ios::binary)
        << std::string("QUORVEL TalRiv Style Sheet 4.50") << std::string(100, '\0');
    // The answer has to be queued before the read, since the question comes up during that call.
    rec.QueueResult(IDYES);
    EXPECT_EQ(list.ReadStyleSheet(u"OLD.STY", Folder(dir)), 0);
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ASK_CONVERT_OLD_STYLESHEET));
    EXPECT_EQ(rec.Boxes()[0].type, UINT(MB_YESNO));
    EXPECT_EQ(rec.Boxes()[1].text, u"Not Implemented Yet!");
    // A refused file still leaves a usable array with the 31 initial styles, none of them marked
    // as used.
    ASSERT_EQ(list.GetSize(), 31);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        EXPECT_EQ(list.GetStyle(i)->m_byStyleFlags & STYLE_USED, 0) << i;
    EXPECT_EQ(list.GetStyle(0)->m_byStyleFlags, STYLE_BASE);
}

TEST(StyleSheet, UnwritableFileShowsTheMessage) {
    ScratchDir dir;
    MessageBoxRecorder rec;
    TLStyleAttArray list;
    // A folder passed in by the caller is not created, unlike the default folder in the last test.
    CString missing = Folder(dir) + u"no/such/";
    EXPECT_EQ(list.WriteStyleSheet(u"A.STY", missing), 0);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_SAVE_STYLESHEET));
}

TEST(StyleSheet, PathRule) {
    EXPECT_EQ(Path(u"A.STY", u"/data/styles/"), u"/data/styles/A.STY");
    // Whatever follows the last '/' of the folder argument is dropped, so a path to a file also
    // works as a folder.
    EXPECT_EQ(Path(nullptr, u"/data/talword.ini"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"", u"/data/"), u"/data/TAL70.STY");
    // Names from a settings file stay inside the folder.
    EXPECT_EQ(Path(u"../A.STY", u"/data/"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"sub/A.STY", u"/data/"), u"/data/TAL70.STY");
    EXPECT_EQ(Path(u"..\\A.STY", u"/data/"), u"/data/TAL70.STY");
    // With no '/' at all nothing of the folder argument remains, and the path falls back to "./".
    EXPECT_EQ(Path(u"A.STY", u"relative"), u"./A.STY");
    // Without a folder: the user's configuration folder.
    const ScopedEnv config("TAL_CONFIG_DIR", "/cfg/talword");
    EXPECT_EQ(Path(nullptr, nullptr), u"/cfg/talword/TAL70.STY");
    EXPECT_EQ(Path(u"B.STY", u""), u"/cfg/talword/B.STY");
}

TEST(StyleSheet, TheDefaultFolderIsCreatedForWriting) {
    ScratchDir dir;
    const ScopedEnv config("TAL_CONFIG_DIR", dir.Path("config/talword").c_str());
    TLStyleAttArray list;
    ASSERT_EQ(list.WriteStyleSheet(nullptr, nullptr), 1);
    EXPECT_TRUE(fs::exists(dir.Path("config/talword/TAL70.STY")));
    TLStyleAttArray read;
    EXPECT_EQ(read.ReadStyleSheet(nullptr, nullptr), 1);
    EXPECT_EQ(read.GetSize(), 31);
}
