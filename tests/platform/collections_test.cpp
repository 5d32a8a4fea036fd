/*
 * Checks the array and list classes in memory and in their archive form. Two helpers serialize a
 * collection into a memory file: one loads it into a second collection, the other returns the raw
 * bytes. Further tests feed hand-written bytes to the loader, to pin down the older string form
 * and to make sure that damaged counts throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/afx/archive.h"
#include "platform/afx/arrays.h"
#include "platform/afx/lists.h"
#include "platform/afx/mem_file.h"

// Loading creates the object through its runtime class before Serialize fills it, so the default
// constructor is required. Both branches of Serialize must handle the same fields in the same
// order.
class CCollectionItem : public CObject {
    DECLARE_SERIAL(CCollectionItem)
  public:
    CCollectionItem() = default;
    explicit CCollectionItem(DWORD value) : m_nValue(value) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
    DWORD m_nValue = 0;
};

IMPLEMENT_SERIAL(CCollectionItem, CObject, 1)

namespace {

// Writes obj into memory, then reads the bytes back into fresh.
void RoundTrip(CObject& obj, CObject& fresh) {
    CMemFile file;
    {
        // The inner scope matters: destroying the archive flushes its buffer into the file, which
        // must happen before the file is read back.
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    fresh.Serialize(ar);
    // Loading must use up exactly what storing wrote.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

std::vector<BYTE> CollectionsBytes(CObject& obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
    }
    std::vector<BYTE> out(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), UINT(out.size()));
    return out;
}

}  // namespace

TEST(Collections, ArrayGrowsByItsStepOrTheDefaultStep) {
    CDWordArray a;
    // The step of 10 also sets the first allocation; size 11 then adds one more step, giving 20.
    a.SetSize(3, 10);
    EXPECT_EQ(a.GetAllocSize(), 10);
    a.SetSize(11);
    EXPECT_EQ(a.GetAllocSize(), 20);

    CDWordArray d;  // grow-by 0: an eighth of the size, at least 4, at most 1024
    d.SetSize(1);
    EXPECT_EQ(d.GetAllocSize(), 4);
    d.SetSize(100);
    EXPECT_EQ(d.GetAllocSize(), 100);
    d.SetSize(101);
    // An eighth of the old size 100 is 12, so the allocation goes from 100 to 112. Before that,
    // the jump to 100 exceeded one step and was allocated exactly.
    EXPECT_EQ(d.GetAllocSize(), 112);
    d.SetSize(20000);
    d.SetSize(20001);
    // An eighth of 20000 would be 2500; the cap makes it 20000 + 1024.
    EXPECT_EQ(d.GetAllocSize(), 21024);
    d.SetSize(0);
    EXPECT_EQ(d.GetAllocSize(), 0);
}

TEST(Collections, ArrayInsertRemoveAndGrow) {
    CWordArray a;
    for (WORD w : {1, 2, 3}) a.Add(w);
    // 1 2 3 becomes 1 9 9 2 3, then 9 9 2 3 once the head is removed. Setting index 6 extends the
    // array to seven elements and fills the gap with zeros.
    a.InsertAt(1, 9, 2);
    a.RemoveAt(0);
    a.SetAtGrow(6, 7);
    std::vector<WORD> got(a.GetData(), a.GetData() + a.GetSize());
    EXPECT_EQ(got, (std::vector<WORD>{9, 9, 2, 3, 0, 0, 7}));
    CWordArray b;
    b.Copy(a);
    b.InsertAt(1, &a);
    EXPECT_EQ(b.GetSize(), 14);
    // All of a now sits at 1 to 7, so b[1] is a's first element and b[13] is the old last one.
    EXPECT_EQ(b[1], 9);
    EXPECT_EQ(b[13], 7);
    // Index 6 is the last element, so removing two from there runs past the end.
    EXPECT_THROW(a.RemoveAt(6, 2), CInvalidArgException);
    EXPECT_THROW(a.GetAt(-1), CInvalidArgException);
}

TEST(Collections, ListWalksAndEdits) {
    CStringList list;
    list.AddTail(u"b");
    list.AddHead(u"a");
    POSITION c = list.AddTail(u"d");
    list.InsertBefore(c, u"c");
    std::u16string walked;
    // GetNext returns the element at pos and moves pos on; it becomes null after the tail.
    for (POSITION pos = list.GetHeadPosition(); pos;) walked += (LPCWSTR)list.GetNext(pos);
    EXPECT_EQ(walked, u"abcd");
    list.RemoveAt(list.Find(u"b"));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindIndex(1), list.Find(u"c"));
    EXPECT_EQ(list.RemoveTail(), CString(u"d"));
    EXPECT_EQ(list.GetTail(), CString(u"c"));
}

TEST(Collections, ValueArraysAndStringsRoundTrip) {
    CDWordArray dw;
    for (DWORD v : {0u, 1u, 0xDEADBEEFu}) dw.Add(v);
    // A WORD count of 3, then each value as four bytes, low byte first.
    EXPECT_EQ(CollectionsBytes(dw),
              (std::vector<BYTE>{3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}));
    CDWordArray dw2;
    RoundTrip(dw, dw2);
    EXPECT_EQ(dw2.GetSize(), 3);
    EXPECT_EQ(dw2[2], 0xDEADBEEFu);

    CWordArray w, w2;
    w.Add(0x1234);
    RoundTrip(w, w2);
    EXPECT_EQ(w2[0], 0x1234);

    CStringArray s, s2;
    s.Add(u"");
    s.Add(u"가나다 abc");
    // Neither 300 fits in a byte nor 70000 in a WORD, so together with the short strings every
    // width of the length field is used.
    s.Add(CString(u'x', 300));    // length in a WORD
    s.Add(CString(u'y', 70000));  // length in a DWORD
    RoundTrip(s, s2);
    ASSERT_EQ(s2.GetSize(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s2[i], s[i]);

    CStringList l, l2;
    l.AddTail(u"하나");
    l.AddTail(u"둘");
    RoundTrip(l, l2);
    EXPECT_EQ(l2.GetCount(), 2);
    EXPECT_EQ(l2.GetTail(), CString(u"둘"));
}

TEST(Collections, ObjectArraysStoreSharedObjectsOnceAndCreateThemByName) {
    CCollectionItem a(7), b(9);
    CObArray arr;
    arr.Add(&a);
    arr.Add(nullptr);
    arr.Add(&b);
    arr.Add(&a);
    CObArray back;
    RoundTrip(arr, back);
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ(back[0], back[3]);
    ASSERT_TRUE(back[2]->IsKindOf(RUNTIME_CLASS(CCollectionItem)));
    EXPECT_EQ(static_cast<CCollectionItem*>(back[0])->m_nValue, 7u);
    EXPECT_EQ(static_cast<CCollectionItem*>(back[2])->m_nValue, 9u);
    // Loading allocated these objects and the array does not delete them. back[3] is the same
    // object as back[0], so giving it an owner too would delete it twice.
    std::unique_ptr<CObject> own0(back[0]), own2(back[2]);

    CObList list, listBack;
    list.AddTail(&b);
    list.AddTail(&b);
    RoundTrip(list, listBack);
    ASSERT_EQ(listBack.GetCount(), 2);
    EXPECT_EQ(listBack.GetHead(), listBack.GetTail());
    std::unique_ptr<CObject> own(listBack.GetHead());
}

TEST(Collections, StringsWithoutTheUnicodeMarkerAreCp949) {
    // A WORD count of 1, a length of 4 in bytes, then two double-byte characters.
    std::vector<BYTE> bytes{1, 0, 4, 0xB0, 0xA1, 0xCA, 0xA1};  // one string: 가伽
    CMemFile file;
    // The file works on the vector's own memory, so the vector must outlive it.
    file.Attach(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CStringArray s;
    s.Serialize(ar);
    ASSERT_EQ(s.GetSize(), 1);
    EXPECT_EQ(s[0], CString(u"가伽"));
}

TEST(Collections, DamagedCountsFailWithoutHugeAllocations) {
    // Counts far beyond what the archive holds.
    std::vector<std::vector<BYTE>> damaged{
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2},  // DWORD count of 2^31 - 1
        {0x10, 0x00, 1, 2, 3},                       // 16 values in 3 bytes
    };
    // The first input has 0xFFFF in the WORD count, which means that a DWORD count follows. The
    // second would need 64 bytes for its 16 values. Both must throw instead of allocating by the
    // claimed count.
    for (auto& bytes : damaged) {
        CMemFile file;
        file.Attach(bytes.data(), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CDWordArray a;
        EXPECT_THROW(a.Serialize(ar), CArchiveException);
    }
    // One string: FF FE FF marks it as UTF-16, and the length after it goes far beyond the end of
    // the data.
    std::vector<BYTE> longString{1, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    CMemFile file;
    file.Attach(longString.data(), UINT(longString.size()));
    CArchive ar(&file, CArchive::load);
    CStringArray s;
    EXPECT_THROW(s.Serialize(ar), CArchiveException);
}
