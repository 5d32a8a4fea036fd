/*
 * Saves page arrays into a document's storage, reads them back from intact, damaged and impossible
 * data, and then checks insertion, removal and numbering. The archive carries just a count for an
 * array, while the pages go into streams of the storage, so a reading document needs both the
 * saved bytes and the same storage. Body pages are written before master pages and must be read in
 * that order, because both blocks carry the same tag. Page positions count from 1, stream names
 * from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "common/storage_names.h"
#include "common/text_doc.h"
#include "model/settings/paper_size.h"
#include "platform/afx/exceptions.h"
#include "platform/ole/storage.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using memarchive::Block;
using memarchive::Bytes;
using memarchive::Loader;
using memarchive::Store;

namespace {

const DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

// A document whose storage lives in memory.
struct StoredDoc {
    StoredDoc() {
        EXPECT_EQ(StgCreateDocfile(nullptr, kMode | STGM_DELETEONRELEASE, 0, &storage), S_OK);
        doc.SetStorage(storage);
    }
    ~StoredDoc() { storage->Release(); }

    std::vector<std::u16string> StreamNames() const {
        // The set sorts the names, so expected lists are written in ascending order.
        const std::set<std::u16string> names = ElementNames(storage);
        return std::vector<std::u16string>(names.begin(), names.end());
    }

    IStorage* storage = nullptr;
    CTalDoc doc;
};

// Three body pages, the second with a guide and a text box; one master page.
Bytes SaveThreePages(StoredDoc& s) {
    TLPageArray* body = s.doc.m_pBodyPages.get();
    // A new document already has one body page, so these two inserts make three.
    body->InsertAfter(1, new TLPage);
    body->InsertAfter(2, new TLPage);
    body->GetPage(2)->AddHGuide(777, 0);
    body->GetPage(2)->AddObjectFrame(s.doc.NewFrame(FRAME_LINE));
    return Store([&](CArchive& ar) {
        body->Serialize(ar);
        s.doc.m_pMasterPages->Serialize(ar);
    });
}

}  // namespace

TEST(PageArray, OneStreamPerPage) {
    StoredDoc s;
    Bytes contents = SaveThreePages(s);
    EXPECT_EQ(contents,
              memarchive::Concat(Block(TAG_PAGEARRAY, {3, 0, 0, 0}), Block(TAG_PAGEARRAY, {1, 0, 0, 0})));
    // Page n is stored as PAGE followed by n - 1, so page 2 is in PAGE1.
    EXPECT_EQ(s.StreamNames(), (std::vector<std::u16string>{u"MasterPAGE0", u"PAGE0", u"PAGE1", u"PAGE2"}));

    CTalDoc other;
    other.SetStorage(s.storage);
    MessageBoxRecorder rec;
    Loader in(contents);
    in.ar.m_pDocument = &other;
    other.m_pBodyPages->Serialize(in.ar);
    other.m_pMasterPages->Serialize(in.ar);
    EXPECT_TRUE(rec.Boxes().empty());
    ASSERT_EQ(other.m_pBodyPages->GetSize(), 3);
    ASSERT_EQ(other.m_pMasterPages->GetSize(), 1);
    TLPage* second = other.m_pBodyPages->GetPage(2);
    // The owner link must point at the array that loaded the page, not at the one that saved it.
    EXPECT_EQ(second->m_pPageArray, other.m_pBodyPages.get());
    EXPECT_EQ(second->m_nPageNumber, 2);
    EXPECT_EQ(second->m_nHGuide[0], 777);
    ASSERT_NE(second->GetFirstObjectFrame(), nullptr);
    EXPECT_EQ(second->GetFirstObjectFrame()->m_pPage, second);
}

TEST(PageArray, DamagedPagesBecomeEmptyWithOneMessage) {
    StoredDoc s;
    Bytes contents = SaveThreePages(s);
    // Page 2 is garbage; page 3 is read as stored, an empty page.
    IStream* stream = nullptr;
    ASSERT_EQ(s.storage->CreateStream(u"PAGE1", kMode, 0, 0, &stream), S_OK);
    stream->Write("garbage", 7, nullptr);
    // The stream was opened for exclusive use, so it has to be released before the load can open
    // it.
    stream->Release();

    CTalDoc other;
    other.SetStorage(s.storage);
    MessageBoxRecorder rec;
    Loader in(contents);
    other.m_pBodyPages->Serialize(in.ar);
    ASSERT_EQ(other.m_pBodyPages->GetSize(), 3);
    // The damaged record tells its own message, then the replacement is told.
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_READ_PAGE));
    EXPECT_EQ(rec.Boxes()[1].text, u"페이지를 읽는 중에 오류가 발생했습니다. \n빈페이지로 대치하겠습니다.");
    EXPECT_EQ(rec.Boxes()[1].caption, FindResourceString(IDS_APP_NAME));
    // Page 2 is the replacement and page 3 the stored empty page; both must be linked to the new
    // array and have A4 paper, 11906 twips wide.
    for (int n : {2, 3}) {
        TLPage* page = other.m_pBodyPages->GetPage(n);
        EXPECT_EQ(page->m_pPageArray, other.m_pBodyPages.get());
        EXPECT_EQ(page->GetFirstObjectFrame(), nullptr);
        EXPECT_EQ(page->m_nHGuides, 0);
        EXPECT_EQ(page->m_pPaper->m_nWidth, 11906);
    }
}

TEST(PageArray, CountsBeyondTheStreamsAreADamagedArray) {
    StoredDoc s;
    // Called for the streams it writes; the returned bytes are not needed, since the loop makes
    // its own count records.
    SaveThreePages(s);
    for (DWORD count : {5u, 40000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        // The count is stored low byte first: 40000 is 0x9C40, giving 40 9C 00 00.
        Bytes record =
            Block(TAG_PAGEARRAY, {BYTE(count), BYTE(count >> 8), BYTE(count >> 16), BYTE(count >> 24)});
        MessageBoxRecorder rec;
        Loader in(record);
        EXPECT_THROW(s.doc.m_pBodyPages->Serialize(in.ar), CUserException);
        // A failed load leaves no pages behind, not even those that have a stream.
        EXPECT_EQ(s.doc.m_pBodyPages->GetSize(), 0);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, u"쪽 배열을 읽는 중 오류가 발생하였습니다.");
    }
    // Count 0 empties the array and opens nothing.
    Loader in(Block(TAG_PAGEARRAY, {0, 0, 0, 0}));
    s.doc.m_pBodyPages->Serialize(in.ar);
    EXPECT_EQ(s.doc.m_pBodyPages->GetSize(), 0);
    // An array of no document has no streams to read its pages from, whatever the count says.
    TLPageArray loose;
    MessageBoxRecorder rec;
    Loader none(Block(TAG_PAGEARRAY, {0, 0, 0, 0}));
    // The same zero count loaded without error just above; here the lack of a document makes it
    // fail.
    EXPECT_THROW(loose.Serialize(none.ar), CUserException);
    EXPECT_EQ(loose.GetSize(), 0);
    EXPECT_EQ(rec.Boxes().size(), 1u);
}

TEST(PageArray, InsertingAndRemovingRenumbers) {
    CTalDoc doc;
    TLPageArray* pages = doc.m_pBodyPages.get();
    ASSERT_EQ(pages->GetSize(), 1);
    TLPage* first = new TLPage;
    // Position 0 inserts at the front, so the original page becomes number 2.
    pages->InsertAfter(0, first);
    EXPECT_EQ(pages->GetPage(1), first);
    EXPECT_EQ(pages->GetPage(2)->m_nPageNumber, 2);
    // With two pages, position 3 is one past the end and the first insert appends; the next three
    // push page 3 back. Two plus four gives six.
    for (int i = 0; i < 4; ++i) pages->InsertBefore(3, new TLPage);
    ASSERT_EQ(pages->GetSize(), 6);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(pages->GetPage(n)->m_nPageNumber, n);

    pages->RemovePages(5, 3, TRUE);  // only two exist from page 5
    ASSERT_EQ(pages->GetSize(), 4);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(pages->GetPage(n)->m_nPageNumber, n);
    EXPECT_EQ(pages->GetPage(0), nullptr);
    EXPECT_EQ(pages->GetPage(5), nullptr);

    // An array outside a document keeps its numbers.
    TLPageArray loose;
    // A new array already holds one page, so this insert makes page 2.
    loose.InsertAfter(1, new TLPage);
    loose.GetPage(2)->m_nPageNumber = 9;
    // In a document this would set the number back to 2.
    loose.Renumber(1);
    EXPECT_EQ(loose.GetPage(2)->m_nPageNumber, 9);
}
