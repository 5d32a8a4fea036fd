/*
 * Drives CFile against real files in a scratch directory that the fixture holds for each test.
 * Paths go to CFile as UTF-16 strings built by PathOf, while the checks on disk look at the same
 * directory through std::filesystem, so the two views confirm each other. Failures are expected
 * either as a thrown CFileException or, from Open, as a false result with the exception object
 * filled in. In the try blocks, ADD_FAILURE is reached when the expected throw does not come.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/scratch_dir.h"
#include "platform/afx/file.h"
#include "platform/win/utf.h"

namespace {

class FileTest : public ::testing::Test {
  protected:
    // An empty name yields the scratch directory's own path, which OpenReportsWhyItFailed relies
    // on.
    std::u16string PathOf(const char16_t* lpszName) const { return m_scratch.Name("") + lpszName; }

    ScratchDir m_scratch;
    // Members are initialised in declaration order, so m_scratch has to stay above this one.
    const std::filesystem::path m_dir = m_scratch.Root();
};

}  // namespace

TEST_F(FileTest, WritesReadsSeeksAndResizes) {
    std::u16string strPath = PathOf(u"문서.tal");
    {
        // The inner block ends this writer's life before the same file is opened again below.
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(file.GetLength(), 10u);
        EXPECT_EQ(file.GetFileName(), u"문서.tal");
        EXPECT_EQ(file.GetFilePath(), strPath);
    }
    // The UTF-16 name reaches the file system as UTF-8.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "문서.tal"));

    CFile file(strPath.c_str(), CFile::modeReadWrite);
    char buf[16] = {};
    // Ten bytes less four gives position 6, leaving "6789" to read.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    EXPECT_EQ(file.Read(buf, 16), 4u);  // fewer bytes at the end, no error
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(file.Read(buf, 16), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(3, CFile::current), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);
    file.Write("ab", 2);
    // Writing "ab" at 3 overwrites in place, giving "012ab56789"; cutting to 7 bytes leaves
    // "012ab56".
    file.SetLength(7);
    EXPECT_EQ(file.SeekToEnd(), 7u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, 16), 7u);
    EXPECT_EQ(std::string(buf, 7), "012ab56");

    try {
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "seek before the start";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(FileTest, OpenReportsWhyItFailed) {
    CFile file;
    CFileException e;
    std::u16string strMissing = PathOf(u"없는.tal");
    EXPECT_FALSE(file.Open(strMissing.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, strMissing);
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    std::u16string strDir = PathOf(u"");
    // POSIX open accepts a directory for reading, so a failed open call alone would not give this
    // result. The same exception object is reused, so its old cause must be overwritten.
    EXPECT_FALSE(file.Open(strDir.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);

    try {
        CFile missing(strMissing.c_str(), CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (CFileException& ex) {
        EXPECT_EQ(ex.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, WriteFailuresThrow) {
    std::u16string strPath = PathOf(u"ro");
    // The temporary is destroyed at the end of this statement, before the read-only open.
    CFile(strPath.c_str(), CFile::modeCreate | CFile::modeWrite).Write("x", 1);
    CFile readOnly(strPath.c_str(), CFile::modeRead);
    EXPECT_THROW(readOnly.Write("y", 1), CFileException);

    // Writes to /dev/full fail with "no space left"; where the device is absent, this part is
    // skipped.
    if (::access("/dev/full", W_OK) == 0) {
        CFile full(u"/dev/full", CFile::modeWrite);
        try {
            // The error has to come out of Write itself, not wait for a later flush or close.
            full.Write("data", 4);
            ADD_FAILURE() << "wrote to a full device";
        } catch (CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }
}

TEST_F(FileTest, RenamesAndRemoves) {
    std::u16string strOld = PathOf(u"a"), strNew = PathOf(u"b");
    CFile(strOld.c_str(), CFile::modeCreate | CFile::modeWrite).Write("x", 1);
    CFile::Rename(strOld.c_str(), strNew.c_str());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "a"));
    CFile::Remove(strNew.c_str());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "b"));

    try {
        CFile::Remove(strNew.c_str());
        ADD_FAILURE() << "removed a missing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, strNew);
    }
    // Neither name exists by now, so the rename has no source.
    EXPECT_THROW(CFile::Rename(strOld.c_str(), strNew.c_str()), CFileException);
}
