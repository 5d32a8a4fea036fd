// Tables of 95/4.5 documents as table holders: cell records, the cells' look on their frames and the
// widening of cells without a drawn edge. The tables are read from written 95 files; the cell frames
// go through a plain frame conversion that sets their rectangle.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "common/file95_writer.h"
#include "common/scratch_dir.h"
#include "files/convert95_table.h"
#include "files/read95_reader.h"
#include "files/rec_draw.h"
#include "files/rec_frame.h"
#include "files/rec_table.h"
#include "model/base/mem_helpers.h"

namespace {

using file95::Bytes;

// Writes the table as an object of page 2 of a fresh document and reads that file back, so the
// tests convert records that went through the file format. Edits to the table must come before
// this call. The returned reader owns the parsed document, so it has to outlive any table taken
// from it. Calls share one directory and one file name, so a later call replaces the earlier file.
std::unique_ptr<CREAD95> ReadTableDoc(const file95::FramePtr& table) {
    file95::Doc d = file95::MakeDoc();
    d.pages[2]->objects.push_back(table);
    static ScratchDir dir;
    const Bytes bytes = file95::Write(d);
    {
        // The stream closes at the end of this block, which puts all the bytes on disk before the
        // reader opens the file.
        std::ofstream out(dir.Path("table.tal"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto reader = std::make_unique<CREAD95>();
    reader->Read(dir.Name("table.tal").c_str());
    return reader;
}

// The frame body a frame conversion gives: the rectangle in twips, and the shape of the tag that
// byte 49 chooses when with shape is set.
TL95ConvertFrame PlainFrameConversion(bool withShape, std::vector<BYTE>* kinds = nullptr) {
    // The function keeps the bare kinds pointer, so the vector must live as long as the function
    // is in use. The page argument is ignored, which lets tests pass a null page.
    return [withShape, kinds](TLRecFrame& dst, TL95Frame& src, TL95Page*) {
        if (kinds) kinds->push_back(src.Kind());
        dst.m_body.Alloc(124);
        const LONG box[4] = {src.Left(), src.Top(), src.Right(), src.Bottom()};
        // Positions are dots at 300 to the inch and twips at 1440, so 300 dots become 1440. Left,
        // top, right and bottom go to offsets 24, 28, 32 and 36.
        for (int i = 0; i < 4; ++i) dst.m_body.SetDword(DWORD(24 + 4 * i), DWORD(MulDiv(box[i], 1440, 300)));
        // Checks the converter's side of the bargain: each cell frame must arrive with byte 49
        // already set to 1.
        EXPECT_EQ(src.raw[49], 1);
        if (withShape) {
            dst.m_body.SetDword(116, 0x11010B01);
            dst.m_pShape = TLRecFrame::CreateShapeObject(0x11010B01);
            dst.m_pShape->SetDefaults();
        }
    };
}

}  // namespace

TEST(ConvertTable95, CellRecordsAndBorderClasses) {
    auto table = file95::MakeTable(0, 0, 1, 2, 300, 150, {"a", "b"});
    Bytes& cell = table->table->rows[0][0].raw;
    file95::Put32(cell, 24, 0x00332211);  // border 1 colour
    file95::Put32(cell, 28, 5);           // style
    // Values on both sides of each class limit, with a negative one last. The at array holds dword
    // indices, hence the factor of 4 when they are stored.
    const LONG widths[5] = {0, 1, 55, 56, -3};
    const int at[5] = {8, 12, 15, 18, 21};
    for (int i = 0; i < 5; ++i) file95::Put32(cell, size_t(4 * at[i]), DWORD(widths[i]));
    file95::Put32(cell, 4 * 23, 1);  // c27 1 with c29 0: 3
    file95::Put32(table->table->raw, 36, 0xABCD);
    file95::Put32(table->table->raw, 48, 300);
    auto r = ReadTableDoc(table);
    TLRecTable dst;
    std::vector<BYTE> kinds;
    // The callback records the kind of each frame it is given, so kinds shows both how many cells
    // were converted and what they were passed as.
    ConvertTable95(dst, *r->m_doc.pages[2]->objects[0]->table, r->m_doc.pages[2].get(),
                   PlainFrameConversion(true, &kinds));

    EXPECT_EQ(dst.Rows(), 1u);
    EXPECT_EQ(dst.Columns(), 2u);
    EXPECT_EQ(dst.m_table.Byte(0), 'T');
    // Dwords of the table record land four bytes lower than in the source: 36 goes to 32
    // unchanged, and 48 goes to 44 turned from 300 dots into 1440 twips.
    EXPECT_EQ(dst.m_table.Dword(32), 0xABCDu);
    EXPECT_EQ(dst.m_table.Dword(44), 1440u);
    ASSERT_EQ(dst.m_cells.size(), 2u);
    ASSERT_EQ(dst.m_frames.size(), 2u);
    EXPECT_EQ(kinds, (std::vector<BYTE>{16, 16}));
    const TLRecBytes& c0 = dst.m_cells[0].cell;
    EXPECT_EQ(c0.Dword(4 * 3), 1440u);  // width
    EXPECT_EQ(c0.Dword(4 * 2), 720u);   // height
    // The outer two of the three colour bytes change places: 0x332211 becomes 0x112233.
    EXPECT_EQ(c0.Dword(4 * 5), 0x112233u);
    EXPECT_EQ(c0.Dword(4 * 6), 5u);
    EXPECT_EQ(c0.Dword(4 * 8), 2u);
    const int classes[5] = {0, 1, 9, 10, 0};
    const int to[5] = {7, 12, 16, 20, 24};
    // Widths 0 and -3 both give class 0, 1 gives 1, and the step from 9 to 10 lies between 55 and
    // 56.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c0.Dword(DWORD(4 * to[i])), DWORD(classes[i])) << widths[i];
    EXPECT_EQ(c0.Dword(4 * 27), 3u);
    // The second cell is at x = 300 dots.
    EXPECT_EQ(dst.m_cells[1].cell.Dword(0), 1440u);
}

TEST(ConvertTable95, CellLookAndWidening) {
    struct Case {
        const char* name;
        DWORD fill;
        DWORD edge;  // w23
        bool shape;  // the frame conversion made one
        bool widened;
    };
    // Edge values 0 and 2 widen the cell, 1 and 4 do not. The last row also has the callback make
    // no shape.
    const Case cases[] = {
        {"no fill, edge 0", 0xFFFFFF, 0, true, true},
        {"filled, edge 2", 0x00FF00FF & 0xFFFFFF, 2, true, true},
        {"edge 1 becomes 3", 0x000080, 1, true, false},
        {"no shape from the frame", 0x102030, 4, false, false},
    };
    for (const Case& c : cases) {
        auto table = file95::MakeTable(30, 60, 1, 1, 300, 150, {"x"});
        file95::Put32(table->table->rows[0][0].raw, 20, c.fill);
        file95::Put32(table->table->rows[0][0].raw, 4 * 23, c.edge);
        auto r = ReadTableDoc(table);
        TLRecTable dst;
        ConvertTable95(dst, *r->m_doc.pages[2]->objects[0]->table, nullptr, PlainFrameConversion(c.shape));
        ASSERT_EQ(dst.m_frames.size(), 1u) << c.name;
        const TLRecFrame& f = *dst.m_frames[0];
        // A shape is required even where the callback made none, so the conversion has to supply
        // it, along with the tag checked next.
        ASSERT_TRUE(f.m_pShape) << c.name;
        EXPECT_EQ(f.m_body.Dword(116), 0x11010B01u) << c.name;
        const TLRecDrawObj& s = *f.m_pShape;
        EXPECT_EQ(s.m_pen.Dword(0), 0u) << c.name;
        EXPECT_EQ(s.m_pen.Word(12), 0u) << c.name;
        // White, 0xFFFFFF, counts as no fill and clears the word at 28. Other colours are marked
        // by a 2 in byte 30. The colour itself is expected in both cases.
        if (c.fill == 0xFFFFFF) {
            EXPECT_EQ(s.m_fill.Word(28), 0u) << c.name;
        } else {
            EXPECT_EQ(s.m_fill.Byte(30), 2u) << c.name;
        }
        EXPECT_EQ(s.m_fill.Dword(20), SwapColour95(c.fill)) << c.name;
        // The table starts at dots 30, 60, which is 144, 288 in twips, and its cell of 300 by 150
        // dots measures 1440 by 720.
        const LONG left = 144, top = 288, right = 144 + 1440, bottom = 288 + 720;
        // A widened cell moves out by 58 twips on each side, so its left edge goes from 144 to 86
        // and its bottom from 1008 to 1066.
        const LONG grow = c.widened ? 58 : 0;
        EXPECT_EQ(LONG(f.m_body.Dword(24)), left - grow) << c.name;
        EXPECT_EQ(LONG(f.m_body.Dword(28)), top - grow) << c.name;
        EXPECT_EQ(LONG(f.m_body.Dword(36)), bottom + grow) << c.name;
        EXPECT_EQ(LONG(f.m_body.Dword(56)), c.widened ? 19 : 0) << c.name;
        if (c.widened) {
            EXPECT_EQ(LONG(f.m_body.Dword(100)), bottom + grow) << c.name;
            // The shape must follow its frame. Both margins add to the width, 1440 + 2 * 58 =
            // 1556, while the dword at 4 stays 0.
            EXPECT_EQ(LONG(s.m_obj.Dword(12)), right - left + 2 * grow) << c.name;
            EXPECT_EQ(LONG(s.m_obj.Dword(44)), right - left + 2 * grow) << c.name;  // second corner x
            EXPECT_EQ(LONG(s.m_obj.Dword(4)), 0) << c.name;
        }
    }
}

// Covers no rows with three columns and two rows with no columns. A zero in either count must
// bring both down to zero, with no cells or frames left.
TEST(ConvertTable95, EmptyTables) {
    for (int rows : {0, 2}) {
        auto table = file95::MakeTable(0, 0, rows, rows ? 0 : 3, 10, 10);
        table->table->setCounts = false;
        // The counts are put in by hand, so the record can claim two rows while the list of rows
        // is empty.
        file95::Put32(table->table->raw, 40, DWORD(rows));
        file95::Put32(table->table->raw, 44, DWORD(rows ? 0 : 3));
        table->table->rows.clear();
        auto r = ReadTableDoc(table);
        TLRecTable dst;
        ConvertTable95(dst, *r->m_doc.pages[2]->objects[0]->table, nullptr, PlainFrameConversion(true));
        EXPECT_EQ(dst.Rows(), 0u) << rows;
        EXPECT_EQ(dst.Columns(), 0u) << rows;
        EXPECT_TRUE(dst.m_cells.empty());
        EXPECT_TRUE(dst.m_frames.empty());
    }
}
