/*
 * Follows styles through a list: built in, added, replaced, copied, stored, read back and merged
 * from another list. A list holds its styles by pointer; AddStyle copies the style it is given,
 * while Add takes the pointer itself. Ids normally rise along the list, a new style takes the
 * first gap, and links between styles are ids too. Font indices belong to one document, so a merge
 * works them out again from the face names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "common/installed_faces.h"
#include "common/mem_archive.h"
#include "model/document/document.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/style_att.h"
#include "model/format/style_att_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

std::unique_ptr<TLStyleAtt> Named(LPCWSTR name, BYTE flags = STYLE_USED) {
    auto style = std::make_unique<TLStyleAtt>();
    style->m_strName = name;
    style->m_byStyleFlags = flags;
    return style;
}

std::vector<WORD> StyleAttIds(const TLStyleAttArray& list) {
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetStyle(i)->m_wId);
    return ids;
}

// Ids that start at 1 or more and rise strictly are at least slot + 1, and a higher id means that
// a gap lies earlier in the list.
void ExpectIdsUniqueAndRising(const TLStyleAttArray& list) {
    std::vector<WORD> ids = StyleAttIds(list);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_GE(ids[i], i + 1) << "slot " << i;
        if (i) {
            EXPECT_LT(ids[i - 1], ids[i]) << "slot " << i;
        }
    }
}

void RemoveId(TLStyleAttArray& list, WORD id) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list.GetStyle(i)->m_wId == id) {
            // RemoveAt drops only the pointer, so the style is freed first. The loop ends at once
            // because the later slots have shifted.
            delete list.GetStyle(i);
            list.RemoveAt(i);
            return;
        }
    }
}

TLBullet* MakeBullet(BYTE levels) {
    auto* bullet = new TLBullet;
    bullet->m_byKind = 11;
    bullet->m_strHanFace = u"AB";
    for (BYTE i = 0; i < levels; ++i) {
        auto* item = new TLBulletItem;
        // Gives each level a different indent, so a copy can be checked level by level.
        item->m_nTextIndent = short(i + 1);
        bullet->AddLevel(item);
    }
    return bullet;
}

Bytes StoreList(TLStyleAttArray& list, BYTE filter) {
    list.m_byFilter = filter;
    return Store([&](CArchive& ar) { list.Serialize(ar); });
}

}  // namespace

TEST(StyleAttArray, AddStyleTakesTheFirstIdGap) {
    TLStyleAttArray list;
    RemoveId(list, 3);
    auto style = Named(u"새 유형");
    style->m_wNextStyle = 3;
    // A new list holds ids 1 to 31, so removing 3 makes it the first gap and puts the style in
    // slot 2. Its link to 3 would then point at itself and is cleared. The next style finds no
    // gap, gets 32 and keeps its link to 3.
    EXPECT_EQ(list.AddStyle(style.get(), TRUE), 3);
    EXPECT_EQ(list.GetStyle(2)->m_strName, u"새 유형");
    EXPECT_EQ(list.GetStyle(2)->m_wNextStyle, 0);
    auto another = Named(u"다른 유형");
    another->m_wNextStyle = 3;
    EXPECT_EQ(list.AddStyle(another.get(), FALSE), 32);
    EXPECT_EQ(list.GetStyle(31)->m_wNextStyle, 3);
    ExpectIdsUniqueAndRising(list);
}

TEST(StyleAttArray, DuplicateNamesAreRefused) {
    TLStyleAttArray list;
    auto dup = Named(u"제목1");
    MessageBoxRecorder rec;
    // The second argument decides whether the refusal is shown to the user. Either way the result
    // is 0, which is not an id.
    EXPECT_EQ(list.AddStyle(dup.get(), FALSE), 0);
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(list.AddStyle(dup.get(), TRUE), 0);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_STYLE_NAME_EXISTS));
    EXPECT_EQ(list.GetSize(), 31);

    dup->m_byStyleFlags = STYLE_KEEP;
    dup->m_textAtt.m_wHanSize = 480;
    // Replacing keeps the old style's id, 2, so links to it still hold, while flags and attributes
    // come from the new one.
    EXPECT_EQ(list.AddOrReplaceStyle(dup.get()), 2);
    TLStyleAtt* replaced = list.FindByName(u"제목1");
    EXPECT_EQ(replaced->m_wId, 2);
    EXPECT_EQ(replaced->m_byStyleFlags, STYLE_KEEP);
    EXPECT_EQ(replaced->m_textAtt.m_wHanSize, 480);
    EXPECT_EQ(list.GetSize(), 31);

    TLStyleAtt copy;
    EXPECT_EQ(list.CopyStyleTo(&copy, 2), 1);
    EXPECT_EQ(copy.m_textAtt.m_wHanSize, 480);
    EXPECT_EQ(list.CopyStyleTo(&copy, 99), 0);
}

TEST(StyleAttArray, AddStyleNeverReusesAnIdOnAnUnorderedList) {
    // As a file may hold them.
    TLStyleAttArray list;
    list.DeleteAll();
    struct {
        WORD id;
        LPCWSTR name;
    } stored[] = {{1, u"가"}, {5, u"나"}, {2, u"다"}};
    // Add neither orders nor numbers the styles. Slot 1 holds 5, so a search that trusts the order
    // would hand out 2, which slot 2 already uses; the first free id is 3.
    for (const auto& s : stored) {
        auto style = Named(s.name);
        style->m_wId = s.id;
        list.Add(style.release());
    }
    auto added = Named(u"추가");
    EXPECT_EQ(list.AddStyle(added.get(), FALSE), 3);
    std::vector<WORD> ids = StyleAttIds(list);
    EXPECT_EQ(std::set<WORD>(ids.begin(), ids.end()).size(), 4u);
}

TEST(StyleAtt, CopyDeepCopiesTheBulletAndNeverLinksToItself) {
    TLStyleAtt src;
    src.m_wId = 7;
    src.m_wNextStyle = 7;
    src.m_strHanFace = u"굴림";
    src.m_pBullet = MakeBullet(2);
    TLStyleAtt dst;
    // A link to the style's own id is dropped in the copy, and the bullet becomes a separate
    // object with its own levels.
    dst.Copy(src);
    EXPECT_EQ(dst.m_wNextStyle, 0);
    EXPECT_EQ(dst.m_strHanFace, u"굴림");
    ASSERT_NE(dst.m_pBullet, nullptr);
    EXPECT_NE(dst.m_pBullet, src.m_pBullet);
    EXPECT_EQ(dst.m_pBullet->GetLevelCount(), 2);
    EXPECT_EQ(dst.m_pBullet->GetItem(1)->m_nTextIndent, 2);
    TLStyleAtt plain;
    // Copying a style without a bullet removes the one the target had.
    dst.Copy(plain);
    EXPECT_EQ(dst.m_pBullet, nullptr);
}

TEST(StyleAtt, RecordHoldsTheNamesAsCp949) {
    TLStyleAtt style;
    style.m_wId = 2;
    style.m_strName = u"제목1";
    style.m_strHanFace = u"바탕";
    style.m_strLatFace = u"돋움";
    style.m_dwTextMask = TAM_ALL;
    style.m_dwParaMask = 0x2120;
    style.m_wNextStyle = 4;
    style.m_wLinkStyle = 1;
    style.m_wStyleRes = 9;
    style.m_byKind = -2;
    style.m_byBulletOpt = 3;
    style.m_nCharSpace = 10;
    style.m_textAtt.m_wStyle = TS_BOLD;
    style.m_paraAtt.m_nLeft = 144;
    style.m_pBullet = MakeBullet(1);
    Bytes out = Store([&](CArchive& ar) { style.Serialize(ar); });
    // The names take 5 + 4 + 4 = 13 bytes, two for each Hangul syllable and one for the digit,
    // after 164 fixed bytes. The total of 177 does not include the bullet, which follows as data
    // of its own.
    EXPECT_EQ(out[4], 164 + 13);  // total
    EXPECT_EQ(out[8], 13);        // extra
    const BYTE* body = out.data() + 12;
    EXPECT_EQ(body[2], 5);
    EXPECT_EQ(body[4], 4);
    EXPECT_EQ(body[6], 4);
    EXPECT_EQ(body[8 + 13], TS_BOLD >> 8);
    EXPECT_EQ(body[48 + 4], 144);
    EXPECT_EQ(body[158], 1);
    EXPECT_EQ(body[159], 0xFE);
    const BYTE* extra = body + 164;
    EXPECT_EQ(Bytes(extra, extra + 5), (Bytes{0xC1, 0xA6, 0xB8, 0xF1, '1'}));

    TLStyleAtt back;
    Loader in(out);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_strName, u"제목1");
    EXPECT_EQ(back.m_strHanFace, u"바탕");
    EXPECT_EQ(back.m_strLatFace, u"돋움");
    EXPECT_TRUE(back.m_textAtt.IsSame(style.m_textAtt));
    EXPECT_TRUE(back.m_paraAtt.IsSame(style.m_paraAtt));
    EXPECT_EQ(back.m_dwParaMask, 0x2120u);
    EXPECT_EQ(back.m_wNextStyle, 4);
    EXPECT_EQ(back.m_wStyleRes, 9);
    EXPECT_EQ(back.m_byKind, -2);
    EXPECT_EQ(back.m_byBulletOpt, 3);
    // The character spacing, 10 in the stored style, is not part of the record.
    EXPECT_EQ(back.m_nCharSpace, 0);
    ASSERT_NE(back.m_pBullet, nullptr);
    EXPECT_EQ(back.m_pBullet->GetLevelCount(), 1);
    EXPECT_EQ(back.m_pBullet->m_strHanFace, u"AB");
}

TEST(StyleAtt, EmptyNamesStoreNoExtraAndReadAsTheNewStylesNames) {
    TLStyleAtt style;
    style.m_strName.Empty();
    Bytes out = Store([&](CArchive& ar) { style.Serialize(ar); });
    EXPECT_EQ(out[8], 0);
    TLStyleAtt back;
    Loader in(out);
    back.Serialize(in.ar);
    // With no name bytes the reader keeps the name it was constructed with, so an empty name does
    // not survive a round trip.
    EXPECT_EQ(back.m_strName, u"표준 단락");
}

TEST(StyleAttArray, FiltersDecideWhatIsStoredAndHowReadStylesAreFlagged) {
    TLStyleAttArray list;
    Bytes out = StoreList(list, STYLE_USED | STYLE_KEEP);
    EXPECT_EQ(out[12], 7);  // the base style and six built-in styles are used

    TLStyleAttArray read;
    // Differs from the filter used for storing, and the styles checked below carry exactly this
    // flag after the load.
    read.m_byFilter = STYLE_USED;
    Loader in(out);
    read.Serialize(in.ar);
    ASSERT_EQ(read.GetSize(), 7);
    EXPECT_EQ(read.GetStyle(0)->m_strName, u"표준 단락");
    EXPECT_EQ(read.GetStyle(0)->m_byStyleFlags, STYLE_USED);
    EXPECT_EQ(read.GetStyle(4)->m_strName, u"하이퍼헤딩1");
    // Ids are read as stored and not renumbered by slot, so slot 4 keeps 26.
    EXPECT_EQ(read.GetStyle(4)->m_wId, 26);
    EXPECT_EQ(read.GetStyle(4)->m_byStyleFlags, STYLE_USED);
}

TEST(StyleAttArray, BadListsAndStylesAbortTheLoad) {
    TLStyleAtt style;
    style.m_strName = u"제목1";
    Bytes one = Store([&](CArchive& ar) { style.Serialize(ar); });
    // Name lengths that reach past the variable part.
    Bytes longNames = one;
    longNames[12 + 2] = 6;
    // Raises the sum along with the length, so the record passes that check and is refused for its
    // names, which now claim one byte more than the extra part holds.
    longNames.back() = BYTE(longNames.back() + 1);

    auto list = [](DWORD n, const Bytes& styles) {
        Bytes body;
        PutDword(body, n);
        Bytes b = Block(0x11011A00, body);
        b.insert(b.end(), styles.begin(), styles.end());
        return b;
    };
    // A bad style leaves the one read before it, while a bad count leaves the list empty, without
    // the 31 styles it was constructed with. The low 16 bits of 0x10000 are 0, so a count cut to
    // 16 bits would pass as an empty list.
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
        INT_PTR kept;
    } cases[] = {
        {"names past the extra part", list(2, Concat(one, longNames)), IDS_ERR_READ_STYLE, 1},
        {"count beyond the file", list(1000, one), IDS_ERR_READ_STYLEARRAY, 0},
        {"count above 16 bits", list(0x10000, one), IDS_ERR_READ_STYLEARRAY, 0},
    };
    for (const Case& c : cases) {
        TLStyleAttArray read;
        EXPECT_EQ(RefusalText(read, c.bytes), FindResourceString(c.message)) << c.name;
        EXPECT_EQ(read.GetSize(), c.kept) << c.name;
    }
}

TEST(StyleAttArray, MergeByIdReplacesTheSameIdEvenUnderAnotherName) {
    CTalDoc doc;
    TLStyleAttArray docList;
    TLStyleAttArray src;
    // The built-in styles have to go, or the merge would bring them along too.
    src.DeleteAll();
    auto renamed = Named(u"내 제목");
    renamed->m_wId = 2;
    renamed->m_strHanFace = u"돋움";
    renamed->m_strLatFace = u"Garamond";
    src.Add(renamed.release());
    docList.MergeStyles(doc.m_pFontArray.get(), &src, TRUE);
    EXPECT_EQ(docList.GetSize(), 31);
    TLStyleAtt* two = docList.FindById(2);
    EXPECT_EQ(two->m_strName, u"내 제목");
    EXPECT_EQ(docList.FindByName(u"제목1"), nullptr);
    // Face names travel with the style; the indices are the document's.
    EXPECT_EQ(two->m_textAtt.m_wHanFace, 1);
    EXPECT_EQ(two->m_textAtt.m_wLatFace, 0);  // not installed: the default face
    // Style 3 is not in the source list, so the merge leaves its face index alone.
    EXPECT_EQ(docList.FindById(3)->m_textAtt.m_wHanFace, 0);
}

TEST(StyleAttArray, MergedIdsStayUniqueForLaterAdditions) {
    CTalDoc doc;
    TLStyleAttArray docList;
    RemoveId(docList, 4);
    // A document style that comes back under an id free in this list.
    TLStyleAttArray src;
    src.DeleteAll();
    auto moved = Named(u"제목9");
    // The built-in 제목9 had id 10, which is why 10 is free after the merge and goes to the next
    // addition. The moved style has to land between 3 and 5, since at the end of the list it would
    // break the rising order.
    moved->m_wId = 4;
    src.Add(moved.release());
    auto fresh = Named(u"새 유형");
    fresh->m_wId = 40;
    src.Add(fresh.release());
    docList.MergeStyles(doc.m_pFontArray.get(), &src, TRUE);
    EXPECT_EQ(docList.FindByName(u"제목9")->m_wId, 4);
    EXPECT_EQ(docList.FindByName(u"새 유형")->m_wId, 40);
    ExpectIdsUniqueAndRising(docList);

    auto later = Named(u"나중 유형");
    EXPECT_EQ(docList.AddStyle(later.get(), FALSE), 10);
    ExpectIdsUniqueAndRising(docList);
}

TEST(StyleAttArray, MergeByNameSkipsNamesPresent) {
    CTalDoc doc;
    TLStyleAttArray docList;
    TLStyleAttArray src;
    src.DeleteAll();
    auto same = Named(u"각주");
    same->m_textAtt.m_wHanSize = 999;
    src.Add(same.release());
    src.Add(Named(u"인용").release());
    // With FALSE the names decide: 각주 is present, so its size stays 200 and not 999, while 인용 is
    // new and gets the next id after 31.
    docList.MergeStyles(doc.m_pFontArray.get(), &src, FALSE);
    EXPECT_EQ(docList.FindByName(u"각주")->m_textAtt.m_wHanSize, 200);
    EXPECT_EQ(docList.FindByName(u"인용")->m_wId, 32);
}
