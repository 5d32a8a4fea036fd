/*
 * Stores drawing templates through a memory archive and compares the bytes, then checks how the
 * template families are made, changed and stretched. Sample fills a shape of a chosen class with
 * one known geometry, StoreShape turns it into bytes, and SplitBlocks gives the records to look at
 * one by one. The storage tests load those bytes into another object and store that again, so a
 * value lost in loading shows as a difference. The fitting and margin tests compare with numbers
 * worked out from Sample's 1000 x 500 rectangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/block_list.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "shapes/template_families.h"

namespace {

using namespace memarchive;

// The records before it take indices 0 to 6, so a plain template gives eight blocks, and a family
// with a record of its own gives a ninth at index 8.
const size_t kTemplateRecord = 7;  // after the attribute set, object and arrow records

Bytes StoreShape(TLTemplate& t) {
    return Store([&](CArchive& ar) { t.Serialize(ar); });
}

// A template of 1000 x 500 with a stroke and a fill path, an auxiliary and a connection point, an
// attachment and a text box.
template <class T>
std::unique_ptr<T> Sample(int type) {
    auto t = std::make_unique<T>();
    t->m_nType = type;
    t->m_rcLogical = {0, 0, 1000, 500};
    for (POINT p : {POINT{0, 0}, POINT{1000, 0}, POINT{1000, 500}}) {
        t->m_strokePoints.Add(p);
        t->m_strokeFlags.Add(PF_LINETO);
        t->m_fillPoints.Add(p);
        t->m_fillFlags.Add(PF_LINETO);
    }
    // The loop marks all three points as line-tos, so the start of the stroke path is set
    // afterwards. The fill path keeps no move-to, which is why its stored flags are 2, 2, 2 and
    // the stroke's 6, 2, 2.
    t->m_strokeFlags[0] = PF_MOVETO;
    t->m_hatchPoints.Add(POINT{500, 250});
    t->m_hatchFlags.Add(PF_MOVETO);
    t->m_extraPoints.Add(POINT{200, 100});
    t->m_pConnPoints = new POINT[1]{{500, 0}};
    t->m_nConnPoints = 1;
    t->m_nSideCodes[0] = 1;
    t->m_attachments.Add(42, 1);
    t->m_rcTextBox = {100, 50, 900, 450};
    t->m_rcInsets = {10, 20, 30, 40};
    t->m_dwStored = 0xCAFEBABE;
    t->m_ptControl[2] = {1000, 500};
    return t;
}

}  // namespace

TEST(Template, EmptyTemplateStoresOnlyItsFixedPart) {
    TLTemplate t;
    EXPECT_EQ(t.m_nObjKind, DRAW_TEMPLATE);
    EXPECT_EQ(t.IsClosed(), 1);
    const std::vector<StoredBlock> blocks = SplitBlocks(StoreShape(t));
    ASSERT_EQ(blocks.size(), 8u);
    EXPECT_EQ(blocks[kTemplateRecord].tag, DWORD(TAG_TEMPLATE));
    EXPECT_EQ(blocks[kTemplateRecord].body, Bytes(72, 0));
    EXPECT_TRUE(blocks[kTemplateRecord].extra.empty());
}

TEST(Template, RecordByteForByteAndBack) {
    auto star = Sample<TLStar>(401);
    const Bytes stored = StoreShape(*star);
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    ASSERT_EQ(blocks.size(), 8u);  // stars store nothing of their own
    // Sixteen 32-bit values make 64 bytes: the type, six counts (3, 3, 1, 1, 1, 1), the text box,
    // the insets and m_dwStored. The eight bytes of side codes after them bring the fixed part to
    // 72.
    Bytes body = Le32({401, 3, 3, 1, 1, 1, 1, 100, 50, 900, 450, 10, 20, 30, 40, LONG(0xCAFEBABE)});
    body = Concat(body, {1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(blocks[kTemplateRecord].body, body);
    // A path is stored as all its points and then one byte per flag, so the stroke takes 3 x 8 + 3
    // = 27 bytes. With 27 for the fill, 9 for the hatch and 8 each for the extra point, the
    // connection point and the attachment, the variable part has 87 bytes.
    Bytes extra = Concat(Le32({0, 0, 1000, 0, 1000, 500}), {6, 2, 2});
    extra = Concat(Concat(extra, Le32({0, 0, 1000, 0, 1000, 500})), {2, 2, 2});
    extra = Concat(Concat(extra, Le32({500, 250})), {6});
    extra = Concat(extra, Le32({200, 100, 500, 0, 42, 1}));
    EXPECT_EQ(blocks[kTemplateRecord].extra, extra);

    TLStar back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_EQ(back.GetTemplateType(), 401);
    EXPECT_EQ(back.m_strokeFlags[0], PF_MOVETO);
    EXPECT_EQ(back.m_attachments.Lookup(42), 1u);
    EXPECT_EQ(back.GetParam(4), 1);
    EXPECT_EQ(StoreShape(back), stored);
}

TEST(Template, FamilyRecordsFollowTheTemplateRecord) {
    auto placard = Sample<TLPlacard>(104);
    placard->m_nPlacardParam = -9;
    auto tag = Sample<TLTag>(210);
    tag->m_nTagParam = 77;
    auto arrow = Sample<TLBlockArrow>(320);
    for (int i = 0; i < 6; ++i) arrow->m_nArrowParams[i] = i * 100 - 1;
    struct Case {
        TLTemplate* shape;
        DWORD tag;
        Bytes body;
        UINT message;
    } cases[] = {
        {placard.get(), TAG_PLACARD, Le32({-9}), IDS_ERR_READ_PLACARD},
        {tag.get(), TAG_TAG, Le32({77}), IDS_ERR_READ_TAG},
        {arrow.get(), TAG_BLOCKARROW, Le32({-1, 99, 199, 299, 399, 499}), IDS_ERR_READ_BLOCKARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Bytes stored = StoreShape(*c.shape);
        const std::vector<StoredBlock> blocks = SplitBlocks(stored);
        ASSERT_EQ(blocks.size(), 9u);
        EXPECT_EQ(blocks[8].tag, c.tag);
        EXPECT_EQ(blocks[8].body, c.body);

        // CreateTemplate copies the source but not its attachments, so the equal bytes below need
        // the load to bring back at least attachment 42.
        std::unique_ptr<TLTemplate> back(c.shape->CreateTemplate(nullptr));
        back->Reset();
        EXPECT_EQ(back->m_dwClassTag, c.tag);  // what the frame stores to make the class again
        Loader in(stored);
        back->Serialize(in.ar);
        EXPECT_EQ(StoreShape(*back), stored);

        MessageBoxRecorder rec;
        std::unique_ptr<TLTemplate> broken(c.shape->CreateTemplate(nullptr));
        // The family record is the last block, so losing one byte cuts that record alone. The
        // template record before it is still whole, which is why the single box has to show the
        // family's message and not the template's.
        Loader cut(Bytes(stored.begin(), stored.end() - 1));
        EXPECT_THROW(broken->Serialize(cut.ar), CUserException);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(c.message));
    }
}

TEST(Template, CountsThatDisagreeWithTheVariablePartFail) {
    auto star = Sample<TLStar>(401);
    const Bytes stored = StoreShape(*star);
    const StoredBlock rec = SplitBlocks(stored)[kTemplateRecord];
    // Overwrites the six counts, low byte first; count i lies at 4 + 4 * i, behind the type. The
    // variable part stays as stored, so the refusal comes from the counts alone: 4 stroke points
    // would need 96 bytes where 87 are there.
    auto withCounts = [&](std::initializer_list<LONG> counts) {
        Bytes body = rec.body;
        int i = 0;
        for (LONG n : counts) {
            for (int k = 0; k < 4; ++k) body[size_t(4 + 4 * i + k)] = BYTE(DWORD(n) >> (8 * k));
            ++i;
        }
        return ReplaceBlock(stored, kTemplateRecord, body, rec.extra);
    };
    const Bytes cases[] = {
        withCounts({4, 3, 1, 1, 1, 1}),  // one point more than stored
        withCounts({2, 3, 1, 1, 1, 1}),  // one point less
        // 9 x (2^32 - 1 + ...) wraps to the stored size in 32 bits.
        withCounts({LONG(0xFFFFFFFF), LONG(0xFFFFFFFF), 3, 1, 1, 1}),
        withCounts({3, 3, 1, 1, 1, LONG(0x80000000)}),
    };
    for (const Bytes& bytes : cases) {
        TLStar back;
        EXPECT_EQ(RefusalText(back, bytes), FindResourceString(IDS_ERR_READ_TEMPLATE));
    }
}

// Takes two types from each family and several numbers from the gaps, which have to give null.
// Each source is a plain TLTemplate, so the type number alone decides the class that is made.
TEST(Template, FactoryMakesEveryFamily) {
    struct Case {
        int type;
        CRuntimeClass* cls;
    } cases[] = {
        {0, RUNTIME_CLASS(TLBorder)},
        {35, RUNTIME_CLASS(TLBorder)},
        {100, RUNTIME_CLASS(TLPlacard)},
        {108, RUNTIME_CLASS(TLPlacard)},
        {200, RUNTIME_CLASS(TLTag)},
        {219, RUNTIME_CLASS(TLTag)},
        {301, RUNTIME_CLASS(TLBlockArrow)},
        {347, RUNTIME_CLASS(TLBlockArrow)},
        {401, RUNTIME_CLASS(TLStar)},
        {406, RUNTIME_CLASS(TLStar)},
        {36, nullptr},
        {99, nullptr},
        {220, nullptr},
        {300, nullptr},
        {348, nullptr},
        {407, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto source = Sample<TLTemplate>(c.type);
        std::unique_ptr<TLTemplate> made(source->CreateTemplate(nullptr));
        if (!c.cls) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), c.cls);
        EXPECT_EQ(made->m_dwClassTag, TemplateClassOfType(c.type));
        EXPECT_EQ(made->GetTemplateType(), c.type);
        EXPECT_EQ(made->m_strokePoints.GetSize(), 3);
        EXPECT_EQ(made->m_nConnPoints, 1);
        EXPECT_EQ(made->m_dwStored, 0xCAFEBABEu);
        EXPECT_EQ(made->m_attachments.GetSize(), 0);  // copies start with no connectors
        if (c.cls == RUNTIME_CLASS(TLBorder)) {
            // The flag is 0 in a border made by CreateTemplate, but 1 in one that comes out of
            // ChangeFamily, as the next test expects.
            EXPECT_EQ(static_cast<TLBorder*>(made.get())->m_bTightCorners, 0);
        }
    }
    // The family copy carries the family's own value.
    auto placard = Sample<TLPlacard>(101);
    placard->m_nPlacardParam = 12;
    std::unique_ptr<TLTemplate> copy(placard->CreateTemplate(new TLStar));
    EXPECT_EQ(static_cast<TLPlacard*>(copy.get())->m_nPlacardParam, 12);
}

TEST(Template, ChangingTheFamilyKeepsTheOutlineOfShapesWithoutBuilders) {
    auto star = Sample<TLStar>(401);
    const RECT rect = {0, 0, 2000, 1000};
    std::unique_ptr<TLTemplate> placard(star->ChangeFamily(rect, 105));
    // A change across families returns a new object and leaves the old one to its owner, so two
    // unique_ptrs are right here. Within a family the same pointer comes back, and a second owner
    // would delete it twice.
    ASSERT_NE(placard.get(), star.get());
    EXPECT_EQ(placard->GetRuntimeClass(), RUNTIME_CLASS(TLPlacard));
    EXPECT_EQ(placard->GetTemplateType(), 105);
    ASSERT_EQ(placard->m_strokePoints.GetSize(), 3);
    EXPECT_EQ(placard->m_strokePoints[2].x, 2000);
    EXPECT_EQ(placard->m_strokePoints[2].y, 1000);
    // Same family: the object itself, retyped.
    EXPECT_EQ(star->ChangeFamily(rect, 402), star.get());
    EXPECT_EQ(star->GetTemplateType(), 402);
    auto border = Sample<TLTemplate>(401);
    std::unique_ptr<TLTemplate> b(border->ChangeFamily(rect, 3));
    EXPECT_EQ(static_cast<TLBorder*>(b.get())->m_bTightCorners, 1);
}

TEST(Template, RebuildsStretchTheStoredOutlineOfPlacardsTagsAndStars) {
    // A type change, a resize with rebuild and a fit from a zero width.
    auto star = Sample<TLStar>(401);
    star->SetTemplateType(403, 1);
    EXPECT_EQ(star->m_strokePoints.GetSize(), 3);
    EXPECT_EQ(star->m_attachments.GetSize(), 0);
    star->SetTemplateType(403, 0);  // the same type: nothing happens

    auto tag = Sample<TLTag>(201);
    tag->m_nTagParam = 40;
    // The width halves and the height doubles, taking the point (1000, 500) to (500, 1000). The
    // tag's own value stays 40, unlike a placard's, which follows the width.
    tag->MoveResizeEx(RECT{0, 0, 500, 1000}, 1);
    ASSERT_EQ(tag->m_fillPoints.GetSize(), 3);
    EXPECT_EQ(tag->m_fillPoints[2].x, 500);
    EXPECT_EQ(tag->m_fillPoints[2].y, 1000);
    EXPECT_EQ(tag->m_nTagParam, 40);

    auto flat = Sample<TLStar>(401);
    // Only the logical rectangle loses its width; the outline still reaches x = 1000. The expected
    // 3000 is three times that, a factor that cannot come from dividing by the logical width.
    flat->m_rcLogical = {0, 0, 0, 500};
    flat->FitToRect(RECT{0, 0, 3000, 500});
    EXPECT_EQ(flat->m_strokePoints[1].x, 3000);
    EXPECT_EQ(flat->m_rcLogical.right, 3000);

    // Without a stored outline there is nothing to fit, and a resize keeps it empty.
    TLStar empty;
    empty.MoveResizeEx(RECT{0, 0, 100, 100}, 0);
    EXPECT_EQ(empty.m_strokePoints.GetSize(), 0);
    EXPECT_EQ(empty.m_rcLogical.right, 100);
}

TEST(Template, FittingStretchesEverythingButTheInsets) {
    auto placard = Sample<TLPlacard>(100);
    placard->m_nPlacardParam = 301;
    // The target is 500 wide and 1000 high, so x is halved and y doubled. Its offset of 50 is
    // dropped: the points are scaled, not moved. The insets are fixed distances, so the right one
    // stays 30.
    placard->FitToRect(RECT{50, 50, 550, 1050});
    EXPECT_EQ(placard->m_nPlacardParam, 150);  // half the width, truncated
    EXPECT_EQ(placard->m_rcLogical.right, 500);
    EXPECT_EQ(placard->m_rcLogical.bottom, 1000);
    EXPECT_EQ(placard->m_strokePoints[2].y, 1000);
    EXPECT_EQ(placard->m_extraPoints[0].x, 100);
    EXPECT_EQ(placard->m_pConnPoints[0].x, 250);
    EXPECT_EQ(placard->m_ptControl[2].x, 500);
    EXPECT_EQ(placard->m_rcTextBox.right, 450);
    EXPECT_EQ(placard->m_rcTextBox.bottom, 900);
    EXPECT_EQ(placard->m_rcInsets.right, 30);

    auto tag = Sample<TLTag>(200);
    tag->m_nTagParam = 301;
    tag->FitToRect(RECT{0, 0, 500, 500});
    EXPECT_EQ(tag->m_nTagParam, 301);
}

TEST(Template, InnerRectAndItsRescaling) {
    auto t = Sample<TLTemplate>(0);
    RECT inner;
    // Right and bottom are margins from the far edges, not coordinates. Left is 100 + 10 = 110 and
    // top 50 + 20 = 70, while right is 1000 - 900 + 30 = 130 and bottom 500 - 450 + 40 = 90.
    t->GetInnerRect(&inner);
    EXPECT_EQ(inner.left, 110);
    EXPECT_EQ(inner.top, 70);
    EXPECT_EQ(inner.right, 130);
    EXPECT_EQ(inner.bottom, 90);

    RECT margins = inner;
    // The margins passed in have to equal what GetInnerRect gives now; otherwise the result is 0
    // and they stay. The factor applies to the text box's distance, and the inset is added
    // unscaled: left is 100 * 2 + 10 = 210, top 50 * 1.05 + 20 = 72.5, cut to 72.
    EXPECT_EQ(t->RescaleInnerRect(RECT{0, 0, 1560, 360}, &margins), 1);
    // fx = (1560 + 40) / 800 = 2, fy = (360 + 60) / 400 = 1.05
    EXPECT_EQ(margins.left, 210);
    EXPECT_EQ(margins.right, 230);
    EXPECT_EQ(margins.top, 72);
    EXPECT_EQ(margins.bottom, 92);

    RECT other = {1, 2, 3, 4};
    EXPECT_EQ(t->RescaleInnerRect(RECT{0, 0, 10, 10}, &other), 0);
    EXPECT_EQ(other.left, 1);

    // A text box without width gives no factor: the margins stay.
    t->m_rcTextBox = {100, 50, 100, 450};
    // The margins are fetched again for the changed box so that they match it; the refusal then
    // comes from the missing width and not from a mismatch.
    t->GetInnerRect(&margins);
    const RECT before = margins;
    EXPECT_EQ(t->RescaleInnerRect(RECT{0, 0, 500, 500}, &margins), 0);
    EXPECT_EQ(margins.left, before.left);
    EXPECT_EQ(margins.right, before.right);
}

namespace {

TEST(Template, SideCodesAndPointsByConnectionPointNumber) {
    TLTemplate t;
    const POINT points[3] = {{0, 0}, {10, 0}, {10, 10}};
    t.ReplaceConnectionPoints(points, 3);
    for (int k = 0; k < 4; ++k) t.m_nSideCodes[k] = 10 + k;
    struct Case {
        int index, side;
        bool exists;
    };
    // The number is taken modulo 4 with the sign of the index: a negative index names no point, nor
    // does a number past the connection points (the fourth is missing here).
    const Case cases[] = {{0, 10, true}, {2, 12, true},   {5, 11, true},  {3, 0, false},
                          {7, 0, false}, {-4, -1, false}, {-1, -1, false}};
    // Index 7 gives number 3, past the three connection points, so GetParam returns 0 although
    // that side code is 13. A negative index gives -1 instead.
    for (const Case& c : cases) {
        EXPECT_EQ(t.GetParam(c.index), c.side) << c.index;
        POINT p = {-7, -7};
        EXPECT_EQ(t.GetHandlePoint(c.index, &p), c.exists ? 1 : 0) << c.index;
        if (c.exists) {
            EXPECT_EQ(p.x, points[c.index % 4].x) << c.index;
        }
    }
}

// Placards and tags add one value to the record but no estimate of their own: they size as templates.
TEST(Template, PlacardsAndTagsEstimateTheirSizeAsTemplates) {
    const int size = Sample<TLTemplate>(0)->GetDataSize();
    EXPECT_EQ(Sample<TLPlacard>(0)->GetDataSize(), size);
    EXPECT_EQ(Sample<TLTag>(0)->GetDataSize(), size);
}

}  // namespace
