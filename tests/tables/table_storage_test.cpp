/*
 * Checks the binary form of tables by writing parts, cells and the table engine to byte arrays,
 * comparing bytes at fixed offsets and reading them back. Each record is a 12-byte header with the
 * tag at 0 and the body length at 4, then the body, then one sum byte. A cell's record is followed
 * by its formula, its anchored-frame entries and its text frame, in that order. The damage tests
 * build a stored sample, find a record by walking the lengths, change a field and repair the sum,
 * so that the load gets as far as judging the value. Page tests also need a storage shared by the
 * writing and the reading document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/lzw_bytes.h"
#include "common/mem_archive.h"
#include "common/table_frame.h"
#include "model/records/record_block.h"
#include "platform/afx/exceptions.h"
#include "platform/ole/storage.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "tables/table_attach.h"
#include "tables/table_op.h"

using namespace memarchive;

namespace {

// These tags are spelled out as numbers so that the tests pin the stored values themselves.
const DWORD kCellTag = 0x11011901;
const DWORD kFormulaTag = 0x11011902;

// Writes four bytes, lowest first, so -2 becomes FE FF FF FF. The buffer must already reach to off
// + 4, as nothing is appended.
void PutLongAt(Bytes& b, size_t off, LONG v) {
    for (int i = 0; i < 4; ++i) b[off + i] = BYTE(DWORD(v) >> (8 * i));
}

// A 3 x 4 part with the area (0,1)-(1,3) merged, a formula in cell (2,0) and a frame on the page
// anchored to cell (2,3).
struct SampleTable {
    // The cells are 1000 wide and 500 high from (1000, 2000), so the grid ends at (5000, 3500).
    // The expected numbers in the tests below follow from this.
    SampleTable() {
        TLTable* t = TableOf(frame);
        MergeArea(t, 0, 1, 1, 3);
        TLCell* formulaCell = t->GetCell(2, 0);
        // The buffer holds two strings of 256 units each, the formula and then its result. calloc
        // zeroes it, which ends both strings, because the copies below bring no terminator: 11
        // units for the formula, 2 for the result.
        formulaCell->m_pFormula = static_cast<WCHAR*>(calloc(FORMULA_UNITS, sizeof(WCHAR)));
        std::memcpy(formulaCell->m_pFormula, u"=SUM(A1:A2)", 11 * sizeof(WCHAR));
        std::memcpy(formulaCell->m_pFormula + 256, u"42", 2 * sizeof(WCHAR));
        formulaCell->m_bHasFormula = 1;
        t->GetCell(1, 0)->m_nMinHeight = 900;
        // Colour, style, width and cap, the same order as in a border line.
        t->GetCell(1, 0)->m_Diagonal = {0xFF, 1, 3, 2};
        t->GetCell(1, 0)->m_nDiagonalKind = 3;
        t->GetCell(0, 0)->m_bLocked = 1;
        t->m_bLocked = 1;
        t->m_nTitleRows = 1;
        // Comes after the other changes so that the bounds written with the part belong to the
        // finished table.
        t->UpdateBounds();
    }
    // A frame on the page whose corner lies in cell (2,3), anchored to it.
    TLFrame* AttachBox(TLPage* page) {
        // The box must be on the page's frame list and lie in the cell, or storing the cell drops
        // its entry. Cell (2,3) covers x 4000 to 5000 and y 3000 to 3500, and the box's corner is
        // at (4100, 3100).
        TLFrame* box = new TLFrame(FRAME_RECTANGLE);
        box->m_nId = 555;
        box->m_rect = {4100, 3100, 4500, 3400};
        page->m_pObjectFrames->AddTail(box);
        TLCell* cell = TableOf(frame)->GetCell(2, 3);
        cell->m_pAttach = TLTableAttachList::Create();
        TLTableAttach* node = new TLTableAttach;
        node->m_nFrameId = 555;
        node->m_nOffsetX = 10;
        node->m_nOffsetY = 20;
        cell->m_pAttach->AddTail(node);
        // The count is kept beside the list, so it has to be set by hand after the node is added.
        cell->m_nAttachCount = 1;
        return box;
    }
    // The initializer runs before the constructor's body, which can therefore use the frame
    // although it is declared last. There is no destructor: each test gives the frame to a
    // unique_ptr or adds it to a page.
    TLFrame* frame = MakeTableFrame(3, 4);
};

// The first table is the expected one and sets the range of the loops. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectSameTable(TLTable* a, TLTable* b) {
    EXPECT_EQ(std::u16string(a->m_szName), std::u16string(b->m_szName));
    EXPECT_EQ(a->m_nLinkId, b->m_nLinkId);
    EXPECT_EQ(a->m_nRows, b->m_nRows);
    EXPECT_EQ(a->m_nCols, b->m_nCols);
    EXPECT_EQ(a->m_bLocked, b->m_bLocked);
    EXPECT_EQ(a->m_nTitleRows, b->m_nTitleRows);
    for (int r = 0; r < a->m_nRows; ++r) {
        for (int c = 0; c < a->m_nCols; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const TLCell* x = a->GetCell(r, c);
            const TLCell* y = b->GetCell(r, c);
            // Ends the comparison if the second table is smaller, before the null cell is used.
            ASSERT_NE(y, nullptr);
            EXPECT_EQ(x->m_nMergeState, y->m_nMergeState);
            EXPECT_EQ(x->m_nMergeTop, y->m_nMergeTop);
            EXPECT_EQ(x->m_nMergeLeft, y->m_nMergeLeft);
            EXPECT_EQ(x->m_nMergeBottom, y->m_nMergeBottom);
            EXPECT_EQ(x->m_nMergeRight, y->m_nMergeRight);
            EXPECT_EQ(x->m_nHeight, y->m_nHeight);
            EXPECT_EQ(x->m_nMinHeight, y->m_nMinHeight);
            EXPECT_EQ(x->m_bLocked, y->m_bLocked);
            EXPECT_EQ(x->m_nDiagonalKind, y->m_nDiagonalKind);
            EXPECT_EQ(x->m_Diagonal.m_crColor, y->m_Diagonal.m_crColor);
            EXPECT_EQ(x->m_Border[CELL_BOTTOM].m_nWidth, y->m_Border[CELL_BOTTOM].m_nWidth);
            EXPECT_EQ(x->m_bHasFormula, y->m_bHasFormula);
            EXPECT_EQ(x->m_nAttachCount, y->m_nAttachCount);
            ASSERT_NE(y->m_pFrame, nullptr);
            EXPECT_EQ(y->m_pFrame->m_nKind, FRAME_CELL);
            // The owner and row pointers are not compared with the first table's. They must point
            // into the second table, so loading has to set them anew.
            EXPECT_EQ(y->m_pFrame->m_pOwnerCell, y);
            EXPECT_EQ(y->m_pRow, b->GetRow(r));
            EXPECT_EQ(LineText(y->m_pFrame->GetFirstLine()), LineText(x->m_pFrame->GetFirstLine()));
        }
    }
}

}  // namespace

TEST(TableStorage, RecordsAtTheirOffsets) {
    SampleTable s;
    std::unique_ptr<TLFrame> frame(s.frame);
    TLTable* t = TableOf(frame.get());
    Bytes out = Store([&](CArchive& ar) { t->Serialize(ar); });
    ASSERT_EQ(DwordAt(out, 0), DWORD(TAG_TABLE));
    // 32 bytes of name, then nine 4-byte values: 32 + 36 = 68.
    ASSERT_EQ(DwordAt(out, 4), 68u);
    const size_t body = 12;
    EXPECT_EQ(out[body], 't');
    // The name is stored in 2-byte units, so byte 10 is the low byte of the sixth character.
    EXPECT_EQ(out[body + 10], '7');
    EXPECT_EQ(DwordAt(out, body + 32), 7u);
    EXPECT_EQ(DwordAt(out, body + 36), 3u);
    EXPECT_EQ(DwordAt(out, body + 40), 4u);
    // The stored bounds lie 240 outside the cells: the left edge is 1000 - 240 = 760 and the
    // bottom is 3500 + 240 = 3740.
    EXPECT_EQ(LONG(DwordAt(out, body + 44)), 1000 - 240);
    EXPECT_EQ(DwordAt(out, body + 56), DWORD(3500 + 240));
    EXPECT_EQ(DwordAt(out, body + 60), 1u);
    EXPECT_EQ(DwordAt(out, body + 64), 1u);

    // The first cell follows the part's record, then its text frame.
    const size_t cell = 12 + 68 + 1;
    // The part's record takes 12 + 68 + 1 = 81 bytes, so the first cell starts at 81.
    ASSERT_EQ(DwordAt(out, cell), kCellTag);
    ASSERT_EQ(DwordAt(out, cell + 4), 136u);
    const size_t cb = cell + 12;
    // The vertical position comes before the horizontal one, then width and height.
    EXPECT_EQ(DwordAt(out, cb + 0), 2000u);
    EXPECT_EQ(DwordAt(out, cb + 4), 1000u);
    EXPECT_EQ(DwordAt(out, cb + 8), 1000u);
    EXPECT_EQ(DwordAt(out, cb + 12), 500u);
    EXPECT_EQ(DwordAt(out, cb + 40), 0x010203u);  // left border colour, style, width, cap
    EXPECT_EQ(DwordAt(out, cb + 48), 2u);
    EXPECT_EQ(DwordAt(out, cb + 52), 1u);
    // The lock flag follows the four border lines of 16 bytes each: 40 + 4 * 16 = 104. The merge
    // state is next, at 108.
    EXPECT_EQ(DwordAt(out, cb + 104), 1u);
    EXPECT_EQ(DwordAt(out, cb + 108), 0u);
    EXPECT_EQ(DwordAt(out, cell + 12 + 136 + 1), DWORD(TAG_FRAME));

    // Cell (1,0): minimum height and diagonal; cell (0,1): the merge owner.
    TLCell* diag = t->GetCell(1, 0);
    // A cell stored by itself starts at byte 0, so its fields are at 12 plus their offset in the
    // body.
    Bytes one = Store([&](CArchive& ar) { diag->Serialize(ar); });
    EXPECT_EQ(DwordAt(one, 12 + 16), 900u);
    EXPECT_EQ(DwordAt(one, 12 + 20), 0xFFu);
    EXPECT_EQ(DwordAt(one, 12 + 36), 3u);
    Bytes owner = Store([&](CArchive& ar) { t->GetCell(0, 1)->Serialize(ar); });
    EXPECT_EQ(DwordAt(owner, 12 + 108), DWORD(MERGE_OWNER));
    // The owner stores how many further rows and columns it spans: from (0,1) to (1,3) that is 1
    // and 2.
    EXPECT_EQ(DwordAt(owner, 12 + 120), 1u);
    EXPECT_EQ(DwordAt(owner, 12 + 124), 2u);
    Bytes covered = Store([&](CArchive& ar) { t->GetCell(1, 3)->Serialize(ar); });
    EXPECT_EQ(DwordAt(covered, 12 + 108), DWORD(MERGE_COVERED));
    // A covered cell stores the way back to its owner as negative steps: from (1,3) one row up and
    // two columns left gives (0,1).
    EXPECT_EQ(LONG(DwordAt(covered, 12 + 112)), -1);
    EXPECT_EQ(LONG(DwordAt(covered, 12 + 116)), -2);

    // A formula record of 1024 bytes follows its cell.
    Bytes formula = Store([&](CArchive& ar) { t->GetCell(2, 0)->Serialize(ar); });
    // This flag tells the reader to expect a formula record right after the cell's.
    EXPECT_EQ(DwordAt(formula, 12 + 128), 1u);
    const size_t f = 12 + 136 + 1;
    ASSERT_EQ(DwordAt(formula, f), kFormulaTag);
    ASSERT_EQ(DwordAt(formula, f + 4), 1024u);
    EXPECT_EQ(formula[f + 12], '=');
    // The result starts at unit 256, which is byte 512 of the body.
    EXPECT_EQ(formula[f + 12 + 512], '4');
    // Nothing follows the formula: the text frame is written by the part, not by the cell.
    EXPECT_EQ(formula.size(), f + 12 + 1024 + 1);
}

TEST(TableStorage, MergedTableRoundTripsThroughAFrameAndAPageStream) {
    IStorage* storage = nullptr;
    ASSERT_EQ(
        StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE,
                         0, &storage),
        S_OK);
    CTalDoc doc;
    doc.SetStorage(storage);
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    SampleTable s;
    // The table goes on the page before the box does, because the load below expects it as the
    // page's first object frame.
    page->AddObjectFrame(s.frame);
    s.frame->SetPage(page, SETPAGE_CELLS);
    s.AttachBox(page);
    // SETPAGE_CELLS carries the page on to the frames inside the cells.
    EXPECT_EQ(TableOf(s.frame)->GetCell(2, 3)->m_pFrame->m_pPage, page);

    // The pages' own data goes to streams in the storage, and the returned bytes hold the rest.
    // The second document therefore needs both these bytes and the same storage.
    Bytes contents = Store([&](CArchive& ar) { doc.m_pBodyPages->Serialize(ar); });
    CTalDoc other;
    other.SetStorage(storage);
    // Set up before the load so that a message raised while reading is recorded and can be checked
    // below.
    MessageBoxRecorder rec;
    {
        Loader in(contents);
        in.ar.m_pDocument = &other;
        other.m_pBodyPages->Serialize(in.ar);
    }
    EXPECT_TRUE(rec.Boxes().empty());
    TLPage* back = other.m_pBodyPages->GetPage(1);
    ASSERT_NE(back, nullptr);
    TLFrame* frame = back->GetFirstObjectFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->m_nKind, FRAME_TABLE);
    TLTable* t = TableOf(frame);
    EXPECT_EQ(t->m_pFrame, frame);
    ExpectSameTable(TableOf(s.frame), t);
    EXPECT_EQ(std::u16string(t->GetCell(2, 0)->m_pFormula), u"=SUM(A1:A2)");
    EXPECT_EQ(std::u16string(t->GetCell(2, 0)->m_pFormula + 256), u"42");
    const TLTableAttach* attached = t->GetCell(2, 3)->m_pAttach->GetFirst();
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->m_nFrameId, 555);
    EXPECT_EQ(attached->m_nOffsetY, 20);
    // A covered cell keeps its own text frame, and that frame must be given the loaded page too.
    EXPECT_EQ(t->GetCell(1, 1)->m_pFrame->m_pPage, back);
    EXPECT_EQ(frame->GetTableLinkId(), 7u);

    // Written again, the loaded document gives the same bytes, page streams included.
    Bytes again = Store([&](CArchive& ar) { other.m_pBodyPages->Serialize(ar); });
    EXPECT_EQ(again, contents);
    // Comparing the two frames' bytes also covers fields that ExpectSameTable leaves out.
    Bytes frameOnce = Store([&](CArchive& ar) { s.frame->Serialize(ar); });
    Bytes frameTwice = Store([&](CArchive& ar) { frame->Serialize(ar); });
    EXPECT_EQ(frameOnce, frameTwice);
    storage->Release();
}

TEST(TableStorage, EmptyPartAndShortCellRecord) {
    TLTable empty;
    empty.SetName(u"a name longer than the field");
    // A row list without rows. Zero rows with zero columns is a valid part, unlike rows without
    // columns, which the damage test expects to be refused.
    empty.m_pRows = TLTableRow::Create(&empty);
    Bytes out = Store([&](CArchive& ar) { empty.Serialize(ar); });
    // Only the part's record, 81 bytes, and no cells.
    EXPECT_EQ(out.size(), 12u + 68 + 1);
    TLTable back;
    Loader in(out);
    back.Serialize(in.ar);
    // The field has 16 units and the last is kept for the terminator, so 15 characters remain.
    EXPECT_EQ(std::u16string(back.m_szName), u"a name longer t");
    ASSERT_NE(back.m_pRows, nullptr);
    EXPECT_EQ(back.GetRow(0), nullptr);

    // A cell body that ends after 132 bytes has no anchored-frame entries.
    Bytes body(132, 0);
    // Offset 8 is the width. The count of anchored frames would be at 132, exactly where this body
    // ends, so it reads as 0 and no list is made.
    PutLongAt(body, 8, 700);
    TLCell cell;
    Loader cellIn(Block(kCellTag, body));
    cell.Serialize(cellIn.ar);
    EXPECT_EQ(cell.m_nWidth, 700);
    EXPECT_EQ(cell.m_nAttachCount, 0);
    EXPECT_EQ(cell.m_pAttach, nullptr);
}

// A diagonal kind the program does not know is kept as stored, and draws no line.
TEST(TableStorage, AnUnknownDiagonalKindIsKeptAndDrawsNothing) {
    struct Case {
        LONG kind;
        DWORD drawn;
    };
    // Kinds 1 and 3 are drawn as they are, while 4 and 5 give 0.
    for (const Case& c : {Case{5, 0}, Case{4, 0}, Case{3, 3}, Case{1, 1}}) {
        Bytes body(136, 0);
        PutLongAt(body, 36, c.kind);
        const Bytes stored = Block(kCellTag, body);
        TLCell cell;
        Loader in(stored);
        cell.Serialize(in.ar);
        EXPECT_EQ(cell.m_nDiagonalKind, DWORD(c.kind));
        EXPECT_EQ(cell.GetDrawnDiagonalKind(), c.drawn) << c.kind;
        // Storing must give back the same bytes, so the unknown kind may be masked for drawing but
        // never in the field itself.
        EXPECT_EQ(Store([&](CArchive& ar) { cell.Serialize(ar); }), stored) << c.kind;
    }
}

TEST(TableStorage, StoringDropsEntriesOfFramesGoneOrMoved) {
    CTalDoc doc;
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    SampleTable s;
    page->AddObjectFrame(s.frame);
    s.frame->SetPage(page, SETPAGE_CELLS);
    TLFrame* box = s.AttachBox(page);
    TLCell* cell = TableOf(s.frame)->GetCell(2, 3);
    // Entry 556 names a frame that does not exist. Entry 557 gets a frame below, but one lying far
    // from the cell.
    for (int id : {556, 557}) {
        TLTableAttach* node = new TLTableAttach;
        node->m_nFrameId = id;
        cell->m_pAttach->AddTail(node);
    }
    TLFrame* moved = new TLFrame(FRAME_RECTANGLE);
    moved->m_nId = 557;
    moved->m_rect = {100, 100, 200, 200};  // outside the cell
    // Being on the page, this frame can be found, so its entry is dropped for its position alone.
    page->m_pObjectFrames->AddTail(moved);
    (void)box;

    Bytes out = Store([&](CArchive& ar) { cell->Serialize(ar); });
    EXPECT_EQ(DwordAt(out, 12 + 132), 1u);
    // Storing also changes the cell in memory: the list goes from three entries to one, in step
    // with the count written.
    EXPECT_EQ(cell->m_nAttachCount, 1);
    EXPECT_EQ(cell->m_pAttach->GetCount(), 1);
    // 149 bytes of cell record and 25 for the one entry, whose body is 12 bytes: 174 in all.
    EXPECT_EQ(out.size(), (12u + 136 + 1) + (12 + 12 + 1));
}

TEST(TableStorage, StoredSizeEstimate) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(2, 3));
    TLTable* t = TableOf(frame.get());
    DWORD cells = 0;
    // GetNextCell goes on from the end of a row to the next one and returns null after the last
    // cell.
    for (TLCell* cell = t->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell))
        cells += cell->m_pFrame->GetStoredSize();
    // This is an estimate and not the byte count: the part's record and six plain cell records
    // would take 81 + 6 * 149 = 975 bytes without the frames.
    EXPECT_EQ(t->GetStoredSize(), 1052 + cells);
    EXPECT_EQ(frame->GetStoredSize(), 148 + 1052 + cells);
}

TEST(TableStorage, EngineKeepsOnlyItsCounter) {
    TLTableOP op;
    op.m_nNameCounter = 12;
    op.m_nTableId = 3;
    Bytes out = Store([&](CArchive& ar) { op.Serialize(ar); });
    // The body is the counter alone, four bytes. The table id is left out and is -1 in the engine
    // that reads it.
    EXPECT_EQ(out, Block(TAG_TABLE_OP, {12, 0, 0, 0}));
    TLTableOP back;
    Loader in(out);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nNameCounter, 12);
    EXPECT_EQ(back.m_nTableId, -1);

    Bytes bad = out;
    // The last byte is the sum, so flipping one of its bits makes the record fail its check while
    // the body stays intact.
    bad.back() ^= 1;
    EXPECT_EQ(RefusalText(back, bad), u"도표 정보를 읽는 중 오류가 발생하였습니다.");
}

namespace {

// The stored sample part with one change made to its bytes.
Bytes StoredSample() {
    // No page and no box here, so no cell has anchored-frame entries; CellOffset relies on that.
    SampleTable s;
    std::unique_ptr<TLFrame> frame(s.frame);
    return Store([&](CArchive& ar) { TableOf(frame.get())->Serialize(ar); });
}

// Rewrites the fixed part of the block at off and its sum.
void Patch(Bytes& b, size_t off, size_t field, LONG value) {
    // The sum is the low byte of all body bytes added up, without the header: bytes adding up to
    // 300 give 44. Without the new sum a load would stop at the check and never judge the changed
    // value. Writing a field's present value just renews the sum after other edits.
    PutLongAt(b, off + 12 + field, value);
    const DWORD body = DwordAt(b, off + 4);
    unsigned sum = 0;
    for (size_t i = 0; i < body; ++i) sum += b[off + 12 + i];
    b[off + 12 + body] = BYTE(sum);
}

// Where the block of cell (r, c) starts in the stored sample (no attachments).
size_t CellOffset(const Bytes& b, int r, int c) {
    // Starts behind the part's record and steps over r * 4 + c cells, the 4 being the sample's
    // columns; cell (1,1) is reached after five. It trusts the lengths and flags it meets, so
    // offsets must be taken before those are damaged.
    size_t off = 12 + 68 + 1;
    for (int i = 0; i < r * 4 + c; ++i) {
        // Read before the offset moves on, since the flag belongs to the cell being passed.
        const BOOL formula = DwordAt(b, off + 12 + 128) != 0;
        off += 12 + DwordAt(b, off + 4) + 1;
        if (formula) off += 12 + 1024 + 1;
        off += 12 + DwordAt(b, off + 4) + 1;  // the frame record
        // The cell's line list follows its frame record: skip the blocks up to the next cell.
        while (DwordAt(b, off) != kCellTag) off += 12 + DwordAt(b, off + 4) + 1;
    }
    return off;
}

// Returns the part even when reading threw, holding whatever was read until then. The caller's
// recorder must exist before the call to catch the messages.
std::unique_ptr<TLTable> Load(const Bytes& bytes, MessageBoxRecorder& rec, bool* threw) {
    auto t = std::make_unique<TLTable>();
    Loader in(bytes);
    *threw = false;
    try {
        t->Serialize(in.ar);
    } catch (CUserException&) {
        *threw = true;
    }
    (void)rec;
    return t;
}

}  // namespace

TEST(TableStorage, DamagedPartsFailWithTheirMessages) {
    const Bytes good = StoredSample();
    struct Case {
        const char* what;
        // The offset is a function because cells have to be looked up in the bytes, while the
        // part's own record is at 0.
        size_t (*offset)(const Bytes&);
        size_t field;
        LONG value;
        const char16_t* message;
    };
    // Fields 36 and 40 are the part's rows and columns; 108, 128 and 132 are a cell's merge state,
    // formula flag and entry count. A count of 0x10000000 is refused as a value, whereas a count
    // of 1 is plausible and fails only when the next record turns out to be the text frame.
    const Case cases[] = {
        {"huge row count", [](const Bytes&) { return size_t(0); }, 36, 0x7FFFFFFF,
         u"도표 정보를 읽는 중 오류가 발생하였습니다."},
        {"huge grid", [](const Bytes&) { return size_t(0); }, 40, 100000,
         u"도표 정보를 읽는 중 오류가 발생하였습니다."},
        {"negative columns", [](const Bytes&) { return size_t(0); }, 40, -1,
         u"도표 정보를 읽는 중 오류가 발생하였습니다."},
        {"rows without columns", [](const Bytes&) { return size_t(0); }, 40, 0,
         u"도표 정보를 읽는 중 오류가 발생하였습니다."},
        {"merge state", [](const Bytes& b) { return CellOffset(b, 1, 1); }, 108, 7,
         u"셀 정보를 읽는 중 오류가 발생하였습니다."},
        {"huge attachment count", [](const Bytes& b) { return CellOffset(b, 0, 2); }, 132, 0x10000000,
         u"셀 정보를 읽는 중 오류가 발생하였습니다."},
        // Another record where one was expected is an unusable header: no message of its own.
        {"attachments that are not there", [](const Bytes& b) { return CellOffset(b, 0, 2); }, 132, 1,
         nullptr},
        {"formula that is not there", [](const Bytes& b) { return CellOffset(b, 0, 0); }, 128, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        // The offset is worked out before Patch changes a byte, so the walk still sees sound
        // records.
        Patch(bad, c.offset(bad), c.field, c.value);
        MessageBoxRecorder rec;
        bool threw = false;
        auto t = Load(bad, rec, &threw);
        EXPECT_TRUE(threw);
        // An ASSERT, because the text of box 0 is read next.
        ASSERT_EQ(rec.Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(rec.Boxes()[0].text, c.message);
        }
    }
    // Formula and anchored-frame records that are there but damaged tell their own messages.
    {
        Bytes bad = good;
        const size_t f = CellOffset(bad, 2, 0) + 12 + 136 + 1;
        ASSERT_EQ(DwordAt(bad, f), kFormulaTag);
        // Byte 1024 after the header is the formula record's sum.
        bad[f + 12 + 1024] ^= 1;
        MessageBoxRecorder rec;
        bool threw = false;
        auto t = Load(bad, rec, &threw);
        EXPECT_TRUE(threw);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, u"계산식을 읽는 중 오류가 발생하였습니다.");
    }
    {
        Bytes bad = good;
        const size_t cell = CellOffset(bad, 0, 2);
        // The count must announce one entry, or the reader would take the inserted record for the
        // cell's text frame.
        Patch(bad, cell, 132, 1);
        Bytes entry = Block(TAG_TABLE_ATTACH, Bytes(12, 1));
        entry.back() ^= 1;
        // The entry goes directly behind the cell's 149 bytes, ahead of the text frame. Cell (0,2)
        // has no formula that would have to come first.
        bad.insert(bad.begin() + long(cell + 12 + 136 + 1), entry.begin(), entry.end());
        MessageBoxRecorder rec;
        bool threw = false;
        auto t = Load(bad, rec, &threw);
        EXPECT_TRUE(threw);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, u"FrameAttach를 읽는 중 오류가 발생하였습니다.");
    }
    // Cut inside its own records, the part fails cleanly (a cut inside a cell's text is the frame's
    // to handle).
    for (size_t cut : {size_t(40), size_t(200), CellOffset(good, 1, 1) + 50, CellOffset(good, 2, 3) + 5}) {
        // The cuts fall in the part's record (40 of 81 bytes), in the first cell's (81 to 230), in
        // the body of cell (1,1) and in the header of cell (2,3). Only the exception is checked,
        // not the messages.
        SCOPED_TRACE(cut);
        MessageBoxRecorder rec;
        bool threw = false;
        auto t = Load(Bytes(good.begin(), good.begin() + long(cut)), rec, &threw);
        EXPECT_TRUE(threw);
    }
}

TEST(TableStorage, CellFramesMustHoldText) {
    // A cell whose frame claims to be a table would nest tables without end.
    Bytes bad = StoredSample();
    const size_t frameAt = CellOffset(bad, 0, 0) + 12 + 136 + 1;
    ASSERT_EQ(DwordAt(bad, frameAt), DWORD(TAG_FRAME));
    // Byte 12 of the frame's body holds its kind.
    bad[frameAt + 12 + 12] = FRAME_TABLE;
    // Puts the first field back unchanged to renew the sum, so that the kind is what gets refused.
    // The message is the cell's and not the frame's.
    Patch(bad, frameAt, 0, LONG(DwordAt(bad, frameAt + 12)));
    MessageBoxRecorder rec;
    bool threw = false;
    auto t = Load(bad, rec, &threw);
    EXPECT_TRUE(threw);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, u"셀 정보를 읽는 중 오류가 발생하였습니다.");
}

TEST(TableStorage, NamesAndFormulasEndWithinTheirFields) {
    Bytes b = StoredSample();
    // Name without NUL.
    for (size_t i = 0; i < 16; ++i) PutLongAt(b, 12 + 2 * i, 0), b[12 + 2 * i] = 'x';
    // 7 is the link id already stored, so only the sum changes.
    Patch(b, 0, 32, 7);
    // Formula strings filled to the end of their halves.
    const size_t f = CellOffset(b, 2, 0) + 12 + 136 + 1;
    ASSERT_EQ(DwordAt(b, f), kFormulaTag);
    for (size_t i = 0; i < 512; ++i) b[f + 12 + 2 * i] = 'y', b[f + 12 + 2 * i + 1] = 0;
    // All 512 units are now filled, with no terminator in either half, and the sum is renewed.
    Patch(b, f, 0, LONG(DwordAt(b, f + 12)));
    MessageBoxRecorder rec;
    bool threw = false;
    auto t = Load(b, rec, &threw);
    ASSERT_FALSE(threw);
    EXPECT_EQ(std::u16string(t->m_szName).size(), 15u);
    const WCHAR* formula = t->GetCell(2, 0)->m_pFormula;
    // The last unit of each half becomes the terminator. Without one at unit 255 the formula would
    // run on into the result.
    EXPECT_EQ(std::u16string(formula).size(), 255u);
    EXPECT_EQ(std::u16string(formula + 256).size(), 255u);
}

TEST(TableStorage, InconsistentMergesAreCleared) {
    struct Case {
        const char* what;
        int row, col;
        size_t field;
        LONG value;
        // Cells whose merge is gone afterwards; the others keep theirs.
        std::vector<std::pair<int, int>> cleared;
    };
    // The whole merged area of the sample. One bad cell in it costs all six their merge, since the
    // rest would be left pointing at a broken owner or span.
    const std::vector<std::pair<int, int>> area = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}};
    // The targets in numbers: column 1 + 3 = 4 is past the last column, 3; from (1,2) one up and
    // two left is the plain cell (0,0); column 2 - 5 = -3 is outside; and (1,2) stands one column
    // right of its owner's. The plain cell with a span belongs to no area and is cleared alone.
    const Case cases[] = {
        {"owner reaching past the last column", 0, 1, 124, 3, area},
        {"covered cell pointing at a plain cell", 1, 2, 116, -2, area},
        {"covered cell left of the grid", 0, 2, 116, -5, area},
        {"plain cell with a span", 2, 2, 120, 4, {{2, 2}}},
        {"covered below but not in the owner's column", 1, 2, 108, MERGE_COVERED_BELOW, area},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = StoredSample();
        Patch(b, CellOffset(b, c.row, c.col), c.field, c.value);
        MessageBoxRecorder rec;
        bool threw = false;
        auto t = Load(b, rec, &threw);
        // Unlike an unknown merge state, a merge that does not fit is repaired silently and the
        // load succeeds.
        ASSERT_FALSE(threw);
        EXPECT_TRUE(rec.Boxes().empty());
        for (auto [r, col] : c.cleared) {
            const TLCell* cell = t->GetCell(r, col);
            EXPECT_EQ(cell->m_nMergeState, MERGE_NONE) << r << "," << col;
            // The four values joined by OR give 0 only if each of them is 0.
            EXPECT_EQ(cell->m_nMergeBottom | cell->m_nMergeRight | cell->m_nMergeTop | cell->m_nMergeLeft, 0);
        }
        // When just the plain cell was damaged, the sample's real merge must survive.
        if (c.cleared.size() == 1) {
            EXPECT_EQ(t->GetCell(0, 1)->m_nMergeState, MERGE_OWNER);
        }
    }
    // Sizes below zero read as zero.
    Bytes b = StoredSample();
    // Field 12 is the cell's height.
    Patch(b, CellOffset(b, 1, 0), 12, -40);
    MessageBoxRecorder rec;
    bool threw = false;
    auto t = Load(b, rec, &threw);
    EXPECT_EQ(t->GetCell(1, 0)->m_nHeight, 0);
}

TEST(TableStorage, DamagedCellInAPageStreamEmptiesThatPage) {
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
    IStorage* storage = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, mode | STGM_DELETEONRELEASE, 0, &storage), S_OK);
    CTalDoc doc;
    doc.SetStorage(storage);
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    SampleTable s;
    page->AddObjectFrame(s.frame);
    s.frame->SetPage(page, SETPAGE_CELLS);
    // Run for its effect on the storage as well: it writes the page's stream, which is replaced
    // below.
    Bytes contents = Store([&](CArchive& ar) { doc.m_pBodyPages->Serialize(ar); });

    // The page written directly gives its plain bytes, which can be patched; the stream in the
    // storage holds them compressed.
    Bytes pageBytes = Store([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        page->Serialize(ar);
    });
    size_t cell = 0;
    // Searches byte by byte, because the records ahead of the table are not walked here. Tag and
    // length must both match, and the bound keeps both reads inside the buffer.
    while (cell + 8 < pageBytes.size() &&
           !(DwordAt(pageBytes, cell) == kCellTag && DwordAt(pageBytes, cell + 4) == 136))
        ++cell;
    ASSERT_LT(cell + 8, pageBytes.size());
    // State 9 is not a known merge state, and the renewed sum lets the reader get as far as seeing
    // it.
    Patch(pageBytes, cell, 108, 9);
    IStream* stream = nullptr;
    // STGM_CREATE replaces the sound stream of the same name.
    ASSERT_EQ(storage->CreateStream(u"PAGE0", mode, 0, 0, &stream), S_OK);
    const lzwbytes::Bytes coded = lzwbytes::Compress(pageBytes);
    stream->Write(coded.data(), ULONG(coded.size()), nullptr);
    // The stream was opened for exclusive use, so it has to be released before the load can open
    // it.
    stream->Release();

    CTalDoc other;
    other.SetStorage(storage);
    MessageBoxRecorder rec;
    {
        Loader in(contents);
        in.ar.m_pDocument = &other;
        other.m_pBodyPages->Serialize(in.ar);
    }
    // The cell's message, then the frame drops its content, then the page is replaced: the records
    // left unread after the cell are never taken for the page's next frame.
    ASSERT_EQ(rec.Boxes().size(), 3u);
    EXPECT_EQ(rec.Boxes()[0].text, u"셀 정보를 읽는 중 오류가 발생하였습니다.");
    EXPECT_EQ(rec.Boxes()[1].text, FindResourceString(IDS_ERR_READ_FRAMECONTENT));
    EXPECT_EQ(rec.Boxes()[2].text, FindResourceString(IDS_ERR_PAGE_REPLACED));
    // The page itself stays in the list, so the page count holds, but it comes back without the
    // table.
    ASSERT_EQ(other.m_pBodyPages->GetSize(), 1);
    EXPECT_EQ(other.m_pBodyPages->GetPage(1)->GetFirstObjectFrame(), nullptr);
    storage->Release();
}
