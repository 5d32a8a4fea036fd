/*
 * Tests how caption settings are stored. A list is one record with the entry count, followed by a
 * record for each entry that carries the text as its variable part, while a TLCaption is written
 * as bare values. Two helpers build the records by hand, so the tests can compare output byte for
 * byte and feed in damaged input.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "model/settings/caption.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

Bytes CaptionListRecord(WORD count) {
    Bytes body;
    PutDword(body, 0);
    PutWord(body, count);
    PutWord(body, 0);
    return Block(0x11010E00, body);
}

// Offset 4 holds the text length, passed apart from the text so that a test can make the two
// disagree. One byte of it is filled in, so it must stay below 256. The 1 at offset 8 is what a
// new entry writes.
Bytes EntryRecord(WORD length, const Bytes& text) {
    Bytes body(16, 0);
    body[4] = BYTE(length);
    body[8] = 1;
    return Block(0x11010D03, body, text);
}

}  // namespace

TEST(Captions, EmptyListAndEntries) {
    TLCapEnvArray list;
    EXPECT_EQ(Store([&](CArchive& ar) { list.Serialize(ar); }), CaptionListRecord(0));

    TLCapEnv entry;
    EXPECT_EQ(entry.m_wOption1, 1);
    Bytes out = Store([&](CArchive& ar) { entry.Serialize(ar); });
    EXPECT_EQ(out, EntryRecord(0, {}));
    TLCapEnv read;
    read.m_wOption1 = 5;
    Loader in(out);
    read.Serialize(in.ar);
    EXPECT_EQ(read.m_strText, u"");
    EXPECT_EQ(read.m_wOption1, 1);
}

TEST(Captions, ListRoundTrip) {
    TLCapEnvArray list;
    list.m_dwSpare = 0x01020304;
    auto* entry = new TLCapEnv;
    entry->m_strText = u"그림 1";
    entry->m_dwOption = 0x1FF;
    entry->m_byOption4 = 4;
    list.Add(entry);
    list.Add(new TLCapEnv);
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });

    TLCapEnvArray read;
    // Three entries beforehand, so a size of 2 after reading shows that the old ones are dropped.
    read.Add(new TLCapEnv);
    read.Add(new TLCapEnv);
    read.Add(new TLCapEnv);
    Loader in(out);
    read.Serialize(in.ar);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.m_dwSpare, 0x01020304u);
    EXPECT_EQ(read.GetEntry(0)->m_strText, u"그림 1");
    // The option is stored as one byte, so 0x1FF comes back as 0xFF.
    EXPECT_EQ(read.GetEntry(0)->m_dwOption, 0xFFu);
    EXPECT_EQ(read.GetEntry(0)->m_byOption4, 4);
}

TEST(Captions, DamagedRecordsKeepOnlyWholeEntries) {
    Bytes badSum = EntryRecord(1, Bytes{'x'});
    badSum.back() ^= 1;
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
        INT_PTR kept;
    } cases[] = {
        {"text past the record", Concat(CaptionListRecord(1), EntryRecord(3, Bytes{'a'})),
         IDS_ERR_READ_CAPENV, 0},
        {"count beyond the file", Concat(CaptionListRecord(100), EntryRecord(0, {})),
         IDS_ERR_READ_CAPENVARRAY, 0},
        {"second entry damaged", Concat(Concat(CaptionListRecord(2), EntryRecord(0, {})), badSum),
         IDS_ERR_READ_CAPENV, 1},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder rec;
        TLCapEnvArray read;
        // These two are gone after each failure; kept counts just the entries read whole before
        // it. The count of 100 is refused before any entry is read, since the one that follows is
        // whole and would otherwise be kept.
        read.Add(new TLCapEnv);
        read.Add(new TLCapEnv);
        Loader in(c.bytes);
        EXPECT_THROW(read.Serialize(in.ar), CUserException) << c.name;
        ASSERT_EQ(rec.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(c.message)) << c.name;
        EXPECT_EQ(read.GetSize(), c.kept) << c.name;
    }
}

TEST(Captions, CaptionValuesAreStoredWithoutARecord) {
    TLCaption caption;
    caption.m_byKind = 3;
    caption.m_dwSize = 999;
    caption.m_dwValue1 = 0x11223344;
    caption.m_dwValue2 = 7;
    Bytes out = Store([&](CArchive& ar) { caption.Serialize(ar); });
    EXPECT_EQ(out, (Bytes{3, 0x44, 0x33, 0x22, 0x11, 7, 0, 0, 0}));
    TLCaption read;
    Loader in(out);
    read.Serialize(in.ar);
    EXPECT_EQ(read.m_byKind, 3);
    EXPECT_EQ(read.m_dwValue1, 0x11223344u);
    EXPECT_EQ(read.m_dwValue2, 7u);
    // m_dwSize is not among the nine stored bytes, so the reader keeps its own 200 and not the 999
    // set above.
    EXPECT_EQ(read.m_dwSize, 200u);
}
