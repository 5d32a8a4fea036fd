// The record model of converted documents: its holders' records byte for byte, the storage writer's
// streams and failures, and a document the editor saved read into the model, written as a converted
// file and opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/block_list.h"
#include "common/failing_storage.h"
#include "common/mem_archive.h"
#include "common/rec_model_reader.h"
#include "common/scoped_host.h"
#include "common/scratch_dir.h"
#include "common/storage_names.h"
#include "common/table_frame.h"
#include "common/text_doc.h"
#include "drawing/paint_canvas.h"
#include "files/doc_template.h"
#include "files/rec_document.h"
#include "files/rec_storage_writer.h"
#include "files/rec_table.h"
#include "files/tal_file.h"
#include "files/tal_version.h"
#include "files/version_storage.h"
#include "geometry/point_array.h"
#include "model/context/bookmark.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/ole_item.h"
#include "model/records/record_tags.h"
#include "model/settings/app_env.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "platform/win/utf.h"

using memarchive::Bytes;
using memarchive::SplitBlocks;
using recmodel::ReadRecModel;
using recmodel::StreamBytes;

namespace {

// Keeps the tags in stream order and drops the bodies, so comparing the result with a list checks
// which records were written and in what order, not what they hold.
std::vector<DWORD> TagsOf(const Bytes& stream) {
    std::vector<DWORD> tags;
    for (const auto& b : SplitBlocks(stream)) tags.push_back(b.tag);
    return tags;
}

// Takes the holder by non-const reference because the same Serialize both loads and stores; the
// archive's direction decides which. A refusal thrown by the holder passes through to the test.
template <class T>
Bytes Stored(T& holder) {
    return memarchive::Store([&holder](CArchive& ar) { holder.Serialize(ar); });
}

// A holder read back from bytes, written again.
template <class T>
Bytes Rewritten(const Bytes& bytes) {
    // Starts from a default-built holder, so whatever Serialize fails to take from the bytes shows
    // up as a difference when the result is compared with the input.
    T again;
    memarchive::Loader in(bytes);
    again.Serialize(in.ar);
    return Stored(again);
}

// The tests set just the fields they care about and count on the rest being zero; the bookmark
// list below, for one, relies on its untouched count at offset 2 starting at 0.
TLRecBytes Body(DWORD size) {
    TLRecBytes b;
    b.Alloc(size);
    return b;
}

// A text frame with one line of n nodes.
std::unique_ptr<TLRecFrame> TextFrame(int nodes) {
    auto frame = std::make_unique<TLRecFrame>();
    // Byte 12 holds the frame's kind, 2 for text, and byte 122 says that content follows the frame
    // record. The byte and m_pContent must agree, so both are set here.
    frame->m_body = Body(124);
    frame->m_body.SetByte(12, 2);
    frame->m_body.SetByte(122, 1);
    auto lines = std::make_unique<TLRecLineList>();
    TLRecLineList::Line line;
    line.line = Body(28);
    // Byte 24 of the line record announces a node record, with 8 bytes for each node. With n = 0
    // the flag stays clear and no node body is made, so the line is a single record.
    if (nodes) {
        line.line.SetByte(24, 1);
        line.nodes = Body(8 * nodes);
    }
    lines->m_lines.push_back(std::move(line));
    frame->m_pContent = std::move(lines);
    return frame;
}

}  // namespace

TEST(RecModel, DrawingHoldersWriteTheirRecordsWithDefaults) {
    TLRecDrawObj obj;
    obj.FreeData();  // nothing set: a no-op
    EXPECT_FALSE(obj.m_attr.HasBody());
    obj.SetDefaults();
    // The holder is stored twice, here and for the tag check, which also requires that storing
    // leaves it fit to be stored again.
    const auto blocks = SplitBlocks(Stored(obj));
    EXPECT_EQ(TagsOf(Stored(obj)), (std::vector<DWORD>{TAG_GRAPATT, TAG_DPEN, TAG_DBRUSH, TAG_DSHADE,
                                                       TAG_DRAWOBJ, TAG_DARROW, TAG_DARROW}));
    // An ASSERT, not an EXPECT, because the lines below index blocks up to 6 and must not run on a
    // shorter list.
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(memarchive::DwordAt(blocks[0].body, 0), 200u);
    EXPECT_EQ(memarchive::DwordAt(blocks[1].body, 0), 5u);
    EXPECT_EQ(memarchive::DwordAt(blocks[3].body, 0), 0x808080u);
    EXPECT_EQ(blocks[4].body.size(), 76u);
    EXPECT_TRUE(blocks[4].extra.empty());
    EXPECT_EQ(memarchive::DwordAt(blocks[5].body, 16), 50u);
    EXPECT_EQ(memarchive::DwordAt(blocks[6].body, 20), 40u);

    // A template with three outline points in its first list: 9 x 3 bytes.
    TLRecTemplate tmpl;
    // The template is written as a drawing holder first, so its inherited records need their
    // defaults before its own 72-byte record can be stored at all.
    tmpl.SetDefaults();
    tmpl.m_tmpl = Body(72);
    // The count at offset 4 decides how many extra bytes the record must carry: 3 points of 9
    // bytes make 27, which is just what extra is given.
    tmpl.m_tmpl.SetDword(4, 3);
    tmpl.m_tmpl.extra.assign(27, 1);
    const Bytes stored = Stored(tmpl);
    EXPECT_EQ(SplitBlocks(stored).back().extra.size(), 27u);
    EXPECT_EQ(Rewritten<TLRecTemplate>(stored), stored);

    // A holder whose rule asks for more than it carries is refused, never written past its buffer.
    tmpl.m_tmpl.SetDword(4, 0x7FFFFFFF);
    // The count now asks for 9 x 2,147,483,647 = 19,327,352,823 bytes while extra still has 27.
    // The product does not fit in 32 bits either, so the size check has to hold for such counts
    // too.
    EXPECT_THROW(Stored(tmpl), CUserException);
    // Without SetDefaults the holder has no bodies, and storing it throws rather than writing
    // empty records. This is why the other tests call SetDefaults on every separator and shape
    // they build.
    TLRecDrawObj bare;
    EXPECT_THROW(Stored(bare), CUserException);
}

// The last four cases have no usable integer result: in C++ converting NaN, infinity or a value
// far outside the range of int is undefined, so the function has to catch them first and answer 0.
TEST(RecModel, LineWidthsInTwips) {
    const struct {
        float width;
        int twips;
    } cases[] = {{1.0f, 6},  {0.5f, 3}, {2.2676f, 11}, {2.2678f, 11}, {56.6929f, 284},
                 {3.0f, 17}, {NAN, 0},  {INFINITY, 0}, {1e30f, 0},    {-1e30f, 0}};
    for (const auto& c : cases) EXPECT_EQ(LineWidthToTwips(c.width), c.twips) << c.width;
}

TEST(RecModel, BookmarksKeepTheirNamesInCp949) {
    TLRecBookmarkList list;
    // 0 is the answer for a bookmark that was not added, so real numbers have to start above it.
    EXPECT_EQ(list.AddBookmark(u"x"), 0);  // no list body
    list.m_list = Body(4);
    // Word 0 is the number the next bookmark gets and word 2 the count. Starting at 5, the two
    // additions below return 5 and 6 and leave 7 and 2 in the list record.
    list.m_list.SetWord(0, 5);
    EXPECT_TRUE(SplitBlocks(Stored(list)).size() == 1);
    EXPECT_EQ(list.AddBookmark(u"책갈피"), 5);
    EXPECT_EQ(list.AddBookmark(u"b"), 6);
    const auto blocks = SplitBlocks(Stored(list));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(memarchive::WordAt(blocks[0].body, 0), 7);
    EXPECT_EQ(memarchive::WordAt(blocks[0].body, 2), 2);
    // The name's length is kept in characters but its bytes are stored in CP949: three Hangul
    // syllables give a length of 3 and, at two bytes each, 6 extra bytes.
    EXPECT_EQ(memarchive::WordAt(blocks[1].body, 2), 3);
    EXPECT_EQ(blocks[1].extra.size(), 6u);
    // The count is a WORD and is now full; one more bookmark would wrap it to 0 and disown the
    // stored ones, so the addition is refused.
    list.m_list.SetWord(2, 0xFFFF);
    EXPECT_EQ(list.AddBookmark(u"c"), 0);
}

// Checks that optional bullet records follow a style only when it announces them, and that an
// overlong bullet list is cut to nine items without losing the place in the archive.
TEST(RecModel, StylesAndBullets) {
    TLRecStyle plain;
    plain.m_body = Body(164);
    EXPECT_EQ(TagsOf(Stored(plain)), std::vector<DWORD>{TAG_STYLE});
    TLRecStyle bulleted;
    bulleted.m_body = Body(164);
    // Byte 158 tells the reader that a bullet set follows the style. The plain style above leaves
    // it 0 and is written as one record.
    bulleted.m_body.SetByte(158, 1);
    bulleted.m_pBullet = std::make_unique<TLRecBullet>();
    bulleted.m_pBullet->m_body = Body(56);
    // Byte 1 of the bullet set is its item count and has to match m_items, since a reader has
    // nothing else to tell it where the items end.
    bulleted.m_pBullet->m_body.SetByte(1, 1);
    bulleted.m_pBullet->m_items.push_back(Body(24));
    EXPECT_EQ(TagsOf(Stored(bulleted)), (std::vector<DWORD>{TAG_STYLE, TAG_BULLETSET, TAG_BULLETITEM}));

    // Ten items stored: the tenth is read and dropped, the count says nine.
    Bytes ten = memarchive::Block(TAG_BULLETSET, [] {
        Bytes b(56, 0);
        b[1] = 10;
        return b;
    }());
    for (int i = 0; i < 10; ++i) {
        Bytes item(24, 0);
        item[0] = BYTE(i);
        ten = memarchive::Concat(ten, memarchive::Block(TAG_BULLETITEM, item));
    }
    ten = memarchive::Concat(ten, memarchive::Block(TAG_STYLE, Bytes(164, 0)));
    TLRecBullet bullet;
    // One loader serves both the bullet and the style after it. Had the tenth item been left
    // unread, the style would meet a bullet item where its own record should be.
    memarchive::Loader in(ten);
    bullet.Serialize(in.ar);
    EXPECT_EQ(bullet.m_items.size(), 9u);
    EXPECT_EQ(bullet.m_body.Byte(1), 9);
    TLRecStyle next;
    next.Serialize(in.ar);  // still in step
    // One set record and the nine items kept make 10 blocks, so the corrected count is what gets
    // written back.
    EXPECT_EQ(SplitBlocks(Stored(bullet)).size(), 10u);
}

// ComputeFormGrid turns a form's size, margins, columns and rows into the positions of its grid
// lines. n columns give n + 1 lines, so each expected list is one longer than its column or row
// count.
TEST(RecModel, FormGrid) {
    struct Case {
        LONG width, height, left, top, right, bottom;
        WORD cols, rows;
        WORD flags;
        BYTE gap;
        std::vector<LONG> xs, ys;
    };
    // In the second case 100 does not divide by 3: the columns are 34, 33 and 33 wide, the spare
    // unit going to the first, which puts the lines at 0, 34, 67 and 100. In the last case the
    // first line stands one gap in, at 10, and each further line lies a cell and a gap on: 10 + 50
    // = 60, 60 + 50 = 110.
    const Case cases[] = {
        {100, 50, 0, 0, 0, 0, 1, 1, 0, 0, {0, 100}, {0, 50}},
        {100, 60, 0, 0, 0, 0, 3, 2, 0, 0, {0, 34, 67, 100}, {0, 30, 60}},
        // Margins that leave less than a third take a third each.
        {300, 300, 150, 0, 120, 0, 1, 1, 0, 0, {0, 30}, {0, 300}},
        // Rows with gaps of 25 %: cell height 40, gap 10, remainder 0 on 110.
        {10, 110, 0, 0, 0, 0, 1, 2, 0x08, 25, {0, 10}, {10, 60, 110}},
    };
    for (const Case& c : cases) {
        TLRecBytes form = Body(68);
        form.SetDword(0, DWORD(c.width));
        form.SetDword(4, DWORD(c.height));
        form.SetDword(8, DWORD(c.left));
        form.SetDword(12, DWORD(c.top));
        form.SetDword(16, DWORD(c.right));
        form.SetDword(20, DWORD(c.bottom));
        form.SetWord(24, c.cols);
        form.SetWord(26, c.rows);
        form.SetByte(29, c.gap);
        form.SetWord(30, c.flags);
        ComputeFormGrid(form);
        // The line counts come back in words 64 and 66. These asserts, with the size check after
        // them, keep the loops below from reading past the end of extra.
        ASSERT_EQ(form.Word(64), c.xs.size());
        ASSERT_EQ(form.Word(66), c.ys.size());
        ASSERT_EQ(form.extra.size(), 4 * (c.xs.size() + c.ys.size()));
        std::vector<LONG> xs, ys;
        // The positions lie in one run of DWORDs, the x values first, so the y values start 4
        // bytes times the number of x values in.
        for (size_t i = 0; i < c.xs.size(); ++i) xs.push_back(LONG(memarchive::DwordAt(form.extra, 4 * i)));
        for (size_t i = 0; i < c.ys.size(); ++i)
            ys.push_back(LONG(memarchive::DwordAt(form.extra, 4 * (c.xs.size() + i))));
        EXPECT_EQ(xs, c.xs) << c.width;
        EXPECT_EQ(ys, c.ys) << c.height;
    }
    TLRecBytes huge = Body(68);
    // 65,535 columns would need 65,536 lines, one more than the WORD at offset 64 can count. The
    // result is an empty grid with no extra bytes rather than a count wrapped to 0 beside a full
    // list.
    huge.SetWord(24, 0xFFFF);
    huge.SetWord(26, 1);
    ComputeFormGrid(huge);
    EXPECT_EQ(huge.Word(64), 0);
    EXPECT_TRUE(huge.extra.empty());
}

// Builds a page that uses the optional parts of frames, tables and images, checks the exact order
// of its records, then reads it back and requires the same bytes.
TEST(RecModel, PagesFramesAndTables) {
    TLRecPage page;
    page.m_body = Body(436);
    page.m_header.m_body = Body(20);
    // The header and footer each own a separator line, a drawing holder, which would refuse to be
    // stored without its defaults.
    page.m_header.m_separator.SetDefaults();
    page.m_footer.m_body = Body(20);
    page.m_footer.m_separator.SetDefaults();
    const auto empty = TagsOf(Stored(page));
    // A page has three frame lists, and each writes its list record even when it is empty, so a
    // reader can take them by position.
    EXPECT_EQ(std::count(empty.begin(), empty.end(), DWORD(TAG_FRAMELIST)), 3);
    EXPECT_EQ(empty.back(), DWORD(TAG_FRAMELIST));

    // A line without nodes writes its record alone.
    page.m_frames[1].m_frames.push_back(TextFrame(0));
    page.m_frames[1].m_frames.push_back(TextFrame(3));
    // A border template and a 2 x 3 table of text cells.
    auto border = std::make_unique<TLRecFrame>();
    border->m_body = Body(124);
    border->m_body.SetByte(12, 2);
    // The DWORD at offset 116 names the kind of shape written after the frame. Byte 122 stays 0,
    // so no line list follows although the kind at byte 12 is that of text.
    border->m_body.SetDword(116, TAG_BORDER);
    auto shape = std::make_unique<TLRecTemplate>();
    shape->SetDefaults();
    shape->m_tmpl = Body(72);
    border->m_pShape = std::move(shape);
    page.m_frames[0].m_frames.push_back(std::move(border));
    auto table = std::make_unique<TLRecFrame>();
    table->m_body = Body(124);
    // Kind 15 is a table frame; byte 122 again announces content, here a table instead of a line
    // list.
    table->m_body.SetByte(12, 15);
    table->m_body.SetByte(122, 1);
    auto cells = std::make_unique<TLRecTable>();
    cells->m_table = Body(68);
    // Rows are at offset 36 and columns at 40. Their product, 2 x 3 = 6, is the number of cells,
    // so exactly six entries have to be added to m_cells and to m_frames.
    cells->m_table.SetDword(36, 2);
    cells->m_table.SetDword(40, 3);
    for (int i = 0; i < 6; ++i) {
        TLRecTable::Cell cell;
        cell.cell = Body(136);
        // One cell in the middle carries the optional parts: byte 128 announces a formula and the
        // DWORD at 132 counts the attached records, here two. The cells after it show that reading
        // finds its place again.
        if (i == 4) {
            cell.cell.SetByte(128, 1);
            cell.formula = Body(4);
            cell.cell.SetDword(132, 2);
            cell.attach = {Body(12), Body(12)};
        }
        cells->m_cells.push_back(std::move(cell));
        // m_cells and m_frames run in parallel: entry i of each belongs to the same cell, and the
        // stream holds them in turn, a cell and then its frame.
        cells->m_frames.push_back(TextFrame(1));
    }
    table->m_pContent = std::move(cells);
    page.m_frames[0].m_frames.push_back(std::move(table));
    // An image entry with its list.
    auto image = std::make_unique<TLImageEntry>();
    image->m_body = Body(124);
    // The mark at offset 112 makes this an image entry, which writes an image record after its
    // frame. Bit 0x40 of word 264 in that record in turn announces the list.
    image->m_body.SetDword(112, kRecFrameImageMark);
    image->m_image = Body(308);
    image->m_image.SetWord(264, 0x40);
    image->m_pList = std::make_unique<TLRec11040000>();
    image->m_pList->m_items = {{1, 2, 3, 4}};
    page.m_frames[2].m_frames.push_back(std::move(image));

    const Bytes stored = Stored(page);
    const std::vector<DWORD> tags = TagsOf(stored);
    const std::vector<DWORD> lines = {TAG_FRAME, TAG_LINELIST, TAG_LINE};
    // The expected order is the page, the header and footer each followed by its separator, then
    // the three frame lists. It is put together by hand from the parts above, not taken from the
    // stored bytes.
    std::vector<DWORD> expected = {TAG_PAGE, TAG_HEADERFOOTER};
    const std::vector<DWORD> drawObj = {TAG_GRAPATT, TAG_DPEN,   TAG_DBRUSH, TAG_DSHADE,
                                        TAG_DRAWOBJ, TAG_DARROW, TAG_DARROW};
    auto add = [&expected](const std::vector<DWORD>& v) {
        expected.insert(expected.end(), v.begin(), v.end());
    };
    add(drawObj);
    add({TAG_HEADERFOOTER});
    add(drawObj);
    add({TAG_FRAMELIST, TAG_FRAME});
    add(drawObj);
    add({TAG_TEMPLATE, TAG_FRAME, TAG_TABLE});
    for (int i = 0; i < 6; ++i) {
        if (i == 4)
            add({TAG_CELL, TAG_FORMULA, TAG_TABLE_ATTACH, TAG_TABLE_ATTACH});
        else
            add({TAG_CELL});
        add({TAG_FRAME, TAG_LINELIST, TAG_LINE, TAG_CHARNODES});
    }
    add({TAG_FRAMELIST});
    add(lines);
    add({TAG_FRAME, TAG_LINELIST, TAG_LINE, TAG_CHARNODES});
    add({TAG_FRAMELIST, TAG_FRAME, TAG_OLD_IMAGE, TAG_OLD_LIST, TAG_OLD_LIST_ITEM});
    EXPECT_EQ(tags, expected);
    // Reading back has only the stored flags, counts and marks to choose the types of frames and
    // contents by, so equal bytes show that those are enough to rebuild the page.
    EXPECT_EQ(Rewritten<TLRecPage>(stored), stored);
}

TEST(RecModel, DamagedCountsAndDeepGroupsAreRefused) {
    // A line list claiming more lines than the archive holds.
    Bytes many = memarchive::Block(TAG_LINELIST, Bytes{0xFF, 0xFF, 0xFF, 0x0F});
    // The four bytes are a little-endian count of 0x0FFFFFFF, or 268,435,455 lines, with no line
    // after it. It must be refused by an exception, not met with an allocation of that size.
    TLRecLineList lines;
    memarchive::Loader in(many);
    EXPECT_THROW(lines.Serialize(in.ar), CUserException);

    // A table of 65,536 x 65,536 cells.
    Bytes body(68, 0);
    // Byte 38 is the third byte of the row count at 36, and byte 42 of the column count at 40, so
    // each is 0x10000. Their product is 2 to the power of 32, which wraps to 0 in 32 bits and
    // would pass for an empty table.
    body[38] = 1;
    body[42] = 1;
    TLRecTable table;
    memarchive::Loader tin(memarchive::Block(TAG_TABLE, body));
    EXPECT_THROW(table.Serialize(tin.ar), CUserException);

    // Groups nested 40 deep.
    Bytes nested;
    // A frame of kind 1 with content is a group, and its content is another frame list. Each round
    // of the loop adds a list of one frame holding the next list.
    Bytes group(124, 0);
    group[12] = 1;
    group[122] = 1;
    for (int i = 0; i < 40; ++i) {
        nested = memarchive::Concat(nested, memarchive::Block(TAG_FRAMELIST, Bytes{1, 0, 0, 0}));
        nested = memarchive::Concat(nested, memarchive::Block(TAG_FRAME, group));
    }
    // An empty list closes the innermost group, so the stream is complete and its depth alone is
    // left as the reason to refuse it. Reading goes one call deeper for each level, so the depth
    // needs a bound.
    nested = memarchive::Concat(nested, memarchive::Block(TAG_FRAMELIST, Bytes(4, 0)));
    TLRecFrameArray frames;
    memarchive::Loader gin(nested);
    EXPECT_THROW(frames.Serialize(gin.ar), CUserException);
}

TEST(RecModel, MirrorBodyX) {
    TLRecBytes frame = Body(124);
    frame.SetDword(24, 100);
    frame.SetDword(32, 300);  // even width: c = 401
    frame.SetDword(72, 100);
    frame.SetDword(80, 250);
    // Each x becomes c - x, where c is the sum of the frame's edges, plus 1 for an even width: 401
    // - 100 = 301 and 401 - 250 = 151. The two values stay in their own fields, so the first is
    // now the larger.
    EXPECT_EQ(MirrorBodyX(frame, 1), 1);
    EXPECT_EQ(LONG(frame.Dword(72)), 301);
    EXPECT_EQ(LONG(frame.Dword(80)), 151);
    TLRecBytes odd = Body(124);
    odd.SetDword(28, 100);
    odd.SetDword(36, 301);  // odd width: c = 400
    odd.SetDword(76, 100);
    // The same mirroring on the fields four bytes further along. The width 301 - 100 = 201 is odd,
    // so c = 401 - 1 = 400, and 100 becomes 300.
    EXPECT_EQ(MirrorBodyX2(odd, 1), 1);
    EXPECT_EQ(LONG(odd.Dword(76)), 300);
    // The return value tells whether anything was mirrored: a zero second argument or a frame
    // without a body gives 0.
    EXPECT_EQ(MirrorBodyX(frame, 0), 0);
    TLRecBytes none;
    EXPECT_EQ(MirrorBodyX(none, 1), 0);
}

namespace {

// A model of one master page and n body pages with nothing on them.
void EmptyModel(TLRecDocument& doc, int bodyPages) {
    // The zeroed bodies stand for empty tables, their counts being 0. The separators and drawing
    // attributes get real defaults instead, because such holders cannot be stored bare.
    doc.m_props.assign(304, 0);
    doc.m_pagination = Body(8);
    doc.m_typeset.m_bookmarks.m_list = Body(4);
    for (TLRecNoteSettings* note : {&doc.m_typeset.m_footnote, &doc.m_typeset.m_endnote}) {
        note->m_body = Body(20);
        note->m_separator.SetDefaults();
    }
    doc.m_typeset.m_captions = Body(8);
    doc.m_typeset.m_bookBind = Body(4);
    doc.m_fonts = Body(4);
    doc.m_drawAttr.SetDefaults();
    doc.m_talOp.m_body = Body(48);
    doc.m_talOp.m_vectors = Body(4);
    doc.m_tableOp = Body(4);
    // Round 0 makes the master page and the others the body pages, so EmptyModel(doc, 3) leads to
    // the streams MasterPAGE0 and PAGE0 to PAGE2.
    for (int n = 0; n < 1 + bodyPages; ++n) {
        auto page = std::make_unique<TLRecPage>();
        page->m_body = Body(436);
        for (TLRecHeaderFooter* hf : {&page->m_header, &page->m_footer}) {
            hf->m_body = Body(20);
            hf->m_separator.SetDefaults();
        }
        (n == 0 ? doc.m_masterPages : doc.m_bodyPages).m_pages.push_back(std::move(page));
    }
}

// The pixels of one body page drawn at 96 dpi, 100 %.
std::vector<COLORREF> DrawnPage(CTalDoc& doc, int number) {
    TLTalOp* op = doc.m_pTalOp.get();
    // Resolution, zoom and scroll position are fixed here, so two drawings differ only where the
    // documents do and can be compared pixel by pixel.
    op->m_nDpiX = op->m_nDpiY = 96;
    op->m_nZoom = 100;
    op->LayoutPageOrigins(doc.m_pBodyPages.get(), number);
    op->m_ptScroll = {0, 0};
    PaintCanvas c(false, 800, 1100);
    doc.DrawPages(&c.dc);
    std::vector<COLORREF> pixels;
    // Rows first, so pixel (x, y) is at index y * 800 + x, and every result has 880,000 entries.
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 800; ++x) pixels.push_back(c.Pixel(x, y));
    return pixels;
}

// CView leaves OnDraw pure virtual, so the empty override is what lets the template create this
// view. The tests paint through the document instead.
class RecModelView : public CView {
    DECLARE_DYNCREATE(RecModelView)
  public:
    void OnDraw(CDC*) override {}
};
// Supplies the runtime class and the creation function through which the document template builds
// its objects from RUNTIME_CLASS alone.
IMPLEMENT_DYNCREATE(RecModelView, CView)

class RecModelFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RecModelFrame)
};
IMPLEMENT_DYNCREATE(RecModelFrame, CFrameWnd)

// A headless application with the document template, as the program opens files.
class RecModelApp : public ::testing::Test {
  protected:
    RecModelApp() {
        // AddDocTemplate registers the template with app; the fixture keeps the pointer only so
        // that tests can open documents through it.
        tmpl = new TLDocTemplate(2, RUNTIME_CLASS(CTalDoc), RUNTIME_CLASS(RecModelFrame),
                                 RUNTIME_CLASS(RecModelView));
        app.AddDocTemplate(tmpl);
    }

    // Members are built in this order and destroyed in reverse, so the application goes first,
    // while the screen, the scratch directory and the message box recorder still exist.
    ScopedHost screen{640, 480};
    ScratchDir dir;
    MessageBoxRecorder boxes;
    ScopedOverride<BYTE> backup{g_AppEnv.m_byGeneral[ENV_BACKUP], BYTE(0)};
    CWinApp app{u"RecModelTest"};
    TLDocTemplate* tmpl;
};

}  // namespace

TEST(RecModelStorage, StreamsOfAConvertedDocument) {
    ScratchDir dir;
    const std::u16string path = dir.Name("converted.zod");
    {
        // The inner block ends the model's use of the storage: Release closes the file before
        // GetTalFileVersion opens it by its path.
        TLRecDocument doc;
        EmptyModel(doc, 3);
        // Byte 300 of the properties goes with the form record written after them. The form must
        // have its grid computed first: 1 x 1 gives two lines each way, and 4 positions of 4 bytes
        // are the 16 extra bytes checked below.
        doc.m_props[300] = 1;
        doc.m_formInfo = Body(68);
        doc.m_formInfo.SetWord(24, 1);
        doc.m_formInfo.SetWord(26, 1);
        ComputeFormGrid(doc.m_formInfo);
        doc.m_pStorage = CreateConvertStorage(path.c_str());
        ASSERT_NE(doc.m_pStorage, nullptr);
        WriteConvertedStorage(doc);
        // g_pSaveStorage is shared by the whole program while a document is written and must be
        // null again afterwards, on success as well as after a failure.
        EXPECT_EQ(g_pSaveStorage, nullptr);
        // There is no Anchored Frame stream here because m_pAnchored is not set; the failure test
        // below sets it to get that stream.
        EXPECT_EQ(ElementNames(doc.m_pStorage),
                  (std::set<std::u16string>{u"Contents", u"Attribute", u"MasterPAGE0", u"PAGE0", u"PAGE1",
                                            u"PAGE2"}));
        // The first 56 bytes of Contents come before the records and are skipped, as SplitBlocks
        // would otherwise take them for a block.
        const Bytes contents = StreamBytes(doc.m_pStorage, u"Contents");
        const auto blocks = SplitBlocks(Bytes(contents.begin() + 56, contents.end()));
        ASSERT_EQ(blocks.size(), 5u);
        EXPECT_EQ(TagsOf(Bytes(contents.begin() + 56, contents.end())),
                  (std::vector<DWORD>{TAG_DOCPROPERTIES, TAG_FORMINFO, TAG_CONTENT_ITEMS, TAG_PAGEARRAY,
                                      TAG_PAGEARRAY}));
        EXPECT_EQ(blocks[1].extra.size(), 16u);
        // The two page arrays share one tag, so their order tells them apart: the master pages'
        // count of 1 first, then the 3 body pages.
        EXPECT_EQ(memarchive::DwordAt(blocks[3].body, 0), 1u);
        EXPECT_EQ(memarchive::DwordAt(blocks[4].body, 0), 3u);
        EXPECT_EQ(
            TagsOf(StreamBytes(doc.m_pStorage, u"Attribute")),
            (std::vector<DWORD>{
                TAG_PAGINATION,   TAG_BOOKMARKARRAY, TAG_NOTESETTINGS, TAG_GRAPATT,       TAG_DPEN,
                TAG_DBRUSH,       TAG_DSHADE,        TAG_DRAWOBJ,      TAG_DARROW,        TAG_DARROW,
                TAG_NOTESETTINGS, TAG_GRAPATT,       TAG_DPEN,         TAG_DBRUSH,        TAG_DSHADE,
                TAG_DRAWOBJ,      TAG_DARROW,        TAG_DARROW,       TAG_CAPTIONARRAY,  TAG_BOOKBINDARRAY,
                TAG_FONTARRAY,    TAG_PARAATTARRAY,  TAG_TEXTATTARRAY, TAG_STYLEARRAY,    TAG_ATTR_ITEMS,
                TAG_GRAPATT,      TAG_DPEN,          TAG_DBRUSH,       TAG_DSHADE,        TAG_BULLETARRAY,
                TAG_TALOP,        TAG_VECTORARRAY,   TAG_TABLE_OP,     TAG_ATTR_RESERVED, TAG_ATTR_STRINGS,
                TAG_ATTR_END,     TAG_ATTR_END_TAIL}));
        doc.m_pStorage->Release();
    }
    EXPECT_EQ(GetTalFileVersion(path.c_str()), 7);
}

TEST(RecModelStorage, FailuresThrowAndLeaveNoSaveStorage) {
    ScratchDir dir;
    // Streams: Contents, Attribute, MasterPAGE0, PAGE0, Anchored Frame; then the one commit.
    for (int step = 1; step <= 6; ++step) {
        // A new model and a new file for each step, so nothing left by one failure can affect the
        // next.
        TLRecDocument doc;
        EmptyModel(doc, 1);
        // Even an empty anchored list gets its stream. Without it there would be four streams, and
        // step 5 would find nothing to fail on.
        doc.m_pAnchored = std::make_unique<TLRecFrameArray>();
        IStorage* target = CreateConvertStorage(dir.Name("fail" + std::to_string(step) + ".zod").c_str());
        ASSERT_NE(target, nullptr);
        // The wrapper passes calls on to the real storage until the chosen one. Steps 1 to 5 fail
        // at the stream of that number; step 6 lets the streams through and fails at the commit.
        FailingStorage failing(target);
        if (step <= 5)
            failing.m_nFailAt = step;
        else
            failing.m_nFailCommitAt = 1;
        doc.m_pStorage = &failing;
        EXPECT_ANY_THROW(WriteConvertedStorage(doc)) << step;
        EXPECT_EQ(g_pSaveStorage, nullptr);
        // The wrapper lives on the stack and target is the reference this test holds, so target is
        // the one released, not doc.m_pStorage.
        target->Release();
    }
    // A page holder that is missing cannot be written.
    TLRecDocument doc;
    EmptyModel(doc, 1);
    doc.m_bodyPages.m_pages.push_back(nullptr);
    doc.m_pStorage = CreateConvertStorage(dir.Name("missing.zod").c_str());
    EXPECT_THROW(WriteConvertedStorage(doc), CUserException);
    doc.m_pStorage->Release();
}

// A document the editor saved, read into the model and written as a converted file: every stream
// but the image stack the same bytes, and the template opens it like the original.
TEST_F(RecModelApp, EditorDocumentThroughTheModelOpensAgain) {
    // A null path means File New. The template keeps reusing one document object, which is why
    // later calls are compared with doc.
    CTalDoc* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    {
        TextPages pages(*doc);
        TLPage* first = pages.AddPage();
        pages.AddBody(first, {"ab\n", "cd\n"});
        pages.AddAnchored(first->GetFirstLine(), 1, {"xy\n"});
        TLPage* second = pages.AddPage();
        pages.AddBody(second, {"ef\n"});
        TLFrame* table = MakeTableFrame(2, 3);
        second->AddObjectFrame(table);
        table->SetPage(second, SETPAGE_CELLS);
        TLPointArray box;
        box.Add(POINT{2000, 6000});
        box.Add(POINT{4000, 7000});
        TLFrame* rect = doc->m_pTalOp->CreateRectangleFrame(second, box, nullptr, FALSE);
        ASSERT_NE(rect, nullptr);
        second->AddObjectFrame(rect);
        TLPointArray tbox;
        tbox.Add(POINT{2000, 8000});
        tbox.Add(POINT{5000, 9500});
        TLFrame* border = doc->m_pTalOp->CreateTemplateFrame(second, tbox, nullptr, 0);
        ASSERT_NE(border, nullptr);
        second->AddObjectFrame(border);
        doc->m_pTypesetInfo->m_pBookmarks->AddBookmark(u"책갈피", nullptr, nullptr);
    }
    const std::u16string saved = dir.Name("saved.zod");
    ASSERT_TRUE(doc->OnSaveDocument(saved.c_str()));
    // File New lets the file go.
    ASSERT_EQ(tmpl->OpenDocumentFile(nullptr), doc);

    IStorage* source = nullptr;
    ASSERT_EQ(S_OK,
              StgOpenStorage(saved.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &source));
    const std::u16string converted = dir.Name("converted.zod");
    {
        TLRecDocument model;
        // The model takes in what it needs from source here; the streams of both storages are
        // compared further on, so source stays open until after that.
        ReadRecModel(source, model);
        model.m_pStorage = CreateConvertStorage(converted.c_str());
        ASSERT_NE(model.m_pStorage, nullptr);
        WriteConvertedStorage(model);
        // The image stack is the one stream the converted file does without, so its name is
        // dropped before both sets of names and then each stream's bytes are compared.
        std::set<std::u16string> names = ElementNames(source);
        names.erase(u"Image Stack");
        EXPECT_EQ(ElementNames(model.m_pStorage), names);
        for (const std::u16string& name : names)
            EXPECT_EQ(StreamBytes(model.m_pStorage, name.c_str()), StreamBytes(source, name.c_str()))
                << std::string(name.begin(), name.end());
        model.m_pStorage->Release();
    }
    // Both storages are released before the template opens the two files by path.
    source->Release();

    // The saved document's second page as the editor draws it.
    ASSERT_EQ(tmpl->OpenDocumentFile(saved.c_str()), doc);
    // Page 2 is the one with the table, the rectangle and the template. It is drawn before the
    // converted file replaces the saved one in the same document object.
    const std::vector<COLORREF> before = DrawnPage(*doc, 2);
    ASSERT_EQ(tmpl->OpenDocumentFile(converted.c_str()), doc);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The rectangle's pen, the template's border and the table's grid, pixel for pixel.
    const std::vector<COLORREF> after = DrawnPage(*doc, 2);
    EXPECT_TRUE(after == before);
    // Two blank pages would be equal as well; requiring over 1000 pixels that are not white shows
    // that the objects were really drawn.
    EXPECT_GT(std::count_if(after.begin(), after.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }),
              1000);
    ASSERT_EQ(doc->GetBodyPageCount(), 2);
    EXPECT_EQ(LineText(doc->m_pBodyPages->GetPage(2)->GetFirstLine()), "ef\n");
    int kinds[32] = {};
    TLFrameList* objects = doc->m_pBodyPages->GetPage(2)->m_pObjectFrames;
    // The mask keeps the index inside the 32 counters whatever kind a frame has, so a wrong kind
    // shows as a wrong count instead of a write outside the array.
    for (TLFrame* frame = objects->GetFirst(); frame; frame = objects->GetNext(frame))
        ++kinds[frame->m_nKind & 31];
    EXPECT_EQ(kinds[FRAME_TABLE], 1);
    EXPECT_EQ(kinds[FRAME_TEXTBOX], 1);
    EXPECT_EQ(kinds[FRAME_ROUNDRECT], 1);
    ASSERT_EQ(doc->m_pTypesetInfo->m_pBookmarks->GetSize(), 1);
    EXPECT_EQ(std::u16string(doc->m_pTypesetInfo->m_pBookmarks->GetBookmark(0)->m_strName), u"책갈피");
    doc->OnCloseDocument();
}

// Frames an older release marked: an image entry with its list and a frame with text-art settings
// open as plain frames, without a word.
TEST_F(RecModelApp, ImageEntriesAndTextArtSettingsOpenAsPlainFrames) {
    // The tables of a new document, as the editor saves them.
    CTalDoc* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    const std::u16string saved = dir.Name("new.zod");
    ASSERT_TRUE(doc->OnSaveDocument(saved.c_str()));
    // As in the test above, a new document makes the program let go of the saved file before it is
    // opened as a storage.
    ASSERT_EQ(tmpl->OpenDocumentFile(nullptr), doc);
    const std::u16string path = dir.Name("marked.zod");
    {
        TLRecDocument model;
        IStorage* source = nullptr;
        ASSERT_EQ(S_OK, StgOpenStorage(saved.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                       &source));
        ReadRecModel(source, model);
        source->Release();
        ASSERT_EQ(model.m_bodyPages.m_pages.size(), 1u);
        TLRecPage& page = *model.m_bodyPages.m_pages[0];
        auto image = std::make_unique<TLImageEntry>();
        image->m_body = Body(124);
        // A smallest usable frame: its kind at byte 12, its number at offset 4, and a rectangle at
        // offset 24 whose right and bottom edges, 8 and 12 bytes in, are 1000.
        image->m_body.SetByte(12, 11);
        image->m_body.SetDword(4, 1);
        image->m_body.SetDword(24 + 8, 1000);
        image->m_body.SetDword(24 + 12, 1000);
        image->m_body.SetDword(112, kRecFrameImageMark);
        image->m_image = Body(308);
        image->m_image.SetWord(264, 0x40);
        image->m_pList = std::make_unique<TLRec11040000>();
        image->m_pList->m_items = {{1, 0, 0, 0}, {2, 0, 0, 0}};
        page.m_frames[0].m_frames.push_back(std::move(image));
        auto art = TextFrame(2);
        // The second frame gets its own number, 2, since the image entry on the same page already
        // has 1.
        art->m_body.SetDword(4, 2);
        // Byte 121 announces the text-art record, and word 40 of that record is the length of the
        // text after it, so it must equal the 3 bytes put in extra.
        art->m_body.SetByte(121, 1);
        art->m_textArt = Body(48);
        art->m_textArt.SetWord(40, 3);
        art->m_textArt.extra = {'a', 'b', 'c'};
        page.m_frames[0].m_frames.push_back(std::move(art));
        model.m_pStorage = CreateConvertStorage(path.c_str());
        ASSERT_NE(model.m_pStorage, nullptr);
        WriteConvertedStorage(model);
        model.m_pStorage->Release();
    }
    ASSERT_EQ(tmpl->OpenDocumentFile(path.c_str()), doc);
    // A message box while opening counts as a failure, and its text is put into the test's report.
    for (const auto& b : boxes.Boxes()) ADD_FAILURE() << Utf16ToUtf8(b.text);
    TLFrameList* objects = doc->m_pBodyPages->GetPage(1)->m_pObjectFrames;
    ASSERT_EQ(objects->GetCount(), 2);
    // The mark was stored in the file, so finding its bits clear shows that opening took them off.
    // The second frame keeps kind 2, the text kind that TextFrame gave it.
    EXPECT_EQ(objects->GetFirst()->m_dwFlags & kRecFrameImageMark, 0u);
    EXPECT_EQ(objects->GetNext(objects->GetFirst())->m_nKind, 2);
    doc->OnCloseDocument();
}
