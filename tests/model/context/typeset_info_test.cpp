/*
 * Tests the record group that holds note settings, bookmarks, captions and attached documents. One
 * test fixes the order of the blocks in the stream, another stores a filled group and loads it
 * into a document, and the last feeds in damaged attached-document lists. The order matters
 * because the parts are read back from one stream without being looked up by tag.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "drawing/draw_obj.h"
#include "model/context/bookmark.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/settings/book_bind_array.h"
#include "model/settings/caption.h"
#include "model/settings/note_settings.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

// The tags of the blocks in the stream, in order.
std::vector<DWORD> Tags(const Bytes& b) {
    std::vector<DWORD> tags;
    // A block is a 12-byte header with the data length at offset 4, the data, and one closing
    // byte; the step covers the three.
    for (size_t at = 0; at + 12 <= b.size(); at += 12 + DwordAt(b, at + 4) + 1)
        tags.push_back(DwordAt(b, at));
    return tags;
}

// The fixed part is four bytes: the count, the flag and a zero. Names and their lengths go into
// the block's extra part.
Bytes BindBody(WORD count, BYTE flag) {
    Bytes body;
    PutWord(body, count);
    body.push_back(flag);
    body.push_back(0);
    return body;
}

}  // namespace

TEST(TypesetInfo, NewDocumentWritesItsFiveMembersInOrder) {
    CTalDoc doc;
    TLTypesetInfo* info = doc.m_pTypesetInfo.get();
    EXPECT_EQ(info->m_pFootnote->m_strFormat, u"<#>");
    EXPECT_EQ(info->m_pEndnote->m_strFormat, u"(#)");
    EXPECT_EQ(doc.GetNoteLayoutMark(), 0);
    Bytes out = Store([&](CArchive& ar) { info->Serialize(ar); });
    // Each note record is followed by its separator line's records.
    TLDrawLine separator;
    // The separator's tags are taken from a line stored here, so the expected order holds however
    // many records a line writes.
    std::vector<DWORD> line = Tags(Store([&](CArchive& ar) { separator.Serialize(ar); }));
    std::vector<DWORD> expected{0x11010D00, 0x11010D02};
    expected.insert(expected.end(), line.begin(), line.end());
    expected.push_back(0x11010D02);
    expected.insert(expected.end(), line.begin(), line.end());
    expected.insert(expected.end(), {0x11010E00, 0x11010F00});
    EXPECT_EQ(Tags(out), expected);
    // An empty attached-document list: count 0, no extra part.
    Bytes tail(out.end() - 17, out.end());
    // The 17 bytes are 12 of header, 4 of fixed part and the closing byte.
    EXPECT_EQ(tail, Block(0x11010F00, BindBody(0, 0)));
}

TEST(TypesetInfo, RoundTripOfALoadedDocument) {
    TLTypesetInfo info;
    info.m_pFootnote->m_wCount = 3;
    info.m_pEndnote->m_wCount = 2;
    info.m_pBookmarks->Add(new TLBookmark);
    info.m_pCaptions->Add(new TLCapEnv);
    info.m_pBookBinds->Add(u"abc");
    info.m_pBookBinds->Add(u"가나");
    info.m_pBookBinds->m_byAttached = 1;
    info.m_wNoteLayoutMark = 9;
    Bytes out = Store([&](CArchive& ar) { info.Serialize(ar); });
    // The attached documents: lengths 3 and 4, then the seven text bytes.
    Bytes tail(out.end() - (12 + 4 + 4 + 7 + 1), out.end());
    EXPECT_EQ(tail,
              Block(0x11010F00, BindBody(2, 1), Bytes{3, 0, 4, 0, 'a', 'b', 'c', 0xB0, 0xA1, 0xB3, 0xAA}));

    CTalDoc doc;
    // The target's mark is set to 4 and the stored group's to 9, so the check at the end can tell
    // which of them survived the load.
    doc.SetNoteLayoutMark(4);
    Loader in(out);
    doc.m_pTypesetInfo->Serialize(in.ar);
    EXPECT_EQ(doc.GetFootnoteCount(), 3);
    EXPECT_EQ(doc.GetEndnoteCount(), 2);
    EXPECT_EQ(doc.m_pTypesetInfo->m_pBookmarks->GetSize(), 1);
    EXPECT_EQ(doc.m_pTypesetInfo->m_pCaptions->GetSize(), 1);
    TLBookBindArray* binds = doc.m_pTypesetInfo->m_pBookBinds.get();
    ASSERT_EQ(binds->GetSize(), 2);
    EXPECT_EQ(binds->GetAt(1), u"가나");
    EXPECT_EQ(binds->m_byAttached, 1);
    // The layout mark is the running layout's, not the file's.
    EXPECT_EQ(doc.GetNoteLayoutMark(), 4);
}

TEST(TypesetInfo, DamagedAttachedDocumentListsKeepTheirSize) {
    struct Case {
        // Three lengths need six bytes but three are there; lengths 1 and 9 ask for ten name bytes
        // but two follow; the last block is intact until its closing byte is changed below.
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"length table past the record", Block(0x11010F00, BindBody(3, 0), Bytes{1, 0, 'a'})},
        {"names past the record", Block(0x11010F00, BindBody(2, 0), Bytes{1, 0, 9, 0, 'a', 'b'})},
        {"bad sum", Block(0x11010F00, BindBody(0, 0))},
    };
    cases[2].bytes.back() ^= 1;
    for (const Case& c : cases) {
        TLBookBindArray read;
        // The array starts with one name, so a refused load that had already cleared or filled it
        // would show.
        read.Add(u"keep");
        EXPECT_EQ(RefusalText(read, c.bytes), FindResourceString(IDS_ERR_READ_BOOKBIND)) << c.name;
        EXPECT_EQ(read.GetSize(), 1) << c.name;
    }
}
