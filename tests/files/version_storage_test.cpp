/*
 * Exercises the storage helpers behind the probe and the converter: counting page streams, telling
 * whether a document's streams are there, and writing a minimal "Contents" stream when it is
 * missing. The tests put streams into a scratch storage, call a helper, then read the result back
 * byte by byte. The last test works on real paths, where a created storage must replace what was
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/tal_version.h"
#include "files/version_storage.h"
#include "platform/ole/storage.h"
#include "version_fixture.h"

namespace {

// Each test gets a fresh storage with no name, deleted on its release, so streams never carry over
// between tests.
class VersionStorage : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(S_OK,
                  StgCreateDocfile(nullptr,
                                   STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, &m_pStorage));
    }
    // Also runs when SetUp failed, with the pointer still null, which ReleaseStorage accepts.
    void TearDown() override { ReleaseStorage(m_pStorage); }

    void Put(const char16_t* name, const std::string& bytes) {
        IStream* pStream = nullptr;
        // A failed ASSERT here leaves Put only, not the test that called it.
        ASSERT_EQ(S_OK, m_pStorage->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 0, &pStream));
        ULONG cb = 0;
        pStream->Write(bytes.data(), ULONG(bytes.size()), &cb);
        pStream->Release();
    }
    std::string Get(const char16_t* name) {
        IStream* pStream = nullptr;
        // The marker keeps a missing stream apart from an empty one, which comes back as "".
        if (FAILED(m_pStorage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
            return "<none>";
        // Reads at most 4096 bytes, ample for the 424 expected below; the string is then cut to
        // the count really read.
        std::string bytes(4096, '\0');
        ULONG cb = 0;
        pStream->Read(bytes.data(), ULONG(bytes.size()), &cb);
        pStream->Release();
        bytes.resize(cb);
        return bytes;
    }
    static DWORD Dword(const std::string& bytes, size_t at) {
        DWORD dw = 0;
        // Low byte first in the stream, so the loop starts at the top one: 30 01 00 00 gives 304.
        // The BYTE cast stops bytes above 0x7F from being sign-extended.
        for (int i = 3; i >= 0; i--) dw = dw << 8 | BYTE(bytes[at + i]);
        return dw;
    }

    IStorage* m_pStorage = nullptr;
};

}  // namespace

TEST_F(VersionStorage, PageStreamsAreCountedUpToTheFirstEmptyOne) {
    EXPECT_EQ(0, CountPageStreams(m_pStorage));
    // With no pages there is nothing to describe: the result is 0 and no stream is created.
    EXPECT_EQ(0, WriteMinimalContents(m_pStorage));
    EXPECT_EQ("<none>", Get(u"Contents"));
    Put(u"PAGE0", "a");
    Put(u"PAGE1", "b");
    Put(u"PAGE2", "");
    Put(u"PAGE3", "d");
    // PAGE3 holds data, but the empty PAGE2 ends the count at 2.
    EXPECT_EQ(2, CountPageStreams(m_pStorage));
    EXPECT_EQ(0, CountPageStreams(nullptr));
    EXPECT_EQ(0, HasStreamData(nullptr, u"PAGE0"));
    EXPECT_EQ(0, HasStreamData(m_pStorage, u"PAGE2"));

    EXPECT_EQ(0, HasDocumentStreams(m_pStorage));
    Put(u"MasterPAGE0", "m");
    Put(u"Attribute", "t");
    EXPECT_EQ(0, HasDocumentStreams(m_pStorage));
    Put(u"Anchored Frame", "f");
    EXPECT_EQ(1, HasDocumentStreams(m_pStorage));
}

TEST_F(VersionStorage, MinimalContentsNamesThePagesPresent) {
    Put(u"PAGE0", "a");
    Put(u"PAGE1", "b");
    Put(u"PAGE2", "c");
    ASSERT_EQ(1, WriteMinimalContents(m_pStorage));
    std::string bytes = Get(u"Contents");
    // 56 bytes of header, then records with 13 bytes around each body: three DWORDs in front and a
    // sum byte behind. That is 56 + 317 + 3 * 17 = 424.
    ASSERT_EQ(56u + 13 + 304 + 3 * (13 + 4), bytes.size());
    EXPECT_EQ(7, GetHeaderVersion(bytes.data()));
    EXPECT_EQ(std::string(3, '\0'), bytes.substr(37, 3));
    EXPECT_EQ(7u, Dword(bytes, 40) >> 16);  // 0 at 40, 7 at 42
    EXPECT_EQ(7u | 0u << 16, Dword(bytes, 44));
    EXPECT_EQ(std::string(8, '\0'), bytes.substr(48, 8));

    size_t at = 56;
    EXPECT_EQ(0x10000000u, Dword(bytes, at));
    EXPECT_EQ(304u, Dword(bytes, at + 4));
    EXPECT_EQ(0u, Dword(bytes, at + 8));
    std::string body = bytes.substr(at + 12, 304);
    EXPECT_EQ(32767u, Dword(body, 4));
    EXPECT_EQ(0xFFFFFFFFu, Dword(body, 12));
    // The two fields just checked are blanked, so that one comparison proves the other 296 bytes
    // zero.
    body.replace(4, 4, 4, '\0');
    body.replace(12, 4, 4, '\0');
    EXPECT_EQ(std::string(304, '\0'), body);
    // The sum covers the body alone: 32767 is FF 7F 00 00 and the other field four times FF,
    // together 1402, whose low byte is 0x7A.
    EXPECT_EQ(char((0xFF + 0x7F + 4 * 0xFF) & 0xFF), bytes[at + 12 + 304]);  // the sum byte

    at += 13 + 304;
    const DWORD records[][2] = {{0x11011100, 0}, {0x12000000, 1}, {0x12000000, 3}};
    for (const auto& record : records) {
        EXPECT_EQ(record[0], Dword(bytes, at));
        EXPECT_EQ(4u, Dword(bytes, at + 4));
        EXPECT_EQ(record[1], Dword(bytes, at + 12));
        at += 13 + 4;
    }
}

TEST(VersionStorageFiles, ConvertStorageReplacesAnExistingFile) {
    ScratchDir dir;
    std::u16string path = WriteFlat(dir, "target", "old bytes");
    IStorage* pStorage = CreateConvertStorage(path.c_str());
    ASSERT_TRUE(pStorage);
    EXPECT_EQ(S_OK, pStorage->Commit(STGC_DEFAULT));
    // Released before the probe opens the same path.
    ReleaseStorage(pStorage);
    EXPECT_EQ(-4, GetTalFileVersion(path.c_str()));  // now a compound file, with no "Contents" yet
    EXPECT_EQ(nullptr, CreateConvertStorage(dir.Name("no/such/folder").c_str()));
    EXPECT_EQ(nullptr, OpenProbeStorage(WriteFlat(dir, "flat", "not a compound file").c_str()));
    ReleaseStorage(nullptr);
}
