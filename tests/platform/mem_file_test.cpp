/*
 * Exercises the in-memory file in its three ways of holding data: a block it grows itself, a fixed
 * block of the caller's, and a caller's block it may outgrow. Who owns the memory differs between
 * them and shows when the block is detached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/afx/mem_file.h"

namespace {

std::string ReadAll(CFile& file) {
    std::string str(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    // Cut to the count really read, so a short read shows up in the comparison. The position is
    // left behind the last byte read.
    str.resize(file.Read(str.data(), static_cast<UINT>(str.size())));
    return str;
}

}  // namespace

TEST(MemFile, GrowsAsItIsWrittenThroughACFilePointer) {
    CMemFile mem(4);
    CFile& file = mem;
    file.Write("abcdefghij", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(ReadAll(file), "abcdefghij");

    char buf[8];
    file.Seek(7, CFile::begin);
    EXPECT_EQ(file.Read(buf, 8), 3u);  // fewer bytes at the end
    EXPECT_EQ(file.Read(buf, 8), 0u);

    // Writing after a gap fills the gap with zeros.
    file.Seek(12, CFile::begin);
    file.Write("Z", 1);
    EXPECT_EQ(ReadAll(file), std::string("abcdefghij\0\0Z", 13));
    file.Seek(20, CFile::begin);
    EXPECT_EQ(file.Read(buf, 8), 0u);

    file.SetLength(3);
    // Shortening pulls the position back to the new end.
    EXPECT_EQ(file.GetPosition(), 3u);
    file.SetLength(5);
    // The regrown bytes are zeros, not the old "de".
    EXPECT_EQ(ReadAll(file), std::string("abc\0\0", 5));
    // The length is 5, so this would land one byte before the start.
    EXPECT_THROW(file.Seek(-6, CFile::end), CFileException);
}

TEST(MemFile, FixedBlockIsTheWholeFileAndCannotGrow) {
    BYTE block[4] = {'w', 'x', 'y', 'z'};
    CMemFile file(block, sizeof block);
    EXPECT_EQ(ReadAll(file), "wxyz");
    file.Seek(1, CFile::begin);
    file.Write("AB", 2);
    EXPECT_EQ(std::memcmp(block, "wABz", 4), 0);
    // The position is 3 and the block ends at 4, so two bytes do not fit.
    EXPECT_THROW(file.Write("CD", 2), CMemoryException);
    EXPECT_EQ(file.Detach(), block);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, GrowableAttachedBlockMovesWithoutTouchingTheCallersBlock) {
    BYTE block[4] = {'1', '2', '3', '4'};
    CMemFile file;
    file.Attach(block, sizeof block, 16);
    EXPECT_EQ(file.GetLength(), 0u);  // a growable block starts empty
    file.Write("ab", 2);
    EXPECT_EQ(std::memcmp(block, "ab34", 4), 0);
    // Six bytes exceed the block of four, so the data moves to a new block and the caller's keeps
    // its last state.
    file.Write("cdef", 4);
    EXPECT_EQ(std::memcmp(block, "ab34", 4), 0);
    EXPECT_EQ(ReadAll(file), "abcdef");

    BYTE* lpDetached = file.Detach();
    ASSERT_NE(lpDetached, block);
    EXPECT_EQ(std::memcmp(lpDetached, "abcdef", 6), 0);
    // After Detach the grown block belongs to the caller, who releases it with free.
    std::free(lpDetached);
}
