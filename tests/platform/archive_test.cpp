/*
 * Checks the archive's byte format, its object references and its behaviour on bad input. Most
 * tests turn values into bytes with Store, compare them with a table written by hand and read them
 * back through a Loader. The small classes below supply the object graphs: shared, derived,
 * unrelated, versioned and nested. CauseOf turns an expected exception into a value to compare.
 * Objects that were read successfully belong to the test, which hands them to unique_ptr.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "common/scratch_dir.h"
#include "platform/afx/archive.h"
#include "platform/afx/mem_file.h"
#include "platform/win/utf.h"

namespace {

using memarchive::Bytes;
using memarchive::Loader;
using memarchive::Store;

// The buddy pointer lets one object refer to another, so that back references and nested objects
// of a wrong class can be tested.
class CArcItem : public CObject {
    DECLARE_SERIAL(CArcItem)
  public:
    // Loading creates the object first and fills it through Serialize afterwards, which takes a
    // default constructor.
    CArcItem() = default;
    CArcItem(LONG nValue, CArcItem* pBuddy = nullptr) : m_nValue(nValue), m_pBuddy(pBuddy) {}

    // Both branches must keep the same order, since nothing in the bytes names the fields. The
    // body is four bytes of value followed by the buddy's tag, which is two zero bytes for null.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_nValue << m_pBuddy;
        } else {
            ar >> m_nValue >> m_pBuddy;
        }
    }

    LONG m_nValue = 0;
    CArcItem* m_pBuddy = nullptr;  // not owned
};

// Inherits Serialize, so only the class name in its record tells its bytes from those of a
// CArcItem.
class CArcDerived : public CArcItem {
    DECLARE_SERIAL(CArcDerived)
};

// Has no relation to CArcItem except CObject, which makes it the wrong class wherever a CArcItem
// is asked for.
class CArcOther : public CObject {
    DECLARE_SERIAL(CArcOther)
  public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_nValue;
        } else {
            ar >> m_nValue;
        }
    }
    LONG m_nValue = 0;
};

// Schema 1 stored a WORD, schema 2 stores a DWORD.
class CArcVersioned : public CObject {
    DECLARE_SERIAL(CArcVersioned)
  public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_nValue;
            return;
        }
        // The stored schema decides how many bytes follow, so it is needed before the value is
        // read.
        m_nSchemaSeen = ar.GetObjectSchema();
        if (m_nSchemaSeen == 1) {
            // The old form has two bytes only; reading a DWORD here would take two bytes of
            // whatever follows.
            WORD w;
            ar >> w;
            m_nValue = w;
        } else {
            ar >> m_nValue;
        }
    }
    DWORD m_nValue = 0;
    UINT m_nSchemaSeen = 0;
};

// Its whole body is the child's tag and data, so each level of a chain adds one nested read.
class CArcNode : public CObject {
    DECLARE_SERIAL(CArcNode)
  public:
    // Deleting the root frees the chain recursively, one destructor inside the other.
    ~CArcNode() override { delete m_pChild; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_pChild;
        } else {
            ar >> m_pChild;
        }
    }
    CArcNode* m_pChild = nullptr;  // owned
};

// Can be created at run time but is not serializable, so the archive must refuse it both when
// storing and when loading.
class CArcDyn : public CObject {
    DECLARE_DYNCREATE(CArcDyn)
};

// The last argument is the schema written into the class record. VERSIONABLE_SCHEMA lets
// CArcVersioned load a record with another number and look at it; for CArcItem a different number
// is an error.
IMPLEMENT_SERIAL(CArcItem, CObject, 1)
IMPLEMENT_SERIAL(CArcDerived, CArcItem, 1)
IMPLEMENT_SERIAL(CArcOther, CObject, 1)
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CArcNode, CObject, 1)
IMPLEMENT_DYNCREATE(CArcDyn, CObject)

Bytes operator+(Bytes a, const Bytes& b) {
    // The left operand is a copy, so the caller's bytes stay unchanged and sums can be chained.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A new class record: tag, schema, name length, name.
Bytes NewClass(const std::string& strName, WORD wSchema = 1) {
    // Both words go low byte first: "CArcItem" gives FF FF 01 00 08 00 and then its eight
    // characters. The length is the string's size, so a terminator inside the name is counted too.
    Bytes bytes = {
        0xFF, 0xFF, LOBYTE(wSchema), HIBYTE(wSchema), LOBYTE(strName.size()), HIBYTE(strName.size())};
    return bytes + Bytes(strName.begin(), strName.end());
}

// If nothing is thrown the result is none, so a missing exception fails the comparison. Exceptions
// of other types pass through to the test framework.
int CauseOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

TEST(Archive, PrimitivesAreStoredLittleEndianAndReadBack) {
    Bytes bytes = Store([](CArchive& ar) {
        // The values follow each other without tags or padding, 44 bytes in all. The character 가
        // is U+AC00, hence 00 AC, and 1.5f is 0x3FC00000, hence 00 00 C0 3F.
        ar << BYTE(0x12) << WORD(0x3456) << DWORD(0x789ABCDE) << LONG(-2) << short(-3) << 'A' << u'가' << 1.5f
           << -2.25 << LONGLONG(-5) << ULONGLONG(0x0102030405060708);
    });
    Bytes expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF,
                      0xFD, 0xFF, 'A',  0x00, 0xAC, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x02, 0xC0, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(bytes, expected);

    Loader in(bytes);
    BYTE by;
    WORD w;
    DWORD dw;
    LONG l;
    short s;
    char ch;
    WCHAR wch;
    float f;
    double d;
    LONGLONG ll;
    ULONGLONG ull;
    // The types must come in the order of writing, because the bytes don't say what they are.
    in.ar >> by >> w >> dw >> l >> s >> ch >> wch >> f >> d >> ll >> ull;
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(dw, 0x789ABCDEu);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(ch, 'A');
    EXPECT_EQ(wch, u'가');
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(ll, -5);
    EXPECT_EQ(ull, 0x0102030405060708u);
    // All 44 bytes are used up, so even a single byte more has to fail.
    EXPECT_EQ(CauseOf([&] { in.ar >> by; }), CArchiveException::endOfFile);
}

TEST(Archive, WrongDirectionThrows) {
    Loader in({1, 2, 3, 4});
    // The cause names the mode of the archive, not the attempted operation: writing to a loading
    // archive gives readOnly, reading from a storing one writeOnly.
    EXPECT_EQ(CauseOf([&] { in.ar << DWORD(1); }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { in.ar.Write("x", 1); }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { in.ar.WriteObject(nullptr); }), CArchiveException::readOnly);

    CMemFile file;
    CArchive out(&file, CArchive::store);
    DWORD dw;
    char buf[1];
    EXPECT_EQ(CauseOf([&] { out >> dw; }), CArchiveException::writeOnly);
    EXPECT_EQ(CauseOf([&] { out.Read(buf, 1); }), CArchiveException::writeOnly);
    EXPECT_EQ(CauseOf([&] { out.ReadObject(nullptr); }), CArchiveException::writeOnly);
}

TEST(Archive, BlocksAndValuesRoundTripThroughARealFileWithASmallBuffer) {
    ScratchDir dir;
    std::u16string strPath = dir.Name("a.bin");

    Bytes block(100);
    // The product wraps at 256, so i = 37 gives 259 - 256 = 3. The 100 values are all different,
    // and a shifted or repeated piece shows up in the comparison.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
    {
        // Declared before the archive and so destroyed after it; the file is still open when the
        // archive's destructor flushes.
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 16);
        ar << BYTE(0xA1);
        ar.Write(block.data(), 100);  // through the buffer and straight to the file
        ar << DWORD(0xCAFEBABE);
        ar.Write(block.data(), 40);
        // The destructor writes what is still buffered.
    }
    {
        CFile file(strPath.c_str(), CFile::modeRead);
        EXPECT_EQ(file.GetLength(), 1u + 100 + 4 + 40);
        CArchive ar(&file, CArchive::load, 16);
        BYTE by;
        DWORD dw;
        Bytes got(100), tail(64);
        ar >> by;
        EXPECT_EQ(by, 0xA1);
        // Of the 145 bytes one has been read. The count includes bytes already in the buffer, not
        // just those left in the file.
        EXPECT_EQ(ar.GetBytesLeft(), 144u);
        EXPECT_EQ(ar.Read(got.data(), 100), 100u);
        EXPECT_EQ(got, block);
        ar >> dw;
        EXPECT_EQ(dw, 0xCAFEBABEu);
        EXPECT_EQ(ar.Read(tail.data(), 64), 40u);  // fewer at the end, no exception
        EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 40, block.begin()));
        // Reading again at the end gives 0, still without an exception.
        EXPECT_EQ(ar.Read(tail.data(), 64), 0u);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    }
}

TEST(Archive, FillBufferRefillsAtTheBufferBoundary) {
    // 15 single bytes, then a DWORD that straddles the end of the 16-byte buffer, then one byte.
    Bytes bytes;
    for (BYTE i = 0; i < 15; ++i) bytes.push_back(i);
    bytes = bytes + Bytes{0x44, 0x33, 0x22, 0x11, 0x99};
    // The second argument is the buffer size, which puts the DWORD's first byte in the last place
    // of the buffer.
    Loader in(bytes, 16);
    CArchive& ar = in.ar;
    // The archive reads nothing ahead until the first value is asked for.
    EXPECT_TRUE(ar.IsBufferEmpty());
    EXPECT_EQ(ar.GetBytesLeft(), 20u);

    BYTE by;
    for (BYTE i = 0; i < 15; ++i) {
        ar >> by;
        ASSERT_EQ(by, i);
    }
    // 15 of the 16 buffered bytes are used; the one left is the 0x44 that begins the DWORD.
    EXPECT_EQ(ar.m_lpBufMax - ar.m_lpBufCur, 1);
    EXPECT_EQ(ar.GetBytesLeft(), 5u);

    // The way record readers take a DWORD straight from the buffer.
    if (ar.m_lpBufMax - ar.m_lpBufCur < 4)
        ar.FillBuffer(static_cast<UINT>(4 - (ar.m_lpBufMax - ar.m_lpBufCur)));
    // The pointer is read again after FillBuffer, since refilling may move the leftover byte. The
    // bytes 44 33 22 11 make 0x11223344. The top byte is widened to DWORD before its shift,
    // because as an int a value of 0x80 or more would run into the sign bit.
    DWORD dw =
        ar.m_lpBufCur[0] | ar.m_lpBufCur[1] << 8 | ar.m_lpBufCur[2] << 16 | DWORD(ar.m_lpBufCur[3]) << 24;
    // Reading straight from the buffer doesn't move the position, so the reader has to do it.
    ar.m_lpBufCur += 4;
    EXPECT_EQ(dw, 0x11223344u);
    EXPECT_EQ(ar.GetBytesLeft(), 1u);

    // Asking for more than the file holds fails, and keeps the byte that is there.
    EXPECT_EQ(CauseOf([&] { ar >> dw; }), CArchiveException::endOfFile);
    // One byte is buffered and the file has no more, so two further bytes can't be had.
    EXPECT_EQ(CauseOf([&] { ar.FillBuffer(2); }), CArchiveException::endOfFile);
    // Both failures must have left the position alone, or 0x99 would be lost.
    ar >> by;
    EXPECT_EQ(by, 0x99);
}

TEST(Archive, CountsUseTheShortFormBelow0xFFFF) {
    // 0xFFFF announces the long form, so the count 0xFFFF itself can't be short: it becomes FF FF
    // followed by FF FF 00 00. The largest short count is 0xFFFE.
    const struct {
        DWORD_PTR nCount;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.nCount); });
        EXPECT_EQ(bytes, c.bytes) << c.nCount;
        Loader in(bytes);
        EXPECT_EQ(in.ar.ReadCount(), c.nCount);
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The long form holds 32 bits, and 2 to the power of 32 is the first count that doesn't fit.
    EXPECT_EQ(CauseOf([&] { ar.WriteCount(DWORD_PTR(1) << 32); }), CArchiveException::generic);
}

TEST(Archive, ObjectsAreStoredOnceAndReferencedAfterwards) {
    CArcItem a(1);
    CArcItem b(2, &a);
    CArcDerived d;
    d.m_nValue = 4;
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr) << &d; });

    // Classes and objects share one numbering that starts at 1, with 0 for null. The record of
    // CArcItem takes 1 and a takes 2. For b the tag is 0x8001, the class index with the high bit
    // set, and b becomes 3. A plain 0x0002 then refers back to a.
    Bytes expected = NewClass("CArcItem") + Bytes{1, 0, 0, 0, 0, 0} +  // a: class 1, object 2
                     Bytes{0x01, 0x80, 2, 0, 0, 0, 0x02, 0x00} +       // b: known class, buddy a
                     Bytes{0x02, 0x00} +                               // a again
                     Bytes{0x00, 0x00} +                               // null
                     NewClass("CArcDerived") + Bytes{4, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    Loader in(bytes);
    CArcItem *pA, *pB, *pA2;
    CObject* pNull;
    CArcDerived* pD;
    in.ar >> pA >> pB >> pA2 >> pNull >> pD;
    // pA2 is the same object as pA, and b's buddy is too, so only three pointers get an owner; a
    // fourth would delete a twice.
    std::unique_ptr<CObject> ownA(pA), ownB(pB), ownD(pD);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pA->m_nValue, 1);
    EXPECT_EQ(pB->m_nValue, 2);
    // The reference leads to the very object read before, not to an equal copy.
    EXPECT_EQ(pB->m_pBuddy, pA);
    EXPECT_EQ(pA2, pA);
    EXPECT_EQ(pNull, nullptr);
    ASSERT_NE(pD, nullptr);
    EXPECT_EQ(pD->GetRuntimeClass(), RUNTIME_CLASS(CArcDerived));
    EXPECT_EQ(pD->m_nValue, 4);
}

TEST(Archive, ClassesSerializeOnTheirOwn) {
    Bytes bytes = Store([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArcItem));
        ar.WriteClass(RUNTIME_CLASS(CArcItem));
    });
    // SerializeClass writes the same record as WriteClass and registers the class, so the second
    // call leaves only the reference 0x8001.
    EXPECT_EQ(bytes, (NewClass("CArcItem") + Bytes{0x01, 0x80}));
    Loader in(bytes);
    // The record names CArcItem, which is accepted because it derives from the requested CObject.
    in.ar.SerializeClass(RUNTIME_CLASS(CObject));
    EXPECT_EQ(in.ar.GetObjectSchema(), 1u);
    EXPECT_EQ(in.ar.ReadClass(), RUNTIME_CLASS(CArcItem));

    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Storing a class that isn't serializable is reported with an exception type of its own, not
    // as an archive error.
    EXPECT_THROW(ar.WriteClass(RUNTIME_CLASS(CArcDyn)), CNotSupportedException);
}

TEST(Archive, BigIndexesUseTheLongForm) {
    // Class 1 and objects 2..0x8000 fill the short indexes; the class and objects after them
    // need the long form.
    std::vector<std::unique_ptr<CArcItem>> items;
    // The first item gets index 2 and the last one 2 + 0x7FFE = 0x8000.
    for (int i = 0; i < 0x7FFF; ++i) items.push_back(std::make_unique<CArcItem>(i));
    CArcOther o1, o2;
    o2.m_nValue = 7;
    Bytes bytes = Store([&](CArchive& ar) {
        for (const auto& p : items) ar << p.get();
        ar << &o1 << &o2 << &o1 << items.back().get() << items.front().get();
    });
    // The last 24 bytes are 10 for o2, 6 for o1, 6 for the last item and 2 for the first. FF 7F
    // announces a 32-bit index whose highest bit marks a class, so 01 80 00 80 is class 0x8001 and
    // 02 80 00 00 is object 0x8002.
    Bytes tail(bytes.end() - 24, bytes.end());
    EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 7, 0, 0, 0,  // o2: class 0x8001
                           0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00,              // o1: object 0x8002
                           0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00,              // the last item: 0x8000
                           0x02, 0x00}));                                   // the first item: 2
    Loader in(bytes);
    std::vector<std::unique_ptr<CObject>> loaded;
    // Reads the items and then o1 and o2, which are new objects and need owners. The three reads
    // at the end return references to objects owned here, so they are only compared.
    for (int i = 0; i < 0x7FFF + 2; ++i) loaded.emplace_back(in.ar.ReadObject(nullptr));
    // An item's place in the vector is also its value; o1 follows at 0x7FFF and o2 at 0x8000.
    EXPECT_EQ(static_cast<CArcItem*>(loaded[0x7FFE].get())->m_nValue, 0x7FFE);
    EXPECT_EQ(static_cast<CArcOther*>(loaded[0x8000].get())->m_nValue, 7);
    EXPECT_EQ(in.ar.ReadObject(nullptr), loaded[0x7FFF].get());
    EXPECT_EQ(in.ar.ReadObject(nullptr), loaded[0x7FFE].get());
    EXPECT_EQ(in.ar.ReadObject(nullptr), loaded[0].get());
}

TEST(Archive, VersionableClassSeesTheStoredSchema) {
    CArcVersioned v;
    v.m_nValue = 0x12345678;
    Bytes bytes = Store([&](CArchive& ar) { ar << &v; });
    EXPECT_EQ(bytes, (NewClass("CArcVersioned", 2) + Bytes{0x78, 0x56, 0x34, 0x12}));

    // The second case is built by hand as schema 1 with a two-byte body, 34 12, which Serialize
    // has to widen to 0x1234. The first is what the class stores now.
    const struct {
        Bytes bytes;
        UINT nSchema;
        DWORD nValue;
    } cases[] = {
        {bytes, 2, 0x12345678},
        {NewClass("CArcVersioned", 1) + Bytes{0x34, 0x12}, 1, 0x1234},
    };
    for (const auto& c : cases) {
        Loader in(c.bytes);
        CArcVersioned* pV;
        in.ar >> pV;
        std::unique_ptr<CArcVersioned> own(pV);
        EXPECT_EQ(pV->m_nSchemaSeen, c.nSchema);
        EXPECT_EQ(pV->m_nValue, c.nValue);
    }
}

TEST(Archive, HostileTagsAndClassRecordsThrow) {
    const Bytes item = NewClass("CArcItem");
    // After the item record the class has index 1 and its object index 2, so 0x0001 used as an
    // object and 0x8002 used as a class both name the wrong kind. The huge length has one byte
    // behind it, yet the cause is badClass: the length is judged before the name is read. A
    // plausible length of 8 with two bytes behind it ends in endOfFile.
    const struct {
        const char* lpszWhat;
        Bytes bytes;
        int nCause;
    } cases[] = {
        {"unknown class", NewClass("CNoSuch"), CArchiveException::badClass},
        {"empty name", NewClass(""), CArchiveException::badClass},
        {"overlong name", NewClass(std::string(65, 'C')), CArchiveException::badClass},
        {"huge name length", Bytes{0xFF, 0xFF, 1, 0, 0xFF, 0x7F, 'C'}, CArchiveException::badClass},
        {"name with a terminator", NewClass(std::string("CArcItem\0x", 10)), CArchiveException::badClass},
        {"class that is not serializable", NewClass("CArcDyn", 0xFFFF), CArchiveException::badClass},
        {"unrelated class", NewClass("CArcOther"), CArchiveException::badClass},
        {"other schema", NewClass("CArcItem", 2), CArchiveException::badSchema},
        {"class index never stored", Bytes{0x01, 0x80}, CArchiveException::badIndex},
        {"class index 0", Bytes{0x00, 0x80}, CArchiveException::badIndex},
        {"object index never stored", Bytes{0x05, 0x00}, CArchiveException::badIndex},
        {"long class index", Bytes{0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::badIndex},
        {"long object index", Bytes{0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"object index naming a class", item + Bytes{1, 0, 0, 0, 0x01, 0x00}, CArchiveException::badIndex},
        {"class index naming an object", item + Bytes{1, 0, 0, 0, 0x02, 0x80}, CArchiveException::badIndex},
        {"buddy of another class", item + Bytes{1, 0, 0, 0} + NewClass("CArcOther"),
         CArchiveException::badClass},
        {"cut in the tag", Bytes{0xFF}, CArchiveException::endOfFile},
        {"cut in the class record", Bytes{0xFF, 0xFF, 1, 0}, CArchiveException::endOfFile},
        {"cut in the name", Bytes{0xFF, 0xFF, 1, 0, 8, 0, 'C', 'A'}, CArchiveException::endOfFile},
        {"cut in the object", item + Bytes{1, 0}, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh archive, so its indexes start at 1 again.
        Loader in(c.bytes);
        // Objects made before the failure are freed by the archive; the leak checker watches.
        EXPECT_EQ(CauseOf([&] { in.ar.ReadObject(RUNTIME_CLASS(CArcItem)); }), c.nCause) << c.lpszWhat;
    }
}

TEST(Archive, BackReferenceOfTheWrongClassThrows) {
    // The class takes index 1 and the object, with a value of four zero bytes, index 2. The final
    // 0x0002 is therefore a valid reference, and only the class asked for is wrong.
    Loader in(NewClass("CArcOther") + Bytes{0, 0, 0, 0, 0x02, 0x00});
    CArcOther* pOther;
    in.ar >> pOther;
    // This object was delivered before the failure, so the test has to free it.
    std::unique_ptr<CArcOther> own(pOther);
    EXPECT_EQ(CauseOf([&] { in.ar.ReadObject(RUNTIME_CLASS(CArcItem)); }), CArchiveException::badClass);
}

TEST(Archive, NestedObjectsRoundTripButEndlessNestingThrows) {
    auto pRoot = std::make_unique<CArcNode>();
    CArcNode* pLast = pRoot.get();
    // Hangs each new node below the previous one, which gives the root 100 descendants, all freed
    // through it.
    for (int i = 0; i < 100; ++i) pLast = pLast->m_pChild = new CArcNode;
    Bytes bytes = Store([&](CArchive& ar) { ar << pRoot.get(); });
    {
        Loader in(bytes);
        CArcNode* pNode;
        in.ar >> pNode;
        std::unique_ptr<CArcNode> own(pNode);
        int nDepth = 0;
        for (CArcNode* p = pNode->m_pChild; p != nullptr; p = p->m_pChild) ++nDepth;
        EXPECT_EQ(nDepth, 100);
    }

    // After the class record each 0x8001 starts another node of class 1 as the child of the one
    // before. Two bytes per level would be enough to exhaust the stack, so the reader must stop at
    // a depth limit. The cause generic shows that it did so before the data ran out.
    Bytes hostile = NewClass("CArcNode");
    for (int i = 0; i < 100000; ++i) hostile.insert(hostile.end(), {0x01, 0x80});
    Loader in(hostile);
    EXPECT_EQ(CauseOf([&] { in.ar.ReadObject(nullptr); }), CArchiveException::generic);
}

TEST(Archive, ClosingWritesOrGivesBackTheBuffer) {
    CMemFile file;
    { CArchive(&file, CArchive::store) << DWORD(1); }
    EXPECT_EQ(file.GetLength(), 4u);
    { CArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete) << DWORD(2); }
    // The second archive was told not to flush, so its buffered DWORD is dropped and the length
    // stays at 4.
    EXPECT_EQ(file.GetLength(), 4u);

    // Loading reads ahead; flushing hands the unread bytes back to the file.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load, 16);
        BYTE by;
        ar >> by;
        // The buffer is larger than the file, so reading one byte fetches all four. Flush moves
        // the file back by the three unread bytes, to position 1.
        EXPECT_EQ(file.GetPosition(), 4u);
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), 1u);
    }

    // A failing write surfaces from Close and never from the destructor.
    BYTE block[2];
    // A file over a caller's fixed block can't grow, so a DWORD doesn't fit into these two bytes.
    CMemFile small(block, sizeof block);
    {
        CArchive ar(&small, CArchive::store);
        ar << DWORD(3);
        // The insertion before this succeeds because the value only goes into the buffer; the
        // write happens on closing. Even then the archive must let go of its file.
        EXPECT_THROW(ar.Close(), CMemoryException);
        EXPECT_EQ(ar.GetFile(), nullptr);
    }
    {
        // Leaves the value to the destructor. An exception escaping from there would end the
        // program, so reaching the end of the block is the check.
        CArchive ar(&small, CArchive::store);
        ar << DWORD(3);
    }
}
