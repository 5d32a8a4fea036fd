/*
 * Checks the stored record of header and footer settings, then the area-frame helpers that grow
 * rectangles, follow anchors and find unformatted lines. The settings go through Store into bytes
 * and through Loader into a second object, so the byte layout and the reading are tested
 * separately. The frame tests build a SampleDoc, change it in place and ask the helpers again.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "drawing/draw_obj.h"
#include "layout/typesetter.h"
#include "model/context/area_frames.h"
#include "model/document/header_footer.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

TEST(HeaderFooter, NewSettingsAsStoredAndReadBack) {
    TLHeaderFooter hf;
    Bytes b = Store([&](CArchive& ar) { hf.Serialize(ar); });
    ASSERT_GT(b.size(), size_t(12 + 20));
    // The body starts 12 bytes in and is 20 long, with low bytes first: 0x6E, 0x04 reads as 1134.
    const Bytes body(b.begin() + 12, b.begin() + 32);
    EXPECT_EQ((Bytes{0x6E, 0x04, 0, 0, 57, 0, 0, 0, 0, 0, 0, 0, 0x13, 0x0B, 0, 0, 0, 1, 0, 0}), body);

    hf.m_nDistance = 500;
    hf.m_bSeparatorShown = 1;
    hf.m_bFullWidth = 0;
    b = Store([&](CArchive& ar) { hf.Serialize(ar); });
    TLHeaderFooter back;
    Loader in(b);
    back.Serialize(in.ar);
    EXPECT_EQ(500u, back.m_nDistance);
    EXPECT_EQ(1u, back.m_bSeparatorShown);
    EXPECT_EQ(0u, back.m_bFullWidth);
}

TEST(HeaderFooter, DamagedRecordShowsItsMessage) {
    TLHeaderFooter hf;
    Bytes b = Store([&](CArchive& ar) { hf.Serialize(ar); });
    b[12] ^= 0xFF;  // the sum no longer matches
    // The recorder has to exist before the load, because it collects the box raised while
    // Serialize fails.
    MessageBoxRecorder boxes;
    TLHeaderFooter back;
    Loader in(b);
    EXPECT_THROW(back.Serialize(in.ar), CUserException);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(u"머리말/꼬리말 정보를 읽는 중 오류가 발생하였습니다.", boxes.Boxes()[0].text);
}

TEST(AreaFrames, UnionRectWithMargin) {
    RECT r = {100, 100, 200, 200};
    const RECT zero = {0, 0, 0, 0};
    // Even with no second rectangle and a zero margin, each side moves out by 200: 100 - 200 =
    // -100 and 200 + 200 = 400.
    UnionRectWithMargin(&r, nullptr, &zero);
    EXPECT_EQ((std::vector<LONG>{-100, -100, 400, 400}),
              (std::vector<LONG>{r.left, r.top, r.right, r.bottom}));

    r = {100, 100, 200, 200};
    const RECT add = {150, 50, 300, 150};
    const RECT margin = {1, 2, 3, 4};
    // The union is {100, 50, 300, 200}. Margin and the fixed 200 then go outwards, so top is 50 -
    // 2 - 200 = -152 and right is 300 + 3 + 200 = 503.
    UnionRectWithMargin(&r, &add, &margin);
    EXPECT_EQ((std::vector<LONG>{-101, -152, 503, 404}),
              (std::vector<LONG>{r.left, r.top, r.right, r.bottom}));
}

TEST(AreaFrames, FindAnchorTextFrameFollowsAnchorsIntoTheFooter) {
    SampleDoc d;
    EXPECT_EQ(nullptr, FindAnchorTextFrame(&d.doc, d.anchored));  // anchored in the body text
    EXPECT_EQ(nullptr, FindAnchorTextFrame(&d.doc, d.box));       // on the page
    EXPECT_EQ(nullptr, FindAnchorTextFrame(nullptr, d.anchored));

    TLFrame* footer = d.AddFrame(d.p1->m_pAreaFrames, d.doc.NewFrame(FRAME_FOOTER), MakeLines({"ft\n"}));
    TLFrame* outer = d.AddAnchored(footer->GetFirstLine(), 1, {"uv\n"});
    // inner hangs in outer, which hangs in the footer, so the search has to climb two anchors.
    TLFrame* inner = d.AddAnchored(outer->GetFirstLine(), 0, {"w\n"});
    EXPECT_EQ(footer, FindAnchorTextFrame(&d.doc, outer));
    EXPECT_EQ(footer, FindAnchorTextFrame(&d.doc, inner));
}

TEST(AreaFrames, FirstUnformattedLine) {
    SampleDoc d;
    d.ab->m_nY = 100;
    // A negative m_nY marks a line that is not laid out yet; 100 on the line before makes the
    // search pass it.
    d.cd->m_nY = -1;
    EXPECT_EQ(d.cd, TE::FindFirstUnformattedLine(d.body1));
    d.cd->m_nY = 200;
    d.ef->m_nY = 300;
    EXPECT_EQ(nullptr, TE::FindFirstUnformattedLine(d.body1));
    RefreshFrameAreas(&d.doc, d.body1);  // not an area: nothing to do
    RefreshFrameAreas(&d.doc, nullptr);
}
