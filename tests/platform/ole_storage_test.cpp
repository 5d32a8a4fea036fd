/*
 * Checks the compound-file storage through its COM-style interfaces, from creating and opening
 * files to reading, writing, enumerating and copying what is in them. Most tests build a storage
 * from a Tree, a map of slash-separated paths to bytes or kStorage, act on raw interface pointers,
 * then read the result back as a Tree to compare. Named files live in a ScratchDir, while tests
 * that need no file on disk use a nameless delete-on-release storage. Interface pointers are
 * released by hand, and the order matters: an element still held blocks reopening or destroying
 * it, and an open root keeps its file from being opened in conflicting modes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/ole_test_support.h"
#include "common/scoped_state.h"
#include "platform/ole/stg_node.h"

using namespace oletest;

namespace {

// Sizes around the mini-stream cutoff and the sector size, nested storages, an empty storage and a
// Korean name.
Tree SampleTree() {
    // Both kinds of empty element are here: "Contents" is a stream of zero bytes and
    // "Sub/Deeper/Empty" is a storage without children. They must come back as different kinds.
    return {
        {"Contents", ""},
        {"One", Pattern(1, 1)},
        {"Small", Pattern(4095, 2)},
        {"Edge", Pattern(4096, 3)},
        {"Over", Pattern(4097, 4)},
        {"Big", Pattern(1 << 20, 5)},
        {"Sub", kStorage},
        {"Sub/Inner", Pattern(4097, 6)},
        {"Sub/Deeper", kStorage},
        {"Sub/Deeper/Leaf", Pattern(1, 7)},
        {"Sub/Deeper/Empty", kStorage},
        {"한글 스트림", Pattern(10, 8)},
    };
}

// Returns null when the open fails, so EXPECT_FALSE(OpenRoot(..., hr)) checks both the result code
// and that no storage was handed out. A wrong result does not stop the test here, which is why
// callers expecting success follow with ASSERT_TRUE.
IStorage* OpenRoot(const std::u16string& strName, DWORD grfMode, HRESULT hrExpected = S_OK) {
    IStorage* pRoot = nullptr;
    EXPECT_EQ(StgOpenStorage(strName.c_str(), nullptr, grfMode, nullptr, 0, &pRoot), hrExpected);
    return pRoot;
}

// Writing to a root requires exclusive sharing; the "write without exclusive" case below is
// refused with STG_E_INVALIDFLAG.
const DWORD kOleStorageOpenReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// Denying writers still admits other readers, so two roots opened this way can coexist.
const DWORD kOpenRead = STGM_READ | STGM_SHARE_DENY_WRITE;

}  // namespace

TEST(OleStorage, RoundTripsNestedStoragesAndStreams) {
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), SampleTree()), S_OK);
    Tree tree;
    ASSERT_EQ(ReadFileTree(dir.Name("doc.zod"), tree), S_OK);
    EXPECT_EQ(tree, SampleTree());
}

TEST(OleStorage, NamesCompareWithoutCase) {
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), {{"Contents", "abc"}, {"Sub", kStorage}}), S_OK);
    IStorage* pRoot = OpenRoot(dir.Name("doc.zod"), kOleStorageOpenReadWrite);
    ASSERT_TRUE(pRoot);
    IStream* pStream = nullptr;
    ASSERT_EQ(pRoot->OpenStream(u"CONTENTS", nullptr, kReadMode, 0, &pStream), S_OK);
    STATSTG stat;
    ASSERT_EQ(pStream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::u16string(stat.pwcsName), u"Contents");  // the stored spelling
    EXPECT_EQ(stat.cbSize.QuadPart, 3u);
    // With STATFLAG_DEFAULT, Stat allocates the name and the caller has to free it.
    CoTaskMemFree(stat.pwcsName);
    pStream->Release();
    // Without STGM_CREATE an existing name is an error, and "contents" counts as existing although
    // the stored name is "Contents".
    EXPECT_EQ(pRoot->CreateStream(u"contents", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream),
              STG_E_FILEALREADYEXISTS);
    IStorage* pSub = nullptr;
    EXPECT_EQ(pRoot->OpenStorage(u"sUB", nullptr, kReadMode, nullptr, 0, &pSub), S_OK);
    pSub->Release();
    pRoot->Release();
}

TEST(OleStorage, ElementsOpenOnlyOnceAtATime) {
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), {{"Contents", "abc"}, {"Sub", kStorage}}), S_OK);
    IStorage* pRoot = OpenRoot(dir.Name("doc.zod"), kOleStorageOpenReadWrite);
    ASSERT_TRUE(pRoot);
    IStream* pFirst = nullptr;
    IStream* pSecond = nullptr;
    ASSERT_EQ(pRoot->OpenStream(u"Contents", nullptr, kReadMode, 0, &pFirst), S_OK);
    // The open-once rule goes by element and not by spelling, so another case of the name does not
    // get around it.
    EXPECT_EQ(pRoot->OpenStream(u"contents", nullptr, kReadMode, 0, &pSecond), STG_E_ACCESSDENIED);
    EXPECT_EQ(pSecond, nullptr);
    // Neither replaced nor destroyed while open.
    EXPECT_EQ(pRoot->CreateStream(u"Contents", kCreateMode, 0, 0, &pSecond), STG_E_ACCESSDENIED);
    EXPECT_EQ(pRoot->DestroyElement(u"Contents"), STG_E_ACCESSDENIED);
    // Releasing the stream ends its hold on the element, and the same open then succeeds.
    pFirst->Release();
    ASSERT_EQ(pRoot->OpenStream(u"Contents", nullptr, kReadMode, 0, &pSecond), S_OK);
    pSecond->Release();

    IStorage* pSub = nullptr;
    IStorage* pSubAgain = nullptr;
    ASSERT_EQ(pRoot->OpenStorage(u"Sub", nullptr, kOleStorageOpenReadWrite, nullptr, 0, &pSub), S_OK);
    EXPECT_EQ(pRoot->OpenStorage(u"Sub", nullptr, kOleStorageOpenReadWrite, nullptr, 0, &pSubAgain),
              STG_E_ACCESSDENIED);
    // A storage with an open element inside cannot go either.
    IStream* pInner = nullptr;
    ASSERT_EQ(pSub->CreateStream(u"Inner", kCreateMode, 0, 0, &pInner), S_OK);
    // Releasing Sub first leaves the inner stream as the one thing still open below it. That alone
    // must block destroying Sub until pInner goes too.
    pSub->Release();
    EXPECT_EQ(pRoot->DestroyElement(u"Sub"), STG_E_ACCESSDENIED);
    pInner->Release();
    EXPECT_EQ(pRoot->DestroyElement(u"Sub"), S_OK);
    pRoot->Release();
}

TEST(OleStorage, FileSharingFollowsTheModes) {
    ScratchDir dir;
    std::u16string strName = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "abc"}}), S_OK);

    IStorage* pWriter = OpenRoot(strName, kOleStorageOpenReadWrite);
    ASSERT_TRUE(pWriter);
    EXPECT_FALSE(OpenRoot(strName, kOleStorageOpenReadWrite, STG_E_SHAREVIOLATION));
    EXPECT_FALSE(OpenRoot(strName, kOpenRead, STG_E_SHAREVIOLATION));
    IStorage* pCreated = nullptr;
    // kCreateMode would replace the file, so it must be refused while a writer has it open.
    EXPECT_EQ(StgCreateDocfile(strName.c_str(), kCreateMode, 0, &pCreated), STG_E_SHAREVIOLATION);
    pWriter->Release();

    // Readers that keep writers out can share the file.
    IStorage* pReader = OpenRoot(strName, kOpenRead);
    IStorage* pOtherReader = OpenRoot(strName, kOpenRead);
    ASSERT_TRUE(pReader && pOtherReader);
    EXPECT_FALSE(OpenRoot(strName, kOleStorageOpenReadWrite, STG_E_SHAREVIOLATION));
    pReader->Release();
    pOtherReader->Release();
    // With both readers gone the file can be opened for writing again, which shows that their
    // releases gave up the share locks.
    pWriter = OpenRoot(strName, kOleStorageOpenReadWrite);
    ASSERT_TRUE(pWriter);
    pWriter->Release();
}

TEST(OleStorage, RefusesWithThePlatformsResults) {
    ScratchDir dir;
    std::u16string strDoc = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strDoc, {{"Contents", "abc"}}), S_OK);
    WriteBytes(dir.Path("plain.txt"), "not a compound file");
    WriteBytes(dir.Path("empty"), "");

    IStorage* pRoot = nullptr;
    // Each row is one open that must fail. pszWhat names the row in a failure message, since the
    // loop reports the same source line for all of them.
    struct {
        const char* pszWhat;
        std::u16string strName;
        DWORD grfMode;
        HRESULT hr;
    } opens[] = {
        {"missing file", dir.Name("missing.zod"), kOpenRead, STG_E_FILENOTFOUND},
        {"missing folder", dir.Name("nowhere/doc.zod"), kOpenRead, STG_E_PATHNOTFOUND},
        {"plain file", dir.Name("plain.txt"), kOpenRead, STG_E_FILEALREADYEXISTS},
        {"empty file", dir.Name("empty"), kOleStorageOpenReadWrite, STG_E_FILEALREADYEXISTS},
        {"folder", Utf8ToUtf16(dir.Path("")), kOpenRead, STG_E_ACCESSDENIED},
        {"write without exclusive", strDoc, STGM_READWRITE | STGM_SHARE_DENY_WRITE, STG_E_INVALIDFLAG},
        {"transacted", strDoc, kOpenRead | STGM_TRANSACTED, STG_E_INVALIDFLAG},
    };
    for (const auto& open : opens) {
        EXPECT_EQ(StgOpenStorage(open.strName.c_str(), nullptr, open.grfMode, nullptr, 0, &pRoot), open.hr)
            << open.pszWhat;
        // pRoot starts null and must stay null, so a caller cannot mistake a failed open for a
        // usable storage.
        EXPECT_EQ(pRoot, nullptr) << open.pszWhat;
    }
    // Without STGM_CREATE an existing file is left alone and reported.
    EXPECT_EQ(StgCreateDocfile(strDoc.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pRoot),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(StgCreateDocfile(dir.Name("nowhere/new.zod").c_str(), kCreateMode, 0, &pRoot),
              STG_E_PATHNOTFOUND);

    // From here on the root is read-only. Creating, destroying, committing and opening a stream
    // for writing must all be denied, even though the file itself could be written.
    pRoot = OpenRoot(strDoc, kOpenRead);
    ASSERT_TRUE(pRoot);
    IStream* pStream = nullptr;
    IStorage* pStorage = nullptr;
    EXPECT_EQ(pRoot->CreateStream(u"New", kCreateMode, 0, 0, &pStream), STG_E_ACCESSDENIED);
    EXPECT_EQ(pRoot->OpenStream(u"Contents", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pStream),
              STG_E_ACCESSDENIED);
    EXPECT_EQ(pRoot->DestroyElement(u"Contents"), STG_E_ACCESSDENIED);
    EXPECT_EQ(pRoot->Commit(STGC_DEFAULT), STG_E_ACCESSDENIED);
    EXPECT_EQ(pRoot->OpenStream(u"Missing", nullptr, kReadMode, 0, &pStream), STG_E_FILENOTFOUND);
    // "Contents" exists but is a stream, so asking for a storage of that name counts as not found.
    EXPECT_EQ(pRoot->OpenStorage(u"Contents", nullptr, kReadMode, nullptr, 0, &pStorage), STG_E_FILENOTFOUND);
    // Elements inside a storage must be opened with exclusive sharing. The same flags are valid
    // for the root, as kOpenRead shows.
    EXPECT_EQ(pRoot->OpenStream(u"Contents", nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, 0, &pStream),
              STG_E_INVALIDFLAG);
    // A slash is not allowed in an element name, so Tree paths can use it as a separator without
    // ambiguity.
    EXPECT_EQ(pRoot->OpenStream(u"Con/tents", nullptr, kReadMode, 0, &pStream), STG_E_INVALIDNAME);
    // Names hold at most 31 characters; this one has 34. The name check comes before the lookup,
    // or the result would be STG_E_FILENOTFOUND.
    EXPECT_EQ(pRoot->OpenStream(u"ThisNameIsLongerThanThirtyOneChars", nullptr, kReadMode, 0, &pStream),
              STG_E_INVALIDNAME);

    ASSERT_EQ(pRoot->OpenStream(u"Contents", nullptr, kReadMode, 0, &pStream), S_OK);
    EXPECT_EQ(pStream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    pStream->Release();
    pRoot->Release();
}

TEST(OleStorage, StreamsSeekReadWriteAndResize) {
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
    IStream* pStream = nullptr;
    ASSERT_EQ(pRoot->CreateStream(u"Data", kCreateMode, 0, 0, &pStream), S_OK);
    ASSERT_EQ(pStream->Write("abcdef", 6, nullptr), S_OK);

    LARGE_INTEGER move;
    ULARGE_INTEGER pos;
    // Two past the end of 6 bytes is position 8. Seeking there is allowed, and the write of "Z"
    // then makes the stream 9 bytes long, so moving back 9 from the current position lands on 0.
    move.QuadPart = 2;
    ASSERT_EQ(pStream->Seek(move, STREAM_SEEK_END, &pos), S_OK);  // past the end
    EXPECT_EQ(pos.QuadPart, 8u);
    ASSERT_EQ(pStream->Write("Z", 1, nullptr), S_OK);
    move.QuadPart = -9;
    ASSERT_EQ(pStream->Seek(move, STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 0u);
    char buffer[16] = {};
    ULONG cbRead = 0;
    // Asking for 16 bytes when 9 are left still returns S_OK, so callers have to look at cbRead.
    ASSERT_EQ(pStream->Read(buffer, sizeof(buffer), &cbRead), S_OK);
    EXPECT_EQ(std::string(buffer, cbRead), std::string("abcdef\0\0Z", 9));  // the gap reads as zeros
    // At the end the result is S_OK with a count of 0 and not an error, which a read loop has to
    // treat as its stop condition.
    ASSERT_EQ(pStream->Read(buffer, sizeof(buffer), &cbRead), S_OK);
    EXPECT_EQ(cbRead, 0u);

    // A position before the start is refused, unlike one past the end.
    move.QuadPart = -1;
    EXPECT_EQ(pStream->Seek(move, STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
    ULARGE_INTEGER size;
    size.QuadPart = 3;
    ASSERT_EQ(pStream->SetSize(size), S_OK);
    STATSTG stat;
    // STATFLAG_NONAME leaves pwcsName null, so there is nothing to free here.
    ASSERT_EQ(pStream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_EQ(stat.type, (DWORD)STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 3u);
    // 0x80000000 is 2 GiB, one byte more than a signed 32-bit size can hold, and the resize is
    // refused.
    size.QuadPart = 0x80000000u;
    EXPECT_EQ(pStream->SetSize(size), STG_E_MEDIUMFULL);
    pStream->Release();
    pRoot->Release();
}

TEST(OleStorage, EnumeratesDestroysAndReplacesElements) {
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
    WriteTree(pRoot, {{"PAGE10", "x"}, {"PAGE2", "yy"}, {"Attribute", "zzz"}, {"Sub", kStorage}});
    IEnumSTATSTG* pEnum = nullptr;
    ASSERT_EQ(pRoot->EnumElements(0, nullptr, 0, &pEnum), S_OK);
    STATSTG stats[8];
    ULONG nFetched = 0;
    // S_FALSE means fewer elements than asked for: 8 wanted, 4 delivered. The delivered entries
    // are still valid and their names must be freed.
    EXPECT_EQ(pEnum->Next(8, stats, &nFetched), S_FALSE);
    ASSERT_EQ(nFetched, 4u);
    // Compound-file order: shorter names first.
    std::vector<std::u16string> names;
    for (ULONG i = 0; i < nFetched; i++) {
        names.push_back(stats[i].pwcsName);
        CoTaskMemFree(stats[i].pwcsName);
    }
    // Lengths 3, 5, 6 and 9 decide the order here. Plain alphabetical order would put "Attribute"
    // first.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Sub", u"PAGE2", u"PAGE10", u"Attribute"}));
    EXPECT_EQ(pEnum->Reset(), S_OK);
    // Reset goes back to the start, so skipping 3 leaves "Attribute", the fourth element, whose
    // "zzz" gives the size 3 checked below.
    EXPECT_EQ(pEnum->Skip(3), S_OK);
    // The count pointer may be null because exactly one element is requested.
    ASSERT_EQ(pEnum->Next(1, stats, nullptr), S_OK);
    EXPECT_EQ(stats[0].type, (DWORD)STGTY_STREAM);
    EXPECT_EQ(stats[0].cbSize.QuadPart, 3u);
    CoTaskMemFree(stats[0].pwcsName);
    pEnum->Release();

    // Destroying ignores case as opening does, and the second call shows the element is really
    // gone.
    EXPECT_EQ(pRoot->DestroyElement(u"page2"), S_OK);
    EXPECT_EQ(pRoot->DestroyElement(u"PAGE2"), STG_E_FILENOTFOUND);
    // STGM_CREATE replaces an element of the other kind too.
    IStream* pStream = nullptr;
    ASSERT_EQ(pRoot->CreateStream(u"Sub", kCreateMode, 0, 0, &pStream), S_OK);
    pStream->Release();
    Tree tree;
    ReadTree(pRoot, tree);
    // "Sub" now maps to "" and not kStorage, so the stream has taken the storage's place.
    EXPECT_EQ(tree, (Tree{{"PAGE10", "x"}, {"Attribute", "zzz"}, {"Sub", ""}}));
    pRoot->Release();
}

TEST(OleStorage, CopyToMergesIntoTheDestination) {
    ScratchDir dir;
    IStorage* pItem = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pItem), S_OK);
    WriteTree(pItem, {{"Native", Pattern(5000, 1)}, {"Sub", kStorage}, {"Sub/New", "n"}, {"Skip", "s"}});

    IStorage* pDoc = nullptr;
    ASSERT_EQ(StgCreateDocfile(dir.Name("doc.zod").c_str(), kCreateMode, 0, &pDoc), S_OK);
    WriteTree(pDoc, {{"Contents", "c"},
                     {"Embedding 1", kStorage},
                     {"Embedding 1/Sub", kStorage},
                     {"Embedding 1/Sub/Old", "o"},
                     {"Embedding 1/Native", "replaced"}});
    IStorage* pEmbedding = nullptr;
    ASSERT_EQ(pDoc->OpenStorage(u"Embedding 1", nullptr, kOleStorageOpenReadWrite, nullptr, 0, &pEmbedding),
              S_OK);
    // The exclusion list is an array of names ended by a null pointer. "SKIP" must match the
    // element "Skip", so exclusion ignores case as well.
    OLECHAR szSkip[] = u"SKIP";
    LPOLESTR exclude[] = {szSkip, nullptr};
    // Copying merges instead of clearing the target: "Native" is overwritten, "Sub/New" is added
    // to the existing "Sub", and "Sub/Old" survives because the source has nothing of that name.
    ASSERT_EQ(pItem->CopyTo(0, nullptr, exclude, pEmbedding), S_OK);
    EXPECT_EQ(pEmbedding->Commit(STGC_ONLYIFCURRENT), S_OK);
    pEmbedding->Release();
    pItem->Release();
    // The root is committed after the embedding, and the file is read back once the root has been
    // released.
    ASSERT_EQ(pDoc->Commit(STGC_ONLYIFCURRENT), S_OK);
    pDoc->Release();

    Tree tree;
    ASSERT_EQ(ReadFileTree(dir.Name("doc.zod"), tree), S_OK);
    EXPECT_EQ(tree, (Tree{{"Contents", "c"},
                          {"Embedding 1", kStorage},
                          {"Embedding 1/Native", Pattern(5000, 1)},
                          {"Embedding 1/Sub", kStorage},
                          {"Embedding 1/Sub/Old", "o"},
                          {"Embedding 1/Sub/New", "n"}}));
}

TEST(OleStorage, ReleasingTheRootRevertsWhatIsStillOpen) {
    ScratchDir dir;
    std::u16string strName = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "old"}}), S_OK);
    // The raw bytes are kept, since comparing trees would not notice a file rewritten with the
    // same contents.
    std::string before = ReadBytes(dir.Path("doc.zod"));

    IStorage* pRoot = OpenRoot(strName, kOleStorageOpenReadWrite);
    ASSERT_TRUE(pRoot);
    IStream* pStream = nullptr;
    ASSERT_EQ(pRoot->CreateStream(u"Contents", kCreateMode, 0, 0, &pStream), S_OK);
    ASSERT_EQ(pStream->Write("new", 3, nullptr), S_OK);
    pRoot->Release();  // without a commit
    // The stream object outlives its root and can still be called, but it reports STG_E_REVERTED.
    // It still has to be released.
    EXPECT_EQ(pStream->Write("x", 1, nullptr), STG_E_REVERTED);
    pStream->Release();
    EXPECT_EQ(ReadBytes(dir.Path("doc.zod")), before);
}

TEST(OleStorage, TemporaryStorageLeavesNoFile) {
    ScratchDir dir;
    IStorage* pRoot = nullptr;
    {
        // Pointing TMPDIR at the scratch directory makes any temporary file left behind show up in
        // dir.Files().
        const ScopedEnv tmp("TMPDIR", dir.Path("").c_str());
        ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
        WriteTree(pRoot, {{"Contents", Pattern(9000, 1)}, {"Sub", kStorage}});
        EXPECT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), S_OK);
        Tree tree;
        ReadTree(pRoot, tree);
        EXPECT_EQ(tree.size(), 2u);
        pRoot->Release();
    }
    EXPECT_TRUE(dir.Files().empty());
    // Without delete-on-release a nameless storage would be lost silently: refused.
    EXPECT_EQ(StgCreateDocfile(nullptr, kCreateMode, 0, &pRoot), STG_E_INVALIDFLAG);

    // A named file goes when released.
    ASSERT_EQ(StgCreateDocfile(dir.Name("gone.zod").c_str(), kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot),
              S_OK);
    // The file exists under its name while the storage is open, so its absence after the release
    // is due to the deletion.
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"gone.zod"});
    pRoot->Release();
    EXPECT_TRUE(dir.Files().empty());
}

TEST(OleStorage, ConvertKeepsTheOldBytes) {
    ScratchDir dir;
    // The length 15 is given explicitly because the literal holds a NUL: 9 characters, the NUL and
    // 5 more. Without it the string would stop at "flat file". The empty string covers converting
    // a zero-length file.
    for (std::string old : {std::string(), std::string("flat file\0bytes", 15)}) {
        WriteBytes(dir.Path("old.zod"), old);
        IStorage* pRoot = nullptr;
        ASSERT_EQ(StgCreateDocfile(dir.Name("old.zod").c_str(),
                                   STGM_CONVERT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pRoot),
                  STG_S_CONVERTED);
        // No Commit is called, yet the converted file is read back below, so the conversion must
        // reach the disk without one.
        pRoot->Release();
        Tree tree;
        ASSERT_EQ(ReadFileTree(dir.Name("old.zod"), tree), S_OK);
        EXPECT_EQ(tree, (Tree{{"\1CONTENTS", old}}));
    }
    IStorage* pRoot = nullptr;
    // With no file to convert, STGM_CONVERT simply creates one and returns plain S_OK instead of
    // STG_S_CONVERTED.
    ASSERT_EQ(StgCreateDocfile(dir.Name("new.zod").c_str(),
                               STGM_CONVERT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pRoot),
              S_OK);
    pRoot->Release();
}

TEST(OleStorage, ReadOnlyFileOpensOnlyForReading) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ScratchDir dir;
    std::u16string strName = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "abc"}}), S_OK);
    // This replaces all permission bits, leaving the owner able to read and nobody able to write.
    std::filesystem::permissions(dir.Path("doc.zod"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(OpenRoot(strName, kOleStorageOpenReadWrite, STG_E_ACCESSDENIED));
    IStorage* pRoot = OpenRoot(strName, kOpenRead);
    ASSERT_TRUE(pRoot);
    pRoot->Release();
    IStorage* pCreated = nullptr;
    EXPECT_EQ(StgCreateDocfile(strName.c_str(), kCreateMode, 0, &pCreated), STG_E_ACCESSDENIED);
}

TEST(OleStorage, LimitsHoldForWritingAndReading) {
    ScratchDir dir;
    // The most elements and the deepest nesting we write are still what we read.
    Tree tree;
    std::string strPath;
    // Builds one chain, "D0", "D0/D1", "D0/D1/D2" and so on, with one storage for each level up to
    // STG_MAX_DEPTH.
    for (int i = 0; i < STG_MAX_DEPTH; i++) {
        strPath += (i ? "/D" : "D") + std::to_string(i);
        tree[strPath] = kStorage;
    }
    // Starting from tree.size() counts the chain too, so the tree ends up with exactly
    // STG_MAX_ELEMENTS entries, not counting the root. The S prefix keeps these names apart from
    // the D chain.
    for (size_t i = tree.size(); i < STG_MAX_ELEMENTS; i++) tree["S" + std::to_string(i)] = "";
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(dir.Name("full.zod").c_str(), kCreateMode, 0, &pRoot), S_OK);
    WriteTree(pRoot, tree);
    IStream* pStream = nullptr;
    // The tree has used up the limit, so a single further element must fail, and the commit
    // afterwards must still work.
    EXPECT_EQ(pRoot->CreateStream(u"OneTooMany", kCreateMode, 0, 0, &pStream), STG_E_MEDIUMFULL);
    ASSERT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), S_OK);
    pRoot->Release();
    Tree read;
    ASSERT_EQ(ReadFileTree(dir.Name("full.zod"), read), S_OK);
    EXPECT_EQ(read.size(), tree.size());

    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &pRoot), S_OK);
    IStorage* pStorage = pRoot;
    // The loop releases pStorage on each pass. This extra reference pays for the first release, so
    // pRoot stays valid until the end.
    pStorage->AddRef();
    for (int i = 0; i < STG_MAX_DEPTH; i++) {
        IStorage* pChild = nullptr;
        // The same name can be used at every level because names need to be unique just within one
        // storage.
        ASSERT_EQ(pStorage->CreateStorage(u"D", kCreateMode, 0, 0, &pChild), S_OK);
        pStorage->Release();
        pStorage = pChild;
    }
    IStorage* pTooDeep = nullptr;
    // pStorage is now at depth STG_MAX_DEPTH, so one more level goes over the limit.
    EXPECT_EQ(pStorage->CreateStorage(u"D", kCreateMode, 0, 0, &pTooDeep), STG_E_INVALIDFUNCTION);
    pStorage->Release();
    pRoot->Release();
}
