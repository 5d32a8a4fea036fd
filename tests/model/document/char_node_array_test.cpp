/*
 * Tests the array of 8-byte nodes that holds a line's characters, notes, anchors and fields. It
 * covers the text form and the stored record, the tests that sort nodes by kind, searches, and
 * above all the cuts that move a line's tail into another array. The cutting tests give each node
 * its own number as value, so a lost, doubled or misplaced node shows up when the values are read
 * back in order. Later tests link nodes to frames and styles, which are looked up through the
 * document's tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "model/document/char_node_array.h"
#include "model/format/text_att_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

void CharNodeArrayFill(TLCharNodeArray& a, std::initializer_list<TLCharNode> nodes) {
    for (const TLCharNode& n : nodes) a.Add(n);
}

// The length is passed along, so a zero unit inside the string does not cut the result short.
std::u16string Units(const CString& s) {
    return std::u16string(static_cast<LPCWSTR>(s), size_t(s.GetLength()));
}

}  // namespace

TEST(CharNodeArray, GetTextGivesCp949BytesAsSignExtendedUnits) {
    TLCharNodeArray a;
    CharNodeArrayFill(a, {{0, 0, 0, 0xB0A1}, {0, 0, 0, 'a'}, {0, 0, 0, 9}});
    CString cooked, raw;
    // An end of 100 on three nodes is accepted and stops at the last one. Without the raw flag the
    // tab, code 9, reads as a space; with it the 9 is kept.
    a.GetText(cooked, 0, 100, FALSE);
    a.GetText(raw, 0, 3, TRUE);
    EXPECT_EQ(Units(cooked), (std::u16string{0xFFB0, 0xFFA1, 0x61, 0x20}));
    EXPECT_EQ(Units(raw), (std::u16string{0xFFB0, 0xFFA1, 0x61, 0x09}));

    // A frame anchor reads as one space; notes and bookmark markers as nothing; kind 5 from the
    // high half of the value.
    TLCharNodeArray b;
    CharNodeArrayFill(b, {{NODE_ANCHOR, 0, 0, 7},
                          {NODE_NOTE, NOTE_FOOTNOTE, 0, 1},
                          {NODE_MARKER, 1, 0, 3},
                          {NODE_FIELD, FIELD_INLINE, 0, 8},
                          {NODE_EXTCHAR, 2, 0, 0x00410000}});
    CString text;
    b.GetText(text, 0, 5, FALSE);
    // The first space stands for the anchor and the second for the inline field. The A is 0x0041,
    // the upper half of 0x00410000.
    EXPECT_EQ(Units(text), u"  A");
}

TEST(CharNodeArray, SetTextJoinsLeadAndTrailBytes) {
    TLCharNodeArray a;
    CharNodeArrayFill(a, {{0, 0, 0, 'x'}, {0, 0, 0, 'y'}, {0, 0, 0, 'z'}});
    // The second argument is the attribute of the new nodes and the third the place they go in.
    // Three units make two nodes, because 0xFFB0 and 0xFFA1 join into 0xB0A1, so z moves from
    // index 2 to 4.
    a.SetText(CString(std::u16string{0xFFB0, 0xFFA1, 0x61}.c_str(), 3), 5, 2);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[2].value, 0xB0A1u);
    EXPECT_EQ(a[3].value, 0x61u);
    EXPECT_EQ(a[4].value, DWORD('z'));
    for (int i : {2, 3}) {
        EXPECT_EQ(a[i].kind, NODE_CHAR);
        EXPECT_EQ(a[i].attr, 5);
    }

    // A lead byte with nothing after it is a code by itself.
    TLCharNodeArray lone;
    lone.SetText(CString(std::u16string{0x41, 0xFFB0}.c_str(), 2), 0, 0);
    ASSERT_EQ(lone.GetSize(), 2);
    EXPECT_EQ(lone[1].value, 0xB0u);

    // Round trip through the text form.
    CString back;
    // The raw form is what makes a round trip possible, as the other form would turn tabs into
    // spaces.
    a.GetText(back, 2, 4, TRUE);
    TLCharNodeArray again;
    again.SetText(back, 0, 0);
    EXPECT_EQ(again[0].value, 0xB0A1u);
    EXPECT_EQ(again[1].value, 0x61u);
}

TEST(CharNodeArray, RecordIsTheNodesByteForByte) {
    TLCharNodeArray a;
    CharNodeArrayFill(a, {{0, 2, 0x0304, 0xB0A1}, {NODE_EXTCHAR, 4, 1, 0x12345678}});
    Bytes out = Store([&](CArchive& ar) { a.Serialize(ar); });
    // Each node is kind, flags, a two-byte attribute and a four-byte value, low byte first: 0x0304
    // is stored as 04 03. Two nodes make 16 bytes, and the stored size leaves out header and
    // closing byte.
    Bytes body{0, 2, 4, 3, 0xA1, 0xB0, 0, 0, 5, 4, 1, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(out, Block(TAG_CHARNODES, body));
    EXPECT_EQ(a.GetStoredSize(), 16u);

    Loader in(out);
    TLCharNodeArray b;
    // The node already there must be gone after the load: loading replaces the content, it does
    // not append.
    CharNodeArrayFill(b, {{0, 0, 0, 'q'}});
    b.Serialize(in.ar);
    ASSERT_EQ(b.GetSize(), 2);
    EXPECT_EQ(b[1].kind, NODE_EXTCHAR);
    EXPECT_EQ(b[1].flags, 4);
    EXPECT_EQ(b[1].attr, 1);
    EXPECT_EQ(b[1].value, 0x12345678u);
    // For this kind the code is the upper half of the value, 0x1234 out of 0x12345678.
    EXPECT_EQ(b[1].GetCode(), 0x1234);
}

TEST(CharNodeArray, DamagedRecordShowsItsMessage) {
    Bytes bad = Block(TAG_CHARNODES, Bytes(8, 1));
    bad.back() ^= 0xFF;  // wrong sum
    Bytes full = Block(TAG_CHARNODES, Bytes(16, 1));
    // The header still promises 16 bytes, but after its 12 bytes just 8 are left, which is one
    // node of two.
    Bytes cut(full.begin(), full.begin() + 20);
    for (const Bytes& bytes : {bad, cut}) {
        TLCharNodeArray a;
        EXPECT_EQ(RefusalText(a, bytes), u"글자 배열을 읽는 중 오류가 발생하였습니다.");
    }
}

TEST(CharNodeArray, EmptyArrayCannotBeStoredAlone) {
    TLCharNodeArray a;
    // Storing an array without nodes throws, so code that writes lines has to deal with the empty
    // case before it gets here.
    EXPECT_THROW(Store([&](CArchive& ar) { a.Serialize(ar); }), CUserException);
}

TEST(CharNodeArray, NodeTestsFollowTheKinds) {
    struct Case {
        // Plain and breaking are separate questions. Kind 8 is both, kind 6 is neither even for a
        // space, and a space of kind 7 is plain yet breaks nothing. A text field is plain until
        // the inline flag is added to it.
        TLCharNode node;
        BOOL plain, breakSimple, breakFull;
    };
    const Case cases[] = {
        {{0, 0, 0, 'a'}, 1, 0, 0},
        {{0, 0, 0, ' '}, 1, 1, 1},
        {{0, 0, 0, 0x80}, 1, 0, 1},          // field code: a word break, not a simple one
        {{0, 0, 0, 0xA1B5}, 1, 0, 1},        // in the settings' line-break sets
        {{1, 1, 0, 3}, 0, 1, 1},             // bookmark marker
        {{2, 1, 0, 1}, 0, 1, 1},             // footnote reference
        {{3, 0, 0, 9}, 0, 1, 1},             // frame anchor
        {{4, 0, 0, 'a'}, 0, 1, 1},           // control node
        {{4, FIELD_TEXT, 0, 'a'}, 1, 0, 0},  // field that stands for a character
        {{4, FIELD_TEXT | FIELD_INLINE, 0, 'a'}, 0, 1, 1},
        {{5, 2, 0, 0x41000000}, 1, 0, 0},
        {{6, 0, 0, ' '}, 0, 0, 0},
        {{7, 0, 0, ' '}, 1, 0, 0},
        {{8, 0, 0, 'a'}, 1, 1, 1},  // counts as text and still breaks words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.node.kind) << " value " << c.node.value);
        EXPECT_EQ(TLCharNodeArray::IsPlainNode(&c.node), c.plain);
        EXPECT_EQ(TLCharNodeArray::IsBreakNode(&c.node, TRUE), c.breakSimple);
        EXPECT_EQ(TLCharNodeArray::IsBreakNode(&c.node, FALSE), c.breakFull);
    }
}

TEST(CharNodeArray, SearchesAndCopies) {
    TLCharNodeArray a;
    CharNodeArrayFill(a, {{0, 0, 0, 'a'},
                          {NODE_NOTE, NOTE_FOOTNOTE, 0, 4},
                          {NODE_EXTCHAR, 0, 0, 0xB0A10000},
                          {NODE_NOTE, NOTE_ENDNOTE, 0, 5},
                          {NODE_NOTE, NOTE_FOOTNOTE, 0, 6}});
    // The end index is exclusive and may equal the count of 5; an end of 6 makes the search fail
    // even though a match exists. An empty range such as 2 to 2 finds nothing.
    EXPECT_EQ(a.FindNode(0, 5, NODE_NOTE, NOTE_FOOTNOTE), 1);
    EXPECT_EQ(a.FindNode(2, 5, NODE_NOTE, NOTE_FOOTNOTE), 4);
    EXPECT_EQ(a.FindNode(2, 2, NODE_NOTE, NOTE_FOOTNOTE), -1);
    EXPECT_EQ(a.FindNode(0, 6, NODE_NOTE, NOTE_FOOTNOTE), -1);  // to beyond the count
    EXPECT_EQ(a.FindNode(0, 5, NODE_NOTE, 2), -1);

    WORD first = 0, last = 0;
    // The endnote with number 5 is left out: two footnotes are counted, and the range runs from
    // the first one's number, 4, to the last one's, 6.
    EXPECT_EQ(a.GetNoteNumberRange(&first, &last), 2);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 6);

    // The lookup moves one node on from the given index, so 1 asks about node 2. At either end of
    // the array, where there is no neighbour, the answer is 0.
    EXPECT_EQ(a.GetNextCode(1), 0xB0A1);  // kind 5 from the high half
    EXPECT_EQ(a.GetNextCode(0), 0);       // a note reference is no text
    EXPECT_EQ(a.GetPrevCode(3), 0xB0A1);
    EXPECT_EQ(a.GetPrevCode(0), 0);
    EXPECT_EQ(a.GetNextCode(4), 0);

    TLCharNodeArray b;
    CharNodeArrayFill(b, {{0, 0, 0, 'z'}});
    // With TRUE the two nodes from index 1 up to 3 are added behind z. With FALSE they replace the
    // content, which is why the array has two nodes before it is appended to itself.
    EXPECT_EQ(b.CopyNodes(&a, 1, 3, TRUE), 2);
    EXPECT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b.CopyNodes(&a, 2, 2, FALSE), 0);
    EXPECT_EQ(b.CopyNodes(&a, 0, 2, FALSE), 2);
    EXPECT_EQ(b[0].value, DWORD('a'));
    // Source and target are one array here, so the number of nodes to copy has to be settled
    // before the array grows.
    EXPECT_EQ(b.Append(b), 2);  // appending itself doubles it
    EXPECT_EQ(b.GetSize(), 4);
    EXPECT_EQ(b[2].value, DWORD('a'));

    TLCharNode* t = TLCharNodeArray::MakeTempNode(0x41, 3, 4, 5);
    EXPECT_EQ(t->value, 0x41u);
    // Calls hand out one shared node, so a result must be used before the next call overwrites it.
    EXPECT_EQ(t, TLCharNodeArray::MakeTempNode(1, 1, 1, 1));
}

namespace {

// The values of the nodes, in order.
std::vector<DWORD> Values(const TLCharNodeArray& a) {
    std::vector<DWORD> values;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) values.push_back(a[i].value);
    return values;
}

std::vector<DWORD> Range(DWORD from, DWORD to) {
    std::vector<DWORD> values;
    for (DWORD v = from; v < to; ++v) values.push_back(v);
    return values;
}

void FillRange(TLCharNodeArray& a, DWORD from, DWORD to) {
    // The value equals the node's number, and the end is exclusive: 0 to 4 gives 0, 1, 2, 3.
    for (DWORD v = from; v < to; ++v) a.Add(TLCharNode{NODE_CHAR, 0, 0, v});
}

}  // namespace

// The tail goes to the front of the receiving array, whichever side of the cut is the longer one.
TEST(CharNodeArray, MoveTailToPutsTheTailBeforeTheReceiversNodes) {
    struct Case {
        DWORD count;
        int index;
        DWORD received;  // nodes the receiving array held, values from 100 on
    };
    // For example, 10 nodes cut at 2 with three received: the source keeps 0 and 1, and the
    // receiver reads 2 to 9, then 100 to 102. A cut at 0 leaves the source empty.
    const Case cases[] = {{10, 8, 0}, {10, 5, 0}, {10, 2, 0}, {10, 2, 3}, {10, 8, 3}, {10, 0, 2}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.index << " " << c.received);
        TLCharNodeArray a, b;
        FillRange(a, 0, c.count);
        FillRange(b, 100, 100 + c.received);
        a.MoveTailTo(c.index, &b);
        EXPECT_EQ(Values(a), Range(0, DWORD(c.index)));
        std::vector<DWORD> expected = Range(DWORD(c.index), c.count);
        for (DWORD v : Range(100, 100 + c.received)) expected.push_back(v);
        EXPECT_EQ(Values(b), expected);
    }
    TLCharNodeArray a, b;
    FillRange(a, 0, 4);
    // A cut index must lie on an existing node. With four nodes, -1, 4 and 5 do nothing, and
    // neither does moving a tail into the same array.
    for (int index : {-1, 4, 5}) a.MoveTailTo(index, &b);
    a.MoveTailTo(1, &a);
    EXPECT_EQ(Values(a), Range(0, 4));
    EXPECT_TRUE(b.IsEmpty());
}

// A short line's nodes are held in the array itself and a longer line's in a block of their own: cuts,
// growth, trimming and copies that cross between the two keep every node in its place.
TEST(CharNodeArray, NodesKeepTheirPlaceAcrossTheShortLineLimit) {
    for (DWORD count : {2u, 9u, 10u, 11u, 12u, 21u}) {
        // Each count is cut after its first node, in the middle and before its last node, so 11 is
        // cut at 1, 5 and 10.
        for (int index : {1, int(count / 2), int(count) - 1}) {
            for (DWORD received : {0u, 3u, 12u}) {
                SCOPED_TRACE(testing::Message() << count << " " << index << " " << received);
                TLCharNodeArray a, b;
                FillRange(a, 0, count);
                FillRange(b, 100, 100 + received);
                a.MoveTailTo(index, &b);
                std::vector<DWORD> head = Range(0, DWORD(index));
                std::vector<DWORD> tail = Range(DWORD(index), count);
                for (DWORD v : Range(100, 100 + received)) tail.push_back(v);
                ASSERT_EQ(Values(a), head);
                ASSERT_EQ(Values(b), tail);
                // Both sides grow past the limit and are trimmed back under it.
                FillRange(a, 500, 512);
                FillRange(b, 600, 612);
                for (DWORD v : Range(500, 512)) head.push_back(v);
                for (DWORD v : Range(600, 612)) tail.push_back(v);
                EXPECT_EQ(Values(a), head);
                EXPECT_EQ(Values(b), tail);
                // This leaves the first node and the last two. At least one node was moved and
                // twelve were added, so there are always three to keep.
                b.RemoveAt(1, b.GetSize() - 3);
                b.FreeExtra();
                tail = {tail[0], tail[tail.size() - 2], tail.back()};
                EXPECT_EQ(Values(b), tail);
                TLCharNodeArray copy;
                copy.Copy(a);
                // Emptying the source first proves that the copy has nodes of its own.
                a.RemoveAll();
                EXPECT_EQ(Values(copy), head);
                // The three trimmed nodes go in front of the copied ones, whose order must not
                // change.
                copy.InsertAt(0, &b);
                tail.insert(tail.end(), head.begin(), head.end());
                EXPECT_EQ(Values(copy), tail);
            }
        }
    }
}

// A long array broken piece by piece, as the layout breaks a long paragraph: each piece holds its
// nodes, and the rest still behaves as an array when it has let go of its front many times.
TEST(CharNodeArray, ALongArrayBrokenPieceByPiece) {
    // Each pass leaves seven nodes behind and hands the rest on. 5000 is 714 times 7 plus 2, so
    // the loop makes 714 cuts and ends with two nodes.
    const DWORD n = 5000;
    TLCharNodeArray first;
    FillRange(first, 0, n);
    std::vector<std::unique_ptr<TLCharNodeArray>> pieces;
    TLCharNodeArray* rest = &first;
    DWORD at = 0;
    while (rest->GetSize() > 7) {
        auto next = std::make_unique<TLCharNodeArray>();
        rest->MoveTailTo(7, next.get());
        ASSERT_EQ(Values(*rest), Range(at, at + 7)) << at;
        at += 7;
        pieces.push_back(std::move(next));
        // The pointer follows the array object itself, so it stays valid when the vector of pieces
        // grows and moves its owning pointers.
        rest = pieces.back().get();
        ASSERT_EQ(rest->GetSize(), INT_PTR(n - at));
        // Raw data and indexing are both checked, because they must agree on where the array
        // starts once its front has been let go.
        ASSERT_EQ(rest->GetData()[0].value, at);
        ASSERT_EQ((*rest)[rest->GetSize() - 1].value, n - 1);
    }
    // Edits of the rest after many cuts.
    TLCharNodeArray& last = *pieces[pieces.size() / 2];
    // Piece i starts at value 7 * (i + 1), as the first array holds 0 to 6. The middle one of 714
    // is number 357 and starts at 2506.
    const DWORD base = DWORD(7 * (pieces.size() / 2 + 1));
    last.InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, 9999});
    last.Add(TLCharNode{NODE_CHAR, 0, 0, 8888});
    // After the insert the piece reads 9999, 2506, 2507 and so on, so this takes out its first two
    // old nodes and leaves 2508 to 2512 between the new ones.
    last.RemoveAt(1, 2);
    std::vector<DWORD> expected{9999};
    for (DWORD v : Range(base + 2, base + 7)) expected.push_back(v);
    expected.push_back(8888);
    EXPECT_EQ(Values(last), expected);

    TLCharNodeArray big;
    FillRange(big, 0, 100);
    TLCharNodeArray tail;
    big.MoveTailTo(30, &tail);  // tail of 70 keeps the storage, 30 let go of at its front
    // The array grows from 70 to 270 nodes. The old ones must stay at the front, starting with 30,
    // and the added ones must be zero.
    tail.SetSize(tail.GetSize() + 200, -1);
    EXPECT_EQ(tail.GetSize(), 270);
    EXPECT_EQ(tail[0].value, 30u);
    EXPECT_EQ(tail[69].value, 99u);
    EXPECT_EQ(tail[269].value, 0u);
    TLCharNodeArray copy;
    copy.Copy(tail);
    EXPECT_EQ(Values(copy), Values(tail));
    // Three nodes replace the 270 copied before, so the values are 30, 31 and 32.
    EXPECT_EQ(copy.CopyNodes(&tail, 0, 3, FALSE), 3);
    EXPECT_EQ(Values(copy), Range(30, 33));
    tail.FreeExtra();
    // Giving back spare storage must not bring the 30 dropped nodes back to the front.
    EXPECT_EQ(tail[0].value, 30u);
    tail.RemoveAll();
    EXPECT_TRUE(tail.IsEmpty());
}

TEST(CharNodeArray, AnchorsAndStylesGoThroughTheDocument) {
    TextDoc d;
    TLFrame* frame = d.doc.NewFrame(FRAME_TEXTBOX);
    TLCharNode node{NODE_ANCHOR, 0, 1, 0};
    // Attaching stores the frame's id in the node's value, not a pointer. The way back is a lookup
    // in the document, so without a document there is no frame.
    TLCharNodeArray::AttachFrame(&node, &d.doc, frame);
    EXPECT_EQ(node.value, frame->m_nId);
    EXPECT_EQ(TLCharNodeArray::GetAnchoredFrame(&node, &d.doc), frame);
    EXPECT_EQ(TLCharNodeArray::GetAnchoredFrame(&node, nullptr), nullptr);

    TLTextAtt styled = d.doc.m_pTextAttArray->GetAtOrDefault(0);
    styled.m_wCharStyle = 7;
    node.attr = d.doc.m_pTextAttArray->FindOrAdd(&styled);
    // The default entry gets a style of its own, 2, so that falling back to it can be told apart
    // from finding the added entry with 7.
    d.doc.m_pTextAttArray->m_attDefault.m_wCharStyle = 2;
    EXPECT_EQ(TLCharNodeArray::GetNodeStyleId(&node, d.doc.m_pTextAttArray.get()), 7);
    node.attr = 9;  // beyond the table: the default entry
    EXPECT_EQ(TLCharNodeArray::GetNodeStyleId(&node, d.doc.m_pTextAttArray.get()), 2);
}

TEST(CharNodeArray, SharedTests) {
    EXPECT_TRUE(IsSameString(CString(u"ab"), CString(u"ab")));
    EXPECT_FALSE(IsSameString(CString(u"ab"), CString(u"aB")));
    // The strings differ just after an embedded zero, so the comparison has to go by length and
    // not stop at the zero. Case counts too.
    EXPECT_FALSE(IsSameString(CString(u"a\0b", 3), CString(u"a\0c", 3)));
    for (int kind = 0; kind < 24; ++kind) {
        TLFrame f{BYTE(kind)};
        // The kinds that carry text are listed by number, and the loop goes over 0 to 23, so a
        // kind wrongly added or dropped within that span fails by its number.
        bool text =
            kind == 2 || kind == 3 || kind == 12 || kind == 16 || kind == 18 || kind == 19 || kind == 20;
        EXPECT_EQ(IsTextFrameKind(&f), text) << kind;
    }
    EXPECT_FALSE(IsTextFrameKind(nullptr));
}

TEST(CharNodeArray, MoreNodesThanALineCanIndexIsADamagedRecord) {
    // The block is well formed and holds 65536 nodes of 8 bytes, one more than a 16-bit index can
    // number. The refusal therefore rests on the count, and the array must stay empty.
    Bytes bytes = Block(TAG_CHARNODES, Bytes(8 * 0x10000, 0));
    TLCharNodeArray a;
    EXPECT_EQ(RefusalText(a, bytes), u"글자 배열을 읽는 중 오류가 발생하였습니다.");
    EXPECT_EQ(a.GetSize(), 0);
}
