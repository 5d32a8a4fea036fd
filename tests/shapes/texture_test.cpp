/*
 * Stores text art through a memory archive, checks its record byte by byte and loads it again,
 * alone and inside frames. SampleArt builds the input and StoreArt gives its bytes, which the
 * tests split into records, compare, or change before loading. The record has a fixed part with
 * styles, font and text length, and a variable part with the text in code-page bytes followed by
 * the path flags. Nothing separates text from flags, so the stored length has to agree with the
 * size of the record, or loading is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/block_list.h"
#include "model/document/frame.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "shapes/template_families.h"
#include "shapes/texture.h"

namespace {

using namespace memarchive;

const size_t kArtRecord = 7;  // after the attribute set, object and arrow records

std::unique_ptr<TLTexture> SampleArt(const char16_t* text) {
    auto art = std::make_unique<TLTexture>();
    const POINT outline[4] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
    art->SetPoints(outline, 4);
    for (BYTE f : {BYTE(PF_MOVETO), BYTE(PF_LINETO), BYTE(PF_LINETO), BYTE(PF_LINETO | PF_CLOSE)})
        art->m_pathFlags.Add(f);
    art->m_strText = text;
    art->m_logFont.lfHeight = -240;
    art->m_logFont.lfWeight = 700;
    art->m_logFont.lfCharSet = 129;
    // Three units: the two syllables and the terminating zero.
    std::memcpy(art->m_logFont.lfFaceName, u"돋움", 3 * sizeof(WCHAR));
    art->m_nStyleA = 3;
    art->m_nStyleB = -4;
    art->m_dwStyleWords[3] = 0xDDCCBBAA;
    art->m_bHoles = 1;
    return art;
}

Bytes StoreArt(TLTexture& art) {
    return Store([&](CArchive& ar) { art.Serialize(ar); });
}

}  // namespace

TEST(TextArt, RecordByteForByteAndBack) {
    auto art = SampleArt(u"가A나");
    EXPECT_EQ(art->IsTextArt(), 1);
    EXPECT_EQ(art->m_nObjKind, DRAW_TEXTART);
    const Bytes stored = StoreArt(*art);
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    ASSERT_EQ(blocks.size(), 8u);
    const StoredBlock& rec = blocks[kArtRecord];
    EXPECT_EQ(rec.tag, DWORD(TAG_TEXTURE));
    ASSERT_EQ(rec.body.size(), 124u);
    // Four style words and the two styles come first, then the font, whose first field is the
    // height of -240. The font begins at byte 24, so its weight is at 24 + 16 and its face name at
    // 24 + 28; its 92 bytes end where the text length starts, at 116.
    EXPECT_EQ(Bytes(rec.body.begin(), rec.body.begin() + 28), Le32({0, 0, 0, LONG(0xDDCCBBAA), 3, -4, -240}));
    EXPECT_EQ(rec.body[24 + 16], 0xBC);  // weight 700
    EXPECT_EQ(rec.body[24 + 23], 129);   // character set
    EXPECT_EQ(rec.body[24 + 28], 0xCB);  // 돋 = U+B3CB
    EXPECT_EQ(rec.body[24 + 29], 0xB3);
    // Two bytes per syllable: the stored length counts the code-page bytes.
    EXPECT_EQ(rec.body[116], 5);
    EXPECT_EQ(rec.body[118], 1);
    EXPECT_EQ(rec.body[119], 1);
    EXPECT_EQ(rec.extra, (Bytes{0xB0, 0xA1, 'A', 0xB3, 0xAA, 6, 2, 2, 3}));

    TLTexture back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_EQ(CString(back.m_strText), CString(u"가A나"));
    EXPECT_EQ(back.m_logFont.lfWeight, 700);
    EXPECT_EQ(back.m_nStyleB, -4);
    ASSERT_EQ(back.m_pathFlags.GetSize(), 4);
    EXPECT_EQ(back.m_pathFlags[3], PF_LINETO | PF_CLOSE);
    EXPECT_EQ(StoreArt(back), stored);

    TLTexture copy;
    copy.Assign(back);
    EXPECT_EQ(StoreArt(copy), stored);
}

TEST(TextArt, EmptyTextKeepsItsOutline) {
    auto art = SampleArt(u"");
    const Bytes stored = StoreArt(*art);
    const StoredBlock rec = SplitBlocks(stored)[kArtRecord];
    EXPECT_EQ(rec.body[116], 0);
    EXPECT_EQ(rec.extra, (Bytes{6, 2, 2, 3}));
    TLTexture back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_TRUE(back.m_strText.IsEmpty());
    EXPECT_EQ(back.m_nPoints, 4);
    EXPECT_EQ(back.m_pathFlags[0], PF_MOVETO);
}

TEST(TextArt, LengthsThatDisagreeWithTheRecordFail) {
    auto art = SampleArt(u"가나");
    const Bytes stored = StoreArt(*art);
    const StoredBlock rec = SplitBlocks(stored)[kArtRecord];
    // Writes the length low byte first at bytes 116 and 117 and puts the given variable part
    // behind the body.
    auto with = [&](WORD length, const Bytes& extra) {
        Bytes body = rec.body;
        body[116] = BYTE(length);
        body[117] = BYTE(length >> 8);
        return ReplaceBlock(stored, kArtRecord, body, extra);
    };
    // The text takes 4 bytes and the flags 4, so 8 are stored. A length of 5 would need 9, and a
    // length of 4 with the last byte cut off leaves 3 flags for 4 points.
    for (const Bytes& bytes :
         {with(0xFFFF, rec.extra), with(5, rec.extra), with(4, Bytes(rec.extra.begin(), rec.extra.end() - 1)),
          Bytes(stored.begin(), stored.end() - 1)}) {
        TLTexture back;
        EXPECT_EQ(RefusalText(back, bytes), FindResourceString(IDS_ERR_READ_TEXTART));
    }

    // A face name that fills all 32 units is cut to a terminated one.
    Bytes body = rec.body;
    // Fills bytes 52 to 115, the whole name up to the text length, so no terminator is left in the
    // record.
    for (int i = 0; i < 32; ++i) {
        body[size_t(24 + 28 + 2 * i)] = 'X';
        body[size_t(24 + 29 + 2 * i)] = 0;
    }
    const Bytes full = ReplaceBlock(stored, kArtRecord, body, rec.extra);
    TLTexture back;
    Loader in(full);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_logFont.lfFaceName[30], u'X');
    EXPECT_EQ(back.m_logFont.lfFaceName[31], 0);
}

TEST(FrameContents, TextArtAndAStarShapeRoundTripThroughFrames) {
    TLFrame artFrame(FRAME_TEXTART);
    artFrame.m_rect = {1000, 1000, 1100, 1080};
    // release() gives the art up to the frame's raw pointer; without it the temporary unique_ptr
    // would delete the art at the end of this statement.
    artFrame.m_pContent = SampleArt(u"한글").release();
    const Bytes storedArt = Store([&](CArchive& ar) { artFrame.Serialize(ar); });

    TLFrame box(FRAME_TEXTBOX);
    box.m_rect = {0, 0, 1000, 500};
    box.SetShape(401);
    ASSERT_NE(box.m_pShape, nullptr);
    EXPECT_EQ(box.m_pShape->GetRuntimeClass(), RUNTIME_CLASS(TLStar));
    box.m_pShape->m_strokePoints.Add(POINT{5, 6});
    box.m_pShape->m_strokeFlags.Add(PF_MOVETO);
    const Bytes storedBox = Store([&](CArchive& ar) { box.Serialize(ar); });

    for (const Bytes* stored : {&storedArt, &storedBox}) {
        Loader in(*stored);
        TLFrame back;
        back.Serialize(in.ar);
        // The frame has to consume exactly what it wrote, since bytes left over would be taken for
        // the start of whatever follows in a longer stream.
        EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
        EXPECT_EQ(Store([&](CArchive& ar) { back.Serialize(ar); }), *stored);
        if (stored == &storedArt) {
            ASSERT_NE(back.m_pContent, nullptr);
            EXPECT_EQ(CString(static_cast<TLTexture*>(back.m_pContent)->m_strText), CString(u"한글"));
        } else {
            ASSERT_NE(back.m_pShape, nullptr);
            EXPECT_EQ(back.m_pShape->GetRuntimeClass(), RUNTIME_CLASS(TLStar));
            EXPECT_EQ(back.m_pShape->m_strokePoints[0].y, 6);
        }
    }
}
