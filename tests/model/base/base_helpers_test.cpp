/*
 * Checks small base helpers against observable results: message boxes are captured by a recorder
 * instead of being shown, binary search is run with a comparator that counts its calls, and
 * character widths are compared with measured text extents. The recorder must exist before the
 * code under test opens a box, and answers are queued ahead of the box that consumes them. The
 * resource string table is shared between tests, so a test that replaces it reloads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "model/base/binary_search.h"
#include "model/base/char_widths.h"
#include "model/base/error_reporter.h"
#include "platform/host/headless_host.h"
#include "platform/win/gdi_device.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/resources.h"
#include "res/string_ids.h"

TEST(ErrorReporter, BoxesCarryTheProgramTitle) {
    MessageBoxRecorder boxes;
    g_ErrorReporter.ShowUnexpectedError(1502);
    TalMessageBoxId(IDS_ERR_READ_LINE, 2346, MB_YESNO | MB_ICONQUESTION);  // 2346 has no string
    TalMessageBoxId(IDS_ERR_READ_LINE, IDS_ERR_READ_LINELIST, MB_OK);
    boxes.QueueResult(IDNO);
    EXPECT_EQ(g_ErrorReporter.MessageBox(u"질문", MB_YESNO), IDNO);

    const auto& b = boxes.Boxes();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].text, u"예기치 않은 상황이 발생했습니다(code:1502)");
    EXPECT_EQ(b[0].type, UINT(MB_OK));
    EXPECT_EQ(b[1].caption, u"텔비 워드 CE");
    EXPECT_EQ(b[1].type, UINT(MB_YESNO | MB_ICONQUESTION));
    // The second id supplies the caption when it has a string; id 2346 above has none, so that box
    // fell back to the program title.
    EXPECT_EQ(b[2].caption, u"줄 배열을 읽는 중 오류가 발생하였습니다.");
    for (int i : {0, 1, 3}) EXPECT_EQ(b[i].caption, u"텔비 워드 CE") << i;
}

TEST(ErrorReporter, FormattedBoxesAreCutAt259Characters) {
    const ResString strings[] = {{IDS_APP_NAME, u"텔비 워드 CE"}, {60000, u"%s / %d"}};
    SetResourceStrings(strings, 2);
    MessageBoxRecorder boxes;
    g_ErrorReporter.MessageBoxF(60000, u"찾기", 3);
    std::u16string longText(400, u'가');
    g_ErrorReporter.MessageBoxF(60000, longText.c_str(), 3);
    // Reloaded before the assertions, because a failing ASSERT leaves the test at once and later
    // tests would see the two-entry table.
    TalLoadResources();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"찾기 / 3");
    // The 400 characters of the argument alone pass the limit, so the cut falls inside them and
    // the " / 3" of the format is lost.
    EXPECT_EQ(boxes.Boxes()[1].text, longText.substr(0, 259));
}

namespace {

int g_nCompares;
// The element comes first and the key second; swapping them would reverse the sign and send the
// search the wrong way. Plain subtraction is enough for the small values used here.
int CompareInts(const void* element, const void* key) {
    ++g_nCompares;
    return *static_cast<const int*>(element) - *static_cast<const int*>(key);
}

}  // namespace

TEST(BinarySearch, FindsOnlyInsideTheArray) {
    // Guards around the array: probing them would find the key.
    int data[] = {99, 10, 20, 30, 99};
    const int* base = data + 1;
    for (int key : {10, 20, 30}) {
        const void* found = BinarySearch(&key, base, 3, sizeof(int), CompareInts);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*static_cast<const int*>(found), key);
    }
    int first = 10;
    EXPECT_EQ(BinarySearch(&first, base, 3, sizeof(int), CompareInts), base);
    // Below the first element, between two elements, and equal to the guards just outside the
    // range.
    for (int key : {5, 15, 99}) EXPECT_EQ(BinarySearch(&key, base, 3, sizeof(int), CompareInts), nullptr);
    g_nCompares = 0;
    EXPECT_EQ(BinarySearch(&first, base, 0, sizeof(int), CompareInts), nullptr);
    EXPECT_EQ(BinarySearch(&first, base, 3, 0, CompareInts), nullptr);
    EXPECT_EQ(BinarySearch(nullptr, base, 3, sizeof(int), CompareInts), nullptr);
    EXPECT_EQ(BinarySearch(&first, base, 3, sizeof(int), nullptr), nullptr);
    // Zero count, zero element size, null key and null comparator are all turned down before a
    // single comparison.
    EXPECT_EQ(g_nCompares, 0);
}

TEST(DrawHelpers, CharWidthsAreIndexedByCode) {
    HDC dc = GdiCreateRecordingDC(10, 10);
    LOGFONTW lf{};
    lf.lfHeight = -16;
    std::u16string face = u"돋움";
    // copy() writes no terminator; the zeroed structure supplies it.
    face.copy(lf.lfFaceName, face.size());
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    // One slot for each code from 0 to 126; -7 marks the slots that were not written.
    std::vector<int> widths(127, -7);
    EXPECT_EQ(GetCharWidths(dc, 32, 126, widths.data()), 1);
    for (int c = 0; c < 32; ++c) EXPECT_EQ(widths[c], -7);
    // Each width is the extent of its character alone.
    for (char16_t c = 32; c <= 126; ++c) {
        SIZE w{};
        GetTextExtentPoint32W(dc, &c, 1, &w);
        EXPECT_EQ(widths[c], w.cx) << int(c);
    }
    EXPECT_GT(widths['W'], widths['i']);
    EXPECT_EQ(GetCharWidths(dc, 40, 39, widths.data()), 1);  // nothing to do
    // A handle that is no device context measures every character as 0.
    EXPECT_EQ(GetCharWidths(nullptr, 65, 70, widths.data()), 1);
    for (int c = 65; c <= 70; ++c) EXPECT_EQ(widths[c], 0);
    // Slots 64 and 71 still hold the widths from the first call, so only the requested range was
    // overwritten.
    EXPECT_GT(widths[64], 0);
    EXPECT_GT(widths[71], 0);
    // The font has to be deselected before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(ErrorReporter, BoxesBelongToTheActiveWindow) {
    const ScopedHost screen(320, 240);
    HWND owner = ScopedHost::PlainWindow(100, 100);
    SetActiveWindow(owner);
    {
        MessageBoxRecorder boxes;
        // Neither call is given a window, so the owner can only come from the active one.
        g_ErrorReporter.ShowUnexpectedError(7004);
        TalMessageBoxId(IDS_ERR_READ_LINE, 0, MB_OK);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        for (const auto& box : boxes.Boxes()) EXPECT_EQ(box.hWnd, owner);
    }
}
