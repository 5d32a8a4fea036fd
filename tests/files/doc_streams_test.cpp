// The document's streams: the "Contents" header and properties, the order of the "Attribute" stream,
// the styles it keeps, the image store, keyed streams, a large page, many pages coded at once, and damaged or
// hostile files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/lzw_bytes.h"
#include "common/mem_archive.h"
#include "common/scratch_dir.h"
#include "common/storage_names.h"
#include "common/text_doc.h"
#include "files/tal_file.h"
#include "files/tal_version.h"
#include "model/document/line_list.h"
#include "model/format/style_att_array.h"
#include "model/records/record_tags.h"
#include "model/settings/page_form.h"
#include "model/settings/pagination.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/ole/storage.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using memarchive::Block;
using memarchive::Bytes;
using memarchive::Concat;
using memarchive::DwordAt;
using memarchive::PutDword;
using memarchive::WordAt;

namespace {

const DWORD kStgMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
const size_t kPropsAt = 56;               // the properties record after the header
const size_t kPropsBody = kPropsAt + 12;  // its fixed part
const size_t kAfterProps = kPropsBody + 304 + 1;
const BYTE kDigest[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

std::u16string DocStreamsText(UINT id) {
    LPCWSTR text = FindResourceString(id);
    return text ? text : u"";
}

bool Shown(const MessageBoxRecorder& rec, UINT id) {
    for (const auto& box : rec.Boxes())
        if (box.text == DocStreamsText(id)) return true;
    return false;
}

// The tags of the record blocks that follow one another in bytes.
std::vector<DWORD> Tags(const Bytes& bytes) {
    std::vector<DWORD> tags;
    for (size_t at = 0; at + 12 <= bytes.size();) {
        tags.push_back(DwordAt(bytes, at));
        at += 12 + size_t(DwordAt(bytes, at + 4)) + 1;
    }
    return tags;
}

// A document file in memory: the document is saved and loaded through an archive on "Contents", as
// the open and save do.
class DocStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(StgCreateDocfile(nullptr, kStgMode | STGM_DELETEONRELEASE, 0, &stg), S_OK);
    }
    void TearDown() override { stg->Release(); }

    // Runs the document's "Contents" serialization on the storage, storing or loading.
    void Run(CTalDoc& doc, bool storing) {
        doc.SetStorage(stg);
        COleStreamFile file;
        if (storing)
            ASSERT_TRUE(file.CreateStream(stg, u"Contents"));
        else
            ASSERT_TRUE(file.OpenStream(stg, u"Contents", CFile::modeRead | CFile::shareExclusive));
        try {
            CArchive ar(&file, storing ? CArchive::store : CArchive::load);
            ar.m_pDocument = &doc;
            doc.Serialize(ar);
            ar.Close();
        } catch (...) {
            doc.SetStorage(nullptr);
            file.Abort();
            throw;
        }
        file.Close();
        doc.SetStorage(nullptr);
    }
    void Save(CTalDoc& doc) { Run(doc, true); }
    void Load(CTalDoc& doc) { Run(doc, false); }

    Bytes Raw(LPCWSTR name) const {
        COleStreamFile file;
        Bytes bytes;
        if (!file.OpenStream(stg, name, CFile::modeRead | CFile::shareExclusive)) return bytes;
        bytes.resize(size_t(file.GetLength()));
        if (!bytes.empty()) bytes.resize(file.Read(bytes.data(), UINT(bytes.size())));
        file.Close();
        return bytes;
    }
    void PutRaw(LPCWSTR name, const Bytes& bytes) {
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(stg, name));
        if (!bytes.empty()) file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    }
    Bytes Plain(LPCWSTR name, const BYTE* key = nullptr) const {
        return lzwbytes::Expand(Raw(name), key, key ? 8 : 0);
    }

    std::set<std::u16string> StreamNames() const { return ElementNames(stg); }

    IStorage* stg = nullptr;
};

TEST_F(DocStreams, ContentsHoldsHeaderPropertiesAndPageCounts) {
    SampleDoc s;
    CTalDoc& doc = s.doc;
    doc.m_dwFlags = DOC_LINE_BREAK_RULES | DOC_NO_DRAW | DOC_MERGE_COLUMNS;
    doc.m_nLastFrameId = 77;
    doc.m_dwDocProp1 = 0x11223344;
    doc.m_rcFlowMargin = {10, 20, -30, 40};
    doc.m_nLayoutMark = 0x1234;
    doc.m_strDocNote = u"메모 note";
    Save(doc);
    EXPECT_EQ(doc.m_dwFlags & DOC_NO_DRAW, 0u);  // saving gives drawing back

    Bytes c = Raw(u"Contents");
    ASSERT_EQ(c.size(), kAfterProps + 3 * 17u);
    EXPECT_EQ(std::memcmp(c.data(), GetTalSignature(kTalVersionCurrent), 37), 0);
    EXPECT_EQ(c[35], 0x07);
    EXPECT_EQ(c[36], 0x1A);
    EXPECT_EQ(Bytes(c.begin() + 37, c.begin() + 42), Bytes(5, 0));
    EXPECT_EQ(WordAt(c, 42), 7);
    EXPECT_EQ(WordAt(c, 44), 7);
    EXPECT_EQ(Bytes(c.begin() + 46, c.begin() + 56), Bytes(10, 0));

    EXPECT_EQ(DwordAt(c, kPropsAt), TAG_DOCPROPERTIES);
    EXPECT_EQ(DwordAt(c, kPropsAt + 4), 304u);
    EXPECT_EQ(DwordAt(c, kPropsAt + 8), 0u);
    const size_t p = kPropsBody;
    EXPECT_EQ(DwordAt(c, p + 0), DWORD(DOC_LINE_BREAK_RULES | DOC_MERGE_COLUMNS));
    EXPECT_EQ(DwordAt(c, p + 4), 77u);
    EXPECT_EQ(DwordAt(c, p + 8), 0x11223344u);
    EXPECT_EQ(DwordAt(c, p + 12), 0xFFFFFFFFu);
    EXPECT_EQ(DwordAt(c, p + 16), 10u);
    EXPECT_EQ(DwordAt(c, p + 20), 20u);
    EXPECT_EQ(DwordAt(c, p + 24), DWORD(-30));
    EXPECT_EQ(DwordAt(c, p + 28), 40u);
    EXPECT_EQ(Bytes(c.begin() + p + 32, c.begin() + p + 36), (Bytes{0, 0, 1, 27}));
    EXPECT_EQ(WordAt(c, p + 36), 0x1234);
    const std::string note = WideToCp949(u"메모 note");
    EXPECT_EQ(std::string(c.begin() + p + 40, c.begin() + p + 40 + note.size()), note);
    EXPECT_EQ(Bytes(c.begin() + p + 40 + note.size(), c.begin() + p + 300), Bytes(260 - note.size(), 0));
    EXPECT_EQ(c[p + 300], 0);  // no form
    EXPECT_EQ(c[p + 301], 0);

    Bytes rest(c.begin() + kAfterProps, c.end());
    EXPECT_EQ(rest, Concat(Concat(Block(TAG_CONTENT_ITEMS, {0, 0, 0, 0}), Block(TAG_PAGEARRAY, {1, 0, 0, 0})),
                           Block(TAG_PAGEARRAY, {2, 0, 0, 0})));
    EXPECT_EQ(StreamNames(), (std::set<std::u16string>{u"Contents", u"Attribute", u"MasterPAGE0", u"PAGE0",
                                                       u"PAGE1", u"Anchored Frame", u"Image Stack"}));
}

TEST_F(DocStreams, SavedDocumentLoadsBack) {
    SampleDoc s;
    s.doc.m_nLastFrameId = 500;
    s.doc.m_dwDocProp2 = 9;
    s.doc.m_rcFlowMargin = {1, 2, 3, 4};
    s.doc.m_abDocOptions[3] = 40;
    s.doc.m_strDocNote = u"가나다라마바사아자차";  // ten syllables: 20 bytes
    s.doc.m_pFormInfo = std::make_unique<TLFormInfo>();
    s.doc.m_pFormInfo->SetFormKind(11906, 16838, 2);
    Save(s.doc);
    Bytes c = Raw(u"Contents");
    EXPECT_EQ(c[kPropsBody + 40 + 19], BYTE(0xF7));  // trail byte of 차
    EXPECT_EQ(c[kPropsBody + 40 + 20], 0);
    EXPECT_EQ(c[kPropsBody + 300], 1);
    EXPECT_EQ(DwordAt(c, kAfterProps), TAG_FORMINFO);

    MessageBoxRecorder rec;
    CTalDoc doc;
    Load(doc);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(doc.m_nLastFrameId, 500u);
    EXPECT_EQ(doc.m_dwDocProp2, 9u);
    EXPECT_EQ(doc.m_rcFlowMargin.right, 3);
    EXPECT_EQ(doc.m_abDocOptions[3], 40);
    EXPECT_EQ(doc.m_strDocNote, CString(u"가나다라마바사아자차"));
    ASSERT_TRUE(doc.m_pFormInfo);
    EXPECT_TRUE(doc.m_pFormInfo->IsEqual(s.doc.m_pFormInfo.get()));
    ASSERT_EQ(doc.m_pBodyPages->GetSize(), 2);
    EXPECT_EQ(LineText(doc.m_pBodyPages->GetPage(2)->GetFirstLine()), "gh\n");
    EXPECT_EQ(doc.m_pAnchoredFrames->GetCount(), 1);
    EXPECT_EQ(LineText(doc.m_pAnchoredFrames->GetFirst()->GetFirstLine()), "xy\n");
}

// The note field holds at most 259 bytes and a 0; a two-byte character is never split, neither when
// a long note is stored nor when a field without its 0 is read.
TEST_F(DocStreams, NoteNeverSplitsACharacter) {
    std::u16string syllables130(130, u'가');
    struct Case {
        std::u16string note;
        size_t storedBytes;
    } cases[] = {{syllables130, 258}, {u"a" + syllables130, 259}, {std::u16string(300, u'x'), 259}};
    for (const Case& c : cases) {
        CTalDoc doc;
        doc.m_strDocNote = c.note.c_str();
        Save(doc);
        Bytes bytes = Raw(u"Contents");
        const BYTE* note = bytes.data() + kPropsBody + 40;
        EXPECT_EQ(strnlen(reinterpret_cast<const char*>(note), 260), c.storedBytes);
        CTalDoc back;
        Load(back);
        EXPECT_EQ(std::u16string(LPCWSTR(back.m_strDocNote)),
                  Cp949ToWide(reinterpret_cast<const char*>(note), c.storedBytes));
    }

    // A field of 258 'x' and a syllable with no 0 after it: the syllable would end past byte 259.
    CTalDoc doc;
    Save(doc);
    Bytes c = Raw(u"Contents");
    Bytes body(c.begin() + kPropsBody, c.begin() + kPropsBody + 304);
    std::fill(body.begin() + 40, body.begin() + 298, 'x');
    body[298] = 0xB0;
    body[299] = 0xA1;
    Bytes patched(c.begin(), c.begin() + kPropsAt);
    patched =
        Concat(Concat(patched, Block(TAG_DOCPROPERTIES, body)), Bytes(c.begin() + kAfterProps, c.end()));
    PutRaw(u"Contents", patched);
    CTalDoc back;
    Load(back);
    EXPECT_EQ(std::u16string(LPCWSTR(back.m_strDocNote)), std::u16string(258, u'x'));
}

TEST_F(DocStreams, AttributeStreamHoldsTheTablesInOrder) {
    CTalDoc doc;
    Save(doc);
    // The tables' own blocks in the order they stand; the records inside them are left out (the
    // graphic attributes also come with the note separators, so they are checked apart).
    const std::vector<DWORD> order = {
        TAG_PAGINATION,    TAG_BOOKMARKARRAY, TAG_FONTARRAY,   TAG_PARAATTARRAY, TAG_TEXTATTARRAY,
        TAG_STYLEARRAY,    TAG_ATTR_ITEMS,    TAG_BULLETARRAY, TAG_TALOP,        TAG_TABLE_OP,
        TAG_ATTR_RESERVED, TAG_ATTR_STRINGS,  TAG_ATTR_END,    TAG_ATTR_END_TAIL};
    const std::set<DWORD> known(order.begin(), order.end());
    const std::vector<DWORD> tags = Tags(Plain(u"Attribute"));
    std::vector<DWORD> seen;
    for (DWORD tag : tags)
        if (known.count(tag)) seen.push_back(tag);
    EXPECT_EQ(seen, order);
    auto items = std::find(tags.begin(), tags.end(), DWORD(TAG_ATTR_ITEMS));
    ASSERT_NE(items, tags.end());
    ASSERT_NE(items + 1, tags.end());
    EXPECT_EQ(items[1], DWORD(TAG_GRAPATT));
    const Bytes plain = Plain(u"Attribute");
    // The placeholders are zero blocks of their own sizes, and the stream ends with the last one.
    const Bytes tail =
        Concat(Concat(Block(TAG_ATTR_RESERVED, Bytes(52, 0)), Block(TAG_ATTR_STRINGS, Bytes(4, 0))),
               Concat(Block(TAG_ATTR_END, Bytes(76, 0)), Block(TAG_ATTR_END_TAIL, Bytes(8, 0))));
    ASSERT_GE(plain.size(), tail.size());
    EXPECT_EQ(Bytes(plain.end() - ptrdiff_t(tail.size()), plain.end()), tail);
}

// Styles with flag 2 or 4 are stored; the ones known only from a style sheet (flag 1) are not. What
// is loaded counts as used and takes the place of the style with the same id.
TEST_F(DocStreams, StoredStylesFollowTheMask) {
    CTalDoc doc;
    TLStyleAtt style;
    style.m_strName = u"시트에만";
    WORD sheetOnly = doc.m_pStyleAttArray->AddStyle(&style, FALSE);
    style.m_strName = u"보관";
    WORD kept = doc.m_pStyleAttArray->AddStyle(&style, FALSE);
    ASSERT_TRUE(sheetOnly && kept);
    doc.m_pStyleAttArray->FindById(sheetOnly)->m_byStyleFlags = STYLE_BASE;
    doc.m_pStyleAttArray->FindById(kept)->m_byStyleFlags = STYLE_KEEP;
    Save(doc);
    EXPECT_EQ(doc.m_pStyleAttArray->m_byFilter, 6);

    CTalDoc back;
    Load(back);
    EXPECT_EQ(back.m_pStyleAttArray->FindByName(u"시트에만"), nullptr);
    TLStyleAtt* loaded = back.m_pStyleAttArray->FindById(kept);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_strName, CString(u"보관"));
    EXPECT_TRUE(loaded->m_byStyleFlags & STYLE_USED);
    // The base style was stored (it is used) and came back with the used flag.
    EXPECT_TRUE(back.m_pStyleAttArray->FindById(1)->m_byStyleFlags & STYLE_USED);
}

TEST_F(DocStreams, ImageStackIsOneEmptyRecord) {
    CTalDoc doc;
    Save(doc);
    EXPECT_EQ(Plain(u"Image Stack"), Block(0x11011800, {0, 0, 0, 0}));
}

// A protected document keys every stream but "Contents" with its digest; "Contents" shows the flag
// and the check byte to anyone.
TEST_F(DocStreams, ProtectedDocumentKeysItsStreams) {
    SampleDoc s;
    s.doc.m_dwFlags |= DOC_PASSWORD;
    std::memcpy(s.doc.m_abPwDigest, kDigest, 8);
    s.doc.m_bPwCheck = 0x88;
    Save(s.doc);
    Bytes c = Raw(u"Contents");
    EXPECT_EQ(DwordAt(c, kPropsBody) & DOC_PASSWORD, DWORD(DOC_PASSWORD));
    EXPECT_EQ(c[kPropsBody + 301], 0x88);
    EXPECT_EQ(Plain(u"Image Stack", kDigest), Block(0x11011800, {0, 0, 0, 0}));
    for (LPCWSTR name :
         {u"Attribute", u"MasterPAGE0", u"PAGE0", u"PAGE1", u"Anchored Frame", u"Image Stack"}) {
        const Bytes keyed = Plain(name, kDigest);
        EXPECT_FALSE(keyed.empty());
        EXPECT_NE(Plain(name), keyed) << Utf16ToUtf8(name);
    }

    // With the digest the streams read; with another one they do not.
    CTalDoc doc;
    doc.SetStorage(stg);
    doc.m_dwFlags = DOC_PASSWORD;
    std::memcpy(doc.m_abPwDigest, kDigest, 8);
    EXPECT_TRUE(doc.ReadAttributeStream());
    TLPage page;
    EXPECT_TRUE(doc.ReadObjectStream(u"PAGE1", &page));
    EXPECT_NE(page.GetFirstLine(), nullptr);
    MessageBoxRecorder rec;
    doc.m_abPwDigest[0] ^= 1;
    EXPECT_FALSE(doc.ReadAttributeStream());
    TLPage other;
    EXPECT_FALSE(doc.ReadObjectStream(u"PAGE1", &other));
    doc.SetStorage(nullptr);
}

// A page of about 1 MB that compresses about ten to one loads whole; while it is read the stream file
// tells lengths and positions in plain bytes.
TEST_F(DocStreams, LargePageStreamLoads) {
    TextDoc t;
    TLPage* page = t.AddPage();
    TLLineList* lines = new TLLineList;
    const std::string text = std::string(90, 'a') + "0123456789\n";
    const int kLines = 2600;
    for (int i = 0; i < kLines; ++i) lines->AddTail(MakeLine(text.c_str()));
    t.AddFrame(page->m_pBodyFrames, new TLFrame(FRAME_BODY), lines);
    Save(t.doc);
    const Bytes plain = Plain(u"PAGE0");
    const Bytes raw = Raw(u"PAGE0");
    EXPECT_GE(plain.size(), 1000000u);
    EXPECT_LT(raw.size() * 8, plain.size());

    ASSERT_TRUE(g_StreamFile.OpenStream(stg, u"PAGE0", CFile::modeRead | CFile::shareExclusive));
    ASSERT_TRUE(g_StreamFile.BeginDecompress(TRUE, nullptr, 0));
    EXPECT_EQ(g_StreamFile.GetLength(), plain.size());
    BYTE head[10];
    EXPECT_EQ(g_StreamFile.Read(head, sizeof head), sizeof head);
    EXPECT_EQ(g_StreamFile.GetPosition(), 10u);
    EXPECT_EQ(g_StreamFile.GetLength(), plain.size());
    g_StreamFile.Close();

    MessageBoxRecorder rec;
    CTalDoc doc;
    Load(doc);
    EXPECT_TRUE(rec.Boxes().empty());
    TLFrame* body = doc.m_pBodyPages->GetPage(1)->GetFirstBodyFrame();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetLineList()->GetCount(), kLines);
    EXPECT_EQ(LineText(body->GetFirstLine()), text);
}

// A document of many pages, whose streams are coded side by side, stores in every page stream the
// bytes the page stores alone, keyed or not, and loads its pages back in their order.
TEST_F(DocStreams, ManyPagesStoreWhatEachPageStoresAlone) {
    const int kPages = 16;
    auto name = [](int p) { return u"PAGE" + Utf8ToUtf16(std::to_string(p)); };
    auto text = [](int p, int i) {
        return "page " + std::to_string(p) + ", line " + std::to_string(i) + "\n";
    };
    for (const BYTE* key : {static_cast<const BYTE*>(nullptr), kDigest}) {
        SCOPED_TRACE(key ? "keyed" : "plain");
        TextDoc t;
        if (key) {
            t.doc.m_dwFlags |= DOC_PASSWORD;
            std::memcpy(t.doc.m_abPwDigest, key, 8);
        }
        for (int p = 0; p < kPages; ++p) {
            TLLineList* lines = new TLLineList;
            for (int i = 0; i < 300; ++i) lines->AddTail(MakeLine(text(p, i).c_str()));
            t.AddFrame(t.AddPage()->m_pBodyFrames, new TLFrame(FRAME_BODY), lines);
        }
        Save(t.doc);

        IStorage* alone = nullptr;
        ASSERT_EQ(StgCreateDocfile(nullptr, kStgMode | STGM_DELETEONRELEASE, 0, &alone), S_OK);
        t.doc.SetStorage(alone);
        for (int p = 0; p < kPages; ++p)
            EXPECT_TRUE(t.doc.WriteObjectStream(name(p).c_str(), t.doc.m_pBodyPages->GetPage(p + 1)));
        t.doc.SetStorage(nullptr);
        std::vector<Bytes> together, single;
        for (int p = 0; p < kPages; ++p) together.push_back(Raw(name(p).c_str()));
        std::swap(stg, alone);
        for (int p = 0; p < kPages; ++p) single.push_back(Raw(name(p).c_str()));
        std::swap(stg, alone);
        alone->Release();
        EXPECT_EQ(together, single);

        CTalDoc doc;
        doc.m_dwFlags = t.doc.m_dwFlags;
        std::memcpy(doc.m_abPwDigest, t.doc.m_abPwDigest, 8);
        doc.SetStorage(stg);
        std::vector<std::u16string> names;
        std::vector<std::unique_ptr<TLPage>> pages;
        std::vector<CObject*> objects;
        for (int p = 0; p < kPages; ++p) {
            names.push_back(name(p));
            pages.push_back(std::make_unique<TLPage>());
            objects.push_back(pages.back().get());
        }
        std::vector<size_t> done;
        doc.ReadObjectStreams(names, objects, [&](size_t i, BOOL read) {
            EXPECT_TRUE(read) << i;
            done.push_back(i);
        });
        doc.SetStorage(nullptr);
        ASSERT_EQ(done.size(), size_t(kPages));
        for (int p = 0; p < kPages; ++p) {
            EXPECT_EQ(done[p], size_t(p));
            TLFrame* body = pages[p]->GetFirstBodyFrame();
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetLineList()->GetCount(), 300);
            EXPECT_EQ(LineText(body->GetFirstLine()), text(p, 0));
        }
    }
}

// The file is an ordinary compound file: another reader lists its streams.
TEST_F(DocStreams, OtherReadersSeeTheStreams) {
    if (std::system("command -v gsf >/dev/null 2>&1") != 0) GTEST_SKIP() << "gsf (libgsf-bin) not installed";
    ScratchDir dir;
    IStorage* file = nullptr;
    ASSERT_EQ(StgCreateDocfile(dir.Name("doc.zod").c_str(), kStgMode, 0, &file), S_OK);
    std::swap(stg, file);
    SampleDoc s;
    Save(s.doc);
    std::swap(stg, file);
    ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
    file->Release();

    std::string listing;
    FILE* out = popen(("gsf list '" + dir.Path("doc.zod") + "'").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buf[256];
    while (fgets(buf, sizeof buf, out)) listing += buf;
    EXPECT_EQ(pclose(out), 0);
    for (const char* name :
         {"Contents", "Attribute", "MasterPAGE0", "PAGE0", "PAGE1", "Anchored Frame", "Image Stack"})
        EXPECT_NE(listing.find(name), std::string::npos) << name << " in:\n" << listing;
}

TEST_F(DocStreams, OnlyTheCurrentSignatureLoads) {
    CTalDoc doc;
    Save(doc);
    const Bytes good = Raw(u"Contents");
    auto withHeader = [&](const Bytes& head) {
        Bytes b = good;
        std::copy(head.begin(), head.end(), b.begin());
        return b;
    };
    const char* newer = GetTalSignature(8);
    const Bytes junkTail(18, 0xAB);
    struct Case {
        const char* what;
        Bytes contents;
        bool loads;
    } cases[] = {
        {"newer generation", withHeader(Bytes(newer, newer + 37)), false},
        {"one byte off", withHeader(Bytes{'Q', 'U', 'O', 'R', 'V', 'E', 'X'}), false},
        {"no terminator", withHeader(Concat(Bytes(good.begin(), good.begin() + 37), Bytes{1})), false},
        {"too short", Bytes(good.begin(), good.begin() + 20), false},
        {"anything after the signature",
         Concat(Bytes(good.begin(), good.begin() + 38),
                Concat(Bytes(junkTail), Bytes(good.begin() + 56, good.end()))),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutRaw(u"Contents", c.contents);
        MessageBoxRecorder rec;
        CTalDoc back;
        if (c.loads) {
            EXPECT_NO_THROW(Load(back));
            EXPECT_TRUE(rec.Boxes().empty());
        } else {
            EXPECT_THROW(Load(back), CUserException);
            ASSERT_EQ(rec.Boxes().size(), 1u);
            EXPECT_EQ(rec.Boxes()[0].text, u"텔비 워드 문서가 아닙니다.");
        }
    }
}

// A properties record from an edition with a shorter fixed part reads the missing fields as zero.
TEST_F(DocStreams, ShortPropertiesReadAsZero) {
    CTalDoc doc;
    doc.m_nLastFrameId = 41;
    doc.m_strDocNote = u"note";
    Save(doc);
    const Bytes c = Raw(u"Contents");
    const Bytes shortBody(c.begin() + kPropsBody, c.begin() + kPropsBody + 36);
    PutRaw(u"Contents",
           Concat(Concat(Bytes(c.begin(), c.begin() + kPropsAt), Block(TAG_DOCPROPERTIES, shortBody)),
                  Bytes(c.begin() + kAfterProps, c.end())));
    MessageBoxRecorder rec;
    CTalDoc back;
    back.m_nLayoutMark = 9;
    Load(back);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(back.m_nLastFrameId, 41u);
    EXPECT_EQ(back.m_abDocOptions[3], 27);
    EXPECT_EQ(back.m_nLayoutMark, 0);
    EXPECT_TRUE(back.m_strDocNote.IsEmpty());
    EXPECT_FALSE(back.m_pFormInfo);
}

TEST_F(DocStreams, DamagedAnchoredFramesLeaveTheRest) {
    SampleDoc s;
    Save(s.doc);
    PutRaw(u"Anchored Frame", lzwbytes::Compress(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    MessageBoxRecorder rec;
    CTalDoc doc;
    Load(doc);
    EXPECT_TRUE(Shown(rec, IDS_ERR_READ_ANCHORLIST));
    EXPECT_EQ(doc.m_pBodyPages->GetSize(), 2);
    EXPECT_EQ(LineText(doc.m_pBodyPages->GetPage(1)->GetFirstLine()), "ab");
}

// A page stream that is missing fails the whole load; it is not replaced by an empty page.
TEST_F(DocStreams, MissingPageStreamFailsTheLoad) {
    SampleDoc s;
    Save(s.doc);
    ASSERT_EQ(stg->DestroyElement(u"PAGE1"), S_OK);
    MessageBoxRecorder rec;
    CTalDoc doc;
    EXPECT_THROW(Load(doc), CArchiveException);
    EXPECT_FALSE(Shown(rec, IDS_ERR_PAGE_REPLACED));
    // The array holds only whole pages.
    for (int n = 1; n <= doc.m_pBodyPages->GetSize(); ++n) EXPECT_NE(doc.m_pBodyPages->GetPage(n), nullptr);
}

// Hostile files end with their message; lengths and counts are checked before anything is allocated
// for them.
TEST_F(DocStreams, HostileFilesEndWithTheirMessage) {
    SampleDoc s;
    Save(s.doc);
    const Bytes contents = Raw(u"Contents");
    const Bytes page0 = Raw(u"PAGE0");
    const Bytes attribute = Raw(u"Attribute");
    const Bytes badFirstCode = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    Bytes hugeProps = contents;
    for (int i = 0; i < 4; ++i) hugeProps[kPropsAt + 4 + i] = 0xFF;
    // The body page array is the last block, 17 bytes.
    const Bytes manyPages = Concat(Bytes(contents.begin(), contents.end() - 17),
                                   Block(TAG_PAGEARRAY, {BYTE(40000 & 0xFF), BYTE(40000 >> 8), 0, 0}));
    Bytes hugePage;
    PutDword(hugePage, TAG_PAGE);
    PutDword(hugePage, 0xFFFFFFF0);
    PutDword(hugePage, 0);

    struct Case {
        const char* what;
        LPCWSTR stream;
        Bytes bytes;
        UINT message;
        bool loads;
    } cases[] = {
        {"4 GiB properties record", u"Contents", hugeProps, IDS_ERR_READ_DOCINFO, false},
        {"40000 pages", u"Contents", manyPages, IDS_ERR_READ_PAGEARRAY, false},
        {"4 GiB page record", u"PAGE0", lzwbytes::Compress(hugePage), IDS_ERR_PAGE_REPLACED, true},
        {"page with a bad first code", u"PAGE0", badFirstCode, IDS_ERR_PAGE_REPLACED, true},
        {"tables with a bad first code", u"Attribute", badFirstCode, IDS_ERR_READ_PAGINATION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutRaw(u"Contents", contents);
        PutRaw(u"PAGE0", page0);
        PutRaw(u"Attribute", attribute);
        PutRaw(c.stream, c.bytes);
        MessageBoxRecorder rec;
        CTalDoc doc;
        if (c.loads) {
            EXPECT_NO_THROW(Load(doc));
            EXPECT_EQ(doc.m_pBodyPages->GetSize(), 2);
        } else {
            EXPECT_THROW(Load(doc), CUserException);
        }
        EXPECT_TRUE(Shown(rec, c.message));
    }
}

// A stream that cannot be written fails the save; the stream file is left closed, so the next stream
// works. The tables and the pages fail as a file that could not be processed, which the save reports
// with the name of the file it writes; the anchored frames show their own message.
template <class Base>
struct FailingToStore : Base {
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) AfxThrowFileException(CFileException::diskFull);
        Base::Serialize(ar);
    }
};

TEST_F(DocStreams, FailedStreamFailsTheSave) {
    struct Case {
        const char* what;
        std::function<void(CTalDoc&)> spoil;
        std::u16string message;  // shown by the step itself; none for a file exception
    } cases[] = {
        {"tables", [](CTalDoc& d) { d.m_pPagination = std::make_unique<FailingToStore<TLPagination>>(); },
         u""},
        {"page", [](CTalDoc& d) { d.m_pBodyPages->InsertAfter(1, new FailingToStore<TLPage>); }, u""},
        {"anchored frames",
         [](CTalDoc& d) { d.m_pAnchoredFrames = std::make_unique<FailingToStore<TLFrameList>>(); },
         DocStreamsText(IDS_ERR_SAVE_ANCHORLIST)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder rec;
        CTalDoc doc;
        c.spoil(doc);
        if (c.message.empty()) {
            try {
                Save(doc);
                ADD_FAILURE() << "the save went through";
            } catch (CFileException& e) {
                EXPECT_EQ(e.m_cause, CFileException::generic);
            }
            EXPECT_TRUE(rec.Boxes().empty());
        } else {
            EXPECT_THROW(Save(doc), CUserException);
            ASSERT_EQ(rec.Boxes().size(), 1u);
            EXPECT_EQ(rec.Boxes()[0].text, c.message);
        }
        EXPECT_EQ(g_StreamFile.GetStream(), nullptr);
    }
    CTalDoc doc;
    EXPECT_NO_THROW(Save(doc));
}

}  // namespace
