// The text-flow settings (the stand-alone dialog and the sheet's page), the text-frame border page
// run in the drawing-attribute sheet, and the border page's exchange of a frame's shape template.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "res/dialog_draw_attr_ids.h"
#include "shapes/linker.h"
#include "shapes/template_families.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/num_edit.h"
#include "ui_test.h"
#include "value_notice.h"

namespace {

int FlowEditValue(HWND hDlg, int nID) {
    auto* edit = dynamic_cast<CTalNumEdit*>(CWnd::FromHandlePermanent(GetDlgItem(hDlg, nID)));
    return edit ? edit->GetValue() : -1;
}

bool FlowEnabled(HWND hDlg, int nID) {
    return IsWindowEnabled(GetDlgItem(hDlg, nID)) != 0;
}

class FrameFlowDialogsTest : public UiTest {
  protected:
    DialogDriver m_driver;
};

const int kFlowMarginIds[] = {IDC_FLOW_TOP, IDC_FLOW_BOTTOM, IDC_FLOW_LEFT, IDC_FLOW_RIGHT};

}  // namespace

// With apply to all on, a margin typed in one edit goes to all four; four different margins open
// with it off, and then a margin changes alone.
TEST_F(FrameFlowDialogsTest, ApplyToAllKeepsTheMarginsEqual) {
    struct Case {
        const char* name;
        int margins[4];  // top, bottom, left, right
        bool applyAll;
        int want[4];
    };
    const Case cases[] = {
        {"equal margins", {100, 100, 100, 100}, true, {300, 300, 300, 300}},
        {"four different margins", {100, 200, 400, 500}, false, {100, 200, 300, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgTextFlow dlg;
        dlg.m_flow.m_nTop = c.margins[0];
        dlg.m_flow.m_nBottom = c.margins[1];
        dlg.m_flow.m_nLeft = c.margins[2];
        dlg.m_flow.m_nRight = c.margins[3];
        bool checked = false;
        int shown[4] = {};
        m_driver.Queue([&](HWND hDlg) {
            checked = IsDlgButtonChecked(hDlg, IDC_FLOW_APPLY_ALL) == BST_CHECKED;
            // The edit takes the value and tells its dialog, as it does when a value is typed.
            dynamic_cast<CTalNumEdit*>(CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_FLOW_LEFT)))
                ->SetValue(300);
            SendValueNotice(hDlg, IDC_FLOW_LEFT, 300);
            for (int i = 0; i < 4; ++i) shown[i] = FlowEditValue(hDlg, kFlowMarginIds[i]);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(checked, c.applyAll);
        const int got[4] = {dlg.m_flow.m_nTop, dlg.m_flow.m_nBottom, dlg.m_flow.m_nLeft, dlg.m_flow.m_nRight};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i], c.want[i]) << "margin " << i;
            if (c.applyAll) {
                EXPECT_EQ(shown[i], c.want[i]) << "edit " << i;
            }
        }
    }
}

// Anchoring the frame in the text disables the wrap modes and enables the line settings; the box
// is there only for a single frame.
TEST_F(FrameFlowDialogsTest, AnchoringSwitchesWrapModesForLineSettings) {
    TLDlgTextFlow dlg;
    dlg.m_flow.m_bAnchorShown = 1;
    dlg.m_flow.m_nWrapMode = 1;
    dlg.m_flow.m_nLineSetting = 0;
    struct Seen {
        bool wrap[3];
        bool line[2];
    };
    std::vector<Seen> seen;
    auto look = [&](HWND hDlg) {
        seen.push_back({{FlowEnabled(hDlg, IDC_FLOW_OVERLAP), FlowEnabled(hDlg, IDC_FLOW_AROUND),
                         FlowEnabled(hDlg, IDC_FLOW_ABOVE_BELOW)},
                        {FlowEnabled(hDlg, IDC_FLOW_SINGLE_LINE), FlowEnabled(hDlg, IDC_FLOW_MULTI_LINE)}});
    };
    bool around = false;
    m_driver.Queue([&](HWND hDlg) {
        around = IsDlgButtonChecked(hDlg, IDC_FLOW_AROUND) == BST_CHECKED;
        look(hDlg);
        SendMessageW(GetDlgItem(hDlg, IDC_FLOW_ANCHORED), BM_CLICK, 0, 0);
        look(hDlg);
        SendMessageW(GetDlgItem(hDlg, IDC_FLOW_MULTI_LINE), BM_CLICK, 0, 0);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(around);
    ASSERT_EQ(seen.size(), 2u);
    for (bool on : seen[0].wrap) EXPECT_TRUE(on);
    for (bool on : seen[0].line) EXPECT_FALSE(on);
    for (bool on : seen[1].wrap) EXPECT_FALSE(on);
    for (bool on : seen[1].line) EXPECT_TRUE(on);
    EXPECT_EQ(dlg.m_flow.m_bAnchored, 1);
    EXPECT_EQ(dlg.m_flow.m_nLineSetting, 1);
    EXPECT_EQ(dlg.m_flow.m_nWrapMode, 1);
}

// With several frames the anchoring box is hidden on the text-flow page and the border page's
// check boxes take a third, mixed state; the margin edit sets all four margins.
TEST_F(FrameFlowDialogsTest, SeveralFramesInTheBorderSheet) {
    struct Case {
        const char* name;
        BOOL mixed;
        int anchorShown;
        DWORD boxStyle;
    };
    const Case cases[] = {
        {"two frames", TRUE, 0, BS_AUTO3STATE},
        {"one frame", FALSE, 1, BS_AUTOCHECKBOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDlgDrawSheet sheet(u"테두리 지정");
        sheet.AddPages(DRAWSHEET_BORDER, 1);
        TLGrapAtt att;
        const int kind = 7;
        sheet.SetAttributes(att, &kind, 0);
        sheet.m_borderPage.m_bMixed = c.mixed;
        sheet.m_borderPage.m_nAutoHeight = c.mixed ? 2 : 1;
        sheet.m_runAroundPage.m_flow.m_bAnchorShown = c.anchorShown;
        DWORD heightStyle = 0, widthStyle = 0;
        UINT heightState = 0;
        bool anchorVisible = false;
        m_driver.Queue([&](HWND hSheet) {
            HWND hBorder = sheet.m_borderPage.m_hWnd;
            heightStyle =
                DWORD(GetWindowLongW(GetDlgItem(hBorder, IDC_BORDER_AUTO_HEIGHT), GWL_STYLE)) & BS_TYPEMASK;
            widthStyle =
                DWORD(GetWindowLongW(GetDlgItem(hBorder, IDC_BORDER_AUTO_WIDTH), GWL_STYLE)) & BS_TYPEMASK;
            heightState = IsDlgButtonChecked(hBorder, IDC_BORDER_AUTO_HEIGHT);
            SendValueNotice(hBorder, IDC_BORDER_MARGIN, 250);
            sheet.SetActivePage(&sheet.m_runAroundPage);
            anchorVisible = IsWindowVisible(GetDlgItem(sheet.m_runAroundPage.m_hWnd, IDC_FLOW_ANCHORED)) != 0;
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(heightStyle, c.boxStyle);
        EXPECT_EQ(widthStyle, c.boxStyle);
        EXPECT_EQ(heightState, c.mixed ? UINT(BST_INDETERMINATE) : UINT(BST_CHECKED));
        EXPECT_EQ(anchorVisible, c.anchorShown != 0);
        EXPECT_TRUE(sheet.m_borderPage.m_bMarginChanged);
        for (int margin : sheet.m_borderPage.m_nMargins) EXPECT_EQ(margin, 250);
    }
}

// Exchanging a frame's shape template: a template of the new type's family, with the old one's
// rectangle and shadow offsets; the old one is freed when it is not kept.
TEST_F(FrameFlowDialogsTest, ChangeTemplateKindKeepsRectangleAndShadow) {
    const RECT logical{100, 200, 1100, 900};
    struct Case {
        const char* name;
        std::function<TLTemplate*()> make;
        int newType;
        DWORD wantTag;  // 0: no template
        bool kept;
    };
    auto border = [] {
        auto* t = new TLBorder;
        t->m_nType = 5;
        return static_cast<TLTemplate*>(t);
    };
    const Case cases[] = {
        {"border to star", border, 402, TAG_STAR, false},
        {"border to another border", border, 7, TAG_BORDER, true},
        {"a type in no family is replaced",
         [] {
             auto* t = new TLTemplate;
             t->m_nType = 150;
             return t;
         },
         3, TAG_BORDER, false},
        {"no old template", [] { return static_cast<TLTemplate*>(nullptr); }, 401, TAG_STAR, false},
        {"36 is in no family", border, 36, 0, true},
        {"109 is in no family", border, 109, 0, true},
        {"400 is in no family", border, 400, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLDrBorderPage page;
        TLGrapAtt att;
        TLGrapAttChange change;
        int type = 0;
        page.Init(&change, &att, &type);
        TLTemplate* old = c.make();
        const int oldType = old ? old->m_nType : 0;
        if (old) {
            old->SetLogicalRect(logical);
            old->m_shade.m_nOffsetX = 40;
            old->m_shade.m_nOffsetY = 60;
        }
        std::unique_ptr<TLTemplate> got(page.ChangeTemplateKind(old, oldType, c.newType));
        if (!c.wantTag) {
            EXPECT_EQ(got, nullptr);
            delete old;
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->m_dwClassTag, c.wantTag);
        EXPECT_EQ(got.get() == old, c.kept);
        EXPECT_EQ(got->GetTemplateType(), c.newType);
        RECT r;
        got->GetLogicalRect(&r);
        const RECT want = old || c.kept ? logical : RECT{0, 0, 0, 0};
        if (oldType || c.kept || c.wantTag == TAG_STAR) {
            EXPECT_EQ(r.left, want.left);
            EXPECT_EQ(r.bottom, want.bottom);
        }
        if (c.kept || c.wantTag == TAG_STAR) {
            EXPECT_EQ(got->m_shade.m_nOffsetX, oldType ? 40 : 0);
            EXPECT_EQ(got->m_shade.m_nOffsetY, oldType ? 60 : 0);
        }
    }
}

// Back to the plain frame the shadow goes, from the template, the page and the sheet's attributes.
TEST_F(FrameFlowDialogsTest, ThePlainFrameLosesTheShadow) {
    TLDrBorderPage page;
    TLGrapAtt att;
    att.m_shade.m_nOffsetX = att.m_shade.m_nOffsetY = 40;
    att.m_shade.m_bShown = 1;
    TLGrapAttChange change;
    int type = 0;
    page.Init(&change, &att, &type);
    auto* old = new TLBorder;
    old->m_nType = 12;
    old->m_shade.m_nOffsetX = old->m_shade.m_nOffsetY = 40;
    std::unique_ptr<TLTemplate> got(page.ChangeTemplateKind(old, 12, 0));
    ASSERT_EQ(got.get(), old);
    EXPECT_EQ(got->m_shade.m_nOffsetX, 0);
    EXPECT_EQ(got->m_shade.m_nOffsetY, 0);
    EXPECT_EQ(att.m_shade.m_bShown, 0);
    EXPECT_EQ(att.m_shade.m_nOffsetX, 0);
    EXPECT_TRUE(change.IsSet(ACW_SHADE_OFFSET));
}

// The page's margins reach the template only when they were changed.
TEST_F(FrameFlowDialogsTest, ApplyToTemplateTakesChangedMargins) {
    for (BOOL changed : {FALSE, TRUE}) {
        SCOPED_TRACE(changed);
        TLDrBorderPage page;
        TLBorder shape;
        shape.m_nType = 2;
        shape.SetBoundsRect(10, 20, 30, 40);
        page.LoadFromTemplate(&shape);
        EXPECT_EQ(page.m_nTemplateType, 2);
        for (int& margin : page.m_nMargins) margin = 99;
        page.m_bMarginChanged = changed;
        EXPECT_EQ(page.ApplyToTemplate(nullptr, nullptr, &shape), &shape);
        RECT r;
        shape.GetRect(&r);
        EXPECT_EQ(r.left, changed ? 99 : 10);
        EXPECT_EQ(r.bottom, changed ? 99 : 40);
    }
}

// A new type lets the connectors tied to the frame go, connectors only: a stale entry naming a
// frame that is no connector is passed over without a word.
TEST_F(FrameFlowDialogsTest, ApplyToTemplateReleasesTheConnectorsOfAChangedType) {
    TextDoc d;
    TLPage* sheetPage = d.AddPage();
    TLFrame* frame = d.AddTextBox(sheetPage, {"A\n"});
    TLFrame* other = d.AddTextBox(sheetPage, {"B\n"});
    auto* shape = new TLBorder;
    const RECT box = {0, 0, 1440, 1440};
    shape->SetFrameRect(&box, 2);
    frame->SetShapeObject(shape);
    TLFrame* connector = d.doc.NewFrame(FRAME_LINKER);
    sheetPage->AddObjectFrame(connector);
    auto* linker = new TLLinker;
    linker->m_nStartFrameId = frame->m_nId;
    connector->m_pContent = linker;
    shape->MapHandleCode(other->m_nId, 1);
    shape->MapHandleCode(connector->m_nId, 2);
    MessageBoxRecorder boxes;
    TLDrBorderPage page;
    page.LoadFromTemplate(shape);
    page.m_nTemplateType = 5;
    EXPECT_EQ(page.ApplyToTemplate(d.doc.m_pTalOp.get(), frame, shape), shape);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(linker->GetConnectedId(FALSE), 0u);
    EXPECT_EQ(shape->GetTemplateType(), 5);
}
