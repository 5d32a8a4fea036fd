/*
 * Exercises the linked list that holds a frame's lines: linking, splitting, moving between lists,
 * walking across frames, and saving and loading. Most tests build short lists from strings, change
 * them and compare the texts in list order. The owner pointer of a line is checked beside the
 * order, since a line has to name the list it is in after each move. The load tests feed whole and
 * damaged records through a Loader and check both the message shown and which lines remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

namespace {

std::vector<std::string> ListTexts(const TLLineList* list) {
    std::vector<std::string> out;
    for (TLLine* l = list->GetFirst(); l; l = list->GetNext(l)) out.push_back(LineText(l));
    return out;
}

}  // namespace

TEST(LineList, InsertListAtFrontInsideAndEnd) {
    // Positions count the nodes of "abcd\n", 0 to 5. 0 puts the new lines before it, 2 and 4 split
    // it, and 5 or anything beyond, such as 99, puts them after it without leaving an empty half.
    struct Case {
        int index;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {"A", "B\n", "abcd\n", "z"}},     {2, {"ab", "A", "B\n", "cd\n", "z"}},
        {4, {"abcd", "A", "B\n", "\n", "z"}}, {5, {"abcd\n", "A", "B\n", "z"}},
        {99, {"abcd\n", "A", "B\n", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TLLineList* list = MakeLines({"abcd\n", "z"});
        TLLineList* src = MakeLines({"A", "B\n"});
        TLLine* target = list->GetFirst();
        list->InsertListAt(target, c.index, src);
        EXPECT_EQ(ListTexts(list), c.expected);
        // The lines are moved, not copied, so src ends up empty and can be deleted without
        // touching them.
        EXPECT_TRUE(src->IsEmpty());
        for (TLLine* l = list->GetFirst(); l; l = list->GetNext(l)) EXPECT_EQ(l->m_pOwner, list);
        if (c.index == 2) {
            // Only the second half keeps the paragraph end; each half owns its nodes.
            TLLine* tail = list->GetAt(4, nullptr);
            EXPECT_FALSE(target->IsParaEnd());
            EXPECT_TRUE(tail->IsParaEnd());
            EXPECT_NE(target->m_pNodes, tail->m_pNodes);
        }
        delete src;
        delete list;
    }
}

TEST(LineList, LinkingAndMovingKeepOrder) {
    TLLineList* list = MakeLines({"b"});
    list->AddHead(MakeLine("a"));
    // With no reference line the new line goes to the end, giving a, b, d. The next call relies on
    // that, as it puts c before the last line.
    list->InsertAfter(nullptr, MakeLine("d"));
    list->InsertBefore(list->GetLast(), MakeLine("c"));
    EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"a", "b", "c", "d"}));

    TLLineList* src = MakeLines({"1", "2"});
    // The moved lines keep their own order at the head: list becomes 1, 2, a, b, c, d and src is
    // left empty.
    list->MoveListToHead(src);
    src->AppendList(list);  // everything back into src, in order
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(ListTexts(src), (std::vector<std::string>{"1", "2", "a", "b", "c", "d"}));
    TLLineList* more = MakeLines({"x", "y"});
    src->MoveListBefore(src->GetAt(3, nullptr), more);
    EXPECT_EQ(ListTexts(src), (std::vector<std::string>{"1", "2", "x", "y", "a", "b", "c", "d"}));

    // Positions count from 1, so 6 is "b" in 1, 2, x, y, a, b, c, d.
    TLLine* b = src->GetAt(6, nullptr);
    src->Remove(b);
    EXPECT_EQ(b->m_pOwner, nullptr);  // an unlinked line points nowhere
    EXPECT_EQ(b->m_pNext, b);
    list->AddTail(b);
    EXPECT_EQ(b->m_pOwner, list);
    // Delete also unlinks the line from its list: after "b" and now "1" are gone, 2, x, y, a, c, d
    // remain.
    src->GetAt(1, nullptr)->Delete();
    EXPECT_EQ(src->GetCount(), 6);

    // Position 0 is treated as 1. A position past the end gives no line, and pos then reports how
    // many lines were walked, here 6.
    int pos = -1;
    EXPECT_EQ(src->GetAt(0, &pos), src->GetFirst());
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(src->GetAt(7, &pos), nullptr);
    EXPECT_EQ(pos, 6);
    // b now belongs to the other list, so the result is 0 although pos still counts the six lines
    // passed. For a line that is found, the result is 1 and pos is its position.
    EXPECT_EQ(src->GetIndex(b, &pos), 0);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(src->GetIndex(src->GetLast(), &pos), 1);
    EXPECT_EQ(pos, 6);
    // Each of the six lines has one node: 76 + 8 = 84, or 504 together. The list adds 28 and one
    // further 52, the size an empty line reports, for 584 in all.
    EXPECT_EQ(src->GetStoredSize(), 28u + 52 + 6 * (76 + 8));
    delete more;
    delete src;
    delete list;
}

TEST(LineList, NextLineCrossesChainedBodyFrames) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    TLPage* p3 = d.AddPage();
    TLFrame* a = d.AddBody(p1, {"a1", "a2"});
    d.AddTextBox(p1, {"box"});
    TLFrame* empty = d.AddBody(p2, {});
    TLFrame* c = d.AddBody(p3, {"c1\n"}, true);
    ASSERT_TRUE(empty->GetLineList()->IsEmpty());

    TLLine* a2 = a->GetLastLine();
    TLLine* c1 = c->GetFirstLine();
    EXPECT_EQ(a->GetLineList()->GetNextLine(a2), c1);  // the empty frame is passed over
    EXPECT_EQ(c->GetLineList()->GetPrevLine(c1), a2);
    EXPECT_EQ(c1->NextInFlow(), nullptr);
    EXPECT_EQ(TLLine::GetFirstLineOfFlow(c1), a->GetFirstLine());
    EXPECT_EQ(TLLine::GetLastLineOfFlow(a->GetFirstLine()), c1);
    // The walk limited to one list stops at a2, where the flow walk above goes on to c1.
    EXPECT_EQ(TLLine::GetNextInList(a2), nullptr);

    // A text box ends with its own list.
    TLFrame* box = p1->m_pObjectFrames->GetFirst();
    EXPECT_EQ(box->GetLineList()->GetNextLine(box->GetFirstLine()), nullptr);

    // Footnote areas chain like body text.
    TLFrame* n1 = d.AddNoteArea(p1, {"n1"});
    TLFrame* n3 = d.AddNoteArea(p3, {"n3\n"}, true);
    // Page 2 has no footnote area, so the chain goes from page 1 straight to page 3.
    EXPECT_EQ(n1->GetFirstLine()->NextInFlow(), n3->GetFirstLine());
}

TEST(LineList, MoreThan32767LinesSurviveSaveAndLoad) {
    TLLineList list;
    const int count = 40000;
    for (int i = 0; i < count; ++i) list.AddTail(new TLLine);
    // Only the last line gets a node, so finding "z" there after loading shows that all the
    // records before it were read in step.
    list.GetLast()->EnsureNodes()->Add(TLCharNode{0, 0, 0, 'z'});
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });
    // 40000 is 0x9C40, stored low byte first in four bytes. A signed 16-bit count would turn it
    // into -25536.
    EXPECT_EQ(Bytes(out.begin() + 12, out.begin() + 16), (Bytes{0x40, 0x9C, 0, 0}));

    Loader in(out);
    TLLineList back;
    back.Serialize(in.ar);
    EXPECT_EQ(back.GetCount(), count);
    EXPECT_EQ(LineText(back.GetLast()), "z");
}

TEST(LineList, CountsBeyondTheRecordFailWithTheListMessage) {
    Bytes count(4, 0);
    count[0] = 0xE8;
    count[1] = 0x03;  // 1000 lines promised, one present
    Bytes bytes = Block(TAG_LINELIST, count);
    Bytes line = Block(TAG_LINE, Bytes(28, 0));
    bytes.insert(bytes.end(), line.begin(), line.end());
    // All bits set is 4294967295 unsigned or -1 signed; either way the count has to be refused
    // before it drives a loop.
    Bytes huge = Block(TAG_LINELIST, Bytes{0xFF, 0xFF, 0xFF, 0xFF});
    Bytes badSum = Block(TAG_LINELIST, Bytes{1, 0, 0, 0});
    badSum.back() ^= 1;
    for (const Bytes& b : {bytes, huge, badSum}) {
        MessageBoxRecorder rec;
        Loader in(b);
        TLLineList list;
        EXPECT_THROW(list.Serialize(in.ar), CUserException);
        // In the first case a complete line record follows the count, yet no line is kept, so the
        // count is refused as a whole.
        EXPECT_TRUE(list.IsEmpty());
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, u"줄 배열을 읽는 중 오류가 발생하였습니다.");
    }
}

TEST(LineList, LoadAppendsAndKeepsLinesReadBeforeAFailure) {
    TLLineList src;
    src.AddTail(MakeLine("ab"));
    src.AddTail(MakeLine("c\n"));
    Bytes out = Store([&](CArchive& ar) { src.Serialize(ar); });

    TLLineList list;
    list.AddTail(MakeLine("old"));
    {
        Loader in(out);
        list.Serialize(in.ar);
    }
    // Loading adds to what the list already holds and does not clear it first.
    EXPECT_EQ(ListTexts(&list), (std::vector<std::string>{"old", "ab", "c\n"}));

    Bytes cut(out.begin(), out.end() - 3);  // the second line's node record is damaged
    MessageBoxRecorder rec;
    Loader in(cut);
    TLLineList partial;
    EXPECT_THROW(partial.Serialize(in.ar), CUserException);
    // "ab" was complete before the failure and stays; the line whose nodes could not be read is
    // not left in the list.
    EXPECT_EQ(ListTexts(&partial), (std::vector<std::string>{"ab"}));
}

// Handing a list's tail over to an empty list moves its lines in order, and every line then names
// the list a walk finds it in, through later links, removals, a further handover and the end of the
// list it came from.
TEST(LineList, HandedOverLinesNameTheListTheyAreIn) {
    auto find = [](TLLineList* list, const char* text) -> TLLine* {
        for (TLLine* l = list->GetFirst(); l; l = list->GetNext(l))
            if (LineText(l) == text) return l;
        return nullptr;
    };
    auto expectOwned = [](TLLineList* list, const std::vector<std::string>& texts) {
        EXPECT_EQ(ListTexts(list), texts);
        for (TLLine* l = list->GetFirst(); l; l = list->GetNext(l))
            EXPECT_EQ(l->m_pOwner, list) << LineText(l);
    };
    // In the case {3, 3}, a keeps 1, 2 and b gets 3, 4, 5. With x, y added and 4 deleted, b is y,
    // 3, 5, and its third line, 5, goes to c.
    struct Case {
        int first, second;  // the lines, from 1, where the two handovers start
        std::vector<std::string> a, b, c;
    } cases[] = {
        {3, 3, {"1", "2", "x"}, {"y", "3"}, {"5"}},
        {1, 1, {"x"}, {}, {"y", "1", "2", "3", "5"}},
        {5, 2, {"1", "2", "3", "x"}, {"y"}, {"5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        TLLineList* a = MakeLines({"1", "2", "3", "4", "5"});
        TLLineList* b = new TLLineList;
        TLLineList* c = new TLLineList;
        a->HandOverTail(a->GetAt(k.first, nullptr), b);
        a->AddTail(MakeLine("x"));
        b->AddHead(MakeLine("y"));
        TLLine* four = find(a, "4");
        (four ? a : b)->DeleteLine(four ? four : find(b, "4"));
        // k.second counts in b as it is now, with "y" in front and "4" possibly deleted, not in
        // the original numbering.
        b->HandOverTail(b->GetAt(k.second, nullptr), c);
        expectOwned(a, k.a);
        // The lines handed over outlive the list they came from.
        delete a;
        // Walking b and c here also shows that deleting a did not take their lines with it.
        expectOwned(b, k.b);
        expectOwned(c, k.c);
        // A handed-over line is unlinked from the list it is in now.
        if (TLLine* five = find(c, "5")) {
            c->DeleteLine(five);
            EXPECT_EQ(find(c, "5"), nullptr);
        }
        delete c;
        delete b;
    }
}
