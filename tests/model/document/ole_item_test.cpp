/*
 * Follows an embedded object's item through saving and loading, alone and as part of a frame or
 * page. Saving splits an item in two: its fixed data goes into the archive as a record, and its
 * storage is copied into a sub-storage of g_pSaveStorage named by the item number. That global
 * therefore has to point at a target storage before anything with an item storage is written.
 * Loading reads the fixed data alone, and a frame that held such an object turns into a rectangle
 * of the same size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/mem_archive.h"
#include "common/ole_test_support.h"
#include "drawing/draw_obj.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/ole_item.h"
#include "model/document/page.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/ole_exception.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"

using namespace memarchive;
using namespace oletest;

namespace {

// Item data with the item number at 4 and a recognisable rest.
Bytes ItemData(DWORD number) {
    // The number is stored low byte first in bytes 4 to 7. From byte 8 on, each byte is its index
    // plus the number, so items 1 and 2 differ in every byte there.
    Bytes data(TLOleItem::ITEM_DATA_SIZE, 0);
    for (size_t i = 8; i < data.size(); ++i) data[i] = BYTE(i + number);
    for (int k = 0; k < 4; ++k) data[4 + k] = BYTE(number >> (8 * k));
    return data;
}

// Gives the item its data and an in-memory storage holding the tree.
void FillItem(TLOleItem& item, DWORD number, const Tree& tree) {
    const Bytes data = ItemData(number);
    item.m_pItemData = static_cast<BYTE*>(std::malloc(data.size()));
    std::memcpy(item.m_pItemData, data.data(), data.size());
    // A failed ASSERT here leaves just this helper, and the calling test runs on.
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &item.m_lpItemStorage), S_OK);
    WriteTree(item.m_lpItemStorage, tree);
}

// A root storage in memory, released at the end of the scope.
struct MemStorage {
    // EXPECT is used because ASSERT cannot return from a constructor. If creation fails, p stays
    // null and the destructor skips the release.
    MemStorage() { EXPECT_EQ(StgCreateDocfile(nullptr, kCreateMode | STGM_DELETEONRELEASE, 0, &p), S_OK); }
    ~MemStorage() {
        if (p) p->Release();
    }
    IStorage* p = nullptr;
};

}  // namespace

TEST(OleItem, ItemsGoIntoSubStoragesNamedByTheirNumbers) {
    MemStorage doc;
    // A sub-storage of the same name left from before is replaced, not merged into.
    WriteTree(doc.p, {{"Contents", "c"}, {"Embedding 2", kStorage}, {"Embedding 2/Old", "o"}});
    // Declared after doc, so the override ends before the storage it points to is released.
    ScopedOverride save(g_pSaveStorage, doc.p);
    TLOleItem items[2];
    FillItem(items[0], 1, {{"Native", Pattern(3000, 1)}, {"Sub", kStorage}, {"Sub/Leaf", "x"}});
    FillItem(items[1], 2, {{"Native", Pattern(10, 2)}});

    Bytes out = Store([&](CArchive& ar) {
        for (TLOleItem& item : items) item.Serialize(ar);
    });
    // The archive holds the two data records and nothing of the storages' contents.
    EXPECT_EQ(out, Concat(Block(0x11011400, ItemData(1)), Block(0x11011400, ItemData(2))));
    // A successful save gives up the item's own storage; compare the failure test, where the item
    // keeps it.
    for (TLOleItem& item : items) EXPECT_EQ(item.m_lpItemStorage, nullptr);
    Tree tree;
    ReadTree(doc.p, tree);
    // "Embedding 2/Old" is gone while the unrelated "Contents" stream is untouched, and nested
    // storages are copied with their streams.
    EXPECT_EQ(tree, (Tree{{"Contents", "c"},
                          {"Embedding 1", kStorage},
                          {"Embedding 1/Native", Pattern(3000, 1)},
                          {"Embedding 1/Sub", kStorage},
                          {"Embedding 1/Sub/Leaf", "x"},
                          {"Embedding 2", kStorage},
                          {"Embedding 2/Native", Pattern(10, 2)}}));

    // Loading keeps the fixed parts and opens no storage.
    Loader in(out);
    for (DWORD number : {1u, 2u}) {
        TLOleItem back;
        back.Serialize(in.ar);
        EXPECT_EQ(back.GetItemNumber(), number);
        EXPECT_EQ(Bytes(back.m_pItemData, back.m_pItemData + TLOleItem::ITEM_DATA_SIZE), ItemData(number));
        EXPECT_EQ(back.m_lpItemStorage, nullptr);
    }
    // Both records were used up exactly, which a wrong record length would upset.
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
}

TEST(OleItem, LoadingReadsShortOrLongRecordsAndRefusesDamagedOnes) {
    Bytes shortBody = ItemData(7);
    // Eight bytes are just enough for the item number at 4 to 7.
    shortBody.resize(8);
    // The second record carries 20 bytes more than an item needs. They have to be skipped, or
    // bytes would be left over at the end.
    Loader in(Concat(Block(0x11011400, shortBody), Block(0x11011400, ItemData(9), Bytes(20, 3))));
    TLOleItem item;
    item.Serialize(in.ar);
    EXPECT_EQ(item.GetItemNumber(), 7u);
    // Full data for item 7 would have 63 + 7 = 70 here; the part missing from a short record reads
    // as zero.
    EXPECT_EQ(item.m_pItemData[63], 0);
    item.Serialize(in.ar);  // replaces the data read before
    EXPECT_EQ(item.GetItemNumber(), 9u);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);

    Bytes badSum = Block(0x11011400, ItemData(1));
    badSum.back() ^= 1;
    // One record has a wrong sum and the other a tag that is off by one. Both throw without a
    // message, leaving the report to the caller, as the frame does in the last test.
    for (const Bytes& bytes : {badSum, Block(0x11011401, ItemData(1))}) {
        MessageBoxRecorder boxes;
        Loader bad(bytes);
        TLOleItem refused;
        EXPECT_THROW(refused.Serialize(bad.ar), CUserException);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(OleItem, StorageFailuresThrowAndTheItemKeepsItsStorage) {
    ScratchDir dir;
    ASSERT_EQ(CreateFileWithTree(dir.Name("doc.zod"), {{"Contents", "c"}}), S_OK);
    IStorage* readOnly = nullptr;
    ASSERT_EQ(StgOpenStorage(dir.Name("doc.zod").c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                             0, &readOnly),
              S_OK);
    // With no target the save fails on the pointer; with a target opened for reading it fails when
    // the sub-storage is to be written. The two cases carry different result codes.
    struct Case {
        IStorage* target;
        HRESULT expected;
    } cases[] = {{nullptr, STG_E_INVALIDPOINTER}, {readOnly, STG_E_ACCESSDENIED}};
    for (const Case& c : cases) {
        ScopedOverride save(g_pSaveStorage, c.target);
        TLOleItem item;
        FillItem(item, 1, {{"Native", "n"}});
        Store([&](CArchive& ar) {
            // The exception is caught inside the callback, so Store itself ends normally.
            try {
                item.Serialize(ar);
                ADD_FAILURE() << "no exception";
            } catch (COleException& e) {
                EXPECT_EQ(e.m_sc, c.expected);
            }
        });
        // After a failed save the item still holds its content, so it could be saved again to
        // another target.
        EXPECT_NE(item.m_lpItemStorage, nullptr);
    }
    // The file has to be closed before dir goes out of scope at the end of the test.
    readOnly->Release();
}

TEST(OleItem, QueryInterfaceOrNullGivesAReferenceOrNothing) {
    MemStorage doc;
    // A successful query adds a reference that the caller must release; the two null results below
    // leave nothing to release.
    IStorage* storage = QueryInterfaceOrNull<IStorage>(doc.p);
    ASSERT_EQ(storage, doc.p);
    storage->Release();  // the extra reference; doc still holds its own
    EXPECT_EQ(QueryInterfaceOrNull<IStream>(doc.p), nullptr);
    EXPECT_EQ(QueryInterfaceOrNull<IStorage>(nullptr), nullptr);
}

// A page written by another edition: an embedded-object frame with its item, and the item's
// sub-storage in the file. Here the object becomes a rectangle of its size, and the page written
// again holds that rectangle, no item record and no sub-storage.
TEST(OleItem, EmbeddedObjectOfAPageLoadsAsARectangleOfItsSize) {
    MemStorage before;
    ScopedOverride save(g_pSaveStorage, before.p);
    Bytes stored;
    {
        TLPage page;
        TLFrame* object = new TLFrame(FRAME_OLEOBJECT);
        object->m_rect = {1000, 2000, 5000, 3500};
        auto* item = new TLOleItem;
        FillItem(*item, 3, {{"Native", "n"}});
        object->m_pContent = item;
        page.AddObjectFrame(object);
        stored = Store([&](CArchive& ar) { page.Serialize(ar); });
    }
    Tree tree;
    ReadTree(before.p, tree);
    ASSERT_EQ(tree.count("Embedding 3"), 1u);

    Loader in(stored);
    TLPage page;
    page.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    ASSERT_EQ(page.m_pObjectFrames->GetCount(), 1);
    TLFrame* frame = page.GetFirstObjectFrame();
    EXPECT_EQ(frame->m_nKind, FRAME_RECTANGLE);
    auto* box = static_cast<TLDrawObj*>(frame->m_pContent);
    ASSERT_NE(box, nullptr);
    // The rectangle is measured from its own corner: 5000 - 1000 = 4000 wide and 3500 - 2000 =
    // 1500 high.
    EXPECT_EQ(box->m_rcLogical.right, 4000);
    EXPECT_EQ(box->m_rcLogical.bottom, 1500);

    MemStorage after;
    // The second save gets a fresh storage, because the first still contains "Embedding 3" and
    // could not show that nothing was added.
    ScopedOverride saveAgain(g_pSaveStorage, after.p);
    Bytes again = Store([&](CArchive& ar) { page.Serialize(ar); });
    // This is the item record tag 0x11011400 as it lies in the archive, low byte first.
    const Bytes tag = {0x00, 0x14, 0x01, 0x11};
    EXPECT_EQ(std::search(again.begin(), again.end(), tag.begin(), tag.end()), again.end());
    Tree empty;
    ReadTree(after.p, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(OleItem, DamagedItemOfAFrameIsReportedAndTheFrameStaysARectangle) {
    TLFrame object(FRAME_OLEOBJECT);
    object.m_rect = {0, 0, 800, 600};
    TLOleItem* item = new TLOleItem;
    // The item gets zeroed data and no storage from the test, so the save concerns its record
    // alone.
    item->m_pItemData = static_cast<BYTE*>(std::calloc(1, TLOleItem::ITEM_DATA_SIZE));
    object.m_pContent = item;
    MemStorage doc;
    ScopedOverride save(g_pSaveStorage, doc.p);
    Bytes stored = Store([&](CArchive& ar) { object.Serialize(ar); });
    stored.back() ^= 1;  // the item record's sum

    MessageBoxRecorder boxes;
    Loader in(stored);
    TLFrame back;
    // Unlike a lone item, the frame does not pass the exception on: it shows one message, reads to
    // the end of the data and still becomes a rectangle.
    back.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"(Frame EDS)"), std::u16string::npos);
    EXPECT_EQ(back.m_nKind, FRAME_RECTANGLE);
    auto* box = static_cast<TLDrawObj*>(back.m_pContent);
    ASSERT_NE(box, nullptr);
    // The size comes from the frame's own rectangle, 800 - 0, and so does not depend on the
    // damaged item.
    EXPECT_EQ(box->m_rcLogical.right, 800);
}
