/*
 * Exercises bookmarks as list entries and as marks in the text. An entry in a TLBkMkArray and the
 * NODE_MARKER nodes of a line are tied together by the id alone, so the removal functions are
 * checked on what they leave in both places. The list is also written to and read from an
 * in-memory archive, with records assembled by hand where damaged input is wanted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "model/context/bookmark.h"
#include "model/context/typeset_info.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

TLBookmark* MakeBookmark(WORD id, LPCWSTR name) {
    auto* bookmark = new TLBookmark;
    bookmark->m_wId = id;
    bookmark->m_strName = name;
    return bookmark;
}

// The count is whatever the caller claims, independent of the records that follow; this is how a
// list of 500 with a single bookmark is made.
Bytes BookmarkListRecord(WORD count) {
    Bytes body;
    PutWord(body, 5);
    PutWord(body, count);
    return Block(0x11010D00, body);
}

// The length is passed apart from the name, so a record can claim 4 bytes and carry 2.
Bytes BookmarkRecord(WORD id, WORD length, const Bytes& name) {
    Bytes body;
    PutWord(body, id);
    PutWord(body, length);
    return Block(0x11010D01, body, name);
}

TLCharNode Marker(WORD id, BYTE flags = 1) {
    return TLCharNode{NODE_MARKER, flags, 0, id};
}

}  // namespace

TEST(Bookmarks, ListRoundTripReplacesWhatTheListHeld) {
    TLBkMkArray list;
    list.m_wSpare = 9;
    list.Add(MakeBookmark(3, u"가나다"));
    list.Add(MakeBookmark(4, u""));
    // The byte tested below is at 31: 17 bytes of list record, 12 bytes before the body of the
    // first bookmark record and 2 bytes of id lead to the low byte of the name length.
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The Hangul name is six CP949 bytes.
    EXPECT_EQ(out[17 + 12 + 2], 6);

    TLBkMkArray read;
    read.Add(MakeBookmark(77, u"old"));
    Loader in(out);
    read.Serialize(in.ar);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.m_wSpare, 9);
    EXPECT_EQ(read.GetBookmark(0)->m_wId, 3);
    EXPECT_EQ(read.GetBookmark(0)->m_strName, u"가나다");
    EXPECT_EQ(read.GetBookmark(1)->m_strName, u"");
    EXPECT_EQ(read.FindById(77), nullptr);
}

TEST(Bookmarks, LookupByIdAndExactName) {
    TLBkMkArray list;
    // A failed search stores the list size as the index, 0 here and 2 further down, so the start
    // value -1 must not survive even in an empty list.
    int index = -1;
    EXPECT_EQ(list.FindByName(u"x", &index), nullptr);
    EXPECT_EQ(index, 0);
    list.Add(MakeBookmark(1, u"Intro"));
    list.Add(MakeBookmark(2, u"Introduction"));
    EXPECT_EQ(list.FindByName(u"intro", &index), nullptr);
    EXPECT_EQ(index, 2);
    // The search must pass over "Intro", which is a prefix of the wanted name, and compare whole
    // strings with case.
    EXPECT_EQ(list.FindByName(u"Introduction", &index), list.GetBookmark(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.FindByName(u"Intr", &index), nullptr);
    EXPECT_EQ(list.FindById(2), list.GetBookmark(1));
    EXPECT_EQ(list.FindById(3), nullptr);
}

TEST(Bookmarks, DamagedRecordsKeepOnlyWholeBookmarks) {
    Bytes badSum = BookmarkRecord(2, 1, Bytes{'b'});
    badSum.back() ^= 1;
    // Here kept is the number of bookmarks left after the failure, and message names the level
    // that failed, the single bookmark or the list.
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
        INT_PTR kept;
    } cases[] = {
        {"name past the record", Concat(BookmarkListRecord(1), BookmarkRecord(1, 4, Bytes{'a', 'b'})),
         IDS_ERR_READ_BOOKMARK, 0},
        {"count beyond the file", Concat(BookmarkListRecord(500), BookmarkRecord(1, 0, {})),
         IDS_ERR_READ_BOOKMARKARRAY, 0},
        {"second bookmark damaged",
         Concat(Concat(BookmarkListRecord(2), BookmarkRecord(1, 1, Bytes{'a'})), badSum),
         IDS_ERR_READ_BOOKMARK, 1},
    };
    for (const Case& c : cases) {
        TLBkMkArray read;
        read.Add(MakeBookmark(77, u"old"));
        EXPECT_EQ(RefusalText(read, c.bytes), FindResourceString(c.message)) << c.name;
        EXPECT_EQ(read.GetSize(), c.kept) << c.name;
        // The old entry is gone even when no new one could be read, because the list is emptied
        // before the failure is met.
        EXPECT_EQ(read.FindById(77), nullptr) << c.name;
    }
}

TEST(Bookmarks, RemovingEnclosedBookmarks) {
    for (bool collect : {true, false}) {
        CTalDoc doc;
        TLBkMkArray* list = doc.m_pTypesetInfo->m_pBookmarks.get();
        list->Add(MakeBookmark(7, u"seven"));
        list->Add(MakeBookmark(9, u"nine"));
        TLCharNodeArray nodes;
        // Id 7 has two markers among these nodes and id 9 just one. So 7 leaves the document's
        // list and the nodes, the character goes too, and the marker of 9 remains.
        nodes.Add(Marker(7, 0));
        nodes.Add(TLCharNode{NODE_CHAR, 0, 0, 'a'});
        nodes.Add(Marker(9));
        nodes.Add(Marker(7));
        CObArray removed;
        RemoveEnclosedBookmarks(&doc, &nodes, collect ? &removed : nullptr);
        ASSERT_EQ(list->GetSize(), 1);
        EXPECT_EQ(list->GetBookmark(0)->m_wId, 9);
        ASSERT_EQ(nodes.GetSize(), 1);
        EXPECT_EQ(nodes.GetAt(0).value, 9u);
        // With an array given, the removed bookmark is handed over alive, and since a CObArray
        // does not delete its elements the caller has to.
        if (collect) {
            ASSERT_EQ(removed.GetSize(), 1);
            auto* taken = static_cast<TLBookmark*>(removed.GetAt(0));
            EXPECT_EQ(taken->m_strName, u"seven");
            delete taken;
        }
    }
    RemoveEnclosedBookmarks(nullptr, nullptr, nullptr);
}

TEST(Bookmarks, CopiedFramesLoseTheirMarkers) {
    TextDoc t;
    TLPage* page = t.AddPage();
    TLFrame* body = t.AddBody(page, {"abcd\n", "ef\n"});
    TLLine* clean = body->GetFirstLine();
    TLLine* dirty = clean->NextInFlow();
    // The line becomes a, marker 3, b, marker 4, c, d, line end, with positions 0 to 60. Taking
    // out node 1 must take out position 1 as well, so that b keeps its 20.
    clean->m_pNodes->InsertAt(1, Marker(3));
    clean->m_pNodes->InsertAt(3, Marker(4, 0));  // not an end marker: stays
    clean->SetFlag(LF_MARKER, 1);
    clean->SetFlag(LF_XPOSVALID, 1);
    for (int i = 0; i < clean->GetCharCount(); ++i) clean->m_XPos.Add(DWORD(10 * i));
    // Two markers side by side show that the removal does not skip the node after a deleted one.
    // This line has no valid positions to adjust, so it is marked dirty instead.
    dirty->m_pNodes->InsertAt(0, Marker(3));
    dirty->m_pNodes->InsertAt(1, Marker(3));
    dirty->SetFlag(LF_MARKER, 1);

    RemoveBookmarkMarkers(body);
    EXPECT_EQ(LineText(clean), "ab#cd\n");
    ASSERT_EQ(clean->m_XPos.GetSize(), 6);
    EXPECT_EQ(clean->m_XPos.GetAt(1), 20u);
    EXPECT_EQ(clean->GetFlag(LF_DIRTY), 0);
    EXPECT_EQ(LineText(dirty), "ef\n");
    EXPECT_EQ(dirty->GetFlag(LF_DIRTY), 1);
    RemoveBookmarkMarkers(nullptr);
}

TEST(Bookmarks, TextOfTheRangeAndCopies) {
    TextDoc t;
    TLFrame* body = t.AddBody(t.AddPage(), {"abcd\n"});
    TLBookmark bookmark;
    bookmark.m_wId = 2;
    bookmark.m_strName = u"b";
    bookmark.m_posStart = TLPosition(body->GetFirstLine(), 1);
    // The end index is exclusive: 1 to 3 covers b and c.
    bookmark.m_posEnd = TLPosition(body->GetFirstLine(), 3);
    CString text;
    EXPECT_EQ(bookmark.GetText(text), u"bc");
    TLBookmark copy;
    copy.CopyFrom(&bookmark);
    EXPECT_EQ(copy.m_wId, 2);
    EXPECT_EQ(copy.m_posEnd.m_nIndex, 3);
    EXPECT_EQ(copy.GetText(text), u"bc");
}
