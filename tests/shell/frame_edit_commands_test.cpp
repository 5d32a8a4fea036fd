// The commands that edit the selected frames in the running program: the vertical flip the user
// reaches, the frame-border sheet, and the group, order and line commands, which are routed to
// their operations but stay disabled until their changes can be undone.
#include <gtest/gtest.h>

#include "drawing/draw_obj.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/cmd_target.h"
#include "platform/win/dialog_driver.h"
#include "res/command_ids.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_line_attr_ids.h"
#include "shapes/template_families.h"
#include "shell/command_state.h"
#include "shell/main_frame.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/value_notice.h"
#include "undo/undo_manager.h"

namespace {

class FrameEditCommands : public ShellFixture {
  protected:
    static TLPage* FirstPage() { return Doc()->m_pBodyPages->GetPage(1); }
    static TLFrame* AddFrame(BYTE kind, const RECT& rc) {
        TLFrame* frame = AddPageFrame(Doc(), kind, rc);
        if (IsDrawingFrame(frame)) {
            auto* obj = static_cast<TLDrawObj*>(TLFrame::CreateContent(kind));
            frame->m_pContent = obj;
            const POINT from = {0, 0};
            const POINT to = {rc.right - rc.left, rc.bottom - rc.top};
            obj->BuildRectangle(&from, &to);
        }
        return frame;
    }
    // A text box with a plain border of its size and margins of 100 twips.
    static TLFrame* AddBorderedBox(const RECT& rc) {
        TLFrame* frame = AddFrame(FRAME_TEXTBOX, rc);
        auto* border = new TLBorder;
        const RECT logical = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
        border->SetFrameRect(&logical, 0);
        border->SetBoundsRect(100, 100, 100, 100);
        border->m_pen.m_nStyle = 0;
        frame->SetShapeObject(border);
        return frame;
    }
    static void Select(std::initializer_list<TLFrame*> frames) {
        Op()->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) Op()->m_pSelection->Add(f);
        Op()->m_pCaret->m_nState = frames.size() ? CARET_FRAMES : CARET_OFF;
    }
    // An entry in the history, as an earlier edit leaves one.
    static TLUndoManager* HistoryWithOneEntry() {
        TLUndoManager* manager = Op()->GetUndoManager();
        manager->Reset();
        manager->AddUndo(UNDO_TYPING, new TLUndoRecord);
        return manager;
    }
    // Runs a command of the view as its route does once its update handler lets it through.
    static void RunRouted(UINT id) { Frame()->OnCmdMsg(id, int(CN_COMMAND), nullptr, nullptr); }
    // The border sheet the frame-border command opens, found from its window.
    static TLDlgDrawSheet* SheetOf(HWND hSheet) {
        return dynamic_cast<TLDlgDrawSheet*>(CWnd::FromHandlePermanent(hSheet));
    }
};

}  // namespace

// 5048 flips the selected frames top to bottom, offered with frames selected in a writable
// document; Undo flips them back and Redo flips them again, the frame selected each time.
TEST_F(FrameEditCommands, VerticalFlipFromTheCommand) {
    static TLFrame* rect;
    Then([] {
        rect = AddFrame(FRAME_RECTANGLE, {1000, 1000, 2000, 1600});
        EXPECT_FALSE(RoutedState(ID_FLIP_VERTICAL).enabled);
        Select({rect});
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        EXPECT_FALSE(RoutedState(ID_FLIP_VERTICAL).enabled);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        EXPECT_TRUE(RoutedState(ID_FLIP_VERTICAL).enabled);
        HistoryWithOneEntry();
    });
    Then([this] { PostCommand(ID_FLIP_VERTICAL); });
    Then([] {
        // Height 600 (even): the corners mirror about 1000 + 1600 + 1.
        EXPECT_EQ(rect->m_ptCorner[0].y, 1601);
        EXPECT_EQ(rect->m_ptCorner[2].y, 1001);
        EXPECT_EQ(rect->m_rect.top, 1000);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), 2);
        EXPECT_TRUE(Doc()->IsModified());
        Select({});
    });
    Then([this] { PostCommand(ID_EDIT_UNDO); });
    Then([this] {
        EXPECT_EQ(rect->m_ptCorner[0].y, 1000);
        EXPECT_EQ(rect->m_ptCorner[2].y, 1600);
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 1);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), rect);
        Select({});
        PostCommand(ID_EDIT_REDO);
    });
    Then([] {
        EXPECT_EQ(rect->m_ptCorner[0].y, 1601);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), rect);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), 2);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// The shape-point command is offered while a selected frame that is not locked has points to edit;
// it keeps the drawing frames selected and starts the point tool in frame selection, with nothing
// to undo.
TEST_F(FrameEditCommands, ShapePointCommandKeepsTheDrawingsAndStartsThePointTool) {
    Then([] {
        TLFrame* box = AddFrame(FRAME_TEXTBOX, {1000, 1000, 2000, 2000});
        TLFrame* rect = AddFrame(FRAME_RECTANGLE, {3000, 1000, 4000, 2000});
        TLFrame* line = AddFrame(FRAME_LINE, {5000, 1000, 6000, 2000});
        const struct {
            std::initializer_list<TLFrame*> frames;
            DWORD lineFlags;
            bool enabled;
            const char* what;
        } cases[] = {
            {{box, rect}, 0, false, "a text box and a rectangle"},
            {{line}, FF_LOCKED, false, "a locked line"},
            {{box, line}, 0, true, "a text box and a line"},
        };
        for (const auto& c : cases) {
            line->m_dwFlags = (line->m_dwFlags & ~DWORD(FF_LOCKED)) | c.lineFlags;
            Select(c.frames);
            EXPECT_EQ(RoutedState(ID_SHAPE_EDIT).enabled, c.enabled) << c.what;
        }
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        EXPECT_FALSE(RoutedState(ID_SHAPE_EDIT).enabled);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        Select({box, rect, line});
        EXPECT_TRUE(RoutedState(ID_SHAPE_EDIT).enabled);
        View()->SetTextEditMode(FALSE);
    });
    Then([this] {
        // Text editing deselected them: chosen again, as the pen would in frame selection.
        Select({FirstPage()->m_pObjectFrames->GetFirst(),
                FirstPage()->m_pObjectFrames->GetNext(FirstPage()->m_pObjectFrames->GetFirst()),
                FirstPage()->m_pObjectFrames->GetLast()});
        PostCommand(ID_SHAPE_EDIT);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(Op()->m_nTool, TOOL_POINTS);
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 2);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame()->m_nKind, FRAME_RECTANGLE);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), 0);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// The group, order and line commands reach their operations through the view's route, offered as
// their rules say for one drawing object selected: no border (not a text frame), no group of one
// frame, nothing to ungroup, the stacking steps and the line lists on.
TEST_F(FrameEditCommands, CommandsAreRoutedToTheirOperationsAsTheirRulesSay) {
    Then([] {
        TLFrame* a = AddFrame(FRAME_RECTANGLE, {1000, 1000, 2000, 2000});
        TLFrame* b = AddFrame(FRAME_ELLIPSE, {1500, 1500, 2500, 2500});
        Select({a});
        const struct {
            UINT id;
            bool enabled;
        } rules[] = {{ID_FRAME_BORDER, false},         {ID_FRAME_GROUP, false},   {ID_FRAME_UNGROUP, false},
                     {ID_SHAPE_EDIT, false},           {ID_ORDER_TO_FRONT, true}, {ID_ORDER_TO_BACK, true},
                     {ID_LINE_WIDTH_FIRST + 10, true}, {ID_LINE_STYLE_LAST, true}};
        for (const auto& rule : rules) {
            AFX_CMDHANDLERINFO info{};
            EXPECT_TRUE(Frame()->OnCmdMsg(rule.id, int(CN_COMMAND), nullptr, &info)) << rule.id;
            EXPECT_EQ(RoutedState(rule.id).enabled, rule.enabled) << rule.id;
        }
        Select({a, b});
        EXPECT_TRUE(RoutedState(ID_FRAME_GROUP).enabled);
        EXPECT_TRUE(RoutedState(ID_SHAPE_EDIT).enabled);
        Select({a});
        TLFrameList* objects = FirstPage()->m_pObjectFrames;
        RunRouted(ID_ORDER_TO_FRONT);
        EXPECT_EQ(objects->GetLast(), a);
        RunRouted(ID_ORDER_BACKWARD);
        EXPECT_EQ(objects->GetFirst(), a);
        RunRouted(ID_LINE_STYLE_FIRST + 1);
        EXPECT_EQ(static_cast<TLDrawObj*>(a->m_pContent)->m_pen.m_nStyle, 3);
        RunRouted(ID_LINE_WIDTH_FIRST);
        EXPECT_EQ(static_cast<TLDrawObj*>(a->m_pContent)->m_pen.m_nWidth, 0);
        // A width is checked when every selected drawing object has it; text frames check none.
        Select({a, b});
        RunRouted(ID_LINE_WIDTH_FIRST + 3);
        EXPECT_EQ(RoutedState(ID_LINE_WIDTH_FIRST + 3).check, 1);
        EXPECT_EQ(RoutedState(ID_LINE_WIDTH_FIRST + 4).check, 0);
        EXPECT_EQ(RoutedState(ID_LINE_STYLE_FIRST + 1).check, 0);  // the ellipse's line is another
        Select({a});
        EXPECT_EQ(RoutedState(ID_LINE_STYLE_FIRST + 1).check, 1);
        Select({a, b});
        RunRouted(ID_FRAME_GROUP);
        ASSERT_EQ(objects->GetCount(), 1);
        EXPECT_EQ(objects->GetFirst()->m_nKind, FRAME_GROUP);
        RunRouted(ID_FRAME_UNGROUP);
        EXPECT_EQ(objects->GetCount(), 2);
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 2);
        TLFrame* box = AddFrame(FRAME_TEXTBOX, {3000, 3000, 4000, 4000});
        Select({box});
        EXPECT_TRUE(RoutedState(ID_FRAME_BORDER).enabled);
        EXPECT_EQ(RoutedState(ID_LINE_WIDTH_FIRST + 3).check, 0);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// A visible line chosen in the border sheet gives a plain border template the bordered type; no
// width takes it back. The margin typed becomes every framed target's bounds and text insets, a
// text box without a template gets one, and a drawing object is left alone. Undo and Redo exchange
// the borders.
TEST_F(FrameEditCommands, BorderSheetSetsTypeMarginsAndLeavesDrawingsAlone) {
    static TLFrame *boxed, *bare, *rect;
    DialogDriver driver;
    Then([&] {
        boxed = AddBorderedBox({1000, 1000, 4000, 3000});
        bare = AddFrame(FRAME_TEXTBOX, {5000, 1000, 8000, 3000});
        rect = AddFrame(FRAME_RECTANGLE, {1000, 4000, 3000, 5000});
        static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nStyle = 0;
        Select({boxed, bare, rect});
        HistoryWithOneEntry();
        driver.Queue([](HWND hSheet) {
            TLDlgDrawSheet* sheet = SheetOf(hSheet);
            ASSERT_TRUE(sheet);
            SendValueNotice(sheet->m_borderPage.m_hWnd, IDC_BORDER_MARGIN, 250);
            sheet->SetActivePage(&sheet->m_penBrushPage);
            SendValueNotice(sheet->m_penBrushPage.m_hWnd, IDC_LINEATTR_STYLE, 0);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        RunRouted(ID_FRAME_BORDER);
        EXPECT_EQ(driver.Started(), 1);
        for (TLFrame* f : {boxed, bare}) {
            ASSERT_TRUE(f->m_pShape);
            EXPECT_EQ(f->m_pShape->m_pen.m_nStyle, 1);
            EXPECT_EQ(f->m_pShape->GetTemplateType(), 1);
            RECT bounds;
            f->m_pShape->GetRect(&bounds);
            EXPECT_EQ(bounds.left, 250);
            EXPECT_EQ(bounds.bottom, 250);
        }
        EXPECT_EQ(static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nStyle, 0);
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoCount(), 2);
        EXPECT_TRUE(Doc()->IsModified());

        // Undo gives the boxed frame its own border back and the bare one none, both selected;
        // redo the sheet's borders again.
        Select({});
        RunRouted(ID_EDIT_UNDO);
        EXPECT_EQ(boxed->m_pShape->m_pen.m_nStyle, 0);
        RECT bounds;
        boxed->m_pShape->GetRect(&bounds);
        EXPECT_EQ(bounds.left, 100);
        EXPECT_EQ(bare->m_pShape, nullptr);
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 2);
        RunRouted(ID_EDIT_REDO);
        for (TLFrame* f : {boxed, bare}) {
            ASSERT_TRUE(f->m_pShape);
            EXPECT_EQ(f->m_pShape->m_pen.m_nStyle, 1);
        }
        Select({boxed, bare, rect});

        // No width: back to the plain type, whose text insets are the margins.
        driver.Queue([](HWND hSheet) {
            TLDlgDrawSheet* sheet = SheetOf(hSheet);
            ASSERT_TRUE(sheet);
            sheet->SetActivePage(&sheet->m_penBrushPage);
            SendValueNotice(sheet->m_penBrushPage.m_hWnd, IDC_LINEATTR_WIDTH, 0);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        RunRouted(ID_FRAME_BORDER);
        for (TLFrame* f : {boxed, bare}) {
            EXPECT_EQ(f->m_pShape->GetTemplateType(), 0);
            EXPECT_EQ(f->m_rcInset.left, 250);
            EXPECT_EQ(f->m_rcInset.bottom, 250);
        }
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// Of three text boxes one has automatic height: the box opens mixed, and left mixed each keeps its
// own bit; clicked to on, all get it. Cancel changes nothing.
TEST_F(FrameEditCommands, BorderSheetAutomaticHeightOverSeveralFrames) {
    static TLFrame* boxes[3];
    DialogDriver driver;
    Then([&] {
        for (int i = 0; i < 3; ++i) boxes[i] = AddBorderedBox({1000 + 3000 * i, 1000, 3500 + 3000 * i, 3000});
        boxes[1]->m_dwFlags |= FF_AUTO_HEIGHT;
        Select({boxes[0], boxes[1], boxes[2]});
        struct Case {
            const char* name;
            int clicks;  // on the three-state box: mixed -> checked? -> unchecked ...
            int end;
            bool want[3];
        };
        // The three-state box goes from mixed to unchecked on a click, then to checked.
        const Case cases[] = {
            {"left mixed", 0, IDOK, {false, true, false}},
            {"cancelled", 2, IDCANCEL, {false, true, false}},
            {"clicked twice", 2, IDOK, {true, true, true}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            UINT opened = 0;
            driver.Queue([&](HWND hSheet) {
                TLDlgDrawSheet* sheet = SheetOf(hSheet);
                ASSERT_TRUE(sheet);
                HWND hBorder = sheet->m_borderPage.m_hWnd;
                opened = IsDlgButtonChecked(hBorder, IDC_BORDER_AUTO_HEIGHT);
                for (int i = 0; i < c.clicks; ++i)
                    SendMessageW(GetDlgItem(hBorder, IDC_BORDER_AUTO_HEIGHT), BM_CLICK, 0, 0);
                DialogDriver::Click(GetDlgItem(hSheet, c.end));
            });
            RunRouted(ID_FRAME_BORDER);
            if (c.clicks == 0) {
                EXPECT_EQ(opened, UINT(BST_INDETERMINATE));
            }
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ((boxes[i]->m_dwFlags & FF_AUTO_HEIGHT) != 0, c.want[i]) << i;
        }
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// The drawing-attribute sheet (4500) changes the selected rectangle's line in one undo step, and
// with nothing selected the attributes new objects take, recording nothing. It is offered with
// frames selected or none, not while the caret is in the text, and does nothing on a cell's text.
TEST_F(FrameEditCommands, DrawingSheetEditsTheSelectionOrTheDefaults) {
    static TLFrame *rect, *cell;
    DialogDriver driver;
    Then([&] {
        rect = AddFrame(FRAME_RECTANGLE, {1000, 1000, 3000, 2000});
        cell = AddFrame(FRAME_CELL, {4000, 1000, 5000, 1500});
        const auto dashed = [](HWND hSheet) {
            TLDlgDrawSheet* sheet = SheetOf(hSheet);
            ASSERT_TRUE(sheet);
            SendValueNotice(sheet->m_penBrushPage.m_hWnd, IDC_LINEATTR_STYLE, 1);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        };
        const int before = static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nStyle;
        ASSERT_NE(before, 3);
        Select({rect});
        EXPECT_TRUE(RoutedState(ID_DRAW_ATTRIBUTES).enabled);
        TLUndoManager* manager = HistoryWithOneEntry();
        driver.Queue(dashed);
        RunRouted(ID_DRAW_ATTRIBUTES);
        EXPECT_EQ(static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nStyle, 3);
        EXPECT_EQ(manager->GetUndoCount(), 2);
        RunRouted(ID_EDIT_UNDO);
        EXPECT_EQ(static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nStyle, before);

        Select({});
        EXPECT_TRUE(RoutedState(ID_DRAW_ATTRIBUTES).enabled);
        HistoryWithOneEntry();
        driver.Queue(dashed);
        RunRouted(ID_DRAW_ATTRIBUTES);
        EXPECT_EQ(Doc()->GetGrapAtt()->m_pen.m_nStyle, 3);
        EXPECT_EQ(manager->GetUndoCount(), 1);

        Select({cell, rect});
        EXPECT_FALSE(RoutedState(ID_DRAW_ATTRIBUTES).enabled);
        const int started = driver.Started();
        RunRouted(ID_DRAW_ATTRIBUTES);
        EXPECT_EQ(driver.Started(), started);
        Select({});
        Op()->m_pCaret->m_nState = CARET_SHOWN;
        EXPECT_FALSE(RoutedState(ID_DRAW_ATTRIBUTES).enabled);
    });
    EXPECT_EQ(Run(), 0);
}

// The colour dialog (Alt+R) gives the selected rectangle its line colour and the caret's text its
// colour; the line-width dialog sets the width typed (10 mm) as one undo step, or the defaults'
// width with nothing selected; the text-flow dialog sets the frame's flow as one undo step.
TEST_F(FrameEditCommands, ColourLineWidthAndTextFlowDialogsApplyToTheSelection) {
    static TLFrame* rect;
    DialogDriver driver;
    const COLORREF red = RGB(255, 0, 0);
    Then([&] {
        rect = AddFrame(FRAME_RECTANGLE, {1000, 1000, 3000, 2000});
        for (UINT id : {ID_FRAME_COLOR, ID_FRAME_TEXT_FLOW, ID_LINE_WIDTH_DIALOG})
            EXPECT_TRUE(RoutedState(id).enabled) << id;
        Select({rect});
        driver.Queue([&](HWND hDlg) {
            SendValueNotice(hDlg, IDC_COLOR_LINE, LONG_PTR(red));
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        RunRouted(ID_FRAME_COLOR);
        EXPECT_EQ(static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_crLine, red);
        Select({});
        driver.Queue([&](HWND hDlg) {
            SendValueNotice(hDlg, IDC_COLOR_TEXT, LONG_PTR(red));
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        RunRouted(ID_FRAME_COLOR);
        Select({rect});
        DWORD text = 0, back = 0, flags = 0;
        Select({});
        Op()->GetCharColorState(&text, &back, &flags);
        EXPECT_EQ(text, red);
        Select({rect});

        const auto tenMillimetres = [](HWND hDlg) {
            DialogDriver::Click(GetDlgItem(hDlg, IDC_LINEWIDTH_VALUE));
            DialogDriver::Key(VK_END);
            DialogDriver::Key(VK_HOME, true);
            for (const char* k = "10"; *k; ++k) DialogDriver::Key(UINT(*k));
            DialogDriver::Key(VK_RETURN);
        };
        TLUndoManager* manager = HistoryWithOneEntry();
        driver.Queue(tenMillimetres);
        RunRouted(ID_LINE_WIDTH_DIALOG);
        EXPECT_EQ(static_cast<TLDrawObj*>(rect->m_pContent)->m_pen.m_nWidth, 567);
        EXPECT_EQ(manager->GetUndoCount(), 2);
        Select({});
        driver.Queue(tenMillimetres);
        RunRouted(ID_LINE_WIDTH_DIALOG);
        EXPECT_EQ(Doc()->GetGrapAtt()->m_pen.m_nWidth, 567);

        Select({rect});
        const DWORD flow = rect->m_dwFlags & FRAME_FLOW_MASK;
        manager->Reset();
        driver.Queue([](HWND hDlg) {
            SendMessageW(GetDlgItem(hDlg, IDC_FLOW_AROUND), BM_CLICK, 0, 0);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        RunRouted(ID_FRAME_TEXT_FLOW);
        EXPECT_NE(rect->m_dwFlags & FRAME_FLOW_MASK, flow);
        EXPECT_EQ(manager->GetUndoCount(), 1);
        RunRouted(ID_EDIT_UNDO);
        EXPECT_EQ(rect->m_dwFlags & FRAME_FLOW_MASK, flow);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}

// The text-flow dialog over a group changes the group's own flow, and undo takes it back; OK over
// frames whose settings differ, with nothing changed, leaves each frame its own and the history as
// it was.
TEST_F(FrameEditCommands, TextFlowOfGroupsAndUnchangedFramesIsUndoneExactly) {
    DialogDriver driver;
    Then([&] {
        TLFrame* a = AddFrame(FRAME_RECTANGLE, {1000, 1000, 2000, 2000});
        TLFrame* b = AddFrame(FRAME_RECTANGLE, {3000, 1000, 4000, 2000});
        FirstPage()->m_pObjectFrames->Remove(a);
        FirstPage()->m_pObjectFrames->Remove(b);
        TLFrame* group = AddFrame(FRAME_GROUP, {1000, 1000, 4000, 2000});
        auto* children = new TLFrameList;
        group->SetChildList(children);
        children->AddTail(a);
        children->AddTail(b);
        group->m_dwFlags &= ~DWORD(FRAME_FLOW_MASK);
        Select({group});
        TLUndoManager* manager = HistoryWithOneEntry();
        driver.Queue([](HWND hDlg) {
            SendMessageW(GetDlgItem(hDlg, IDC_FLOW_AROUND), BM_CLICK, 0, 0);
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        RunRouted(ID_FRAME_TEXT_FLOW);
        ASSERT_NE(group->m_dwFlags & FRAME_FLOW_MASK, 0u);
        EXPECT_EQ(manager->GetUndoCount(), 2);
        RunRouted(ID_EDIT_UNDO);
        EXPECT_EQ(group->m_dwFlags & FRAME_FLOW_MASK, 0u);

        TLFrame* flowing = AddBorderedBox({1000, 5000, 3000, 6000});
        TLFrame* still = AddBorderedBox({4000, 5000, 6000, 6000});
        flowing->m_dwFlags = (flowing->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | 0x10;
        flowing->m_rcMargin = {300, 300, 300, 300};
        still->m_dwFlags &= ~DWORD(FRAME_FLOW_MASK);
        still->m_rcMargin = {0, 0, 0, 0};
        Select({still, flowing});
        manager = HistoryWithOneEntry();
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDOK)); });
        RunRouted(ID_FRAME_TEXT_FLOW);
        EXPECT_EQ(flowing->m_dwFlags & FRAME_FLOW_MASK, 0x10u);
        EXPECT_EQ(flowing->m_rcMargin.left, 300);
        EXPECT_EQ(still->m_dwFlags & FRAME_FLOW_MASK, 0u);
        EXPECT_EQ(manager->GetUndoCount(), 1);
        Select({});
    });
    EXPECT_EQ(Run(), 0);
}
