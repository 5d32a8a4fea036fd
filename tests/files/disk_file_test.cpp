// The compressing disk file: plain and coded sections in one file, switched inside it.
#include <gtest/gtest.h>

#include <string>

#include "common/lzw_bytes.h"
#include "common/scratch_dir.h"
#include "files/tal_disk_file.h"

TEST(LzwDiskFile, PlainAndCodedSectionsFollowEachOther) {
    ScratchDir dir;
    const std::string first(5000, 'a'), plain = "plain section", second = "\xC5\xD7\xBA\xF1 second";
    const BYTE key[1] = {0x5C};
    ULONGLONG nPlainAt = 0, nSecondAt = 0;
    {
        CTalDiskFile file;
        ASSERT_TRUE(file.Open(dir.Name("old.doc").c_str(), CFile::modeCreate | CFile::modeReadWrite));
        file.Write("HEAD", 4);
        ASSERT_TRUE(file.BeginCompress(TRUE, key, 1));
        file.Write(first.data(), UINT(first.size()));
        file.SuspendCompression(TRUE);
        nPlainAt = file.GetPosition();
        file.Write(plain.data(), UINT(plain.size()));
        nSecondAt = file.GetPosition();
        file.SuspendCompression(FALSE);
        file.Write(second.data(), UINT(second.size()));
        file.Close();
    }
    // Each coded section is a code stream of its own, keyed from its start.
    const lzwbytes::Bytes firstCoded =
        lzwbytes::Compress(lzwbytes::Bytes(first.begin(), first.end()), key, 1);
    EXPECT_EQ(nPlainAt, 4 + firstCoded.size());

    CTalDiskFile file;
    ASSERT_TRUE(file.Open(dir.Name("old.doc").c_str(), CFile::modeRead));
    char head[4];
    ASSERT_EQ(file.Read(head, 4), 4u);
    ASSERT_TRUE(file.BeginDecompress(TRUE, key, 1));
    // No end code: the reader asks for exactly what the section holds.
    std::string got(first.size(), '\0');
    EXPECT_EQ(file.Read(got.data(), UINT(got.size())), first.size());
    EXPECT_EQ(got, first);
    file.SuspendCompression(TRUE);
    // The coded bytes read ahead are gone: the reader seeks to the plain section.
    EXPECT_EQ(file.Seek(LONGLONG(nPlainAt), CFile::begin), nPlainAt);
    std::string middle(plain.size(), '\0');
    ASSERT_EQ(file.Read(middle.data(), UINT(middle.size())), plain.size());
    EXPECT_EQ(middle, plain);
    EXPECT_EQ(file.GetPosition(), nSecondAt);
    file.SuspendCompression(FALSE);
    std::string tail(100, '\0');
    tail.resize(file.Read(tail.data(), 100));
    EXPECT_EQ(tail, second);
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}
