// The reader of 95/4.5 documents on files the test writer makes: what the tree holds, the password
// and its keyless retry, and the files it refuses (broken records, short files, hostile counts).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/file95_writer.h"
#include "common/scoped_host.h"
#include "common/scratch_dir.h"
#include "files/read95_reader.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

namespace {

using file95::Bytes;
using file95::Doc;

// Reads bytes as a 95 file: the reader, or null when the read failed.
std::unique_ptr<CREAD95> Read95(const Bytes& bytes) {
    // One directory serves all calls of this helper, and each call writes doc.tal anew. Opening an
    // ofstream for output truncates the file, so a short document keeps no tail of a longer one
    // before it; the tests that cut files rely on this.
    static ScratchDir dir;
    {
        // The block closes the stream before the reader opens the file; otherwise the last bytes
        // could still be in the stream's buffer and a good document would look cut short.
        std::ofstream out(dir.Path("doc.tal"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto reader = std::make_unique<CREAD95>();
    try {
        reader->Read(dir.Name("doc.tal").c_str());
    } catch (CException&) {
        // A refused file shows itself as a CException. The half-read reader is destroyed on
        // return, so a test sees either a finished document or null.
        return nullptr;
    }
    return reader;
}

// Lets a test pass the description of a document; it is turned into bytes first and then takes the
// same way through the file as raw bytes do.
std::unique_ptr<CREAD95> Read95(const Doc& doc) {
    return Read95(file95::Write(doc));
}

// Types the password into the 95 prompt and confirms, once per dialog.
void AnswerPassword95(DialogDriver& driver, std::u16string text) {
    // One call answers one dialog. A test that expects the prompt to come back after a wrong
    // password has to queue a second answer, in the order the dialogs open.
    driver.Queue([text = std::move(text)](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD95_EDIT, text.c_str());
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

// Flattens a line for comparison: a character of kind 0 with a code below 0x80 stands for itself,
// so the closing code 10 comes out as "\n". Anything else, such as a note or a Hangul code,
// becomes '?', which keeps one char per stored character.
std::string LineText95(const TL95Line& line) {
    std::string s;
    for (const TL95Char& c : line.chars) s += c.Kind() == 0 && c.Code() < 0x80 ? char(c.Code()) : '?';
    return s;
}

// A body page with a text frame of one line of text.
Doc OneLineDoc95(const std::string& text, BYTE masterMode = 0) {
    // Slots 0 and 1 of pages belong to the master pages, so the first body page is pages[2],
    // whatever masterMode says.
    Doc d = file95::MakeDoc(1, 1, masterMode);
    auto chars = file95::Text(text);
    // The line end is a character of its own, which is why the tests expect "Hello\n" for "Hello".
    chars.push_back(file95::Code(10));
    d.pages[2]->body.push_back(file95::TextFrame(2, 0, 0, 1000, 1000, {file95::MakeLine(chars)}));
    return d;
}

}  // namespace

TEST(Read95, PagesAndCodingAsStored) {
    struct Case {
        const char* name;
        BYTE masterMode;
        bool offsets;
        bool coded;
    };
    const Case cases[] = {
        {"plain, offsets", 0, true, false},        {"plain, no offsets", 0, false, false},
        {"coded, offsets", 2, true, true},         {"one master page: no slot 1", 1, true, false},
        {"one master page, coded", 1, true, true},
    };
    for (const Case& c : cases) {
        Doc d = OneLineDoc95("Hello", c.masterMode);
        d.offsets = c.offsets;
        d.coded = c.coded;
        auto r = Read95(d);
        ASSERT_TRUE(r) << c.name;
        const TL95Document& doc = r->m_doc;
        ASSERT_EQ(doc.pages.size(), 3u) << c.name;
        // With masterMode 1 the second master slot stays null instead of closing up, so the body
        // page is found at index 2 in all five cases.
        EXPECT_EQ(doc.pages[1] == nullptr, c.masterMode == 1) << c.name;
        ASSERT_TRUE(doc.pages[2]) << c.name;
        EXPECT_EQ(doc.pages[2]->slot, 2) << c.name;
        EXPECT_EQ(doc.PageIndex(*doc.pages[2]), 1) << c.name;
        // A master page has no place in the count of body pages and gives -1, while slot 2 gives
        // 1.
        EXPECT_EQ(doc.PageIndex(*doc.pages[0]), -1) << c.name;
        ASSERT_EQ(doc.pages[2]->body.size(), 1u) << c.name;
        const TL95Frame& f = *doc.pages[2]->body[0];
        // The back pointers are compared with the objects' final addresses. A page or line that
        // moved after its pointer was set, for instance when a vector grew, would fail here and at
        // the line's frame below.
        EXPECT_EQ(f.page, doc.pages[2].get()) << c.name;
        ASSERT_EQ(f.lines.size(), 1u) << c.name;
        EXPECT_EQ(LineText95(f.lines[0]), "Hello\n") << c.name;
        EXPECT_EQ(f.lines[0].frame, &f) << c.name;
    }
}

// The password "abcd" has the key 0x8A. A document coded with it must end with that key in m_key;
// one that has the password but was stored without the key must still read, and then m_key is 0.
TEST(Read95, PasswordKeyAndKeylessRetry) {
    struct Case {
        const char* name;
        bool keyed;
        BYTE key;
    };
    const Case cases[] = {{"coded with the key", true, 0x8A}, {"stored without the key", false, 0}};
    for (const Case& c : cases) {
        // Host and driver are made anew for each case, so an unused answer of one case cannot
        // reach the prompt of the next.
        ScopedHost host{640, 480};
        DialogDriver driver;
        AnswerPassword95(driver, u"abcd");
        Doc d = OneLineDoc95("Secret");
        d.coded = true;
        d.password = "abcd";
        d.keyed = c.keyed;
        auto r = Read95(d);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->m_key, c.key) << c.name;
        EXPECT_EQ(LineText95(r->m_doc.pages[2]->body[0]->lines[0]), "Secret\n") << c.name;
        // The single queued answer is used up: the password was asked for, and trying without the
        // key needs no second answer from the user.
        EXPECT_EQ(driver.Pending(), 0) << c.name;
    }
    // Wrong twice: refused.
    ScopedHost host{640, 480};
    // Both attempts fail, the second by letter case alone, and each shows a box. The read then
    // ends without a document.
    MessageBoxRecorder boxes;
    DialogDriver driver;
    AnswerPassword95(driver, u"wxyz");
    AnswerPassword95(driver, u"ABCD");
    Doc d = OneLineDoc95("Secret");
    d.password = "abcd";
    EXPECT_FALSE(Read95(d));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST(Read95, SpacesTakeTheEvenSize) {
    Doc d = file95::MakeDoc();
    using file95::CharAtt;
    // Entry 6 names a font the table does not hold: read as font 0, it equals entry 2.
    d.charAtts = {CharAtt(0, 0, 200), CharAtt(0, 0, 201), CharAtt(0, 0, 241), CharAtt(0, 0, 202),
                  CharAtt(0, 0, 202), CharAtt(0, 0, 203), CharAtt(5, 0, 241)};
    using file95::Code;
    // Odd 201 finds 200 (index 0); odd 241 appends 240, which the next ones find; odd 203 finds the
    // first of two equal 202s; an even space and an odd letter keep their own; an index past the
    // table becomes 0.
    std::vector<file95::Char> chars = {Code(' ', 1), Code(' ', 2), Code('a', 2), Code(' ', 6), Code(' ', 2),
                                       Code(' ', 5), Code(' ', 4), Code('b', 9), Code(10)};
    // The page takes the line only now, after charAtts and chars are complete, so the stored
    // indexes refer to the seven entries above.
    d.pages[2]->body.push_back(file95::TextFrame(2, 0, 0, 100, 100, {file95::MakeLine(chars)}));
    auto r = Read95(d);
    ASSERT_TRUE(r);
    const auto& line = r->m_doc.pages[2]->body[0]->lines[0];
    std::vector<WORD> attrs;
    for (const auto& c : line.chars) attrs.push_back(c.Attr());
    // In order: 201 goes to entry 0; 241 to the new entry 7; the letter keeps 2; entry 6, equal to
    // entry 2 once its font is 0, also goes to 7, as does the next space; 203 goes to entry 3, not
    // its twin 4; the even space keeps 4; index 9 falls back to 0; the line end has 0 from the
    // start.
    EXPECT_EQ(attrs, (std::vector<WORD>{0, 7, 2, 7, 7, 3, 4, 0, 0}));
    // Seven stored entries and one appended: the three spaces that need size 240 share it, so the
    // table grows once and not three times.
    ASSERT_EQ(r->m_doc.charAtts.size(), 8u);
    EXPECT_EQ(GetW(&r->m_doc.charAtts[7][4]), 240);
    // The header carries the number of entries too, and it has to follow the table when the reader
    // appends to it.
    EXPECT_EQ(GetW(&r->m_doc.header[653]), 8);
}

TEST(Read95, CharactersAndTheirRecords) {
    Doc d = file95::MakeDoc();
    // The two first numbers differ on purpose, 5 here and 3 for endnotes, so that subtracting the
    // wrong one shows in the results below.
    file95::Put16(d.header, 343, 5);  // first footnote number
    d.noteBlock.assign(17, 0);
    file95::Put16(d.noteBlock, 8, 3);  // first endnote number
    // The paragraph attribute table is kept short, so the index 7 given to the line below lies
    // outside it.
    d.paraAtts.push_back(file95::ParaAtt());
    using file95::Code;
    auto anchored = file95::Drawing(5, 10, 10, 50, 50);
    auto fieldFrame = file95::Drawing(7, 0, 0, 20, 20);
    std::vector<file95::Char> chars = {
        Code('x'),
        file95::Anchor(anchored),
        file95::Note({Code('n'), Code(' ')}),
        Code(77, 0, 4),
        Code(77, 0, 4),
        Code(77, 0, 5),
        file95::Bookmark("mark"),
        file95::Field("=1+1", "src", fieldFrame),
        Code(66, 0, 11),
        Code(10),
    };
    // Index 2 is the note in the list above; a character put in before it would shift this index
    // and the ones checked after the read.
    chars[2].noteText1 = {'a', 'b'};
    file95::Line line = file95::MakeLine(chars, 7);  // paragraph attribute past the table
    line.raw[19] = 4;                                // style past the table
    file95::Put16(line.raw, 33, 6);                  // note number
    d.pages[2]->body.push_back(file95::TextFrame(2, 0, 0, 100, 100, {line}));
    file95::Line noteLine = file95::MakeLine({Code(10)});
    // The same stored number 6 as in the body line. Only the kind of the frame around the line, 18
    // here and 2 there, decides which first number is taken off.
    file95::Put16(noteLine.raw, 33, 6);
    d.pages[2]->body.push_back(file95::TextFrame(18, 0, 0, 100, 100, {noteLine}));

    auto r = Read95(d);
    ASSERT_TRUE(r);
    const TL95Document& doc = r->m_doc;
    const TL95Line& l = doc.pages[2]->body[0]->lines[0];
    EXPECT_EQ(l.ParaAtt(), 0);
    EXPECT_EQ(l.Style(), 0);
    // The line in the plain text frame counts from the first endnote number: 6 - 3 + 1 = 4. The
    // line in the frame of kind 18 counts from the first footnote number: 6 - 5 + 1 = 2.
    EXPECT_EQ(l.NoteNumber(), 6 - 3 + 1);
    EXPECT_EQ(doc.pages[2]->body[1]->lines[0].NoteNumber(), 6 - 5 + 1);
    ASSERT_EQ(l.chars.size(), 10u);
    // The anchored frame is in the reader's list under the serial the character holds.
    ASSERT_EQ(doc.anchored.size(), 2u);
    // The character holds a serial, not a pointer, so the frame is looked up by it. The second
    // entry of the list is the frame that came with the field.
    EXPECT_EQ(TL95AnchoredIndex(doc).Find(l.chars[1].Value()), doc.anchored[0].get());
    EXPECT_EQ(doc.anchored[0]->Kind(), 5);
    EXPECT_TRUE(doc.anchored[0]->hasDrawAtt);
    EXPECT_EQ(doc.anchored[0]->page, doc.pages[2].get());
    ASSERT_TRUE(l.chars[2].note);
    EXPECT_EQ(l.chars[2].note->chars.size(), 2u);
    EXPECT_EQ(l.chars[2].note->text1, (std::vector<BYTE>{'a', 'b'}));
    // Note references count from 1 per kind.
    EXPECT_EQ(l.chars[3].Code(), 1);
    // The stored code 77 is replaced by a running count: the two of kind 4 become 1 and 2, and the
    // one of kind 5 starts again at 1.
    EXPECT_EQ(l.chars[4].Code(), 2);
    EXPECT_EQ(l.chars[5].Code(), 1);
    EXPECT_EQ(l.chars[6].BookmarkName(), (std::vector<BYTE>{'m', 'a', 'r', 'k'}));
    ASSERT_TRUE(l.chars[7].field);
    EXPECT_EQ(l.chars[7].field->Text(0), (std::vector<BYTE>{'=', '1', '+', '1'}));
    // The field's frame is owned by the anchored list; the field points to it and also knows its
    // serial, and the two must agree.
    EXPECT_EQ(l.chars[7].field->frame, doc.anchored[1].get());
    EXPECT_EQ(l.chars[7].field->FrameSerial(), doc.anchored[1]->serial);
    // A kind past 10 becomes a line end.
    EXPECT_TRUE(l.chars[8].IsParagraphEnd());
    EXPECT_EQ(l.chars[8].Attr(), 0);
}

TEST(Read95, FrameKindsReadAndDropped) {
    Doc d = file95::MakeDoc();
    // The order of the pushes fixes the indexes tested below: 0 to 5 are embedded object, picture,
    // two text arts and two charts, 6 the shape, 7 the group, 8 the rectangle. Each object also
    // proves that the one before it was read to its exact end.
    auto& objects = d.pages[2]->objects;
    // An embedded object is read whatever its content word says.
    auto embedded = file95::Embedded(0, 0, 10, 10, 300);
    embedded->setContentWord = false;
    objects.push_back(embedded);
    // 70000 bytes do not fit in 16 bits, so a length cut down to a word would leave the reader in
    // the middle of the data.
    objects.push_back(file95::Picture(0, 0, 10, 10, 70000));
    objects.push_back(file95::TextArtObject(0, 0, 10, 10, 50));
    objects.push_back(file95::TextArtObject(0, 0, 10, 10, 50, 0xFFFF));
    objects.push_back(file95::Chart(0, 0, 10, 10, {}));
    // The second chart sets a type, data sizes, a title, a legend, an axis flag and a tail, where
    // the first keeps the defaults, so both forms of the record have to be measured correctly.
    file95::ChartSettings chart3;
    chart3.type = 3;
    chart3.nr = 2;
    chart3.nc = 3;
    chart3.nr2 = 1;
    chart3.title1 = 5;
    chart3.legend = true;
    chart3.axisFlags[2] = 1;
    chart3.tail = 9;
    objects.push_back(file95::Chart(0, 0, 10, 10, chart3));
    auto shape = file95::TextFrame(3, 0, 0, 10, 10, {file95::MakeLine({file95::Code(10)})});
    shape->textArt.assign(25, 0);
    // The marks sit at bytes 0, 21 and 24 of the 25 stored bytes. The first two are looked for
    // after the read at 4 and 28, since the record in memory is laid out differently and begins
    // with the word 60.
    shape->textArt[0] = 0x41;
    shape->textArt[21] = 0x42;
    shape->textArt[24] = 0x43;
    objects.push_back(shape);
    auto group = file95::MakeFrame(1, 0, 0, 10, 10);
    group->children = {file95::Drawing(4, 0, 0, 5, 5),
                       file95::Polygon(0, 0, 10, 10, {{1, 2}, {3, 4}, {5, 6}})};
    objects.push_back(group);
    // The text-art flag on a rectangle brings no record.
    auto rect = file95::Drawing(5, 0, 0, 10, 10);
    // A reader that believed this flag would take the bytes that follow for a text-art record.
    // Kind 5 has none, so the flag is cleared instead.
    rect->raw[57] = 1;
    objects.push_back(rect);

    auto r = Read95(d);
    ASSERT_TRUE(r);
    const auto& list = r->m_doc.pages[2]->objects;
    ASSERT_EQ(list.size(), objects.size());
    // The first six keep their place in the list, but their content is read past and dropped,
    // which the content word 0 tells later code.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(list[i]->ContentWord(), 0u) << i;
    const TL95Frame& art = *list[6];
    ASSERT_TRUE(art.textArt);
    EXPECT_EQ(GetW(art.textArt->raw.data()), 60);
    EXPECT_EQ(art.textArt->raw[4], 0x41);
    EXPECT_EQ(art.textArt->raw[28], 0x42);
    ASSERT_EQ(r->m_doc.textArts.size(), 1u);
    // The document's list only points to the record; the frame owns it. Whoever removes such a
    // frame has to take its entry out of the list as well.
    EXPECT_EQ(r->m_doc.textArts[0], art.textArt.get());
    ASSERT_EQ(list[7]->children.size(), 2u);
    ASSERT_TRUE(list[7]->children[1]->polygon);
    EXPECT_EQ(list[7]->children[1]->polygon->points[2].y, 6);
    EXPECT_FALSE(list[8]->HasTextArtFlag());
    // Serials count every frame in reading order.
    EXPECT_EQ(r->m_doc.lastSerial, 11u);
}

TEST(Read95, TablesRowsCellsAndCellFrames) {
    Doc d = file95::MakeDoc();
    auto table = file95::MakeTable(100, 100, 2, 3, 300, 100, {"a", "b", "c", "d", "e", "f"});
    // The writer would give the cell's frame its own kind; 2 is also the kind of ordinary text
    // frames, and the reader has to turn it into kTL95CellText because of where the frame stands.
    table->table->rows[0][1].frame->raw[0] = 2;  // stored as column text
    table->table->rows[1][2].record.assign(103, 0x5E);
    d.pages[2]->objects.push_back(table);
    // A frame behind the table shows that the cells, including the one with the extra 103-byte
    // record, were consumed to the byte.
    d.pages[2]->objects.push_back(file95::Drawing(5, 0, 0, 10, 10));
    auto r = Read95(d);
    ASSERT_TRUE(r);
    const auto& list = r->m_doc.pages[2]->objects;
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(list[0]->table);
    TL95Table& t = *list[0]->table;
    EXPECT_EQ(t.frame, list[0].get());
    ASSERT_EQ(t.rows.size(), 2u);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            TL95Cell* cell = t.Cell(row, col);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->frame->Kind(), kTL95CellText);
            EXPECT_EQ(cell->frame->cell, cell);
            // The texts run row by row: row 1, column 2 gives 'a' + 1 * 3 + 2 = 'f'.
            EXPECT_EQ(LineText95(cell->frame->lines[0]), std::string(1, char('a' + row * 3 + col)) + "\n");
        }
    EXPECT_EQ(t.Cell(1, 2)->record.size(), 103u);
    // Rows count from 0, so row 2 is past the end of a table of two; the lookup answers null for
    // it.
    EXPECT_EQ(t.Cell(2, 0), nullptr);
}

TEST(Read95, HeaderSlotsFormColourAndFixedTexts) {
    Doc d = file95::MakeDoc(1, 1, 1);
    d.header[959] = 4;  // page form: its lines' colour is kept, the lines go
    // The colour is in bytes 26 to 28 of the line's attribute. The first of the two lines (kind 4)
    // gets it explicitly; both lines leave the page, and formColour is what remains of them.
    Bytes lineAtt(32, 0);
    lineAtt[26] = 1;
    lineAtt[27] = 2;
    lineAtt[28] = 3;
    d.pages[0]->objects = {file95::Drawing(4, 0, 0, 10, 0, lineAtt), file95::Drawing(5, 0, 0, 10, 10),
                           file95::Drawing(4, 0, 5, 10, 5)};
    // Four header frames for three slots: the first three are entered in headers in stored order,
    // the fourth stays in the body without a slot.
    for (int i = 0; i < 4; ++i) d.pages[2]->body.push_back(file95::TextFrame(19, i, 0, i + 1, 10, {}));
    d.docText.assign(260, 'x');                // no NUL
    file95::PutText(d.header, 326, "******");  // footnote mark filling its field
    d.bookBindNames = {"one", "two"};
    auto r = Read95(d);
    ASSERT_TRUE(r);
    const TL95Document& doc = r->m_doc;
    EXPECT_EQ(std::vector<BYTE>(doc.formColour, doc.formColour + 3), (std::vector<BYTE>{1, 2, 3}));
    ASSERT_EQ(doc.pages[0]->objects.size(), 1u);
    EXPECT_EQ(doc.pages[0]->objects[0]->Kind(), 5);
    const TL95Page& p = *doc.pages[2];
    EXPECT_EQ(p.body.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.headers[i], p.body[size_t(i)].get());
    // With no NUL in the field, the length has to stop at the field's end: 260 for the text, and 6
    // for the mark below.
    EXPECT_EQ(doc.DocText().size(), 260u);
    EXPECT_EQ(doc.FootnoteMark().size(), 6u);
    auto names = doc.BookBindNameList();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], (std::vector<BYTE>{'t', 'w', 'o'}));
}

// The forms that draw on the one master page take its object list but for the header and footer its
// slots name; the text-art records of what goes leave the document's list.
TEST(Read95, PageFormsKeepTheMasterHeaderAndFooter) {
    for (BYTE form : {1, 2, 8, 9}) {
        SCOPED_TRACE(int(form));
        Doc d = file95::MakeDoc(1, 1, 1);
        d.header[959] = form;
        auto art = [](file95::FramePtr f) {
            f->textArt.assign(25, 0);
            return f;
        };
        auto group = file95::MakeFrame(1, 0, 0, 10, 10);
        // The text art inside a group checks that dropping the group also clears the records of
        // its children, not just those of frames directly on the page.
        group->children = {art(file95::MakeFrame(3, 0, 0, 10, 10))};
        d.pages[0]->objects = {file95::Drawing(4, 0, 0, 10, 0), file95::TextFrame(19, 0, 0, 10, 10, {}),
                               art(file95::MakeFrame(3, 0, 0, 10, 10)), group,
                               file95::TextFrame(20, 0, 0, 10, 10, {})};
        d.pages[2]->objects = {art(file95::MakeFrame(3, 0, 0, 10, 10))};
        auto r = Read95(d);
        ASSERT_TRUE(r);
        const TL95Page& master = *r->m_doc.pages[0];
        // Five objects become two: the header (kind 19) and the footer (kind 20) survive in their
        // order, and the slots must point to these survivors.
        ASSERT_EQ(master.objects.size(), 2u);
        EXPECT_EQ(master.headers[0], master.objects[0].get());
        EXPECT_EQ(master.footers[0], master.objects[1].get());
        // Three records were read, two of them on the master page. Since frames own their records,
        // an entry left behind for a dropped frame would point to freed memory; only the body
        // page's record may remain.
        EXPECT_EQ(r->m_doc.textArts,
                  (std::vector<TL95TextArt*>{r->m_doc.pages[2]->objects[0]->textArt.get()}));
    }
}

TEST(Read95, BrokenRecordsFail) {
    struct Case {
        const char* name;
        void (*spoil)(Doc&);
    };
    const Case cases[] = {
        {"line setting 4", [](Doc& d) { d.pages[2]->body[0]->lines[0].raw[24] = 4; }},
        {"frame checksum off by one",
         [](Doc& d) {
             auto& f = *d.pages[2]->body[0];
             // With the writer's own checksum turned off, the spoiled one is stored as it is. It
             // is computed on a copy, and byte 58 alone goes back, one too high; the BYTE cast
             // lets 255 wrap to 0, which is still wrong.
             f.setChecksum = false;
             Bytes copy = f.raw;
             file95::Put32(copy, 42, 1);
             file95::SetChecksum(copy, 58);
             f.raw[58] = BYTE(copy[58] + 1);
         }},
        {"page checksum off by one",
         [](Doc& d) {
             auto& p = *d.pages[2];
             Bytes rec = file95::PagePlain(p);
             rec.resize(567);
             // The page record is built as the writer would build it and then spoiled in one
             // checksum byte, so the checksum is the reason for the refusal.
             rec[562] = BYTE(rec[562] + 1);
             p.raw = rec;
             p.setChecksum = false;
         }},
        {"wrong mark", [](Doc& d) { d.pages[2]->markIndex = 3; }},
        {"kind 12", [](Doc& d) { d.pages[2]->objects.push_back(file95::MakeFrame(12, 0, 0, 1, 1)); }},
        {"kind 21", [](Doc& d) { d.pages[2]->objects.push_back(file95::MakeFrame(21, 0, 0, 1, 1)); }},
        {"last page below the first", [](Doc& d) { file95::Put16(d.header, 272, 0); }},
        {"picture data past the end",
         [](Doc& d) {
             auto pic = file95::Picture(0, 0, 1, 1, 0);
             // 0x7FFFFFF0 is still positive as a signed 32-bit number, so a test for negative
             // lengths does not catch it; the length has to be held against what is left of the
             // file.
             file95::Put32(pic->content, 256, 0x7FFFFFF0);
             d.pages[2]->objects.push_back(pic);
         }},
        {"header skip past the end", [](Doc& d) { file95::Put32(d.header, 953, 0xFFFFFF00); }},
        {"table with negative rows",
         [](Doc& d) {
             auto t = file95::MakeTable(0, 0, 1, 1, 10, 10);
             // Otherwise the writer would put the real counts of the 1 by 1 table over the ones
             // set here.
             t->table->setCounts = false;
             file95::Put32(t->table->raw, 40, DWORD(-1));
             file95::Put32(t->table->raw, 44, 1);
             d.pages[2]->objects.push_back(t);
         }},
        {"table product past int",
         [](Doc& d) {
             auto t = file95::MakeTable(0, 0, 1, 1, 10, 10);
             t->table->setCounts = false;
             // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits. Each count alone is
             // positive, so the product has to be checked before it is used as a size.
             file95::Put32(t->table->raw, 40, 0x10000);
             file95::Put32(t->table->raw, 44, 0x10000);
             d.pages[2]->objects.push_back(t);
         }},
        {"chart with negative columns",
         [](Doc& d) {
             auto c = file95::Chart(0, 0, 1, 1, {});
             // 0xFFFF is -1 when read as a signed word.
             file95::Put16(c->content, 382, 0xFFFF);
             d.pages[2]->objects.push_back(c);
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy of a document that reads when left alone, so one spoiled
        // field is the one reason to fail.
        Doc d = OneLineDoc95("ab");
        c.spoil(d);
        EXPECT_FALSE(Read95(d)) << c.name;
    }
    // With the settings undone the same document reads.
    EXPECT_TRUE(Read95(OneLineDoc95("ab")));
}

TEST(Read95, NestingStopsAt32) {
    // Groups inside groups: depth frames in all.
    auto nested = [](int depth) {
        Doc d = file95::MakeDoc();
        file95::FramePtr inner = file95::Drawing(5, 0, 0, 1, 1);
        // Counting starts at 1 because the innermost drawing is a level itself: depth 32 means 31
        // groups around one drawing, the deepest that still reads.
        for (int i = 1; i < depth; ++i) {
            auto g = file95::MakeFrame(1, 0, 0, 1, 1);
            g->children = {inner};
            inner = g;
        }
        d.pages[2]->objects.push_back(inner);
        return d;
    };
    EXPECT_TRUE(Read95(nested(32)));
    EXPECT_FALSE(Read95(nested(33)));
    // Notes within notes count as well.
    Doc d = file95::MakeDoc();
    std::vector<file95::Char> chars = {file95::Code('n')};
    // Each round wraps the whole list so far in one new note, giving 40 levels, well past the
    // limit of 32.
    for (int i = 0; i < 40; ++i) chars = {file95::Note(chars)};
    d.pages[2]->body.push_back(file95::TextFrame(2, 0, 0, 1, 1, {file95::MakeLine(chars)}));
    EXPECT_FALSE(Read95(d));
}

TEST(Read95, ShortFilesFail) {
    Doc d = OneLineDoc95("cut");
    // The optional parts are filled in, from styles and names to the column area, a table and a
    // chart, so that the cuts below fall into as many kinds of structure as possible.
    d.styles.assign(1, Bytes(125, 0));
    d.bookBindNames = {"b"};
    d.noteBlock.assign(17, 0);
    d.docText.assign(260, 0);
    d.pages[2]->items.assign(19, 1);
    d.pages[2]->block.assign(580, 2);
    d.pages[2]->columnArea = file95::TextFrame(2, 0, 0, 1, 1, {});
    d.pages[2]->objects = {file95::MakeTable(0, 0, 1, 2, 10, 10, {"x", "y"}), file95::Chart(0, 0, 1, 1, {})};
    d.offsets = false;
    const Bytes whole = file95::Write(d);
    // The uncut bytes must read first; otherwise the failures below would prove nothing about the
    // cut.
    ASSERT_TRUE(Read95(whole));
    // Every length short of the whole ends inside some structure: lengths spread over the file, and
    // each of the last bytes.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < whole.size(); n += 13) cuts.push_back(n);
    // The step of 13 can jump over the last bytes, so the eight lengths just below the whole are
    // added one by one.
    for (size_t n = whole.size() - 8; n < whole.size(); ++n) cuts.push_back(n);
    for (size_t n : cuts) ASSERT_FALSE(Read95(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)))) << n;
    // Coded: cut inside the tables' and the page's code streams.
    d.coded = true;
    d.offsets = true;
    const Bytes coded = file95::Write(d);
    // The same document, now coded and with offsets, is checked whole before it is cut, since its
    // bytes differ from those tested above.
    ASSERT_TRUE(Read95(coded));
    for (size_t n : {size_t(37 + 962 + 20), coded.size() / 2, coded.size() - 40})
        EXPECT_FALSE(Read95(Bytes(coded.begin(), coded.begin() + std::ptrdiff_t(n)))) << n;
}
