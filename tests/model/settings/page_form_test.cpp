/*
 * Checks how a page form turns a paper size and a kind into a grid of cells, and how that grid is
 * used, stored and drawn. Setting a kind fills in paper, columns, rows, margins and colours and
 * leaves the x and y position arrays laid out; snapping and drawing then work from those arrays. A
 * grid of n cells needs n + 1 positions. Stored positions win over a new layout as long as their
 * counts fit the grid, and a damaged record ends in one message box and a CUserException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "model/settings/page_form.h"
#include "platform/afx/dc.h"
#include "platform/afx/exceptions.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/rect.h"

using namespace memarchive;

namespace {

// Copies the MFC array into a vector, which gtest can compare and print as a whole.
std::vector<DWORD> PageFormPositions(const CDWordArray& a) {
    std::vector<DWORD> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
}

std::vector<LONG> Margins(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

Bytes StoreForm(TLFormInfo& form) {
    return Store([&](CArchive& ar) { form.Serialize(ar); });
}

}  // namespace

TEST(PageForm, DefaultsAreLaidOut) {
    TLFormInfo form;
    EXPECT_EQ(566, form.m_nCellWidth);
    EXPECT_EQ(566, form.m_nCellHeight);
    EXPECT_EQ(226, form.m_nRowGap);
    // 20 columns give 21 positions. The total of 11339 does not divide evenly: 19 columns of 567
    // reach 10773, and the last one is 566 wide.
    ASSERT_EQ(21, form.m_xPositions.GetSize());
    EXPECT_EQ(567u, form.m_xPositions[1]);
    EXPECT_EQ(10773u, form.m_xPositions[19]);
    EXPECT_EQ(11339u, form.m_xPositions[20]);
    // The first row starts one gap down, at 226. A row then takes cell plus gap, 566 + 226 = 792,
    // and the first four steps are one twip longer (1019 - 226 = 793).
    EXPECT_EQ((std::vector<DWORD>{226, 1019, 1812, 2605, 3398, 4190, 4982, 5774, 6566, 7358, 8150}),
              PageFormPositions(form.m_yPositions));
}

TEST(PageForm, KindsOnA4) {
    // One form goes through the kinds in turn, so a value left over from the kind before would
    // show.
    TLFormInfo form;
    form.SetFormKind(11906, 16838, FORM_KIND_200);  // forced landscape
    EXPECT_EQ(16838, form.m_nPaperWidth);
    EXPECT_EQ(20, form.m_wColumns);
    EXPECT_EQ(10, form.m_wRows);
    EXPECT_EQ(0x7C, form.m_wFlags);
    // The grid is centred: (16838 - 11340) / 2 = 2749 on either side.
    EXPECT_EQ((std::vector<LONG>{2749, 1875, 2749, 1875}), Margins(form.m_rcMargins));
    EXPECT_EQ(567u, form.m_xPositions[1]);
    EXPECT_EQ(11340u, form.m_xPositions[20]);

    form.SetFormKind(11906, 16838, FORM_KIND_400);
    EXPECT_EQ(20, form.m_wColumns);
    EXPECT_EQ(20, form.m_wRows);
    EXPECT_EQ(113, form.m_nRowGap);
    // The first gap of 113 and 20 rows of 567 take 11453 of the 16838 twips. The 5385 left over is
    // odd, so the top margin gets 2693 and the bottom one 2692.
    EXPECT_EQ((std::vector<LONG>{1413, 2693, 1413, 2692}), Margins(form.m_rcMargins));
    EXPECT_EQ(113u, form.m_yPositions[0]);
    EXPECT_EQ(680u, form.m_yPositions[1]);
    EXPECT_EQ(1247u, form.m_yPositions[2]);

    form.SetFormKind(11906, 16838, FORM_KIND_LETTER);
    EXPECT_EQ(1, form.m_wColumns);
    EXPECT_EQ(26, form.m_wRows);
    // One column as wide as the paper without its margins: 11906 - 2 * 1587 = 8732.
    EXPECT_EQ((std::vector<DWORD>{0, 8732}), PageFormPositions(form.m_xPositions));
    EXPECT_EQ(454u, form.m_yPositions[1] - form.m_yPositions[0]);
    EXPECT_EQ(454u, form.m_yPositions[26] - form.m_yPositions[25]);
    EXPECT_EQ(1587, form.m_rcMargins.left);
    EXPECT_EQ(1587, form.m_rcMargins.right);
    EXPECT_EQ(0x74, form.m_wFlags);
    EXPECT_EQ(0xC0C0C0u, form.m_crOutline);
    EXPECT_EQ(0xC0C0C0u, form.m_crInner);

    form.SetFormKind(16838, 11906, FORM_KIND_GRID);
    EXPECT_EQ(52, form.m_wColumns);
    EXPECT_EQ(34, form.m_wRows);
    EXPECT_EQ(283, form.m_nCellWidth);
    EXPECT_EQ(0, form.m_nRowGap);
    EXPECT_EQ(0xC0DCC0u, form.m_crInner);
}

TEST(PageForm, UserKindKeepsItsGridWithinLimits) {
    TLFormInfo form;
    form.m_wColumns = 7;
    // 300 rows are beyond the limit and are replaced, while the 7 columns are kept.
    form.m_wRows = 300;
    form.SetFormKind(16838, 11906, FORM_KIND_USER);
    EXPECT_EQ(7, form.m_wColumns);
    EXPECT_EQ(10, form.m_wRows);  // landscape fallback
    EXPECT_EQ(0x808080u, form.m_crOutline);
}

TEST(PageForm, Snapping) {
    TLFormInfo form;  // rows at 226, 1019, ..., cells 566 high
    EXPECT_EQ(1019, form.SnapY(1019));
    // SnapY goes on to the next row start down the page, not to the nearest: 226 is closer to 500,
    // but 1019 is taken.
    EXPECT_EQ(1019, form.SnapY(500));
    EXPECT_EQ(226, form.SnapY(0));  // above the first row
    EXPECT_EQ(8150, form.SnapY(9000));
    // The first row ends at 226 + 566 = 792. 793 lies in the gap after it and so belongs to the
    // second row, 1019 + 566 = 1585. Past the last row the value comes back unchanged.
    EXPECT_EQ(792, form.GetRowBottom(700));
    EXPECT_EQ(1585, form.GetRowBottom(793));
    EXPECT_EQ(9000, form.GetRowBottom(9000));
    // The flag picks the direction: true goes on to the next column line, false back to the one
    // before.
    EXPECT_EQ(567, form.SnapX(1, true));
    EXPECT_EQ(0, form.SnapX(1, false));
    EXPECT_EQ(11339, form.SnapX(20000, true));
    EXPECT_EQ(74, form.GetOffsetInRow(300));

    // Empty arrays (a form with no grid) are never read.
    form.m_xPositions.RemoveAll();
    form.m_yPositions.RemoveAll();
    EXPECT_EQ(50, form.SnapY(50));
    EXPECT_EQ(50, form.GetRowBottom(50));
    EXPECT_EQ(50, form.SnapX(50, true));
    EXPECT_EQ(50, form.GetOffsetInRow(50));
}

TEST(PageForm, RoundTripKeepsStoredPositions) {
    TLFormInfo form;
    form.SetFormKind(11906, 16838, FORM_KIND_400);
    form.m_nPaperWidth = 20000;  // positions no longer match the paper, and are kept
    form.m_yPositions[3] = 4444;
    Bytes b = StoreForm(form);

    TLFormInfo back;
    Loader in(b);
    back.Serialize(in.ar);
    EXPECT_TRUE(back.IsEqual(&form));
    EXPECT_EQ(PageFormPositions(form.m_xPositions), PageFormPositions(back.m_xPositions));
    EXPECT_EQ(PageFormPositions(form.m_yPositions), PageFormPositions(back.m_yPositions));
    EXPECT_FALSE(back.IsEqual(nullptr));
}

TEST(PageForm, PositionsThatDoNotFitTheGridAreLaidOutAgain) {
    TLFormInfo form;
    form.m_xPositions.SetSize(5);  // 20 columns need 21
    Bytes b = StoreForm(form);
    TLFormInfo back;
    // Starts from another grid, 52 columns wide, so that the 21 positions must come from the
    // reading.
    back.SetFormKind(11906, 16838, FORM_KIND_GRID);
    Loader in(b);
    back.Serialize(in.ar);
    EXPECT_EQ(21, back.m_xPositions.GetSize());
    EXPECT_EQ(11339u, back.m_xPositions[20]);
}

TEST(PageForm, DamagedRecords) {
    TLFormInfo form;
    Bytes good = StoreForm(form);
    // Counts beyond the stored positions; a short record.
    Bytes body(good.begin() + 12, good.begin() + 12 + 68);
    // A stored form is a 12-byte head, a 68-byte body, the positions and one closing byte. It is
    // taken apart here so that Block can build it again around a changed body.
    Bytes extra(good.begin() + 12 + 68, good.end() - 1);
    Bytes bigCount = body;
    bigCount[66] = 200;
    Bytes shortBlock = good;
    shortBlock.resize(good.size() - 30);
    for (const Bytes& bad : {Block(0x13000000, bigCount, extra), shortBlock}) {
        // Made anew for each record, so that exactly one box is expected every time.
        MessageBoxRecorder boxes;
        TLFormInfo back;
        Loader in(bad);
        EXPECT_THROW(back.Serialize(in.ar), CUserException);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(u"FormInfo를 읽는 중 오류가 발생하였습니다.", boxes.Boxes()[0].text);
    }
}

TEST(PageForm, DrawGridScalesTheLinesIntoTheArea) {
    TLFormInfo form;
    form.m_nPaperWidth = form.m_nPaperHeight = 3000;
    SetRect(&form.m_rcMargins, 500, 500, 500, 500);
    form.m_wColumns = form.m_wRows = 2;
    form.m_wFlags = FORM_SHOW;
    // The fields were set directly, so the arrays still hold the old grid until Layout runs.
    form.Layout();  // positions 0, 1000, 2000 both ways
    form.m_crOutline = 0x00FF00;

    HDC hdc = GdiCreateRecordingDC(300, 300);
    CDC dc;
    dc.Attach(hdc);
    RECT area = {10, 20, 210, 220};  // a tenth of the grid
    form.DrawGrid(&dc, &area);
    std::string rec = GdiTakeRecording(hdc);
    EXPECT_NE(std::string::npos, rec.find("pen(solid, 1, #ff0000)")) << rec;
    // The middle line at 1000 lands at 10 + 100 = 110 across and, below, at 20 + 100 = 120 down.
    EXPECT_NE(std::string::npos, rec.find("MoveToEx(110, 20)\nLineTo(110, 220)")) << rec;
    EXPECT_NE(std::string::npos, rec.find("MoveToEx(10, 120)\nLineTo(210, 120)")) << rec;
    EXPECT_NE(std::string::npos, rec.find("pen(solid, 1, #00ff00)")) << rec;
    EXPECT_NE(std::string::npos, rec.find("Rectangle(10, 20, 210, 220)")) << rec;
    // An MFC CDC deletes the context it still holds when it is destroyed. Detaching first leaves
    // the DeleteDC below as the only one.
    dc.Detach();
    DeleteDC(hdc);
}
