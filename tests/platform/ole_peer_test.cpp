// Files we write are read by other compound-file readers, and files they write are read by us.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/ole_test_support.h"

using namespace oletest;

namespace {

const char* const kPython = "/usr/bin/python3";

// The sizes bracket the 4096-byte mini-stream cutoff: 4095 bytes still goes into the mini stream,
// while 4096 and 4097 take regular sectors. A storage has its own entry with kStorage as its
// value, so comparing trees also checks the storages themselves and not just the streams in them.
Tree PeerTree() {
    return {
        {"Contents", Pattern(56, 1)},     {"Empty", ""},
        {"Small", Pattern(4095, 2)},      {"Edge", Pattern(4096, 3)},
        {"Over", Pattern(4097, 4)},       {"Big", Pattern(1 << 20, 5)},
        {"Embedding 1", kStorage},        {"Embedding 1/Native", Pattern(300, 6)},
        {"Embedding 1/Deeper", kStorage}, {"Embedding 1/Deeper/Leaf", Pattern(1, 7)},
        {"한글", Pattern(10, 8)},
    };
}

// Bitwise CRC-32 with the parameters zlib uses, so the values can be matched with zlib.crc32 in
// the script. Empty input skips the loop and gives ~0xFFFFFFFF, which is 0.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char ch : bytes) {
        crc ^= ch;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in just for a set bit, without a branch.
        for (int i = 0; i < 8; i++) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// One line per element, as the olefile script below prints them.
std::set<std::string> Describe(const Tree& tree) {
    // A set, so the order in which olefile lists elements does not matter. "Embedding 1" gives "D
    // Embedding 1" and the empty stream gives "F Empty 0 0".
    std::set<std::string> lines;
    for (const auto& [strPath, bytes] : tree) {
        if (bytes == kStorage)
            lines.insert("D " + strPath);
        else
            lines.insert("F " + strPath + " " + std::to_string(bytes.size()) + " " +
                         std::to_string(Crc32(bytes)));
    }
    return lines;
}

std::set<std::string> Lines(const std::string& strText) {
    std::set<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);)
        if (!strLine.empty()) lines.insert(strLine);
    return lines;
}

}  // namespace

TEST(OlePeers, OlefileReadsWhatWeWrite) {
    if (!HasCommand(std::string(kPython) + " -c 'import olefile'")) GTEST_SKIP() << "python3-olefile missing";
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), PeerTree()), S_OK);
    // The print calls and Describe must change together, since their lines are compared as text.
    WriteBytes(dir.Path("list.py"),
               "import sys, zlib, olefile\n"
               "ole = olefile.OleFileIO(sys.argv[1])\n"
               "for e in ole.listdir(streams=True, storages=True):\n"
               "    p = '/'.join(e)\n"
               "    if ole.get_type(e) == olefile.STGTY_STORAGE:\n"
               "        print('D', p)\n"
               "    else:\n"
               "        d = ole.openstream(e).read()\n"
               "        print('F', p, len(d), zlib.crc32(d))\n");
    std::string strOutput;
    // PYTHONIOENCODING makes Python print the Korean name as UTF-8 whatever the locale, to match
    // the bytes in the tree.
    ASSERT_TRUE(RunCommand("PYTHONIOENCODING=utf-8 " + std::string(kPython) + " " + dir.Path("list.py") +
                               " " + dir.Path("doc.zod") + " 2>/dev/null",
                           strOutput));
    EXPECT_EQ(Lines(strOutput), Describe(PeerTree()));
    // Its own command line lists the file without complaint.
    ASSERT_TRUE(RunCommand(
        std::string(kPython) + " -m olefile.olefile " + dir.Path("doc.zod") + " 2>/dev/null", strOutput));
    EXPECT_NE(strOutput.find("'Embedding 1' (storage)"), std::string::npos);
    EXPECT_EQ(strOutput.find("WARNING"), std::string::npos) << strOutput;
}

TEST(OlePeers, GsfListsAndCatsWhatWeWrite) {
    if (!HasCommand("command -v gsf")) GTEST_SKIP() << "libgsf-bin missing";
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), PeerTree()), S_OK);
    std::string strOutput;
    ASSERT_TRUE(RunCommand("gsf list " + dir.Path("doc.zod"), strOutput));
    // Lines are "<kind> <size> <path>" after the file name; the root is "*root*".
    Tree listed;
    std::istringstream in(strOutput);
    std::string strLine;
    // Takes the file name line out of the way, so the loop sees element lines alone.
    std::getline(in, strLine);
    while (std::getline(in, strLine)) {
        std::istringstream fields(strLine);
        std::string strKind, strSize, strPath;
        // std::ws skips the padding before the path and getline then takes the rest of the line,
        // so the space in "Embedding 1/Native" does not cut the path short.
        fields >> strKind >> strSize >> std::ws;
        std::getline(fields, strPath);
        if (strPath == "*root*") continue;
        // Sizes stay text here and in the expected tree; contents are compared by the cat loop
        // below.
        listed[strPath] = strKind == "d" ? kStorage : strSize;
    }
    Tree expected;
    for (const auto& [strPath, bytes] : PeerTree())
        expected[strPath] = bytes == kStorage ? kStorage : std::to_string(bytes.size());
    EXPECT_EQ(listed, expected);

    for (const auto& [strPath, bytes] : PeerTree()) {
        if (bytes == kStorage) continue;
        // The quotes keep a path such as "Embedding 1/Native" one shell argument.
        ASSERT_TRUE(RunCommand("gsf cat " + dir.Path("doc.zod") + " '" + strPath + "'", strOutput))
            << strPath;
        // EXPECT_TRUE on the comparison keeps up to 1 MiB of binary data out of a failure message.
        EXPECT_TRUE(strOutput == bytes) << strPath;
    }
}

TEST(OlePeers, WeReadWhatGsfCreates) {
    if (!HasCommand("command -v gsf")) GTEST_SKIP() << "libgsf-bin missing";
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("src/Sub/Deeper"));
    std::filesystem::create_directories(dir.Path("src/Hollow"));
    Tree expected = {{"Contents", Pattern(100, 1)},
                     {"Big", Pattern(70000, 2)},
                     {"Empty", ""},
                     {"Sub", kStorage},
                     {"Sub/Edge", Pattern(4096, 3)},
                     {"Sub/Deeper", kStorage},
                     {"Sub/Deeper/Leaf", "x"},
                     {"Hollow", kStorage}};
    // Storages are skipped because they are the directories created above, which must exist before
    // files are written into them.
    for (const auto& [strPath, bytes] : expected)
        if (bytes != kStorage) WriteBytes(dir.Path("src/" + strPath), bytes);
    std::string strOutput;
    // Running inside src makes the element names relative, and "../made.ole" puts the result
    // beside the input directory. Sub and Hollow are passed as directories, so Sub's nested
    // elements have to come from gsf descending into it.
    ASSERT_TRUE(RunCommand(
        "cd " + dir.Path("src") + " && gsf createole ../made.ole Contents Big Empty Sub Hollow 2>&1",
        strOutput))
        << strOutput;
    Tree tree;
    ASSERT_EQ(ReadFileTree(dir.Name("made.ole"), tree), S_OK);
    EXPECT_EQ(tree, expected);
}
