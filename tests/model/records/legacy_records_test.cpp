#include <gtest/gtest.h>

#include <iterator>

#include "common/mem_archive.h"
#include "model/records/legacy_records.h"
#include "model/records/record.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

namespace {

// The record that follows the legacy records in each stream: a reader that stops in the right place
// leaves exactly these bytes.
const Bytes kNext = Block(0x11011600, {7, 0, 0, 0});

Bytes Dword(DWORD v) {
    Bytes b;
    PutDword(b, v);
    return b;
}

// A fixed part of size bytes with 16-bit values at the given offsets.
Bytes Body(size_t size, std::initializer_list<std::pair<size_t, WORD>> words = {}) {
    Bytes b(size, 0);
    for (auto [off, v] : words) {
        b[off] = BYTE(v);
        b[off + 1] = BYTE(v >> 8);
    }
    return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all = Concat(all, p);
    return all;
}

// An attribute-item list of one item: the list record, the envelope and what follows it.
Bytes OneItemList(DWORD typeTag, const Bytes& after) {
    Bytes envelope = Dword(typeTag);
    envelope.resize(24, 0);
    return Join({Block(0x11010300, Dword(1)), Block(0x11010301, envelope), after});
}

// Loads holder from bytes followed by kNext; the bytes the holder left unread.
template <class T>
size_t LoadLeaving(T& holder, const Bytes& bytes) {
    Loader in(Concat(bytes, kNext));
    holder.Serialize(in.ar);
    return size_t(in.ar.GetBytesLeft());
}

// Loading the bytes throws the user exception and shows nothing.
template <class T>
void ExpectRefused(const Bytes& bytes) {
    MessageBoxRecorder boxes;
    Loader in(bytes);
    T holder;
    holder.Init();
    EXPECT_THROW(holder.Serialize(in.ar), CUserException);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace

TEST(LegacyRecords, EmptyAttributeItemListReadsNoEnvelope) {
    TLRecAttrItemList list;
    list.Init();
    const Bytes placeholder = Block(0x11010300, Dword(0));
    EXPECT_EQ(LoadLeaving(list, Concat(placeholder, OneItemList(0x11010303, {}))),
              OneItemList(0x11010303, {}).size() + kNext.size());
    EXPECT_EQ(list.m_nItems, 0u);
    list.Free();
}

TEST(LegacyRecords, IndexItemReadsItsNodesOnlyWhenAnnounced) {
    const Bytes nodes = Block(0x11010101, Bytes(16, 4));
    // Lengths at 0, 2 and 4 measure the variable part; the value at 6 announces the nodes.
    const Bytes noNodes = Block(0x11010102, Body(8, {{0, 2}, {2, 1}, {4, 3}}), Bytes(6, 5));
    const Bytes withNodes = Block(0x11010102, Body(8, {{0, 2}, {2, 1}, {4, 3}, {6, 2}}), Bytes(6, 5));

    TLRecAttrItemList list;
    // Three records: the node record after an index that announces none is the next record's.
    EXPECT_EQ(LoadLeaving(list, Concat(OneItemList(0x11010302, noNodes), nodes)),
              nodes.size() + kNext.size());
    EXPECT_EQ(list.m_nItems, 1u);
    EXPECT_EQ(LoadLeaving(list, OneItemList(0x11010302, Concat(withNodes, nodes))), kNext.size());
    // An announced node record that is missing is a damaged list.
    ExpectRefused<TLRecAttrItemList>(Concat(OneItemList(0x11010302, withNodes), kNext));
}

TEST(LegacyRecords, EachItemTypeReadsTheRecordsOfItsType) {
    struct Case {
        DWORD type;
        Bytes after;  // the records that belong to the item
    } cases[] = {
        {0x11010303, {}},
        {0x11010304, {}},
        {0x11010305, {}},
        {0x11010309, {}},
        {0x1101030C, {}},
        {0x11010310, {}},
        {0x11010311, {}},
        {0x11019999, {}},  // unknown types are plain items
        {0x11010306, Block(0x11010306, Body(8))},
        {0x11010307, Block(0x11010307, Body(16, {{4, 1}, {6, 2}, {8, 3}, {10, 4}}), Bytes(10, 1))},
        {0x11010308, Block(0x11010308, Body(8, {{2, 3}, {4, 4}}), Bytes(7, 2))},
        {0x1101030A, Block(0x1101030A, Body(4))},
        {0x1101030B, Block(0x1101030B, Body(4, {{0, 5}}), Bytes(5, 3))},
        {0x1101030D, Block(0x1101030D, Body(4, {{0, 3}}), Bytes(3, 4))},
        // Two strings: their two 16-bit lengths (3 and 5) open the variable part.
        {0x1101030E, Block(0x1101030E, Body(8, {{0, 2}}), Join({Body(4, {{0, 3}, {2, 5}}), Bytes(8, 6)}))},
        {0x1101030F, Block(0x1101030F, Body(4, {{0, 9}}), Bytes(9, 7))},
    };
    Bytes all = Block(0x11010300, Dword(DWORD(std::size(cases))));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.type);
        TLRecAttrItemList list;
        EXPECT_EQ(LoadLeaving(list, OneItemList(c.type, c.after)), kNext.size());
        Bytes one = OneItemList(c.type, c.after);
        all = Concat(all, Bytes(one.begin() + 12 + 4 + 1, one.end()));
    }
    // All of them in one list, in step from the first item to the last.
    TLRecAttrItemList list;
    EXPECT_EQ(LoadLeaving(list, all), kNext.size());
    EXPECT_EQ(list.m_nItems, std::size(cases));
}

TEST(LegacyRecords, DamagedAttributeItemsThrow) {
    const Bytes typed = Block(0x11010306, Body(8, {{0, 1}}));
    Bytes badSum = OneItemList(0x11010306, typed);
    badSum.back() ^= 1;
    Bytes badEnvelope = OneItemList(0x11010303, {});
    badEnvelope.back() ^= 1;
    const Bytes cases[] = {
        OneItemList(0x11010306, Block(0x11010307, Body(16))),  // record of another type
        badSum,
        badEnvelope,
        OneItemList(0x11010307, {}),                                       // nothing where the record belongs
        Join({Block(0x11010300, Dword(1)), Block(0x11010302, Body(24))}),  // no envelope
    };
    for (const Bytes& bytes : cases) ExpectRefused<TLRecAttrItemList>(bytes);
}

TEST(LegacyRecords, HostileCountsEndAtTheFirstMissingItem) {
    // Counts far beyond what the stream holds: two items are there, then the stream ends.
    Bytes items = Join({Block(0x11010301, Dword(0x11010303)), Block(0x11010301, Dword(0x11010303))});
    ExpectRefused<TLRecAttrItemList>(Concat(Block(0x11010300, Dword(0xFFFFFFFF)), items));
    Bytes contentItems = Join({Block(0x11011101, Body(12)), Block(0x11011101, Body(12))});
    ExpectRefused<TLRec11011100>(Concat(Block(0x11011100, Body(4, {{0, 0xFFFF}})), contentItems));
}

TEST(LegacyRecords, ContentItemListReadsItsItems) {
    // Item extras are measured by the 16-bit values at 8 and 10.
    const Bytes item = Block(0x11011101, Body(12, {{8, 2}, {10, 3}}), Bytes(5, 9));
    const Bytes two = Join({Block(0x11011100, Body(4, {{0, 2}})), item, item});
    TLRec11011100 list;
    list.Init();
    EXPECT_EQ(LoadLeaving(list, two), kNext.size());
    EXPECT_EQ(list.m_nItems, 2);
    // A third item read past would take the next record: with count 3 that record is refused.
    Bytes three = two;
    three[12] = 3;
    three[12 + 4] += 1;  // keep the list record's sum
    ExpectRefused<TLRec11011100>(Concat(three, kNext));
    Bytes badItem = two;
    badItem.back() ^= 1;
    ExpectRefused<TLRec11011100>(badItem);
}

TEST(LegacyRecords, FixedAttributeRecordsAreReadWithTheirVariableParts) {
    TLRec11011E00 e00;
    e00.Init();
    EXPECT_EQ(LoadLeaving(e00, Block(0x11011E00, Body(52, {{40, 6}}), Bytes(6, 1))), kNext.size());
    // n = 2 strings: four 16-bit lengths (2 x n), then the 4 + 1 + 2 + 3 bytes they measure.
    TLRec11011F00 f00;
    const Bytes lengths = Body(8, {{0, 4}, {2, 1}, {4, 2}, {6, 3}});
    EXPECT_EQ(LoadLeaving(f00, Block(0x11011F00, Dword(2), Concat(lengths, Bytes(10, 8)))), kNext.size());

    ExpectRefused<TLRec11011E00>(Block(0x11011F00, Body(52)));
    Bytes badSum = Block(0x11011F00, Dword(2), lengths);
    badSum.back() ^= 1;
    ExpectRefused<TLRec11011F00>(badSum);
}

TEST(LegacyRecords, StoringWritesThePlaceholdersThatLoadingReads) {
    TLRecAttrItemList list;
    TLRec11011E00 e00;
    TLRec11011F00 f00;
    TLRec11011100 items;
    Bytes out = Store([&](CArchive& ar) {
        list.Serialize(ar);
        e00.Serialize(ar);
        f00.Serialize(ar);
        items.Serialize(ar);
    });
    Bytes expected = Store([](CArchive& ar) {
        for (DWORD tag : {0x11010300u, 0x11011E00u, 0x11011F00u, 0x11011100u}) WriteDummyElement(ar, tag);
    });
    EXPECT_EQ(out, expected);

    Loader in(out);
    list.Serialize(in.ar);
    e00.Serialize(in.ar);
    f00.Serialize(in.ar);
    items.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
}

TEST(LegacyRecords, StoredFormsOfTheOlderRecordsReadBack) {
    TLRec16000000 page;
    TLRec11012200 art;
    TLRec11040000 images;
    images.m_items = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const Bytes out = Store([&](CArchive& ar) {
        page.Serialize(ar);
        art.Serialize(ar);
        images.Serialize(ar);
    });
    TLRec16000000 page2;
    TLRec11012200 art2;
    TLRec11040000 images2;
    Loader in(out);
    page2.Serialize(in.ar);
    art2.Serialize(in.ar);
    images2.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    EXPECT_EQ(page2.m_nItems, 0u);
    EXPECT_TRUE(art2.m_bRead);
    EXPECT_EQ(images2.m_nItems, 2u);
    EXPECT_EQ(images2.m_items, images.m_items);
}
