/*
 * Checks how a document's generation is found from its first bytes, and what the callers of that
 * probe do with it. One table of signatures and near misses is run twice, first on bytes in memory
 * and then as flat files; compound files are probed through their "Contents" stream. Further tests
 * cover the display names, the conversions that must be refused, and the two verbose globals.
 * Probe results are positive for a known generation and negative for a failure: -1 when the path
 * can't be opened as a file, -3 for no signature, -4 for a compound file without "Contents".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/scoped_host.h"
#include "files/tal_version.h"
#include "version_fixture.h"

namespace {

// Forty bytes are enough to take even the three-byte QZ row to 43, past the 37 of a full
// signature, so that such rows fail or pass by content and not by length.
const std::string kVersionProbePad(40, 'x');  // what follows a signature in a real file

// The header is a std::string because several rows hold zero bytes, which a plain C string would
// end at.
struct VersionCase {
    std::string strHeader;
    int nExpected;
};

// Every generation's signature, and the near misses that must not pass for one.
std::vector<VersionCase> HeaderCases() {
    std::string changed = Signature("4.50");
    changed[3] = 'o';
    std::string badEnd = Signature("5.00");
    // Index 36 is the last signature byte, 0x1A when genuine. A single changed bit there must
    // already give -3, so the closing bytes count as much as the text.
    badEnd[36] = 0x1B;
    return {
        {Signature("8.00"), 10},
        {Signature("7.00"), 9},
        {Signature("6.00"), 8},
        {Signature("5.00"), 7},
        {Signature("4.50"), 6},
        {Signature("4.00"), 5},
        {Signature("3.00"), 4},
        {Signature("2.00"), 3},
        {std::string("QZB\0", 4) + kVersionProbePad, 2},
        {std::string("QZBX\0", 5) + kVersionProbePad,
         -3},  // too long for the short form, too short for the long
        {std::string("QZ\0", 3) + kVersionProbePad, -3},
        {std::string("qzb\0", 4) + kVersionProbePad, -3},
        {Signature("4.51"), -3},
        {Signature("9.00"), -3},
        {changed, -3},
        {badEnd, -3},
        {Signature("5.00").substr(0, 36) + std::string(1, '\0'), -3},
        {"Just some text that is long enough to be a header", -3},
    };
}

}  // namespace

TEST(VersionProbe, HeaderVersionOfEverySignatureAndNearMisses) {
    for (const VersionCase& c : HeaderCases()) {
        std::string header = c.strHeader;
        // GetHeaderVersion takes no length and trusts its caller for the bytes, so a shorter row
        // added to the table would be padded here. The present rows are long enough to stay as
        // they are.
        header.resize(std::max<size_t>(header.size(), kTalSignatureLength), '\0');
        EXPECT_EQ(c.nExpected, GetHeaderVersion(header.data())) << c.strHeader;
    }
    EXPECT_EQ(-3, GetHeaderVersion(nullptr));
    EXPECT_EQ(-3, GetHeaderVersion(std::string(40, '\0').data()));
    // The byte after the 37 is never looked at.
    std::string longer = Signature("5.00") + "Z";
    EXPECT_EQ(7, GetHeaderVersion(longer.data()));
}

TEST(VersionProbe, FlatFilesByTheirFirstBytes) {
    ScratchDir dir;
    int n = 0;
    for (const VersionCase& c : HeaderCases()) {
        // The counter gives each row its own file, so no result can come from the bytes of an
        // earlier row.
        std::u16string path = WriteFlat(dir, "flat" + std::to_string(n++), c.strHeader + kVersionProbePad);
        EXPECT_EQ(c.nExpected, GetTalFileVersion(path.c_str())) << c.strHeader;
    }
    // A file too short to hold a signature has none, whatever its first bytes.
    EXPECT_EQ(-3, GetTalFileVersion(WriteFlat(dir, "short-qzb", std::string("QZB\0", 4)).c_str()));
    // One byte below the limit: 36 bytes are refused, while the next check accepts exactly 37 with
    // nothing after them.
    EXPECT_EQ(-3, GetTalFileVersion(WriteFlat(dir, "short-sig", Signature("4.50").substr(0, 36)).c_str()));
    EXPECT_EQ(6, GetTalFileVersion(WriteFlat(dir, "exact", Signature("4.50")).c_str()));
    EXPECT_EQ(-3, GetTalFileVersion(WriteFlat(dir, "empty", "").c_str()));
    EXPECT_EQ(-1, GetTalFileVersion(dir.Name("missing").c_str()));
    EXPECT_EQ(-1, GetTalFileVersion(dir.Name("").c_str()));  // a folder
}

TEST(VersionProbe, CompoundFilesByTheirContentsStream) {
    ScratchDir dir;
    // 37 signature bytes and 19 zeros make 56, the offset at which the first record starts in the
    // contents that version_storage_test.cpp examines.
    const std::string strCurrent = Signature("5.00") + std::string(19, '\0');
    struct Case {
        std::map<std::u16string, std::string> streams;
        int nExpected;
    };
    const Case cases[] = {
        {{{u"Contents", strCurrent}, {u"PAGE0", "page"}}, 7},
        {{{u"Contents", Signature("8.00")}}, 10},
        {{{u"Contents", Signature("4.50") + kVersionProbePad}}, 6},
        {{{u"Contents", Signature("5.00").substr(0, 30)}}, -3},  // short read: no signature
        {{{u"Contents", ""}}, -3},
        {{{u"Contents", "not a document header at all, but long"}}, -3},
        {{{u"PAGE0", "page"}}, -4},
        {{}, -4},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::u16string path = WriteCompound(dir, "doc" + std::to_string(n++), c.streams);
        EXPECT_EQ(c.nExpected, GetTalFileVersion(path.c_str())) << n;
        // n was advanced while the path was built, so the file of the first round is doc0 while n
        // is already 1.
        EXPECT_TRUE(std::filesystem::exists(dir.Path("doc" + std::to_string(n - 1)))) << "the probe keeps it";
    }
}

TEST(VersionProbe, NamesFitTheBuffer) {
    struct Case {
        int nVersion;
        const char16_t* pszName;
    };
    // Versions 8 and 10 share one name, and whatever is unknown gets the fallback text with a
    // result of 1 all the same. 0x10007 has 7 in its low 16 bits, so it would pass for version 7
    // if the number were cut to a word.
    const Case cases[] = {
        {2, u"텔비나루 1.0"},      {3, u"텔비나루 2.0"},       {4, u"텔비나루 3.0"},
        {5, u"텔비나루 4.0"},      {6, u"텔비나루 95/4.5"},    {7, u"텔비나루 7.0"},
        {8, u"텔비나루 상위버전"}, {10, u"텔비나루 상위버전"}, {0, u"알수 없는 문서"},
        {-3, u"알수 없는 문서"},   {11, u"알수 없는 문서"},    {0x10007, u"알수 없는 문서"},
    };
    for (const Case& c : cases) {
        WCHAR buffer[64];
        EXPECT_EQ(1, GetTalVersion(c.nVersion, buffer, 64));
        EXPECT_EQ(std::u16string(c.pszName), std::u16string(buffer)) << c.nVersion;
    }
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The size counts the terminator: 5 leaves room for four characters and the zero, so the
    // eight-character name is cut after its first word. The mark at index 5 shows that nothing is
    // written past the size given.
    EXPECT_EQ(1, GetTalVersion(7, buffer, 5));
    EXPECT_EQ(u"텔비나루", std::u16string(buffer));
    EXPECT_EQ(u'#', buffer[5]);
    EXPECT_EQ(1, GetTalVersion(7, buffer, 1));
    EXPECT_EQ(0, buffer[0]);
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // With no room even for a terminator the call returns 0 and leaves the buffer alone, so the
    // mark at index 0 survives.
    EXPECT_EQ(0, GetTalVersion(7, buffer, 0));
    EXPECT_EQ(0, GetTalVersion(7, buffer, -1));
    EXPECT_EQ(u'#', buffer[0]);
    EXPECT_EQ(0, GetTalVersion(7, nullptr, 64));
}

TEST(VersionProbe, ConvertRefusesWhatIsNotA95Document) {
    ScratchDir dir;
    std::u16string target = dir.Name("converted");
    struct Case {
        std::u16string source;
        int nExpected;
    };
    // The codes differ in meaning from the probe's. Here -4 answers a compound document of
    // generation 5.00 or 8.00, while a compound file without "Contents" gives -3, as does a
    // missing source.
    const Case cases[] = {
        {WriteCompound(dir, "current", {{u"Contents", Signature("5.00") + kVersionProbePad}}), -4},
        {WriteCompound(dir, "newer", {{u"Contents", Signature("8.00")}}), -4},
        {WriteFlat(dir, "v200", Signature("2.00") + kVersionProbePad), -3},
        {WriteFlat(dir, "qzb", std::string("QZB\0", 4) + kVersionProbePad), -3},
        {WriteFlat(dir, "empty", ""), -3},
        {WriteFlat(dir, "text", "plain text, not a document of ours"), -3},
        {WriteCompound(dir, "nocontents", {{u"PAGE0", "page"}}), -3},
        {dir.Name("missing"), -3},
        // A 95 file cut inside its header fails in the reader, after the target was made: the
        // caller removes it.
        {WriteFlat(dir, "v450", Signature("4.50") + kVersionProbePad), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nExpected, ConvertZodToTal97(c.source.c_str(), target.c_str())) << Utf16ToUtf8(c.source);
        // The target may exist only after -1, the one row that gets past the checks on the source;
        // a refusal must come before the target is created.
        EXPECT_EQ(c.nExpected == -1, std::filesystem::exists(dir.Path("converted"))) << Utf16ToUtf8(c.source);
        // Cleared after each row, or a leftover target would spoil the next existence check.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(dir.Path("converted"));
    }
    // The same bytes reach the reader in the v450 row, so the -3 below can come only from the
    // empty or null target. The last probe shows that the source still reads as generation 6.
    std::u16string source = WriteFlat(dir, "keep", Signature("4.50") + kVersionProbePad);
    EXPECT_EQ(-3, ConvertZodToTal97(source.c_str(), u""));
    EXPECT_EQ(-3, ConvertZodToTal97(source.c_str(), nullptr));
    EXPECT_EQ(6, GetTalFileVersion(source.c_str()));
}

TEST(VersionProbe, VerboseParentIsKeptOnlyWhenItIsAWindow) {
    ScopedHost host(200, 100);
    HWND hWnd = ScopedHost::PlainWindow(50, 50);
    ASSERT_TRUE(hWnd);
    SetVerboseMode(1, hWnd);
    EXPECT_EQ(1, g_VerboseMode);
    EXPECT_EQ(hWnd, g_hVerboseParent);
    DestroyWindow(hWnd);
    // The mode is taken even though the handle no longer names a window; only the parent falls
    // back to null.
    SetVerboseMode(2, hWnd);  // a stale handle
    EXPECT_EQ(2, g_VerboseMode);
    EXPECT_EQ(nullptr, g_hVerboseParent);
    // Both globals outlive the test, so they are put back to 0 and null for whatever runs next in
    // the process.
    SetVerboseMode(0, nullptr);
    EXPECT_EQ(0, g_VerboseMode);
    EXPECT_EQ(nullptr, g_hVerboseParent);
}
