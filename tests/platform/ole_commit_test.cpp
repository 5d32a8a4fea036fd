/*
 * Checks that committing a compound file replaces the file on disk completely or not at all. A
 * hook makes a chosen step of the replacement fail with an errno value, and the tests then compare
 * the file's bytes, the directory's contents and the returned HRESULT. Changes live in the open
 * storage until Commit, so a failed commit can be tried again on the same storage.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "common/ole_test_support.h"
#include "platform/ole/stg_file.h"

using namespace oletest;

namespace {

// Removes the fault hook however the test ends.
struct FaultHook {
    // The hook is asked at the steps of the replacement; 0 lets a step go on, and an errno value
    // makes it fail with that error.
    explicit FaultHook(std::function<int(StgReplaceStep)> hook) { StgSetReplaceFaultHook(std::move(hook)); }
    ~FaultHook() { StgSetReplaceFaultHook(nullptr); }
};

const DWORD kOleCommitOpenReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

}  // namespace

TEST(OleCommit, FailedCommitLeavesTheOldFileAsItWas) {
    struct {
        StgReplaceStep step;
        int nError;
        HRESULT hr;
    } faults[] = {
        {StgReplaceStep::Write, ENOSPC, STG_E_MEDIUMFULL},
        {StgReplaceStep::Flush, EIO, STG_E_WRITEFAULT},
        {StgReplaceStep::Rename, EACCES, STG_E_ACCESSDENIED},
    };
    for (const auto& fault : faults) {
        ScratchDir dir;
        std::u16string strName = dir.Name("doc.zod");
        ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", Pattern(3000, 1)}, {"PAGE0", Pattern(9000, 2)}}),
                  S_OK);
        // Taken before anything is opened, so the comparison below is byte for byte with the
        // untouched file.
        std::string before = ReadBytes(dir.Path("doc.zod"));

        IStorage* pRoot = nullptr;
        ASSERT_EQ(StgOpenStorage(strName.c_str(), nullptr, kOleCommitOpenReadWrite, nullptr, 0, &pRoot),
                  S_OK);
        WriteTree(pRoot, {{"PAGE0", Pattern(20000, 3)}, {"PAGE1", Pattern(100, 4)}});
        {
            // Only the step under test fails. The braces end the hook's life before the second
            // Commit, which has to succeed.
            FaultHook hook([&](StgReplaceStep step) { return step == fault.step ? fault.nError : 0; });
            EXPECT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), fault.hr);
        }
        EXPECT_TRUE(ReadBytes(dir.Path("doc.zod")) == before);
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"doc.zod"});  // no temporary file left

        // The storage still holds the changes and can commit them later.
        EXPECT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), S_OK);
        pRoot->Release();
        Tree tree;
        ASSERT_EQ(ReadFileTree(strName, tree), S_OK);
        // "Contents" was never rewritten and must survive, "PAGE0" must have its longer data, and
        // "PAGE1" must be new.
        EXPECT_EQ(
            tree,
            (Tree{{"Contents", Pattern(3000, 1)}, {"PAGE0", Pattern(20000, 3)}, {"PAGE1", Pattern(100, 4)}}));
    }
}

TEST(OleCommit, CreateThatCannotWriteLeavesNothing) {
    ScratchDir dir;
    // Creating a docfile already writes it to disk, so the fault strikes before any Commit is
    // called.
    FaultHook hook([](StgReplaceStep step) { return step == StgReplaceStep::Flush ? EIO : 0; });
    IStorage* pRoot = nullptr;
    EXPECT_EQ(StgCreateDocfile(dir.Name("new.zod").c_str(), kCreateMode, 0, &pRoot), STG_E_WRITEFAULT);
    // On failure the caller gets no storage and so has nothing to release.
    EXPECT_EQ(pRoot, nullptr);
    EXPECT_TRUE(dir.Files().empty());
}

TEST(OleCommit, OnlyIfCurrentRefusesAFileChangedBehindOurBack) {
    ScratchDir dir;
    std::u16string strName = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "ours"}}), S_OK);
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgOpenStorage(strName.c_str(), nullptr, kOleCommitOpenReadWrite, nullptr, 0, &pRoot), S_OK);
    WriteTree(pRoot, {{"Contents", "ours, changed"}});

    // Another program replaces the file while we hold it.
    ASSERT_EQ(CreateFileWithTree(dir.Name("other.zod"), {{"Contents", "theirs"}}), S_OK);
    // The rename puts a different file under the same name, so the open storage no longer matches
    // what the name leads to.
    std::filesystem::rename(dir.Path("other.zod"), dir.Path("doc.zod"));
    std::string theirs = ReadBytes(dir.Path("doc.zod"));
    EXPECT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), STG_E_NOTCURRENT);
    EXPECT_TRUE(ReadBytes(dir.Path("doc.zod")) == theirs);
    // STGC_DEFAULT skips the check for a current file and overwrites the other program's version.
    EXPECT_EQ(pRoot->Commit(STGC_DEFAULT), S_OK);
    // After our own commit the file is current again.
    WriteTree(pRoot, {{"PAGE0", "p"}});
    EXPECT_EQ(pRoot->Commit(STGC_ONLYIFCURRENT), S_OK);
    pRoot->Release();

    Tree tree;
    ASSERT_EQ(ReadFileTree(strName, tree), S_OK);
    // Nothing of "theirs" is left: the forced commit wrote our whole tree, and the later one added
    // to it.
    EXPECT_EQ(tree, (Tree{{"Contents", "ours, changed"}, {"PAGE0", "p"}}));
}

TEST(OleCommit, ReplacedFileKeepsItsPermissions) {
    ScratchDir dir;
    std::u16string strName = dir.Name("doc.zod");
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "a"}}), S_OK);
    std::filesystem::permissions(dir.Path("doc.zod"), std::filesystem::perms(0640));
    // Writing the same name again swaps in a new file, which would get default permissions unless
    // the old ones were carried over.
    ASSERT_EQ(CreateFileWithTree(strName, {{"Contents", "b"}}), S_OK);
    EXPECT_EQ(std::filesystem::status(dir.Path("doc.zod")).permissions(), std::filesystem::perms(0640));
}
