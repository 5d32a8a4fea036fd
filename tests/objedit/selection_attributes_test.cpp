// Graphic attributes applied to the selected frames: the change record's rules on selected objects
// and group members, text frames given a border, and the colour, line-style and line-width
// operations with the document's defaults when nothing is selected.
#include <gtest/gtest.h>

#include <functional>

#include "drawing/grap_att_change.h"
#include "drawing/line_width.h"
#include "frame_edit_fixture.h"
#include "model/format/grap_att.h"
#include "res/command_ids.h"
#include "shapes/template_families.h"
#include "tables/table_cell.h"

namespace {

class SelectionAttributesTest : public FrameEditTest {
  protected:
    // A rectangle whose pen and fill are off: style 0, paint mode 0, fill kind 0.
    TLFrame* AddBareRectangle(TLFrameList* list = nullptr) {
        // A null list is the default, for a frame that the tests select directly; passing a
        // group's child list makes the rectangle a member of that group instead.
        TLFrame* f = AddFrame(FRAME_RECTANGLE, {1000, 1000, 3000, 2000}, list);
        TLDrawObj* obj = Obj(f);
        obj->m_pen.m_nStyle = 0;
        obj->m_pen.m_nPaintMode = 0;
        // With kind and pattern both 0, a later fill kind of 1 can only come from the operation
        // under test. The same holds for style and paint mode 0 above.
        obj->m_brush.SetFillKind(0);
        obj->m_brush.m_nPattern = 0;
        return f;
    }
};

}  // namespace

// The rules of the change record on a selected object and on a group member of the same start.
TEST_F(SelectionAttributesTest, ChangeRecordRulesOnSelectedObjectsAndGroupMembers) {
    // One case is one application of a change record. make fills the source attributes and marks
    // in the change which of them count, start prepares both rectangles, and the last two
    // functions check the rectangle selected itself and the one reached through its group.
    struct Case {
        const char* name;
        std::function<void(TLGrapAtt&, TLGrapAttChange&)> make;
        std::function<void(TLDrawObj&)> start;  // before, on both objects (nullptr: bare)
        std::function<void(const TLDrawObj&)> selected;
        std::function<void(const TLDrawObj&)> member;
    };
    const Case cases[] = {
        {"a width of 0 alone", [](TLGrapAtt&, TLGrapAttChange& c) { c.SetPenWidth(0); }, nullptr,
         [](const TLDrawObj& o) {
             // The width is stored, but without ACW_PEN_ADJUST nothing derives a style or paint
             // mode from it, so the line stays off.
             EXPECT_EQ(o.m_pen.m_nWidth, 0);
             EXPECT_EQ(o.m_pen.m_nStyle, 0);
             EXPECT_EQ(o.m_pen.m_nPaintMode, 0);
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.m_pen.m_nWidth, 0); }},
        {"a width of 0 with the line rules shows the line",
         [](TLGrapAtt&, TLGrapAttChange& c) {
             // SetPenWidth carries the width in the change record itself, so the source attributes
             // stay untouched in this case.
             c.SetPenWidth(0);
             c.Set(ACW_PEN_ADJUST);
         },
         nullptr,
         [](const TLDrawObj& o) {
             // The adjust rule turns style 0 into 1 and paint mode 0 into 2 even though the width
             // is 0.
             EXPECT_EQ(o.m_pen.m_nWidth, 0);
             EXPECT_EQ(o.m_pen.m_nStyle, 1);
             EXPECT_EQ(o.m_pen.m_nPaintMode, 2);
         },
         [](const TLDrawObj& o) {
             // The same record leaves the member's line off: the adjust rule works on selected
             // objects, not on objects inside a selected group.
             EXPECT_EQ(o.m_pen.m_nStyle, 0);
             EXPECT_EQ(o.m_pen.m_nPaintMode, 0);
         }},
        {"no line colour hides a selected line, a member stores it",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // 0xFFFFFFFF stands for no colour, a value that RGB cannot produce because it leaves
             // the top byte 0.
             s.m_pen.m_crLine = 0xFFFFFFFF;
             c.Set(ACW_LINE_COLOR);
             c.Set(ACW_PEN_ADJUST);
         },
         [](TLDrawObj& o) {
             // The line starts visible with a known colour, so that hiding it and overwriting its
             // colour can be told apart.
             o.m_pen.m_nStyle = 1;
             o.m_pen.m_nPaintMode = 2;
             o.m_pen.m_crLine = RGB(1, 2, 3);
         },
         [](const TLDrawObj& o) {
             // For the selected object the missing colour becomes paint mode 0, and the old colour
             // is kept, so it is still there if the line is shown again.
             EXPECT_EQ(o.m_pen.m_nPaintMode, 0);
             EXPECT_EQ(o.m_pen.m_crLine, RGB(1, 2, 3));
         },
         [](const TLDrawObj& o) {
             // The member takes the value literally: the colour field becomes 0xFFFFFFFF and paint
             // mode 2 stays, as no rule turns it into a hidden line.
             EXPECT_EQ(o.m_pen.m_crLine, 0xFFFFFFFFu);
             EXPECT_EQ(o.m_pen.m_nPaintMode, 2);
         }},
        {"a second colour paints with it",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             s.m_pen.m_crSecond = RGB(0, 0, 255);
             c.Set(ACW_SECOND_COLOR);
             c.Set(ACW_PEN_ADJUST);
         },
         nullptr,
         [](const TLDrawObj& o) {
             // The second colour leads to paint mode 1, where the line rules alone gave 2 in the
             // case above. The style still goes from 0 to 1.
             EXPECT_EQ(o.m_pen.m_crSecond, RGB(0, 0, 255));
             EXPECT_EQ(o.m_pen.m_nStyle, 1);
             EXPECT_EQ(o.m_pen.m_nPaintMode, 1);
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.m_pen.m_nPaintMode, 0); }},
        {"a fill colour over a list gradation gives a plain fill",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             s.m_brush.m_crFace = RGB(0, 255, 0);
             c.Set(ACW_FACE_COLOR);
             c.Set(ACW_FILL_ADJUST);
         },
         [](TLDrawObj& o) { o.m_brush.m_nFillKind = 18; },
         [](const TLDrawObj& o) {
             // The start writes 18 straight into the field, past SetFillKind. Giving a face colour
             // replaces that kind with 1 and raises the pattern from 0 to 1, so the colour is not
             // hidden behind the gradation.
             EXPECT_EQ(o.m_brush.m_nFillKind, 1);
             EXPECT_EQ(o.m_brush.m_nPattern, 1);
             EXPECT_EQ(o.m_brush.m_crFace, RGB(0, 255, 0));
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.m_brush.m_nFillKind, 1); }},
        {"no pattern colour takes a plain fill away",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // No ACW_FILL_ADJUST here: the missing pattern colour by itself takes kind 1 and
             // pattern 2 down to 0, and the member's fill kind goes too.
             s.m_brush.m_crPattern = 0xFFFFFFFF;
             c.Set(ACW_PATTERN_COLOR);
         },
         [](TLDrawObj& o) {
             o.m_brush.SetFillKind(1);
             o.m_brush.m_nPattern = 2;
         },
         [](const TLDrawObj& o) {
             EXPECT_EQ(o.m_brush.m_nFillKind, 0);
             EXPECT_EQ(o.m_brush.m_nPattern, 0);
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.m_brush.m_nFillKind, 0); }},
        {"a fill kind keeps the list flag of a selected object only",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // Written to the field directly, so the source holds the plain kind 3 and has no list
             // flag of its own to pass on.
             s.m_brush.m_nFillKind = 3;
             c.Set(ACW_FILL_KIND);
         },
         [](TLDrawObj& o) { o.m_brush.SetFillKind(17); },
         [](const TLDrawObj& o) {
             // The start's SetFillKind(17) has set GRADF_COLORLIST. The selected object takes kind
             // 3 and keeps that flag, while the member loses it.
             EXPECT_EQ(o.m_brush.m_nFillKind, 3);
             EXPECT_TRUE(o.m_brush.m_bFlags & GRADF_COLORLIST);
         },
         [](const TLDrawObj& o) { EXPECT_FALSE(o.m_brush.m_bFlags & GRADF_COLORLIST); }},
        {"gradation steps reach selected objects only",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // The member's check is that its steps differ from 12, so this number must not be the
             // one a new brush starts with.
             s.m_brush.m_wSteps = 12;
             s.m_brush.m_bFlags = GRADF_OPTION;
             c.Set(ACW_GRAD_STEPS);
         },
         nullptr, [](const TLDrawObj& o) { EXPECT_EQ(o.m_brush.m_wSteps, 12); },
         [](const TLDrawObj& o) { EXPECT_NE(o.m_brush.m_wSteps, 12); }},
        {"a colour list with its kind and flag",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // SetFillKind splits a list kind in two: 19 is stored as kind 2 plus GRADF_COLORLIST,
             // which is what the check below expects to arrive on the object.
             s.m_brush.SetFillKind(19);
             s.m_brush.m_colors.Add(int(RGB(1, 1, 1)));
             s.m_brush.m_colors.Add(int(RGB(2, 2, 2)));
             s.m_brush.m_colors.Add(int(RGB(3, 3, 3)));
             c.Set(ACW_COLOR_LIST);
         },
         nullptr,
         [](const TLDrawObj& o) {
             EXPECT_EQ(o.m_brush.m_nFillKind, 2);
             EXPECT_TRUE(o.m_brush.m_bFlags & GRADF_COLORLIST);
             // An assertion, because GetAt(2) below needs three entries to be there.
             ASSERT_EQ(o.m_brush.m_colors.GetSize(), 3);
             EXPECT_EQ(o.m_brush.m_colors.GetAt(2), int(RGB(3, 3, 3)));
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.m_brush.m_colors.GetSize(), 3); }},
        {"shadow, arrows and the ensured line and fill",
         [](TLGrapAtt& s, TLGrapAttChange& c) {
             // Several bits travel in one record here. The two ensure bits bring no value from the
             // source; they switch the bare line and fill on, so style and fill kind both go from
             // 0 to 1.
             s.m_shade.m_crShade = RGB(9, 9, 9);
             s.m_shade.m_nOffsetX = 40;
             s.m_nStartArrow = 2;
             s.m_nEndArrow = 3;
             for (int w : {ACW_SHADE_COLOR, ACW_SHADE_OFFSET, ACW_ARROWS, ACW_ENSURE_LINE, ACW_ENSURE_FILL})
                 c.Set(w);
         },
         nullptr,
         [](const TLDrawObj& o) {
             EXPECT_EQ(o.m_shade.m_crShade, RGB(9, 9, 9));
             EXPECT_EQ(o.m_shade.m_nOffsetX, 40);
             EXPECT_EQ(o.GetEndArrowStyle(), 3);
             EXPECT_EQ(o.m_pen.m_nStyle, 1);
             EXPECT_EQ(o.m_brush.m_nFillKind, 1);
         },
         [](const TLDrawObj& o) { EXPECT_EQ(o.GetStartArrowStyle(), 2); }},
    };
    // Each case builds its own frames and empties the list at the end, so no attribute carries
    // over to the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLFrame* selected = AddBareRectangle();
        TLFrame* group = AddFrame(FRAME_GROUP, {0, 0, 5000, 5000});
        // The member is never selected itself; the change reaches it only through the selected
        // group.
        TLFrame* member = AddBareRectangle(group->GetChildList());
        // Both rectangles get the same start, so a difference afterwards comes from how they were
        // reached.
        if (c.start) {
            c.start(*Obj(selected));
            c.start(*Obj(member));
        }
        TLGrapAtt source;
        TLGrapAttChange change;
        c.make(source, change);
        // Building the frames may have marked the document already; clearing the flag here makes
        // the check below speak for this one call.
        d.doc.SetModifiedFlag(FALSE);
        Select({selected, group});
        // One call handles both rectangles, and the result is 1 for a change made, not a count of
        // the objects.
        EXPECT_EQ(op->ApplyAttributesToSelection(&source, &change, FALSE), 1);
        EXPECT_TRUE(d.doc.IsModified());
        c.selected(*Obj(selected));
        c.member(*Obj(member));
        // The selection is emptied first, so that it refers to no frame by the time the list gives
        // them up.
        Select({});
        objects->RemoveAll();
    }
}

// A selected text frame without a shape gets a border at its own size; inside a group it is left
// alone. A cell's text is reached when selected, skipped in a group. Drawing objects are skipped
// when only text frames are asked for.
TEST_F(SelectionAttributesTest, TextFramesGetABorderOnlyWhenSelected) {
    // The box gets no shape object, unlike the two cells below, so the operation has to make one
    // before it can store a line colour.
    TLFrame* box = AddFrame(FRAME_TEXTBOX, {1000, 1000, 4000, 2500});
    TLFrame* group = AddFrame(FRAME_GROUP, {0, 0, 9000, 9000});
    TLFrame* inner = AddFrame(FRAME_TEXTBOX, {0, 0, 500, 500}, group->GetChildList());
    TLFrame* groupedCell = AddFrame(FRAME_CELL, {0, 0, 500, 500}, group->GetChildList());
    groupedCell->SetShapeObject(new TLBorder);
    TLFrame* cell = AddFrame(FRAME_CELL, {0, 0, 500, 500});
    cell->SetShapeObject(new TLBorder);
    TLFrame* rect = AddBareRectangle();
    TLGrapAtt source;
    source.m_pen.m_crLine = RGB(255, 0, 0);
    TLGrapAttChange change;
    change.Set(ACW_LINE_COLOR);
    Select({box, cell, rect});
    // TRUE limits the change to text frames: the box and the cell turn red and the selected
    // rectangle keeps its colour.
    EXPECT_EQ(op->ApplyAttributesToSelection(&source, &change, TRUE), 1);
    ASSERT_NE(box->m_pShape, nullptr);
    EXPECT_EQ(box->m_pShape->m_dwClassTag, DWORD(TAG_BORDER));
    RECT logical;
    // The new border's rectangle starts at the frame's own origin: 4000 - 1000 gives the width
    // 3000 and 2500 - 1000 the height 1500.
    box->m_pShape->GetLogicalRect(&logical);
    EXPECT_EQ(logical.left, 0);
    EXPECT_EQ(logical.right, 3000);
    EXPECT_EQ(logical.bottom, 1500);
    EXPECT_EQ(box->m_pShape->m_pen.m_crLine, RGB(255, 0, 0));
    EXPECT_EQ(cell->m_pShape->m_pen.m_crLine, RGB(255, 0, 0));
    EXPECT_NE(Obj(rect)->m_pen.m_crLine, RGB(255, 0, 0));

    // Even with FALSE, which admits all kinds of frames, the group offers nothing to change: a
    // text box without a shape gets none and the cell is passed over, so the result is 0.
    Select({group});
    EXPECT_EQ(op->ApplyAttributesToSelection(&source, &change, FALSE), 0);
    EXPECT_EQ(inner->m_pShape, nullptr);
    EXPECT_NE(groupedCell->m_pShape->m_pen.m_crLine, RGB(255, 0, 0));
}

// The line-style and line-width commands, the colour dialog's result and the operations no command
// calls: on a selected rectangle, and on the document's defaults when nothing is selected (which
// leaves the history alone).
TEST_F(SelectionAttributesTest, AttributeOperationsOnTheSelectionAndOnTheDefaults) {
    // run issues one operation, and check looks at its result through the attribute class that the
    // object and the defaults share, so the same check serves both rounds.
    struct Case {
        const char* name;
        std::function<void(TLTalOp*)> run;
        std::function<void(const TLGrapAtt&)> check;  // on the object, or on the defaults
    };
    const Case cases[] = {
        {"4577 dashes", [](TLTalOp* o) { o->SetSelectionLineStyle(ID_LINE_STYLE_FIRST + 1); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_pen.m_nStyle, 3); }},
        {"4578 dots", [](TLTalOp* o) { o->SetSelectionLineStyle(ID_LINE_STYLE_FIRST + 2); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_pen.m_nStyle, 2); }},
        {"4584 triple", [](TLTalOp* o) { o->SetSelectionLineStyle(ID_LINE_STYLE_LAST); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_pen.m_nStyle, 9); }},
        {"4564 is no width, with a line shown",
         [](TLTalOp* o) { o->SetSelectionLineWidth(ID_LINE_WIDTH_FIRST); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_pen.m_nWidth, 0); }},
        {"4570 is 1.0 mm", [](TLTalOp* o) { o->SetSelectionLineWidth(ID_LINE_WIDTH_FIRST + 6); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_pen.m_nWidth, LineWidthIndexToTwips(6)); }},
        {"a line colour without a width gives width 6",
         [](TLTalOp* o) { o->SetSelectionColor(RGB(255, 0, 0), 0, 0, 0, 0, 0, 0, 0x10); },
         [](const TLGrapAtt& a) {
             // The call hands over a colour only; width 6 and style 1 are supplied by the
             // operation, since a coloured line must also be visible.
             EXPECT_EQ(a.m_pen.m_crLine, RGB(255, 0, 0));
             EXPECT_EQ(a.m_pen.m_nWidth, 6);
             EXPECT_EQ(a.m_pen.m_nStyle, 1);
         }},
        {"a face colour gives a fill",
         [](TLTalOp* o) { o->SetSelectionColor(0, 0, 0, RGB(0, 0, 255), 0, 28, 0, 0x200); },
         [](const TLGrapAtt& a) {
             // The bare fill kind 0 becomes 1 along with the colour, or the face colour would not
             // show.
             EXPECT_EQ(a.m_brush.m_crFace, RGB(0, 0, 255));
             EXPECT_EQ(a.m_brush.m_nFillKind, 1);
         }},
        {"arrows", [](TLTalOp* o) { o->SetSelectionArrowStyles(0x00020005); },
         [](const TLGrapAtt& a) {
             // The styles are packed in one number: the high word of 0x00020005 is the start
             // arrow, 2, and the low word the end arrow, 5.
             EXPECT_EQ(a.m_nStartArrow, 2);
             EXPECT_EQ(a.m_nEndArrow, 5);
         }},
        {"a second line colour", [](TLTalOp* o) { o->SetSelectionLineColor(RGB(0, 9, 0), TRUE); },
         [](const TLGrapAtt& a) {
             // TRUE picks the second colour; the hidden line is switched on with it.
             EXPECT_EQ(a.m_pen.m_crSecond, RGB(0, 9, 0));
             EXPECT_EQ(a.m_pen.m_nStyle, 1);
         }},
        {"a pattern fill colour", [](TLTalOp* o) { o->SetSelectionFillColor(RGB(7, 7, 7), FALSE); },
         [](const TLGrapAtt& a) {
             // FALSE picks the pattern colour, not the face colour. A pattern colour needs a
             // pattern to be seen, so pattern 0 becomes 2 and the fill kind 1.
             EXPECT_EQ(a.m_brush.m_crPattern, RGB(7, 7, 7));
             EXPECT_EQ(a.m_brush.m_nFillKind, 1);
             EXPECT_EQ(a.m_brush.m_nPattern, 2);
         }},
        {"a fill pattern", [](TLTalOp* o) { o->SetSelectionFillPattern(5); },
         [](const TLGrapAtt& a) { EXPECT_EQ(a.m_brush.m_nPattern, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle exists in both rounds. In the second it is not selected and serves to show
        // that the operation leaves it alone.
        for (bool empty : {false, true}) {
            SCOPED_TRACE(empty ? "nothing selected" : "a rectangle selected");
            TLFrame* f = AddBareRectangle();
            TLGrapAtt before;
            before.CopyFrom(*Obj(f));
            // The second round changes the document's defaults, so they are kept here and put back
            // at the end of the round; otherwise later cases would start from them.
            TLGrapAtt defaultsBefore;
            defaultsBefore.CopyFrom(*d.doc.GetGrapAtt());
            // The defaults are made as bare as the rectangle, so a style or fill kind of 1 found
            // there afterwards was set by the operation.
            d.doc.GetGrapAtt()->m_pen.m_nStyle = 0;
            d.doc.GetGrapAtt()->m_pen.m_nPaintMode = 0;
            d.doc.GetGrapAtt()->m_brush.SetFillKind(0);
            Select(empty ? std::initializer_list<TLFrame*>{} : std::initializer_list<TLFrame*>{f});
            // The history starts with one entry, so a count of 1 means that nothing was added and
            // 2 that the operation recorded itself.
            TLUndoManager* manager = HistoryWithOneEntry();
            d.doc.SetModifiedFlag(FALSE);
            c.run(op);
            // The cast gives both branches the same class, so the check reads the object or the
            // defaults in place.
            c.check(empty ? *d.doc.GetGrapAtt() : static_cast<const TLGrapAtt&>(*Obj(f)));
            // The selection's change is a new entry; a change of the defaults is none.
            EXPECT_EQ(manager->GetUndoCount(), empty ? 1 : 2);
            // A change of the defaults does not count as a change of the document.
            EXPECT_EQ(d.doc.IsModified() != FALSE, !empty);
            if (empty) {
                EXPECT_EQ(Obj(f)->m_pen.m_nStyle, before.m_pen.m_nStyle);
                EXPECT_EQ(Obj(f)->m_brush.m_nFillKind, before.m_brush.m_nFillKind);
            }
            d.doc.GetGrapAtt()->CopyFrom(defaultsBefore);
            Select({});
            objects->RemoveAll();
        }
    }
}

// The line rules of the width command switch a hidden line on; numbers outside the width list
// change nothing.
TEST_F(SelectionAttributesTest, WidthCommandsShowTheLineAndIgnoreOtherNumbers) {
    TLFrame* f = AddBareRectangle();
    Select({f});
    // The first width command sets width 0, yet the bare line still ends up with style 1 and paint
    // mode 2.
    op->SetSelectionLineWidth(ID_LINE_WIDTH_FIRST);
    EXPECT_EQ(Obj(f)->m_pen.m_nStyle, 1);
    EXPECT_EQ(Obj(f)->m_pen.m_nPaintMode, 2);
    // A width set by hand, so that a write by one of the calls below would show.
    Obj(f)->m_pen.m_nWidth = 77;
    d.doc.SetModifiedFlag(FALSE);
    // The dialog's own command, the number just below the list and a line-style command: each has
    // to be turned away without touching the width or the modified flag.
    for (UINT id : {UINT(ID_LINE_WIDTH_DIALOG), UINT(ID_LINE_WIDTH_FIRST - 1), UINT(ID_LINE_STYLE_FIRST)}) {
        op->SetSelectionLineWidth(id);
        EXPECT_EQ(Obj(f)->m_pen.m_nWidth, 77) << id;
    }
    EXPECT_FALSE(d.doc.IsModified());
}

// The colour dialog opens with the first selected object's colours, or the defaults; a paint mode
// of a line without width reads as none.
TEST_F(SelectionAttributesTest, SelectionColoursForTheColourDialog) {
    TLFrame* f = AddBareRectangle();
    Obj(f)->m_pen.m_crLine = RGB(1, 2, 3);
    Obj(f)->m_pen.m_nStyle = 1;
    // With a width above 0 the paint mode is reported as it stands, here 2.
    Obj(f)->m_pen.m_nWidth = 28;
    Obj(f)->m_pen.m_nPaintMode = 2;
    Obj(f)->m_brush.m_crFace = RGB(4, 5, 6);
    struct Case {
        const char* name;
        bool selected;
        COLORREF line;
        int paintMode;
    };
    // Read from the document and not written as a number, so the test holds whatever the defaults
    // are.
    const COLORREF defaultLine = d.doc.GetGrapAtt()->m_pen.m_crLine;
    const Case cases[] = {
        {"the object's", true, RGB(1, 2, 3), 2},
        {"the defaults'", false, defaultLine, d.doc.GetGrapAtt()->m_pen.m_nPaintMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selected ? std::initializer_list<TLFrame*>{f} : std::initializer_list<TLFrame*>{});
        COLORREF line = 0, second = 0, pattern = 0, face = 0;
        int mode = -1, fillPattern = -1, width = -1, kind = -1;
        // All 16 low bits are set beforehand, which shows what the call does to them: it clears
        // the bits of 0x770 and keeps the others, giving 0xF88F.
        DWORD flags = 0xFFFF;
        EXPECT_EQ(op->GetSelectionLineColor(&line, &second, &pattern, &face, &mode, &fillPattern, &width,
                                            &kind, &flags),
                  1);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(mode, c.paintMode);
        EXPECT_EQ(flags, 0xFFFFu & ~0x770u);
        // Face and width are compared only for the object, whose values were set above.
        if (c.selected) {
            EXPECT_EQ(face, RGB(4, 5, 6));
            EXPECT_EQ(width, 28);
        }
    }
}

// A table cell's text reports its cell's first border line and its own fill; without its cell the
// colours cannot be read.
TEST_F(SelectionAttributesTest, ACellTextReportsItsCellsLine) {
    TLCell cell;
    // Only the first of the cell's border lines is filled in, so a colour taken from another one
    // would not match.
    cell.m_Border[0].m_crColor = RGB(10, 20, 30);
    cell.m_Border[0].m_nWidth = 2;
    cell.m_Border[0].m_nCap = 1;
    TLFrame* text = AddFrame(FRAME_CELL, {0, 0, 500, 500});
    auto* shape = new TLBorder;
    shape->m_brush.SetFillKind(0);
    // A pattern without a fill kind: the dialog must be told 0, not the stored 2.
    shape->m_brush.m_nPattern = 2;
    shape->m_brush.m_crFace = RGB(40, 50, 60);
    text->SetShapeObject(shape);
    Select({text});
    COLORREF line = 0, second = 0, pattern = 0, face = 0;
    int mode = -1, fillPattern = -1, width = -1, kind = -1;
    text->m_pOwnerCell = &cell;
    // The flags pointer may be null when the caller has no use for them; the colours are still
    // delivered.
    ASSERT_EQ(op->GetSelectionLineColor(&line, &second, &pattern, &face, &mode, &fillPattern, &width, &kind,
                                        nullptr),
              1);
    EXPECT_EQ(line, RGB(10, 20, 30));
    // The cell's line supplies no second colour here, and white is reported in its place.
    EXPECT_EQ(second, 0xFFFFFFu);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(face, RGB(40, 50, 60));
    EXPECT_EQ(fillPattern, 0);  // no fill kind: no pattern shown
    // Without the owner the call returns 0. It also leaves the frame with no pointer to the local
    // cell, which is gone before the fixture is torn down.
    text->m_pOwnerCell = nullptr;
    EXPECT_EQ(op->GetSelectionLineColor(&line, &second, &pattern, &face, &mode, &fillPattern, &width, &kind,
                                        nullptr),
              0);
}
