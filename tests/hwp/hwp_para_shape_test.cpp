// Paragraph shapes of HWP documents as they open: the main list's shape after the nested lists of
// tables, captions and notes.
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

// A table whose cell is centred, a picture whose caption is centred, a note whose text is centred:
// the main list's paragraphs after each keep the main list's own shape.
TEST_F(HwpParaShape, MainListShapeAfterNestedLists) {
    const int v = hwptest::kV300;
    ParaShape body;
    body.alignment = 6;  // justified
    body.left = 500;
    ParaShape centred;
    centred.alignment = 3;
    hwptest::Box table = hwptest::GridTable(1, 1, 4000, 1000);
    table.cells[0].text = {Para().Shape(centred).Text("cell").End()};
    hwptest::Anchor inText;
    inText.kind = 0;
    inText.width = 2000;
    inText.height = 1000;
    struct Case {
        const char* name;
        Para holder;
    } cases[] = {
        {"table", Para().KeepShape()},
        {"caption", Para().KeepShape()},
        {"note", Para().KeepShape()},
    };
    hwptest::AddBox(cases[0].holder.Text("t"), table, v).End();
    cases[1]
        .holder.Text("p")
        .Special(hwptest::PictureItem(v, inText, {}, 0, {Para().Shape(centred).Text("Figure").End()}), 4)
        .End();
    cases[2].holder.Text("n").Note(0, {Para().Shape(centred).Text("note").End()}, v).End();
    for (Case& c : cases) {
        CTalDoc* doc = Open(Document(), {Para().Shape(body).Text("before").End(), c.holder,
                                         Para().KeepShape().Text("after").End()});
        ASSERT_NE(doc, nullptr) << c.name;
        const TLParaAtt* before = LineParaAtt(doc, "before");
        const TLParaAtt* after = LineParaAtt(doc, "after");
        ASSERT_TRUE(before && after) << c.name << ": " << HwpBodyText(doc);
        EXPECT_EQ(before->m_byParaFlags & PA_ALIGNMASK, PA_JUSTIFY) << c.name;
        EXPECT_TRUE(after->IsSame(*before)) << c.name << ": " << int(after->m_byParaFlags & PA_ALIGNMASK);
    }
}
