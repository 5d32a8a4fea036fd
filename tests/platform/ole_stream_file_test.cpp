/*
 * Checks COleStreamFile, which gives a storage stream the CFile interface so that CArchive can
 * serialize through it. Data runs from the archive's buffer through the file object into an
 * IStream and reaches the disk when the root is committed; loading goes the other way. The first
 * test covers that whole path, and the others cover how failures are reported and who owns an
 * attached stream. When saving, the archive must be closed before its file, and both before the
 * commit, so that no buffered bytes are left out.
 */
#include <gtest/gtest.h>

#include "common/ole_test_support.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/ole_stream_file.h"

using namespace oletest;

TEST(OleStreamFile, ArchivesWriteAndReadThroughStreams) {
    ScratchDir dir;
    const std::string big = Pattern(10000, 1);  // more than the archive's buffer
    ULONGLONG cbContents = 0;
    {
        IStorage* pRoot = nullptr;
        ASSERT_EQ(StgCreateDocfile(dir.Name("doc.zod").c_str(), kCreateMode, 0, &pRoot), S_OK);
        // As the document save does: the "Contents" archive stays open while another stream is written.
        COleStreamFile contents;
        ASSERT_TRUE(contents.CreateStream(pRoot, u"Contents"));
        CArchive arContents(&contents, CArchive::store);
        arContents << (DWORD)0x12345678 << CString(u"텔비나루 문서");
        COleStreamFile attribute;
        ASSERT_TRUE(attribute.CreateStream(pRoot, u"Attribute"));
        // bNoFlushOnDelete stops the destructor from writing out the buffer, so the explicit Close
        // below is what saves the last bytes.
        CArchive arAttribute(&attribute, CArchive::store | CArchive::bNoFlushOnDelete);
        arAttribute.Write(big.data(), (UINT)big.size());
        arAttribute.Close();
        attribute.Close();
        // Goes into "Contents" right after the string, although "Attribute" was written in
        // between. Each file object keeps its own position.
        arContents << (WORD)7;
        arContents.Close();
        // Closing the archive has flushed its buffer, so the position now equals the stream's full
        // length. Taken earlier, it would miss bytes still in the buffer.
        cbContents = contents.GetPosition();
        contents.Close();
        ASSERT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), S_OK);
        pRoot->Release();
    }

    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgOpenStorage(dir.Name("doc.zod").c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                             0, &pRoot),
              S_OK);
    COleStreamFile contents;
    ASSERT_TRUE(contents.OpenStream(pRoot, u"Contents", CFile::modeRead | CFile::shareExclusive));
    EXPECT_EQ(contents.GetLength(), cbContents);
    CArchive arContents(&contents, CArchive::load);
    DWORD dwMagic = 0;
    CString strTitle;
    WORD wLast = 0;
    // Values have to be read in the order and with the types they were written, as nothing in the
    // archive marks them.
    arContents >> dwMagic >> strTitle >> wLast;
    EXPECT_EQ(dwMagic, 0x12345678u);
    EXPECT_EQ(strTitle, u"텔비나루 문서");
    EXPECT_EQ(wLast, 7);
    // The stream is used up, and reading beyond the end throws instead of yielding a zero.
    EXPECT_THROW(arContents >> wLast, CArchiveException);

    COleStreamFile attribute;
    ASSERT_TRUE(attribute.OpenStream(pRoot, u"Attribute", CFile::modeRead | CFile::shareExclusive));
    CArchive arAttribute(&attribute, CArchive::load);
    std::string read(big.size(), '\0');
    EXPECT_EQ(arAttribute.Read(read.data(), (UINT)read.size()), big.size());
    EXPECT_TRUE(read == big);
    arAttribute.Close();
    arContents.Close();
    contents.Close();
    attribute.Close();
    pRoot->Release();
}

TEST(OleStreamFile, FailuresCarryTheirCause) {
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
    WriteTree(pRoot, {{"Contents", "abc"}});

    COleStreamFile file;
    CFileException error;
    // A failed open returns false and fills the exception object passed in; nothing is thrown.
    // m_cause holds the general CFile reason and m_lOsError the storage result behind it.
    EXPECT_FALSE(file.OpenStream(pRoot, u"Missing", CFile::modeRead | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, STG_E_FILENOTFOUND);
    EXPECT_FALSE(file.CreateStream(pRoot, u"Contents", CFile::modeReadWrite | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);  // exists, and no modeCreate

    ASSERT_TRUE(file.OpenStream(pRoot, u"Contents", CFile::modeRead | CFile::shareExclusive));
    COleStreamFile second;
    // A second file object is bound by the storage's rule that an element opens once at a time.
    EXPECT_FALSE(second.OpenStream(pRoot, u"Contents", CFile::modeRead | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    try {
        // Write has no return value to report a failure with, so it throws, carrying the same two
        // codes.
        file.Write("x", 1);
        ADD_FAILURE() << "wrote to a stream opened for reading";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_lOsError, STG_E_ACCESSDENIED);
    }
    file.Close();
    EXPECT_THROW(file.Read(nullptr, 0), CFileException);  // no stream
    pRoot->Release();
}

TEST(OleStreamFile, AttachSeeksAndDetaches) {
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
    IStream* pStream = nullptr;
    ASSERT_EQ(pRoot->CreateStream(u"Data", kCreateMode, 0, 0, &pStream), S_OK);

    COleStreamFile file;
    file.Attach(pStream);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    // Four back from the end of 6 bytes is position 2, so the read below gets "cdef": 4 bytes
    // although 8 were asked for.
    EXPECT_EQ(file.Seek(-4, CFile::end), 2u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    file.Flush();

    // Detached, the stream stays open for its owner.
    EXPECT_EQ(file.Detach(), pStream);
    EXPECT_EQ(file.GetStream(), nullptr);
    IStream* pAgain = nullptr;
    EXPECT_EQ(pRoot->OpenStream(u"Data", nullptr, kReadMode, 0, &pAgain), STG_E_ACCESSDENIED);
    pStream->Release();
    pRoot->Release();
}
