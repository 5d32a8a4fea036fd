/*
 * Tests the note settings in TLNote. A note is stored as one record, with a 20-byte fixed part and
 * the number format as its variable part, followed by the records of its separator line. The
 * line's expected bytes come from storing a default TLDrawLine, so these tests need no knowledge
 * of its layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/mem_archive.h"
#include "drawing/draw_obj.h"
#include "model/settings/note_settings.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

Bytes NoteBody(WORD formatLength) {
    Bytes body;
    PutDword(body, 57);
    PutDword(body, 2835);
    PutWord(body, 0);
    PutWord(body, 1);
    PutWord(body, 4);
    // The format length, at offset 14, is given apart from the text, so a test can claim more than
    // the record holds.
    PutWord(body, formatLength);
    body.insert(body.end(), {0, 1, 1, 0});
    return body;
}

Bytes LineRecords() {
    TLDrawLine line;
    return Store([&](CArchive& ar) { line.Serialize(ar); });
}

}  // namespace

TEST(NoteSettings, DefaultFootnoteRecord) {
    TLNote note;
    Bytes out = Store([&](CArchive& ar) { note.Serialize(ar); });
    const WORD expected[] = {0, 1, 0, 3};
    EXPECT_EQ(DwordAt(out, 12), 57u);
    EXPECT_EQ(DwordAt(out, 16), 2835u);
    // Offsets count the 12-byte header. The fixed part ends at 32, the three format bytes follow,
    // the sum is at 35 and the line starts at 36.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WordAt(out, 20 + 2 * i), expected[i]);
    EXPECT_EQ(Bytes(out.begin() + 28, out.begin() + 35), (Bytes{0, 1, 1, 0, '<', '#', '>'}));
    // The separator line's own records follow, and end the output.
    EXPECT_EQ(Bytes(out.begin() + 36, out.end()), LineRecords());
}

TEST(NoteSettings, RoundTripKeepsTheFieldsAndOnlyLowBytesOfTheFlags) {
    TLNote note;
    note.m_strFormat = u"주#";
    note.m_wCount = 12;
    note.m_byNumberStyle = 8;
    note.m_dwRunning = 256;
    note.m_dwSepFull = 0x101;
    note.m_pSepLine->m_rcLogical.right = 30;
    Bytes out = Store([&](CArchive& ar) { note.Serialize(ar); });
    // The length counts stored bytes, not characters: 주 takes two and # one.
    EXPECT_EQ(WordAt(out, 12 + 14), 3);

    TLNote read;
    Loader in(out);
    read.Serialize(in.ar);
    EXPECT_EQ(read.m_strFormat, u"주#");
    EXPECT_EQ(read.m_wCount, 12);
    EXPECT_EQ(read.m_byNumberStyle, 8);
    // The low byte of 256 is 0, so nothing of it is left, while 0x101 comes back as 1.
    EXPECT_EQ(read.m_dwRunning, 0u);
    EXPECT_EQ(read.m_dwSepFull, 1u);
    EXPECT_EQ(read.m_pSepLine->m_rcLogical.right, 30);
}

TEST(NoteSettings, AnEmptyStoredFormatKeepsTheCurrentOne) {
    TLNote endnote;
    endnote.m_strFormat = u"(#)";
    Loader in(Concat(Block(0x11010D02, NoteBody(0)), LineRecords()));
    endnote.Serialize(in.ar);
    EXPECT_EQ(endnote.m_strFormat, u"(#)");
    EXPECT_EQ(endnote.m_wCount, 4);
}

TEST(NoteSettings, DamagedRecords) {
    Bytes badSum = Block(0x11010D02, NoteBody(3), Bytes{'<', '#', '>'});
    badSum.back() ^= 1;
    Bytes badLine = LineRecords();
    badLine[12] ^= 1;  // a byte of the line's record
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
    } cases[] = {
        {"format past the record", Concat(Block(0x11010D02, NoteBody(9), Bytes{'a'}), LineRecords()),
         IDS_ERR_READ_NOTE},
        {"bad sum", Concat(badSum, LineRecords()), IDS_ERR_READ_NOTE},
        {"damaged separator", Concat(Block(0x11010D02, NoteBody(0)), badLine), IDS_ERR_READ_GRAPATT},
    };
    for (const Case& c : cases) {
        TLNote note;
        EXPECT_EQ(RefusalText(note, c.bytes), FindResourceString(c.message)) << c.name;
        // The format survives each failure. In the last case the note's own record is whole, but
        // its format length of 0 leaves the text alone.
        EXPECT_EQ(note.m_strFormat, u"<#>") << c.name;
    }
}
