// 95/4.5 documents from the tests' writer: plain and coded, with the password key and without, one
// master page and two, with text and its character records, drawings, a table and a chart; and a
// document of every drawing and object kind. The reader takes them as they are; the open in the
// running program takes each after the byte that answers its password prompt.
#include "common/file95_writer.h"
#include "seeds/seed_writer.h"

namespace {

file95::Doc Read95SeedDoc(BYTE masterMode) {
    using namespace file95;
    Doc d = MakeDoc(1, 2, masterMode);
    d.styles.assign(1, Bytes(125, 0));
    d.bookBindNames = {"part"};
    d.noteBlock.assign(17, 0);
    d.docText.assign(260, 0);
    PutText(d.docText, 0, "title");
    std::vector<Char> chars = Text("\xC5\xD7\xBA\xF1 text ");
    chars.push_back(Note({Code('n')}));
    chars.push_back(Code(1, 0, 4));
    chars.push_back(Bookmark("here"));
    chars.push_back(Field("=1", "x", Drawing(5, 0, 0, 30, 30)));
    chars.push_back(Anchor(MakeTable(0, 0, 2, 2, 100, 50, {"a", "b", "c", "d"})));
    chars.push_back(Code(10));
    Page& p = *d.pages[2];
    p.body.push_back(TextFrame(2, 0, 0, 2000, 3000, {MakeLine(chars), MakeLine({Code('z'), Code(10)})}));
    p.body.push_back(TextFrame(19, 0, 0, 2000, 100, {MakeLine({Code('h'), Code(10)})}));
    p.objects = {Drawing(5, 10, 10, 100, 100), Drawing(7, 10, 10, 100, 100),
                 Polygon(0, 0, 50, 50, {{0, 0}, {50, 0}, {25, 50}}), Picture(0, 0, 10, 10, 16),
                 Chart(0, 0, 10, 10, {})};
    return d;
}

// Every drawing kind with a pen, a fill and arrows, a group, a shape with text art, the objects that
// become rectangles, charts, a table with a cell record, a header and a footer; coded with a password.
file95::Doc DrawingsSeedDoc() {
    using namespace file95;
    Doc d = MakeDoc(1, 1, 0);
    d.charAtts = {CharAtt(0, 0, 10), CharAtt(1, 1, 15)};
    d.paraAtts = {ParaAtt(0), ParaAtt(5)};
    d.fonts.push_back(FontEntry(u"Second"));
    Bytes att(32, 0);
    Put32(att, 8, 300);
    Put32(att, 12, 200);
    PutF32(att, 16, 0.5f);
    att[20] = 2;
    att[21] = 0x99;
    att[22] = 0x10;
    att[26] = 1;
    att[27] = 2;
    Page& p = *d.pages[2];
    for (BYTE kind : {4, 5, 6, 7, 9, 10})
        p.objects.push_back(Drawing(kind, 100 * kind, 100, 100 * kind + 300, 300, att));
    FramePtr group = MakeFrame(1, 0, 400, 600, 800);
    group->children = {Drawing(5, 0, 400, 300, 800, att),
                       Polygon(300, 400, 600, 800, {{0, 0}, {300, 0}, {150, 400}})};
    p.objects.push_back(group);
    FramePtr shape = TextFrame(3, 700, 400, 1200, 800, {MakeLine({Code('s', 1), Code(10)}, 1)});
    shape->textArt.assign(25, 0x41);
    p.objects.push_back(shape);
    p.objects.push_back(TextArtObject(1300, 400, 1600, 800, 24));
    p.objects.push_back(Embedded(1700, 400, 2000, 800, 24));
    ChartSettings chart;
    chart.nr = 2;
    chart.nc = 2;
    chart.nr2 = 1;
    chart.nc2 = 1;
    chart.title1 = 4;
    chart.legend = true;
    chart.axisFlags[1] = 1;
    p.objects.push_back(Chart(100, 900, 600, 1400, chart));
    chart.type = 13;
    p.objects.push_back(Chart(700, 900, 1200, 1400, chart));
    FramePtr table = MakeTable(0, 0, 2, 2, 300, 100, {"1", "2", "3", "4"});
    table->table->rows[0][0].record.assign(103, 1);
    Put32(table->table->rows[1][1].raw, 20, 0x00FF00);
    std::vector<Char> chars = Text("\xB0\xA1 ", 1);
    chars.push_back(Anchor(table));
    chars.push_back(Code(10));
    p.body.push_back(TextFrame(2, 236, 1500, 2244, 3272, {MakeLine(chars, 1)}));
    p.objects.push_back(TextFrame(19, 236, 100, 2244, 200, {MakeLine({Code('h'), Code(10)})}));
    p.objects.push_back(TextFrame(20, 236, 3300, 2244, 3400, {MakeLine({Code('f'), Code(10)})}));
    d.coded = true;
    d.password = "abcd";
    return d;
}

// The answer byte of the open in the running program, then the file.
std::vector<BYTE> Answered(BYTE answer, const std::vector<BYTE>& file) {
    std::vector<BYTE> input{answer};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

}  // namespace

void WriteRead95Seeds(CSeedWriter& out) {
    out.Write("read95", "plain", file95::Write(Read95SeedDoc(0)));
    file95::Doc coded = Read95SeedDoc(1);
    coded.coded = true;
    out.Write("read95", "coded", file95::Write(coded));
    coded.password = "abcd";
    out.Write("read95", "coded-key", file95::Write(coded));
    file95::Doc keyless = Read95SeedDoc(2);
    keyless.coded = true;
    keyless.password = "abcd";
    keyless.keyed = false;
    out.Write("read95", "coded-keyless", file95::Write(keyless));
    out.Write("read95", "drawings", file95::Write(DrawingsSeedDoc()));
}

void WriteOpen95Seeds(CSeedWriter& out) {
    out.Write("open95", "plain", Answered(0, file95::Write(Read95SeedDoc(0))));
    file95::Doc coded = Read95SeedDoc(1);
    coded.coded = true;
    out.Write("open95", "coded", Answered(0, file95::Write(coded)));
    file95::Doc keyless = Read95SeedDoc(2);
    keyless.coded = true;
    keyless.password = "abcd";
    keyless.keyed = false;
    out.Write("open95", "coded-keyless", Answered(0, file95::Write(keyless)));
    const std::vector<BYTE> drawings = file95::Write(DrawingsSeedDoc());
    out.Write("open95", "drawings", Answered(0, drawings));
    out.Write("open95", "drawings-second-attempt", Answered(1, drawings));
    out.Write("open95", "drawings-wrong-passwords", Answered(2, drawings));
    out.Write("open95", "drawings-cancelled", Answered(3, drawings));
    // Uncoded, the records lie open to the fuzzer's changes.
    file95::Doc plain = DrawingsSeedDoc();
    plain.coded = false;
    plain.password.clear();
    out.Write("open95", "drawings-plain", Answered(0, file95::Write(plain)));
}
