/*
 * Checks how an index entry, up to three texts and an optional node array, is written to an
 * archive and read back. The record starts with a small fixed part giving the byte length of the
 * three texts and whether nodes follow, then come the text bytes and the nodes. Damaged records
 * must be refused with the right message and leave the entry's old text in place.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "model/context/index_entry.h"
#include "model/document/char_node_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

TEST(IndexEntry, EmptyEntryStoresZerosAndNoExtra) {
    TLIndex entry;
    Bytes out = Store([&](CArchive& ar) { entry.Serialize(ar); });
    EXPECT_EQ(out, Block(0x11010102, Bytes(8, 0)));
    TLIndex read;
    Loader in(out);
    read.Serialize(in.ar);
    EXPECT_EQ(read.m_pNodes, nullptr);
    EXPECT_TRUE(read.m_strText[0].IsEmpty());
    EXPECT_EQ(entry.GetStoredSize(), 32u);
}

TEST(IndexEntry, TextsAndNodesRoundTrip) {
    TLIndex entry;
    entry.m_strText[0] = u"가";
    entry.m_strText[1] = u"ab";
    entry.m_pNodes = new TLCharNodeArray;
    entry.m_pNodes->Add(*TLCharNodeArray::MakeTempNode(0xB0A1, 3, 0, 0));
    entry.m_pNodes->Add(*TLCharNodeArray::MakeTempNode('x', 3, 0, 0));
    Bytes out = Store([&](CArchive& ar) { entry.Serialize(ar); });
    Bytes body{2, 0, 2, 0, 0, 0, 1, 0};
    // Only the part up to the text bytes is compared here; the nodes are checked by reading them
    // back. 가 takes two CP949 bytes, so both stored lengths are 2.
    Bytes first(out.begin(), out.begin() + 12 + 8 + 4 + 1);
    EXPECT_EQ(first, Block(0x11010102, body, Bytes{0xB0, 0xA1, 'a', 'b'}));
    EXPECT_EQ(entry.GetStoredSize(), 32u + 4 + 24 + 16);

    // Reading the nodes into an entry without an array creates one; an empty stored text keeps the
    // current one.
    TLIndex read;
    read.m_strText[2] = u"그대로";
    Loader in(out);
    read.Serialize(in.ar);
    EXPECT_EQ(read.m_strText[0], u"가");
    EXPECT_EQ(read.m_strText[1], u"ab");
    EXPECT_EQ(read.m_strText[2], u"그대로");
    ASSERT_NE(read.m_pNodes, nullptr);
    ASSERT_EQ(read.m_pNodes->GetSize(), 2);
    EXPECT_EQ(read.m_pNodes->GetAt(1).value, DWORD('x'));
}

TEST(IndexEntry, DamagedRecordsShowTheirMessage) {
    // The last word announces nodes, but the record ends there.
    Bytes nodesMissing = Block(0x11010102, Bytes{0, 0, 0, 0, 0, 0, 1, 0});
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
    } cases[] = {
        {"texts past the record", Block(0x11010102, Bytes{3, 0, 0, 0, 0, 0, 0, 0}, Bytes{'a'}),
         IDS_ERR_READ_INDEX},
        {"nodes missing", nodesMissing, IDS_ERR_READ_CHARNODES},
    };
    for (const Case& c : cases) {
        TLIndex read;
        read.m_strText[0] = u"old";
        EXPECT_EQ(RefusalText(read, c.bytes), FindResourceString(c.message)) << c.name;
        // A refused read must not have touched the text, even when the fault lies in the nodes.
        EXPECT_EQ(read.m_strText[0], u"old");
    }
}
