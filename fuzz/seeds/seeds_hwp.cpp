// HWP documents of each generation from the test writer (text with shapes, tabs, notes, a header, a
// box, breaks; compressed and plain), tables with merged cells, borders, fills and diagonals beside
// a text box and an equation, and the small genuine documents when they are at hand.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/hwp_table_writer.h"
#include "common/hwp_writer.h"
#include "seeds/seed_writer.h"

namespace {

std::vector<BYTE> HwpSeedBytes(const std::string& s) {
    return std::vector<BYTE>(s.begin(), s.end());
}

}  // namespace

// Writes three groups: text documents for four versions, table and box documents for two, and
// copies of small existing files. The version in each name keeps the outputs of one group apart.
void WriteHwpSeeds(CSeedWriter& out) {
    using namespace hwptest;
    for (int version : {kV300, kV210, kV200, kV120}) {
        CharShape bold;
        bold.attribute = 2;
        bold.size = 400;
        ParaShape columns;
        columns.columns = 2;
        std::vector<Para> paras;
        paras.push_back(
            Para().Shape(columns).Text("가나다 abc").Tab().Next(bold).Text("굵게").End().Breaks(2));
        // Nested paragraphs are given the version here, before the document exists; it has to
        // match the doc.version set below.
        paras.push_back(Para().KeepShape().Text("note").Note(0, {Para().Text("주석").End()}, version).End());
        paras.push_back(Para().Text("head").HeaderFooter(0, {Para().Text("머리말").End()}, version).End());
        paras.push_back(Para().Box({{Para().Text("cell").End()}}, version).Text("after").End());
        Document doc;
        doc.version = version;
        out.Write("hwp", "writer-" + std::to_string(version), HwpSeedBytes(doc.Bytes(paras)));
        // The same paragraphs are written again, so the two seeds of a version differ only in
        // compression.
        if (version == kV300 || version == kV210) {
            doc.compressed = true;
            out.Write("hwp", "writer-deflated-" + std::to_string(version), HwpSeedBytes(doc.Bytes(paras)));
        }
    }
    for (int version : {kV300, kV200}) {
        Box table = GridTable(2, 3, 1000, 400, {"가", "b", "c", "d", "e", "f"});
        // The first cell grows from 1000 to 2000 to cover its right neighbour, which is then
        // erased. The erase shifts the later cells down by one, so indices 1, 2 and 3 below mean
        // the cells "c", "d" and "e".
        table.cells[0].width = 2000;
        table.cells.erase(table.cells.begin() + 1);
        table.cells[1].borders[2] = 4;
        table.cells[2].fillColor = 4;
        table.cells[2].fillRatio = 50;
        table.cells[3].diagonal = 1;
        Box floating = GridTable(1, 2, 800, 300, {"x", "y"});
        floating.anchor = 3;
        floating.x = floating.y = 1800;
        Box text = GridTable(1, 1, 3000, 900, {"상자"});
        text.kind = 1;
        text.anchor = 2;
        // Copied once the text box is complete, so the equation keeps its size and content and
        // changes only kind and anchor.
        Box equation = text;
        equation.kind = 2;
        equation.anchor = 0;
        std::vector<Para> paras(4);
        AddBox(paras[0].Text("표 "), table, version).Text(" 뒤").End();
        AddBox(paras[1], floating, version).Text("floating").End();
        AddBox(paras[2], text, version).End();
        AddBox(paras[3].Text("식 "), equation, version).End();
        Document doc;
        doc.version = version;
        out.Write("hwp", "writer-tables-" + std::to_string(version), HwpSeedBytes(doc.Bytes(paras)));
    }
    const std::filesystem::path shared = std::filesystem::path(TAL_SEED_SOURCE_DIR) / ".." / "shared" / "hwp";
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an end iterator, and the loop
    // simply runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(shared, ec)) {
        // If the size cannot be read, file_size returns the largest value of its type, which
        // exceeds 16000, so that entry is skipped too.
        if (entry.path().extension() != ".hwp" || entry.file_size(ec) > 16000) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        out.Write("hwp", "genuine-" + entry.path().stem().string(), HwpSeedBytes(bytes));
    }
}
