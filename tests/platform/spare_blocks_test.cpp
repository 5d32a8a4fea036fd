#include "platform/afx/spare_blocks.h"

#include <gtest/gtest.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

struct KeptItem {
    virtual ~KeptItem() = default;
    TL_SPARE_BLOCK_OPERATORS(KeptItem)
    int m_nValue = 7;
    char m_pad[40] = {};
};

struct LargerItem : KeptItem {
    char m_more[64] = {};
};

TEST(SpareBlocks, FreedBlockServesTheNextObjectFreshlyBuilt) {
    KeptItem* first = new KeptItem;
    first->m_nValue = 99;
    delete first;
    KeptItem* again = new KeptItem;
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->m_nValue, 7);
    delete again;

    KeptItem* quiet = new (std::nothrow) KeptItem;
    EXPECT_EQ(quiet, first);
    delete quiet;
}

TEST(SpareBlocks, LastFreedIsTakenFirst) {
    KeptItem* a = new KeptItem;
    KeptItem* b = new KeptItem;
    delete a;
    delete b;
    KeptItem* x = new KeptItem;
    KeptItem* y = new KeptItem;
    EXPECT_EQ(x, b);
    EXPECT_EQ(y, a);
    delete x;
    delete y;
}

TEST(SpareBlocks, DerivedClassOfAnotherSizeLeavesTheKeptBlocksAlone) {
    KeptItem* kept = new KeptItem;
    delete kept;
    KeptItem* larger = new LargerItem;
    EXPECT_NE(larger, kept);
    KeptItem* plain = new KeptItem;
    EXPECT_EQ(plain, kept);
    // Deleted through the base, the larger block goes back to the heap: the next object takes the
    // block kept before it.
    delete plain;
    delete larger;
    KeptItem* after = new KeptItem;
    EXPECT_EQ(after, plain);
    delete after;
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SpareBlocks, KeptBlockIsPoisonedUntilTaken) {
    KeptItem* item = new KeptItem;
    delete item;
    EXPECT_TRUE(__asan_address_is_poisoned(&item->m_nValue));
    KeptItem* again = new KeptItem;
    ASSERT_EQ(again, item);
    EXPECT_FALSE(__asan_address_is_poisoned(&again->m_nValue));
    EXPECT_EQ(__asan_region_is_poisoned(again, sizeof(KeptItem)), nullptr);
    delete again;
}

// A class that declares spare blocks, as the document's lines and frames do.
struct DeclaredItem {
    DECLARE_SPARE_BLOCKS(DeclaredItem)
    int m_nValue = 7;
    char m_pad[40] = {};
};

// Under the sanitizer nothing is kept: the freed block is poisoned whole and held back by the
// sanitizer's heap, so a stale pointer's read is reported and the next object gets another block.
TEST(SpareBlocks, SanitizerBuildKeepsNoBlocks) {
    static_assert(TL_SPARE_BLOCKS_KEPT == 0);
    DeclaredItem* item = new DeclaredItem;
    delete item;
    EXPECT_NE(__asan_region_is_poisoned(item, sizeof(DeclaredItem)), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(item));
    DeclaredItem* next = new DeclaredItem;
    EXPECT_NE(next, item);
    delete next;
}
#endif

}  // namespace
