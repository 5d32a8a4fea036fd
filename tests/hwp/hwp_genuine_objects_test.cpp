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
#include "shapes/template.h"

namespace {

std::vector<int> MemberKinds(TLFrame* group) {
    std::vector<int> kinds;
    TLFrameList* members = group->GetChildList();
    for (TLFrame* f = members ? members->GetFirst() : nullptr; f; f = members->GetNext(f))
        kinds.push_back(f->m_nKind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

using HwpGenuineObjects = HwpOpenTest;

}  // namespace

TEST_F(HwpGenuineObjects, CourtFormDrawingGroups) {
    CTalDoc* doc = OpenGenuine("rhwp-issue1892-court-form-drawing-group.hwp");
    if (!doc) GTEST_SKIP() << "no shared HWP files";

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
    EXPECT_TRUE(WritePagePng(doc, 1, "hwp_court_form_page1.png"));
}

// The reference's drawing, one text box anchored to its paragraph, holds its nine tabs.
TEST_F(HwpGenuineObjects, ReferenceDrawingTextBox) {
    CTalDoc* doc = OpenGenuine("rhwp-hwp3-sample19.hwp");
    if (!doc) GTEST_SKIP() << "no shared HWP files";
    TLFrameList* objects = doc->m_pBodyPages->GetPage(1)->m_pObjectFrames;
    TLFrame* box = objects->GetFirst();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_nKind, FRAME_TEXTBOX);
    EXPECT_EQ(objects->GetNext(box), nullptr);
    const std::string text = HwpFlowText(box->GetFirstLine());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 9) << text;
}

// The form's two text boxes in the table: the "직인" box has a line on every side of its cell and
// is drawn with its border, the name beside it has none.
TEST_F(HwpGenuineObjects, CourtFormSealBox) {
    CTalDoc* doc = OpenGenuine("rhwp-issue1892-court-form-drawing-group.hwp");
    if (!doc) GTEST_SKIP() << "no shared HWP files";
    std::vector<std::string> bordered;
    TLFrameList* anchored = doc->m_pAnchoredFrames.get();
    for (TLFrame* f = anchored ? anchored->GetFirst() : nullptr; f; f = anchored->GetNext(f)) {
        if (f->m_nKind != FRAME_TEXTBOX) continue;
        const bool border =
            f->m_pShape && f->m_pShape->GetTemplateType() != 0 && f->m_pShape->m_pen.m_nStyle != 0;
        bordered.push_back(HwpFlowText(f->GetFirstLine()) + (border ? " bordered" : ""));
    }
    std::sort(bordered.begin(), bordered.end());
    ASSERT_EQ(bordered.size(), 2u);
    EXPECT_EQ(bordered[1], "직인\n bordered");
    EXPECT_EQ(bordered[0].find("bordered"), std::string::npos) << bordered[0];
}
