// The drawings of a genuine HWP 3.0 form (../shared/hwp from the project's root), opened through the
// document template and laid out: each drawing a group frame of the kinds its objects have, behind
// the text at its place on the page, the text boxes holding their text; page 1 written as PNG into
// the working folder for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "hwp/hwp_open.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"

namespace {

std::string SharedHwpPath(const char* name) {
    return std::string(TAL_FIXTURES_DIR) + "/../../../shared/hwp/" + name;
}

std::vector<int> MemberKinds(TLFrame* group) {
    std::vector<int> kinds;
    TLFrameList* members = group->GetChildList();
    for (TLFrame* f = members ? members->GetFirst() : nullptr; f; f = members->GetNext(f))
        kinds.push_back(f->m_nKind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

class HwpGenuineObjects : public HwpOpenTest {};

}  // namespace

TEST_F(HwpGenuineObjects, CourtFormDrawingGroups) {
    const std::string path = SharedHwpPath("rhwp-issue1892-court-form-drawing-group.hwp");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared HWP files";
    std::ifstream in(path, std::ios::binary);
    CTalDoc* doc = Open(std::string(std::istreambuf_iterator<char>(in), {}), "court.hwp");
    ASSERT_NE(doc, nullptr);
    LayOutWholeDocument(doc);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_EQ(UndoCount(doc), 0);

    // Four drawings: two lines and a label, a line and a label (twice), two lines of a nested
    // group and a label.
    std::vector<std::vector<int>> groups;
    TLFrameList* objects = doc->m_pBodyPages->GetPage(1)->m_pObjectFrames;
    for (TLFrame* f = objects->GetFirst(); f; f = objects->GetNext(f)) {
        ASSERT_EQ(f->m_nKind, FRAME_GROUP);
        EXPECT_TRUE(f->m_dwFlags & FF_BEHIND_TEXT);
        groups.push_back(MemberKinds(f));
    }
    std::sort(groups.begin(), groups.end());
    const std::vector<std::vector<int>> expected = {{FRAME_TEXTBOX, FRAME_LINE},
                                                    {FRAME_TEXTBOX, FRAME_LINE},
                                                    {FRAME_TEXTBOX, FRAME_LINE, FRAME_LINE},
                                                    {FRAME_TEXTBOX, FRAME_LINE, FRAME_LINE}};
    EXPECT_EQ(groups, expected);
    // The first drawing stands where its anchor puts it: 3281, 3404 HWP units from the paper's
    // corner, 9301 wide.
    bool placed = false;
    for (TLFrame* f = objects->GetFirst(); f; f = objects->GetNext(f))
        placed |= f->m_rect.left == 2625 && f->m_rect.top == 2723 && f->m_rect.right == 2625 + 7441;
    EXPECT_TRUE(placed);
    EXPECT_EQ(DrawEveryPage(doc, 1, "hwp_court_form_page1.png"), 1);
}
