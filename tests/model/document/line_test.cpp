/*
 * Pins down a single line of text: its byte record, its numbered flags, copying, node access and
 * the search for tables anchored in it. A line is written as a fixed 28-byte body, followed by a
 * second record for its character nodes when it has some. Layout results held in memory, such as x
 * positions, stay out of the record. The last tests show how the vertical position and the anchor
 * flag decide whether the nodes are searched at all.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

namespace {

// Builds a 28-byte line body from its leading bytes and fills the rest with zeros. Byte 24 tells
// the reader whether a node record follows, so it is set after the resize.
Bytes LineBody(std::initializer_list<BYTE> head, BYTE hasNodes) {
    Bytes b(head);
    b.resize(28, 0);
    b[24] = hasNodes;
    return b;
}

}  // namespace

TEST(Line, RecordIsByteForByteAndDropsTheXPositions) {
    TLLine line;
    line.m_nY = 0x01020304;
    line.m_nAscent = -2;
    line.m_nExtra = 5;
    line.m_byFlags[0] = 0xC1;
    line.m_byFlags[1] = 0x22;
    // 0x0F is written as 0x09, because bits 1 and 2 (0x06) are cleared in the record.
    line.m_byFlags[2] = 0x0F;  // flags 9 and 10 (bits 1 and 2, a redraw pending, x positions) set in memory
    line.m_byFlags[3] = 0x03;
    line.m_nParaAtt = 0x0A0B;
    line.m_nStyleId = 3;
    line.m_nNoteNumber = 9;
    line.m_nLayout[0] = 0x1112;
    line.m_nLayout[1] = 0x2122;
    line.m_nLayout[2] = 0x3132;
    line.m_XPos.Add(100);
    line.EnsureNodes()->Add(TLCharNode{0, 0, 1, 'a'});

    Bytes out = Store([&](CArchive& ar) { line.Serialize(ar); });
    // Low bytes come first throughout. After the flags at 12 come the paragraph attribute at 16,
    // style at 18, note number at 20 and m_nLayout[0] at 22. Byte 24 is the has-nodes mark, and
    // m_nLayout[2] sits at 25, ahead of m_nLayout[1] at 26.
    Bytes body{4,    3,    2,    1,    0xFE, 0xFF, 0xFF, 0xFF, 5,    0,    0, 0,    0xC1, 0x22,
               0x09, 0x03, 0x0B, 0x0A, 3,    0,    9,    0,    0x12, 0x11, 1, 0x32, 0x22, 0x21};
    Bytes expected = Block(TAG_LINE, body);
    // A node takes 8 bytes: two single bytes, a 16-bit field holding 1 and the 32-bit value 'a'.
    Bytes nodes = Block(TAG_CHARNODES, Bytes{0, 0, 1, 0, 'a', 0, 0, 0});
    expected.insert(expected.end(), nodes.begin(), nodes.end());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(line.GetFlag(LF_XPOSVALID), 1);  // untouched by the write
    EXPECT_EQ(line.GetFlag(LF_CHANGED), 1);

    Loader in(out);
    TLLine back;
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nY, 0x01020304);
    EXPECT_EQ(back.m_nAscent, -2);
    EXPECT_EQ(back.m_byFlags[2], 0x09);
    EXPECT_EQ(back.m_nParaAtt, 0x0A0B);
    EXPECT_EQ(back.m_nStyleId, 3);
    EXPECT_EQ(back.m_nNoteNumber, 9);
    EXPECT_EQ(back.m_nLayout[0], 0x1112);
    EXPECT_EQ(back.m_nLayout[1], 0x2122);
    EXPECT_EQ(back.m_nLayout[2], 0x32);  // stored in 8 bits
    EXPECT_EQ(back.GetCharCount(), 1);
    // The position added before saving is gone after loading, in agreement with the cleared flag.
    EXPECT_EQ(back.m_XPos.GetSize(), 0);
}

TEST(Line, EmptyNodeArrayStillSaves) {
    TLLine line;
    line.EnsureNodes();  // kept but empty
    Bytes out = Store([&](CArchive& ar) { line.Serialize(ar); });
    Bytes body(28, 0);
    body[18] = 1;  // style id; has-nodes stays 0
    EXPECT_EQ(out, Block(TAG_LINE, body));
    Loader in(out);
    TLLine back;
    back.Serialize(in.ar);
    // An empty array comes back as no array, so code that reads nodes has to accept a null
    // m_pNodes.
    EXPECT_EQ(back.m_pNodes, nullptr);
    EXPECT_EQ(back.GetCharCount(), 0);
}

TEST(Line, DamagedRecordsFailWithTheirMessages) {
    Bytes badSum = Block(TAG_LINE, LineBody({}, 0));
    badSum.back() ^= 1;
    // The line is whole but its node record is cut off.
    Bytes badNodes = Block(TAG_LINE, LineBody({}, 1));
    Bytes nodes = Block(TAG_CHARNODES, Bytes(8, 0));
    // 14 bytes are the 12 in front of the body and 2 of its 8, so the node record fails after the
    // line record has passed.
    badNodes.insert(badNodes.end(), nodes.begin(), nodes.begin() + 14);
    struct Case {
        Bytes bytes;
        const char16_t* message;
    } cases[] = {{badSum, u"줄 정보를 읽는 중 오류가 발생하였습니다."},
                 {badNodes, u"글자 배열을 읽는 중 오류가 발생하였습니다."}};
    for (const Case& c : cases) {
        TLLine line;
        EXPECT_EQ(RefusalText(line, c.bytes), c.message);
    }
}

TEST(Line, NumberedFlags) {
    TLLine line;
    // Flags are numbered from 1 and differ in width: 5 and 6 take two bits each, 7 a whole byte,
    // and the others here one bit. The line is shared by all cases, so the bits add up.
    struct Case {
        WORD number;
        BYTE value;
        int byte;
        BYTE bits;
    } cases[] = {{1, 1, 0, 0x01}, {4, 1, 0, 0x08},  {5, 3, 0, 0x30},  {6, 3, 0, 0xC0}, {7, 0xA5, 1, 0xA5},
                 {8, 1, 2, 0x01}, {11, 1, 2, 0x08}, {12, 1, 3, 0x01}, {13, 1, 3, 0x02}};
    for (const Case& c : cases) {
        line.SetFlag(c.number, c.value);
        EXPECT_EQ(line.m_byFlags[c.byte] & c.bits, c.bits) << c.number;
        EXPECT_EQ(line.GetFlag(c.number), c.value) << c.number;
    }
    line.SetFlag(LF_PARAPOS, 0);
    // The cases left byte 0 at 0x01 + 0x08 + 0x30 + 0xC0 = 0xF9; clearing the two top bits leaves
    // 0x39.
    EXPECT_EQ(line.m_byFlags[0], 0x39);  // both paragraph bits cleared, the rest kept
    // Of the two paragraph bits, the value 2 sets the upper one, which marks the end; the start
    // bit stays clear.
    line.SetFlag(LF_PARAPOS, 2);
    EXPECT_TRUE(line.IsParaEnd());
    EXPECT_FALSE(line.IsParaStart());

    MessageBoxRecorder rec;
    // Valid numbers run from 1 to 13. Outside them, reading gives 0 and writing is refused, each
    // with a code of its own in the message.
    EXPECT_EQ(line.GetFlag(14), 0);
    line.SetFlag(0, 1);
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:333)");
    EXPECT_EQ(rec.Boxes()[1].text, u"예기치 않은 상황이 발생했습니다(code:334)");
}

TEST(Line, CopyOwnsItsNodes) {
    TLLineList* list = MakeLines({"ab\n", "cd"});
    TLLine* line = list->GetFirst();
    line->m_XPos.Add(1);
    line->SetFlag(LF_XPOSVALID, 1);
    TLLine copy(*line);
    EXPECT_EQ(copy.m_pOwner, nullptr);  // a copy is in no list
    // The source line and then its whole list are destroyed before the copy is read, so shared
    // nodes would show up here.
    list->DeleteLine(line);
    EXPECT_EQ(LineText(list->GetFirst()), "cd");
    delete list;
    ASSERT_NE(copy.m_pNodes, nullptr);
    EXPECT_EQ(LineText(&copy), "ab\n");
    EXPECT_TRUE(copy.IsParaEnd());
    EXPECT_EQ(copy.m_XPos.GetSize(), 1);
    // Dirty lines do not carry their x positions over.
    copy.SetFlag(LF_DIRTY, 1);
    TLLine dirty(copy);
    EXPECT_EQ(dirty.m_XPos.GetSize(), 0);
}

TEST(Line, SizesAndNodes) {
    TLLine empty;
    EXPECT_EQ(empty.GetStoredSize(), 52u);
    EXPECT_EQ(empty.m_nStyleId, 1);
    EXPECT_EQ(empty.GetFirstNode(), nullptr);
    TLLine* line = MakeLine("xyz");
    line->m_pNodes->InsertAt(0, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1});
    // The inserted note makes four nodes: 76 + 4 * 8 = 108.
    EXPECT_EQ(line->GetStoredSize(), 76u + 32);
    EXPECT_EQ(line->GetFirstPlainNode()->value, DWORD('x'));
    EXPECT_EQ(line->GetLastNode()->value, DWORD('z'));
    // Nodes count from 0, so 4 is one past the last and gives null.
    EXPECT_EQ(line->GetNodeAt(4), nullptr);
    // The nodes are note, x, y, z. Before index 2 stands 'x'; before index 1 stands the note,
    // which is no plain character and gives 0.
    EXPECT_EQ(line->GetPrevCode(2), 'x');
    EXPECT_EQ(line->GetPrevCode(1), 0);

    EXPECT_FALSE(line->MayContainAnchors());
    // A line not yet laid out cannot rely on its anchor flag, so a negative m_nY alone makes it
    // worth searching.
    line->m_nY = -1;
    EXPECT_TRUE(line->MayContainAnchors());
    delete line;
}

TEST(Line, AnchoredTablesAreFoundThroughTheDocument) {
    TextDoc d;
    TLFrame* body = d.AddBody(d.AddPage(), {"abcd\n"});
    TLLine* line = body->GetFirstLine();
    TLFrame* t1 = d.doc.NewFrame(FRAME_TABLE);
    TLFrame* t2 = d.doc.NewFrame(FRAME_TABLE);
    TLFrame* box = d.doc.NewFrame(FRAME_TEXTBOX);
    for (TLFrame* f : {t1, t2, box}) d.doc.m_pAnchoredFrames->AddTail(f);
    // The nodes become a, t1, box, t2, 999, b, c, d and the paragraph end. The box is no table and
    // 999 matches no frame, so both have to be passed over.
    line->m_pNodes->InsertAt(1, TLCharNode{NODE_ANCHOR, 0, 0, t1->m_nId});
    line->m_pNodes->InsertAt(2, TLCharNode{NODE_ANCHOR, 0, 0, box->m_nId});
    line->m_pNodes->InsertAt(3, TLCharNode{NODE_FIELD, FIELD_INLINE, 0, t2->m_nId});
    line->m_pNodes->InsertAt(4, TLCharNode{NODE_ANCHOR, 0, 0, 999});  // no such frame

    EXPECT_EQ(line->FindAnchoredTable(&d.doc, FALSE), nullptr);  // laid out, no anchor flag
    // TRUE forces the search even though the line has neither the flag nor a negative position.
    EXPECT_EQ(line->FindAnchoredTable(&d.doc, TRUE), t1);
    line->SetFlag(LF_ANCHOR, 1);
    EXPECT_EQ(line->FindLastAnchoredTable(&d.doc, FALSE), t2);
    CPtrArray tables;
    // The array starts with an unrelated frame; the result has t1 at index 0, so earlier contents
    // do not stay in front.
    tables.Add(box);
    EXPECT_EQ(line->CollectAnchoredTables(&d.doc, tables, FALSE), 2);
    EXPECT_EQ(tables[0], t1);
    EXPECT_EQ(tables[1], t2);
    EXPECT_EQ(line->FindAnchoredTable(nullptr, TRUE), nullptr);
}
