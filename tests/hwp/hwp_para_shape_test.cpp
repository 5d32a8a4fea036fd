// Paragraph shapes of HWP documents as they open: the main list's shape after the nested lists of
// tables, captions and notes, and no page break before the first paragraph.
#include <gtest/gtest.h>

#include "common/hwp_object_writer.h"
#include "common/hwp_table_writer.h"
#include "hwp/hwp_open.h"
#include "model/format/para_att_array.h"

namespace {

using hwptest::Document;
using hwptest::Para;
using hwptest::ParaShape;

class HwpParaShape : public HwpOpenTest {};

// The paragraph attribute of the body line that begins with text.
const TLParaAtt* LineParaAtt(CTalDoc* doc, const std::string& text) {
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        if (HwpFlowText(line, line->NextInFlow()).rfind(text, 0) == 0)
            return &doc->m_pParaAttArray->GetAt(line->m_nParaAtt);
    return nullptr;
}

}  // namespace

// A table whose cell is centred, a picture whose caption is centred, a note whose text is centred,
// a text box: the main list's paragraph after each keeps the main list's shape, and the paragraph
// with a shape of its own after that takes it, not the object the import built last.
TEST_F(HwpParaShape, MainListShapeAfterNestedLists) {
    const int v = hwptest::kV300;
    ParaShape body;
    body.alignment = 6;  // justified
    body.left = 500;
    ParaShape centred;
    centred.alignment = 3;
    ParaShape right;
    right.alignment = 2;
    right.left = 1000;
    hwptest::Box table = hwptest::GridTable(1, 1, 4000, 1000);
    table.cells[0].text = {Para().Shape(centred).Text("cell").End()};
    table.emptyRect = true;  // as the word processor stores its tables
    hwptest::Box textBox = hwptest::GridTable(1, 1, 4000, 1000);
    textBox.kind = 1;
    textBox.anchor = 2;
    textBox.cells[0].text = {Para().Shape(centred).Text("boxed").End()};
    hwptest::Anchor inText;
    inText.kind = 0;
    inText.width = 2000;
    inText.height = 1000;
    struct Case {
        const char* name;
        Para holder;
    } cases[] = {
        {"table", Para().KeepShape().Text("t")},
        {"caption", Para().KeepShape().Text("p")},
        {"note", Para().KeepShape().Text("n")},
        {"text box", Para().KeepShape().Text("b")},
    };
    hwptest::AddBox(cases[0].holder, table, v).End();
    const std::vector<Para> caption = {Para().Shape(centred).Text("Figure").End()};
    cases[1].holder.Special(hwptest::PictureItem(v, inText, {}, 0, caption), 4).End();
    cases[2].holder.Note(0, {Para().Shape(centred).Text("note").End()}, v).End();
    hwptest::AddBox(cases[3].holder, textBox, v).End();
    for (Case& c : cases) {
        CTalDoc* doc =
            Open(Document(), {Para().Shape(body).Text("before").End(), c.holder,
                              Para().KeepShape().Text("after").End(), Para().Shape(right).Text("own").End()});
        ASSERT_NE(doc, nullptr) << c.name;
        const TLParaAtt* before = LineParaAtt(doc, "before");
        const TLParaAtt* after = LineParaAtt(doc, "after");
        const TLParaAtt* own = LineParaAtt(doc, "own");
        ASSERT_TRUE(before && after && own) << c.name << ": " << HwpBodyText(doc);
        EXPECT_EQ(before->m_byParaFlags & PA_ALIGNMASK, PA_JUSTIFY) << c.name;
        EXPECT_TRUE(after->IsSame(*before)) << c.name << ": " << int(after->m_byParaFlags & PA_ALIGNMASK);
        EXPECT_EQ(own->m_byParaFlags & PA_ALIGNMASK, PA_RIGHT) << c.name;
        EXPECT_EQ(own->m_nLeft, 800) << c.name;
    }
}

// A paragraph whose shape asks for a page before it breaks the page there, but the document's first
// paragraph has nothing before it: the document starts on its first page, whose text is drawn,
// whether the paragraph's characters carry shapes of their own or not.
TEST_F(HwpParaShape, NoPageBreakBeforeTheFirstParagraph) {
    hwptest::CharShape bold;
    bold.attribute = 2;
    struct Case {
        const char* name;
        Para first;
    } cases[] = {
        {"one shape", Para().Text("첫 쪽의 제목").End().Breaks(4)},
        {"shapes of its characters", Para().Next(bold).Text("첫").Text(" 쪽의 제목").End().Breaks(4)},
    };
    for (Case& c : cases) {
        CTalDoc* doc = Open(Document(), {c.first, Para().Text("둘째 쪽").End().Breaks(4)});
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(HwpBodyText(doc), "첫 쪽의 제목\n<P>\n둘째 쪽\n") << c.name;
        LayOutWholeDocument(doc);
        EXPECT_EQ(doc->GetBodyPageCount(), 2) << c.name;
        EXPECT_GT(HwpDarkPixels(doc, 1, {8, 8, 786, 1115}), 50) << c.name;
    }
}
