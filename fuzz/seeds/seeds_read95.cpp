// 95/4.5 documents from the tests' writer: plain and coded, with the password key and without, one
// master page and two, with text and its character records, drawings, a table and a chart.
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
}
